#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
packages=(build-essential cmake ninja-build g++ clang libclang-rt-14-dev googletest libgtest-dev
          libbenchmark-dev libsdl2-dev zlib1g-dev libpng-dev python3 xvfb x11-apps imagemagick)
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
