"""The cutter panel in the real program against the simulated machine: start,
the activity bar, stop, start again and exit while the bar runs; the
simulator's log holds the frames in order, and the snapshots the panel's
buttons and bar."""
import os
import time
import unittest

from e2e import E2ETest, simulator, simulator_log, wait_log

BORDER = 3
TITLE = 19
MARCHE = (3000, 840, 3870, 720)
ARRET = (3000, 840, 3915, 720)  # at the place of start
SORTIR = (3000, 4440, 3915, 780)


def panel(snapshot):
    return next((f for f in snapshot["forms"] if f["name"] == "InMassi"), None)


def shown(form, name):
    return next(c for c in form["controls"] if c["name"] == name)["visible"]


def blocks_lit(form):
    return sum(c["visible"] for c in form["controls"] if c["name"] == "Evolu")


class CutterPanel(E2ETest):
    prepare = simulator("--c4", "", "--delay", "100", "--move", "1500")
    args = ("--screen", "InMassi", "--state", "MargeurDecoupeuse=3", "--dump", "{tmp}/instantane.json")

    def snapshot_until(self, condition):
        """The panel in the first snapshot where `condition` holds for it."""
        return panel(self.s.dump_until(os.path.join(self.s.tmp, "instantane.json"),
                                       lambda snap: panel(snap) is not None and condition(panel(snap))))

    def click(self, window, place, frame, count, before):
        """Clicks `place` until the simulator has `frame` `count` times; clicks
        again only when the panel still shows what it showed before (a loaded
        machine may lose a click)."""
        end = time.time() + 60
        while True:
            self.s.click_twips(window, *place, BORDER, TITLE)
            try:
                wait_log(self.s, frame, count=count, timeout=10)
                return
            except AssertionError:
                if time.time() > end or not shown(self.snapshot_until(lambda f: True), before):
                    raise

    def test_start_stop_start_exit(self):
        window = self.s.wait_window("Découpeuse    M 3")  # UI text 176 of the demo
        form = self.snapshot_until(lambda f: shown(f, "Marche_Decoupeuse"))
        self.assertEqual(form["caption"], "Découpeuse    M 3")
        self.assertFalse(shown(form, "Arret_decoupeuse"))

        self.click(window, MARCHE, "cartes <- [3, 74, 0]", 2, "Marche_Decoupeuse")
        # One block a half second: two or more after a little while.
        form = self.snapshot_until(lambda f: blocks_lit(f) >= 2)
        self.assertTrue(shown(form, "Arret_decoupeuse"))
        self.assertFalse(shown(form, "Marche_Decoupeuse"))

        self.click(window, ARRET, "cartes <- [3, 8, 0]", 1, "Arret_decoupeuse")
        # The stop empties the bar block by block, letting the loop run
        # between them: a snapshot may come in the middle.
        form = self.snapshot_until(lambda f: shown(f, "Marche_Decoupeuse") and blocks_lit(f) == 0)
        self.assertFalse(shown(form, "Arret_decoupeuse"))

        self.click(window, MARCHE, "cartes <- [3, 74, 0]", 4, "Marche_Decoupeuse")
        self.snapshot_until(lambda f: blocks_lit(f) >= 1)
        self.click(window, SORTIR, "cartes <- [2, 8, 0]", 1, "Sortir_Form")  # while the bar runs
        self.assertEqual(self.s.wait_exit(), 0)

        received = [line.split("<- ", 1)[1] for line in simulator_log(self.s) if line.startswith("cartes <- ")]
        start = ["[3, 76, 0]", "[3, 76, 0]", "[3, 74, 0]", "[3, 74, 0]"]
        self.assertEqual(received, start + ["[3, 75, 0]", "[3, 8, 0]"] + start +
                         ["[3, 8, 0]", "[1, 8, 0]", "[2, 8, 0]"])


if __name__ == "__main__":
    unittest.main()
