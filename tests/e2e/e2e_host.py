#!/usr/bin/env python3
"""End-to-end: the stand-in host runs the screener module under Wine.

Each scenario copies the host, the module and the data set into a folder of
its own (so parallel runs never share logs or caches), starts tqHost.exe and
drives it, from outside through the control client or from inside with a
script, then checks how the host ended, the module's log and the pictures.
"""
import argparse
import contextlib
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import traceback
import zlib

CRASH = re.compile(r"CRASH|Unhandled exception|page fault|Backtrace|wine: .*exception", re.I)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Run:
    def __init__(self, build, name):
        self.build = build
        self.bin = os.path.join(build, "bin")
        self.emu = os.path.join(build, "wine-emu.sh")
        self.dir = os.path.join(build, "e2e", name)
        self.name = "%s_%d" % (name, os.getpid())
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        for f in ("tqHost.exe", "tqVarnel.dll", "tqVarnRC.dll", "tqVarnRCTWCN.dll", "host.ini"):
            shutil.copy(os.path.join(self.bin, f), self.dir)
        shutil.copytree(os.path.join(self.bin, "hostdata"), os.path.join(self.dir, "hostdata"))
        self.exe = os.path.join(self.dir, "tqHost.exe")
        self.out = open(os.path.join(self.dir, "host.out"), "w")
        self.err = open(os.path.join(self.dir, "host.err"), "w")
        self.host = None

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def start(self, *args, env=None):
        self.host = subprocess.Popen([self.emu, self.exe, "--name", self.name] + list(args), cwd=self.dir,
                                     stdin=subprocess.DEVNULL, stdout=self.out, stderr=self.err,
                                     env=dict(os.environ, **env) if env else None)

    def send(self, *command, expect=0, timeout=60):
        # Output through files: a wine server started by the client keeps pipes open.
        with open(self.path("client.out"), "w+") as out, open(self.path("client.err"), "w+") as err:
            p = subprocess.run([self.emu, self.exe, "--send", "--name", self.name, "--timeout", "30000"] +
                               list(command), cwd=self.dir, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                               timeout=timeout)
            out.seek(0)
            err.seek(0)
            stdout, stderr = out.read(), err.read()
        check(p.returncode == expect, "%s: exit %d (wanted %d): %s%s" % (
            " ".join(command), p.returncode, expect, stdout, stderr))
        return stdout.strip()

    def messages(self):
        """The texts of the message boxes shown so far, one a message."""
        self.send("messages", self.path("messages.txt"))
        return self.text("messages.txt").splitlines()

    def wait(self, timeout=60):
        try:
            return self.host.wait(timeout)
        except subprocess.TimeoutExpired:
            self.host.kill()
            raise Failure("the host did not end within %d s" % timeout)

    def text(self, *parts):
        p = self.path(*parts)
        return open(p, encoding="utf-8", errors="replace").read() if os.path.exists(p) else ""

    def finish(self):
        self.out.close()
        self.err.close()
        output = self.text("host.out") + self.text("host.err")
        check(not CRASH.search(output), "crash output: " + output)
        log = self.text("tqHost.log")
        check("CRASH" not in log, "the host log reports a crash")
        check("host ended" in log, "the host did not end its services")
        inits = self.text("Log", "Varnel.log").count("CTqVarnelApp::InitLog()")
        check(inits == 1, "Log\\Varnel.log holds %d start lines, not 1" % inits)
        return log


class Node:
    """One window of the dump, or one item of a common control."""
    LINE = re.compile(r'^( *)([0-9A-Fa-f]+) class="(.*?)" id=(-?\d+) text="(.*?)" visible=(\d) enabled=(\d) '
                      r'rect=(-?\d+),(-?\d+),(-?\d+),(-?\d+) client=(-?\d+),(-?\d+) size=(\d+),(\d+)( focus=1)?$')
    ITEM = re.compile(r'^( *)- item=(\d+) text="(.*?)"(.*)$')

    def __init__(self, parent=None):
        self.parent, self.children, self.items = parent, [], []
        self.cls, self.id, self.text, self.visible, self.enabled = "", 0, "", False, True
        self.rect, self.checked, self.command = (0, 0, 0, 0), False, 0
        self.client, self.size = (0, 0), (0, 0)
        self.focus = False

    def center(self):
        return (self.rect[0] + self.rect[2]) // 2, (self.rect[1] + self.rect[3]) // 2

    def inside(self):
        """The client area in screen coordinates: the window less its frame and scroll bars."""
        return self.client + (self.client[0] + self.size[0], self.client[1] + self.size[1])

    def shown(self):
        """Visible together with every window above it."""
        node = self
        while node and node.cls:
            if not node.visible:
                return False
            node = node.parent
        return True

    def walk(self):
        for child in self.children:
            yield child
            yield from child.walk()

    def find(self, cls=None, id=None, text=None, shown=True):
        return [n for n in self.walk() if (cls is None or n.cls == cls) and (id is None or n.id == id) and
                (text is None or n.text == text) and (not shown or n.shown())]

    def one(self, what="window", **kw):
        found = self.find(**kw)
        check(len(found) == 1, "%d windows of %s %s, not one" % (len(found), what, kw))
        return found[0]

    def item(self, text):
        found = [i for i in self.items if i.text == text]
        check(found, "no item %r among %s" % (text, [i.text for i in self.items]))
        return found[0]

    def command_item(self, command):
        found = [i for i in self.items if i.command == command]
        check(found, "no button %d in the toolbar %r" % (command, self.text))
        return found[0]

    @staticmethod
    def parse(text):
        root = Node()
        stack = [(-1, root)]
        for line in text.splitlines():
            m = Node.LINE.match(line)
            if m:
                depth = len(m.group(1)) // 2
                while stack[-1][0] >= depth:
                    stack.pop()
                node = Node(stack[-1][1])
                node.hwnd = int(m.group(2), 16)
                node.cls, node.id, node.text = m.group(3), int(m.group(4)), m.group(5)
                node.visible, node.enabled = m.group(6) == "1", m.group(7) == "1"
                node.rect = tuple(int(m.group(i)) for i in range(8, 12))
                node.client = (int(m.group(12)), int(m.group(13)))
                node.size = (int(m.group(14)), int(m.group(15)))
                node.focus = m.group(16) is not None
                stack[-1][1].children.append(node)
                stack.append((depth, node))
                continue
            m = Node.ITEM.match(line)
            if m:
                item = Node(stack[-1][1])
                item.index, item.text, rest = int(m.group(2)), m.group(3), m.group(4)
                item.checked = "checked=1" in rest
                command = re.search(r"command=(\d+)", rest)
                item.command = int(command.group(1)) if command else 0
                item.enabled = "enabled=0" not in rest
                rect = re.search(r"rect=(-?\d+),(-?\d+),(-?\d+),(-?\d+)", rest)
                item.rect = tuple(int(v) for v in rect.groups()) if rect else (0, 0, 0, 0)
                stack[-1][1].items.append(item)
        return root


class Screen:
    """The module's main window driven like a user: by what its window tree shows."""

    def __init__(self, run):
        self.run = run
        self.dumps = 0
        self.window = int(run.send("window"))

    def tree(self):
        self.dumps += 1
        path = self.run.path("tree%02d.txt" % (self.dumps % 100))
        self.run.send("dump", path)
        root = Node.parse(self.run.text(os.path.basename(path)))
        self.root = root
        main = [n for n in root.children if n.hwnd == self.window]
        check(main, "the dump lacks the main window")
        self.main = main[0]
        return main[0]

    def wait(self, condition, what, timeout=30):
        """Polls the window tree until condition(tree) answers something true."""
        end = time.time() + timeout
        while True:
            tree = self.tree()
            try:
                answer = condition(tree)
            except Failure:
                answer = None
            if answer:
                return answer
            check(time.time() < end, "timed out waiting for " + what)
            time.sleep(0.2)

    def click(self, node, how="click", dx=None, dy=None):
        x, y = node.center()
        if dx is not None:
            x = node.rect[0] + dx
        if dy is not None:
            y = node.rect[1] + dy
        self.run.send(how, str(x - self.main.client[0]), str(y - self.main.client[1]))

    def key(self, chord):
        self.run.send("key", chord)

    def dialogs(self):
        """The shown top-level dialogs of the module other than the main window, from the last tree."""
        return [n for n in self.root.children if n.cls == "#32770" and n.shown() and n.hwnd != self.window]

    def dialog(self, title, timeout=15):
        """Waits for the dialog of the title (or of a window holding the text) and answers it."""
        def found(tree):
            shown = [d for d in self.dialogs() if d.text == title or d.find(text=title)]
            return shown[0] if len(shown) == 1 else None
        return self.wait(found, "the dialog %r" % title, timeout)

    def no_dialog(self, what, timeout=15):
        self.wait(lambda t: not self.dialogs(), "%s to close" % what, timeout)

    def drag(self, a, b, steps=12):
        """Real mouse drag between two screen points; waits for the release."""
        before = int(self.run.send("logcount", "drag done"))
        self.run.send("drag", str(a[0] - self.main.client[0]), str(a[1] - self.main.client[1]),
                      str(b[0] - self.main.client[0]), str(b[1] - self.main.client[1]), str(steps))
        self.wait(lambda t: int(self.run.send("logcount", "drag done")) > before, "the drag to end")

    # The parts of the module's window.
    @staticmethod
    def search_view(tree):
        """The shown search-parameter view (a dialog under the panel 2042)."""
        panel = tree.one("search panel", id=2042)
        views = [n for n in panel.children if n.cls == "#32770" and n.shown()]
        check(len(views) == 1, "%d search views shown" % len(views))
        return views[0]

    @staticmethod
    def pattern_list(tree):
        lists = [n for n in tree.find(cls="SysListView32") if n.rect[2] > n.rect[0] and n.items]
        check(lists, "no pattern list is shown")
        return lists[0]

    @staticmethod
    def result_toolbar(tree):
        return tree.one("result toolbar", cls="ToolbarWindow32", text="PatternSearchResultBar")


def unfilter(raw, width, height):
    """The RGB rows of PNG scanlines, each led by its filter type."""
    stride = width * 3
    out, prev = bytearray(), bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        kind, row = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        if kind == 1:
            for i in range(3, stride):
                row[i] = (row[i] + row[i - 3]) & 255
        elif kind == 2:
            row = bytearray((a + b) & 255 for a, b in zip(row, prev))
        elif kind == 3:
            for i in range(stride):
                row[i] = (row[i] + ((row[i - 3] if i >= 3 else 0) + prev[i]) // 2) & 255
        elif kind == 4:
            for i in range(stride):
                a, b, c = (row[i - 3], prev[i], prev[i - 3]) if i >= 3 else (0, prev[i], 0)
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        else:
            check(kind == 0, "unknown PNG filter %d" % kind)
        out += row
        prev = row
    return bytes(out)


def read_png(path):
    """Width, height and the RGB rows of an 8-bit RGB PNG."""
    data = open(path, "rb").read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "%s is not a PNG" % path)
    width, height = struct.unpack(">II", data[16:24])
    check(data[24:26] == b"\x08\x02", "%s is not 8-bit RGB" % path)
    idat, at = b"", 8
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            idat += data[at + 8:at + 8 + n]
        at += 12 + n
    raw = zlib.decompress(idat)
    check(len(raw) == height * (width * 3 + 1), "%s has the wrong size of pixel data" % path)
    return width, height, unfilter(raw, width, height)


class Picture:
    """A screenshot of the main window; rectangles in screen coordinates."""

    def __init__(self, path, origin):
        self.width, self.height, self.raw = read_png(path)
        self.origin = origin

    def pixel(self, x, y):
        x, y = x - self.origin[0], y - self.origin[1]
        at = (y * self.width + x) * 3
        return tuple(self.raw[at:at + 3])

    def count(self, rect, colour=None, unlike=None):
        """Pixels of the rectangle that have the colour (or that differ from unlike)."""
        n = 0
        for y in range(rect[1], rect[3]):
            for x in range(rect[0], rect[2]):
                p = self.pixel(x, y)
                if (colour is not None and p == colour) or (unlike is not None and p != unlike):
                    n += 1
        return n

    def rows_with(self, rect, colour):
        """The screen rows of the rectangle holding at least a third of a line in the colour."""
        width = rect[2] - rect[0]
        return [y for y in range(rect[1], rect[3])
                if sum(1 for x in range(rect[0], rect[2]) if self.pixel(x, y) == colour) * 3 >= width]

    def text_lines(self, rect, background):
        """Bands of screen rows that hold pixels other than the background."""
        bands, start = [], None
        for y in range(rect[1], rect[3]):
            inked = any(self.pixel(x, y) != background for x in range(rect[0], rect[2]))
            if inked and start is None:
                start = y
            elif not inked and start is not None:
                bands.append((start, y))
                start = None
        if start is not None:
            bands.append((start, rect[3]))
        return bands


def driven_from_outside(build):
    """Offline and online through the control client, a picture, then the close."""
    with road(build, "host_client") as run:
        run.start("--answer", "1")
        run.send("wait-window", "30000")
        window = int(run.send("window"))
        check(window != 0, "no main window")
        run.send("wait-tasks", "15000")
        check(run.send("state") == "1", "the host should start online")
        run.send("offline")
        check(run.send("state") == "0", "offline did not stick")
        run.send("wait-log", "connection offline", "5000")
        run.send("online")
        check(run.send("state") == "1", "online did not stick")
        run.send("no-such-command", expect=1)
        run.send("sleep", "300")
        run.send("screenshot", run.path("main.png"))
        width, height, raw = read_png(run.path("main.png"))
        check(width > 200 and height > 200, "the picture is %dx%d" % (width, height))
        run.send("dump", run.path("windows.txt"))
        check(("%08x" % window) in run.text("windows.txt").lower(), "the window tree lacks the main window")
    log = run.log
    check(log.index("connection offline") < log.index("connection online"), "states out of order")
    check("module event 2 (closed)" in log, "the module did not report its close")


def driven_by_script(build):
    """The same road from a script inside the host, with a failing task in between."""
    run = Run(build, "host_script")
    shot = run.path("scripted.png")
    with open(run.path("road.txt"), "w") as f:
        f.write("# a scripted road through the host\n"
                "wait-window 30000\n"
                "offline\n"
                "sleep 200\n"
                "online\n"
                "fail PatPreset 304 Not Modified\n"
                "font 14\n"
                "sleep 300\n"
                "screenshot \"%s\"\n"
                "close\n" % shot)
    # Quotes tick on a host thread here, as a network feed would deliver them.
    run.start("--script", run.path("road.txt"), "--answer", "1", "--no-host-window", "--feed-thread", "--tick-ms", "50")
    code = run.wait(90)
    check(code == 0, "the host ended with %d: %s" % (code, run.text("host.err")))
    log = run.finish()
    check("script done" in log, "the script did not finish")
    read_png(shot)


def failing_script(build):
    """A script whose wait runs out ends the host with exit code 4."""
    run = Run(build, "host_script_fail")
    run.start("--do", "wait-window 30000; wait-log never-written 300; close", "--answer", "1", "--tick-ms", "0")
    code = run.wait(90)
    check(code == 4, "the host ended with %d, not 4" % code)
    check("ran out of time" in run.text("host.err"), "the failure was not reported")
    run.finish()


# The K-line search of the data set: host/data/PatSearch_CNA_K.xml, by ranking.
K_MATCHES = ["600580.SH", "600210.SH", "300520.SZ", "600450.SH", "000150.SZ", "600100.SH", "000260.SZ",
             "002370.SZ", "600330.SH", "601120.SH", "300410.SZ"]
FOCUS_BACK = (157, 220, 249)  # the result table's focused row
HILITE = (52, 64, 104)        # the host colour set's matched-period colour
PLOT_BACK = (10, 13, 20)      # the chart's plot area
CANDLES = [(240, 72, 64), (44, 196, 104)]  # rising and falling candles
SENT_SEARCH = "sent: DIVadIzo PatSearch"


@contextlib.contextmanager
def road(build, name):
    """A host run driven from outside: the host is closed at the end and must end cleanly."""
    run = Run(build, name)
    try:
        yield run
        run.send("close")
        code = run.wait(60)
    except BaseException:
        if run.host and run.host.poll() is None:
            run.host.kill()
        raise
    check(code == 0, "the host ended with %d" % code)
    run.log = run.finish()


def start_screen(run, *args):
    run.start("--answer", "1", "--tick-ms", "0", *args)
    run.send("wait-window", "30000")
    run.send("wait-tasks", "15000")
    screen = Screen(run)
    # The library and the search settings are in once the line view's form is filled.
    screen.wait(lambda t: Screen.search_view(t).one(id=2049).items and Screen.pattern_list(t), "the start-up forms")
    return screen


def search_k_pattern(screen, pattern="Hammer"):
    """Picks a system K-line pattern, sets the market and presses Search; answers the request sent."""
    run = screen.run
    tree = screen.tree()
    tabs = tree.one("library tabs", id=2027)
    screen.click(tabs.item("K-line(K)"))
    screen.wait(lambda t: Screen.search_view(t).find(id=2055) and
                Screen.search_view(t).one(id=2049).items, "the K-line search form")
    patterns = screen.wait(lambda t: Screen.pattern_list(t), "the K-line patterns")
    screen.click(patterns.items[0] if pattern is None else patterns.item(pattern))
    view = screen.wait(lambda t: Screen.search_view(t).one(id=2058).enabled and Screen.search_view(t),
                       "the search button after picking a pattern")
    # The market: Indices first, then A-Shares again, through the drop-down list;
    # the frequencies follow the market (host/data/PatConf_K.xml).
    names = [i.text for i in view.one(id=2049).items]
    shares = [n for n in names if n.startswith("A-Shares")]
    check(shares and "Indices" in names, "markets offered: %s" % names)
    for name, frequencies in (("Indices", ["Day", "Week", "Month"]),
                              (shares[0], ["15 Minutes", "60 Minutes", "Day", "Week", "Month"])):
        market = Screen.search_view(screen.tree()).one(id=2049)
        current = [i.index for i in market.items if i.checked][0]
        target = names.index(name)
        screen.click(market)
        for _ in range(abs(target - current)):
            screen.key("down" if target > current else "up")
        screen.key("enter")
        view = screen.wait(lambda t: Screen.search_view(t).one(id=2049).text == name and Screen.search_view(t),
                           "the market %s" % name)
        shown = [i.text for i in view.one(id=2050).items]
        check(shown == frequencies, "frequencies of %s: %s" % (name, shown))
        check(view.one(id=2050).text == "Day", "the default frequency of %s: %s" % (name, view.one(id=2050).text))
    sent = int(run.send("logcount", SENT_SEARCH))
    screen.click(Screen.search_view(screen.tree()).one(id=2058))
    run.send("wait-log", "answered: PatSearch_CNA_K.xml", "15000")
    searches = int(run.send("logcount", SENT_SEARCH)) - sent
    check(searches == 1, "the search button sent %d searches" % searches)
    run.send("request", "PatSearch", run.path("patsearch.xml"))
    return run.text("patsearch.xml")


def k_results(run, picture):
    """The K-line search from a fresh start; answers the screen, the request and the result rows."""
    screen = start_screen(run)
    request = search_k_pattern(screen)
    run.send("wait-log", "symbols match the pattern", "15000")
    rows = result_rows(screen, picture)
    check(len(rows) == len(K_MATCHES), "the table shows %d rows, not %d" % (len(rows), len(K_MATCHES)))
    return screen, request, rows


def shot(screen, name):
    screen.run.send("screenshot", screen.run.path(name))
    return Picture(screen.run.path(name), screen.main.rect[:2])


def wait_picture(screen, name, test, what, timeout=15):
    """Takes pictures until test(picture) holds."""
    end = time.time() + timeout
    while True:
        picture = shot(screen, name)
        if test(picture):
            return picture
        check(time.time() < end, "timed out waiting for " + (what() if callable(what) else what))
        time.sleep(0.3)


def result_rows(screen, name):
    """Screen heights of the result rows, from the check boxes drawn in the first column."""
    report = screen.tree().one("result report", id=2113)
    picture = shot(screen, name)
    area = report.inside()
    strip = (area[0] + 2, area[1], area[0] + 24, area[3])
    bands, start = [], None
    for y in range(strip[1], strip[3]):
        white = any(picture.pixel(x, y) == (255, 255, 255) for x in range(strip[0], strip[2]))
        if white and start is None:
            start = y
        elif not white and start is not None:
            if y - start >= 5:  # a box, not the frame line
                bands.append((start + y) // 2)
            start = None
    check(bands, "no check boxes in the result table")
    return bands[1:]  # the first box is the header's


def result_columns(picture, report):
    """Screen x of the header's column dividers (a grey and a white line)."""
    y = report.rect[1] + 10
    return [x for x in range(report.rect[0], report.rect[2] - 1)
            if picture.pixel(x, y) == (166, 166, 166) and picture.pixel(x + 1, y) == (255, 255, 255)]


def luminance(colour):
    return (colour[0] * 299 + colour[1] * 587 + colour[2] * 114) // 1000


def unreadable_cells(picture, report, rows, y):
    """Columns of the row at y (on the focus colour) whose text holds no dark ink."""
    dividers = result_columns(picture, report)
    check(len(dividers) >= 5, "the result header shows %d column dividers" % len(dividers))
    dividers.append(report.inside()[2])  # the last column ends at the edge
    half = max(4, (rows[1] - rows[0]) // 2 - 2) if len(rows) > 1 else 6
    out = []
    for c in range(len(dividers) - 1):
        ink = [p for x in range(dividers[c] + 3, dividers[c + 1] - 3) for yy in range(y - half, y + half + 1)
               for p in [picture.pixel(x, yy)] if p != FOCUS_BACK]
        if ink and not any(luminance(p) < 100 for p in ink):
            out.append(c)
    return out


def focused_row_reads(picture, report, rows, row):
    """The row is the one on the focus colour, and its text reads on it."""
    focused = picture.rows_with((report.rect[0] + 20, report.rect[1], report.rect[2] - 20, report.rect[3]),
                                FOCUS_BACK)
    check(focused and abs((focused[0] + focused[-1]) / 2 - rows[row]) < 6,
          "the focused row is at %s, not at row %d (%d)" % (focused[:1] + focused[-1:], row, rows[row]))
    unread = unreadable_cells(picture, report, rows, rows[row])
    check(not unread, "the focused row's text does not read on the focus colour in columns %s" % unread)


def table_rows(picture, table):
    """Lines of text in the first column of a statistics table (grid lines left out)."""
    background = picture.pixel(table.rect[2] - 3, table.rect[3] - 3)
    area = (table.rect[0] + 3, table.rect[1] + 2, table.rect[0] + 90, table.rect[3] - 2)
    return len([b for b in picture.text_lines(area, background) if b[1] - b[0] >= 4])


def search_and_show(build):
    """Online: a system K-line pattern searched in a market; the table and the charts show the match."""
    with road(build, "search_and_show") as run:
        screen, request, rows = k_results(run, "results.png")
        for value in ("<Market>CNA</Market>", "<Freq>11</Freq>", "<Type>K</Type>", "K001"):
            check(value in request, "the PatSearch request lacks %s: %s" % (value, request))
        run.send("messages", run.path("messages.txt"))
        check("%d symbols match the pattern." % len(K_MATCHES) in run.text("messages.txt"),
              "the match count: %s" % run.text("messages.txt"))
        # The first row, the best ranking, is focused and its chart asked for statistics.
        run.send("wait-log", "answered: PatProfit.xml", "15000")
        run.send("request", "PatProfit", run.path("patprofit.xml"))
        check("<Symbol>SH600580</Symbol>" in run.text("patprofit.xml"), "PatProfit: " + run.text("patprofit.xml"))

        # A click on the row of 600100.SH shows its match and its statistics.
        row = K_MATCHES.index("600100.SH")
        screen.tree()
        report = screen.main.one("result report", id=2113)
        screen.click(report, dx=report.rect[2] - report.rect[0] - 40, dy=rows[row] - report.rect[1])
        run.send("wait-log", "answered: PatProfit_SH600100.xml", "15000")
        run.send("request", "PatProfit", run.path("patprofit.xml"))
        check("<Symbol>SH600100</Symbol>" in run.text("patprofit.xml"), "PatProfit: " + run.text("patprofit.xml"))
        chart = screen.main.one("chart pane", id=2080)
        picture = shot(screen, "chart.png")
        focused_row_reads(picture, report, rows, row)
        plot = (chart.rect[0] + 4, chart.rect[1] + 40, chart.rect[2] - 60, chart.rect[1] + 160)
        check(picture.count(plot, unlike=PLOT_BACK) > 5000, "the chart pane is blank")
        check(picture.count(plot, colour=HILITE) > 500, "the matched period is not highlighted")
        for colour in CANDLES:
            check(picture.count(plot, colour=colour) > 200, "no candles of %s are drawn" % (colour,))
        # History and profit panes: one line per earlier match, five statistics rows.
        for tab, pane, lines in (("History", 2081, 11), ("Profit", 2082, 5)):
            screen.click(screen.main.one("chart tabs", id=2420).item(tab))
            table = screen.wait(lambda t: t.one(id=pane).find(id=2421) and t.one(id=pane).one(id=2421),
                                "the %s table" % tab)
            counts = []
            wait_picture(screen, tab.lower() + ".png",
                         lambda p: counts.append(table_rows(p, table)) or counts[-1] >= lines,
                         lambda: "the %s table with %d rows (seen %s)" % (tab, lines, counts))


def toolbar_state(tree):
    bar = Screen.result_toolbar(tree)
    return bar, {item.command: item.enabled for item in bar.items}


def check_row(screen, rows, index):
    report = screen.tree().one("result report", id=2113)
    screen.click(report, dx=10, dy=rows[index] - report.rect[1])


def send_checked(build):
    """Checked result rows go to the host's symbol actions in the table's order."""
    with road(build, "send_checked") as run:
        screen, _, rows = k_results(run, "results.png")
        # The column dividers, while no tool tip covers the header.
        report = screen.main.one("result report", id=2113)
        dividers = result_columns(Picture(run.path("results.png"), screen.main.rect[:2]), report)
        check(len(dividers) >= 2, "the result header shows %d column dividers" % len(dividers))
        check(not toolbar_state(screen.tree())[1][40030], "Send is enabled with nothing checked")
        picked = ["600100.SH", "600210.SH"]
        for symbol in picked:
            check_row(screen, rows, K_MATCHES.index(symbol))
        bar, enabled = screen.wait(lambda t: toolbar_state(t)[1][40030] and toolbar_state(t), "Send enabled")
        screen.click(bar.command_item(40030))
        run.send("wait-log", "symbols handed over", "10000")
        run.send("handed", run.path("handed.txt"))
        in_order = sorted(picked, key=K_MATCHES.index)
        check(run.text("handed.txt").split() == in_order, "handed over: %s" % run.text("handed.txt").split())
        # Check all, then Send: every row once, by ranking.
        screen.click(bar.command_item(40031))
        screen.wait(lambda t: toolbar_state(t)[1][40032], "Uncheck all enabled")
        screen.click(bar.command_item(40030))
        screen.wait(lambda t: run.send("handed") == str(len(in_order) + len(K_MATCHES)), "the second hand-over")
        run.send("handed", run.path("handed.txt"))
        check(run.text("handed.txt").split()[len(in_order):] == K_MATCHES,
              "handed over after Check all: %s" % run.text("handed.txt").split())
        # The name cell: a right click asks for the host's symbol menu, a double click opens the symbol.
        name_x = (dividers[0] + dividers[1]) // 2 - report.rect[0]
        symbol = "600450.SH"
        for how, logged in (("rclick", "symbol menu: "), ("dblclick", "symbol opened: ")):
            screen.click(report, how=how, dx=name_x, dy=rows[K_MATCHES.index(symbol)] - report.rect[1])
            run.send("wait-log", logged + symbol, "10000")
        # Uncheck all leaves nothing to send.
        screen.click(bar.command_item(40032))
        screen.wait(lambda t: not toolbar_state(t)[1][40030], "Send disabled after Uncheck all")
        check(int(run.send("logcount", "is not known to the host")) == 0, "unknown symbols were handed over")


def offline_and_failure(build):
    """Offline the search is refused and nothing is lost; a failing search shows the service's error."""
    with road(build, "offline_and_failure") as run:
        screen, _, rows = k_results(run, "online.png")
        sent = int(run.send("logcount", SENT_SEARCH))
        messages = int(run.send("messages"))

        run.send("offline")
        view = screen.wait(lambda t: not Screen.search_view(t).one(id=2058).enabled and
                           not Screen.result_toolbar(t).enabled and Screen.search_view(t),
                           "the search button and the result toolbar disabled offline")
        check(not any(toolbar_state(screen.main)[1].values()), "result commands stay enabled offline")
        # A user trying anyway: the pattern's double click, the search button and its hot key.
        patterns = Screen.pattern_list(screen.main)
        screen.click(patterns.item("Hammer"), how="dblclick")
        screen.click(view.one(id=2058))
        screen.key("alt+g")
        run.send("sleep", "800")
        check(int(run.send("logcount", SENT_SEARCH)) == sent, "a search was sent offline")
        offline_rows = result_rows(screen, "offline.png")
        check(offline_rows == rows, "the results changed offline: %s" % offline_rows)
        check(Screen.pattern_list(screen.main).item("Hammer"), "the pattern list lost its patterns")

        # Back online the library rebuilds its page (asking for the presets again), so
        # the pattern is picked anew.
        run.send("online")
        run.send("wait-log", "answered: PatPreset_K.xml", "15000")
        run.send("wait-tasks", "15000")
        patterns = screen.wait(lambda t: Screen.pattern_list(t).item("Hammer") and Screen.pattern_list(t),
                               "the K-line patterns back online")
        check(Screen.search_view(screen.main).find(id=2055), "the K-line form is not shown back online")
        shot(screen, "back_online.png")
        screen.click(patterns.item("Hammer"))
        view = screen.wait(lambda t: Screen.search_view(t).one(id=2058).enabled and Screen.search_view(t),
                           "the search button back online")
        check(int(run.send("logcount", SENT_SEARCH)) == sent, "going online sent a search")
        # A failing search: the service's error in a message box, the form usable again.
        run.send("fail", "PatSearch", "500", "Server busy")
        screen.click(view.one(id=2058))
        run.send("wait-log", "failed: 500 Server busy", "15000")
        run.send("wait-log", "(error 500)", "15000")
        run.send("messages", run.path("messages.txt"))
        text = "\n".join(run.text("messages.txt").splitlines()[messages:])
        for part in ("The pattern service did not answer the request (error 500).", "Server busy",
                     "The server had an internal error."):
            check(part in text, "the error message lacks %r: %s" % (part, text))
        screen.wait(lambda t: Screen.search_view(t).one(id=2058).enabled, "the search button after the error")
        check(result_rows(screen, "failed.png") == rows, "the failed search changed the results")
        # And the next search goes through again.
        before = int(run.send("logcount", "symbols match the pattern"))
        screen.click(Screen.search_view(screen.tree()).one(id=2058))
        screen.wait(lambda t: int(run.send("logcount", "symbols match the pattern")) > before,
                    "the search after the error")


def started_offline(build):
    """Started offline: nothing is asked for; back online the search form gets its markets and searches."""
    with road(build, "started_offline") as run:
        run.start("--answer", "1", "--tick-ms", "0", "--offline")
        run.send("wait-window", "30000")
        screen = Screen(run)
        patterns = screen.wait(lambda t: Screen.pattern_list(t).item("Head and Shoulders") and Screen.pattern_list(t),
                               "the line patterns from the cache")
        view = Screen.search_view(screen.main)
        check(not view.one(id=2049).items and not view.one(id=2058).enabled, "a search form offline")
        screen.click(patterns.item("Head and Shoulders"), how="dblclick")
        run.send("sleep", "500")
        check(int(run.send("sent")) == 0, "tasks were sent offline")

        run.send("online")
        run.send("wait-log", "answered: PatConf_L.xml", "15000")
        run.send("wait-tasks", "15000")
        screen.wait(lambda t: Screen.search_view(t).one(id=2049).items, "the line form back online")
        patterns = screen.wait(lambda t: Screen.pattern_list(t).item("Head and Shoulders") and Screen.pattern_list(t),
                               "the line patterns back online")
        screen.click(patterns.item("Head and Shoulders"), how="dblclick")
        run.send("wait-log", "answered: PatSearch_CNA_L.xml", "15000")
        run.send("wait-log", "symbols match the pattern", "15000")
        run.send("request", "PatSearch", run.path("patsearch.xml"))
        for value in ("<Market>CNA</Market>", "<Type>L</Type>", "<MinBar>20</MinBar>", "<MaxBar>30</MaxBar>"):
            check(value in run.text("patsearch.xml"), "the request lacks %s: %s" % (value, run.text("patsearch.xml")))


# The user's libraries: userdata/Plugin/<kind>/<group>/<name>.pat.
TYPE_TOOLBAR = "TypePageToolBar"
DEFAULT_GROUP = "My Patterns"
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def resource_strings(language):
    """The module's string table of a language ("en", "zh"), by id name."""
    out = {}
    with open(os.path.join(SOURCE, "res", "strings_%s.rc" % language), encoding="utf-8") as f:
        for line in f:
            m = re.match(r'\s*(IDS_\w+)\s+"(.*)"\s*$', line)
            if m:
                out[m.group(1)] = m.group(2).replace('""', '"').replace("\\\\", "\\")
    return out


TEXT = resource_strings("en")
# The host's own answers to names it refuses as file names.
BAD_CHARACTERS = 'A name cannot contain control characters or any of < > : " / \\ | ? *'
RESERVED = "This name is reserved by the system."


def hostile_names(too_long):
    """Names the pattern and group dialogs refuse, each with its message."""
    return [("..\\x", BAD_CHARACTERS), ("CON", RESERVED), ("a" * 300, TEXT[too_long]), ("a*b", BAD_CHARACTERS)]


def bar_count(data):
    """Bars or values of a pattern file, from the count of its text form."""
    text = re.search(rb"<Data>(\d+):", data)
    check(text, "a pattern file without its text form: %r" % data[:200])
    return int(text.group(1))


class Library:
    """The user side of one kind of the library, driven through its toolbar, dialogs and lists."""

    def __init__(self, screen, tab, folder):
        self.screen, self.run, self.folder = screen, screen.run, folder
        tree = screen.tree()
        screen.click(tree.one("library tabs", id=2027).item(tab))
        screen.wait(lambda t: self.toolbar(t).command_item(40019).enabled, "the library toolbar of %s" % tab)
        screen.click(self.toolbar(screen.main).command_item(40019))
        tree = screen.wait(lambda t: self.pane(t) and self.pane(t).text == DEFAULT_GROUP and t,
                           "the default group of the user library")
        self.measure(tree)

    def measure(self, tree):
        """The row height of the group bar: the group rows fill the bar under the open pane and its gripper."""
        rows = len(self.disk())
        height = self.bar(tree).rect[3] - self.pane(tree).rect[3] - 8
        self.row = height // rows
        check(10 < self.row < 60 and self.row * rows == height, "%d group rows in %d pixels" % (rows, height))

    def path(self, *parts):
        return self.run.path("userdata", "Plugin", self.folder, *parts)

    def disk(self):
        """{group: {pattern: bytes}} of the kind's folder."""
        out = {}
        for group in os.listdir(self.path()):
            if os.path.isdir(self.path(group)):
                out[group] = {f[:-4]: open(self.path(group, f), "rb").read()
                              for f in os.listdir(self.path(group)) if f.lower().endswith(".pat")}
        return out

    @staticmethod
    def toolbar(tree):
        return tree.one("library toolbar", cls="ToolbarWindow32", text=TYPE_TOOLBAR)

    @staticmethod
    def bar(tree):
        return tree.one("group bar", id=31006)

    def pane(self, tree):
        panes = [n for n in self.bar(tree).children if n.shown()]
        return panes[0] if len(panes) == 1 else None

    def patterns(self, tree):
        return [i.text for i in self.pane(tree).one("pattern list", cls="SysListView32").items]

    def agree(self, what, group=None, caption=True):
        """After a step: the open group, its list and the group rows are what the disk holds. A pane
        keeps the window text it was made with (its caption is drawn), so after a group rename the
        open group is the one the step says."""
        disk = self.disk()
        def same(tree):
            pane = self.pane(tree)
            name = group if group and not caption else pane.text if pane else None
            if not pane or (group and caption and pane.text != group) or name not in disk:
                return None
            rows = (self.bar(tree).rect[3] - pane.rect[3] - 8) / self.row
            return sorted(self.patterns(tree)) == sorted(disk[name]) and rows == len(disk) and tree
        tree = self.screen.wait(same, "%s: the library to show %s%s (shown: %s)" % (
            what, disk, " with %s open" % group if group else "", self.shown()), 15)
        return tree, disk

    def shown(self):
        try:
            pane = self.pane(self.screen.main)
            return "%s %s" % (pane.text, self.patterns(self.screen.main)) if pane else "no single pane"
        except Failure as e:
            return str(e)

    def command(self, command):
        tree = self.screen.wait(lambda t: self.toolbar(t).command_item(command).enabled and t,
                                "library command %d enabled" % command)
        self.screen.click(self.toolbar(tree).command_item(command))

    def open_group(self, name, caption=True):
        names = sorted(self.disk(), key=str.lower)
        tree = self.screen.tree()
        bar = self.bar(tree)
        y = bar.rect[3] - (len(names) - names.index(name)) * self.row + self.row // 2
        self.screen.click(bar, dy=y - bar.rect[1])
        return self.agree("opening group " + name, name, caption)

    def pick(self, name):
        tree = self.screen.tree()
        self.screen.click(self.pane(tree).one(cls="SysListView32").item(name))
        return self.screen.wait(lambda t: self.pane(t).one(cls="SysListView32").item(name).checked and t,
                                "%s selected" % name)

    def thumbnail_drawn(self, name, picture_name):
        item = self.pane(self.screen.tree()).one(cls="SysListView32").item(name)
        picture = shot(self.screen, picture_name)
        # The thumbnail: a light square above the label.
        icon = (item.rect[0], item.rect[1], item.rect[2], item.rect[1] + (item.rect[3] - item.rect[1]) // 2)
        white = picture.count(icon, colour=(255, 255, 255))
        check(white > 300, "no thumbnail drawn for %s (%d light pixels)" % (name, white))

    def messages(self):
        return int(self.run.send("messages"))

    def told(self, before):
        """The messages shown since there were `before` of them."""
        self.screen.wait(lambda t: self.messages() > before, "a message")
        return self.run.messages()[before:]

    def refused(self, title, names, field):
        """Each name typed into the dialog is refused with its message; the dialog stays, the disk as it was."""
        disk = self.disk()
        for name, message in names:
            before = self.messages()
            self.fill(field, name)
            self.screen.key("enter")
            told = self.told(before)
            check(told == [message], "%r was refused with %s, not %r" % (name[:40], told, message))
            check(self.screen.dialog(title), "the dialog closed after %r" % name[:40])
            check(self.disk() == disk, "the disk changed after %r was refused" % name[:40])

    def fill(self, field, text):
        """Replaces the text of an edit field of the open dialog."""
        edit = [d for d in self.screen.dialogs() if d.find(id=field)][0].one(id=field)
        self.screen.click(edit)
        self.screen.key("end")
        self.screen.key("shift+home")
        self.run.send("type", text)

    def group_dialog(self, command, name, hostile=()):
        self.command(command)
        dialog = self.screen.wait(lambda t: [d for d in self.screen.dialogs() if d.find(id=2020)], "the group dialog")[0]
        if hostile:
            self.refused(dialog.text, hostile, 2020)
        self.fill(2020, name)
        self.screen.key("enter")
        self.screen.no_dialog("the group dialog")

    def name_dialog(self, group):
        """The pattern name dialog, open over the editor or the library; checks its group."""
        dialog = self.screen.wait(lambda t: [d for d in self.screen.dialogs() if d.find(id=2018)], "the name dialog")[0]
        combo = dialog.one(id=2019)
        check(combo.text == group, "the name dialog offers group %r, not %r" % (combo.text, group))
        return dialog

    def rename(self, old, new, group):
        """Renames a pattern of the open group by the toolbar; answers the disk afterwards."""
        self.pick(old)
        self.command(40024)
        self.name_dialog(group)
        self.fill(2018, new)
        self.screen.key("enter")
        self.screen.no_dialog("the rename dialog")
        return self.agree("renaming " + old, group)[1]

    def copy(self, name, group, into, target, confirm=False):
        """Copies a pattern of the open group into a group picked from the copy dialog's list, as target;
        with confirm the replace question is answered Yes, after a first No that keeps the dialog."""
        self.pick(name)
        self.command(40026)
        dialog = self.name_dialog(group)
        self.screen.click(dialog.one(id=2019))
        self.screen.key("home")
        for _ in range(sorted(self.disk(), key=str.lower).index(into)):
            self.screen.key("down")
        self.screen.key("enter")
        self.screen.wait(lambda t: [d for d in self.screen.dialogs() if d.find(id=2019, text=into)], into + " picked")
        if confirm:
            self.refused(dialog.text, [(target, TEXT["IDS_PTN_NAME_OVERWRITE"])], 2018)
            self.run.send("answer", "6")
        else:
            self.fill(2018, target)
        self.screen.key("enter")
        self.screen.no_dialog("the copy dialog")
        self.run.send("answer", "1")

    def drag_to(self, name, source, target):
        """Drags a pattern of the open group onto the row of another group; waits for the move on disk."""
        tree = self.screen.tree()
        item = self.pane(tree).one(cls="SysListView32").item(name)
        bar = self.bar(tree)
        names = sorted(self.disk(), key=str.lower)
        row = (bar.center()[0], bar.rect[3] - (len(names) - names.index(target)) * self.row + self.row // 2)
        self.screen.drag(item.center(), row)
        self.screen.wait(lambda t: name not in self.disk()[source] and name in self.disk()[target],
                         "%s to move from %s to %s" % (name, source, target))

    def draw(self, tools):
        """A new K-line design in the default group, drawn by the editor's bar tools; answers the editor."""
        self.open_group(DEFAULT_GROUP)
        self.command(40022)
        editor = self.screen.dialog("K-line Pattern Design")
        bar = editor.one(cls="ToolbarWindow32", text="DesignToolBar")
        for tool in tools:
            self.screen.click(bar.command_item(tool))
        return editor

    def confirm(self, title):
        """A warning box of the library: OK by the keyboard."""
        self.screen.dialog(title)
        self.screen.key("enter")
        self.screen.no_dialog(title)

    def trash(self):
        files = os.path.join(self.run.build, "home", ".local", "share", "Trash", "files")
        out = []
        for top, _, names in os.walk(files):
            out += [open(os.path.join(top, n), "rb").read() for n in names]
        return out


def library_road(build):
    """Keeping a user library of K-line patterns, by the toolbar, dialogs, keys and drags."""
    with road(build, "library_road") as run:
        screen = start_screen(run)
        lib = Library(screen, "K-line(K)", "K")
        lib.agree("the start")
        # Groups: one that sorts before the default group, one after it; bad and taken names refused.
        lib.group_dialog(40027, "Aaa", hostile_names("IDS_GROUP_NAME_TOO_LONG") +
                         [(DEFAULT_GROUP.lower(), TEXT["IDS_GROUP_NAME_EXISTS"])])
        lib.agree("adding Aaa")
        lib.group_dialog(40027, "Zed")
        lib.agree("adding Zed")
        check(sorted(lib.disk()) == ["Aaa", DEFAULT_GROUP, "Zed"], "groups on disk: %s" % sorted(lib.disk()))

        # A new pattern drawn in the editor by its bar tools and the keys, saved into the open group.
        editor = lib.draw((40012, 40013, 40012))
        screen.key("up")
        screen.click(editor.one(id=2003))
        lib.name_dialog(DEFAULT_GROUP)
        lib.refused("Pattern Name", hostile_names("IDS_PTN_NAME_TOO_LONG"), 2018)
        lib.fill(2018, "Kpat1")
        screen.key("enter")
        screen.no_dialog("the editor")
        _, disk = lib.agree("saving Kpat1", DEFAULT_GROUP)
        check(list(disk[DEFAULT_GROUP]) == ["Kpat1"] and not disk["Aaa"] and not disk["Zed"],
              "saved where: %s" % disk)
        saved = disk[DEFAULT_GROUP]["Kpat1"]
        check(bar_count(saved) == 3, "Kpat1 holds %d bars, not 3" % bar_count(saved))
        lib.thumbnail_drawn("Kpat1", "kpat1.png")

        # Opened again and changed: saved in place.
        lib.pick("Kpat1")
        lib.command(40023)
        editor = screen.dialog("K-line Pattern Design")
        screen.click(editor.one(cls="ToolbarWindow32", text="DesignToolBar").command_item(40014))
        screen.click(editor.one(id=2003))
        screen.no_dialog("the editor")
        _, disk = lib.agree("editing Kpat1", DEFAULT_GROUP)
        edited = disk[DEFAULT_GROUP]["Kpat1"]
        check(bar_count(edited) == 4 and edited[:-10] != saved[:-10], "the edit wrote %r" % edited)

        # Renamed: the pattern stays in its group.
        disk = lib.rename("Kpat1", "Kpat2", DEFAULT_GROUP)
        check(disk[DEFAULT_GROUP] == {"Kpat2": edited} and not disk["Aaa"] and not disk["Zed"],
              "after the rename: %s" % disk)

        # Copied to Aaa through the group list of the copy dialog.
        lib.copy("Kpat2", DEFAULT_GROUP, "Aaa", "Kpat2")
        _, disk = lib.agree("copying Kpat2")
        check(disk["Aaa"] == {"Kpat2": edited} and disk[DEFAULT_GROUP] == {"Kpat2": edited}, "after the copy: %s" % disk)

        # Taken names: a save asks before it replaces (and the answer No keeps the dialog), a rename refuses.
        editor = lib.draw((40013, 40013))
        screen.click(editor.one(id=2003))
        lib.name_dialog(DEFAULT_GROUP)
        lib.refused("Pattern Name", [("kpat2", TEXT["IDS_PTN_NAME_OVERWRITE"])], 2018)
        lib.fill(2018, "Kpat3")
        screen.key("enter")
        screen.no_dialog("the editor")
        _, disk = lib.agree("saving Kpat3", DEFAULT_GROUP)
        other = disk[DEFAULT_GROUP].get("Kpat3")
        check(other and bar_count(other) == 2 and disk[DEFAULT_GROUP]["Kpat2"] == edited, "after Kpat3: %s" % disk)
        lib.pick("Kpat3")
        lib.command(40024)
        lib.name_dialog(DEFAULT_GROUP)
        lib.refused("Pattern Name", [("KPAT2", TEXT["IDS_PTN_NAME_EXISTS"])], 2018)
        screen.key("esc")
        screen.no_dialog("the rename dialog")
        check(lib.agree("the refused rename", DEFAULT_GROUP)[1] == disk, "the refused rename changed the disk")
        # A copy onto a taken name replaces it once the user says so.
        lib.copy("Kpat3", DEFAULT_GROUP, "Aaa", "Kpat2", confirm=True)
        _, disk = lib.agree("copying Kpat3 over Aaa's Kpat2")
        check(disk["Aaa"] == {"Kpat2": other} and disk[DEFAULT_GROUP] == {"Kpat2": edited, "Kpat3": other},
              "after the replacing copy: %s" % disk)

        # Dragged from its list onto the row of Zed: moved.
        lib.open_group(DEFAULT_GROUP)
        lib.drag_to("Kpat2", DEFAULT_GROUP, "Zed")
        _, disk = lib.agree("dragging Kpat2 to Zed", "Zed")
        check(disk["Zed"] == {"Kpat2": edited} and disk[DEFAULT_GROUP] == {"Kpat3": other}, "after the drag: %s" % disk)

        # Deleted from Aaa: into the recycle bin.
        lib.open_group("Aaa")
        trash = len(lib.trash())
        lib.pick("Kpat2")
        lib.command(40025)
        lib.confirm("Delete Patterns")
        _, disk = lib.agree("deleting Kpat2", "Aaa")
        check(disk["Aaa"] == {}, "after the delete: %s" % disk)
        check(len(lib.trash()) == trash + 1 and other in lib.trash(), "the deleted pattern is not in the recycle bin")

        # Zed renamed with its pattern; after a new font its list still shows it, and a drag moves it out.
        lib.open_group("Zed")
        lib.group_dialog(40028, "Zulu", [("aaa", TEXT["IDS_GROUP_NAME_EXISTS"])])
        _, disk = lib.agree("renaming Zed", "Zulu", caption=False)
        check(disk.get("Zulu") == {"Kpat2": edited} and "Zed" not in disk, "after the group rename: %s" % disk)
        run.send("font", "14")
        lib.measure(screen.tree())
        _, disk = lib.agree("the new font", "Zulu", caption=False)
        lib.drag_to("Kpat2", "Zulu", DEFAULT_GROUP)
        _, disk = lib.agree("dragging Kpat2 out of Zulu", DEFAULT_GROUP)
        check(disk["Zulu"] == {} and disk[DEFAULT_GROUP] == {"Kpat2": edited, "Kpat3": other},
              "after the drag out of Zulu: %s" % disk)
        # Copied back into Zulu: nothing of the pattern that moved out is left there to replace.
        told = lib.messages()
        lib.copy("Kpat2", DEFAULT_GROUP, "Zulu", "Kpat2")
        check(lib.messages() == told, "copying Kpat2 back into Zulu asked %s" % run.messages()[told:])
        _, disk = lib.agree("copying Kpat2 back into Zulu", "Zulu", caption=False)
        check(disk["Zulu"] == {"Kpat2": edited} and disk[DEFAULT_GROUP] == {"Kpat2": edited, "Kpat3": other},
              "after the copy back into Zulu: %s" % disk)
        # Zulu is open (a click on its row would start renaming it in place).
        lib.command(40029)
        lib.confirm("Delete Group")
        _, disk = lib.agree("deleting Zulu")
        check(sorted(disk) == ["Aaa", DEFAULT_GROUP], "after the group delete: %s" % sorted(disk))
        check(disk[DEFAULT_GROUP] == {"Kpat2": edited, "Kpat3": other}, "after the group delete: %s" % disk)


def line_library_road(build):
    """The user side of the line kind: a group before the default one, a line drawn by a drag in the
    editor, saved into the open group and renamed there."""
    with road(build, "line_library_road") as run:
        screen = start_screen(run)
        line = Library(screen, "Line(L)", "Line")
        line.agree("the start")
        line.group_dialog(40027, "Aline")
        line.agree("adding Aline")
        line.open_group(DEFAULT_GROUP)
        line.command(40022)
        editor = screen.dialog("Line Pattern Design")
        view = editor.one(id=2007)
        left, top, right, bottom = view.rect
        screen.drag((left + 20, bottom - 30), (right - 20, top + 30), 20)
        screen.click(editor.one(id=2003))
        line.name_dialog(DEFAULT_GROUP)
        line.fill(2018, "Lpat1")
        screen.key("enter")
        screen.no_dialog("the line editor")
        _, disk = line.agree("saving Lpat1", DEFAULT_GROUP)
        check(list(disk[DEFAULT_GROUP]) == ["Lpat1"] and not disk["Aline"], "the line pattern saved where: %s" % disk)
        check(bar_count(disk[DEFAULT_GROUP]["Lpat1"]) > 1, "the line pattern holds no values")
        drawn = disk[DEFAULT_GROUP]["Lpat1"]
        disk = line.rename("Lpat1", "Lpat2", DEFAULT_GROUP)
        check(disk[DEFAULT_GROUP] == {"Lpat2": drawn} and not disk["Aline"], "the line rename: %s" % disk)


def view_colours(picture, view):
    """The colours of a design view's picture, inside its frame."""
    return {picture.pixel(x, y) for y in range(view.rect[1] + 2, view.rect[3] - 2, 2)
            for x in range(view.rect[0] + 2, view.rect[2] - 2, 2)}


def edge_colours(picture, view):
    """The colours along the inner edges of a design view: its background and grid, clear of the bars."""
    r = view.rect
    return ({picture.pixel(x, y) for x in range(r[0] + 2, r[2] - 2) for y in (r[1] + 2, r[3] - 3)} |
            {picture.pixel(x, y) for y in range(r[1] + 2, r[3] - 2) for x in (r[0] + 2, r[2] - 3)})


def bar_columns(picture, view, scenery):
    """Runs of screen columns of the view holding colours the empty view does not show: the bars."""
    runs, start, extent = [], None, [view.rect[3], view.rect[1]]
    for x in range(view.rect[0] + 2, view.rect[2] - 2):
        inked = [y for y in range(view.rect[1] + 2, view.rect[3] - 2) if picture.pixel(x, y) not in scenery]
        if len(inked) >= 3:
            extent = [min(extent[0], inked[0]), max(extent[1], inked[-1])]
            if start is None:
                start = x
        elif start is not None:
            runs.append((start, x))
            start = None
    return runs, extent


def editor_from_chart_bars(build):
    """The host opens the K-line editor with 30 chart bars: all shown on the library editor's colours, all saved."""
    with road(build, "editor_from_chart_bars") as run:
        screen = start_screen(run)
        # The library's own editor, empty, for its colours.
        lib = Library(screen, "K-line(K)", "K")
        lib.command(40022)
        editor = screen.dialog("K-line Pattern Design")
        view = editor.one(id=2008)
        empty = view_colours(shot(screen, "library_editor.png"), view)
        background = shot(screen, "library_editor.png").pixel(view.rect[0] + 4, view.rect[3] - 4)
        screen.click(editor.one(id=2004))
        screen.no_dialog("the library editor")

        run.send("design", "2", "600100.SH", "11", "30")
        editor = screen.dialog("K-line Pattern Design")
        view = editor.one(id=2008)
        picture = shot(screen, "chart_editor.png")
        check(picture.pixel(view.rect[0] + 4, view.rect[3] - 4) == background,
              "the editor from chart bars is drawn on %s, the library's editor on %s" % (
                  picture.pixel(view.rect[0] + 4, view.rect[3] - 4), background))
        runs, extent = bar_columns(picture, view, empty | edge_colours(picture, view))
        check(len(runs) == 30, "the editor shows %d bars of 30" % len(runs))
        height = view.rect[3] - view.rect[1]
        check(extent[1] - extent[0] > height // 2, "the bars fill %d of %d pixels" % (extent[1] - extent[0], height))
        screen.click(editor.one(id=2003))
        dialog = screen.wait(lambda t: [d for d in screen.dialogs() if d.find(id=2018)], "the name dialog")[0]
        group = dialog.one(id=2019).text
        lib.fill(2018, "Chart30")
        screen.key("enter")
        screen.no_dialog("the editor")
        run.send("wait-log", "pattern editor closed", "10000")
        saved = lib.disk().get(group, {}).get("Chart30")
        check(saved is not None, "Chart30 is not in %s: %s" % (group, lib.disk()))
        check(bar_count(saved) == 30, "the file holds %d bars, not 30" % bar_count(saved))


def ends_in_ellipsis(picture, cell, background):
    """Whether the ink of a cell ends in three dots on one line (a text cut short)."""
    columns = []
    for x in range(cell[0], cell[2]):
        ink = [y for y in range(cell[1], cell[3]) if picture.pixel(x, y) != background]
        columns.append(ink)
    inked = [i for i, ink in enumerate(columns) if ink]
    if not inked:
        return False
    # The last three runs of inked columns.
    runs, end = [], inked[-1]
    i = end
    while i >= 0 and len(runs) < 4:
        if columns[i]:
            j = i
            while j >= 0 and columns[j]:
                j -= 1
            runs.append((j + 1, i))
            i = j
        else:
            i -= 1
    if len(runs) < 3:
        return False
    dots = runs[:3]
    rows = [tuple(columns[k]) for a, b in dots for k in range(a, b + 1)]
    small = all(b - a <= 2 for a, b in dots) and all(len(r) <= 3 for r in rows)
    level = len({r[0] for r in rows}) <= 2
    gaps = [dots[k][0] - dots[k + 1][1] for k in range(2)]
    return small and level and all(1 < g <= 5 for g in gaps)


def cut_cells(picture, report, rows):
    """Cells of the result rows whose text ends in an ellipsis or runs into the next column."""
    dividers = result_columns(picture, report)
    check(len(dividers) >= 5, "the result header shows %d column dividers" % len(dividers))
    edges = [report.rect[0] + 22] + dividers
    half = max(6, (rows[1] - rows[0]) // 2 - 1) if len(rows) > 1 else 8
    cut = []
    for r, y in enumerate(rows):
        for c in range(len(edges) - 1):
            cell = (edges[c] + 2, y - half, edges[c + 1] - 1, y + half)
            background = picture.pixel(edges[c + 1] - 2, y - half + 1)
            # Glyphs that run on over the column's edge into the next cell.
            edge = edges[c + 1]
            across = any(all(picture.pixel(x, yy) != background for x in (edge - 1, edge, edge + 1))
                         for yy in range(cell[1], cell[3]))
            if ends_in_ellipsis(picture, cell, background) or across:
                cut.append((r, c))
    return cut


def labels_cut(picture, view):
    """Labels and buttons of the search view whose ink reaches their right edge."""
    cut = []
    for n in view.walk():
        # Labels and the check and radio boxes; push buttons have a frame at their edge.
        if (n.cls == "Static" or n.id in (2051, 2052, 2055, 2056)) and n.text and n.shown() and \
                n.rect[2] - n.rect[0] > 8:
            background = picture.pixel(n.rect[2] - 1, n.rect[1] + 1)
            if any(picture.pixel(n.rect[2] - 2, y) != background for y in range(n.rect[1] + 1, n.rect[3] - 1)):
                cut.append(n.text)
    return cut


def chinese(text):
    return any("\u4e00" <= ch <= "\u9fff" for ch in text)


def inked(picture, node):
    """Whether a window shows pixels other than the background at its bottom right corner."""
    return picture.count(node.rect, unlike=picture.pixel(node.rect[2] - 1, node.rect[3] - 1)) > 20


def look_at_fonts_and_in_chinese(build):
    """Fonts 9 and 20 and the Simplified Chinese UI: no text of the table or the search panel cut;
    in Chinese the tabs, the labels and the messages read in Chinese with their glyphs drawn."""
    for name, args, env in (("font9", ["--font", "9"], None), ("font20", ["--font", "20"], None),
                            ("chinese", [], {"LC_ALL": "zh_CN.UTF-8"})):
        strings = resource_strings("zh" if env else "en")
        with road(build, "look_" + name) as run:
            run.start("--answer", "1", "--tick-ms", "0", *args, env=env)
            run.send("wait-window", "30000")
            run.send("wait-tasks", "15000")
            screen = Screen(run)
            tree = screen.wait(lambda t: Screen.search_view(t).one(id=2049).items and Screen.pattern_list(t) and t,
                               "the start-up forms")
            tabs = tree.one("library tabs", id=2027)
            told = int(run.send("messages"))
            if env:
                check(len([i for i in tabs.items if chinese(i.text)]) == 3,
                      "the kind tabs in Chinese: %s" % [i.text for i in tabs.items])
                labels = [n for n in Screen.search_view(tree).walk() if n.cls == "Static" and n.shown() and
                          chinese(n.text)]
                check(len(labels) >= 3, "the search panel's labels in Chinese: %s" % [
                    n.text for n in Screen.search_view(tree).walk() if n.cls == "Static"])
                picture = shot(screen, "tabs.png")
                for node in tabs.items + labels:
                    check(inked(picture, node), "%r shows no glyphs" % node.text)
                patterns = Screen.pattern_list(tree)
                screen.click(patterns.items[0], how="dblclick")
            else:
                screen.click(tabs.items[1])
                patterns = screen.wait(lambda t: Screen.search_view(t).find(id=2055) and Screen.pattern_list(t),
                                       "the K-line patterns")
                screen.click(patterns.item("Hammer"), how="dblclick")
            screen.wait(lambda t: int(run.send("messages")) > told, "the match count", 15)
            count = run.messages()[told]
            check(re.fullmatch(re.escape(strings["IDS_PTN_MATCH_COUNT"]).replace("%d", r"\d+"), count),
                  "%s: the match count reads %r" % (name, count))
            rows = result_rows(screen, "results.png")
            check(len(rows) > 5, "%d result rows" % len(rows))
            picture = Picture(run.path("results.png"), screen.main.rect[:2])
            report = screen.tree().one("result report", id=2113)
            cut = cut_cells(picture, report, rows)
            check(not cut, "%s: result cells cut (row, column): %s" % (name, cut[:12]))
            focused_row_reads(picture, report, rows, 0)
            cut = labels_cut(picture, Screen.search_view(screen.main))
            check(not cut, "%s: search panel labels cut: %s" % (name, cut))


def offline_at_awkward_moments(build):
    """Offline and online while a library dialog or the sub-market picker is open, while the library
    loads and during a search."""
    with road(build, "offline_awkward") as run:
        # While the library loads: the cached presets show at once.
        run.start("--answer", "1", "--tick-ms", "0", "--latency", "6000")
        run.send("wait-window", "30000")
        screen = Screen(run)
        run.send("offline")
        screen.wait(lambda t: Screen.pattern_list(t).item("Head and Shoulders"),
                    "the cached line patterns offline while the library loads", 4)
        run.send("online")
        run.send("latency", "0")
        run.send("wait-tasks", "20000")
        screen.wait(lambda t: Screen.search_view(t).one(id=2049).items and Screen.pattern_list(t), "the forms")

        # A search whose rows a stopped search keeps.
        screen.click(screen.tree().one("library tabs", id=2027).item("K-line(K)"))
        patterns = screen.wait(lambda t: Screen.search_view(t).find(id=2055) and Screen.pattern_list(t).item("Hammer")
                               and Screen.pattern_list(t), "the system K-line patterns")
        found = int(run.send("logcount", "symbols match the pattern"))
        screen.click(patterns.item("Hammer"), how="dblclick")
        screen.wait(lambda t: int(run.send("logcount", "symbols match the pattern")) > found, "the first search")
        rows = result_rows(screen, "searched.png")
        check(len(rows) == len(K_MATCHES), "the table shows %d rows, not %d" % (len(rows), len(K_MATCHES)))

        def reconnect():
            run.send("offline")
            run.send("sleep", "300")
            run.send("online")
            run.send("wait-tasks", "15000")

        # Library dialogs open across a reconnection: their OK works and loses nothing.
        lib = Library(screen, "K-line(K)", "K")
        before = lib.disk()
        lib.command(40027)
        screen.wait(lambda t: [d for d in screen.dialogs() if d.find(id=2020)], "the group dialog")
        reconnect()
        lib.fill(2020, "Kept")
        screen.key("enter")
        screen.no_dialog("the group dialog")
        _, disk = lib.agree("adding Kept across a reconnection")
        check(disk == dict(before, Kept={}), "after adding Kept across a reconnection: %s" % disk)
        # The editor, and its name dialog, each across one.
        lib.draw((40012, 40013))
        reconnect()
        screen.click(screen.dialog("K-line Pattern Design").one(id=2003))
        lib.name_dialog(DEFAULT_GROUP)
        reconnect()
        lib.fill(2018, "Across")
        screen.key("enter")
        screen.no_dialog("the editor")
        _, disk = lib.agree("saving a design across reconnections", DEFAULT_GROUP)
        drawn = disk[DEFAULT_GROUP].get("Across")
        check(drawn and bar_count(drawn) == 2, "the design saved across reconnections: %s" % disk)
        check(disk == dict(before, Kept={}, **{DEFAULT_GROUP: dict(before[DEFAULT_GROUP], Across=drawn)}),
              "after saving across reconnections: %s" % disk)

        # The sub-market picker open while a new configuration arrives: a configuration request that
        # failed is asked again when the connection returns.
        screen.click(screen.tree().one("library tabs", id=2027).item("Line(L)"))
        screen.wait(lambda t: not Screen.search_view(t).find(id=2055), "the line form")
        run.send("wait-tasks", "15000")
        run.send("fail", "PatConf", "503", "Service unavailable")
        told = int(run.send("messages"))
        screen.click(screen.tree().one("library tabs", id=2027).item("K-line(K)"))
        screen.wait(lambda t: int(run.send("messages")) > told, "the failed configuration reported")
        view = screen.wait(lambda t: Screen.search_view(t).find(id=2055) and Screen.search_view(t), "the K-line form")
        market = view.one(id=2049).text
        check(market == "A-Shares(Shanghai,Shenzhen,...)", "the market after the failed configuration: %s" % market)
        screen.click(view.one(id=2057))
        picker = screen.dialog("Sub-markets")
        # Centred on the search panel, or as near as the screen's edge lets it.
        panel = screen.main.one("search panel", id=2042)
        run.send("screenshot", run.path("screen.png"), "screen")
        height = read_png(run.path("screen.png"))[1]
        dx, dy = [abs(a - b) for a, b in zip(picker.center(), panel.center())]
        check(dx <= 1 and (dy <= 1 or picker.rect[3] == height), "the picker at %s, the search panel at %s" % (
            picker.rect, panel.rect))
        answered = int(run.send("logcount", "answered: PatConf_K.xml"))
        reconnect()
        check(int(run.send("logcount", "answered: PatConf_K.xml")) == answered + 1,
              "no new configuration arrived while the picker was open")
        # Growth, the first sub-market, unticked by the keyboard; then OK.
        screen.key("tab")
        screen.key("home")
        screen.key("space")
        screen.key("enter")
        screen.no_dialog("the sub-market picker")
        # The configuration that came meanwhile takes over once the picker is closed; what the form
        # shows is what a search sends.
        shown = Screen.search_view(screen.tree()).one(id=2049).text
        codes = {"Shanghai": "SHM", "Shenzhen": "SZM", "Growth": "GEM"}
        check(shown in ("A-Shares(Shanghai,Shenzhen)", "A-Shares(Shanghai,Shenzhen,...)"),
              "the market after the picker: %s" % shown)
        expected = set(codes.values()) if shown.endswith(",...)") else {"SHM", "SZM"}

        # During a search: the user is told the search stopped, and the rows stay.
        screen.click(Library.toolbar(screen.tree()).command_item(40018))
        patterns = screen.wait(lambda t: Screen.pattern_list(t).item("Hammer") and Screen.pattern_list(t),
                               "the system K-line patterns")
        screen.click(patterns.item("Hammer"))
        screen.wait(lambda t: Screen.search_view(t).one(id=2058).enabled, "the search button")
        run.send("delay", "PatSearch", "4000")
        told = int(run.send("messages"))
        sent = int(run.send("logcount", SENT_SEARCH))
        screen.click(Screen.search_view(screen.tree()).one(id=2058))
        screen.wait(lambda t: int(run.send("logcount", SENT_SEARCH)) > sent, "the search sent")
        run.send("request", "PatSearch", run.path("patsearch.xml"))
        request = run.text("patsearch.xml")
        sent = re.search(r"<Submarkets>(.*?)</Submarkets>", request)
        check(sent and set(sent.group(1).split(",")) == expected, "%s searched with %s" % (shown, request))
        run.send("offline")
        screen.wait(lambda t: int(run.send("messages")) > told, "a message that the search stopped", 10)
        check(run.messages()[told:] == [TEXT["IDS_PTN_SEARCH_STOPPED_OFFLINE"]],
              "told when the search stopped: %s" % run.messages()[told:])
        check(result_rows(screen, "stopped.png") == rows, "the stopped search changed the rows")
        run.send("online")
        run.send("wait-tasks", "15000")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--only", help="names of the scenarios to run, comma-separated")
    args = parser.parse_args()
    scenarios = [driven_from_outside, driven_by_script, failing_script, search_and_show, send_checked,
                 offline_and_failure, started_offline, library_road, line_library_road, editor_from_chart_bars,
                 look_at_fonts_and_in_chinese, offline_at_awkward_moments]
    if args.only:
        scenarios = [s for s in scenarios if s.__name__ in args.only.split(",")]
    failed = 0
    for scenario in scenarios:
        start = time.time()
        name = scenario.__name__
        try:
            scenario(args.build)
            print("PASS %s (%.1f s)" % (name, time.time() - start))
        except (Failure, subprocess.TimeoutExpired, OSError) as e:
            failed += 1
            # The step of the road that failed: its line in this file.
            lines = [f.lineno for f in traceback.extract_tb(e.__traceback__) if f.name == name]
            print("FAIL %s (%.1f s, line %s): %s" % (name, time.time() - start, lines[-1] if lines else "?", e))
    print("%d passed, %d failed" % (len(scenarios) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
