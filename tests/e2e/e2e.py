"""Runs the real program under Xvfb on a copy of the demo installation and
drives it with xdotool as an operator would."""
import functools
import json
import os
import random
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

TWIPS_PER_PIXEL = 15
# The desktop of the people who use the program: a French locale, whose
# numbers take a decimal comma.
LOCALE = "fr_FR.UTF-8"


@functools.lru_cache(maxsize=None)
def locale_present(name):
    """Whether the system has the locale (scripts/deps.sh makes it); asked
    once per test program."""
    out = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    wanted = name.lower().replace("utf-8", "utf8")
    return any(l.lower().replace("utf-8", "utf8") == wanted for l in out)


class Session:
    """An X server of our own, a working copy of the demo, and the program
    (the one built, or `program`). In the program's arguments, {tmp} stands
    for the session's own folder. The program runs under `locale`. With
    `window_manager`, openbox manages the server's windows before the program
    starts. `environment`, a function of the session, starts what else the
    program is to run in and gives its environment in place of the one made
    here (a Wayland session: `wayland`)."""

    def __init__(self, extra_args=(), prepare=None, program=None, locale=LOCALE, window_manager=False,
                 environment=None):
        if locale not in ("C", "POSIX") and not locale_present(locale):
            raise AssertionError("the locale %s is missing: scripts/deps.sh makes it" % locale)
        self.tmp = tempfile.mkdtemp(prefix="ihm-e2e-")
        self.demo = os.path.join(self.tmp, "demo")
        shutil.copytree(os.environ["IHM_DEMO"], self.demo, symlinks=True)
        # What must run before the program, on the demo copy (a simulated machine).
        self.helpers = list(prepare(self) if prepare else ())
        self.xvfb, self.display = self._start_xvfb()
        # The locale as a desktop session gives it: LANG alone.
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANGUAGE"}
        self.env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", LANG=locale)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.args = [program or os.environ["IHM_PROGRAM"], "--settings", os.path.join(self.demo, "ihm.ini"),
                     *[a.replace("{tmp}", self.tmp) for a in extra_args]]
        self.relaunches = 0
        self.log = None
        self.program = None
        self.wm = None
        try:
            if window_manager:
                self.wm = self._start_window_manager()
            if environment:
                self.env = environment(self)
        except BaseException:
            self.close()
            raise
        self._launch()

    def _launch(self):
        if self.log:
            self.log.close()
        self.log = open(os.path.join(self.tmp, "program.log"), "w")
        self.program = subprocess.Popen(self.args, env=self.env, stdout=self.log, stderr=subprocess.STDOUT)

    def _relaunched(self):
        """On a loaded machine the X server now and then refuses a client's
        first connection; the program then ends before doing anything, and is
        started again (twice at most)."""
        if self.relaunches < 2 and "could not connect to display" in self.program_output():
            self.relaunches += 1
            self._launch()
            return True
        return False

    @staticmethod
    def _start_xvfb():
        # A display number drawn at random, far from the low numbers that
        # servers of tests run side by side take and give back in turn (a
        # server going away removes the socket of the same number).
        for _ in range(50):
            display = random.randint(100, 30000)
            read_fd, write_fd = os.pipe()
            proc = subprocess.Popen(
                ["Xvfb", ":%d" % display, "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp"],
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_fd)
            number = b""
            while not number.endswith(b"\n"):
                chunk = os.read(read_fd, 16)
                if not chunk:
                    break
                number += chunk
            os.close(read_fd)
            if number.endswith(b"\n") and Session._answers(":" + number.decode().strip()):
                return proc, ":" + number.decode().strip()
            proc.kill()  # that number was taken, or the server does not answer: another one
            proc.wait()
        raise RuntimeError("Xvfb did not start")

    @staticmethod
    def _answers(display):
        env = dict(os.environ, DISPLAY=display)
        for _ in range(20):
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return True
            time.sleep(0.1)
        return False

    def _start_window_manager(self):
        """Openbox on the session's server, with its own settings (none of the
        user's), once it manages the root window."""
        env = dict(self.env, XDG_CONFIG_HOME=os.path.join(self.tmp, "wm-config"),
                   XDG_CACHE_HOME=os.path.join(self.tmp, "wm-cache"))
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        end = time.time() + 30
        while "window id #" not in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK"):
            if time.time() > end or wm.poll() is not None:
                wm.kill()
                wm.wait()
                raise AssertionError("openbox did not start")
            time.sleep(0.1)
        return wm

    def close(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        for helper in self.helpers:
            if helper.poll() is None:
                helper.terminate()
                helper.wait(timeout=10)
        if self.wm and self.wm.poll() is None:
            self.wm.terminate()
            self.wm.wait(timeout=10)
        self.xvfb.terminate()
        self.xvfb.wait()
        if self.log:
            self.log.close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def program_output(self):
        self.log.flush()
        with open(os.path.join(self.tmp, "program.log")) as f:
            return f.read()

    # ---- X -------------------------------------------------------------
    def xdotool(self, *args, check=True):
        r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=60)
        if check and r.returncode != 0:
            raise RuntimeError("xdotool %s failed: %s" % (" ".join(args), r.stderr))
        return r.stdout

    def xprop(self, *args):
        return subprocess.run(["xprop", *args], env=self.env, capture_output=True, text=True, timeout=60).stdout

    def stacking(self):
        """The windows the window manager manages, bottom first, as xdotool
        names them."""
        out = self.xprop("-root", "_NET_CLIENT_LIST_STACKING")
        return [str(int(w, 16)) for w in out.split("#", 1)[1].replace(",", " ").split()] if "#" in out else []

    def wait_window(self, title, timeout=60):
        """The id of the shown window whose title is exactly `title`. A window
        without a title ("") is one of the program's shown windows that Qt
        names after the program for the window manager."""
        end = time.time() + timeout
        while time.time() < end:
            if self.program.poll() is not None and not self._relaunched():
                raise AssertionError("the program ended (%s):\n%s" % (self.program.returncode, self.program_output()))
            if title:
                out = self.xdotool("search", "--onlyvisible", "--name", "^%s$" % title, check=False).split()
            else:
                name = os.path.basename(self.args[0])
                out = [w for w in self.xdotool("search", "--onlyvisible", "--pid", str(self.program.pid),
                                               check=False).split()
                       if self.xdotool("getwindowname", w, check=False).strip() in ("", name)]
            if out:
                return out[0]
            time.sleep(0.1)
        raise AssertionError("no window %r after %ss:\n%s" % (title, timeout, self.program_output()))

    def window_gone(self, title, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            if not self.xdotool("search", "--onlyvisible", "--name", "^%s$" % title, check=False).split():
                return True
            time.sleep(0.1)
        return False

    def geometry(self, window):
        """Where a window stands on the screen, and its size. xdotool counts
        twice the offset of a window in the frame that a window manager puts
        it in (weston's, under XWayland); xwininfo does not."""
        out = subprocess.run(["xwininfo", "-id", window], env=self.env, capture_output=True, text=True,
                             timeout=60, check=True).stdout
        values = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def click_twips(self, window, left, top, width, height, border_px=3, title_px=0):
        """Clicks the centre of a control placed in twips on a form's client area."""
        x, y, _, _ = self.geometry(window)
        cx = x + border_px + round((left + width / 2) / TWIPS_PER_PIXEL)
        cy = y + border_px + title_px + round((top + height / 2) / TWIPS_PER_PIXEL)
        self.xdotool("mousemove", "--sync", str(cx), str(cy))
        self.xdotool("click", "1")

    def key(self, *keys):
        self.xdotool("key", "--delay", "60", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "60", text)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, timeout=60, check=False)

    def dump(self, path, timeout=30):
        """Asks the program for its snapshot (SIGUSR1) and reads it."""
        def stamp():
            st = os.stat(path)
            return st.st_ino, st.st_mtime_ns
        before = stamp() if os.path.exists(path) else None
        self.program.send_signal(signal.SIGUSR1)
        end = time.time() + timeout
        while time.time() < end:
            if os.path.exists(path) and stamp() != before:
                with open(path) as f:
                    return json.load(f)
            time.sleep(0.05)
        raise AssertionError("no snapshot in %s:\n%s" % (path, self.program_output()))

    def dump_until(self, path, condition, timeout=30):
        """Snapshots until one meets `condition` (the operator's clicks may
        not have reached the program yet); returns it."""
        end = time.time() + timeout
        while True:
            snap = self.dump(path)
            if condition(snap):
                return snap
            if time.time() > end:
                raise AssertionError("no snapshot as expected after %ss: %s" % (timeout, json.dumps(snap)[:2000]))
            time.sleep(0.1)

    def wait_exit(self, timeout=30):
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end:\n" + self.program_output())


# ---- The simulated machine ---------------------------------------------------
def simulator(*options):
    """A `prepare` hook that starts the simulated machine on the demo copy's
    settings (its ports, its log), with extra options."""
    def start(session):
        session.sim_log = os.path.join(session.demo, "ports", "simmachine.log")
        sim = subprocess.Popen(
            [os.environ["IHM_SIMMACHINE"], "--settings", os.path.join(session.demo, "ihm.ini"), *options],
            stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        end = time.time() + 20
        while not os.path.islink(os.path.join(session.demo, "ports", "COM2")):
            if time.time() > end or sim.poll() is not None:
                raise AssertionError("the simulated machine did not start")
            time.sleep(0.05)
        return [sim]
    return start


def simulator_log(session):
    """The simulator's log lines, without their times."""
    with open(session.sim_log, encoding="utf-8") as f:
        return [line.split(" ", 1)[1].rstrip("\n") for line in f if " " in line]


def wait_log(session, text, count=1, timeout=60):
    """Waits until `text` is in `count` lines of the simulator's log."""
    end = time.time() + timeout
    while time.time() < end:
        if sum(text in line for line in simulator_log(session)) >= count:
            return
        time.sleep(0.1)
    raise AssertionError("%r not %d times in the simulator's log:\n%s" % (text, count, "\n".join(simulator_log(session))))


# ---- A Wayland session --------------------------------------------------------
def wayland(session):
    """An `environment` hook: a Wayland session with XWayland, as on a
    desktop of today, in which Qt would take Wayland: weston shown in a window
    on the session's X server (on its headless output, which has no pointer,
    XWayland dies at the first click xdotool sends), and the program with
    WAYLAND_DISPLAY and DISPLAY (weston's XWayland) both set and
    QT_QPA_PLATFORM unset. A missing weston, XWayland or Qt's Wayland platform
    fails the test."""
    for program in ("weston", "Xwayland"):
        if not shutil.which(program):
            raise AssertionError("%s not found: the Wayland session needs weston and xwayland "
                                 "(scripts/deps.sh installs them)" % program)
    runtime = os.path.join(session.tmp, "run")
    os.mkdir(runtime, 0o700)
    log = os.path.join(session.tmp, "weston.log")
    env = dict(session.env, DISPLAY=session.display, XDG_RUNTIME_DIR=runtime)
    env.pop("WAYLAND_DISPLAY", None)
    weston = subprocess.Popen(
        ["weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland", "--socket=wayland-ihm",
         "--width=1280", "--height=1024", "--no-config", "--idle-time=0", "--log=" + log],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
    session.helpers.append(weston)
    # XWayland's display, the first free number (its socket in /tmp/.X11-unix,
    # which the session's Xvfb has made), once weston listens there.
    end = time.time() + 30
    while True:
        text = ""
        if os.path.exists(log):
            with open(log) as f:
                text = f.read()
        found = re.search(r"xserver listening on display (:\d+)", text)
        if found and os.path.exists(os.path.join(runtime, "wayland-ihm")):
            break
        if weston.poll() is not None or time.time() > end:
            raise AssertionError("weston did not start with XWayland:\n" + text)
        time.sleep(0.1)
    env = dict(session.env, WAYLAND_DISPLAY="wayland-ihm", DISPLAY=found.group(1), XDG_RUNTIME_DIR=runtime,
               XDG_SESSION_TYPE="wayland")
    env.pop("QT_QPA_PLATFORM", None)
    session.display = found.group(1)
    # Qt's Wayland platform is there and reaches weston: told to, the
    # program takes it.
    check = subprocess.run([session.args[0], "--help"], env=dict(env, QT_QPA_PLATFORM="wayland"),
                           capture_output=True, text=True, timeout=60)
    if check.returncode != 0:
        raise AssertionError("Qt's Wayland platform did not start in weston (qt6-wayland, installed by "
                             "scripts/deps.sh):\n" + check.stdout + check.stderr)
    return env


def control(snapshot, form, name, index=None):
    """A control of a form in a snapshot."""
    f = next(f for f in snapshot["forms"] if f["name"] == form)
    return next(c for c in f["controls"] if c["name"] == name and c["index"] == index)


class E2ETest(unittest.TestCase):
    args = ()
    prepare = None
    locale = LOCALE
    window_manager = False
    environment = None

    def setUp(self):
        self.s = Session(self.args, type(self).prepare, locale=self.locale, window_manager=self.window_manager,
                         environment=type(self).environment)

    def tearDown(self):
        self.s.close()
