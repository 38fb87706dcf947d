"""Under a window manager (openbox), a screen shown modally stays above the
screen that showed it: a click on the greyed screen behind leaves it in
front, and the letters typed then still reach it. The password keypad over
the start screen, and the new password keypad over the utilities screen
(opened on its own, with no screen under it)."""
import os
import time
import unittest

from e2e import E2ETest, control

BORDER = 3
TITLE = 19


class ModalAboveItsOwner(E2ETest):
    window_manager = True

    def setUp(self):
        super().setUp()
        self.dump = os.path.join(self.s.tmp, "instantane.json")

    def stacked(self, owner, modal):
        """The window manager's stacking once it manages both windows."""
        end = time.time() + 30
        while True:
            stack = self.s.stacking()
            if (owner in stack and modal in stack) or time.time() > end:
                return stack
            time.sleep(0.1)

    def assert_above(self, owner, modal):
        stack = self.stacked(owner, modal)
        self.assertGreater(stack.index(modal), stack.index(owner), "stacking, bottom first: %s" % stack)

    def click_behind_then_type(self, owner, modal, form, letters):
        """Clicks the owner beside the modal window, then types `letters`:
        the modal window stays above its owner, and its box gets them."""
        self.assert_above(owner, modal)
        x, y, w, h = self.s.geometry(owner)
        mx, my, mw, mh = self.s.geometry(modal)
        # A corner of the owner's client area that the modal window leaves free.
        corners = [(x + 40, y + BORDER + TITLE + 20), (x + w - 40, y + h - 20)]
        cx, cy = next((cx, cy) for cx, cy in corners if not (mx <= cx < mx + mw and my <= cy < my + mh))
        self.s.xdotool("mousemove", "--sync", str(cx), str(cy))
        self.s.xdotool("click", "1")
        # The window manager acts on the click at once; a while of looking
        # sees a raise of the owner.
        end = time.time() + 1
        while time.time() < end:
            self.assert_above(owner, modal)
            time.sleep(0.1)
        self.s.type(letters)
        self.s.dump_until(self.dump, lambda d: control(d, form, "Text1")["text"] == letters, timeout=10)
        self.assert_above(owner, modal)


class KeypadOverTheStartScreen(ModalAboveItsOwner):
    args = ("--dump", "{tmp}/instantane.json")

    def test_keypad_stays_above_the_start_screen(self):
        start = self.s.wait_window("")  # the start screen has no title
        self.s.click_twips(start, 3120, 4440, 6480, 1260, title_px=TITLE)  # BRa400
        self.s.wait_window("Mise à jour Tarifaires ")
        self.s.key("alt+o")  # Oui
        keypad = self.s.wait_window("MOT DE PASSE")
        self.click_behind_then_type(start, keypad, "MotPasse", "quil")


class KeypadOverTheUtilities(ModalAboveItsOwner):
    args = ("--screen", "UtilF", "--dump", "{tmp}/instantane.json")

    def test_keypad_stays_above_the_utilities(self):
        utilities = self.s.wait_window("Utilitaires")
        # Shown modally with nothing under it, the screen has no owner.
        self.assertIn("not found", self.s.xprop("-id", utilities, "WM_TRANSIENT_FOR"))
        button = control(self.s.dump(self.dump), "UtilF", "MotdePasseB")
        self.s.click_twips(utilities, button["left"], button["top"], button["width"], button["height"], BORDER,
                           TITLE)
        keypad = self.s.wait_window("Nouveau mot de passe")  # no password yet: the new one at once
        self.click_behind_then_type(utilities, keypad, "NvMotPasse", "abc")


if __name__ == "__main__":
    unittest.main()
