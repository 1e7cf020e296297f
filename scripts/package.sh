#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built from the tracked files in a copy of the tree under OUT, so that
# nothing is written beside the source.
#   scripts/package.sh build OUT   builds OUT/zorvan_*.deb and runs lintian on it (no error)
#   scripts/package.sh check OUT   as root: installs that package with dpkg, runs the installed
#                                  command as a new user would, then removes the package
set -euo pipefail
mode=${1:?build or check}
out=$(realpath -m "${2:?the output folder}")
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -S Version)

build() {
  local tree="$out/zorvan-$version"
  rm -rf "$out"
  mkdir -p "$tree"
  git ls-files -z | xargs -0 cp --parents -t "$tree"
  (cd "$tree" && DEB_BUILD_OPTIONS="parallel=${JOBS:-2}" dpkg-buildpackage -b -us -uc)
  local deb
  deb=$(ls "$out"/zorvan_"$version"_*.deb)
  echo "built $deb"
  # Errors fail the build; warnings and notes are shown.
  lintian --fail-on error --display-info "$deb"
  echo "lintian: no error in $(basename "$deb")"
}

check() {
  local deb
  deb=$(ls "$out"/zorvan_"$version"_*.deb)
  dpkg -i "$deb"
  trap 'dpkg -r zorvan >/dev/null' EXIT
  local zorvan home folder
  zorvan=$(dpkg -L zorvan | grep -E '/(bin|games)/zorvan$')
  home=$(mktemp -d)
  folder=$(mktemp -d)
  (
    cd "$folder"
    "$zorvan" --version
    # A whole road from the titles: a cast with a question, its reading, the menu, the end.
    env -u XDG_DATA_HOME HOME="$home" "$zorvan" --console=headless --mute \
      "--keys=abc1nUne question{Enter}abcdef$(printf ' %.0s' $(seq 1 80))4 "
  )
  if [ -n "$(ls -A "$folder")" ]; then
    echo "the road wrote into the folder it was started from: $(ls -A "$folder")" >&2
    exit 1
  fi
  if [ ! -s "$home/.local/share/zorvan/session.dat" ]; then
    echo "no session.dat under $home/.local/share/zorvan" >&2
    exit 1
  fi
  echo "session.dat: $(cat "$home/.local/share/zorvan/session.dat")"
  rm -rf "$home" "$folder"
  dpkg -r zorvan
  trap - EXIT
  if [ -e "$zorvan" ]; then
    echo "$zorvan is still there after dpkg -r" >&2
    exit 1
  fi
  echo "the package installed, ran and was removed"
}

"$mode"
