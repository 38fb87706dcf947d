/*
 * Keeps the feeder settings of the job in one object that marges() creates on first use and shares
 * by reference. The per-feeder arrays, the current feeder number and the one-feeder snapshot sit
 * side by side in it, and visiter names them all.
 */
#include "state/marges.h"

#include "state/nommer.h"

namespace state {

Marges& marges() {
  static Marges m;
  return m;
}

void Marges::visiter(platform::Variables& v) {
  NOMMER(nummarg);
  NOMMER(ModifAppli);
  NOMMER(ModeMarg);
  NOMMER(LibModeMarg);
  NOMMER(FeuillesParCycleMarg);
  NOMMER(SousGroupeMarg);
  NOMMER(NbFeuillesSsGrpMarg);
  NOMMER(CodeAppelMarg);
  NOMMER(LectureMarg);
  // Elements are optional integers, so an unset feeder stays distinct from one set to 0, and the
  // visitor must keep that difference.
  NOMMER(SemiAutoMarg);
  NOMMER(RecoBacMarg);
  NOMMER(MultiMemeDocMarg);
  NOMMER(DetectDoubleMarg);
  NOMMER(LibDoubleMarg);
  NOMMER(FormatMarg);
  NOMMER(LibFormatMarg);
  NOMMER(PoidsPapierMarg);
  NOMMER(LibPoidsMarg);
  NOMMER(LongPapierMarg);
  NOMMER(HautPapierMarg);
  NOMMER(TypeDocMarg);
  // Has 15 elements where most feeder arrays have 8, so its size cannot be assumed from theirs.
  NOMMER(MassicotMarg);
  NOMMER(ImpressionMarg);
  NOMMER(VitesseLenteMarg);
  NOMMER(ChoixVitesseMarg);
  NOMMER(TempoSystem);
  NOMMER(MargeurEnMarche);
  NOMMER(EtatEcranMarg);
  NOMMER(CodeADefinir);
  NOMMER(LectureSortieChoisie);
  NOMMER(ParamLeuze1);
  NOMMER(ParamLeuze2);
  NOMMER(ParamLeuze3);
  // The only text value among the nine reader parameters.
  NOMMER(ParamLeuze4);
  NOMMER(ParamLeuze5);
  NOMMER(ParamLeuze6);
  NOMMER(ParamLeuze7);
  NOMMER(ParamLeuze8);
  NOMMER(ParamLeuze9);
  // From here on the values are single variables, not arrays: they hold one feeder at a time, and
  // a second snapshot would overwrite the first.
  NOMMER(SauvMode);
  NOMMER(SauvLibMode);
  NOMMER(SauvTypeDoc);
  NOMMER(SauvCodeAppel);
  NOMMER(SauvDetectDouble);
  NOMMER(SauvLibDouble);
  NOMMER(SauvFeuillesParCycle);
  NOMMER(SauvLongPapier);
  NOMMER(SauvHautPapier);
  NOMMER(SauvFormat);
  NOMMER(SauvLibFormat);
  NOMMER(SauvPoidsPapier);
  NOMMER(SauvLibPoids);
  NOMMER(SauvLecture);
  NOMMER(SauvMassicot);
  NOMMER(SauvMassicot2);
}

}  // namespace state
