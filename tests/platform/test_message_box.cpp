// The standard message box's layout: its text wrapped, its parts placed, and
// the box wholly on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/runtime.h"

namespace {

using namespace platform;

constexpr double kPx = kTwipsPerPixel;

// A font whose every character is `largeur` pixels wide and whose lines are
// `hauteur` pixels high.
MeasureText mesureFixe(int largeur, int hauteur) {
  return [=](const Font&, const std::string& ligne) {
    double caracteres = 0;
    for (unsigned char c : ligne) caracteres += (c & 0xC0) != 0x80;
    return TextExtent{caracteres * largeur * kPx, hauteur * kPx};
  };
}

std::string repete(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// A folder path of 312 characters.
std::string cheminLong() {
  std::string p = "C:\\IHM\\SD\\" + repete("Sous-dossier des impressions\\", 10);
  p += repete("x", 312 - static_cast<int>(p.size()) - 4) + ".pdf";
  return p;
}

// Whatever the text and the title, the box lies wholly on the screen, and its
// text no wider than 5/8 of the screen.
TEST(MessageBoxLayout, TheBoxLiesWhollyOnTheScreen) {
  struct Cas {
    const char* nom;
    std::string texte, titre;
    int style, largeurEcran, hauteurEcran;
  };
  const Cas cas[] = {
      {"un chemin de 312 caractères", "Impression impossible.\r\nDossier introuvable : " + cheminLong(), "", kOkOnly,
       1280, 1024},
      {"le même sur un petit écran", "Impression impossible.\r\nDossier introuvable : " + cheminLong(), "",
       kOkOnly | kCritical, 800, 600},
      {"une ligne de mots", repete("Impression impossible ", 30), "", kYesNo | kQuestion, 1280, 1024},
      {"400 lignes", repete("Ligne\r\n", 400), "", kOkOnly, 1280, 1024},
      {"un titre plus large que l'écran", "Court", repete("Titre ", 60), kOkCancel, 1024, 768},
  };
  for (const Cas& c : cas) {
    const BoxLayout l = layoutMessageBox(c.texte, c.style, c.titre, c.largeurEcran * kPx, c.hauteurEcran * kPx,
                                         mesureFixe(6, 13));
    EXPECT_GE(l.window.left, 0) << c.nom;
    EXPECT_GE(l.window.top, 0) << c.nom;
    EXPECT_LE(l.window.left + l.window.width, c.largeurEcran * kPx) << c.nom;
    EXPECT_LE(l.window.top + l.window.height, c.hauteurEcran * kPx) << c.nom;
    EXPECT_LE(l.text.width, c.largeurEcran * 5 / 8 * kPx) << c.nom;
    // The buttons within the client area.
    const double largeurClient = l.window.width - 2 * l.clientLeft;
    const double hauteurClient = l.window.height - l.clientTop - l.clientLeft;
    for (const BoxPlace& b : l.buttons) {
      EXPECT_LE(b.left + b.width, largeurClient) << c.nom;
      EXPECT_LE(b.top + b.height, hauteurClient) << c.nom;
      EXPECT_GE(b.top, l.text.top + l.text.height) << c.nom;
    }
  }
}

// The lines drawn: a line wider than 5/8 of the screen breaks at a blank; a
// word wider than that alone after a path separator, or where it must. With
// characters of 50 pixels on a screen 1,280 wide, 16 characters a line.
TEST(MessageBoxLayout, TextIsWrappedToFiveEighthsOfTheScreen) {
  using Lignes = std::vector<std::string>;
  struct Cas {
    const char* nom;
    std::string texte;
    Lignes lignes;
  };
  const Cas cas[] = {
      {"court", "Un texte court", {"Un texte court"}},
      {"16 caractères tout juste", "Seize caractères", {"Seize caractères"}},
      {"aux blancs", "Impression impossible sur ce disque", {"Impression", "impossible sur", "ce disque"}},
      {"les blancs de la coupure ôtés", "Seize caractères    suite  ", {"Seize caractères", "suite  "}},
      {"les blancs du début gardés", "  deux blancs puis du texte", {"  deux blancs", "puis du texte"}},
      {"un chemin Windows", "Dossier : C:\\IHM\\SD\\IMPRESSION\\LISTE.PDF absent",
       {"Dossier :", "C:\\IHM\\SD\\", "IMPRESSION\\", "LISTE.PDF absent"}},
      {"un chemin Unix", "/home/operateur/impressions/liste.pdf", {"/home/operateur/", "impressions/", "liste.pdf"}},
      {"un mot sans séparateur", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"ABCDEFGHIJKLMNOP", "QRSTUVWXYZ"}},
      {"jamais dans un caractère", repete("é", 20), {repete("é", 16), repete("é", 4)}},
      {"CR, LF, CR LF, LF CR", "Un\rDeux\nTrois\r\nQuatre\n\rSix", {"Un", "Deux", "Trois", "Quatre", "", "Six"}},
      {"des lignes vides au début", "\r\n\r\nPoids :1,5\r\n", {"", "", "Poids :1,5", ""}},
      {"rien", "", {""}},
  };
  for (const Cas& c : cas) {
    const BoxLayout l = layoutMessageBox(c.texte, kOkOnly, "", 1280 * kPx, 1024 * kPx, mesureFixe(50, 13));
    EXPECT_EQ(l.lines, c.lignes) << c.nom;
    // The block holds its lines one under the other, as wide as the widest.
    std::size_t large = 0;
    for (const std::string& ligne : c.lignes) {
      std::size_t n = 0;
      for (unsigned char ch : ligne) n += (ch & 0xC0) != 0x80;
      large = std::max(large, n);
    }
    EXPECT_EQ(l.text.width, static_cast<double>(large) * 50 * kPx) << c.nom;
    EXPECT_EQ(l.lineHeight, 13 * kPx) << c.nom;
    EXPECT_EQ(l.text.height, static_cast<double>(c.lignes.size()) * 13 * kPx) << c.nom;
  }
}

// Where the parts stand: the text beside the icon or in its place, a short
// text centred on the icon's height, the buttons centred under the text, the
// window grown for a title wider than the text, and at most the screen wide
// with a title wider than the screen; a text taller than the screen keeps
// the lines that the screen holds.
TEST(MessageBoxLayout, PartsStandAroundTheTextAndTheIcon) {
  struct Cas {
    const char* nom;
    std::string texte, titre;
    int style;
    double texteGauche, texteHaut, largeurClient, hauteurClient;  // pixels
    std::size_t lignes;
  };
  const int bordure = 3, barre = 19;
  const Cas cas[] = {
      // 11 + 8 x 6 + 11 beside a single button row of 75 + 22.
      {"sans icône", "Un texte", "", kOkOnly, 11, 11, 97, 11 + 13 + 14 + 23 + 11, 1},
      {"une icône", "Un texte", "", kOkOnly | kInformation, 11 + 32 + 12, 11 + (32 - 13) / 2, 11 + 44 + 48 + 11,
       11 + 32 + 14 + 23 + 11, 1},
      {"une icône et trois lignes", "Un\r\ntexte\r\nlong", "", kYesNo | kQuestion, 55, 11, 2 * 75 + 6 + 22,
       11 + 39 + 14 + 23 + 11, 3},
      {"un titre plus large", "Un texte", repete("T", 40), kOkOnly, 11, 11, 40 * 6 + 30, 72, 1},
      {"un titre plus large que l'écran", "Un texte", repete("T", 300), kOkOnly, 11, 11, 1280 - 2 * bordure, 72,
       1},
      // (1024 - 25 - 59) / 13 lines.
      {"plus de lignes que l'écran n'en tient", repete("Ligne\r\n", 100), "", kOkOnly, 11, 11, 97,
       11 + 72 * 13 + 14 + 23 + 11, 72},
  };
  for (const Cas& c : cas) {
    const BoxLayout l = layoutMessageBox(c.texte, c.style, c.titre, 1280 * kPx, 1024 * kPx, mesureFixe(6, 13));
    EXPECT_EQ(l.text.left, c.texteGauche * kPx) << c.nom;
    EXPECT_EQ(l.text.top, c.texteHaut * kPx) << c.nom;
    EXPECT_EQ(l.window.width, (c.largeurClient + 2 * bordure) * kPx) << c.nom;
    EXPECT_EQ(l.window.height, (c.hauteurClient + 2 * bordure + barre) * kPx) << c.nom;
    EXPECT_EQ(l.lines.size(), c.lignes) << c.nom;
    EXPECT_EQ(l.clientLeft, bordure * kPx) << c.nom;
    EXPECT_EQ(l.clientTop, (bordure + barre) * kPx) << c.nom;
    // The icon at the top left, or none.
    EXPECT_EQ(l.icon.width, (c.style & 0x70) ? 32 * kPx : 0) << c.nom;
    // The buttons side by side, centred, under the text and the icon.
    ASSERT_FALSE(l.buttons.empty());
    const double rangee = l.buttons.back().left + l.buttons.back().width - l.buttons.front().left;
    EXPECT_NEAR(l.buttons.front().left, (c.largeurClient * kPx - rangee) / 2, kPx) << c.nom;
    EXPECT_EQ(l.buttons.front().top, (c.hauteurClient - 11 - 23) * kPx) << c.nom;
    // Centred on the screen.
    EXPECT_NEAR(l.window.left, (1280 * kPx - l.window.width) / 2, kPx) << c.nom;
    EXPECT_NEAR(l.window.top, (1024 * kPx - l.window.height) / 2, kPx) << c.nom;
  }
}

}  // namespace
