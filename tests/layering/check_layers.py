#!/usr/bin/env python3
"""Checks that src/ keeps its layers: every quoted include of a folder names a
header of that folder or of a folder below it (docs/architecture.md draws
them), the layers have no cycle, and only the folders that hold windows
include a QtWidgets header.

Usage: check_layers.py SOURCE_DIR [QT_WIDGETS_INCLUDE_DIR]
Prints each breach as "file:line: reason" and exits 1 when there is one."""

import os
import re
import sys

# Each folder of src/ and the folders it may use directly; what those use is
# allowed too.
LAYERS = {
    "common": [],
    "undo": ["common"],
    "canvas": ["undo"],
    "school": ["common"],
    "document": ["canvas", "school"],
    "placement": ["document"],
    "editing": ["placement"],
    "export": ["document"],
    "import": ["placement", "school"],
    "reports": ["placement"],
    "versions": ["document"],
    "app": ["editing", "export", "import", "reports", "versions"],
    "cli": ["editing", "export", "import", "reports", "versions"],
}

# Where a window may live: the application, the canvas's one view widget,
# and the school's self-loading list box (a library of its own).
WIDGETS_ALLOWED = {"app", "canvas"}
WIDGET_FILES_ALLOWED = {"school/zelk_PS_LoadingListbox_Core.h", "school/zelk_PS_LoadingListbox_Core.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def closure(layers):
    """Every folder each folder may use, directly or not; None on a cycle."""
    done = {}

    def visit(name, path):
        if name in path:
            return None
        if name in done:
            return done[name]
        below = set()
        for d in layers[name]:
            sub = visit(d, path + [name])
            if sub is None:
                return None
            below |= {d} | sub
        done[name] = below
        return below

    for name in layers:
        if visit(name, []) is None:
            return None
    return done


def main():
    src = os.path.join(sys.argv[1], "src")
    widget_dir = sys.argv[2] if len(sys.argv) > 2 else "/usr/include/x86_64-linux-gnu/qt6/QtWidgets"
    widget_headers = set(os.listdir(widget_dir)) if os.path.isdir(widget_dir) else set()
    if not widget_headers:
        print("no QtWidgets headers found in " + widget_dir)
        return 1
    allowed = closure(LAYERS)
    if allowed is None:
        print("the layer table has a cycle")
        return 1
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    breaches = [f"src/{d}: a folder the layer table does not name" for d in folders if d not in LAYERS]

    owner = {}  # header file name -> the folder holding it
    files = []
    for folder in folders:
        for root, _, names in os.walk(os.path.join(src, folder)):
            for n in names:
                if n.endswith((".h", ".cpp")):
                    files.append((folder, os.path.join(root, n)))
                if n.endswith(".h"):
                    if n in owner and owner[n] != folder:
                        breaches.append(f"{n}: a header name in both src/{owner[n]} and src/{folder}")
                    owner[n] = folder

    for folder, path in files:
        rel = os.path.relpath(path, src)
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, name = m.groups()
                where = f"src/{rel}:{number}"
                if kind == "<":
                    if (name in widget_headers or name.startswith("QtWidgets/")) and folder not in WIDGETS_ALLOWED \
                            and rel not in WIDGET_FILES_ALLOWED:
                        breaches.append(f"{where}: <{name}> is a window class; src/{folder} holds no windows")
                    continue
                base = os.path.basename(name)
                target = owner.get(base)
                if target is None or target == folder:
                    continue  # a generated header, or the folder's own
                if target not in allowed[folder]:
                    breaches.append(f'{where}: "{name}" is in src/{target}, which src/{folder} does not build on')
    for b in breaches:
        print(b)
    print(f"{len(files)} files checked, {len(breaches)} breaches")
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
