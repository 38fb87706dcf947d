// The snapshot as JSON, the state set from a state file or the command line,
// and the snapshot written on SIGUSR1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/etat_demande.h"
#include "app/instantane.h"
#include "app/options.h"
#include "app/signal_instantane.h"
#include "platform/clock.h"
#include "platform/control.h"
#include "platform/runtime.h"
#include "state/applis.h"
#include "state/marges.h"
#include "state/affranchissement.h"
#include "state/reset.h"
#include "state/systeme.h"
#include "support/harness.h"
#include "support/piege.h"
#include "ui_qt/qt_driver.h"
#include "ui_qt/qt_fixture.h"

namespace {

using app::Json;

class Instantane : public testsupport::ScreenTest {};

// A form with public variables of its own.
class FormePublique : public platform::Form {
 public:
  FormePublique() : Form("NbrMaxTS") {}
  int TypeDocTs = 2;
  void variablesPubliques(platform::Variables& v) override { v("TypeDocTs", TypeDocTs); }
};

TEST_F(Instantane, StateRoundTripThroughJson) {
  auto& a = state::applis();
  a.ListeAppli[0] = 2;
  a.ListeAppli[2] = 300;
  a.IdentAppli[300] = "ÉTÉ ";
  a.EnregAppli[0] = 0xAB;
  a.EnregAppli[2097] = '@';
  state::affr().PdsEnveloppeV = 0.1f;
  state::affr().PdsEnveloppeVC4 = 16777217.0f;
  state::marges().SemiAutoMarg[2] = 1;
  state::marges().TempoSystem[7][9] = -5;
  state::marges().HautPapierMarg[3] = 29.7f;

  const Json avant = app::etatPartage();
  const std::string texte = avant.dump();
  // The forms of the snapshot: a single as its shortest decimal, a variant, rows.
  EXPECT_NE(texte.find("\"PdsEnveloppeV\":0.1,"), std::string::npos);
  EXPECT_NE(texte.find("\"HautPapierMarg\":[0,0,0,29.7,"), std::string::npos);
  EXPECT_EQ(avant["SemiAutoMarg"][0], nullptr);
  EXPECT_EQ(avant["SemiAutoMarg"][2], 1);
  EXPECT_EQ(avant["TempoSystem"].size(), 8u);
  EXPECT_EQ(avant["TempoSystem"][7][9], -5);
  EXPECT_EQ(avant["EnregAppli"].get<std::string>().substr(0, 4), "ab00");
  EXPECT_EQ(avant["EnregAppli"].get<std::string>().size(), 2u * 2098);
  EXPECT_EQ(avant.count("MotAccesTarifs"), 0u);

  state::resetAll();
  ASSERT_EQ(app::appliquerEtatJson(Json::parse(texte), state::visiterEtat, true), "");
  EXPECT_EQ(app::etatPartage(), avant);
  EXPECT_EQ(state::affr().PdsEnveloppeV, 0.1f);
  EXPECT_EQ(state::affr().PdsEnveloppeVC4, 16777217.0f);
}

TEST_F(Instantane, StateObjectErrors) {
  struct Cas {
    const char* json;
    const char* message;
  };
  for (const Cas& c : {
           Cas{R"({"Inconnue": 1})", "variable inconnue : Inconnue"},
           Cas{R"({"NumAppli": 40000})", "NumAppli : entier 16 bits attendu"},
           Cas{R"({"NumAppli": "3"})", "NumAppli : entier 16 bits attendu"},
           Cas{R"({"NumAppli": 1.5})", "entier 16 bits attendu"},
           Cas{R"({"NumAppli": 18446744073709551615})", "entier 16 bits attendu"},
           Cas{R"({"ListeAppli": [1, 2, "x"]})", "ListeAppli(2) : entier 16 bits attendu"},
           Cas{R"({"IdentAppli": 3})", "IdentAppli : liste d'au plus 301 éléments attendue"},
           Cas{R"({"TempoSystem": [[1], 2]})", "TempoSystem(1) : rangée d'au plus 10 éléments attendue"},
           Cas{R"({"PdsEnveloppeV": 1e50})", "hors des limites d'un nombre simple précision"},
           Cas{R"({"EnregAppli": "00"})", "4196 chiffres hexadécimaux attendus"},
           Cas{R"({"SemiAutoMarg": [null, true]})", "SemiAutoMarg(1) : variant vide ou entier 16 bits attendu"},
           Cas{R"([1])", "objet JSON attendu"},
       }) {
    state::resetAll();
    EXPECT_NE(app::appliquerEtatJson(Json::parse(c.json), state::visiterEtat, true).find(c.message),
              std::string::npos)
        << c.json;
  }
  // A shorter list sets its first elements; a form's public variable is passed over.
  state::resetAll();
  EXPECT_EQ(app::appliquerEtatJson(Json::parse(R"({"ListeAppli": [2, 7, 9], "NbrMaxTS.TypeDocTs": 1})"),
                                   state::visiterEtat, true),
            "");
  EXPECT_EQ(state::applis().ListeAppli[2], 9);
}

TEST_F(Instantane, RequestedStateCheckedFirstThenApplied) {
  const auto fichier = writeC("etat.json", R"({"forms": [], "state": {"NumAppli": 12, "ModifAppli": 6}})");
  EXPECT_EQ(app::preparerEtatDemande({fichier.string(), {"NumAppli=7", "EnregAppli.834=5020"}}), "");
  EXPECT_EQ(state::applis().NumAppli, 0);
  app::appliquerEtatDemande();
  EXPECT_EQ(state::applis().NumAppli, 7);  // the command line after the file
  EXPECT_EQ(state::marges().ModifAppli, 6);
  EXPECT_EQ(state::EntierEnregAppli(834), 5020);

  EXPECT_EQ(app::preparerEtatDemande({"", {"ListeAppli(301)=1"}}),
            "--state : ListeAppli(301) : indice hors limites (0 à 300)");
  EXPECT_EQ(app::preparerEtatDemande({"", {"NumAppli"}}), "--state attend NOM=VALEUR : NumAppli");
  EXPECT_NE(app::preparerEtatDemande({writeC("x.json", "{").string(), {}}).find("--state-file : JSON invalide"),
            std::string::npos);
  EXPECT_NE(app::preparerEtatDemande({(c.path() / "absent.json").string(), {}}).find("illisible"),
            std::string::npos);
  const auto o = app::parseOptions({"--state", "NumAppli=3", "--state", "PosAppli=1", "--state-file", "e.json",
                                    "--dump", "d.json"});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.states, (std::vector<std::string>{"NumAppli=3", "PosAppli=1"}));
  EXPECT_EQ(o.stateFile, "e.json");
  EXPECT_EQ(o.dumpFile, "d.json");
  EXPECT_NE(app::parseOptions({"--state", "NumAppli"}).error, "");
}

TEST_F(Instantane, FormsOnScreenWithTheirControls) {
  platform::Form f("Essai");
  f.setCaption("Un essai");
  f.move(150, 300, 6000, 4000);
  auto& cadre = f.add<platform::Frame>("Cadre", 2);
  cadre.move(100, 200, 3000, 2000);
  auto& oui = f.add<platform::OptionButton>(&cadre, "Oui");
  oui.move(30, 40, 900, 300);
  oui.setCaption("Oui");
  oui.setValue(true);
  auto& texte = f.add<platform::TextBox>("Texte");
  texte.setText("12");
  texte.setEnabled(false);
  writeC("IHM/valider.gif", std::string("GIF89a\x20\x00\x20\x00", 10));
  auto& b = f.add<platform::CommandButton>("Bouton", 0);
  b.setPicture(platform::loadPicture("C:\\IHM\\valider.gif"));
  FormePublique publique;
  publique.load();
  f.show();

  const Json formes = app::formesAffichees();
  ASSERT_EQ(formes.size(), 1u);
  EXPECT_EQ(formes[0]["name"], "Essai");
  EXPECT_EQ(formes[0]["caption"], "Un essai");
  EXPECT_EQ(formes[0]["left"], 150);
  EXPECT_EQ(formes[0]["height"], 4000);
  const Json& ctl = formes[0]["controls"];
  ASSERT_EQ(ctl.size(), 4u);
  EXPECT_EQ(ctl[0]["name"], "Cadre");
  EXPECT_EQ(ctl[0]["index"], 2);
  EXPECT_EQ(ctl[0]["kind"], "Frame");
  EXPECT_EQ(ctl[0]["container"], nullptr);
  EXPECT_EQ(ctl[1]["name"], "Oui");
  EXPECT_EQ(ctl[1]["index"], nullptr);
  EXPECT_EQ(ctl[1]["container"], (Json{{"name", "Cadre"}, {"index", 2}}));
  EXPECT_EQ(ctl[1]["left"], 30);
  EXPECT_EQ(ctl[1]["value"], true);
  EXPECT_EQ(ctl[1]["caption"], "Oui");
  EXPECT_EQ(ctl[2]["text"], "12");
  EXPECT_EQ(ctl[2]["enabled"], false);
  EXPECT_EQ(ctl[2]["visible"], true);
  EXPECT_EQ(ctl[3]["picture"], "valider.gif");
  EXPECT_EQ(ctl[3]["kind"], "CommandButton");
  // The public variables of a loaded form, by form and name.
  EXPECT_EQ(app::etatPartage()["NbrMaxTS.TypeDocTs"], 2);
  publique.unload();
  EXPECT_EQ(app::etatPartage().count("NbrMaxTS.TypeDocTs"), 0u);
  f.hide();
}

// A standard message box is a form of the snapshot: its place on the screen,
// its text and each button's place in its client area, where the front end
// draws them. The box is drawn by the Qt front end (offscreen) and the
// snapshot taken while it is up is checked against its picture.
TEST(InstantaneBoite, MessageBoxButtonsHaveTheirPlaces) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  uiqt_test::application();
  ui_qt::installQtRuntime();
  // The weight question: two blank lines first, Oui and Non, Non the default.
  const std::string texte = "\r\n\r\nPoids Enveloppe :1,5\r\n\r\nVoulez vous continuer ?\r\n";
  const int style = platform::kYesNo | platform::kDefaultButton2;
  Json formes;
  QImage image;
  QRect place;
  QTimer::singleShot(50, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->inherits("QDialog")) {
        formes = app::formesAffichees();
        image = w->grab().toImage();
        place = w->geometry();
        QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &entree);
      }
  });
  EXPECT_EQ(platform::MsgBox(texte, style, ""), platform::kAnswerNo);
  platform::installRuntime(nullptr);

  ASSERT_EQ(formes.size(), 1u);
  const Json& boite = formes[0];
  EXPECT_EQ(boite["name"], "MsgBox");
  EXPECT_EQ(boite["caption"], "");
  // The window where it stands, its size its outer size.
  auto px = [](const Json& twips) { return static_cast<int>(std::lround(twips.get<double>() / 15)); };
  EXPECT_EQ(QRect(px(boite["left"]), px(boite["top"]), px(boite["width"]), px(boite["height"])), place);
  ASSERT_EQ(image.width(), place.width());
  // Its client area inside a three-pixel frame and a title bar of 19.
  const int x0 = 3, y0 = 3 + 19;
  auto couleur = [&](int x, int y) { return uiqt_test::pixel(image, x0 + x, y0 + y); };
  const platform::Color face = platform::rgb(212, 208, 200), blanc = platform::rgb(255, 255, 255),
                        sombre = platform::rgb(64, 64, 64), noir = platform::rgb(0, 0, 0);
  const Json& c = boite["controls"];
  ASSERT_EQ(c.size(), 3u);
  for (int i : {1, 2}) {
    const Json& b = c[static_cast<std::size_t>(i)];
    EXPECT_EQ(b["name"], "Bouton");
    EXPECT_EQ(b["index"], i - 1);
    EXPECT_EQ(b["caption"], i == 1 ? "Oui" : "Non");
    EXPECT_EQ(b["default"], i == 2);
    // Drawn there: a raised button, light along its top and left edges, dark
    // along its bottom and right, and around it the face, or the black
    // outline of the button Return presses.
    const int gauche = px(b["left"]), haut = px(b["top"]);
    const int droite = gauche + px(b["width"]) - 1, bas = haut + px(b["height"]) - 1;
    const int milieu = (haut + bas) / 2, centre = (gauche + droite) / 2;
    EXPECT_EQ(couleur(centre, haut), blanc) << i;
    EXPECT_EQ(couleur(gauche, milieu), blanc) << i;
    EXPECT_EQ(couleur(centre, bas), sombre) << i;
    EXPECT_EQ(couleur(droite, milieu), sombre) << i;
    const platform::Color autour = b["default"] == true ? noir : face;
    EXPECT_EQ(couleur(centre, haut - 1), autour) << i;
    EXPECT_EQ(couleur(gauche - 1, milieu), autour) << i;
    EXPECT_EQ(couleur(centre, bas + 1), autour) << i;
    EXPECT_EQ(couleur(droite + 1, milieu), autour) << i;
  }
  // The text: all its ink within the label's place, above the buttons, its
  // first words below the two blank lines it begins with.
  const Json& m = c[0];
  EXPECT_EQ(m["name"], "Message");
  EXPECT_EQ(m["caption"], texte);
  const int largeurClient = image.width() - 2 * 3, hautBoutons = px(c[1]["top"]);
  int encreHaut = -1, encreBas = -1, encreGauche = largeurClient, encreDroite = -1;
  for (int y = 0; y < hautBoutons - 2; ++y)
    for (int x = 0; x < largeurClient; ++x)
      if (couleur(x, y) != face) {
        if (encreHaut < 0) encreHaut = y;
        encreBas = y;
        encreGauche = std::min(encreGauche, x);
        encreDroite = std::max(encreDroite, x);
      }
  ASSERT_GE(encreHaut, 0) << "no text drawn";
  const int gauche = px(m["left"]), haut = px(m["top"]), hauteur = px(m["height"]);
  EXPECT_GE(encreGauche, gauche);
  EXPECT_LT(encreDroite, gauche + px(m["width"]));
  EXPECT_LT(encreBas, haut + hauteur);
  const int ligne = hauteur / 6;  // blank, blank, the weight, blank, the question, blank
  EXPECT_GE(encreHaut, haut + 2 * ligne);
  EXPECT_LT(encreHaut, haut + 3 * ligne);
  EXPECT_GE(encreBas, haut + 4 * ligne);
  EXPECT_LT(encreBas, haut + 5 * ligne);
}

TEST_F(Instantane, WrittenOnSignalThroughATemporaryFile) {
  const auto fichier = c.path() / "instantane.json";
  app::installerInstantane(fichier.string());
  state::applis().NumAppli = 42;
  std::raise(SIGUSR1);
  EXPECT_FALSE(std::filesystem::exists(fichier));  // the signal only wakes the loop
  platform::DoEvents();
  ASSERT_TRUE(std::filesystem::exists(fichier));
  for (const auto& f : std::filesystem::directory_iterator(c.path()))
    EXPECT_NE(f.path().filename().string().rfind(".instantane.json.", 0), 0u) << "temporary left: " << f.path();
  std::ifstream in(fichier);
  const Json j = Json::parse(in);
  EXPECT_EQ(j["state"]["NumAppli"], 42);
  EXPECT_TRUE(j["forms"].is_array());
  // A folder that cannot take the file: the old snapshot stays.
  std::string erreur;
  EXPECT_FALSE(app::ecrireInstantane((c.path() / "absent" / "d.json").string(), erreur));
  EXPECT_NE(erreur.find("absent"), std::string::npos);
}

// A pipe or a link where a temporary of the snapshot could be (the fixed
// name "<file>.tmp~" it once had, or the name of the temporary about to be
// made, planted just before): never waited on, never written through, left
// as it was; the snapshot is a regular file, whole.
TEST_F(Instantane, APipeOrALinkAtATemporarysNameIsPassedBy) {
  namespace stdfs = std::filesystem;
  const auto fichier = c.path() / "d.json";
  const auto dehors = c.write("dehors.txt", "dehors");
  state::applis().NumAppli = 7;
  testsupport::PourChaquePiege(fichier, c.path() / "d.json.tmp~", dehors, [&](const testsupport::Piege& piege) {
    std::string erreur;
    EXPECT_TRUE(app::ecrireInstantane(fichier.string(), erreur)) << erreur;
    ASSERT_TRUE(stdfs::is_regular_file(stdfs::symlink_status(fichier)));
    std::ifstream in(fichier);
    EXPECT_EQ(Json::parse(in, nullptr, false)["state"]["NumAppli"], 7);
    EXPECT_TRUE(piege.intact());
    EXPECT_EQ(testsupport::TempDir::readHost(dehors), "dehors");
    stdfs::remove(fichier);
  });
}

}  // namespace
