"""The pocket screen in the real program against the simulated machine: the
opening sequence, an initialisation that the simulated pocket unit answers,
the pockets' states shown, then Valider; the simulator's log holds the
frames."""
import json
import os
import subprocess
import time
import unittest

from e2e import E2ETest, simulator, simulator_log, wait_log

BORDER = 3
TITLE = 19


class PocketScreen(E2ETest):
    prepare = simulator("--c4", "", "--delay", "100", "--move", "1500")

    @property
    def args(self):
        return ("--screen", "PochePliage", "--state", "TabPli(1)=500", "--dump",
                os.path.join(os.environ.get("TMPDIR", "/tmp"), "poche-e2e-%d.json" % os.getpid()))

    def dump(self):
        path = self.args[-1]
        before = os.path.getmtime(path) if os.path.exists(path) else 0
        self.s.program.send_signal(10)  # SIGUSR1
        end = time.time() + 20
        while time.time() < end:
            if os.path.exists(path) and os.path.getmtime(path) != before:
                try:
                    with open(path, encoding="utf-8") as f:
                        return json.load(f)
                except ValueError:
                    pass
            time.sleep(0.1)
        raise AssertionError("no snapshot")

    def test_initialisation_answered_then_valider(self):
        window = self.s.wait_window("Poches de pliage")
        # The opening sequence ends with the pocket unit's block, sent twice.
        wait_log(self.s, "cartes <- [6, 20, 68,", count=2)
        # Initialisation (again if a loaded machine lost the click).
        end = time.time() + 60
        while True:
            self.s.click_twips(window, 11160, 1800, 3000, 1095, BORDER, TITLE)
            clicked = time.time()
            try:
                wait_log(self.s, "cartes <- [6, 50, 13, 65,", timeout=5)
                break
            except AssertionError:
                if time.time() > end:
                    raise
        wait_log(self.s, "cartes <- [6, 51, 1, 1]")
        snapshot = self.dump()
        state = snapshot["state"]
        self.assertEqual((state["EtatPocheH"], state["EtatPocheB"]), (2, 2))
        self.assertEqual((state["ConsignePH"], state["ConsignePB"]), (120, 95))
        form = next(f for f in snapshot["forms"] if f["name"] == "PochePliage")
        label = next(c for c in form["controls"] if c["name"] == "affichCBTest")
        self.assertTrue(label["visible"])
        self.assertTrue(label["caption"].startswith("Fin Positionnement Poche du"))

        # The initialisation locks the guarded buttons, Valider among them, for
        # 10 s from when the program took the click: Valider again until it
        # is taken, as an operator would.
        time.sleep(max(0.0, clicked + 10.5 - time.time()))
        end = time.time() + 90
        while self.s.program.poll() is None and time.time() < end:
            try:
                self.s.click_twips(window, 240, 8040, 2295, 720, BORDER, TITLE)  # Valider
            except RuntimeError:
                break  # the window went away meanwhile
            try:
                self.s.program.wait(timeout=3)
            except subprocess.TimeoutExpired:
                pass
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("TabPli(1)=500", self.s.program_output())

        log = simulator_log(self.s)
        received = [line.split("<- ", 1)[1] for line in log if line.startswith("cartes <- ")]
        self.assertEqual(received[0], "[0, 85, 0]")
        init = received.index("[6, 50, 13, 65, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]")
        self.assertEqual(received[init + 1:init + 3], ["[6, 19, 0]", "[6, 51, 1, 1]"])
        self.assertEqual(received[init + 3:], ["[1, 8, 0]", "[2, 8, 0]", "[3, 8, 0]", "[4, 8, 0]",
                                               "[5, 8, 0]", "[6, 8, 0]"])
        sent = [line for line in log if line.startswith("cartes -> ")]
        self.assertTrue(any("[6, 51, 1, 1]" in line for line in sent))
        self.assertTrue(any("[6, 52, 1, 1]" in line for line in sent))


if __name__ == "__main__":
    unittest.main()
