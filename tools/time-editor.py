#!/usr/bin/env python3
"""Times the editor itself, as a user drives it, on big stations.

    python3 tools/time-editor.py --sizes 1000000,3000000
    python3 tools/time-editor.py --sizes 300000 --runs plain,minimal
    python3 tools/time-editor.py --sizes 1000000 --runs plain,minimal --locales en_US,C
    python3 tools/time-editor.py --sizes 1000000 --runs moresymbols@is_IS,danish@da_DK --shuffled
    python3 tools/time-editor.py --sizes 1000000 --runs minimal-plant --locales en_US,hu_HU --order titles

Writes the stations editorStationBench times (bench/stationGenerator.h,
through the program build/bench/benchStation): tags and titles drawn at
random as a user's are, the file in the order the editor saves it (or, with
--shuffled, its objects in a random order; with --order titles in the order
of their titles, with --order descending in that of their tags, from the
last). Starts a virtual X server
(Xvfb) with a window manager (openbox) on a free display, and for each size
and each run starts build/src/korvel-editor, fresh settings each time, and
drives it with xdotool as a user does:

  start the editor; File > Open of the station, the path typed, Enter;
  View > Registers (F4, the window's first show, where it sorts); a click
  on the Tag heading, then on Name; the first letter of a summary
  register's name typed into the list; Edit; in the register dialog
  Add... (the first Add Registers a user meets: opening, Select All, OK),
  Add... again (it lists nothing and says so), OK of the register dialog
  (every register added to the summary's sources); Save (Ctrl+S) in the
  main window.

A run is a station and a locale, "STATION@LOCALE" (en_US without the
locale). The stations: "plain", the mixed station of fixture objects, and
the same with tags and titles of another kind: "accented" (accented letters
of several languages in every register's tag and every title), "danish"
(the Danish letters: a station written in Denmark), "symbols" (a degree
sign, a dash or a yen sign: texts read in another character set),
"moresymbols" (those and the section sign, a half, the guillemets and the
per mille sign), "eacute" (an e acute), "case" (tags and titles in groups
that differ only in letter case), "accents" (groups that differ only in
accents); a plant's (bench/plantNames.h): "plant" (tags of 30 to 60
characters by site, area, line, equipment and signal, sharing long starts,
and titles that say the same in a sentence), "fewtitles" (a few hundred
titles over every register), "unpadded" (numbers not padded with zeros),
"latecase" (titles equal but for case past their 24th character),
"languages" (Czech, Swedish, German, Hungarian, Turkish and French words);
"minimal", a station of as many minimal registers (a tag, a title
and a level each), and "minimal-KIND" the same with texts of a kind. The
locales: en_US, da_DK, is_IS, fr_FR, lt_LT, cs_CZ, hu_HU, sv_SE, de_DE,
tr_TR (UTF-8 each), C, and "unset", a
session without LANG or any other locale variable. --locales runs each
station given in each locale given.

Each run of the mixed station opens a fresh copy of it, in which a summary
register has a name that sorts first ("0 summary register"), so that one
typed letter finds it in any locale. A minimal station holds no summary
register: its session ends after the clicks on the headings.

Each step is timed from the input (a typed text's own typing included) to
the moment the window it opens is mapped (or the one it ends is gone, or
the file it saves is written) and the editor and the X server have done no
work for 0.3 s (together less than a tenth of a processor, so that the
wakes of an idle program do not count): the wall time, and the editor's
CPU time (of all its threads) over that span. The model's load of the same
file in a process of its own (benchStation load) is the measure each CPU
time is also given against, as the benchmark gives its figures. It is
taken within each session, --model-runs loads at a time: just before the
editor starts, after the open, after the clicks on the headings (on a
station with a summary register) and just after the editor ends, the
editor idle meanwhile; each step is held against the median of the loads
just before and just after it. A virtual machine's speed drifts by a third
and more within minutes, and by half within one session, so a step held
against loads timed a minute away from it measures it against another
machine: a step as quick as ever then seems slow, or a slow one quick.
With --repeats, each run is that many sessions, and the table gives the
median of each step's times, and of its figures against its loads; the
load it names is the median of all the run's loads. On a busy machine the
wall times also hold the waits for a free processor.

The editor and the model's loads run on one processor, the X server, the
window manager and this script on the others: a virtual machine's
processors run at speeds of their own (on one machine, the same load took
0.6 s of CPU on some and 0.95 s on others, and which were which changed
within minutes), so an editor and loads left to land where the system
puts them would measure the processors against each other as much as the
program. --cpu picks it. A processor's own speed still drifts within a
session; the loads just before and after it show how far.

Everything goes into a temporary folder that is removed at the end; the
editor, the window manager and the X server are ended however the run ends.
It builds the two programs it runs first (--no-build skips that). Needs
Debian's xvfb, openbox, xdotool, x11-utils and scrot, and the locales
(tools/install-deps.sh makes them). A station of 3 million registers needs
some 4 GB of memory for the editor.
"""

import argparse
import os
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TOOLS = {"Xvfb": "xvfb", "openbox": "openbox", "xdotool": "xdotool", "xwininfo": "x11-utils",
         "xprop": "x11-utils", "scrot": "scrot"}
SCREEN = "1600x1000x24"
QUIET = 0.3           # seconds without work that end a step
BUSY = 0.1            # the share of a processor that counts as work
POLL = 0.01           # seconds between looks at the processor times
LOOK = 0.025          # seconds between looks at the windows
TICK = os.sysconf("SC_CLK_TCK")
MEMORY_HANDED_BACK = 3.0  # seconds after which freed memory has gone back to a virtual machine's host
APP_TITLE = "K.O.R.V.E.L. Quillane"
STATION_NAME = "station.korvel-station"
SUMMARY_NAME = "0 summary register"

# The locales a run may take; None: no locale variable at all.
LOCALES = {
    "en_US": "en_US.UTF-8",
    "da_DK": "da_DK.UTF-8",
    "is_IS": "is_IS.UTF-8",
    "fr_FR": "fr_FR.UTF-8",
    "lt_LT": "lt_LT.UTF-8",
    "cs_CZ": "cs_CZ.UTF-8",
    "hu_HU": "hu_HU.UTF-8",
    "sv_SE": "sv_SE.UTF-8",
    "de_DE": "de_DE.UTF-8",
    "tr_TR": "tr_TR.UTF-8",
    "C": "C",
    "unset": None,
}
# The kinds of tags and titles (benchStation's, bench/stationNames.h).
KINDS = ["plain", "accented", "danish", "symbols", "moresymbols", "eacute", "case", "accents",
         "plant", "fewtitles", "unpadded", "latecase", "languages"]
# The orders a station's objects may be written in (bench/shuffledOrder.h).
ORDERS = ["saved", "shuffled", "titles", "descending"]
STATIONS = KINDS + ["minimal"] + [f"minimal-{kind}" for kind in KINDS if kind != "plain"]
# Every kind in en_US; the plain and the minimal station in every locale;
# each station of another language or character set also in a locale that
# sorts its letters in a way of its own.
DEFAULT_RUNS = ([f"{station}@en_US" for station in KINDS + ["minimal"]] +
                [f"{station}@{locale}" for locale in ("da_DK", "is_IS", "fr_FR", "C", "unset")
                 for station in ("plain", "minimal")] +
                ["danish@da_DK", "moresymbols@is_IS", "accents@fr_FR", "eacute@C", "case@unset"])


def run_parts(name):
    """The station and the locale's name of a run."""
    station, _, locale = name.partition("@")
    return station, locale or "en_US"


def station_words(station):
    """benchStation's words for the station: its kind, "minimal" for one of
    minimal registers."""
    if station == "minimal":
        return ["minimal"]
    if station.startswith("minimal-"):
        return [station[len("minimal-"):], "minimal"]
    return [station]


class Failure(Exception):
    pass


def run(command, **kwargs):
    return subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True, **kwargs).stdout


# The processor the editor and the model's loads run on; None where the
# system gives this script only one.
MEASURED_CPU = None


def on_measured_cpu():
    """What a program started on the measured processor runs before its own
    code: it is bound there."""
    if MEASURED_CPU is not None:
        os.sched_setaffinity(0, {MEASURED_CPU})


def measure_on(cpu):
    """Keeps the processor for the measured programs: this script, and the
    X server, window manager and tools it starts, run on the others."""
    global MEASURED_CPU
    allowed = os.sched_getaffinity(0)
    if cpu is None:
        cpu = max(allowed)
    if cpu not in allowed:
        raise Failure(f"this script may not run on processor {cpu}; it may on " +
                      ", ".join(str(c) for c in sorted(allowed)))
    if len(allowed) > 1:
        os.sched_setaffinity(0, allowed - {cpu})
        MEASURED_CPU = cpu


def title_pattern(title):
    return "^" + re.escape(title) + "$"


# ---------------------------------------------------------------------------
# The processes


def cpu_ticks(pid):
    """The processor time of the process (every thread, live or ended), in
    clock ticks."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def run_nanoseconds(pid):
    """The time the live threads of the process have run, to the
    nanosecond: the wakes of an idle program (a timer, an event of the
    window manager) show as the little they are, where a clock tick that
    happens to fall into one would count whole."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def peak_megabytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def end_process(process, name):
    """Ends a process this script started, by its id: politely, then not."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        print(f"{name} did not end; killed", file=sys.stderr)
        process.kill()
        process.wait()


class XDisplay:
    """Xvfb on a display it picks itself, with openbox managing it."""

    def __init__(self, folder, timeout):
        self.server = None
        self.manager = None
        read_end, write_end = os.pipe()
        try:
            self.server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                stderr=open(folder / "xvfb.log", "w"), start_new_session=True)
            os.close(write_end)
            write_end = -1
            # It writes the number and then the line's end, which must
            # find the pipe still open.
            said, deadline = b"", time.monotonic() + timeout
            while not said.endswith(b"\n") and time.monotonic() < deadline:
                ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
                piece = os.read(read_end, 64) if ready else b""
                if not piece:
                    break
                said += piece
            number = said.decode().strip() if said.endswith(b"\n") else ""
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)
        if not number:
            raise Failure("Xvfb did not name its display; see xvfb.log")
        self.name = ":" + number
        home = folder / "openbox"
        home.mkdir()
        environment = dict(os.environ, DISPLAY=self.name, HOME=str(home), XDG_CONFIG_HOME=str(home),
                           XDG_CACHE_HOME=str(home))
        # A server that has just named its display may still turn a client
        # away while the machine is busy: the manager then ends at once and
        # is started again, a few times.
        deadline = time.monotonic() + timeout
        for _ in range(3):
            self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=environment,
                                            stdout=open(folder / "openbox.log", "w"), stderr=subprocess.STDOUT,
                                            start_new_session=True)
            while self.manager.poll() is None and time.monotonic() < deadline:
                if "window id #" in self.command(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False):
                    return
                time.sleep(0.1)
            end_process(self.manager, "openbox")
            time.sleep(0.5)
        raise Failure(f"openbox did not take the display {self.name}:\n" +
                      (folder / "openbox.log").read_text(errors="replace")[-2000:] +
                      (folder / "xvfb.log").read_text(errors="replace")[-2000:])

    def command(self, command, check=True):
        result = subprocess.run(command, env=dict(os.environ, DISPLAY=self.name), stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True, errors="replace")
        if check and result.returncode != 0:
            raise Failure(f"{command[0]} failed: {' '.join(command)}")
        return result.stdout

    def close(self):
        end_process(self.manager, "openbox")
        end_process(self.server, "Xvfb")


# ---------------------------------------------------------------------------
# Reading the screen


def read_ppm(path):
    data = Path(path).read_bytes()
    fields, at = [], 0
    token = re.compile(rb"\s*(?:#[^\n]*\n\s*)*(\S+)")
    while len(fields) < 4:
        match = token.match(data, at)
        fields.append(match.group(1))
        at = match.end()
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    rows = []
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        rows.append([(row[3 * x] + row[3 * x + 1] + row[3 * x + 2]) // 3 for x in range(width)])
    return rows


def header_sections(rows):
    """The heading of a list whose frame starts at the picture's top left,
    below the frame's first row: (its bottom row, [x of each line between
    or after its sections])."""
    width = len(rows[0])
    span = range(2, max(3, width // 3))

    def ruled(y):
        values = [rows[y][x] for x in span]
        return max(values) < 235 and max(values) - min(values) < 12

    bottom = next((y for y in range(3, len(rows)) if ruled(y)), None)
    if bottom is None or bottom < 8:
        raise Failure("no column headings found in the Registers window")
    band = range(1, bottom)
    lines = [x for x in range(2, width - 1)
             if all(rows[y][x] < 232 and (rows[y][x - 1] > rows[y][x] + 12 or rows[y][x + 1] > rows[y][x] + 12)
                    for y in band)]
    # A line drawn two pixels wide counts once.
    merged = [x for i, x in enumerate(lines) if i == 0 or x - lines[i - 1] > 2]
    return bottom, merged


# ---------------------------------------------------------------------------
# The editor and its steps


@dataclass
class Step:
    name: str
    wall: float
    cpu: float
    # The CPU time against the model's loads just before and just after the
    # step.
    times_load: float = 0.0


@dataclass
class RunResult:
    steps: list = field(default_factory=list)
    peak: float = 0.0
    # The station's file in MB as the editor opened it and as it saved it,
    # with the sources the run added.
    opened: float = 0.0
    saved: float = 0.0
    # The CPU seconds of the model's loads next to the run.
    loads: list = field(default_factory=list)

    def load(self):
        return statistics.median(self.loads)


def median_run(repeats):
    """One run of the same station and locale made of its repeats: each
    step's median wall and CPU time and figure against its loads, every
    load taken, the highest peak and the last files."""
    result = RunResult(opened=repeats[-1].opened, saved=repeats[-1].saved)
    result.peak = max(r.peak for r in repeats)
    result.loads = [load for r in repeats for load in r.loads]
    for index, first in enumerate(repeats[0].steps):
        times = [r.steps[index] for r in repeats if index < len(r.steps)]
        result.steps.append(Step(first.name, statistics.median(t.wall for t in times),
                                 statistics.median(t.cpu for t in times),
                                 statistics.median(t.times_load for t in times)))
    return result


def held_against_loads(timeline):
    """The steps of a session's timeline (its steps and its groups of the
    model's loads, lists of their CPU seconds, in the order they were
    made, a group first and last), each held against the loads of the
    groups just before and just after it."""
    steps = []
    for index, item in enumerate(timeline):
        if not isinstance(item, Step):
            continue
        before = next(group for group in reversed(timeline[:index]) if not isinstance(group, Step))
        after = next(group for group in timeline[index + 1:] if not isinstance(group, Step))
        item.times_load = item.cpu / statistics.median(before + after)
        steps.append(item)
    return steps


class Editor:
    def __init__(self, display, program, folder, locale, cache, timeout):
        self.display = display
        self.timeout = timeout
        home = folder / "home"
        (home / "config").mkdir(parents=True)
        home.chmod(0o700)
        self.log_path = folder / "editor.log"
        environment = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": display.name,
            "HOME": str(home),
            "XDG_CONFIG_HOME": str(home / "config"),
            "XDG_DATA_HOME": str(home / "data"),
            "XDG_CACHE_HOME": str(cache),
            "XDG_RUNTIME_DIR": str(home),
            "QT_QPA_PLATFORM": "xcb",
        }
        if locale:
            environment.update(LC_ALL=locale, LANG=locale)
        self.started = time.monotonic()
        self.process = subprocess.Popen([str(program), "-nologo"], cwd=folder, env=environment,
                                        stdout=subprocess.DEVNULL, stderr=open(self.log_path, "w"),
                                        start_new_session=True, preexec_fn=on_measured_cpu)
        self.server_pid = display.server.pid

    def close(self):
        end_process(self.process, "the editor")

    # Input

    def key(self, *keys):
        self.display.command(["xdotool", "key", "--delay", "40", *keys])

    def type(self, text):
        self.display.command(["xdotool", "type", "--delay", "40", text])

    def windows(self, title):
        out = self.display.command(["xdotool", "search", "--onlyvisible", "--name", title_pattern(title)],
                                   check=False)
        return out.split()

    def shown(self, title):
        return lambda: bool(self.windows(title))

    def gone(self, title):
        return lambda: not self.windows(title)

    def window(self, title):
        found = self.windows(title)
        if not found:
            raise Failure(f'no window "{title}"')
        return found[0]

    # Timing

    def alive(self):
        if self.process.poll() is not None:
            log = self.log_path.read_text(errors="replace")[-2000:]
            raise Failure(f"the editor ended (status {self.process.returncode}):\n{log}")

    def step(self, name, action, until=None, busy=False, since_start=False):
        """Runs action (the user's input) and waits for until() to hold and
        the editor and the X server to be idle. busy: the step ends only
        after the editor used the processor at all (a click, a key that opens
        nothing), or 2 s after the input when it never does. since_start:
        timed from the editor's start."""
        self.alive()
        pids = (self.process.pid, self.server_pid)
        start_cpu = 0 if since_start else cpu_ticks(self.process.pid)
        start = self.started if since_start else time.monotonic()
        action()
        last = [run_nanoseconds(pid) for pid in pids]
        looked = changed = time.monotonic()
        worked = 0
        met_at = None if until else start
        next_look = 0.0
        while True:
            time.sleep(POLL)
            now = time.monotonic()
            if now - start > self.timeout:
                raise Failure(f"{name}: nothing came of it in {self.timeout:.0f} s")
            self.alive()
            ran = [run_nanoseconds(pid) for pid in pids]
            # A thread that ended takes its time out of the sum.
            used = [max(0, new - old) for new, old in zip(ran, last)]
            worked += used[0]
            if sum(used) > BUSY * (now - looked) * 1e9:
                changed = now
            last, looked = ran, now
            if met_at is None and now >= next_look:
                if until():
                    met_at = time.monotonic()
                next_look = time.monotonic() + LOOK
            moved = worked > 2e6 or now - start >= 2.0
            if met_at is not None and now - changed >= QUIET and (moved or not busy):
                end = max(met_at, changed)
                return Step(name, end - start, (cpu_ticks(self.process.pid) - start_cpu) / TICK)

    def settle(self, action, until=None):
        """An input that is not timed, waited for as a step is."""
        self.step("(untimed)", action, until)


def client_area(editor, window):
    info = editor.display.command(["xwininfo", "-id", window])
    value = {key: int(number) for key, number in
             re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+)", info, re.M)}
    return (value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"], value["Height"])


def heading_points(editor, folder):
    """Where a click hits the Name and the Tag heading of the Registers
    window, read from its picture, the pointer away: the list fills its top
    left corner."""
    editor.settle(lambda: editor.display.command(["xdotool", "mousemove", "--sync", "0", "0"]))
    left, top, width, _ = client_area(editor, editor.window("Registers"))
    picture = folder / "heading.ppm"
    editor.display.command(["scrot", "-o", "-a", f"{left},{top},{width},48", str(picture)])
    bottom, lines = header_sections(read_ppm(picture))
    picture.unlink()
    if not lines:
        raise Failure("no line between the column headings of the Registers window")
    middle = top + (1 + bottom) // 2
    name_x = left + lines[0] // 2
    tag_x = left + ((lines[0] + lines[1]) // 2 if len(lines) > 1 else lines[0] + 20)
    return (name_x, middle), (tag_x, middle)


def copy_naming_summary(station, copy):
    """Copies the station, the first summary register of the analog class
    given SUMMARY_NAME as its title, in place of the title it had. Its
    block is found by its lines up to "SOURCE SUMMARY", whatever its tag
    (the editor writes a tag outside ASCII quoted, its letters as
    escapes)."""
    head = re.compile(rb'\nANALOG_REG [^\r\n]+\r\n((?:\t[^\r\n]*\r\n)*?)\tSOURCE\t\tSUMMARY\r\n')
    title = re.compile(rb'\tTITLE\t[^\r\n]*\r\n')
    named_title = b"\tTITLE\t\t" + SUMMARY_NAME.encode() + b"\r\n"
    named = False
    with open(station, "rb") as source, open(copy, "wb") as target:
        kept = b""
        while True:
            chunk = source.read(1 << 24)
            if not chunk:
                target.write(kept)
                break
            text = kept + chunk
            found = None if named else head.search(text)
            if found:
                fields = found.group(1)
                fields = title.sub(b"", fields)
                text = (text[:found.start(1)] + named_title + fields + text[found.end(1):])
                named = True
            # A block cut by the chunk's end is found whole in the next one.
            kept = text[-4096:]
            target.write(text[:-4096])
    if not named:
        raise Failure("the station holds no summary register")


def click(editor, point):
    """A click there, the pointer brought there first; it leaves at once, so
    that no tip of the heading counts in the click."""
    x, y = point
    editor.settle(lambda: editor.display.command(["xdotool", "mousemove", "--sync", str(x), str(y)]))
    return lambda: editor.display.command(["xdotool", "click", "1", "mousemove", "0", "0"])


def file_state(path):
    state = os.stat(path)
    return (state.st_ino, state.st_mtime_ns, state.st_size)


def drive(editor, station, folder, whole, loads):
    """The user's session: its timeline, the steps as timed and, where the
    editor waits between them, the model's loads (loads() makes a group of
    them). Without whole it ends after the clicks on the headings."""
    timeline = []
    main_untitled = f"Untitled - {APP_TITLE}"
    main_title = f"{STATION_NAME} - {APP_TITLE}"
    add = timeline.append

    add(editor.step("start-up (no station)", lambda: None, editor.shown(main_untitled), since_start=True))
    editor.settle(lambda: editor.key("ctrl+o"), editor.shown("Open"))
    editor.settle(lambda: editor.type(str(station)))
    add(editor.step("open the station (File > Open, Enter)", lambda: editor.key("Return"),
                    lambda: bool(editor.windows(main_title)) and not editor.windows("Open")))
    add(loads())
    add(editor.step("Registers window shown (F4)", lambda: editor.key("F4"), editor.shown("Registers")))

    name_at, tag_at = heading_points(editor, folder)
    add(editor.step("first click on the Tag heading", click(editor, tag_at), busy=True))
    name_at, tag_at = heading_points(editor, folder)
    add(editor.step("then a click on the Name heading", click(editor, name_at), busy=True))
    if not whole:
        return timeline
    add(loads())

    add(editor.step("type-ahead to the summary register (\"0\")", lambda: editor.type(SUMMARY_NAME[0]),
                    busy=True))
    add(editor.step("Edit on the summary register, to its dialog", lambda: editor.key("alt+e"),
                    editor.shown("Edit Analog Register")))
    # Alt+A does not reach Add... in this dialog, where other controls have
    # the letter too: the way to it is from the program's list, two back.
    editor.settle(lambda: editor.key("alt+p", "shift+Tab", "shift+Tab"))
    add(editor.step("first Add Registers, to its dialog", lambda: editor.key("space"),
                    editor.shown("Add Registers")))
    add(editor.step("Select All in Add Registers (Ctrl+A)", lambda: editor.key("ctrl+a"), busy=True))
    add(editor.step("OK of Add Registers, to the pane filled", lambda: editor.key("Return"),
                    editor.gone("Add Registers")))
    add(editor.step("second Add Registers, to its message", lambda: editor.key("space"),
                    editor.shown(APP_TITLE)))
    editor.settle(lambda: editor.key("Return"), editor.gone(APP_TITLE))
    add(editor.step("OK of the register dialog, every register added", lambda: editor.key("alt+n", "Return"),
                    editor.gone("Edit Analog Register")))

    editor.settle(lambda: editor.display.command(["xdotool", "windowactivate", "--sync",
                                                  editor.window(main_title)]))
    before = file_state(station)
    add(editor.step("Save (Ctrl+S) after the change", lambda: editor.key("ctrl+s"),
                    lambda: file_state(station) != before))
    return timeline


# ---------------------------------------------------------------------------
# The stations and the runs


def missing_system_locales(locales):
    """Those of the locales (None: none at all) the C library does not
    have, which a program asked for falls back to C without a word."""
    have = {name.lower().replace("-", "") for name in run(["locale", "-a"]).split()}
    return sorted({locale for locale in locales
                   if locale and locale.lower().replace("-", "") not in have})


def build(build_dir):
    if not (build_dir / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build_dir), "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build_dir), "--target", "korvel-editor", "benchStation"], check=True,
                   stdout=subprocess.DEVNULL)


def write_station(station_tool, path, size, station, order):
    command = [str(station_tool), "write", str(path), str(size)] + station_words(station)
    return run(command + [order]).strip()


class ModelLoads:
    """The model's loads of a station, runs at a time: the CPU seconds of
    each, and the peak memory in MB of all. Each load starts after a pause,
    as the editor's open does, and so does what follows the last: a virtual
    machine's system hands the memory a program freed back to its host some
    two seconds later (free page reporting), and memory handed back costs
    far more to touch again than memory just freed, so a load right after
    another, or an editor's step right after a load, would be measured
    with memory neither a user's open nor the load before it meets."""

    def __init__(self, station_tool, path, runs):
        self.command = [str(station_tool), "load", str(path)]
        self.runs = runs
        self.peak = 0.0

    def __call__(self):
        seconds = []
        for _ in range(self.runs):
            time.sleep(MEMORY_HANDED_BACK)
            time_taken, kilobytes = run(self.command, preexec_fn=on_measured_cpu).split()
            seconds.append(float(time_taken))
            self.peak = max(self.peak, int(kilobytes) / 1024)
        time.sleep(MEMORY_HANDED_BACK)
        return seconds


def time_run(display, program, station, name, folder, locale, cache, timeout, loads):
    folder.mkdir()
    copy = folder / STATION_NAME
    whole = "minimal" not in station_words(name)
    if whole:
        copy_naming_summary(station, copy)
    else:
        shutil.copyfile(station, copy)
    opened = copy.stat().st_size / (1024 * 1024)
    # The copy is written out now, not by the system's writers while the
    # editor opens it, whose work would slow the open on a machine whose
    # processors are shared. The loads pause after their last, so that the
    # memory they freed goes back to the host before the editor starts, as
    # it would have before a user's open.
    os.sync()
    timeline = [loads()]
    editor = Editor(display, program, folder, locale, cache, timeout)
    try:
        timeline += drive(editor, copy, folder, whole, loads)
        peak = peak_megabytes(editor.process.pid)
    finally:
        editor.close()
    result = RunResult(peak=peak, opened=opened, saved=copy.stat().st_size / (1024 * 1024))
    copy.unlink()
    timeline.append(loads())
    result.steps = held_against_loads(timeline)
    result.loads = [load for group in timeline if not isinstance(group, Step) for load in group]
    return result


def print_table(size, made, peaks, model_runs, runs):
    names = list(runs)
    print(f"\n{size:,} registers: " + "; ".join(f"{kind}: {what}" for kind, what in made.items()))
    for kind, peak in peaks.items():
        print(f"the model's load of the {kind} station, in a process of its own, peaks at {peak:.0f} MB; "
              f"each session of a run takes the model's loads {model_runs} at a time, before it, between its steps "
              "and after it, each step held against those just before and just after it; a run's figures are "
              "its sessions' medians")
    heads = "".join(f" | {name:^28}" for name in names)
    print(f"{'step':<52}{heads}")
    print(f"{'':<52}" + " | {:>8} {:>8} {:>10}".format("wall s", "CPU s", "x loads") * len(names))
    steps = [s.name for s in max((runs[name].steps for name in names), key=len)]
    for index, step in enumerate(steps):
        line = f"{step[:52]:<52}"
        for name in names:
            figures = runs[name].steps
            if index < len(figures):
                s = figures[index]
                line += f" | {s.wall:8.3f} {s.cpu:8.3f} {s.times_load:10.3f}"
            else:
                line += " | " + " " * 28
        print(line)
    heading = "the model's load within the run (CPU s)"
    print(f"{heading:<52}" +
          "".join(f" | {runs[name].load():>28.3f}" for name in names))
    print(f"{'  its lowest and highest':<52}" +
          "".join(f" | {min(runs[name].loads):>19.3f} {max(runs[name].loads):>8.3f}" for name in names))
    print(f"{'peak memory of the editor (MB)':<52}" +
          "".join(f" | {runs[name].peak:>28.0f}" for name in names))
    print(f"{'the station file opened, saved (MB)':<52}" +
          "".join(f" | {runs[name].opened:>19.0f} {runs[name].saved:>8.0f}" for name in names))
    print(f"{'the peak, x the file opened, x the file saved':<52}" +
          "".join(f" | {runs[name].peak / runs[name].opened:>19.2f} {runs[name].peak / runs[name].saved:>8.2f}"
                  for name in names))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sizes", default="300000,1000000", help="registers of each station, apart by commas")
    parser.add_argument("--runs", default=",".join(DEFAULT_RUNS),
                        help="STATION@LOCALE, apart by commas; the stations: " + ", ".join(STATIONS) +
                        "; the locales: " + ", ".join(LOCALES) + " (en_US when not given)")
    parser.add_argument("--locales", help="run each station of --runs in each of these locales, apart by commas")
    parser.add_argument("--shuffled", action="store_const", dest="order", const="shuffled",
                        help="the stations' objects in a random order, not the order the editor saves them in")
    parser.add_argument("--order", choices=ORDERS, default="saved",
                        help="the order of the stations' objects: the editor's (saved), a random one (shuffled), "
                        "their titles' (titles) or their tags' from the last (descending)")
    parser.add_argument("--build", default=str(ROOT / "build"), help="the build folder (default: build)")
    parser.add_argument("--no-build", action="store_true", help="run the programs as they are built")
    parser.add_argument("--timeout", type=float, default=900, help="seconds any one wait may take")
    parser.add_argument("--repeats", type=int, default=1,
                        help="sessions of each run, whose medians the table gives")
    parser.add_argument("--model-runs", type=int, default=3,
                        help="loads by the model alone at each point of a session: before it, between its steps, "
                        "after it")
    parser.add_argument("--cpu", type=int,
                        help="the processor the editor and the model's loads run on (default: the last one)")
    args = parser.parse_args()
    sizes = [int(size) for size in args.sizes.split(",") if size]
    names = [name for name in args.runs.split(",") if name]
    if args.locales:
        stations = list(dict.fromkeys(run_parts(name)[0] for name in names))
        names = [f"{station}@{locale}" for locale in args.locales.split(",") if locale for station in stations]
    unknown = [name for name in names
               if run_parts(name)[0] not in STATIONS or run_parts(name)[1] not in LOCALES]
    if args.repeats < 1 or args.model_runs < 1:
        parser.error("--repeats and --model-runs take 1 or more")
    if unknown or not names or not sizes:
        parser.error("unknown runs: " + ", ".join(unknown) if unknown else "nothing to run")
    missing_locales = missing_system_locales(LOCALES[run_parts(name)[1]] for name in names)
    if missing_locales:
        sys.exit("the system lacks the locales " + ", ".join(missing_locales) +
                 " (tools/install-deps.sh makes them)")
    missing = sorted({package for tool, package in TOOLS.items() if not shutil.which(tool)})
    if missing:
        sys.exit("needs Debian's " + ", ".join(missing))
    build_dir = Path(args.build).resolve()
    if not args.no_build:
        build(build_dir)
    program = build_dir / "src" / "korvel-editor"
    station_tool = build_dir / "bench" / "benchStation"

    # A terminating signal ends the run through the same clean-up as an error.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.signal(signal.SIGHUP, lambda *_: sys.exit(1))
    folder = Path(tempfile.mkdtemp(prefix="korvel-time-editor-"))
    display = None
    try:
        measure_on(args.cpu)
        if MEASURED_CPU is not None:
            print(f"the editor and the model's loads run on processor {MEASURED_CPU}", file=sys.stderr)
        display = XDisplay(folder, 60)
        cache = folder / "cache"
        for size in sizes:
            runs = {}
            made = {}
            stations = {}
            loads = {}
            for name in names:
                station, locale = run_parts(name)
                if station not in stations:
                    path = folder / f"{size}-{station}.korvel-station"
                    stations[station] = path
                    made[station] = write_station(station_tool, path, size, station, args.order)
                    loads[station] = ModelLoads(station_tool, path, args.model_runs)
                repeats = []
                for repeat in range(args.repeats):
                    print(f"{size:,} registers, {name}: running" +
                          (f" ({repeat + 1} of {args.repeats})" if args.repeats > 1 else ""), file=sys.stderr)
                    result = time_run(display, program, stations[station], station,
                                      folder / f"{size}-{name}-{repeat + 1}", LOCALES[locale], cache, args.timeout,
                                      loads[station])
                    print(f"  the model's loads within the session: " +
                          " ".join(f"{load:.3f}" for load in result.loads) + " s CPU", file=sys.stderr)
                    for step in result.steps:
                        print(f"  {step.name:<52} {step.wall:8.3f} s wall {step.cpu:8.3f} s CPU "
                              f"{step.times_load:6.3f} x its loads", file=sys.stderr)
                    repeats.append(result)
                runs[name] = median_run(repeats)
            for path in stations.values():
                path.unlink()
            print_table(size, made, {station: load.peak for station, load in loads.items()}, args.model_runs, runs)
            sys.stdout.flush()
    except Failure as failure:
        sys.exit(f"time-editor: {failure}")
    finally:
        if display:
            display.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
