# shellcheck shell=bash
# C libraries built from Debian's source packages, once, into a cache outside the work
# tree: sourced by scripts/fuzz-libs and web/libs.sh. The sourcing script names itself in
# `debian_sources_tag` (its messages start so) and defines build_PACKAGE for each package
# it builds, run in an empty build folder with the unpacked source as its argument.
#
#   debian_sources_apt PACKAGE       adds deb-src lines to apt when it knows no source of PACKAGE
#   debian_sources_open CACHE        makes CACHE and takes its lock: a second build waits
#   debian_sources_build PREFIX WHAT PIN...
#                                    builds each PIN (package=version) not yet built into PREFIX

# Debian's source packages, from the same archive as the binary ones. Sets
# debian_sources_updated=yes when it ran apt-get update.
debian_sources_updated=no
debian_sources_apt() {
  # (grep reads on to the end: with -q it would leave apt-cache a broken pipe, and pipefail
  # would take that for a missing source.)
  apt-cache showsrc "$1" 2>/dev/null | grep '^Package:' > /dev/null && return 0
  local sources=/etc/apt/sources.list.d/makeover-src.sources codename sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "$debian_sources_tag: adding deb-src lines for Debian's source packages ($sources)" >&2
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  "${sudo_cmd[@]}" tee "$sources" > /dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  "${sudo_cmd[@]}" apt-get update -qq
  debian_sources_updated=yes
}

debian_sources_open() {
  debian_sources_cache=$1
  mkdir -p "$debian_sources_cache/sources"
  exec 9> "$debian_sources_cache/lock"
  flock 9
}

# Downloads a source package into the cache's sources/ and unpacks it, once; prints the
# source folder. A pinned version the mirror no longer has falls back to its newest; when
# only Debian's patches are missing from the mirror, the upstream tarball is used.
debian_source() {
  local pin=$1 package=${1%%=*} dir
  dir="$debian_sources_cache/sources/${pin//[:=]/_}"
  if [ ! -f "$dir/.unpacked" ] || [ ! -d "$dir/tree" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    ( cd "$dir"
      apt-get source --download-only -qq "$pin" > fetch.log 2>&1 ||
        apt-get source --download-only -qq "$package" >> fetch.log 2>&1 || true
      local dsc
      dsc=$(ls ./*.dsc 2>/dev/null | sort -V | tail -n 1)
      [ -n "$dsc" ] || { echo "$debian_sources_tag: cannot fetch the source of $package (see $dir/fetch.log)" >&2; exit 1; }
      if ! dpkg-source -x --no-check "$dsc" tree >> fetch.log 2>&1; then
        local orig
        orig=$(ls ./*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n 1)
        [ -n "$orig" ] || { echo "$debian_sources_tag: cannot unpack $package (see $dir/fetch.log)" >&2; exit 1; }
        echo "$debian_sources_tag: $package without Debian's patches (the mirror lacks them)" >&2
        rm -rf tree && mkdir tree && tar xf "$orig" -C tree --strip-components=1
      fi
      basename "$dsc" .dsc > version )
    touch "$dir/.unpacked"
  fi
  echo "$dir/tree"
}

# Each package's build runs in its own folder with its log beside it; the log stays when
# it fails. What is built is marked in PREFIX, so that a broken run resumes where it was.
debian_sources_build() {
  local prefix=$1 what=$2 pin package source work start
  shift 2
  touch "$prefix"  # in use: kept
  for pin in "$@"; do
    package=${pin%%=*}
    [ -f "$prefix/.built-$package" ] && continue
    source=$(debian_source "$pin")
    work="$debian_sources_cache/build/$package"
    rm -rf "$work" && mkdir -p "$work"
    start=$SECONDS
    if ! ( cd "$work" && "build_$package" "$source" ) > "$work.log" 2>&1; then
      tail -n 20 "$work.log" >&2
      echo "$debian_sources_tag: building $package $what failed (log: $work.log)" >&2
      exit 1
    fi
    echo "$debian_sources_tag: built $(cat "$source/../version") $what in $((SECONDS - start)) s" >&2
    rm -rf "$work"
    touch "$prefix/.built-$package"
  done
}
