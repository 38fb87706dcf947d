"""The multi-model tariff update from the real window: the operator answers
Yes, types the access word partly on the keypad's keys and partly on the
keyboard, validates, dismisses the closing message; the files on disk are
those of the new tariffs."""
import configparser
import os
import time
import unittest

from e2e import E2ETest

LETTERS = "AZERTYUIOPQSDFGHJKLMWXCVBN"


def key_place(letter):
    """Place and size in twips of a keypad letter after its load."""
    index = LETTERS.index(letter)
    row, column = (0, index) if index < 10 else (1, index - 10) if index < 20 else (2, index - 20)
    return 240 + 980 * column, (1440, 2445, 3420)[row], 700, 650


class TariffUpdate(E2ETest):
    def read(self, *parts):
        with open(os.path.join(self.s.demo, "C", *parts), "rb") as f:
            return f.read()

    def test_multi_model_update(self):
        start = self.s.wait_window("")  # the start screen has no title
        before = self.read("HALDOR", "SD", "TARIF.DAT")
        self.s.click_twips(start, 3120, 4440, 6480, 1260, title_px=19)  # BRa400

        self.s.wait_window("Mise à jour Tarifaires ")
        self.s.key("alt+o")  # Oui

        keypad = self.s.wait_window("MOT DE PASSE")
        self.s.type("quil")  # the box has the focus when the keypad opens
        for letter in "BERON":
            self.s.click_twips(keypad, *key_place(letter), title_px=19)
            time.sleep(0.3)  # the keys ignore a click within 0.2 s of the last
        self.s.click_twips(keypad, 120, 4650, 2400, 615, title_px=19)  # VALIDER

        self.s.wait_window("Mise à jour tarifaire.", timeout=120)
        self.s.key("Return")
        self.assertTrue(self.s.window_gone("Mise à jour tarifaire."))

        # HALDOR knows generation 5: TA405.DAT is its new TARIF.DAT.
        self.assertEqual(self.read("HALDOR", "sd_tar2026", "tarif.dat"), before)
        self.assertEqual(self.read("HALDOR", "SD", "TARIF.DAT"), self.read("IHM", "TA405.DAT"))
        self.assertEqual(self.read("SAUV_HLDS", "SD", "TARIF.DAT"), self.read("IHM", "TA405.DAT"))
        self.assertEqual(self.read("RA400", "SD", "TARIF.DAT"), self.read("IHM", "TA402.DAT"))
        self.assertEqual(self.read("VO13", "SD", "TARIF.DAT"), self.read("IHM", "TA400.DAT"))
        self.assertEqual(self.read("HALDOR", "SD", "TARIFC4.DAT"), self.read("IHM", "TA700.DAT"))
        self.assertFalse(os.path.exists(os.path.join(self.s.demo, "C", "HALDOR", "SD", "TARIF_EU.DAT")))
        self.assertEqual(self.read("PROG_Tessor", "SD", "TARIF.dat"), self.read("IHM", "TA400.DAT"))
        self.assertEqual(self.read("Lumirande", "SD", "DESTINEO.dat"), self.read("IHM", "tarifdestineo.dat.dat"))

        rates = configparser.ConfigParser()
        rates.optionxform = str
        rates.read_string(self.read("GestionVarrel", "ENVOI_PORT_PAYE.INI").decode("cp1252"))
        self.assertEqual(rates["TARIF1"]["Tarif 0-20"], "2.21")
        self.assertEqual(rates["TARIF19"]["Tarif 0-20"], "1.10")  # not a section of the update
        self.assertEqual(rates["TARIF10"]["TarifObjet"], "14.420")
        ci = self.read("HALDOR", "SD", "CI_V2.INI").decode("cp1252")
        self.assertIn("TARIF_VERIF=1.538\r\nLIBELLE=Produit 1\r\n", ci)

        self.s.click_twips(start, 3120, 8400, 6600, 1260, title_px=19)  # QUITTER
        self.assertEqual(self.s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
