"""The feeder definition screen in the real program on the demo: M1 set to
multi, the sheets per cycle raised with the plus picture up to the machine's
limit, Valider, and the feeder section read in the snapshot."""
import json
import os
import unittest

from e2e import E2ETest

BORDER = 3
TITLE = 19
TITRE = "Définition du margeur   M1"


def controls(snapshot, form):
    for f in snapshot["forms"]:
        if f["name"] == form:
            return {(c["name"], c["index"]): c for c in f["controls"]}
    raise AssertionError("no form %s in %s" % (form, [f["name"] for f in snapshot["forms"]]))


def place(table, name):
    """A control's place on its form's client area: its own, plus its
    containers'."""
    c = table[(name, None)]
    left, top = c["left"], c["top"]
    container = c["container"]
    while container is not None:
        parent = table[(container["name"], container["index"])]
        left += parent["left"]
        top += parent["top"]
        container = parent["container"]
    return left, top, c["width"], c["height"]


class MultiUpToTheLimit(E2ETest):
    args = ("--screen", "defmarg", "--state", "nummarg=1", "--dump", "{tmp}/instantane.json")

    def test_multi_raised_to_the_limit_and_validated(self):
        dump = os.path.join(self.s.tmp, "instantane.json")
        window = self.s.wait_window(TITRE)
        snap = self.s.dump(dump)
        # The machine's maximum number of sheets, read from the demo's pocket
        # file at start-up.
        limite = snap["state"]["NbMaxFeuilles"]
        self.assertGreaterEqual(limite, 3)
        table = controls(snap, "defmarg")
        self.assertEqual(snap["state"]["ModeMarg"][1], 0)
        self.assertEqual(table[("Num_marg", None)]["caption"], "Margeur M1")
        # The window on screen has the model's outer size: the designed inside
        # and the frame and title bar around it, so the mode group at the
        # bottom lies inside.
        form = next(f for f in snap["forms"] if f["name"] == "defmarg")
        _, _, w, h = self.s.geometry(window)
        self.assertEqual((w, h), (round(form["width"] / 15), round(form["height"] / 15)))
        self.assertEqual((w, h), (round(15465 / 15) + 2 * BORDER, round(10005 / 15) + 2 * BORDER + TITLE))
        _, top, _, height = place(table, "Frame1")
        self.assertLessEqual(round((top + height) / 15), h - 2 * BORDER - TITLE)

        self.s.click_twips(window, *place(table, "multi"), BORDER, TITLE)
        snap = self.s.dump_until(dump, lambda d: d["state"]["FeuillesParCycleMarg"][1] == 2)
        table = controls(snap, "defmarg")
        self.assertTrue(table[("Multifeul", None)]["visible"])
        # One click moves the pointer there; the others follow without moving
        # it (a move to where the pointer already is would wait for nothing).
        self.s.click_twips(window, *place(table, "Image2"), BORDER, TITLE)
        self.s.xdotool("click", "--repeat", str(limite + 1), "--delay", "150", "1")
        snap = self.s.dump_until(dump, lambda d: d["state"]["FeuillesParCycleMarg"][1] == limite)
        self.assertEqual(controls(snap, "defmarg")[("Multifeul", None)]["text"], str(limite))
        # The screen's pictures (JPEG and GIF) were read by their own plugins
        # alone, never by asking every plugin Qt has.
        with open("/proc/%d/maps" % self.s.program.pid) as f:
            plugins = {os.path.basename(line.split()[-1]) for line in f if "/imageformats/" in line}
        self.assertEqual(plugins, {"libqjpeg.so", "libqgif.so"})

        self.s.click_twips(window, *place(table, "ValiderBouton"), BORDER, TITLE)
        self.assertEqual(self.s.wait_exit(), 0)
        with open(dump) as f:
            final = json.load(f)
        self.assertEqual(final["forms"], [])
        state = final["state"]
        self.assertEqual(state["ModeMarg"][1], 1)
        self.assertEqual(state["FeuillesParCycleMarg"][1], limite)
        self.assertEqual(state["LibModeMarg"][1], "Multi-feuillets  %d" % limite)
        self.assertEqual(state["LibFormatMarg"][1], "A4")
        self.assertEqual(state["LibPoidsMarg"][1], "80 g/m² ")
        self.assertEqual(state["LibDoubleMarg"][1], "Détection double Oui")
        self.assertEqual(state["DetectDoubleMarg"][1], 0)
        self.assertEqual(state["CodeAppelMarg"][1], 0)
        self.assertEqual(state["SauvMode"], 0)
        # The feeder's reader parameter file was read at the load.
        self.assertEqual(state["ParamLeuze1"], 9600)
        self.assertEqual(state["ParamLeuze4"], "N")
        self.assertEqual(state["ParamLeuze9"], 100)


class NoFeederNumber(E2ETest):
    args = ("--screen", "defmarg", "--state", "nummarg=9")

    def test_a_feeder_number_outside_one_to_seven_opens_nothing(self):
        self.assertEqual(self.s.wait_exit(), 0)
        self.assertIn("nummarg=9", self.s.program_output())


if __name__ == "__main__":
    unittest.main()
