#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the suite needs to build, run and be tested, when it can
# (as root, or through sudo without a password); otherwise says what to install.
#   scripts/install-deps.sh run    what `make run` needs
#   scripts/install-deps.sh test   what `make test` needs
#   scripts/install-deps.sh fuzz   what `make fuzz` needs besides (clang and libFuzzer)
#   scripts/install-deps.sh package  what `make package` needs besides (the Debian tools)
set -euo pipefail
need=(build-essential cmake pkg-config libsdl2-dev gettext)
if [ "${1:-run}" = test ]; then
  need+=(googletest libgtest-dev libgmock-dev zlib1g-dev xvfb xdotool tmux sox x11-apps imagemagick)
  # The written-out reading: parsed by html5lib, drawn and printed by Chromium, looked at by poppler.
  need+=(python3-html5lib chromium poppler-utils)
  # The installation's checks: the desktop entry, the AppStream file, the manual pages.
  need+=(desktop-file-utils appstream man-db)
  # The data-set generator, whose test makes the committed set again.
  need+=(libfreetype-dev libpng-dev fonts-noto-cjk fonts-lxgw-wenkai fonts-dejavu-core fonts-ebgaramond)
fi
if [ "${1:-run}" = package ]; then
  need+=(debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream man-db)
fi
if [ "${1:-run}" = fuzz ]; then
  need+=(clang libclang-rt-dev)
fi
missing=()
for package in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo)
else
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
