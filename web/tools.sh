#!/usr/bin/env bash
# Installs what the browser build and its tests need beyond scripts/setup, all from
# Debian: emscripten (the compiler), meson and dpkg-dev (to build the libraries from
# Debian's source packages, with deb-src lines for apt), chromium (the tests' browser) and
# node with npm unless the machine already has a node. Idempotent.
set -euo pipefail

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten meson dpkg-dev chromium)
command -v node > /dev/null || packages+=(nodejs)
command -v npm > /dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Debian's source packages, from the same archive as the binary ones.
sources=/etc/apt/sources.list.d/makeover-web-src.sources
updated=no
# (grep reads on to the end: with -q it would leave apt-cache a broken pipe, and pipefail
# would take that for a missing source.)
if ! apt-cache showsrc zlib 2>/dev/null | grep '^Package:' > /dev/null; then
  echo "web: adding deb-src lines for Debian's source packages ($sources)"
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
  updated=yes
fi

[ ${#missing[@]} -eq 0 ] && exit 0
echo "web: installing ${missing[*]}"
[ "$updated" = yes ] || "${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
