"""The utilities screen of the real program on the demo: the system data
backed up to a folder chosen on screen on the backup drive, then, after a
change, restored once the question is confirmed; the files are compared byte
for byte."""
import os
import time
import unittest

from e2e import E2ETest

BORDER = 3
TITLE = 19
UTILITAIRES = "Utilitaires"
# Places in twips on the utilities screen (large layout, 1280 x 1024).
SAUVEGARDE = (13660, 1000, 4005, 860)
RESTAURATION = (13660, 2600, 4005, 860)
# On the folder picker: the drive list, the folder list, Valider.
DRIVE1 = (0, 480, 3615, 420)
DIR1 = (3720, 480, 5295, 3720)
COMMAND1 = (480, 4920, 2295, 720)
ROW_PX = 13  # a list row: the height of the list's font


def control(snapshot, form, name):
    for f in snapshot["forms"]:
        if f["name"] == form:
            for c in f["controls"]:
                if c["name"] == name:
                    return c
    raise AssertionError("no control %s.%s in %s" % (form, name, [f["name"] for f in snapshot["forms"]]))


def ui_text(number):
    """A text of the demo's French language file (one text a line)."""
    path = os.path.join(os.environ["IHM_DEMO"], "C", "IHM", "TEXTES", "FR_TXT", "IHM_FR.TXT")
    with open(path, "rb") as f:
        return f.read().decode("cp1252").split("\r\n")[number - 1]


def forms(snapshot):
    return [f["name"] for f in snapshot["forms"]]


class BackupThenRestore(E2ETest):
    args = ("--screen", "UtilF", "--dump", "{tmp}/instantane.json")

    def setUp(self):
        super().setUp()
        self.dump = os.path.join(self.s.tmp, "instantane.json")
        self.sd = os.path.join(self.s.demo, "C", "IHM", "SD")
        self.sauvegardes = os.path.join(self.s.demo, "E", "SAUVEGARDES")

    def click_row(self, window, box, row, double=False):
        """Clicks a row of a list box of the picker (row -1: the folder
        list's own line, the folder open)."""
        left, top, width, _ = box
        x, y, _, _ = self.s.geometry(window)
        cx = x + BORDER + round(left / 15) + 30
        cy = y + BORDER + TITLE + round(top / 15) + 2 + row * ROW_PX + ROW_PX // 2
        self.s.xdotool("mousemove", "--sync", str(cx), str(cy))
        if double:
            self.s.xdotool("click", "--repeat", "2", "--delay", "80", "1")
        else:
            self.s.xdotool("click", "1")

    def pick(self, caption):
        """The operator chooses E:\\SAUVEGARDES on the picker and validates."""
        picker = self.s.wait_window(caption)
        self.click_row(picker, DRIVE1, 1)
        snap = self.s.dump_until(self.dump, lambda d: control(d, "SauvReseau", "Dir1")["text"] == "E:\\")
        self.assertEqual(control(snap, "SauvReseau", "Drive1")["text"], "e:")
        # The folder list: the folder open, then its subfolders.
        self.click_row(picker, DIR1, 1, double=True)
        self.s.dump_until(self.dump, lambda d: control(d, "SauvReseau", "Dir1")["text"] == "E:\\SAUVEGARDES")
        self.s.click_twips(picker, *COMMAND1, BORDER, TITLE)
        self.assertTrue(self.s.window_gone(caption))

    def wait_done(self):
        """Until the transfer has ended: no other form, every button enabled."""
        def done(d):
            return forms(d) == ["UtilF"] and control(d, "UtilF", "MenuPrinB")["enabled"] \
                and control(d, "UtilF", "Sauvegardes_Donnees_systeme")["enabled"]
        return self.s.dump_until(self.dump, done, timeout=60)

    def read(self, *parts):
        with open(os.path.join(*parts), "rb") as f:
            return f.read()

    def data_files(self):
        """The data files a system-data backup takes, by their names in capitals."""
        left_out = {"COMPTPC4.DAT", "COMPTTC4.DAT", "COMPTPAR.DAT", "COMPTEUR.DAT", "TRAV2.DAT", "TRAV.DAT",
                    "NTRAV.DAT", "TMPDOUB.DAT"}
        out = {}
        for name in os.listdir(self.sd):
            upper = name.upper()
            if upper.endswith(".DAT") and upper not in left_out and not upper.startswith("COMPM"):
                out[upper] = self.read(self.sd, name)
        return out

    def test_backup_to_a_chosen_folder_then_a_confirmed_restore(self):
        window = self.s.wait_window(UTILITAIRES)
        before = self.data_files()
        self.assertIn("APPLI.DAT", before)
        self.assertIn("SUIVISTAT.DAT", before)

        self.s.click_twips(window, *SAUVEGARDE, BORDER, TITLE)
        self.pick(ui_text(260))  # the picker's caption for a backup
        self.wait_done()
        savres = os.path.join(self.sauvegardes, "SDSAVRES")
        saved = {n: self.read(savres, n) for n in os.listdir(savres)}
        date = saved.pop("Donnees.txt")
        self.assertRegex(date.decode(), r"^\d\d-\d\d-\d{4}\r\n$")
        self.assertEqual(saved.pop("CONFIGUR.DAT"), self.read(self.s.demo, "C", "IHM", "configur.dat"))
        self.assertEqual(saved.pop("CONFIGU2.DAT"), self.read(self.s.demo, "C", "IHM", "configu2.dat"))
        self.assertEqual(saved, before)

        # Changed and lost after the backup.
        with open(os.path.join(self.sd, "CBINS.DAT"), "wb") as f:
            f.write(b"abime")
        os.remove(os.path.join(self.sd, "TABLES_R.DAT"))

        self.s.click_twips(window, *RESTAURATION, BORDER, TITLE)
        self.pick(ui_text(261))  # and for a restore
        question = self.s.wait_window("  ")
        snap = self.s.dump_until(self.dump, lambda d: "BoiteDial" in forms(d))
        day, month, year = date[3:5].decode(), date[0:2].decode(), date[6:10].decode()
        self.assertEqual(control(snap, "BoiteDial", "Label1")["caption"].strip(),
                         "Restaurer la sauvegarde du %s %s %s" % (day, month, year))
        valider = control(snap, "BoiteDial", "NbrMaxTSValider")
        self.s.click_twips(question, valider["left"], valider["top"], valider["width"], valider["height"],
                           BORDER, TITLE)
        self.wait_done()
        self.assertEqual(self.data_files(), before)
        self.assertEqual(self.read(self.sd, "CBINS.DAT"), self.read(os.environ["IHM_DEMO"], "C", "IHM", "SD",
                                                                    "CBINS.DAT"))
        self.assertTrue(os.path.exists(os.path.join(self.sd, "TABLES_R.DAT")))


if __name__ == "__main__":
    unittest.main()
