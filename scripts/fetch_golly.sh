#!/usr/bin/env bash
# Unpacks the Debian package golly (a peer program: its command-line bgolly and its pattern
# collection) into the given folder without installing it, for the round-trip test of the
# pattern formats. Needs no root and no GUI libraries. Exits non-zero when the package cannot
# be had (no network, no apt); the test then skips.
#   scripts/fetch_golly.sh FOLDER
set -euo pipefail
target=${1:?usage: scripts/fetch_golly.sh FOLDER}
[ -x "$target/usr/bin/bgolly" ] && exit 0
command -v apt-get >/dev/null && command -v dpkg >/dev/null || exit 1
download=$(mktemp -d)
trap 'rm -rf "$download"' EXIT
(cd "$download" && timeout 120 apt-get download -q golly >/dev/null 2>&1)
mkdir -p "$target"
dpkg -x "$download"/golly_*.deb "$target"
[ -x "$target/usr/bin/bgolly" ]
