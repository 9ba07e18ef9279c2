# Writes sizes.json into the site: the size of each file the loader downloads, for its
# progress bar behind a host that compresses them and so tells no length.
# cmake -DSITE_DIR=DIR -P sizes.cmake
set(entries "")
foreach(name makeover.wasm makeover.data)
  file(SIZE "${SITE_DIR}/${name}" size)
  list(APPEND entries "\"${name}\": ${size}")
endforeach()
list(JOIN entries ", " entries)
file(WRITE "${SITE_DIR}/sizes.json" "{${entries}}\n")
