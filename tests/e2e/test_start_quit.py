"""The program starts on the demo installation, shows the start screen, and
QUITTER ends it with status 0."""
import unittest

from e2e import E2ETest


class StartAndQuit(E2ETest):
    def test_quit_button_ends_the_program(self):
        window = self.s.wait_window("DebutProg")
        x, y, w, h = self.s.geometry(window)
        self.assertEqual((w, h), (round(13305 / 15), round(10605 / 15)))
        self.s.click_twips(window, 3120, 8400, 6600, 1260, title_px=19)  # QUITTER
        self.assertEqual(self.s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
