#!/usr/bin/env bash
# Builds the C libraries the engine uses (zlib, pixman, FreeType, libspng, pugixml, SDL2,
# SDL2_mixer) for WebAssembly from Debian's source packages, once, into a cache outside the
# work tree; later runs reuse it. Prints the install prefix as its last line.
# Needs emscripten, meson, dpkg-dev and deb-src lines for apt (web/tools.sh sets them up).
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
debian_sources_tag=web
. "$here/../scripts/lib/debian-sources.sh"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # Debian's emcc needs its acorn from here

cache=${MAKEOVER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/makeover-web}
# Source package and pinned version. A pin the mirror no longer has falls back to its newest.
pins=(
  "zlib=1:1.2.13.dfsg-1"
  "pixman=0.42.2-1"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libspng=0.7.3-3"
  "pugixml=1.13-0.2"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-mixer=2.6.2+dfsg-2"
)
# Bulk memory makes copies and fills WebAssembly's own memory.copy and memory.fill instead of
# loops (the game is built so too). MAKEOVER_WEB_CFLAGS adds compiler flags (instruction
# sets) to every library.
cflags="-O3 -mbulk-memory ${MAKEOVER_WEB_CFLAGS:-}"
jobs=${MAKEOVER_WEB_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}

cmake_release() {
  emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$cflags" \
    -DCMAKE_CXX_FLAGS="$cflags" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" "$@"
}

build_zlib() {
  cp -a "$1/." . && CFLAGS="$cflags" emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a &&
    emmake make install
}
# Threads would make the whole page need shared memory. So would pixman's caches kept per
# thread (__thread, with bulk memory): the page has one thread, and they are plain statics.
# wasm32's long has 4 bytes, so pixman would interpolate rotated and scaled pictures in
# 32-bit steps, though WebAssembly has 64-bit integers of its own: its 64-bit way draws
# them faster. SIZEOF_LONG picks only that way; pixman's code says uint64_t where it means it.
# Edited in a copy: the unpacked source stays as Debian ships it.
build_pixman() {
  cp -a "$1" source
  sed -i -e "s/dependency('threads')/dependency('', required : false)/" \
    -e "s/config.set('SIZEOF_LONG', cc.sizeof('long'))/config.set('SIZEOF_LONG', 8)/" source/meson.build
  grep -q "config.set('SIZEOF_LONG', 8)" source/meson.build || { echo "pixman: no SIZEOF_LONG to set" >&2; return 1; }
  local off=()
  for o in loongson-mmi mmx sse2 ssse3 vmx arm-simd neon a64-neon iwmmxt mips-dspr2 gtk libpng openmp tests; do
    off+=("-D$o=disabled")
  done
  meson setup build source --cross-file "$here/emscripten-cross.ini" --prefix="$prefix" --libdir=lib \
    --buildtype=release -Dc_args="$cflags -DPIXMAN_NO_TLS" -Dtimers=false -Dgnuplot=false "${off[@]}" &&
    ninja -C build -j"$jobs" && ninja -C build install
}
build_freetype() {
  cmake_release -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON "$1" && ninja -j"$jobs" && ninja install
}
# libspng's CMakeLists breaks with SPNG_SHARED=OFF; emscripten builds the "shared" one static anyway.
build_libspng() {
  cmake_release -DSPNG_SHARED=ON -DSPNG_STATIC=ON -DBUILD_EXAMPLES=OFF "$1" &&
    ninja -j"$jobs" && ninja install &&
    cat > "$prefix/lib/pkgconfig/spng.pc" <<PC
prefix=$prefix
Name: spng
Description: PNG decoding and encoding
Version: 0.7.3
Cflags: -I\${prefix}/include -DSPNG_STATIC
Requires: zlib
Libs: -L\${prefix}/lib -lspng_static
PC
}
build_pugixml() {
  cmake_release -DPUGIXML_BUILD_TESTS=OFF "$1" && ninja -j"$jobs" && ninja install
}
# No threads in the page: SDL's audio runs from the browser's audio callback.
build_libsdl2() {
  cmake_release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF "$1" &&
    ninja -j"$jobs" && ninja install
}
# MP3 through the decoder bundled in SDL2_mixer's source; nothing else is needed.
build_libsdl2-mixer() {
  local off=()
  for o in FLAC MOD MIDI OPUS VORBIS WAVE CMD SAMPLES MP3_MPG123 VENDORED DEPS_SHARED; do off+=("-DSDL2MIXER_$o=OFF"); done
  cmake_release -DBUILD_SHARED_LIBS=OFF "${off[@]}" -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" "$1" && ninja -j"$jobs" && ninja install &&
    cat > "$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
Name: SDL2_mixer
Description: music and sound effects for SDL
Version: 2.6.2
Requires: sdl2
Libs: -L\${prefix}/lib -lSDL2_mixer
Cflags: -I\${prefix}/include/SDL2
PC
}

# The recipe is the key: change a pin, a flag, a build step (here or in the shared helper)
# or the compiler and everything is built anew; comments and the rest of this script do not count.
recipe=$( { printf '%s\n' "${pins[@]}" "$cflags"; declare -f cmake_release $(compgen -A function debian_source)
            for pin in "${pins[@]}"; do declare -f "build_${pin%%=*}"; done
            cat "$here/emscripten-cross.ini"; emcc -dumpversion; } | sha256sum | cut -c1-12)
prefix="$cache/libs-$recipe"
mkdir -p "$prefix"
debian_sources_open "$cache"  # two builds at once share one cache
debian_sources_build "$prefix" "for WebAssembly" "${pins[@]}"
# Other recipes may be another work tree's; those no build has used for a month go.
find "$cache" -maxdepth 1 -name 'libs-*' ! -path "$prefix" -mtime +30 -exec rm -rf {} +
echo "$prefix"
