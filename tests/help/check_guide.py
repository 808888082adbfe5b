#!/usr/bin/env python3
"""Checks the user guide against the program.

check_guide.py QUORVEL GUIDE_DIR
    Runs the program's screenshot tour (offscreen) and fails when a page of
    the guide names a picture the tour no longer makes or that is not
    committed, when a pictured window's title or controls differ from the
    committed manifest, when the keyboard table differs from the program's
    menus, or when a link or an anchor of the guide does not resolve.
check_guide.py --fill-keyboard SHORTCUTS_HTML GUIDE_DIR
    Puts the table the tour wrote into the keyboard page (scripts/screenshots).
"""
import html.parser
import os
import subprocess
import sys
import tempfile
import urllib.parse

BEGIN = "<!-- shortcut table: made by the program, do not edit -->"
END = "<!-- end of the shortcut table -->"


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.links, self.images = set(), [], []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        for key in ("id", "name"):
            if key in a and (key == "id" or tag == "a"):
                self.ids.add(a[key])
        if tag == "a" and "href" in a:
            self.links.append(a["href"])
        if tag == "img" and "src" in a:
            self.images.append(a["src"])


def read_pages(guide):
    pages = {}
    for name in sorted(os.listdir(guide)):
        if name.endswith(".html"):
            p = Page()
            with open(os.path.join(guide, name), encoding="utf-8") as f:
                p.feed(f.read())
            pages[name] = p
    return pages


def keyboard_table(text):
    b, e = text.find(BEGIN), text.find(END)
    if b < 0 or e < b:
        return None
    return text[b + len(BEGIN):e].strip()


def fill_keyboard(table_file, guide):
    with open(table_file, encoding="utf-8") as f:
        table = f.read().strip()
    path = os.path.join(guide, "keyboard.html")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    b, e = text.find(BEGIN), text.find(END)
    if b < 0 or e < b:
        sys.exit("keyboard.html has no table markers")
    text = text[:b + len(BEGIN)] + "\n" + table + "\n" + text[e:]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def check(quorvel, guide):
    problems = []
    pages = read_pages(guide)
    # Links and anchors.
    for name, page in pages.items():
        for href in page.links:
            url = urllib.parse.urlparse(href)
            if url.scheme in ("http", "https", "mailto"):
                continue
            target = urllib.parse.unquote(url.path) or name
            if target not in pages:
                problems.append(f"{name}: the link {href} names no page of the guide")
            elif url.fragment and url.fragment not in pages[target].ids:
                problems.append(f"{name}: the link {href} names no part of {target}")
        for src in page.images:
            if not os.path.isfile(os.path.join(guide, urllib.parse.unquote(src))):
                problems.append(f"{name}: the picture {src} is not in the guide's folder")

    with tempfile.TemporaryDirectory() as work:
        # Under Xvfb, as scripts/screenshots makes the pictures: the key
        # bindings of a platform are part of what is compared.
        env = dict(os.environ, HOME=work,
                   XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"),
                   XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
        os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
        out = os.path.join(work, "images")
        env.pop("QT_QPA_PLATFORM", None)
        # The X keyboard library hands strndup a length past its buffer's
        # end (it stops at the terminator); a sanitized build's strict string
        # checks would stop the program there, in the platform's code.
        if env.get("ASAN_OPTIONS"):
            env["ASAN_OPTIONS"] += ":strict_string_checks=0"
        command = ["xvfb-run", "-a", "-s", "-screen 0 1600x1000x24", quorvel, "--screenshot-tour", out]
        run = subprocess.run(command, env=env, capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            problems.append("the screenshot tour failed:\n" + run.stderr[-4000:])
        made = set(n for n in os.listdir(out) if n.endswith(".png")) if os.path.isdir(out) else set()
        for name, page in pages.items():
            for src in page.images:
                picture = os.path.basename(urllib.parse.unquote(src))
                if src.startswith("images/") and picture not in made:
                    problems.append(f"{name}: the tour no longer makes the picture {picture}")
        committed = os.path.join(guide, "images", "manifest.txt")
        new = os.path.join(out, "manifest.txt")
        if os.path.isfile(new):
            with open(committed, encoding="utf-8") as f:
                old_lines = f.read().splitlines()
            with open(new, encoding="utf-8") as f:
                new_lines = f.read().splitlines()
            old_by, new_by = ({l.split("\t")[0]: l for l in ls} for ls in (old_lines, new_lines))
            for picture in sorted(set(old_by) | set(new_by)):
                if old_by.get(picture) != new_by.get(picture):
                    problems.append(f"the window of {picture} changed (run scripts/screenshots):\n"
                                    f"  committed: {old_by.get(picture)}\n  now:       {new_by.get(picture)}")
            with open(os.path.join(out, "shortcuts.html"), encoding="utf-8") as f:
                table = f.read().strip()
            with open(os.path.join(guide, "keyboard.html"), encoding="utf-8") as f:
                if keyboard_table(f.read()) != table:
                    problems.append("the keyboard table differs from the menus (run scripts/screenshots)")
    return problems


def main(argv):
    if len(argv) == 4 and argv[1] == "--fill-keyboard":
        fill_keyboard(argv[2], argv[3])
        return 0
    if len(argv) != 3:
        sys.exit(__doc__)
    problems = check(argv[1], argv[2])
    for p in problems:
        print("FAIL:", p)
    print(f"{len(problems)} problem(s) in the guide" if problems else "the guide matches the program")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
