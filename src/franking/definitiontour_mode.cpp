// The tower screen's feeding mode: mono sheet, multi sheets or selective
// call (one code, or one per station), what each choice writes into the
// feeder section, the first summary line, and the feeder's snapshot.
#include <regex>

#include "franking/commun.h"
#include "franking/definitiontour.h"
#include "platform/basic.h"
#include "state/affranchissement.h"
#include "state/codes.h"
#include "state/machine.h"
#include "state/marges.h"

namespace franking {

namespace {

state::Marges& mg() { return state::marges(); }
// Index of the feeder section being edited, read again on every call: changing nummarg redirects
// every later access made through num().
int num() { return state::marges().nummarg; }
// Nonzero means each station carries its own call code; zero means the feeder has one code, edited
// in CodeAppel.
bool ParPoste() { return state::machine().AppelSelectifPostes != 0; }

// The pointers are dereferenced unchecked, so a station's controls must be filled in postes before
// it is shown or hidden.
void Montrer(std::initializer_list<platform::Control*> controles, bool montrer) {
  for (platform::Control* c : controles) c->setVisible(montrer);
}

// The code the single call-code box shows for a stored code (empty for a
// code it cannot show).
std::string TexteCodeAppel(int code, const std::string& actuel) {
  // 0 and 1 both show as "1", so a feeder without a code starts from the first code. A stored 16
  // matches neither line and leaves the box as it was.
  if (code == 0 || code == 1) return "1";
  if (code == 2 || code == 4 || code == 8) return TexteSimple(code);
  return actuel;
}

}  // namespace

// One step up the code scale, saturating: 64 gives 128 and 128 stays at 128. A value off the
// scale, such as 3, also falls to the default and gives 128.
int CodePostePlus(int code) {
  switch (code) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    case 4: return 8;
    case 8: return 16;
    case 16: return 32;
    case 32: return 64;
    default: return 128;
  }
}

// The step down, stopping at 0: 1 gives 0 and 0 stays. A value off the scale drops straight to 0.
int CodePosteMoins(int code) {
  switch (code) {
    case 128: return 64;
    case 64: return 32;
    case 32: return 16;
    case 16: return 8;
    case 8: return 4;
    case 4: return 2;
    case 2: return 1;
    default: return 0;
  }
}

// Touches only the stations counted in nbPostesVisibles_, so that selecting the mode never reveals
// call boxes on a station that is not displayed. Slot 0 of postes is not used.
void DefinitionTour::MontrerAppelsPostes(bool montrer) {
  for (int k = 1; k <= nbPostesVisibles_; ++k) {
    const Poste& p = postes[static_cast<std::size_t>(k)];
    Montrer({p.LabelAppel, p.TexteAppel, p.Moins, p.Plus}, montrer);
  }
}

// Hides the displayed boxes but clears the codes of all six stations, so none survives on a
// station out of view. The feeder's own code goes to 0 too, which AppelSelec_Click reads as "no
// station codes stored".
void DefinitionTour::EffacerAppelsPostes() {
  MontrerAppelsPostes(false);
  for (int k = 1; k <= 6; ++k) state::affr().codeAppelPoste(k) = 0;
  Element(mg().CodeAppelMarg, num()) = 0;
}

// Mono and multi share mode 1; the sheets per cycle tell them apart, so setting 1 here is what
// makes the feeder mono.
void DefinitionTour::Mono_Click() {
  const int n = num();
  Element(mg().NbFeuillesSsGrpMarg, n) = 0;
  Element(mg().SousGroupeMarg, n) = 0;
  Element(state::codes().TypeSeqCB, n) = 0;
  Montrer({&Image1, &Image2, &Image3, &Image4, &TextAppel, &Multifeul, &CodeAppel, &TxtMultiF}, false);
  Element(mg().ModeMarg, n) = 1;
  Element(mg().FeuillesParCycleMarg, n) = 1;
  Element(mg().LectureMarg, n) = 0;
  Element(mg().SemiAutoMarg, n) = 0;
  txtappel.setVisible(false);
  // With a single code nothing is erased: the stored code survives and RemplirCodeAppel can show
  // it again if selective call is chosen later.
  if (ParPoste()) EffacerAppelsPostes();
}

void DefinitionTour::Multi_Click() {
  const int n = num();
  Element(mg().NbFeuillesSsGrpMarg, n) = 0;
  Element(state::codes().TypeSeqCB, n) = 0;
  txtappel.setVisible(false);
  if (ParPoste()) EffacerAppelsPostes();
  Element(mg().SousGroupeMarg, n) = 0;
  // A reference into the feeder's section, so the increment is stored at once. Coming from mono, 1
  // becomes 2; a count already at 3 stays at 3.
  int& feuilles = Element(mg().FeuillesParCycleMarg, n);
  if (feuilles < 2) feuilles += 1;
  Multifeul.setText(TexteSimple(feuilles));
  Montrer({&Image1, &Image2, &TxtMultiF, &Multifeul}, true);
  Montrer({&Image3, &Image4, &CodeAppel, &TextAppel}, false);
  Element(mg().ModeMarg, n) = 1;
  Element(mg().LectureMarg, n) = 0;
  Element(mg().SemiAutoMarg, n) = 0;
}

void DefinitionTour::RemplirCodeAppel() {
  CodeAppel.setText(TexteCodeAppel(Element(mg().CodeAppelMarg, num()), CodeAppel.text()));
}

void DefinitionTour::AppelSelec_Click() {
  const int n = num();
  Element(mg().NbFeuillesSsGrpMarg, n) = 0;
  Element(state::codes().TypeSeqCB, n) = 0;
  Element(mg().SousGroupeMarg, n) = 0;
  Element(mg().FeuillesParCycleMarg, n) = 1;
  txtappel.setVisible(true);
  if (ParPoste()) {
    MontrerAppelsPostes(true);
    Montrer({&TextAppel, &Image1, &Image2, &Image3, &Image4, &Multifeul, &TxtMultiF, &CodeAppel}, false);
    Element(mg().ModeMarg, n) = 2;
    Element(mg().LectureMarg, n) = 0;
    Element(mg().SemiAutoMarg, n) = 0;
    // In per-station mode the feeder's code serves as a flag: ValiderMode sets it to 1 once the
    // station codes are stored. While it is 0 each box starts at "1" instead of showing the
    // cleared zeros.
    const bool codes = Element(mg().CodeAppelMarg, n) != 0;
    // Fills all six boxes, displayed or not, because ValiderMode reads all six back.
    for (int k = 1; k <= 6; ++k)
      postes[static_cast<std::size_t>(k)].TexteAppel->setText(codes ? TexteSimple(state::affr().codeAppelPoste(k)) : "1");
  } else {
    RemplirCodeAppel();
    Montrer({&TextAppel, &Image3, &Image4, &CodeAppel}, true);
    Montrer({&Image1, &Image2, &Multifeul, &TxtMultiF}, false);
    Element(mg().ModeMarg, n) = 2;
    Element(mg().LectureMarg, n) = 0;
    Element(mg().SemiAutoMarg, n) = 0;
  }
}

// Turns the stored mode into the selected option when the screen is shown. A mode other than 1 or
// 2 selects nothing.
void DefinitionTour::AfficherMode() {
  const int n = num();
  const int mode = Element(mg().ModeMarg, n);
  const int feuilles = Element(mg().FeuillesParCycleMarg, n);
  if (mode == 1 && feuilles <= 1) {
    // Prepares the count that multi would start from, although mono is selected: a stored 0 or 1
    // both put "2" in the box.
    Multifeul.setText(TexteSimple(feuilles + (feuilles == 0 ? 2 : 1)));
    mono.setValue(true);
  } else if (mode == 1) {
    multi.setValue(true);
    Multifeul.setVisible(true);
    Multifeul.setText(TexteSimple(feuilles));
    Montrer({&CodeAppel, &TextAppel}, false);
  } else if (mode == 2 && ParPoste()) {
    AppelSelec.setValue(true);
  } else if (mode == 2) {
    RemplirCodeAppel();
    Montrer({&TextAppel, &CodeAppel}, true);
    Multifeul.setVisible(false);
    AppelSelec.setValue(true);
  }
}

// Removes selective call on machines flagged as having none. It must run after anything that shows
// the call controls, since it hides them once and does not stop a later call from showing them
// again. Unlike MontrerAppelsPostes it covers all six stations.
void DefinitionTour::SansAppel() {
  if (state::machine().SansAppelTour == 0) return;
  CodeAppel.setVisible(false);
  AppelSelec.setValue(false);
  Montrer({&AppelSelec, &TextAppel, &txtappel, &Image3, &Image4}, false);
  for (int k = 1; k <= 6; ++k) {
    const Poste& p = postes[static_cast<std::size_t>(k)];
    Montrer({p.LabelAppel, p.TexteAppel, p.Moins, p.Plus}, false);
  }
}

// Relies on the mode the click handlers have already stored; only the sheet count and the codes
// are read from the controls here.
void DefinitionTour::ValiderMode() {
  const int n = num();
  const std::string nl = "\r\n";
  Element(mg().LibDoubleMarg, n) = "";
  Element(mg().DetectDoubleMarg, n) = 0;
  int& feuilles = Element(mg().FeuillesParCycleMarg, n);
  // With neither option selected, as in selective call, the stored count is kept.
  if (mono.value()) feuilles = 1;
  if (multi.value()) feuilles = static_cast<int>(platform::Val(Multifeul.text()));
  std::string& ligne = Element(mg().LibFormatMarg, n);
  int& code = Element(mg().CodeAppelMarg, n);
  switch (Element(mg().ModeMarg, n)) {
    case 1:
      ligne = feuilles >= 2 ? "Multi Feuillets " + platform::Str(feuilles) + nl : "Mono Feuillet " + nl;
      break;
    case 2:
      if (ParPoste()) {
        // Not a real call code here, but the mark that the station codes below are stored.
        code = 1;
        ligne = "Appel  S  ";
        for (int k = 1; k <= 6; ++k) {
          const std::string& texte = postes[static_cast<std::size_t>(k)].TexteAppel->text();
          // The number is stored while the text goes into the line as typed: boxes 1, 2, 4, 8, 16,
          // 32 add "12481632", without separators.
          state::affr().codeAppelPoste(k) = static_cast<int>(platform::Val(texte));
          ligne += texte;
        }
        ligne += nl;
      } else {
        // An empty box (a stored code it cannot show) keeps the stored code.
        if (!platform::Trim(CodeAppel.text()).empty()) code = static_cast<int>(platform::Val(CodeAppel.text()));
        ligne = "Appel Sélectif " + platform::Str(code) + nl;
      }
      break;
    default: {
      // The line keeps its text; a suffix of an earlier Valider is replaced.
      static const std::regex suffixe("L:-?[0-9]+ C:-?[0-9]+ A:-?[0-9]+$");
      // Modes 1 and 2 rebuild the line, but this one keeps it, so without the removal each Valider
      // would add another suffix. A line ending in "L:300 C:5 A:2" loses that part before the
      // current values are appended.
      ligne = std::regex_replace(ligne, suffixe, "");
    }
  }
  const auto& a = state::affr();
  ligne += "L:" + TexteSimple(a.LgDocTour) + " C:" + TexteSimple(a.VitConvTour) + " A:" + TexteSimple(a.PompeAirTour);
}

// There is one set of Sauv fields for all feeders, so a second call overwrites the first snapshot.
// RestaurerReglagesTour reads nummarg again: it must not change in between, or the values land in
// another feeder's section.
void DefinitionTour::MemoriserReglagesTour() {
  auto& m = mg();
  const int n = m.nummarg;
  m.SauvMode = Element(m.ModeMarg, n);
  m.SauvLibMode = Element(m.LibModeMarg, n);
  m.SauvCodeAppel = Element(m.CodeAppelMarg, n);
  m.SauvDetectDouble = Element(m.DetectDoubleMarg, n);
  m.SauvLibDouble = Element(m.LibDoubleMarg, n);
  m.SauvFeuillesParCycle = Element(m.FeuillesParCycleMarg, n);
  m.SauvLongPapier = Element(m.LongPapierMarg, n);
  m.SauvHautPapier = Element(m.HautPapierMarg, n);
  m.SauvFormat = Element(m.FormatMarg, n);
  m.SauvLibFormat = Element(m.LibFormatMarg, n);
  m.SauvPoidsPapier = Element(m.PoidsPapierMarg, n);
  m.SauvLibPoids = Element(m.LibPoidsMarg, n);
  m.SauvLecture = Element(m.LectureMarg, n);
  m.SauvMassicot = Element(m.MassicotMarg, n);
  // MassicotMarg holds a second value for the same feeder four places further on: feeder 2 uses
  // entries 2 and 6.
  m.SauvMassicot2 = Element(m.MassicotMarg, n + 4);
}

// The mirror of MemoriserReglagesTour: a field added to one has to be added to the other. Without
// an earlier snapshot it would write whatever the Sauv fields hold.
void DefinitionTour::RestaurerReglagesTour() {
  auto& m = mg();
  const int n = m.nummarg;
  Element(m.ModeMarg, n) = m.SauvMode;
  Element(m.LibModeMarg, n) = m.SauvLibMode;
  Element(m.CodeAppelMarg, n) = m.SauvCodeAppel;
  Element(m.DetectDoubleMarg, n) = m.SauvDetectDouble;
  Element(m.LibDoubleMarg, n) = m.SauvLibDouble;
  Element(m.FeuillesParCycleMarg, n) = m.SauvFeuillesParCycle;
  Element(m.LongPapierMarg, n) = m.SauvLongPapier;
  Element(m.HautPapierMarg, n) = m.SauvHautPapier;
  Element(m.FormatMarg, n) = m.SauvFormat;
  Element(m.LibFormatMarg, n) = m.SauvLibFormat;
  Element(m.PoidsPapierMarg, n) = m.SauvPoidsPapier;
  Element(m.LibPoidsMarg, n) = m.SauvLibPoids;
  Element(m.LectureMarg, n) = m.SauvLecture;
  Element(m.MassicotMarg, n) = m.SauvMassicot;
  Element(m.MassicotMarg, n + 4) = m.SauvMassicot2;
}

}  // namespace franking
