"""Franking screens opened by name in the real program on the demo (a
machine that franks C5/C6 and C4 envelopes): the franking date stepped and
confirmed, and the tariff types chosen and confirmed, read back from the
snapshot."""
import json
import os
import unittest

from e2e import E2ETest

BORDER = 3
TITLE = 19
BOUTON = (2295, 720)
OUI = (600, 4335, 2295, 720)  # the message box's first button


def final_state(session):
    with open(os.path.join(session.tmp, "instantane.json")) as f:
        return json.load(f)["state"]


class FrankingDate(E2ETest):
    args = ("--screen", "date_AFFRANCHISSEMENT", "--dump", "{tmp}/instantane.json")

    def test_two_days_later_confirmed(self):
        window = self.s.wait_window("Date de dépôt :")  # UI text 710 of the demo
        for _ in range(2):
            self.s.click_twips(window, 5820, 1995, 900, 750, BORDER, TITLE)  # one day more
        self.s.click_twips(window, 1080, 3840, 2280, 720, BORDER, TITLE)  # Valider
        question = self.s.wait_window("  ")  # the message box
        self.s.click_twips(question, *OUI, BORDER, TITLE)
        self.assertEqual(self.s.wait_exit(), 0)
        state = final_state(self.s)
        self.assertEqual(state["DecalJour_AFFR"], 2)
        self.assertEqual(state["ValideDialogue"], 1)


class FrankingTariff(E2ETest):
    args = ("--screen", "Affranchisseuse", "--dump", "{tmp}/instantane.json")

    def test_tariff_types_confirmed(self):
        window = self.s.wait_window("Tarif d'affranchissement")  # UI text 260 of the demo
        _, _, w, h = self.s.geometry(window)
        self.assertEqual(h, round(9300 / 15))  # both sections
        snap = self.s.dump(os.path.join(self.s.tmp, "instantane.json"))
        self.assertEqual(snap["state"]["PdsEnveloppeV"], 4.5)  # the demo's default for a new job
        # OptionAffr(2) in Frame1 (2115, 960), then ecoplic4 in TypeAffrC4 (2115, 4905).
        self.s.click_twips(window, 2115 + 135, 960 + 880, 3300, 500, BORDER, TITLE)
        self.s.click_twips(window, 2115 + 135, 4905 + 1215, 5000, 600, BORDER, TITLE)
        self.s.click_twips(window, 780, 8000, *BOUTON, BORDER, TITLE)  # Valider
        question = self.s.wait_window("  ")
        self.s.click_twips(question, *OUI, BORDER, TITLE)
        self.assertEqual(self.s.wait_exit(), 0)
        state = final_state(self.s)
        self.assertEqual((state["CodeAffr"], state["CodeAffrC4"]), (8, 8))
        self.assertEqual(state["PdsEnveloppeV"], 4.5)

    def test_prices_and_weights_keep_their_decimals(self):
        """The demo's tariffs file and envelope weights hold decimals with a
        point; a French desktop's locale takes a comma for the decimal
        separator, and the screen shows them all the same."""
        self.s.wait_window("Tarif d'affranchissement")
        snap = self.s.dump(os.path.join(self.s.tmp, "instantane.json"))
        captions = {c["name"]: c["caption"] for f in snap["forms"] for c in f["controls"]}
        self.assertEqual([captions[n] for n in ("Tarif1", "tarif2", "tarif3", "tarif4")],
                         [" 1.52 €", " 3.04 €", " 6.08 €", " 9.12 €"])
        self.assertEqual(captions["tarif5c4"], " 15.20 €")
        state = snap["state"]
        self.assertEqual(state["PrixTarifPli"][3][1], 0.68)  # a band under one euro is a rate
        self.assertEqual((state["PdsEnveloppeV"], state["PdsDefautC5"]), (4.5, 6.2))


class FrankingTariffUnderTheCLocale(FrankingTariff):
    """The same screen under the C locale shows and stores the same."""
    locale = "C"


if __name__ == "__main__":
    unittest.main()
