#!/usr/bin/env bash
# Installs the Debian package made by `cpack -G DEB` on a fresh Debian 12
# (debootstrap into a folder, as root) and starts both of its programs there.
#
#   tools/check-deb.sh build/quelvar_1.0.0_amd64.deb [FOLDER]
set -euo pipefail
deb=$(realpath "${1:?usage: check-deb.sh PACKAGE.deb [FOLDER]}")
root=${2:-$(mktemp -d)/bookworm}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

command -v debootstrap >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
[ -x "$root/usr/bin/apt-get" ] || debootstrap --variant=minbase bookworm "$root" "$mirror"

mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
cp "$deb" "$root/tmp/quelvar.deb"
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/quelvar.deb
chroot "$root" quelvar-trace --version
chroot "$root" quelvar-trace --png-dir /tmp --frames 0 --steps 1 >/dev/null
chroot "$root" test -s /tmp/frame-00000.png
# The window program runs until it is closed: still running after five
# seconds (timeout's status 124) means it started.
status=0
chroot "$root" env QT_QPA_PLATFORM=offscreen timeout 5 quelvar || status=$?
[ "$status" -eq 124 ] || { echo "quelvar ended with status $status" >&2; exit 1; }
echo "The package installs on Debian 12 and both programs start."
