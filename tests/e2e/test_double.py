"""The double-detection test in the real program against the simulated
machine: feeder M1 started, fed one sheet and stopped, each acknowledged by
its card; then the screen is left. The simulator's log holds the frames."""
import unittest

from e2e import E2ETest, control, simulator, simulator_log, wait_log

BORDER = 3
TITLE = 19
FORM = "FTest_NV_Double"


class DoubleTest(E2ETest):
    prepare = simulator("--c4", "", "--delay", "100")
    args = ("--screen", "FTest_NV_Double", "--state", "ModeMarg(1)=1", "--dump", "{tmp}/double.json")

    def snapshot_until(self, condition):
        return self.s.dump_until(self.s.tmp + "/double.json", condition)

    def test_start_feed_stop_then_leave(self):
        window = self.s.wait_window("Tests double")
        snap = self.snapshot_until(lambda s: control(s, FORM, "Command_DemarrageMargeur", 1)["visible"])
        for k in range(2, 8):
            self.assertFalse(control(snap, FORM, "Command_DemarrageMargeur", k)["visible"])
        # Only row 1: the form is compacted, Valider moved up.
        valider = control(snap, FORM, "BValiderParam")
        self.assertEqual(valider["top"], 9600 - 3000 - 400)
        self.assertEqual(valider["caption"], "Sortir")

        self.s.click_twips(window, 6000, 240, 4100, 855, BORDER, TITLE)  # start M1
        wait_log(self.s, "cartes <- [1, 1, 0]")
        self.snapshot_until(lambda s: control(s, FORM, "Command_AlimentationMargeur", 1)["visible"]
                            and control(s, FORM, "Command_AlimentationMargeur", 1)["enabled"])
        self.s.click_twips(window, 14640, 240, 4095, 855, BORDER, TITLE)  # feed one sheet
        wait_log(self.s, "cartes <- [1, 4, 1, 1]")
        self.snapshot_until(lambda s: control(s, FORM, "Command_ArretMargeur", 1)["enabled"])
        self.s.click_twips(window, 10320, 240, 4095, 855, BORDER, TITLE)  # stop
        wait_log(self.s, "cartes <- [1, 8, 0]", count=2)
        snap = self.snapshot_until(lambda s: control(s, FORM, "BValiderParam")["enabled"]
                                   and not control(s, FORM, "Command_ArretMargeur", 1)["visible"])
        self.assertTrue(control(snap, FORM, "Command_DemarrageMargeur", 1)["enabled"])

        self.s.click_twips(window, 6480, valider["top"], 5640, 900, BORDER, TITLE)  # Sortir
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("FinDialogue=1 ValideDialogue=1 Annulation=0", self.s.program_output())
        received = [line.split("<- ", 1)[1] for line in simulator_log(self.s) if line.startswith("cartes <- ")]
        self.assertEqual(received, ["[1, 9, 2, 1, 1]", "[1, 1, 0]", "[1, 4, 1, 1]", "[1, 8, 0]", "[1, 8, 0]"])
        sent = [line.split("-> ", 1)[1] for line in simulator_log(self.s) if line.startswith("cartes -> ")]
        self.assertEqual([x.split(" dans")[0] for x in sent], ["[1, 1, 0]", "[1, 4, 0]", "[1, 8, 0]", "[1, 8, 0]"])


if __name__ == "__main__":
    unittest.main()
