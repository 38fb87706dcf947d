/*
 * Shows the listed jobs in a grid and prints the same list. It reads the list in state::applis()
 * without building it, so ConstruireListeAppli must have run before. A click on a row stores the
 * job and its position there, updates the job-choice screen if that is loaded, and closes the
 * list. Sizes come from a table of four layouts chosen by screen size.
 */
#include "jobs/listapp.h"

#include "jobs/commun.h"
#include "jobs/entreenumappli.h"
#include "platform/basic.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/impression.h"
#include "startup/routines.h"
#include "state/applis.h"
#include "state/systeme.h"

namespace jobs {

using namespace startup;

namespace {

startup::EcranFrais<ListApp>& instance() {
  static startup::EcranFrais<ListApp> e;
  return e;
}

// Filled by position in disposition(), so a field added or moved here must be moved in all four
// rows there.
struct Disposition {
  double formeL, formeH;
  double validerG, validerH, imprimerG, imprimerH, aideG, aideH;
  // Height comes before width here, the reverse of the order that move() takes.
  double grilleH, grilleL;
  double colonne0, colonne1, entete;
  double limite;
  bool grande;
};

// By screen size, the first that fits.
Disposition disposition(int largeur, int hauteur) {
  // Width and height must both reach the threshold: a screen of 1280 by 800 fails here on its
  // height and gets the next layout.
  if (largeur >= 1280 && hauteur >= 1024)
    return {19200, 15100, 1680, 14000, 8800, 14000, 15800, 14000, 660, 18900, 700, 17500, 900, 13800, true};
  if (largeur >= 1024 && hauteur >= 768)
    return {15000, 11000, 1680, 10000, 7020, 10000, 13000, 10000, 700, 14300, 500, 13000, 360, 9800, false};
  if (largeur >= 800 && hauteur >= 600)
    return {11850, 9000, 1680, 8000, 5520, 8000, 9840, 8000, 7800, 11300, 500, 10300, 260, 9800, false};
  return {9300, 7300, 225, 6120, 3600, 6210, 7200, 6165, 5000, 5000, 500, 7800, 260, 9800, false};
}

// The first n characters of a UTF-8 text.
std::string debut(const std::string& utf8, int n) {
  std::size_t i = 0;
  for (int k = 0; i < utf8.size(); ++i) {
    // A byte of the form 10xxxxxx continues a character and is not counted, so the cut never
    // splits one. For "été" and n = 2 the loop stops at the lead byte of the last letter, index 3,
    // and gives "ét".
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && k++ == n) break;
  }
  return utf8.substr(0, i);
}

}  // namespace

ListApp::ListApp() : Form("ListApp") {
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  // The smallest layout is the design.
  const Disposition d = disposition(0, 0);
  setClientSize(d.formeL, d.formeH);
  Grid1.move(135, 0, d.grilleL, d.grilleH);
  Grid1.setCols(2);
  platform::Font boutons;
  boutons.size = 12;
  boutons.bold = true;
  IdentApplValider.move(d.validerG, d.validerH, 1800, 600);
  Com_Imp.move(d.imprimerG, d.imprimerH, 1800, 600);
  IdentApplAide.move(d.aideG, d.aideH, 1800, 600);
  for (platform::CommandButton* b : {&IdentApplValider, &Com_Imp, &IdentApplAide}) b->setFont(boutons);

  onLoad = [this] { Form_Load(); };
  Grid1.onClick = [this] { Grid1_Click(); };
  IdentApplValider.onClick = [this] { unload(); };
  Com_Imp.onClick = [this] { Com_Imp_Click(); };
  IdentApplAide.onClick = [this] { AideClic(IdentApplAide, DocAide("DocAideListeAppli")); };
}

// Replaces the design layout set by the constructor with the one for the real screen size.
void ListApp::Disposer() {
  const auto& s = state::sys();
  const Disposition d = disposition(s.LargeurEcran, s.HauteurEcran);
  move(left(), top(), d.formeL, d.formeH);
  IdentApplValider.move(d.validerG, d.validerH);
  Com_Imp.move(d.imprimerG, d.imprimerH);
  IdentApplAide.move(d.aideG, d.aideH);
  Grid1.move(135, 0, d.grilleL, d.grilleH);
  Grid1.setColWidth(0, d.colonne0);
  Grid1.setColWidth(1, d.colonne1);
  if (d.grande) {
    // Only the size is changed on a copy of the current font, so its other settings carry over.
    platform::Font f = Grid1.font();
    f.size = 16;
    Grid1.setFont(f);
  }
}

void ListApp::Form_Load() {
  const auto& a = state::applis();
  const auto& s = state::sys();
  const Disposition d = disposition(s.LargeurEcran, s.HauteurEcran);
  setCaption(state::TexteIHM(181));
  IdentApplValider.setPicture(ImageBouton("valider.gif"));
  IdentApplValider.setCaption(state::TexteIHM(10));
  Com_Imp.setPicture(ImageBouton("impression2.gif"));
  Com_Imp.setCaption(state::TexteIHM(180));
  IdentApplAide.setPicture(ImageBouton("aide.gif"));
  IdentApplAide.setCaption(state::TexteIHM(9));
  // Must precede the filling of the grid, whose growth below starts from the height set here.
  Disposer();

  // The grid: a header row, then one row per listed job.
  const int n = std::clamp(a.ListeAppli[0], 0, state::kCapaciteListeAppli - 1);
  Grid1.setRows(n + 1);
  Grid1.setCols(2);
  Grid1.setRowHeight(0, d.entete);
  Grid1.setTextMatrix(0, 0, "Num : ");
  Grid1.setTextMatrix(0, 1, state::TexteIHM(182));
  double hauteur = Grid1.height();
  for (int k = 1; k <= n; ++k) {
    const int job = ElementListe(k);
    Grid1.setRowHeight(k, 600);
    Grid1.setTextMatrix(k, 0, std::to_string(job));
    Grid1.setTextMatrix(k, 1, platform::Trim(IdentifiantDe(job)));
    // The grid grows by 700 for each job while it stays under the limit. In the largest layout it
    // starts at 660 and stops at 13,260 after 18 jobs, since 13,960 would pass 13,800; further
    // jobs add rows without making it taller.
    if (hauteur + 700 < d.limite) hauteur += 700;
    Grid1.setHeight(hauteur);
  }
  PeindreFondStandard(*this);
}

void ListApp::Grid1_Click() {
  auto& a = state::applis();
  const int r = Grid1.row();
  // A row of the list (the header and an empty list choose nothing).
  if (r < 1 || r > a.ListeAppli[0]) return;
  // Row 0 is the header, so a row number is also the position in the list and serves for both
  // NumAppli and PosAppli.
  a.NumAppli = ElementListe(r);
  if (EntreeNumAppli* choix = entreeNumAppliChargee()) {
    choix->ApplMemo.setText(std::to_string(a.NumAppli));
    choix->IdentChoix.setText(IdentifiantDe(a.NumAppli));
  }
  a.PosAppli = r;
  unload();
}

// The drawing function is handed over, not called: Imprimer supplies the printer it draws on.
void ListApp::Com_Imp_Click() { Imprimer("liste des applications", DessinerListeAppli); }

// `ligne` and `entete` share y by reference: each printed line moves it down by its own height.
void DessinerListeAppli(platform::Printer& p) {
  const auto& a = state::applis();
  double y = 0;
  auto ligne = [&](const std::string& texte) {
    p.text(0, y, texte);
    y += p.textHeight(texte);
  };
  auto entete = [&] {
    platform::Font f = p.font();
    f.bold = true;
    f.underline = true;
    f.size = 9;
    p.setFont(f);
    ligne(state::TexteIHM(181));
    ligne("");
    ligne("|  N°  | " + platform::Trim(state::TexteIHM(182)));
    f.bold = false;
    f.underline = false;
    // Takes away bold and underline for the jobs that follow; size 9 remains.
    p.setFont(f);
  };
  entete();
  const int n = std::clamp(a.ListeAppli[0], 0, state::kCapaciteListeAppli - 1);
  for (int k = 1; k <= n; ++k) {
    // Breaks before a job rather than after one, so a list that exactly fills a page leaves no
    // empty page behind it. If a page held 50 jobs, the first break would come before job 51 of
    // the list.
    if (k > 1 && (k - 1) % kLignesParPage == 0) {
      p.newPage();
      // Reset before the heading is drawn, or it would continue at the height reached on the
      // previous page.
      y = 0;
      entete();
    }
    const int job = ElementListe(k);
    ligne("| " + platform::Pad(job, 3) + " | " + debut(IdentifiantDe(job), 130));
  }
}

ListApp& listApp() { return instance().get(); }

}  // namespace jobs
