#!/usr/bin/env python3
"""End-to-end: the stand-in host runs the screener module under Wine.

Each scenario copies the host, the module and the data set into a folder of
its own (so parallel runs never share logs or caches), starts tqHost.exe and
drives it, from outside through the control client or from inside with a
script, then checks how the host ended, the module's log and the pictures.
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import time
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

    def start(self, *args):
        self.host = subprocess.Popen([self.emu, self.exe, "--name", self.name] + list(args), cwd=self.dir,
                                     stdin=subprocess.DEVNULL, stdout=self.out, stderr=self.err)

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


def read_png(path):
    data = open(path, "rb").read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "%s is not a PNG" % path)
    width, height = struct.unpack(">II", data[16:24])
    idat, at = b"", 8
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            idat += data[at + 8:at + 8 + n]
        at += 12 + n
    raw = zlib.decompress(idat)
    check(len(raw) == height * (width * 3 + 1), "%s has the wrong size of pixel data" % path)
    return width, height, raw


def driven_from_outside(build):
    """Offline and online through the control client, a picture, then the close."""
    run = Run(build, "host_client")
    run.start("--answer", "1")
    try:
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
        run.send("close")
        code = run.wait(60)
    except BaseException:
        if run.host and run.host.poll() is None:
            run.host.kill()
        raise
    check(code == 0, "the host ended with %d" % code)
    log = run.finish()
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    scenarios = [driven_from_outside, driven_by_script, failing_script]
    failed = 0
    for scenario in scenarios:
        start = time.time()
        try:
            scenario(args.build)
            print("PASS %s (%.1f s)" % (scenario.__name__, time.time() - start))
        except (Failure, subprocess.TimeoutExpired, OSError) as e:
            failed += 1
            print("FAIL %s: %s" % (scenario.__name__, e))
    print("%d passed, %d failed" % (len(scenarios) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
