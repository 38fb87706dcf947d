"""The flip-flop screen opened by name in the real program: pairs answered
Oui or Non, Valider, and the flip-flop mask the program leaves."""
import json
import os
import subprocess
import tempfile
import unittest

from e2e import E2ETest

BORDER = 3
TITLE = 19
TITRE = "Fonctionnement en Flip Flop"  # UI text 214 of the demo


def place(*parents_and_control):
    """Left and top of a control on the form: its own place plus its frames'."""
    return sum(p[0] for p in parents_and_control), sum(p[1] for p in parents_and_control)


FRAME_M1M2 = (225, 45)
AFF_M1M2 = (150, 135)
FRAME_M3M4 = (225, 3015)
AFF_M3M4 = (150, 630)
OUI = (240, 330)
NON = (2040, 330)
OPTION = (1560, 375)
BOUTON = (2295, 720)


class FlipFlopOnTheDemo(E2ETest):
    """The demo offers M1/M2, M3/M4 and M5/M6: the wide layout."""
    args = ("--screen", "Basculement")

    def test_oui_for_m3m4_sets_its_bit(self):
        window = self.s.wait_window(TITRE)
        self.s.click_twips(window, *place(FRAME_M3M4, AFF_M3M4, OUI), *OPTION, BORDER, TITLE)
        self.s.click_twips(window, 600, 5760, *BOUTON, BORDER, TITLE)  # Valider
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("OptionsBascul=2", self.s.program_output())


def program_knows(option):
    r = subprocess.run([os.environ["IHM_PROGRAM"], "--help"], capture_output=True, text=True, timeout=60,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    return option in r.stdout + r.stderr


class FlipFlopOnAJobState(E2ETest):
    """M1/M2 and M3/M4 offered, M5/M6 not: Valider writes the offered pairs
    and keeps the bit of the pair not offered."""

    def setUp(self):
        if not program_knows("--state") or not program_knows("--dump"):
            self.skipTest("this build has no --state and --dump")
        self.dossier = tempfile.mkdtemp(prefix="ihm-e2e-dump-")
        self.dump = os.path.join(self.dossier, "etat.json")
        self.args = ("--screen", "Basculement",
                     "--state", "BascM1M2Possible=1", "--state", "BascM3M4Possible=1",
                     "--state", "BascM5M6Possible=0", "--state", "OptionsBascul=5",
                     "--dump", self.dump)
        super().setUp()

    def test_pairs_at_oui_and_non_in_the_mask(self):
        window = self.s.wait_window(TITRE)
        _, _, w, h = self.s.geometry(window)
        self.assertEqual(w, round(8955 / 15))
        # M1/M2 opens at Oui from the mask: answer Non; M3/M4 Oui.
        self.s.click_twips(window, *place(FRAME_M1M2, AFF_M1M2, NON), *OPTION, BORDER, TITLE)
        self.s.click_twips(window, *place(FRAME_M3M4, AFF_M3M4, OUI), *OPTION, BORDER, TITLE)
        self.s.click_twips(window, 240, 5760, *BOUTON, BORDER, TITLE)  # Valider, narrow window
        self.assertEqual(self.s.wait_exit(), 0)
        with open(self.dump, encoding="utf-8") as f:
            etat = json.load(f)["state"]
        self.assertEqual(etat["OptionsBascul"], 0x02 | 0x04)
        self.assertEqual(etat["FinDialogue"], 1)
        self.assertEqual(etat["ValideDialogue"], 1)


if __name__ == "__main__":
    unittest.main()
