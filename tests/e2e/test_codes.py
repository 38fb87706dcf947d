"""The C5/C6 insertion-code editor opened by name on the demo: the default
code of CBINS.DAT is shown, cleared, entered again in another order with the
code buttons, and validated into slot 8."""
import json
import os
import unittest

from e2e import E2ETest

BORDER = 3
TITLE = 19


def button_c(n):
    """Place of the client-character button "Cn" (n = 1 to 24)."""
    row = (n - 1) // 12
    return 120 + 780 * ((n - 1) % 12), 3333 if row == 0 else 4500, 600, 550


class InsertionCode(E2ETest):
    args = ("--screen", "DefCodeIns", "--dump", "{tmp}/instantane.json")

    def test_buttons_then_valider_store_the_description(self):
        window = self.s.wait_window("Description du code pour l'enveloppe.")

        def click(left, top, width, height):
            self.s.click_twips(window, left, top, width, height, BORDER, TITLE)

        click(120 + 3682, 7740 + 240, 2295, 720)  # Effacer (in Frame1)
        for n in (2, 1, 3, 4, 5, 6):
            click(*button_c(n))
        click(9000, 2280, 600, 550)  # LS
        click(2280, 2280, 600, 550)  # X
        click(120 + 240, 7740 + 240, 2295, 720)  # Valider
        self.assertEqual(self.s.wait_exit(), 0)
        with open(os.path.join(self.s.tmp, "instantane.json")) as f:
            state = json.load(f)["state"]
        length = state["LongDescCB"][8]
        self.assertEqual(length, 8)
        self.assertEqual("".join(state["DescCB"][8][1:length + 1]), "C2 C1 C3 C4 C5 C6 LS1X1 ")


if __name__ == "__main__":
    unittest.main()
