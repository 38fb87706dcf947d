"""The boxes opened by name in the real program: the message box answers
"Non" with 99, and the language screen rewrites the demo copy's
configuration files and installs the English help."""
import os
import unittest

from e2e import E2ETest

BORDER = 3
TITLE = 19


def lines(path):
    with open(path, "rb") as f:
        return f.read().decode("cp1252").split("\r\n")


class MessageBox(E2ETest):
    args = ("--screen", "BoiteDial")

    def test_no_answers_99(self):
        window = self.s.wait_window("  ")  # the box's caption: two blanks
        _, _, w, h = self.s.geometry(window)
        # The designed inside, and the frame and title bar around it.
        self.assertEqual((w, h), (round(8340 / 15) + 2 * BORDER, round(5355 / 15) + 2 * BORDER + TITLE))
        # Kind 11: Oui, Non and the third button, placed from the outer width;
        # the third answers 99.
        self.s.click_twips(window, 8340 + 90 - 450 - 2295, 4320, 2295, 720, BORDER, TITLE)
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("TypeBoite=99", self.s.program_output())


class LanguageScreen(E2ETest):
    args = ("--screen", "LangageF")

    def test_english_rewrites_both_files_and_the_help(self):
        ihm = os.path.join(self.s.demo, "C", "IHM")
        before = lines(os.path.join(ihm, "configur.dat"))
        window = self.s.wait_window("Choix de la langue")
        # Option2 (English) in Frame1, then Valider.
        self.s.click_twips(window, 840 + 3390, 120 + 660, 2100, 495, BORDER, TITLE)
        self.s.click_twips(window, 2520, 4320, 2295, 720, BORDER, TITLE)
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("Langue=1", self.s.program_output())
        after = lines(os.path.join(ihm, "configur.dat"))
        self.assertEqual(after[24], " 1 ")
        self.assertEqual(after[10], " 1.5 ")  # a single, written with a point on a French desktop
        expected = list(before)
        expected[24] = " 1 "
        self.assertEqual(after, expected)  # the comma and quote lines and the port as they were
        self.assertEqual(lines(os.path.join(ihm, "configu2.dat"))[5], " 1 ")
        with open(os.path.join(self.s.demo, "C", "WINDOWS", "HALDOR.HLP"), "rb") as f, \
                open(os.path.join(ihm, "HLD_ANG.HLP"), "rb") as g:
            self.assertEqual(f.read(), g.read())


if __name__ == "__main__":
    unittest.main()
