/*
 * Loading the screen walks the trace folder, has LireTrace condense each readable file into a
 * summary, and turns the summaries that hold production into numbered grid rows. Printing asks for
 * confirmation, then hands the printer to DessinerFiche, which takes its texts from the grid and
 * not from the files, so the paper shows what was found at load time. The grid must therefore be
 * filled before the sheet is drawn, with row 0 kept for the headers.
 */
#include "utilities/fiche_descriptif.h"

#include "dialogs/boitedial.h"
#include "platform/basic.h"
#include "platform/fs.h"
#include "platform/runtime.h"
#include "startup/ecran_frais.h"
#include "startup/impression.h"
#include "state/machine.h"
#include "state/systeme.h"
#include "state/utilitaires.h"
#include "utilities/traces.h"

namespace utilities {

namespace fs = platform::fs;

namespace {

startup::EcranFrais<FicheDescriptifDetaille>& instance() {
  static startup::EcranFrais<FicheDescriptifDetaille> e;
  return e;
}

// Both tables are indexed by grid column. The array textes in Form_Load and kColonnes in
// DessinerFiche follow the same order from column 1, so a column moved here has to move there too.
// Column 0 holds the row number and is not printed.
constexpr const char* kEntetes[10] = {"", "Date", "HD", "HF", "Init.", "N° Prog", "Code Produit", "Plis", "NOK", "Reprise"};
constexpr double kLargeurs[10] = {500, 1200, 1200, 1200, 1000, 1000, 1200, 1200, 1200, 1200};

// The trace file's bytes, or nothing when it cannot be opened or read.
bool LireFichier(const std::string& chemin, std::string& octets) {
  try {
    octets = fs::readBytes(chemin);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

FicheDescriptifDetaille::FicheDescriptifDetaille() : Form("FicheDescriptifDetaille") {
  setCaption("Fiche Descriptif détaillé.");
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setClientSize(12240, 8940);
  setBackColor(0xFFEAAB);
  GrilleMachine.move(90, 150, 11580, 8640);
  Bimpression.setCaption("Impression");
  BQuitter.setCaption("Quitter");
  onLoad = [this] { Form_Load(); };
  Bimpression.onClick = [this] { Bimpression_Click(); };
  BQuitter.onClick = [this] { unload(); };
}

void FicheDescriptifDetaille::Form_Load() {
  auto& g = GrilleMachine;
  // The header and row 1 exist from the start and each production adds a row: three productions
  // give 5 rows, the last one empty.
  g.setRows(2);
  g.setCols(10);
  // The format: the number right-aligned, the items centred under their
  // headers.
  for (int c = 0; c < 10; ++c) {
    g.setTextMatrix(0, c, kEntetes[c]);
    g.setColAlignment(c, c == 0 ? platform::kAlignRight : platform::kAlignCenter);
    g.setColWidth(c, kLargeurs[c]);
  }
  g.setRow(0);
  g.setForeColor(0);

  const auto& m = state::machine();
  // The machine's settings decide which fields LireTrace takes for program and product; the last
  // text, in the current language, is the remark that marks a re-run.
  const VarianteTraces variante{m.VarianteMachine, m.TypeMarg[7], state::TexteIHM(665)};
  const std::string& dossier = state::util().RepTraces;
  std::vector<std::string> fichiers;
  try {
    fichiers = fs::listDir(dossier + "*.TXT");
  } catch (...) {
    // A folder on a drive that is not there: no file.
  }
  int rangees = 0;
  std::string octets;
  for (const auto& nom : fichiers) {
    const std::string chemin = dossier + nom;
    // A file that went away or cannot be read adds no row.
    if (fs::isFile(chemin) && LireFichier(chemin, octets)) {
      const ResumeTrace r = LireTrace(octets, variante);
      // The number advances only for a file with production, so skipped files leave no gap in the
      // numbering.
      if (r.production) {
        ++rangees;
        g.setRows(g.rows() + 1);
        g.setRow(rangees);
        g.setTextMatrix(rangees, 0, std::to_string(rangees));
        const std::string textes[9] = {r.date,      r.heureDebut,           r.heureFin,          r.initiales,
                                       r.programme, r.produit,              platform::Str(r.plis), platform::Str(r.nok),
                                       platform::Str(r.reprises)};
        for (int c = 1; c <= 9; ++c) g.setTextMatrix(rangees, c, textes[c - 1]);
      }
    }
    // Pending events run between two files, so a large folder does not freeze the screen.
    platform::DoEvents();
  }
  g.setEnabled(true);
  g.setFixedCols(1);
  g.setFixedRows(1);
}

void FicheDescriptifDetaille::Bimpression_Click() {
  if (dialogs::DemanderBoite(5, "\r\n\r\nVoulez vous  Imprimer le descriptif détaillé ? \r\n") == 0) return;
  // The grid is read when Imprimer calls back, so the form must still exist at that moment.
  startup::Imprimer("descriptif détaillé", [this](platform::Printer& p) { DessinerFiche(p, GrilleMachine); });
}

// Here n counts the rows already on the page. Row n lies between 2.0 + 0.5 n and 2.0 + 0.5 (n + 1)
// cm, so the 51st (n = 50) ends at 27.5, which is the depth of the column rules on a full page.
// Changing kRangeesParPage means changing that 27.5 as well.
void DessinerFiche(platform::Printer& p, const platform::Grid& grille) {
  struct Colonne {
    const char* entete;
    double xEntete, xTexte, xTrait;
  };
  static constexpr Colonne kColonnes[9] = {
      {"Date", 1.0, 0.7, 2.4},       {"HD", 2.5, 2.7, 4.2},         {"HF", 4.6, 4.5, 6.0},
      {"Init.", 6.3, 6.5, 8.0},      {"N° Prog.", 8.3, 8.7, 10.5},  {"Code Produit", 10.8, 10.7, 13.2},
      {"Plis", 13.6, 13.4, 14.8},    {"NOK", 15.1, 15.1, 16.6},     {"Reprise", 16.9, 16.9, 19.0},
  };
  const platform::Color jaune = platform::rgb(255, 255, 192);
  // The vertical rules run from the top of the header band to a bottom known only once the page's
  // last row is drawn.
  auto traits = [&p](double bas) {
    for (const Colonne& c : kColonnes) p.line(c.xTrait, 0.6, c.xTrait, bas);
  };
  p.setPortrait(true);
  p.setUnits(platform::Printer::Units::Centimetres);
  p.setForeColor(0);
  int n = 0;
  bool entete = false;
  bool pageFermee = false;
  for (int i = 1; i < grille.rows(); ++i) {
    if (!entete) {
      // A closed page is followed by a new one only when a row comes.
      if (pageFermee) p.newPage();
      pageFermee = false;
      // The coloured box comes first, so that it cannot cover the frame and the titles.
      p.box(0.5, 0.6, 19.0, 2.0, &jaune);
      p.box(0.5, 0.6, 19.0, 2.0);
      platform::Font f = p.font();
      f.bold = false;
      f.size = 8;
      p.setFont(f);
      p.setPenWidth(3);
      for (const Colonne& c : kColonnes) p.text(c.xEntete, 1.0, c.entete);
      entete = true;
    }
    for (int c = 1; c <= 9; ++c) p.text(kColonnes[c - 1].xTexte, 2.1 + 0.5 * n, grille.textMatrix(i, c));
    p.box(0.5, 2.0 + 0.5 * n, 19.0, 2.0 + 0.5 * (n + 1));
    if (++n == kRangeesParPage) {
      traits(27.5);
      n = 0;
      entete = false;
      pageFermee = true;
    }
  }
  // A last page that is not full gets its rules down to its last row only: 3 rows end at 3.5 cm.
  // After a full page n is 0 and its rules are already drawn.
  if (n > 0) traits(2.0 + 0.5 * n);
}

FicheDescriptifDetaille& ficheDescriptifDetaille() { return instance().get(); }

}  // namespace utilities
