"""The program starts on the demo installation, shows the start screen, and
QUITTER ends it with status 0."""
import unittest

from e2e import E2ETest


class StartAndQuit(E2ETest):
    def test_quit_button_ends_the_program(self):
        window = self.s.wait_window("")  # the start screen has no title
        x, y, w, h = self.s.geometry(window)
        # The designed inside, and the frame and title bar around it.
        self.assertEqual((w, h), (round(13305 / 15) + 6, round(10605 / 15) + 6 + 19))
        self.s.click_twips(window, 3120, 8400, 6600, 1260, title_px=19)  # QUITTER
        self.assertEqual(self.s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
