"""In a Wayland session with XWayland, the program takes X11: its windows
stand where the snapshot says, the start screen and the question asked of a
light envelope, and a click at the place of "Non" answers Non."""
import os
import time
import unittest

from e2e import E2ETest, wayland

BORDER = 3
TITLE = 19
VALIDER = (360, 4860, 2700, 720)  # on the job choice


class WaylandTest(E2ETest):
    environment = wayland

    def assertStandsAt(self, window, form):
        """The window stands where the snapshot places the form, with its
        size, once weston has framed it (a window is shown first, then put
        at its place in its frame)."""
        expected = tuple(round(form[k] / 15) for k in ("left", "top", "width", "height"))
        end = time.time() + 10
        while (seen := self.s.geometry(window)) != expected and time.time() < end:
            time.sleep(0.1)
        self.assertEqual(seen, expected)


class StartScreen(WaylandTest):
    args = ("--dump", "{tmp}/instantane.json")

    def test_the_start_screen_stands_at_its_place(self):
        window = self.s.wait_window("")  # the start screen has no title
        snap = self.s.dump(os.path.join(self.s.tmp, "instantane.json"))
        self.assertEqual([f["name"] for f in snap["forms"]], ["DebutProg"])
        self.assertStandsAt(window, snap["forms"][0])


class Question(WaylandTest):
    args = ("--screen", "EntreeNumAppli", "--state", "PdsEnveloppeV=1.5", "--state", "PdsEnveloppeVC4=40",
            "--dump", "{tmp}/instantane.json")

    def test_the_question_stands_at_its_place(self):
        dump = os.path.join(self.s.tmp, "instantane.json")
        window = self.s.wait_window("Choix de l'application")
        self.assertStandsAt(window, self.s.dump(dump)["forms"][0])
        self.s.click_twips(window, *VALIDER, BORDER, TITLE)
        snap = self.s.dump_until(dump, lambda d: any(f["name"] == "MsgBox" for f in d["forms"]))
        box = snap["forms"][-1]
        question = self.s.wait_window("")  # the box has no title
        self.assertStandsAt(question, box)
        non = box["controls"][2]
        self.assertEqual(non["caption"], "Non")
        self.s.click_twips(question, non["left"], non["top"], non["width"], non["height"], BORDER, TITLE)
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("ChoixAppliAnnule=1", self.s.program_output())


if __name__ == "__main__":
    unittest.main()
