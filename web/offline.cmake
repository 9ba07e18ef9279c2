# Writes the service worker (sw.js) into the site: the list of the site's files it keeps
# for offline play, and a version made of their contents, so that any changed file makes
# a new version and an unchanged site keeps its own. Run with -DSITE_DIR= -DTEMPLATE=
# -DFILES=a;b;... (names in the site; "./" stands for the page itself, index.html).
set(listed "")
set(contents "")
foreach(name IN LISTS FILES)
  set(path ${SITE_DIR}/${name})
  if(name STREQUAL "./")
    set(path ${SITE_DIR}/index.html)
  endif()
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "offline: ${path} is missing from the site")
  endif()
  file(SHA256 ${path} hash)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND listed "'${name}', ")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
string(REGEX REPLACE ", $" "" SITE_FILES "${listed}")
# Left as it is when nothing changed, so an unchanged site is not a new version to browsers.
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
