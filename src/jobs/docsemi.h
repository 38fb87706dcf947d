#pragma once
// The table document types screen: the type of the documents on the upper
// table (A4 or A5) and on the lower table (A4/3 or A5), each a picture that a
// click changes; on a C4 line with C4 equipment, whether C4 sub-groups are
// made instead.
#include "platform/control.h"

namespace jobs {

class Docsemi : public platform::Form {
 public:
  Docsemi();

  platform::Label& TextNbrMaxTS = add<platform::Label>("TextNbrMaxTS");
  platform::Image& ImageDocTS = add<platform::Image>("ImageDocTS");
  platform::Label& TxtNbrMaxTI = add<platform::Label>("TxtNbrMaxTI");
  platform::Image& ImageDocTI = add<platform::Image>("ImageDocTI");
  platform::Label& TextCpM = add<platform::Label>("TextCpM", 0);
  platform::Frame& SSGRPC4 = add<platform::Frame>("SSGRPC4");
  platform::OptionButton& OUISSGRPC4 = add<platform::OptionButton>(&SSGRPC4, "OUISSGRPC4");
  platform::OptionButton& NONSSGRPC4 = add<platform::OptionButton>(&SSGRPC4, "NONSSGRPC4");
  platform::CommandButton& NbrMaxTSValider = add<platform::CommandButton>("NbrMaxTSValider");
  platform::CommandButton& NbrMaxTSAnnuler = add<platform::CommandButton>("NbrMaxTSAnnuler");
  platform::CommandButton& NbrMaxTSAide = add<platform::CommandButton>("NbrMaxTSAide");

  // Upper table 0 = A4, 1 = A5; lower table 0 = A4/3, 1 = A5; collecting
  // table always 0 here.
  int TypeDocTs = 0;
  int TypeDocTi = 0;
  int TypeDocTc = 0;
  void variablesPubliques(platform::Variables& v) override;

 private:
  void Form_Load();
  void ImageDocTS_Relache();
  void ImageDocTI_Relache();
  void NbrMaxTSValider_Click();
};

Docsemi& docsemi();

}  // namespace jobs
