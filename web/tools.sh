#!/usr/bin/env bash
# Installs what the browser build and its tests need beyond scripts/setup, all from
# Debian: emscripten (the compiler), meson and dpkg-dev (to build the libraries from
# Debian's source packages, with deb-src lines for apt), chromium (the tests' browser),
# qrencode (the QR code of scripts/web --lan) and node with npm unless the machine already
# has a node. Idempotent.
set -euo pipefail
debian_sources_tag=web
. "$(dirname "$0")/../scripts/lib/debian-sources.sh"

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten meson dpkg-dev chromium qrencode)
command -v node > /dev/null || packages+=(nodejs)
command -v npm > /dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

debian_sources_apt zlib

[ ${#missing[@]} -eq 0 ] && exit 0
echo "web: installing ${missing[*]}"
[ "$debian_sources_updated" = yes ] || "${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
