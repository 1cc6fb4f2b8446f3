#!/usr/bin/env python3
"""Checks that the fuzzing build (-DKORVEL_FUZZ=ON, which needs clang) still
compiles, at a fraction of its cost: it configures that build into the
folder given and has clang read every source of it (the model layer and the
fuzz targets) with the build's own flags, warnings as errors, without
generating code. The everyday build uses GCC, so nothing else would notice
what only clang refuses.

    python3 tools/check-fuzz-build.py BUILD_FOLDER [--jobs N]
"""

import argparse
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Arguments that make or name outputs; a read without code has none.
DROPPED_WITH_VALUE = {"-o", "-MT", "-MF", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD"}


def configure(folder, compiler):
    command = ["cmake", "-S", SOURCE, "-B", folder, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
               "-DCMAKE_CXX_COMPILER=" + compiler, "-DKORVEL_FUZZ=ON", "-DKORVEL_WERROR=ON"]
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit("The fuzzing build could not be configured:\n" + done.stderr)


def from_compiler(entry, compiler):
    """The entry's command from the compiler on: a launcher such as ccache
    left out."""
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    starts = [i for i, w in enumerate(words) if os.path.basename(w) == os.path.basename(compiler)]
    return words[starts[0] if starts else 0:]


def syntax_only(entry, compiler):
    """The entry's command, reading the source only."""
    kept = []
    skip = False
    for word in from_compiler(entry, compiler):
        if skip:
            skip = False
        elif word in DROPPED_WITH_VALUE:
            skip = True
        elif word not in DROPPED:
            kept.append(word)
    return kept + ["-fsyntax-only"]


def is_precompiled_header(entry):
    return entry["file"].endswith("cmake_pch.hxx.cxx")


def chosen(entries):
    """The precompiled headers first, to be made as the build makes them;
    then each source once: a fuzz target's source is built twice, as the
    fuzzer and as the replay of its corpus, and the fuzzer's build reads
    the more of it."""
    headers = [e for e in entries if is_precompiled_header(e)]
    sources = {}
    for e in entries:
        if is_precompiled_header(e):
            continue
        if e["file"] not in sources or "KORVEL_LIBFUZZER" in e.get("command", " ".join(e.get("arguments", []))):
            sources[e["file"]] = e
    return headers, list(sources.values())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    compiler = shutil.which("clang++")
    if not compiler:
        sys.exit("clang++ is not installed: tools/install-deps.sh installs it")
    configure(args.folder, compiler)
    with open(os.path.join(args.folder, "compile_commands.json")) as f:
        entries = json.load(f)

    headers, sources = chosen(entries)

    def run(entry, command):
        done = subprocess.run(command, cwd=entry["directory"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True)
        if done.returncode != 0:
            print("clang refuses " + entry["file"] + ":\n" + done.stdout)
        return done.returncode == 0

    made = all([run(e, from_compiler(e, compiler)) for e in headers])
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        read = list(pool.map(lambda e: run(e, syntax_only(e, compiler)), sources))
    print("clang read %d sources of the fuzzing build, %d refused" % (len(read), read.count(False)))
    return 0 if made and all(read) else 1


if __name__ == "__main__":
    sys.exit(main())
