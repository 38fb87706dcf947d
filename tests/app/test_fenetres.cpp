// Every screen that can be opened by name, opened on the demo installation
// as the program opens it (and in each layout that its load or its openers
// give it): every control shown lies inside its window's client area, but
// for those listed, each no farther out than its listed figure; and no screen's
// load fails or tells of an error.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "app/ecrans.h"
#include "app/etat_demande.h"
#include "platform/control.h"
#include "platform/fs.h"
#include "platform/headless.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "startup/demarrage.h"
#include "startup/parametres.h"
#include "state/reset.h"
#include "support/tempdir.h"

namespace {

using platform::Control;
using platform::Form;
using platform::Kind;

struct Disposition {
  std::string ecran;
  std::vector<std::string> etats;  // as --state gives them
  int largeurEcran = 1280, hauteurEcran = 1024;
};

// The controls that their screen itself places outside its window, in every
// layout or in the layout that a state asked for gives, and how far each
// passes its client area at most (on its farthest side).
struct Dehors {
  const char* forme;
  const char* controle;  // name, and index in brackets
  const char* etat;      // "" in every layout
  double jusqua;         // twips
};
const Dehors kDehors[] = {
    // Off the screen, to take what nothing else takes.
    {"DebutProg", "TextPoubelle", "", 21210},
    // Backdrops larger than their windows, and a picture above its backdrop.
    {"defmarg", "TabControlPage", "", 2150},
    {"defMID_TIER", "TabControlPage", "", 945},
    {"DefPrioM1M2", "TabControlPage", "", 15},
    {"DefPrioM3M4", "TabControlPage", "", 30},
    {"DefPrioM5M6", "TabControlPage", "", 90},
    {"DefPrioTables", "Picture2", "", 90},
    // The feeder's number, right of the reduced screen.
    {"defMID_TIER", "Num_marg", "", 1545},
    // A line that the compacted layout leaves where it was.
    {"FTest_NV_Double", "LineFichier(7)", "", 445},
    // The message's label, left as it was by the shorter box of this kind.
    {"BoiteDial2", "Label1", "TypeBoite=555", 1410},
    // On M7 an insert feeder keeps its mode group in the window shortened
    // for insert feeders.
    {"defmarg", "Frame1", "TypeMarg(7)=5", 1505},
    // The C4 rows lie below the designed window, which only the C4 section
    // enlarges: without it they stay there even when a C4 type is decoded.
    {"Affranchisseuse", "txttarif1C4", "PresenceC4=0", 975},
    {"Affranchisseuse", "tarif1c4", "PresenceC4=0", 975},
    {"Affranchisseuse", "txttarif2c4", "PresenceC4=0", 1515},
    {"Affranchisseuse", "tarif2c4", "PresenceC4=0", 1515},
    {"Affranchisseuse", "txttarif3c4", "PresenceC4=0", 2055},
    {"Affranchisseuse", "tarif3c4", "PresenceC4=0", 2055},
    {"Affranchisseuse", "txttarif4c4", "PresenceC4=0", 2550},
    {"Affranchisseuse", "tarif4c4", "PresenceC4=0", 2550},
    {"Affranchisseuse", "txttarif5c4", "PresenceC4=0", 3060},
    {"Affranchisseuse", "tarif5c4", "PresenceC4=0", 3060},
};

const Dehors* dehors(const Disposition& d, const Form& f, const std::string& controle) {
  for (const Dehors& x : kDehors)
    if (f.name() == x.forme && controle == x.controle &&
        (*x.etat == 0 || std::find(d.etats.begin(), d.etats.end(), x.etat) != d.etats.end()))
      return &x;
  return nullptr;
}

std::string nomDe(const Disposition& d) {
  std::string s = d.ecran;
  for (const auto& e : d.etats) s += " " + e;
  if (d.largeurEcran != 1280 || d.hauteurEcran != 1024)
    s += " (" + std::to_string(d.largeurEcran) + "x" + std::to_string(d.hauteurEcran) + ")";
  return s;
}

// What passes beyond the client area, in pixels, for each control shown.
void verifier(const Form& f, const Disposition& d, std::vector<std::string>& fautes) {
  const double largeur = f.scaleWidth(), hauteur = f.scaleHeight();
  for (const Control* c : f.allControls()) {
    if (c == &f || !c->shown() || c->kind() == Kind::Timer || c->kind() == Kind::Menu) continue;
    std::string nom = c->name();
    if (c->index() >= 0) nom += "(" + std::to_string(c->index()) + ")";
    double x0 = c->formLeft(), y0 = c->formTop(), x1 = x0 + c->width(), y1 = y0 + c->height();
    if (c->kind() == Kind::Line) {
      auto& l = static_cast<const platform::Line&>(*c);
      const double ox = c->parent() == &f ? 0 : c->parent()->formLeft();
      const double oy = c->parent() == &f ? 0 : c->parent()->formTop();
      x0 = ox + std::min(l.x1(), l.x2()), x1 = ox + std::max(l.x1(), l.x2());
      y0 = oy + std::min(l.y1(), l.y2()), y1 = oy + std::max(l.y1(), l.y2());
    }
    if (const Dehors* x = dehors(d, f, nom)) {
      const double depasse = std::max({-x0, -y0, x1 - largeur, y1 - hauteur});
      if (depasse > x->jusqua) {
        std::ostringstream o;
        o << nomDe(d) << " : " << f.name() << "." << nom << " dépasse de " << depasse << " twips, " << x->jusqua
          << " permis";
        fautes.push_back(o.str());
      }
      continue;
    }
    std::ostringstream o;
    auto px = [](double twips) { return static_cast<int>(std::ceil(twips / platform::kTwipsPerPixel)); };
    if (x0 < 0) o << " gauche " << px(-x0);
    if (y0 < 0) o << " haut " << px(-y0);
    if (x1 > largeur) o << " droite " << px(x1 - largeur);
    if (y1 > hauteur) o << " bas " << px(y1 - hauteur);
    if (o.str().empty()) continue;
    fautes.push_back(nomDe(d) + " : " + f.name() + "." + nom + " dépasse, en px :" + o.str());
  }
}

class Fenetres : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demo_ = new testsupport::TempDir;
    std::filesystem::copy(IHM_DEMO, demo_->path(), std::filesystem::copy_options::recursive);
  }
  static void TearDownTestSuite() {
    delete demo_;
    demo_ = nullptr;
  }
  ~Fenetres() override {
    startup::oublierEcrans();
    platform::installRuntime(nullptr);
    platform::fs::drives().clear();
    platform::proc::clearProgramMap();
    state::resetAll();
  }

  // Opens the screen as --screen does, and lists what passes beyond the
  // client area of every form shown meanwhile.
  std::vector<std::string> ouvrir(const Disposition& d) {
    state::resetAll();
    startup::oublierEcrans();
    auto h = platform::installHeadlessRuntime();
    platform::rt().screen() = {d.largeurEcran * platform::kTwipsPerPixel, d.hauteurEcran * platform::kTwipsPerPixel};
    auto parametres = startup::Parametres::lire((demo_->path() / "ihm.ini").string());
    parametres.definir("Ecran", "LargeurEcran", std::to_string(d.largeurEcran));
    parametres.definir("Ecran", "HauteurEcran", std::to_string(d.hauteurEcran));
    startup::AppliquerParametres(parametres);
    app::installerLecturesDemarrage();
    const std::string nom = nomDe(d);
    EXPECT_EQ(app::preparerEtatDemande({"", d.etats}), "") << nom;
    std::vector<std::string> fautes;
    std::set<std::string> vus;
    // Modal forms are checked and closed as they come; a message box (an
    // error while the screen loads) or a form left open is a fault.
    h.driver->onUnexpected = [&](const std::string& quoi) { fautes.push_back(nom + " : " + quoi); };
    h.driver->onAnyModal([&](Form& f) {
      vus.insert(f.name());
      verifier(f, d, fautes);
      f.hide();
    });
    try {
      EXPECT_TRUE(app::ouvrirEcran(d.ecran)) << nom;
    } catch (const std::exception& e) {
      fautes.push_back(nom + " : " + e.what());
    }
    for (const Form* f : platform::rt().shownForms()) {
      vus.insert(f->name());
      verifier(*f, d, fautes);
    }
    EXPECT_FALSE(vus.empty()) << nom << " : aucune fenêtre";
    return fautes;
  }

  static testsupport::TempDir* demo_;
};
testsupport::TempDir* Fenetres::demo_ = nullptr;

// The layouts that the screens take at load, beyond the demo's own: by the
// feeder, the kind of question, the machine's configuration and the screen's
// size.
std::vector<Disposition> autresDispositions() {
  std::vector<Disposition> d;
  for (int n = 1; n <= 7; ++n) {
    const std::string marge = "nummarg=" + std::to_string(n);
    for (const char* ecran : {"defmarg", "defMID_TIER"}) {
      d.push_back({ecran, {marge}});
      // The other kinds of feeder: stream feeder, insert feeder, none.
      for (const char* genre : {"3", "5", "4"})
        d.push_back({ecran, {marge, "TypeMarg(" + std::to_string(n) + ")=" + genre}});
      d.push_back({ecran, {marge, "OptionMarg(" + std::to_string(n) + ")=4"}});
    }
  }
  for (int type : {0, 3, 5, 6, 66, 666, 6666, 7, 8, 9, 90, 10, 11, 111, 1111, 12, 120, 15, 54, 540, 55, 56})
    d.push_back({"BoiteDial", {"TypeBoite=" + std::to_string(type)}});
  for (int type : {0, 5, 7, 8, 9, 10, 11, 12, 15, 55, 555, 556, 56, 5555, 666})
    d.push_back({"BoiteDial2", {"TypeBoite=" + std::to_string(type), "TexteClignotant=Lot 12"}});
  // The tower under M1 and M2.
  for (const char* n : {"nummarg=1", "nummarg=2"})
    for (const char* postes : {"NbPostesTourM1=6", "NbPostesTourM2=6", "NbPostesTourM1=1"})
      d.push_back({"DefinitionTour", {n, postes}});
  // The flip-flop pairs offered.
  const char* paires[] = {"BascM1M2Possible", "BascM3M4Possible", "BascM5M6Possible", "BascM1M7Possible"};
  for (int masque = 0; masque < 16; ++masque) {
    std::vector<std::string> e;
    for (int b = 0; b < 4; ++b) e.push_back(std::string(paires[b]) + "=" + ((masque >> b) & 1 ? "1" : "0"));
    d.push_back({"Basculement", e});
  }
  d.push_back({"NbrMaxTS", {"OptionSsGrpTI=0"}});
  d.push_back({"NbrMaxTS", {"ModeC4=2"}});
  // The franking screen's sections, and its deviations.
  for (const char* e : {"TypeMachine=0", "PresenceC4=0", "ModeC4=2"}) d.push_back({"Affranchisseuse", {e}});
  d.push_back({"DefDeviation", {"PoidsEnvSeul=1"}});
  d.push_back({"DefDeviation", {"NbDeviations=2"}});
  d.push_back({"DefDeviationC4", {"PoidsEnvSeulC4=1"}});
  // The double-detection test with fewer rows.
  for (const char* e : {"ModeMarg(7)=0", "ModeMarg(6)=0", "ModeMarg(2)=0"}) d.push_back({"FTest_NV_Double", {e}});
  // By the screen's size.
  for (const char* ecran : {"ListApp", "UtilF", "MenuPrincipal", "Clavier", "Affranchisseuse"})
    for (auto [l, h] : {std::pair{1280, 800}, {1024, 768}, {1280, 720}, {800, 600}}) d.push_back({ecran, {}, l, h});
  d.push_back({"ListApp", {}, 640, 480});
  return d;
}

TEST_F(Fenetres, EveryControlShownLiesInsideItsWindow) {
  std::vector<Disposition> dispositions;
  // The openers' duties the demo leaves undone: the feeder being defined.
  const std::map<std::string, std::vector<std::string>> devoirs = {
      {"defmarg", {"nummarg=1"}}, {"defMID_TIER", {"nummarg=1"}}, {"DefinitionTour", {"nummarg=1"}}};
  for (const std::string& e : app::nomsEcrans()) {
    auto it = devoirs.find(e);
    dispositions.push_back({e, it == devoirs.end() ? std::vector<std::string>{} : it->second});
  }
  for (Disposition& d : autresDispositions()) dispositions.push_back(std::move(d));
  std::vector<std::string> fautes;
  for (const Disposition& d : dispositions) {
    const auto f = ouvrir(d);
    fautes.insert(fautes.end(), f.begin(), f.end());
  }
  std::string liste;
  for (const auto& f : fautes) liste += f + "\n";
  EXPECT_TRUE(fautes.empty()) << liste;
}

}  // namespace
