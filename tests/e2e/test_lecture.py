"""A reading test in the real program against the simulated machine: feeder
M3's card reader answers a code, then a failed read, then nothing; each is
judged on the screen; Annuler stops the reader. The simulator's log holds
the frames."""
import re
import unittest

from e2e import E2ETest, control, simulator, simulator_log, wait_log

BORDER = 3
TITLE = 19
FORM = "TestCb_Enveloppe"


class ReadingTest(E2ETest):
    prepare = simulator("--c4", "", "--delay", "100", "--reads", "ok,ok,fail,silent")
    args = ("--screen", "TestCb_Enveloppe", "--state", "nummarg=3", "--state", "LongDescCB(3)=8",
            "--dump", "{tmp}/lecture.json")

    def fib(self, condition):
        snap = self.s.dump_until(self.s.tmp + "/lecture.json", lambda s: condition(control(s, FORM, "Fib", 0)))
        return control(snap, FORM, "Fib", 0)

    def test_card_reader_of_m3(self):
        window = self.s.wait_window("Test de lecture margeur 3")
        fib = self.fib(lambda c: re.fullmatch(r"\d{8}", c["caption"] or ""))
        self.assertEqual(fib["forecolor"], 0)
        fib = self.fib(lambda c: c["caption"] == "Erreur de lecture")
        self.assertEqual(fib["forecolor"], 0xFF)
        fib = self.fib(lambda c: c["caption"] == "Pas de réponse du lecteur")
        self.assertEqual(fib["forecolor"], 0xFF)

        self.s.click_twips(window, 5482, 1080, 2415, 720, BORDER, TITLE)  # Annuler
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("nummarg=1 AnnulTestLecture=1 FinDialogue=1", self.s.program_output())

        wait_log(self.s, "cartes <- [3, 8, 0]", count=2)
        received = [line.split("<- ", 1)[1] for line in simulator_log(self.s) if line.startswith("cartes <- ")]
        self.assertEqual(received[:3], ["[3, 56, 1, 8]", "[3, 56, 1, 8]", "[3, 11, 1, 8]"])
        self.assertEqual(received[-2:], ["[3, 8, 0]", "[3, 8, 0]"])
        self.assertEqual(set(received[2:-2]), {"[3, 11, 1, 8]"})
        sent = [line for line in simulator_log(self.s) if line.startswith("cartes -> ")]
        self.assertTrue(any(line.startswith("cartes -> [3, 11, 1, 181]") for line in sent))


if __name__ == "__main__":
    unittest.main()
