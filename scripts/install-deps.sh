#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the suite needs to build, run and be tested, when it can
# (as root, or through sudo without a password); otherwise says what to install.
#   scripts/install-deps.sh run    what `make run` needs
#   scripts/install-deps.sh test   what `make test` needs
#   scripts/install-deps.sh fuzz   what `make fuzz` needs besides (clang and libFuzzer)
#   scripts/install-deps.sh lint   what `make lint` needs: the test build and the clang tools
#   scripts/install-deps.sh package  what `make package` needs besides (the Debian tools)
#   scripts/install-deps.sh web    what `make web`, `make web-test` and `make web-bench` need:
#                                  emscripten, Chromium, Node.js and the browser driver (npm)
set -euo pipefail
need=(build-essential cmake pkg-config libsdl2-dev libpng-dev gettext zlib1g-dev libxxhash-dev libisal-dev)
if [ "${1:-run}" = test ] || [ "${1:-run}" = lint ]; then
  need+=(googletest libgtest-dev libgmock-dev nlohmann-json3-dev nettle-dev xvfb xdotool tmux sox x11-apps imagemagick)
  # The sixel test shows the terminal console's picture in xterm; the layers' check is Python.
  need+=(xterm python3)
  # The written-out reading: parsed by html5lib and gumbo, drawn and printed by Chromium in the
  # sheet's fonts (EB Garamond, Noto Serif CJK), looked at by poppler.
  need+=(python3-html5lib libgumbo-dev chromium poppler-utils fonts-ebgaramond fonts-noto-cjk)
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
if [ "${1:-run}" = lint ]; then
  need+=(clang-format clang-tidy git python3)
fi
if [ "${1:-run}" = web ]; then
  need=(build-essential cmake emscripten node-acorn chromium)
  # Debian's Node.js, unless one is installed already (another packager's Node.js brings its
  # own npm, which Debian's npm package conflicts with).
  command -v node >/dev/null && command -v npm >/dev/null || need+=(nodejs npm)
fi
# The browser driver and the accessibility checker come from npm, at the versions the lock
# file names, beside their tests.
web_driver() {
  [ "${1:-run}" = web ] || return 0
  [ -d "$(dirname "$0")/../tests/web/node_modules/puppeteer-core" ] &&
    [ -d "$(dirname "$0")/../tests/web/node_modules/axe-core" ] && return 0
  (cd "$(dirname "$0")/../tests/web" && npm ci --no-audit --no-fund --loglevel=error)
}
missing=()
for package in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  web_driver "${1:-run}"
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo)
else
  echo "Missing Debian packages: ${missing[*]}" >&2
  # The command that works here: through sudo where it is installed, else as root.
  if command -v sudo >/dev/null; then
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  else
    echo "Install them as root: su -c 'apt-get install ${missing[*]}'" >&2
  fi
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
web_driver "${1:-run}"
