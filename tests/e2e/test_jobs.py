"""The job choice in the real program on the demo: a step and Valider, the
job list printed to a PDF file and a row chosen, the same print from a copy
of the program in another folder, the list printed into a missing folder of
a long path (the box on the screen, Escape), the weight question seen in the
snapshot and answered by click, Return, Tab and the arrow keys (Escape does
nothing), Annuler by opening mode, the state set and dumped round trip, the
main menu closed with Escape, and a bad state refused."""
import json
import os
import shlex
import shutil
import subprocess
import tempfile
import time
import unittest

from e2e import E2ETest, Session

BORDER = 3
TITLE = 19
CHOIX = "Choix de l'application"
# Places in twips on the job choice screen.
IMAGE2 = (7035, 240, 480, 480)
LISTE = (360, 3600, 3000, 720)
VALIDER = (360, 4860, 2700, 720)
ANNULER = (3720, 4860, 2700, 720)
# On the job list, in the demo's large layout (its screen is 1280 x 1024).
IMPRIMER = (8800, 14000, 1800, 600)


def open_list(s):
    """The job choice's window and the job list opened from it."""
    window = s.wait_window(CHOIX)
    s.click_twips(window, *LISTE, BORDER, TITLE)
    return window, s.wait_window("Liste des applications")


def print_list(s):
    """The job list opened and printed; the job choice's window and the list's."""
    window, liste = open_list(s)
    s.click_twips(liste, *IMPRIMER, BORDER, TITLE)
    return window, liste


def printed_text(s):
    """The text of the PDF file liste.pdf of the session's folder, once written."""
    pdf = os.path.join(s.tmp, "liste.pdf")
    end = time.time() + 30
    while not os.path.exists(pdf) and time.time() < end:
        time.sleep(0.1)
    if not os.path.exists(pdf):
        raise AssertionError("no PDF file: " + s.program_output())
    return subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout


def control(snapshot, form, name):
    for f in snapshot["forms"]:
        if f["name"] == form:
            for c in f["controls"]:
                if c["name"] == name:
                    return c
    raise AssertionError("no control %s.%s in %s" % (form, name, [f["name"] for f in snapshot["forms"]]))


class StepAndValider(E2ETest):
    args = ("--screen", "EntreeNumAppli", "--dump", "{tmp}/instantane.json",
            "--state", "PdsEnveloppeV=12.5", "--state", "PdsEnveloppeVC4=40")

    def test_step_and_valider_choose_the_job(self):
        dump = os.path.join(self.s.tmp, "instantane.json")
        window = self.s.wait_window(CHOIX)
        # The demo's last job is 5, fourth of the list 1, 2, 3, 5, 8, ...
        self.assertEqual(control(self.s.dump(dump), "EntreeNumAppli", "ApplMemo")["text"], "5")
        self.s.click_twips(window, *IMAGE2, BORDER, TITLE)
        snap = self.s.dump_until(dump, lambda d: d["state"]["NumAppli"] != 5)
        self.assertEqual(control(snap, "EntreeNumAppli", "ApplMemo")["text"], "8")
        self.assertTrue(control(snap, "EntreeNumAppli", "IdentChoix")["text"].startswith("CONVOCATIONS"))
        self.assertEqual(snap["state"]["NumAppli"], 8)
        self.s.click_twips(window, *VALIDER, BORDER, TITLE)
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("NumAppli=8 PosAppli=5 ChoixAppliAnnule=0", self.s.program_output())
        with open(dump) as f:
            final = json.load(f)
        self.assertEqual(final["forms"], [])
        self.assertEqual(final["state"]["NumAppli"], 8)
        self.assertEqual(final["state"]["PosAppli"], 5)
        self.assertEqual(final["state"]["PdsEnveloppeV"], 12.5)  # a number with a point, whatever the locale
        # The debug line of the choice ends with the seconds since midnight, with a point.
        debug = os.path.join(self.s.demo, "C", "IHM", "debug")
        text = "".join(open(os.path.join(debug, n), encoding="cp1252").read()
                       for n in os.listdir(debug) if n.upper().startswith("DEBUG_HLD_"))
        self.assertRegex(text, r"(?m)Choix d application mémorisée N° 8 +\d+(\.\d+)?$")


class ListPrintedAndChosen(E2ETest):
    args = ("--screen", "EntreeNumAppli", "--set", "Impression.Fichier={tmp}/liste.pdf",
            "--dump", "{tmp}/instantane.json")

    def test_print_to_pdf_then_choose_a_row(self):
        def maps():
            with open("/proc/%d/maps" % self.s.program.pid) as f:
                return f.read()

        window, liste = open_list(self.s)
        # Qt Print Support comes with the first print.
        self.assertNotIn("libQt6PrintSupport", maps())
        self.s.click_twips(liste, *IMPRIMER, BORDER, TITLE)
        text = printed_text(self.s)
        self.assertIn("libQt6PrintSupport", maps())
        self.assertIn("Liste des applications", text)
        self.assertIn("| 005 | RELEVES BANCAIRES TRIMESTRE 1", text)
        self.assertIn("| 040 | RAPPORT ANNUEL / ACTIONNAIRES", text)
        # The third row (job 3): header 900 twips, rows of 600.
        self.s.click_twips(liste, 135 + 700, 900 + 2 * 600, 17500, 600, BORDER, TITLE)
        self.assertTrue(self.s.window_gone("Liste des applications"))
        snap = self.s.dump_until(os.path.join(self.s.tmp, "instantane.json"),
                                 lambda d: [f["name"] for f in d["forms"]] == ["EntreeNumAppli"])
        self.assertEqual(control(snap, "EntreeNumAppli", "ApplMemo")["text"], "3")
        self.assertEqual(snap["state"]["PosAppli"], 3)
        self.s.click_twips(window, *ANNULER, BORDER, TITLE)
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("NumAppli=3 PosAppli=3 ChoixAppliAnnule=1", self.s.program_output())


class PrintedFromACopyOfTheProgram(unittest.TestCase):
    """The program and its print module copied into another folder print
    from there: the module is the copy's, not the build's, also where /proc
    is missing and the copy was started by a relative path. A copy without
    its module says so when it prints, and prints nothing."""

    MODULE = os.path.basename(os.environ["IHM_PRINTER_MODULE"])
    # Starts the copy by its path relative to the folder it is started from,
    # in a user and mount namespace of its own.
    LANCEUR = """#!/bin/sh
cd {parent} || exit 1
exec unshare -Urm {relatif} "$@"
"""

    def session(self, with_module, without_proc=False):
        """The program copied into a folder of its own (with its module, or
        without), started on the job choice; the copy's folder."""
        dossier = tempfile.mkdtemp(prefix="ihm-copie-")
        self.addCleanup(shutil.rmtree, dossier, ignore_errors=True)
        programme = os.path.join(dossier, "ihm")
        shutil.copy2(os.environ["IHM_PROGRAM"], programme)
        if with_module:
            shutil.copy2(os.environ["IHM_PRINTER_MODULE"], os.path.join(dossier, self.MODULE))
        if without_proc:
            essai = subprocess.run(["unshare", "-Urm", "sh", "-c", "mount -t tmpfs aucun /proc"],
                                   capture_output=True, text=True)
            if essai.returncode != 0:
                self.skipTest("this system refuses a user namespace or a mount in it: " + essai.stderr.strip())
            lanceur = tempfile.mkdtemp(prefix="ihm-lanceur-")
            self.addCleanup(shutil.rmtree, lanceur, ignore_errors=True)
            programme = os.path.join(lanceur, "ihm")  # named as the program, whose windows it shows
            with open(programme, "w") as f:
                f.write(self.LANCEUR.format(parent=shlex.quote(os.path.dirname(dossier)),
                                            relatif=shlex.quote("./" + os.path.basename(dossier) + "/ihm")))
            os.chmod(programme, 0o755)
        s = Session(("--screen", "EntreeNumAppli", "--set", "Impression.Fichier={tmp}/liste.pdf",
                     "--dump", "{tmp}/instantane.json"), program=programme)
        self.addCleanup(s.close)
        return s, dossier

    def modules(self, s):
        """The print modules the program has mapped."""
        with open("/proc/%d/maps" % s.program.pid) as f:
            return {line.split()[-1] for line in f if self.MODULE in line}

    def test_the_copy_prints_the_job_list(self):
        s, dossier = self.session(with_module=True)
        print_list(s)
        self.assertIn("| 005 | RELEVES BANCAIRES TRIMESTRE 1", printed_text(s))
        self.assertEqual(self.modules(s), {os.path.realpath(os.path.join(dossier, self.MODULE))})

    def test_the_copy_prints_without_proc_started_by_a_relative_path(self):
        s, dossier = self.session(with_module=True, without_proc=True)
        s.wait_window(CHOIX)
        # An empty /proc in the program's namespace, mounted once it runs (the
        # address sanitizer of the tests' build reads /proc as it starts).
        subprocess.run(["nsenter", "--target", str(s.program.pid), "--user", "--mount",
                        "--preserve-credentials", "mount", "-t", "tmpfs", "aucun", "/proc"], check=True)
        print_list(s)
        self.assertIn("| 005 | RELEVES BANCAIRES TRIMESTRE 1", printed_text(s))
        self.assertEqual(self.modules(s), {os.path.realpath(os.path.join(dossier, self.MODULE))})

    def test_a_copy_without_its_module_says_so(self):
        s, dossier = self.session(with_module=False)
        print_list(s)
        snap = s.dump_until(os.path.join(s.tmp, "instantane.json"),
                            lambda d: any(f["name"] == "MsgBox" for f in d["forms"]))
        self.assertEqual(snap["forms"][-1]["controls"][0]["caption"],
                         "Impression impossible.\r\nModule d'impression introuvable : "
                         + os.path.join(dossier, self.MODULE))
        self.assertFalse(os.path.exists(os.path.join(s.tmp, "liste.pdf")))


class PrintIntoALongMissingFolder(E2ETest):
    """The job list printed into a missing folder whose path has 312
    characters: the box that says so is wrapped and lies wholly on the
    screen, where the snapshot says; Escape closes a box of OK alone."""
    FOLDER = "/ihm-absent/" + "Sous-dossier des impressions/" * 10
    FOLDER += "x" * (312 - len(FOLDER))
    args = ("--screen", "EntreeNumAppli", "--set", "Impression.Fichier=%s/liste.pdf" % FOLDER,
            "--dump", "{tmp}/instantane.json")

    def test_the_box_lies_on_the_screen_and_escape_closes_it(self):
        self.assertEqual(len(self.FOLDER), 312)
        dump = os.path.join(self.s.tmp, "instantane.json")
        window, _ = print_list(self.s)
        snap = self.s.dump_until(dump, lambda d: any(f["name"] == "MsgBox" for f in d["forms"]))
        box = snap["forms"][-1]
        self.assertEqual(box["name"], "MsgBox")
        self.assertTrue(box["controls"][0]["caption"].startswith("Impression impossible.\r\n"))
        self.assertIn(self.FOLDER[:100], box["controls"][0]["caption"])
        self.assertIn("\r\nChemin d'accès introuvable : ", box["controls"][0]["caption"])
        x, y, w, h = self.s.geometry(self.s.wait_window(""))
        self.assertEqual((x, y, w, h), tuple(round(box[k] / 15) for k in ("left", "top", "width", "height")))
        self.assertTrue(0 <= x and x + w <= 1280 and 0 <= y and y + h <= 1024, (x, y, w, h))
        # The text no wider than 5/8 of the screen, inside the box, above OK.
        message, ok = box["controls"][0], box["controls"][1]
        self.assertLessEqual(message["width"], 800 * 15)
        self.assertLessEqual(message["left"] + message["width"], box["width"] - 2 * BORDER * 15)
        self.assertLessEqual(message["top"] + message["height"], ok["top"])
        self.assertEqual(ok["caption"], "OK")
        self.s.key("Escape")
        self.s.dump_until(dump, lambda d: all(f["name"] != "MsgBox" for f in d["forms"]))
        # Back on the list: a row chosen closes it, then Annuler.
        liste = self.s.wait_window("Liste des applications")
        self.s.click_twips(liste, 135 + 700, 900 + 2 * 600, 17500, 600, BORDER, TITLE)
        self.assertTrue(self.s.window_gone("Liste des applications"))
        self.s.click_twips(window, *ANNULER, BORDER, TITLE)
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("NumAppli=3 PosAppli=3 ChoixAppliAnnule=1", self.s.program_output())


class WeightQuestion(E2ETest):
    """The question asked of an envelope of 1.5 g: Oui and Non, Non the
    default, no way out but the buttons. The C4 envelope weighs enough not
    to be asked of after Oui."""
    args = ("--screen", "EntreeNumAppli", "--state", "PdsEnveloppeV=1.5", "--state", "PdsEnveloppeVC4=40",
            "--dump", "{tmp}/instantane.json")

    def question(self):
        """Valider on the job choice; the snapshot once the question is up,
        and its window."""
        window = self.s.wait_window(CHOIX)
        self.s.click_twips(window, *VALIDER, BORDER, TITLE)
        snap = self.s.dump_until(os.path.join(self.s.tmp, "instantane.json"),
                                 lambda d: any(f["name"] == "MsgBox" for f in d["forms"]))
        return snap, self.s.wait_window("")  # the box has no title

    def answered(self, choice_cancelled):
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("ChoixAppliAnnule=%d" % choice_cancelled, self.s.program_output())

    def test_the_question_is_a_form_of_the_snapshot(self):
        snap, window = self.question()
        self.assertEqual([f["name"] for f in snap["forms"]], ["MsgBox"])
        box = snap["forms"][0]
        self.assertEqual(box["caption"], "")
        self.assertIn("Poids Enveloppe :1,5", box["controls"][0]["caption"])
        self.assertEqual([c["caption"] for c in box["controls"][1:]], ["Oui", "Non"])
        # The box stands where the snapshot says, and so do its buttons: a
        # click at the place of "Non" answers Non.
        x, y, w, h = self.s.geometry(window)
        self.assertEqual((x, y, w, h), tuple(round(box[k] / 15) for k in ("left", "top", "width", "height")))
        non = box["controls"][2]
        self.assertEqual(non["caption"], "Non")
        self.s.click_twips(window, non["left"], non["top"], non["width"], non["height"], BORDER, TITLE)
        self.answered(1)

    def test_return_answers_non_the_default(self):
        snap, _ = self.question()
        self.assertEqual([c["default"] for c in snap["forms"][0]["controls"][1:]], [False, True])
        self.s.key("Return")
        self.answered(1)

    def test_escape_does_nothing_and_tab_moves_to_oui(self):
        self.question()
        self.s.key("Escape")
        time.sleep(0.5)
        snap = self.s.dump(os.path.join(self.s.tmp, "instantane.json"))
        self.assertEqual([f["name"] for f in snap["forms"]], ["MsgBox"])
        self.s.key("Tab", "Return")  # from Non round to Oui
        self.answered(0)

    def test_arrow_keys_move_round_the_row(self):
        self.question()
        self.s.key("Left", "Right", "Right", "Return")  # Oui, Non, round to Oui
        self.answered(0)


class StateRoundTrip(unittest.TestCase):
    """A snapshot given back as the state gives the same snapshot."""

    def run_numappl(self, *args):
        s = Session(("--screen", "Numappl", "--dump", "{tmp}/instantane.json", *args))
        try:
            window = s.wait_window("Numéro d'application")
            snap = s.dump(os.path.join(s.tmp, "instantane.json"))
            s.click_twips(window, 3000, 2160, 2400, 720, BORDER, TITLE)  # Annuler
            self.assertEqual(s.wait_exit(), 0)
            return snap
        finally:
            s.close()

    def test_state_and_dump_round_trip(self):
        first = self.run_numappl("--state", "ListeAppli(0)=2", "--state", "ListeAppli(1)=4",
                                 "--state", "ListeAppli(2)=17", "--state", "PosAppli=2",
                                 "--state", "NumAppli=17", "--state", "PdsEnveloppeVC4=4.9",
                                 "--state", "EnregAppli.834=5020", "--state", "TempoSystem(7,3)=-2",
                                 "--state", "IdentifiantAppli=LOT É")
        self.assertEqual(control(first, "Numappl", "ApplMemo")["text"], "17")
        state = first["state"]
        self.assertEqual(state["PdsEnveloppeVC4"], 4.9)
        self.assertEqual(state["EnregAppli"][2 * 834:2 * 836], "9c13")
        self.assertEqual(state["TempoSystem"][7][3], -2)
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "ihm-e2e-etat-%d.json" % os.getpid())
        with open(path, "w") as f:
            json.dump(first, f)
        try:
            second = self.run_numappl("--state-file", path)
        finally:
            os.remove(path)
        self.assertEqual(second["state"], first["state"])
        self.assertEqual(second["forms"], first["forms"])


class OpeningModes(unittest.TestCase):
    """Annuler by the opening mode: 6 only hides the screen, 5 shows the main
    menu first; either way the program ends when the showing ends."""

    def test_hidden_or_through_the_main_menu(self):
        for mode, menu in (("6", False), ("5", True)):
            s = Session(("--screen", "EntreeNumAppli", "--state", "ModifAppli=" + mode))
            try:
                window = s.wait_window(CHOIX)
                s.click_twips(window, *ANNULER, BORDER, TITLE)
                if menu:
                    s.wait_window("Menu principal")
                    s.key("Escape")
                self.assertEqual(s.wait_exit(), 0, mode)
                self.assertIn("ChoixAppliAnnule=1", s.program_output())
            finally:
                s.close()


class MainMenuEscape(E2ETest):
    args = ("--screen", "MenuPrincipal")

    def test_escape_closes_the_menu(self):
        self.s.wait_window("Menu principal")
        self.s.key("Escape")
        self.assertEqual(self.s.wait_exit(), 0)


class BadState(unittest.TestCase):
    def test_refused_with_status_2(self):
        for bad in ("NumAppli=70000", "Inconnue=1", "ListeAppli(301)=1", "PdsEnveloppeV=abc"):
            r = subprocess.run([os.environ["IHM_PROGRAM"], "--screen", "EntreeNumAppli", "--state", bad],
                               capture_output=True, text=True, timeout=60,
                               env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            self.assertEqual(r.returncode, 2, bad)
            self.assertIn("--state : ", r.stderr)


if __name__ == "__main__":
    unittest.main()
