"""Franking screens opened by name in the real program: the franking date
stepped and confirmed, and a tariff type chosen and validated."""
import unittest

from e2e import E2ETest

BORDER = 3
TITLE = 19
BOUTON = (2295, 720)


class FrankingDate(E2ETest):
    args = ("--screen", "date_AFFRANCHISSEMENT")

    def test_two_days_later_confirmed(self):
        window = self.s.wait_window("Date de dépôt :")  # UI text 710 of the demo
        for _ in range(2):
            self.s.click_twips(window, 5820, 1995, 900, 750, BORDER, TITLE)  # one day more
        self.s.click_twips(window, 1080, 3840, 2280, 720, BORDER, TITLE)  # Valider
        question = self.s.wait_window("  ")  # the message box
        self.s.click_twips(question, 600, 4335, *BOUTON, BORDER, TITLE)  # Valider
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("DecalJour_AFFR=2", self.s.program_output())


class FrankingTariff(E2ETest):
    args = ("--screen", "Affranchisseuse")

    def test_second_tariff_type_stored(self):
        window = self.s.wait_window("Tarif d'affranchissement")  # UI text 260 of the demo
        # OptionAffr(2) in Frame1 (2115, 960): second row of the first column.
        self.s.click_twips(window, 2115 + 135, 960 + 880, 3300, 500, BORDER, TITLE)
        self.s.click_twips(window, 780, 4005, *BOUTON, BORDER, TITLE)  # Valider
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("CodeAffr=8 CodeAffrC4=262", self.s.program_output())


if __name__ == "__main__":
    unittest.main()
