"""Launch time and peak memory, under Xvfb, in one run (bench/launch_time.sh
builds the programs and runs this).

Each round launches, in turn: a bare Qt window, a bare Qt window showing one
line of text (a window that draws text loads the font system, as every
screen of ours does), the program's start screen, and each screen opened by
name (--screen), the pocket screen with the simulated machine running. A
launch is timed from its start to a window of it being shown; its peak
memory (max RSS, VmHWM) is read a moment later, once the window is drawn.
The medians of the rounds are printed beside both anchors of the same run.
A launch that ends without a window is told apart: one that could not reach
the X server, and a screen that needs state (--state) to open.

Usage: launch_time.py BUILD_DIR DEMO_DIR ROUNDS [SCREEN...]
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SETTLE = 0.5  # seconds between the window shown and the memory read
TIMEOUT = 30  # seconds a launch may take to show a window
PICTURE_HEAVY = ["defmarg", "defMID_TIER", "Affranchisseuse", "DefPrioM1M2", "UtilF"]
# What the opener of a screen must set for it to open at all.
OPENER_STATE = {"defmarg": ["--state", "nummarg=1"], "defMID_TIER": ["--state", "nummarg=1"]}
# The parts of a process's memory, by the mapping they live in, and their
# column headings.
PARTS = ["program", "libraries", "image plugins", "fonts", "heap and anonymous", "X shared memory"]
HEADINGS = ["program", "libraries", "img plugins", "fonts", "heap+anon", "X shm"]


def part_of(name, programs):
    if not name or name.startswith("[heap]") or name.startswith("[stack]") or name.startswith("[anon"):
        return "heap and anonymous"
    if "memfd:xorg" in name or "SYSV" in name or name.startswith("/dev/shm"):
        return "X shared memory"
    if os.path.realpath(name) in programs:
        return "program"
    if "/imageformats/" in name or re.search(r"lib(jpeg|tiff|webp|mng|jasper|gif)", name):
        return "image plugins"
    if "/fonts/" in name or ("fontconfig" in name and name.endswith(".cache-8")):
        return "fonts"
    return "libraries"


def memory_parts(pid, programs):
    parts = dict.fromkeys(PARTS, 0)
    name = ""
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                fields = line.split(None, 5)
                name = fields[5].strip() if len(fields) > 5 else ""
            elif line.startswith("Rss:"):
                parts[part_of(name, programs)] += int(line.split()[1])
    return parts


def peak_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


class Launch:
    """One launch: shown (ms, peak kB, parts), or why it showed nothing."""

    def __init__(self, cmd, env, log, programs):
        self.ms = self.peak = None
        self.parts = {}
        self.why = ""
        with open(log, "w") as out:
            t0 = time.monotonic()
            proc = subprocess.Popen(cmd, env=env, stdout=out, stderr=subprocess.STDOUT)
            try:
                while True:
                    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                                           env=env, capture_output=True)
                    if found.returncode == 0 and found.stdout.strip():
                        self.ms = (time.monotonic() - t0) * 1000
                        time.sleep(SETTLE)
                        self.peak = peak_kb(proc.pid)
                        self.parts = memory_parts(proc.pid, programs)
                        return
                    status = proc.poll()
                    if status is not None:
                        with open(log, errors="replace") as f:
                            text = f.read()
                        if "could not connect to display" in text:
                            self.why = "could not reach the X server"
                        else:
                            last = text.strip().splitlines()[-1:] or [""]
                            self.why = "ended with status %d before a window showed: the screen needs state " \
                                       "(--state)%s" % (status, " [" + last[0][:60] + "]" if last[0] else "")
                        return
                    if time.monotonic() - t0 > TIMEOUT:
                        self.why = "no window after %d s" % TIMEOUT
                        return
                    # not too often: a flood of connections can keep the program's own out
                    time.sleep(0.02)
            finally:
                if proc.poll() is None:
                    proc.terminate()
                    try:
                        proc.wait(5)
                    except subprocess.TimeoutExpired:
                        proc.kill()
                        proc.wait()


def start_xvfb():
    for _ in range(50):
        display = 200 + int.from_bytes(os.urandom(2), "little") % 20000
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", ":%d" % display, "-displayfd", str(w), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=(w,), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            got = f.readline().strip()
        if got:
            return xvfb, ":" + got
        xvfb.wait()
    sys.exit("Xvfb did not start")


def median(values):
    return statistics.median(values) if values else None


def main():
    build, demo, rounds = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3])
    wanted = sys.argv[4:]
    here = os.path.dirname(os.path.abspath(__file__))
    screens = []
    for path in sorted(os.listdir(os.path.join(here, "..", "src", "app"))):
        if path.startswith("ecrans_") and path.endswith(".cpp"):
            with open(os.path.join(here, "..", "src", "app", path)) as f:
                screens += re.findall(r't\["([A-Za-z0-9_]+)"\]', f.read())
    if wanted:
        screens = [s for s in screens if s in wanted]

    ihm = os.path.join(build, "src", "app", "ihm")
    bare = os.path.join(build, "bench", "bare_qt_window")
    programs = {os.path.realpath(ihm), os.path.realpath(bare),
                os.path.realpath(os.path.join(build, "src", "ui_qt", "libihm_qt_printer.so"))}
    work = tempfile.mkdtemp(prefix="ihm-bench-launch-")
    settings = os.path.join(work, "demo", "ihm.ini")
    items = [("bare Qt window", [bare]), ("bare Qt window, one line of text", [bare, "--text"]),
             ("start screen (no --screen)", [ihm, "--settings", settings])]
    items += [("--screen " + s, [ihm, "--settings", settings, "--screen", s] + OPENER_STATE.get(s, []))
              for s in screens]
    results = {name: [] for name, _ in items}
    helpers = []
    try:
        shutil.copytree(demo, os.path.join(work, "demo"), symlinks=True)
        # The simulated machine, for the pocket screen and the machine tests.
        helpers.append(subprocess.Popen(
            [os.path.join(build, "tools", "simmachine", "simmachine"), "--settings", settings],
            cwd=os.path.join(work, "demo"), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        xvfb, display = start_xvfb()
        helpers.append(xvfb)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        ports = os.path.join(work, "demo", "ports")
        for _ in range(50):
            if os.path.isdir(ports) and any(n.startswith("COM") for n in os.listdir(ports)):
                break
            time.sleep(0.1)
        for r in range(rounds):
            for name, cmd in items:
                launch = Launch(cmd, env, os.path.join(work, "launch.log"), programs)
                # A launch the X server refused is made again (twice at most).
                for _ in range(2):
                    if launch.why != "could not reach the X server":
                        break
                    results[name].append(launch)
                    launch = Launch(cmd, env, os.path.join(work, "launch.log"), programs)
                results[name].append(launch)
            print("round %d of %d done" % (r + 1, rounds), flush=True)
    finally:
        for helper in helpers:
            helper.terminate()
            helper.wait()
        shutil.rmtree(work, ignore_errors=True)

    def shown(name):
        return [l for l in results[name] if l.ms is not None]

    def med(name, what):
        return median([getattr(l, what) for l in shown(name)])

    bare_ms, text_ms = med("bare Qt window", "ms"), med("bare Qt window, one line of text", "ms")
    bare_kb, text_kb = med("bare Qt window", "peak"), med("bare Qt window, one line of text", "peak")
    if None in (bare_ms, text_ms, bare_kb, text_kb):
        sys.exit("an anchor never showed its window")
    print()
    print("Launch to window shown, and peak memory (max RSS) %.1f s after, under Xvfb;" % SETTLE)
    print("medians of %d rounds, every launch in turn; ratios to the anchors of the same run:" % rounds)
    print("  %-36s %8s %7s %7s %10s %7s %7s" % ("", "time", "x bare", "x text", "peak RSS", "x bare", "x text"))
    for name, _ in items:
        done = shown(name)
        x_refused = sum(1 for l in results[name] if l.why == "could not reach the X server")
        note = " (%d launches could not reach the X server, made again)" % x_refused if x_refused else ""
        if not done:
            whys = sorted({l.why for l in results[name]})
            print("  %-36s no window: %s%s" % (name, "; ".join(whys), note))
            continue
        ms, kb = med(name, "ms"), med(name, "peak")
        print("  %-36s %5.0f ms %7.2f %7.2f %7.1f MB %7.2f %7.2f%s" % (
            name, ms, ms / bare_ms, ms / text_ms, kb / 1024, kb / bare_kb, kb / text_kb, note))

    print()
    print("What the peak memory holds beyond the bare window with text (MB, medians):")
    print("  %-30s %7s" % ("", "total") + "".join(" %11s" % h for h in HEADINGS))
    text_parts = {p: median([l.parts[p] for l in shown("bare Qt window, one line of text")]) for p in PARTS}
    for name in ["start screen (no --screen)"] + ["--screen " + s for s in PICTURE_HEAVY if s in screens]:
        if not shown(name):
            continue
        parts = {p: median([l.parts[p] for l in shown(name)]) for p in PARTS}
        print("  %-30s %7.1f" % (name, (med(name, "peak") - text_kb) / 1024) +
              "".join(" %11.1f" % ((parts[p] - text_parts[p]) / 1024) for p in PARTS))
    print("  (total: the peak; the parts: what is resident of each kind when measured: the program's own\n"
          "  code and data, other libraries, image plugins and their codecs, fonts, heap and anonymous\n"
          "  memory (decoded pictures among it), memory shared with the X server (the window's image))")


if __name__ == "__main__":
    main()
