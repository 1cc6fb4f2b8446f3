#!/usr/bin/env python3
"""Plants single faults in the sources and reports which ones the tests catch.

    python3 tools/mutation-sample.py src/ports 20
    python3 tools/mutation-sample.py src/registers/ui 10 --seed 7 --build build

Draws COUNT lines at random inside function bodies of the .cpp files of the
folder (not its subfolders), each line that takes a fault with the same
chance whatever its file, plants one fault of a real kind in each (a
comparison turned, a bound moved by one, a statement that writes a value
dropped, a condition inverted, two arguments swapped), rebuilds the folder's
test program, runs the folder's CTest tests, then, when they pass, rebuilds
everything and runs the whole suite. The file is restored after each fault,
also when the run is interrupted. A fault that does not compile is drawn
again. A test that fails is run once more with the fault still planted, and
only one that fails again counts: a test that a busy machine made fail once
has caught nothing. The tests of a run have a temporary folder (TMPDIR) of
their own, removed after it, and no file they write may pass 4 GiB: a fault
that makes a test write without end ends that test and counts as killed,
rather than fill the disk. Each fault is printed with "killed" (and the tests and
cases that caught it) or "survived"; survivors are the places to read: a user could see some, others
are harmless (a bound nobody reaches, a write the next line repeats).

--dry-run prints the drawn faults without building; --self-test checks the
tool's parsing and its even draw, then plants faults into a small CMake
project of its own and checks each verdict (killed by the folder's tests or
by the whole suite, survived, a test that fails once, one that hangs, one
that writes without end, a fault that does not compile), that the file is
restored and no temporary folder is left; it needs cmake and a compiler.
"""

import argparse
import os
import random
import re
import resource
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

# Each planted file's original waits in the build folder: a file of any
# other kind in src/ is a fault of the layer check, which would then count
# every fault as killed.
BACKUP_FOLDER = "mutation-originals"

# ---------------------------------------------------------------------------
# Reading C++: literals and comments are blanked so that operators and braces
# are only found in code.


def blank_literals(text):
    """Returns text of the same length and line structure in which comments
    and the insides of string and character literals are blanks."""
    out = list(text)
    i, n = 0, len(text)

    def blank(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            blank(i, end)
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            blank(i, end)
            i = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2:open_paren] if open_paren >= 0 else ""
            end = text.find(")" + delim + '"', open_paren + 1) if open_paren >= 0 else -1
            end = n if end < 0 else end + len(delim) + 2
            blank(i + 2, end - 1)
            i = end
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1  # a digit separator such as 1'000
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            blank(i + 1, min(j, n))
            i = j + 1
        else:
            i += 1
    return "".join(out)


SCOPE_HEAD = re.compile(r"\b(namespace|class|struct|union|enum)\b")
FUNCTION_TAIL = re.compile(r"\)\s*(const|override|final|noexcept|mutable|&|&&|->\s*[\w:<>,\s\*&]+|\s)*$")


def body_lines(code):
    """Line numbers (1-based) whose start lies inside a function body."""
    kinds = []
    head_start = 0
    inside = set()
    line = 1
    for i, c in enumerate(code):
        if c == "\n":
            line += 1
            if "function" in kinds:
                inside.add(line)
            continue
        if c == "{":
            if "function" in kinds:
                kinds.append("block")
            else:
                head = code[head_start:i]
                if SCOPE_HEAD.search(head) and "(" not in head.split("{")[-1]:
                    kinds.append("scope")
                elif FUNCTION_TAIL.search(head) or re.search(r"\)\s*:\s*[\s\S]*\)\s*$", head):
                    kinds.append("function")
                else:
                    kinds.append("other")
            head_start = i + 1
        elif c == "}":
            if kinds:
                kinds.pop()
            head_start = i + 1
        elif c == ";":
            head_start = i + 1
    return inside


def is_plain_code(masked_line):
    stripped = masked_line.strip()
    if not stripped or stripped in ("{", "}", "};", "});", "else"):
        return False
    return not stripped.startswith("#")


# ---------------------------------------------------------------------------
# Faults. Each planter takes the line and its blanked twin and returns the
# possible mutants as (description, new line).

TURNED = {"==": "!=", "!=": "==", "<": ">=", "<=": ">", ">": "<=", ">=": "<"}
MOVED = {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}
COMPARISON = re.compile(r"(?<=\s)(==|!=|<=|>=|<|>)(?=\s)")


def replace_at(line, start, end, text):
    return line[:start] + text + line[end:]


def comparison_turned(line, masked):
    return [("comparison turned: '%s' to '%s'" % (m.group(1), TURNED[m.group(1)]),
             replace_at(line, m.start(1), m.end(1), TURNED[m.group(1)]))
            for m in COMPARISON.finditer(masked)]


INTEGER = re.compile(r"(?<![\w.'])(\d+)(?![\w.'])")


def bound_moved(line, masked):
    mutants = [("bound moved by one: '%s' to '%s'" % (m.group(1), MOVED[m.group(1)]),
                replace_at(line, m.start(1), m.end(1), MOVED[m.group(1)]))
               for m in COMPARISON.finditer(masked) if m.group(1) in MOVED]
    for m in INTEGER.finditer(masked):
        value = int(m.group(1))
        for moved in (value + 1, value - 1):
            if moved >= 0:
                mutants.append(("bound moved by one: %d to %d" % (value, moved),
                                replace_at(line, m.start(1), m.end(1), str(moved))))
    return mutants


ASSIGNMENT = re.compile(r"^(\s*)([\w.\[\]()*:>-]+?)\s*(=|\+=|-=|\*=|/=|%=|\|=|&=|\^=|<<=|>>=)\s*[^=].*;\s*$")
INCREMENT = re.compile(r"^(\s*)(\+\+|--)?[\w.\[\]*>-]+(\+\+|--)?;\s*$")
NOT_A_TARGET = re.compile(r"^(return|auto|const|static|int|unsigned|bool|char|double|long|short|float|size_t)$")


def write_dropped(line, masked):
    m = ASSIGNMENT.match(masked)
    if m and not NOT_A_TARGET.match(m.group(2)) and " " not in m.group(2).strip():
        return [("write dropped: '%s'" % line.strip(), m.group(1) + ";\n")]
    m = INCREMENT.match(masked)
    if m and (m.group(2) or m.group(3)):
        return [("write dropped: '%s'" % line.strip(), m.group(1) + ";\n")]
    return []


def matching_paren(masked, open_index):
    depth = 0
    for k in range(open_index, len(masked)):
        if masked[k] == "(":
            depth += 1
        elif masked[k] == ")":
            depth -= 1
            if depth == 0:
                return k
    return -1


def condition_inverted(line, masked):
    mutants = []
    for m in re.finditer(r"\b(if|while)\s*\(", masked):
        open_index = m.end() - 1
        close = matching_paren(masked, open_index)
        if close < 0:
            continue
        condition = line[open_index + 1:close]
        if ";" in masked[open_index + 1:close] or condition.strip().startswith("constexpr"):
            continue
        mutants.append(("condition inverted: '%s'" % condition.strip(),
                        replace_at(line, open_index + 1, close, "!(" + condition + ")")))
    return mutants


def split_arguments(masked, start, end):
    parts, depth, begin = [], 0, start
    for k in range(start, end):
        c = masked[k]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append((begin, k))
            begin = k + 1
    parts.append((begin, end))
    return parts


NOT_A_CALL = {"if", "while", "for", "switch", "return", "sizeof", "catch", "alignof", "decltype", "static_assert"}


def arguments_swapped(line, masked):
    mutants = []
    for m in re.finditer(r"\b([A-Za-z_]\w*)\s*\(", masked):
        if m.group(1) in NOT_A_CALL:
            continue
        open_index = m.end() - 1
        close = matching_paren(masked, open_index)
        if close < 0:
            continue
        parts = split_arguments(masked, open_index + 1, close)
        if len(parts) < 2 or "<" in masked[open_index:close] and ">" in masked[open_index:close]:
            continue
        for (a0, a1), (b0, b1) in zip(parts, parts[1:]):
            first, second = line[a0:a1], line[b0:b1]
            if not first.strip() or not second.strip() or first.strip() == second.strip():
                continue
            swapped = line[:a0] + second.strip().join(_edges(first)) + "," + first.strip().join(_edges(second)) + line[b1:]
            mutants.append(("arguments swapped: %s(%s, %s)" % (m.group(1), first.strip(), second.strip()), swapped))
    return mutants


def _edges(text):
    """The white space before and after the text, to put another text between."""
    stripped = text.strip()
    if not stripped:
        return (text, "")
    left = text[:len(text) - len(text.lstrip())]
    right = text[len(text.rstrip()):]
    return (left, right)


PLANTERS = [comparison_turned, bound_moved, write_dropped, condition_inverted, arguments_swapped]


@dataclass
class Mutant:
    path: Path
    line: int
    description: str
    original: str
    mutated: str


def candidate_lines(path):
    text = path.read_text(encoding="latin-1")
    masked = blank_literals(text)
    lines = text.splitlines(keepends=True)
    masked_lines = masked.splitlines(keepends=True)
    found = []
    for number in sorted(body_lines(masked)):
        index = number - 1
        if index >= len(lines) or not is_plain_code(masked_lines[index]):
            continue
        found.append((index, lines[index], masked_lines[index]))
    return found


@dataclass
class Site:
    """A body line that takes at least one fault, with the faults of each kind."""
    path: Path
    index: int
    line: str
    kinds: list


def fault_sites(files):
    """Every line of the files that takes a fault. Drawing from these, each
    line has the same chance, whatever the size of its file."""
    sites = []
    for path in files:
        for index, line, masked in candidate_lines(path):
            kinds = [mutants for mutants in (planter(line, masked) for planter in PLANTERS) if mutants]
            if kinds:
                sites.append(Site(path, index, line, kinds))
    return sites


def draw_mutant(rng, sites):
    """One random fault: a line drawn evenly among the sites, then a kind,
    then one fault of that kind."""
    site = rng.choice(sites)
    description, mutated = rng.choice(rng.choice(site.kinds))
    if not mutated.endswith("\n") and site.line.endswith("\n"):
        mutated += "\n"
    return Mutant(site.path, site.index + 1, description, site.line, mutated)


# ---------------------------------------------------------------------------
# Planting and restoring.


def backup_of(path, build):
    """Where the original of a planted file waits: under the build folder,
    at the file's whole path."""
    return build / BACKUP_FOLDER / Path(*path.resolve().parts[1:])


def plant(mutant, build):
    data = mutant.path.read_bytes()
    backup = backup_of(mutant.path, build)
    backup.parent.mkdir(parents=True, exist_ok=True)
    backup.write_bytes(data)
    lines = data.decode("latin-1").splitlines(keepends=True)
    lines[mutant.line - 1] = mutant.mutated
    mutant.path.write_bytes("".join(lines).encode("latin-1"))


def restore(path, build):
    backup = backup_of(path, build)
    if backup.exists():
        path.write_bytes(backup.read_bytes())
        backup.unlink()


def restore_leftovers(folder, build):
    kept = backup_of(folder, build)
    if not kept.is_dir():
        return
    for backup in sorted(p for p in kept.rglob("*") if p.is_file()):
        original = folder.resolve() / backup.relative_to(kept)
        print("restoring %s, left planted by an earlier run" % original)
        restore(original, build)


# ---------------------------------------------------------------------------
# Building and testing.


def run(command, timeout=None):
    try:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
        return done.returncode, done.stdout.decode(errors="replace")
    except subprocess.TimeoutExpired as expired:
        return -1, (expired.stdout or b"").decode(errors="replace") + "\n(timed out)"


def stat_fields(stat):
    """The fields of a process's /proc/<pid>/stat after its name, from its state on; None when the
    process is gone. The name is whatever bytes the process was started or renamed with, UTF-8 or not,
    blanks and parentheses too: the fields start after its last closing parenthesis."""
    try:
        data = stat.read_bytes()
    except OSError:
        return None
    return data[data.rfind(b")") + 2:].split()


def descendants(pid):
    """The processes below pid, children first found first."""
    children = {}
    for stat in Path("/proc").glob("[0-9]*/stat"):
        fields = stat_fields(stat)
        if fields is None:
            continue
        children.setdefault(int(fields[1]), []).append(int(stat.parent.name))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def alive(pid):
    """Whether pid runs still: a killed process whose parent has not yet reaped it does not."""
    fields = stat_fields(Path("/proc/%d/stat" % pid))
    return fields is not None and fields[0] != b"Z"


def link_or_empty(path):
    try:
        return os.readlink(path)
    except OSError:
        return ""


def kill_tree(process):
    """Kills the process and every process below it, and waits until none of them runs."""
    pids = [process.pid] + descendants(process.pid)
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    process.wait()
    deadline = time.monotonic() + 10
    while any(alive(pid) for pid in pids) and time.monotonic() < deadline:
        time.sleep(0.05)


def file_size_bound(limit):
    """What the child runs before the command: no file that it or a process under it writes may
    pass limit bytes. The write past it ends that process (SIGXFSZ, which subprocess sets back to
    its default), and its test fails."""
    def bound():
        hard = resource.getrlimit(resource.RLIMIT_FSIZE)[1]
        cap = limit if hard == resource.RLIM_INFINITY else min(limit, hard)
        resource.setrlimit(resource.RLIMIT_FSIZE, (cap, cap))
    return bound


def run_watched(command, timeout, env=None, file_limit=None):
    """Runs CTest, reading its output as it comes; when one test has run for timeout seconds, stops
    the run with every process under it. Returns the exit code, the output and the tests that hung."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env,
                               preexec_fn=file_size_bound(file_limit) if file_limit else None)
    os.set_blocking(process.stdout.fileno(), False)
    running, hung, chunks, pending = {}, [], [], ""
    while True:
        ready, _, _ = select.select([process.stdout], [], [], 1.0)
        data = process.stdout.read() if ready else None
        if data == b"":
            break
        if data:
            text = data.decode(errors="replace")
            chunks.append(text)
            pending += text
            *lines, pending = pending.split("\n")
            for line in lines:
                start = re.search(r"Start\s+\d+: (\S+)", line)
                if start:
                    running[start.group(1)] = time.monotonic()
                done = re.search(r"Test\s+#\d+: (\S+) ", line)
                if done:
                    running.pop(done.group(1), None)
        now = time.monotonic()
        hung = [name for name, since in running.items() if now - since > timeout]
        if hung:
            kill_tree(process)
            return -1, "".join(chunks) + "\n(timed out: %s)" % ", ".join(hung), hung
    return process.wait(), "".join(chunks), []


def folder_tests(build, name):
    code, listing = run(["ctest", "--test-dir", str(build), "-N"])
    names = re.findall(r"Test\s+#\d+: (\S+)", listing)
    return [t for t in names if t == name or t.startswith(name + "_")]


def failed_tests(output):
    return re.findall(r"\d+ - (\S+) \(", output)


def failed_cases(output):
    """The GoogleTest cases that failed, in the order they were reported."""
    return list(dict.fromkeys(re.findall(r"^\[  FAILED  \] (\w+\.\w+)", output, re.M)))


def exactly(tests):
    return "^(%s)$" % "|".join(re.escape(t) for t in tests)


# The sampler's own check reads the sources but runs none of them: it cannot
# catch a fault, and on a machine busy with other runs it could seem to.
OWN_TEST = "^tools/mutationSample$"

# A fault can make a test write without end: one made a test's scratch file
# grow to 73 GB and filled the disk. No file a test writes may pass this
# size, which none comes near; the test that tries fails, and the fault
# counts as killed.
FILE_SIZE_LIMIT = 4 << 30


class Runner:
    def __init__(self, build, jobs, timeout, file_limit=FILE_SIZE_LIMIT):
        self.build = build
        self.jobs = jobs
        self.timeout = timeout
        self.file_limit = file_limit
        # The temporary folders the test runs had, each removed after its run.
        self.scratch_folders = []

    def build_targets(self, targets):
        command = ["cmake", "--build", str(self.build), "-j", str(self.jobs)]
        for target in targets:
            command += ["--target", target]
        return run(command)[0] == 0

    def ctest(self, pattern=None):
        """Whether the tests passed, and the names of those that failed with their failed cases. A test
        that runs longer than the runner's time-out fails then, whatever time-out CTest gives it: a
        fault that makes a test hang has been caught, and waiting out CTest's own limit only costs time."""
        command = ["ctest", "--test-dir", str(self.build), "-j", str(self.jobs), "--output-on-failure"]
        if pattern:
            command += ["-R", pattern]
        command += ["-E", OWN_TEST]
        # Each run has a temporary folder of its own (TMPDIR), removed after it with whatever a
        # test that was stopped or ended by the bound left there. Open to all as /tmp is, for the
        # tests that act as another user.
        scratch = Path(tempfile.mkdtemp(prefix="mutation-run-"))
        self.scratch_folders.append(scratch)
        try:
            scratch.chmod(0o1777)
            environment = dict(os.environ, TMPDIR=str(scratch))
            code, output, hung = run_watched(command, self.timeout, environment, self.file_limit)
        finally:
            shutil.rmtree(scratch, ignore_errors=True)
        failed = hung + [t for t in failed_tests(output) if t not in hung]
        return code == 0 and not hung, failed + ["%s" % c for c in failed_cases(output)[:3]]

    def failed_twice(self, pattern):
        """Runs tests until they pass or fail twice: a test that fails once under a busy machine and
        passes again has not caught the fault."""
        passed, failed = self.ctest(pattern)
        if passed:
            return []
        names = [f for f in failed if "." not in f] or None
        again, failed_again = self.ctest(exactly(names) if names else pattern)
        return [] if again else (failed_again or ["the suite"])

    def judge(self, folder_name, tests):
        """'invalid', or 'killed' with the tests (and cases) that failed, or 'survived'."""
        # app_stationVariants runs test_app, shell_scaled test_shell.
        targets = sorted({"test_" + t.split("_")[0].replace("/", "_") for t in tests})
        if not self.build_targets(targets):
            return "invalid", []
        if tests:
            failed = self.failed_twice(exactly(tests))
            if failed:
                return "killed", failed
        if not self.build_targets([]):
            return "invalid", []
        failed = self.failed_twice(None)
        if failed:
            return "killed", failed
        return "survived", []


def try_mutant(runner, folder_name, tests, mutant, planted):
    """Plants the fault, judges it and restores the file, also when the
    judging fails. planted lists the faults in the ground, for a signal."""
    planted.append(mutant)
    try:
        plant(mutant, runner.build)
        return runner.judge(folder_name, tests)
    finally:
        restore(mutant.path, runner.build)
        planted.remove(mutant)


def sample(args):
    root = Path(__file__).resolve().parent.parent
    folder = (root / args.folder).resolve() if not Path(args.folder).is_absolute() else Path(args.folder)
    try:
        folder_name = str(folder.relative_to(root / "src"))
    except ValueError:
        sys.exit("the folder must lie under src/: %s" % args.folder)
    files = sorted(folder.glob("*.cpp"))
    if not files:
        sys.exit("no .cpp files in %s" % folder)
    build = (root / args.build) if not Path(args.build).is_absolute() else Path(args.build)
    restore_leftovers(folder, build)
    sites = fault_sites(files)
    if not sites:
        sys.exit("no line of %s takes a fault" % folder)
    rng = random.Random(args.seed)
    runner = Runner(build, args.jobs, args.timeout)
    tests = [] if args.dry_run else folder_tests(build, folder_name)

    planted = []

    def on_signal(signum, frame):
        for mutant in planted:
            restore(mutant.path, build)
        sys.exit("interrupted; the sources are restored")

    signal.signal(signal.SIGINT, on_signal)
    signal.signal(signal.SIGTERM, on_signal)

    counts = {"killed": 0, "survived": 0, "invalid": 0}
    drawn = 0
    attempts = 0
    started = time.monotonic()
    while drawn < args.count and attempts < args.count * 20:
        attempts += 1
        mutant = draw_mutant(rng, sites)
        where = "%s:%d" % (mutant.path.relative_to(root), mutant.line)
        if args.dry_run:
            drawn += 1
            print("%-9s %s %s\n          - %s          + %s" % ("drawn", where, mutant.description,
                                                                mutant.original.strip() + "\n", mutant.mutated.strip()))
            continue
        verdict, by = try_mutant(runner, folder_name, tests, mutant, planted)
        counts[verdict] += 1
        if verdict == "invalid":
            continue
        drawn += 1
        caught = " (by %s)" % ", ".join(by) if by else ""
        print("[%d/%d] %-8s %s %s%s" % (drawn, args.count, verdict, where, mutant.description, caught), flush=True)
        if verdict == "survived":
            print("          - %s\n          + %s" % (mutant.original.strip(), mutant.mutated.strip()), flush=True)
    if args.dry_run:
        return 0
    runner.build_targets([])
    print("\n%s: %d drawn, %d killed, %d survived (%d more did not compile) in %.0f s"
          % (folder_name, drawn, counts["killed"], counts["survived"], counts["invalid"], time.monotonic() - started))
    return 0


# ---------------------------------------------------------------------------
# The tool's own check, quick enough for every CI run.

SELF_TEST_SOURCE = r'''#include "x.h"
namespace {
const char* text = "a < b; if (x) { y = 1; }";  // not code: if (z) w = 2;
struct Table
{
    int size = 3;
};
int first(int a, int b)
{
    if (a < b)
        return a;
    /* count = 9; */
    total = a + b;
    ++count;
    return combine(a, b);
}
} // namespace

gthing::gthing()
    : value_(0), other_(1)
{
    while (value_ >= 10)
        value_ -= 1;
}
'''


def check_even_draw(temp, check):
    """A line of a small file is drawn as often as one of a large file."""
    folder = temp / "even"
    folder.mkdir()
    body = "    total = total + %d;\n"
    (folder / "large.cpp").write_text("void large()\n{\n" + "".join(body % i for i in range(90)) + "}\n")
    (folder / "small.cpp").write_text("void small()\n{\n" + "".join(body % i for i in range(10)) + "}\n")
    sites = fault_sites(sorted(folder.glob("*.cpp")))
    check("every line that takes a fault is a site", len(sites) == 100)
    rng = random.Random(3)
    small = sum(draw_mutant(rng, sites).path.name == "small.cpp" for _ in range(4000)) / 4000
    check("lines are drawn evenly across files (small file's share %.3f of 0.1)" % small, 0.08 < small < 0.12)


# A project of its own for the sampler to judge faults in: calc's test
# catches a turned comparison in clampToTen; a check of halved fails only on
# its first run, as a busy machine's would; only the other folder's test
# catches tripled; nothing tests doubled; a step of none makes calc's test
# write without end.
SMALL_TREE = {
    "CMakeLists.txt": """cmake_minimum_required(VERSION 3.16)
project(sampled CXX)
enable_testing()
add_library(calc STATIC src/calc/calc.cpp)
target_include_directories(calc PUBLIC src/calc)
add_executable(test_calc tests/calc/calcTest.cpp)
target_link_libraries(test_calc calc)
add_test(NAME calc COMMAND test_calc ${CMAKE_BINARY_DIR}/failed-once)
set_tests_properties(calc PROPERTIES TIMEOUT 600)
add_executable(test_other tests/other/otherTest.cpp)
target_link_libraries(test_other calc)
add_test(NAME other COMMAND test_other)
""",
    "src/calc/calc.h": "int clampToTen(int value);\nint doubled(int value);\nint tripled(int value);\n"
                       "int halved(int value);\nint countedDown(int value);\nint stepOf();\n",
    "src/calc/calc.cpp": """#include "calc.h"

int clampToTen(int value)
{
    if (value > 10)
        return 10;
    return value;
}

int doubled(int value)
{
    int twice = value * 2;
    return twice;
}

int tripled(int value)
{
    int thrice = value * 3;
    return thrice;
}

int halved(int value)
{
    int half = value / 2;
    return half;
}

int countedDown(int value)
{
    while (value > 0)
        value -= 1;
    return value;
}

int stepOf()
{
    int step = 1;
    return step;
}
""",
    "tests/calc/calcTest.cpp": """#include "calc.h"
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int, char** argv)
{
    const char* folder = std::getenv("TMPDIR");
    std::FILE* written = std::fopen((std::string(folder ? folder : "/tmp") + "/written").c_str(), "w");
    for (int lines = 0; lines < 1000; lines += stepOf())
        std::fputs("a line the test writes\\n", written);
    std::fclose(written);
    int failures = 0;
    if (clampToTen(11) != 10 || clampToTen(3) != 3 || countedDown(3) != 0)
        ++failures;
    if (halved(8) != 4) {
        std::FILE* seen = std::fopen(argv[1], "r");
        if (!seen) {
            seen = std::fopen(argv[1], "w");
            ++failures;
        }
        std::fclose(seen);
    }
    return failures == 0 ? 0 : 1;
}
""",
    "tests/other/otherTest.cpp": """#include "calc.h"

int main() { return tripled(2) == 6 ? 0 : 1; }
""",
}


def check_verdicts(temp, check):
    """Plants faults into the small project, builds and tests it as a run
    over a folder does, and checks each verdict and that the file is back."""
    root = temp / "tree"
    for name, text in SMALL_TREE.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text(text)
    build = root / "build"
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    code, output = run(["cmake", "-S", str(root), "-B", str(build), "-DCMAKE_BUILD_TYPE=Debug"] + generator)
    if code != 0 or run(["cmake", "--build", str(build)])[0] != 0:
        check("the small project builds: " + output[-500:], False)
        return
    source = root / "src" / "calc" / "calc.cpp"
    original = source.read_bytes()
    runner = Runner(build, 2, 10, 1 << 20)
    tests = folder_tests(build, "calc")
    check("the folder's own tests are found", tests == ["calc"])
    sites = {site.line.strip(): site for site in fault_sites([source])}

    def fault(line, description):
        site = sites.get(line)
        found = [m for kind in (site.kinds if site else []) for m in kind if m[0].startswith(description)]
        if not found:
            check("a fault '%s' in '%s'" % (description, line), False)
            return None
        return Mutant(source, site.index + 1, found[0][0], site.line, found[0][1])

    # countedDown never ends without its write: calc's test hangs.
    hanging = fault("value -= 1;", "write dropped")
    # Without its step calc's test writes without end.
    endless = fault("int step = 1;", "bound moved by one: 1 to 0")
    cases = [
        (fault("if (value > 10)", "comparison turned"), "killed", "calc"),
        (fault("int thrice = value * 3;", "bound moved by one: 3 to 4"), "killed", "other"),
        (fault("int twice = value * 2;", "bound moved by one: 2 to 3"), "survived", None),
        (fault("int half = value / 2;", "bound moved by one: 2 to 3"), "survived", None),
        (hanging, "killed", "calc"),
        (endless, "killed", "calc"),
        (Mutant(source, 7, "does not compile", "    return value;\n", "    return value +;\n"), "invalid", None),
    ]
    planted = []
    took = {}
    for mutant, expected, caught_by in cases:
        if mutant is None:
            continue
        started = time.monotonic()
        verdict, by = try_mutant(runner, "calc", tests, mutant, planted)
        took[mutant.description] = time.monotonic() - started
        check("'%s' in '%s' is %s (was %s by %s)" % (mutant.description, mutant.original.strip(), expected, verdict, by),
              verdict == expected and (caught_by is None or caught_by in by))
        check("the file is restored after '%s'" % mutant.description, source.read_bytes() == original)
        check("no backup is left after '%s'" % mutant.description,
              not backup_of(source, build).exists() and not planted)
    check("the failing-once check ran twice", (build / "failed-once").exists())
    # It cannot be stopped before the time-out has passed: a shorter time
    # means the hanging fault was not timed.
    hang_took = took.get(hanging.description if hanging else "", 0)
    check("a test that hangs is stopped at the sampler's time-out, not CTest's (%.0f s)" % hang_took,
          runner.timeout <= hang_took < 120)
    endless_took = took.get(endless.description if endless else "", runner.timeout)
    check("a test that writes without end is stopped at the file-size bound, not the time-out (%.0f s)"
          % endless_took, endless_took < runner.timeout)
    check("no temporary folder of a test run is left",
          runner.scratch_folders and not any(folder.exists() for folder in runner.scratch_folders))
    check("no process of a stopped test is left", not any(
        alive(int(p.parent.name)) for p in Path("/proc").glob("[0-9]*/exe") if link_or_empty(p) == str(build / "test_calc")))

    beside = sorted(p.name for p in source.parent.iterdir())
    plant(cases[0][0], build)
    check("a planted fault leaves no other file among the sources",
          sorted(p.name for p in source.parent.iterdir()) == beside)
    restore_leftovers(source.parent, build)
    check("a fault an earlier run left planted is restored", source.read_bytes() == original)


def oddly_named_process(temp):
    """A process below this one named with a byte no UTF-8 text holds: its name is the name of the file
    it was started from, here a link to sleep."""
    link = bytes(temp / "sleep") + b"-\xff"
    os.symlink(shutil.which("sleep"), link)
    return subprocess.Popen([link, "600"])


def self_test():
    failures = []

    def check(what, condition):
        if not condition:
            failures.append(what)

    masked = blank_literals(SELF_TEST_SOURCE)
    check("blanking keeps the length", len(masked) == len(SELF_TEST_SOURCE))
    check("literals are blanked", "a < b;" not in masked and "if (z)" not in masked and "count = 9" not in masked)
    lines = SELF_TEST_SOURCE.splitlines(keepends=True)
    masked_lines = masked.splitlines(keepends=True)
    inside = body_lines(masked)

    def line_of(fragment):
        return next(i + 1 for i, l in enumerate(lines) if fragment in l)

    for fragment in ("if (a < b)", "total = a + b;", "return combine(a, b);", "value_ -= 1;"):
        check("inside a body: " + fragment, line_of(fragment) in inside)
    for fragment in ("const char* text", "int size = 3;", "int first(int a, int b)"):
        check("outside every body: " + fragment, line_of(fragment) not in inside)

    def mutants(planter, fragment):
        index = line_of(fragment) - 1
        return [m[1].strip() for m in planter(lines[index], masked_lines[index])]

    check("a comparison turns", "if (a >= b)" in mutants(comparison_turned, "if (a < b)"))
    check("a bound moves", "if (a <= b)" in mutants(bound_moved, "if (a < b)"))
    check("a literal moves", "while (value_ >= 11)" in mutants(bound_moved, "while (value_ >= 10)"))
    check("an assignment is dropped", mutants(write_dropped, "total = a + b;") == [";"])
    check("a compound assignment is dropped", mutants(write_dropped, "value_ -= 1;") == [";"])
    check("an increment is dropped", mutants(write_dropped, "++count;") == [";"])
    check("a return is kept", mutants(write_dropped, "return a;") == [])
    check("a condition inverts", "if (!(a < b))" in mutants(condition_inverted, "if (a < b)"))
    check("arguments swap", "return combine(b, a);" in mutants(arguments_swapped, "return combine(a, b);"))
    check("a condition is no call", mutants(arguments_swapped, "if (a < b)") == [])
    ctest_output = ("[  FAILED  ] testPort.SendTakesTheReply (20 ms)\n[  FAILED  ] testPort.SendTakesTheReply\n"
                    "The following tests FAILED:\n\t 20 - ports/ui (Failed)\n")
    check("failed tests are read", failed_tests(ctest_output) == ["ports/ui"])
    check("failed cases are read once", failed_cases(ctest_output) == ["testPort.SendTakesTheReply"])

    source_root = Path(__file__).resolve().parent.parent / "src"
    rng = random.Random(1)
    sites = fault_sites(sorted((source_root / "foundation").glob("*.cpp")))
    drawn = [draw_mutant(rng, sites) for _ in range(200)]
    check("the project's own sources give faults of every kind",
          {m.description.split(":")[0] for m in drawn} >=
          {"comparison turned", "bound moved by one", "write dropped", "condition inverted", "arguments swapped"})
    check("a fault changes its line", all(m.original != m.mutated for m in drawn))

    with tempfile.TemporaryDirectory(prefix="mutation-self-test-") as temp:
        check_even_draw(Path(temp), check)
        # The sampler reads every process of the machine to find those below
        # a test; any of them may have a name that is no UTF-8.
        odd = oddly_named_process(Path(temp))
        try:
            check("a process whose name is no UTF-8 is found below its parent, and runs",
                  odd.pid in descendants(os.getpid()) and alive(odd.pid))
            check_verdicts(Path(temp), check)
        finally:
            odd.kill()
            odd.wait()

    for failure in failures:
        print("FAILED: " + failure)
    print("self-test: %d checks failed" % len(failures) if failures else "self-test: passed")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", nargs="?", help="a folder under src/, e.g. src/ports")
    parser.add_argument("count", nargs="?", type=int, help="how many faults to plant")
    parser.add_argument("--seed", type=int, default=None, help="the random draw's seed (default: a new one)")
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="build and test jobs")
    parser.add_argument("--timeout", type=int, default=300, help="seconds one test may take before it counts as failed")
    parser.add_argument("--dry-run", action="store_true", help="print the drawn faults, build nothing")
    parser.add_argument("--self-test", action="store_true", help="check the tool itself and exit")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    if args.folder is None or args.count is None:
        parser.error("give a folder and a count")
    if args.seed is None:
        args.seed = random.randrange(1 << 30)
        print("seed %d" % args.seed)
    return sample(args)


if __name__ == "__main__":
    sys.exit(main())
