#!/usr/bin/env bash
# Installs the Debian packages the editor needs to build, run and test.
# Nothing is fetched from outside Debian. Works as root or with sudo.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev
  # The lists ask ICU, whose collation QCollator uses, which letters a
  # language writes with two or three characters.
  libicu-dev
  # A real Modbus RTU slave on a pseudo-terminal pair for the serial tests.
  python3-pymodbus socat
  # pdftotext reads back where the printing tests put each word on the page.
  poppler-utils
  # The window-manager tests read what an X server holds of the editor's
  # windows (which window each one stays above) from a real X server, and
  # how a window manager that keeps transient windows above their owner
  # stacks them.
  xvfb x11-utils openbox
  # The save keeps a station's access lists and extended attributes; the
  # tests set and read them back.
  acl libacl1-dev attr
  # The fuzzing build needs clang; a test compiles its sources with it.
  clang
  # The definitions of the locales below.
  locales
)

# The lists sort in the user's collation: the editor's benchmarks and
# tools/time-editor.py run in these locales, which the C library must have,
# since a program asked for one it lacks runs in C without a word.
locales=(en_US da_DK is_IS fr_FR lt_LT cs_CZ hu_HU sv_SE de_DE tr_TR)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

have=$(locale -a)
for l in "${locales[@]}"; do
  if ! grep -qix "$l\.utf-\?8" <<<"$have"; then
    echo "Making the locale $l.UTF-8"
    "${as_root[@]}" localedef -i "$l" -c -f UTF-8 -A /usr/share/locale/locale.alias "$l.UTF-8"
  fi
done
