#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# `install_deps.sh web`: those of the browser edition (Emscripten, the acorn
# its optimiser needs, Chromium for the tests, Node with npm).
set -euo pipefail
packages=(build-essential cmake ninja-build g++ clang libclang-rt-14-dev googletest libgtest-dev
          libbenchmark-dev libsdl2-dev zlib1g-dev libpng-dev python3 xvfb x11-apps x11-utils
          imagemagick clang-format libxtst6)
# The Debian package and the tools that check what it installs.
packages+=(dpkg-dev lintian appstream desktop-file-utils man-db)
if [ "${1:-}" = web ]; then
  packages=(build-essential cmake ninja-build g++ zlib1g-dev python3 emscripten node-acorn chromium)
  # Any Node will do (the machine may have one from elsewhere than Debian).
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# One package installer at a time, however many builds start side by side.
lock=""
command -v flock >/dev/null && lock="flock /tmp/apt.lock"
$lock $sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $lock $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
