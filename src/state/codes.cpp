/*
 * Owns the single code-description state, created when codes() is first called and shared by
 * reference afterwards. Editors, their backup and the job's code values therefore live in one
 * object, and visiter exposes them to a visitor by member name.
 */
#include "state/codes.h"

#include "state/nommer.h"

namespace state {

Codes& codes() {
  static Codes c;
  return c;
}

void Codes::visiter(platform::Variables& v) {
  // The whole 18 by 56 table of strings goes out in one call under one name, so the visitor has to
  // handle nested arrays.
  NOMMER(DescCB);
  NOMMER(LongDescCB);
  NOMMER(TypeSeqCB);
  NOMMER(PasCoherence);
  NOMMER(PasCoherenceC4);
  NOMMER(OptionsLS);
  // The backup is named as well as the live slot, so a visitor run while an editor is open sees
  // both the edited and the saved values.
  NOMMER(CopieDescCB);
  NOMMER(SauvLongDescCB);
  NOMMER(SauvTypeSeqCB);
  NOMMER(SauvPasCoherence);
  NOMMER(SauvOptionsLS);
  NOMMER(LongSaisieCB);
  NOMMER(NbCarDescCB);
  NOMMER(InitLongDescCB);
  NOMMER(DescCBInchangee);
  NOMMER(NbCarX);
  NOMMER(NbCarEM);
  NOMMER(NbCarLS);
  NOMMER(CUtilise);
  NOMMER(NbCarVerso);
  NOMMER(LongVerso);
  NOMMER(NbCarVRVerso);
  NOMMER(NbCarXVerso);
  NOMMER(NbCarVRRecto);
  NOMMER(NbCarXRecto);
  NOMMER(NbCarLSRecto);
  NOMMER(InitLongVerso);
  NOMMER(DescRecoBacDefaut);
  NOMMER(LectureCodeEnv);
  NOMMER(LectureCodeEnvC4);
  NOMMER(LectureCodeTables);
  NOMMER(NomCodeEnv);
  NOMMER(NomCodeTables);
  NOMMER(OptionsCodeTables);
  NOMMER(OptionsCBIns);
  NOMMER(OptionsCBInsC4);
  NOMMER(OptionsLus);
  NOMMER(Ligne2Code);
  NOMMER(CodeArret);
  NOMMER(CodeMarquage);
  NOMMER(CodeEjectionRT);
  NOMMER(MarcheLectureMarg);
  NOMMER(ParamLectMargA);
  NOMMER(ParamLectMargB);
  NOMMER(ParamLectMargC);
  NOMMER(ParamLectMargD);
  NOMMER(ParamLectMargE);
  NOMMER(ParamLectMargF);
  NOMMER(ParamLectMargG);
  NOMMER(ParamLectMargH);
  NOMMER(ParamLectMargI);
  NOMMER(ParamLectMargJ);
  NOMMER(ParamLectMargK);
  NOMMER(ParamLectMargL);
  NOMMER(ParamLectMargM);
  NOMMER(ParamLectMargN);
  NOMMER(ParamLectMargO);
  NOMMER(ParamLectMargP);
}

}  // namespace state
