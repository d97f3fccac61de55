#!/bin/sh
# Exits 0 when the kernel itself executes i686 programs (IA32 emulation), as
# 32-bit Wine needs: under qemu-user it starts in minutes and its fault
# handling breaks, so a qemu binfmt entry for i386 does not count.
[ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ] || exit 1
[ -x /usr/lib/wine/wine ] || exit 1
/usr/lib/wine/wine --version >/dev/null 2>&1
