#include "state/codes.h"

#include "state/nommer.h"

namespace state {

Codes& codes() {
  static Codes c;
  return c;
}

void Codes::visiter(platform::Variables& v) {
  NOMMER(DescCB);
  NOMMER(LongDescCB);
  NOMMER(TypeSeqCB);
  NOMMER(LongSaisieCB);
  NOMMER(LectureCodeEnv);
  NOMMER(LectureCodeEnvC4);
  NOMMER(LectureCodeTables);
  NOMMER(NomCodeEnv);
  NOMMER(NomCodeTables);
  NOMMER(OptionsCodeTables);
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
