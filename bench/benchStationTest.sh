#!/bin/sh
# The test of benchStation: usage benchStationTest.sh BENCHSTATION FOLDER.
# Each kind of station loads, so that every tag and every reference to it
# agree; the same seed writes the same bytes, another seed others; a
# shuffled station holds the same lines in another order; the registers
# of a written file are in no order of their tags; an accented station's
# register tags all hold a letter outside ASCII.
tool="$1"
dir="$2/benchStation-test"
rm -rf "$dir" && mkdir -p "$dir" || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "benchStationTest: $*" >&2; exit 1; }
heads() { LC_ALL=C grep -E '^(BISTATE|DIGITAL|ANALOG|STRING)_REG ' "$1"; }

for kind in plain accented danish symbols moresymbols eacute case accents; do
  for shape in "" minimal; do
    station="$dir/$kind$shape.korvel-station"
    "$tool" write "$station" 2000 $kind $shape >/dev/null || fail "cannot write $kind $shape"
    "$tool" load "$station" >/dev/null || fail "the $kind $shape station does not load"
    heads "$station" | cut -d' ' -f2- | LC_ALL=C sort -c 2>/dev/null && fail "the $kind $shape station's tags are sorted"
  done
done
[ "$(heads "$dir/plainminimal.korvel-station" | wc -l)" -eq 2000 ] || fail "not 2000 minimal registers"
heads "$dir/accented.korvel-station" | LC_ALL=C grep -v '^[A-Z_]* ".*\\x[89A-F][0-9A-F]' && fail "a plain tag on the accented station"

"$tool" write "$dir/again.korvel-station" 2000 >/dev/null && cmp -s "$dir/plain.korvel-station" "$dir/again.korvel-station" ||
  fail "the same seed wrote another station"
"$tool" write "$dir/seed2.korvel-station" 2000 seed=2 >/dev/null && ! cmp -s "$dir/plain.korvel-station" "$dir/seed2.korvel-station" ||
  fail "another seed wrote the same station"
"$tool" write "$dir/shuffled.korvel-station" 2000 shuffled >/dev/null && "$tool" load "$dir/shuffled.korvel-station" >/dev/null ||
  fail "the shuffled station does not load"
cmp -s "$dir/plain.korvel-station" "$dir/shuffled.korvel-station" && fail "the shuffled station is in the saved order"
LC_ALL=C sort "$dir/plain.korvel-station" >"$dir/plain.sorted"
LC_ALL=C sort "$dir/shuffled.korvel-station" >"$dir/shuffled.sorted"
cmp -s "$dir/plain.sorted" "$dir/shuffled.sorted" || fail "the shuffled station holds other lines"
exit 0
