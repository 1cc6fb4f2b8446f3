#!/usr/bin/env python3
"""Writes cmake/unityGroups.txt: which source files a unity build may compile
together as one translation unit.

Each target's files are put in groups of at most eight, and two files share a
group only when they lie in one folder and define no file-scope name in common
(a helper function, a type, a constant, a test), so that neither redefines nor
hides what the other defines. One folder per group keeps each object file in
one layer, which the layer check reads back from the object files. A file that opens a namespace or defines a macro for the rest
of the file compiles alone, as does each file cmake/unityAlone.txt lists.
Files the list does not name compile alone too, so a new file builds before
this is run again.

Run it from anywhere after adding, renaming or splitting source files:
    python3 tools/unity-groups.py
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
GROUP_SIZE = 8

KEYWORDS = {
    "return", "if", "for", "while", "switch", "else", "case", "do", "namespace",
    "template", "public", "private", "protected", "default", "goto", "throw",
    "delete", "new", "sizeof", "operator", "decltype", "static_assert",
}
TYPE_RE = re.compile(r"^(?:template\s*<.*>\s*)?(?:class|struct|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[\w+\]\]\s+)?(\w+)")
ALIAS_RE = re.compile(r"^(?:template\s*<.*>\s*)?using\s+(\w+)\s*=")
USING_DECL_RE = re.compile(r"^using\s+(?!namespace)[\w:]*::(\w+)\s*;")
TYPEDEF_RE = re.compile(r"^typedef\b.*?\b(\w+)\s*(?:\[[^\]]*\])?\s*;")
TEST_RE = re.compile(r"^(TEST(?:_F|_P)?|TYPED_TEST)\s*\(\s*(\w+)\s*,\s*(\w+)")
INSTANTIATE_RE = re.compile(r"^INSTANTIATE_TEST_SUITE_P\s*\(\s*(\w*)\s*,\s*(\w+)")
MACRO_CALL_RE = re.compile(r"^([A-Z][A-Z0-9_]+)\s*\((.*)")
FUNCTION_RE = re.compile(r"^(?:[\w:<>,\s*&\[\]]*?[\s*&>])?(~?[A-Za-z_]\w*)\s*\(")
VARIABLE_RE = re.compile(r"^(?:[\w:<>,\s*&]*?[\s*&>])(\w+)\s*(?:\[[^\]]*\])*\s*(?:=|\{|;)")
ALONE_RE = re.compile(r"^\s*(?:using\s+namespace\b|#\s*define\b)")


def read_cmake_list(text, name):
    match = re.search(r"set\(" + name + r"\s+(.*?)\)", text, re.S)
    return match.group(1).split() if match else []


def targets():
    """Maps each target's name to its source files, as the CMake files
    gather them: the model and window layers by folder, a test program per
    tests folder, the test support libraries by their folders."""
    layers = (ROOT / "cmake" / "KorvelLayers.cmake").read_text()
    model = read_cmake_list(layers, "KORVEL_MODEL_DIRS")
    ui = read_cmake_list(layers, "KORVEL_UI_DIRS")
    found = {
        "korvel_model": [f for d in model for f in sorted((ROOT / "src" / d).glob("*.cpp"))],
        "korvel_platform": sorted((ROOT / "src" / "platform").glob("*.cpp")),
        "korvel_ui": [f for d in ui for f in sorted((ROOT / "src" / d).glob("*.cpp"))],
        "korvel_test_model_support": sorted((ROOT / "tests" / "support" / "model").glob("*.cpp")),
        "korvel_test_ui_support": sorted((ROOT / "tests" / "support" / "ui").glob("*.cpp")),
    }
    for d in model + ["platform", "app"] + ui:
        found["test_" + d.replace("/", "_")] = sorted((ROOT / "tests" / d).glob("*.cpp"))
    return found


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//.*", "", text)


def defined_names(path):
    """The names a file defines at file scope, or None when the file must
    compile alone."""
    names = set()
    for line in strip_comments(path.read_text(errors="replace")).splitlines():
        if ALONE_RE.match(line):
            return None
        if not line or line[0] in " \t}#{)":
            continue
        name = file_scope_name(line)
        if name:
            names.add(name)
    return names


def file_scope_name(line):
    line = re.sub(r"^(?:static|inline|constexpr|const|extern|\[\[\w+\]\])\s+", "", line)
    for regex in (TYPE_RE, ALIAS_RE, USING_DECL_RE, TYPEDEF_RE):
        match = regex.match(line)
        if match:
            return match.group(1)
    match = TEST_RE.match(line)
    if match:
        return "test:" + match.group(2) + "." + match.group(3)
    match = INSTANTIATE_RE.match(line)
    if match:
        return "instantiate:" + match.group(1) + "." + match.group(2)
    match = MACRO_CALL_RE.match(line)
    if match:
        return "macro:" + match.group(1) + "(" + re.sub(r"\s+", "", match.group(2))
    match = FUNCTION_RE.match(line)
    if match:
        name = match.group(1)
        before = line[: match.start(1)]
        if before.rstrip().endswith("::") or name in KEYWORDS:
            return None
        return name
    match = VARIABLE_RE.match(line)
    if match and match.group(1) not in KEYWORDS:
        return match.group(1)
    return None


def group_files(files, alone):
    """Puts each file in the first group of its target and folder that has
    room and shares no name with it."""
    groups = []
    for path in files:
        rel = path.relative_to(ROOT).as_posix()
        names = None if rel in alone else defined_names(path)
        if names is None:
            continue
        for group in groups:
            if group["folder"] != path.parent:
                continue
            if len(group["files"]) < GROUP_SIZE and not (group["names"] & names):
                group["files"].append(rel)
                group["names"] |= names
                break
        else:
            groups.append({"folder": path.parent, "files": [rel], "names": set(names)})
    return [g["files"] for g in groups if len(g["files"]) > 1]


def main():
    alone_file = ROOT / "cmake" / "unityAlone.txt"
    alone = {l.strip() for l in alone_file.read_text().splitlines() if l.strip() and not l.startswith("#")}
    lines = [
        "# Written by tools/unity-groups.py: a source file and the unity group it",
        "# compiles in. Files not listed compile alone. Run the tool again after",
        "# adding, renaming or splitting source files.",
    ]
    number = 0
    for target, files in targets().items():
        for group in group_files(files, alone):
            number += 1
            lines += [f"{rel} {number}" for rel in group]
    (ROOT / "cmake" / "unityGroups.txt").write_text("\n".join(lines) + "\n")
    listed = sum(1 for l in lines if not l.startswith("#"))
    print(f"{listed} files in {number} groups", file=sys.stderr)


if __name__ == "__main__":
    main()
