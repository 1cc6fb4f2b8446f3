#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Needs no display: the
# window tests use Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
export QT_QPA_PLATFORM=offscreen
# The dependencies above include the real Modbus peer of the serial tests:
# here its test must run, never skip.
export KORVEL_REQUIRE_MODBUS_PEER=1
# So is the X server (Xvfb) and xprop of the window-manager tests.
export KORVEL_REQUIRE_X_SERVER=1
# The tests that act as other users need root: here they fail without it
# instead of passing by a skip.
export KORVEL_REQUIRE_ROOT_TESTS=1
# The C library's allocator checks every block it hands out: a byte past its
# end is checked when the block is freed, and memory is filled with a pattern
# when it is handed out and when it is freed. A write past a block's end, as
# of a table sized in bytes rather than in elements, ends the test that made
# it, and so does a read of what was never set or was already freed, far
# more often than by chance. Its checking allocator is a library of its own.
if ldconfig -p | grep 'libc_malloc_debug\.so\.0' >/dev/null; then
  export LD_PRELOAD=libc_malloc_debug.so.0 MALLOC_CHECK_=3 MALLOC_PERTURB_=165
fi
ctest --test-dir build --output-on-failure -j "$(nproc)"
