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
ctest --test-dir build --output-on-failure -j "$(nproc)"
