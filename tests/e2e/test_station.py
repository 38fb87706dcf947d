"""The station screen in the real program against the simulated station:
start (answered with a fault), actuator mode, the sensor polling ended by
"Fin Actionneurs", then Sortir; the simulator's log holds the commands."""
import time
import unittest

from e2e import E2ETest, control, simulator, simulator_log, wait_log

BORDER = 3
TITLE = 19
FORM = "StationF"


class StationScreen(E2ETest):
    prepare = simulator("--c4", "", "--delay", "50", "--station-fault", "3", "--sensors", "1001")
    args = ("--screen", "StationF", "--dump", "{tmp}/station.json")

    def click(self, window, left, top, width=3255, height=720):
        self.s.click_twips(window, left, top, width, height, BORDER, TITLE)

    def snapshot_until(self, condition):
        return self.s.dump_until(self.s.tmp + "/station.json", condition)

    def test_start_actuators_sensors_and_exit(self):
        window = self.s.wait_window("Communication Station.")
        self.click(window, 240, 240)  # Démarrage Station
        wait_log(self.s, "station <- <2>D<3>")
        snap = self.snapshot_until(
            lambda s: control(s, FORM, "affichCBRecuDef")["visible"]
            and control(s, FORM, "affichCBRecu")["caption"] == "Démarrage Ok")
        self.assertEqual(control(snap, FORM, "affichCBRecuDef")["caption"], "Bourrage Entrée E3")
        self.assertTrue(control(snap, FORM, "affichCBRecu")["visible"])

        self.click(window, 240, 4080)  # Actionneurs
        wait_log(self.s, "station <- <2>B<3>")
        self.snapshot_until(lambda s: control(s, FORM, "FrameActionneurs")["visible"])

        self.click(window, 3840 + 480, 2160 + 480 + 4 * 960, 6000)  # Capteurs
        wait_log(self.s, "station <- <2>b<3>", count=2)
        snap = self.snapshot_until(lambda s: control(s, FORM, "LabelCapteurs")["visible"])
        self.assertTrue(control(snap, FORM, "EntreeStation", 3)["visible"])
        self.assertEqual(snap["state"]["FinCapteurs"], 0)

        self.click(window, 3840 + 480, 2160 + 480 + 5 * 960, 6000)  # Fin Actionneurs
        # Fin Actionneurs sends F, F at once (wherever the polling stands in
        # its cycle); the polling then finishes its cycle, without starting
        # another, and ends with its own F.
        end = time.time() + 30
        while True:
            received = [line.split("<- ", 1)[1] for line in simulator_log(self.s) if line.startswith("station <- ")]
            polling = received[received.index("<2>L<3>"):]
            rest = polling[polling.index("<2>F<3>"):] if "<2>F<3>" in polling else []
            if (rest[:2] == ["<2>F<3>", "<2>F<3>"] and rest[-1] == "<2>F<3>" and rest.count("<2>F<3>") == 3
                    and "<2>L<3>" not in rest):
                break
            self.assertLess(time.time(), end, received)
            time.sleep(0.2)
        snap = self.snapshot_until(lambda s: not control(s, FORM, "LabelCapteurs")["visible"])
        self.assertFalse(control(snap, FORM, "FrameActionneurs")["visible"])
        self.assertEqual(snap["state"]["FinCapteurs"], 1)

        self.click(window, 240, 7920)  # Sortir
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("FinCapteurs=1", self.s.program_output())

        received = [line.split("<- ", 1)[1] for line in simulator_log(self.s) if line.startswith("station <- ")]
        self.assertEqual(received[:6], ["<2>F<3>", "<2>D<3>", "<2>F<3>", "<2>B<3>", "<2>L<3>", "<2>M<3>"])
        sent = [line.split("-> ", 1)[1] for line in simulator_log(self.s) if line.startswith("station -> ")]
        self.assertIn("<2>3<3><13> dans 150 ms", sent)  # the fault after the start
        self.assertIn("<2>P<3><13> dans 50 ms", sent)   # input 1 on
        self.assertIn("<2>Q<3><13> dans 50 ms", sent)   # input 2 off


if __name__ == "__main__":
    unittest.main()
