// The franking screen's layout, the tariff types it offers, and the weight
// bands and prices of the chosen types.
#include <cctype>

#include "franking/affranchisseuse.h"
#include "franking/commun.h"
#include "platform/basic.h"
#include "state/affranchissement.h"
#include "state/systeme.h"

namespace franking {

namespace {

const std::string& ui(int n) { return state::TexteIHM(n); }

// Index 0 is a filler so that the index equals the row number, 1 to 5.
constexpr double kHautLignesPli[6] = {0, 1125, 1680, 2220, 2775, 3330};
constexpr double kHautLignesC4[6] = {0, 5370, 5910, 6450, 6945, 7455};
// The colours hold blue in the high byte and red in the low one, the reverse of the usual RGB
// notation.
constexpr platform::Color kBleu = 0xFF0000, kRouge = 0x0000FF, kBlanc = 0xFFFFFF;

void PreparerPlage(platform::Label& l, double gauche, double haut) {
  l.move(gauche, haut, 1800, 435);
  l.setForeColor(kBleu);
  l.setBackColor(kBlanc);
  l.setBorderStyle(1);
  l.mutableFont().bold = true;
}

void PreparerPrix(platform::Label& l, double haut) {
  l.move(10980, haut, 1200, 435);
  l.setForeColor(kRouge);
  l.setBackColor(kBlanc);
  l.setBorderStyle(1);
  l.setAlignment(platform::kAlignRight);
  l.mutableFont().bold = true;
}

void PreparerEntete(platform::Label& l, double gauche, double haut, double largeur) {
  l.move(gauche, haut, largeur, 435);
  l.setTransparent(true);
  auto& f = l.mutableFont();
  f.bold = f.italic = f.underline = true;
}

// A band's limit or rate of a type, 0 outside the tables.
template <std::size_t N, class T>
T Bande(const std::array<std::array<T, 6>, N>& table, int type, int bande) {
  // Checked because callers pass the types straight from the state or from fixed lists. A price of
  // 0 for a type beyond the table also makes OffrirTypes treat that type as not offered.
  if (type < 0 || type >= static_cast<int>(N) || bande < 0 || bande > 5) return T{};
  return table[static_cast<std::size_t>(type)][static_cast<std::size_t>(bande)];
}

std::string Nombre(long long v) { return TexteSimple(v); }

}  // namespace

// Completes the raw number text: " 2" becomes " 2.00", and " .5" first becomes " .50" and then "
// 0.50". A number with more than two decimals keeps them.
std::string FormaterPrix(float prix, const std::string& unite) {
  std::string s = platform::StrSingle(prix);
  const auto point = s.find('.');
  if (point != std::string::npos) {
    // Appending at the end does not move the point, so its position is still right for the
    // insertion below.
    if (s.size() - point - 1 == 1) s += "0";
    // Looks at the character before the point: a blank or a minus sign means the whole part is
    // missing, so "-.5" ends as "-0.50".
    if (point == 0 || !std::isdigit(static_cast<unsigned char>(s[point - 1]))) s.insert(point, "0");
  } else {
    s += ".00";
  }
  return s + " " + platform::Trim(unite);
}

// Creates the options and row labels that the arrays point to, and places all controls for the
// widest case, both sections. The C4 section lies below the visible height at first and overlaps
// the buttons; DeuxSections or SectionC4Seule resolves that at load.
void Affranchisseuse::Disposer() {
  setClientSize(12345, 4830);
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  setBackColor(0x00C6C3C6);
  DimensionnerPage();

  platform::Font texte = platform::makeFont("MS Sans Serif", 12, true);
  TxtPoidsEnveloppe.move(90, 225, 3240, 435);
  TxtPoidsEnveloppe.setTransparent(true);
  PoidsEnvVide.move(3360, 200, 855, 450);
  PoidsEnvC4.move(3360, 4155, 855, 450);
  for (platform::TextBox* b : {&PoidsEnvVide, &PoidsEnvC4}) {
    b->setMaxLength(4);
    b->setAlignment(platform::kAlignCenter);
    b->setFont(platform::makeFont("Times New Roman", 15.75, true));
  }
  Label1.move(4320, 225, 1050, 435);
  Label1.setTransparent(true);
  Image2.move(5460, 210, 615, 375);
  Image1.move(6390, 210, 615, 375);
  TxtPoidsEnvC4.move(90, 4140, 3240, 435);
  TxtPoidsEnvC4.setCaption("Poids de l'enveloppe vide :");
  TxtPoidsEnvC4.setTransparent(true);
  Label15.move(4320, 4140, 1050, 435);
  Label15.setCaption("grammes");
  Label15.setTransparent(true);
  Image4.move(5460, 4140, 615, 375);
  Image3.move(6390, 4140, 615, 375);
  for (platform::Control* c : {static_cast<platform::Control*>(&TxtPoidsEnveloppe), static_cast<platform::Control*>(&Label1),
                               static_cast<platform::Control*>(&TxtPoidsEnvC4), static_cast<platform::Control*>(&Label15)})
    c->setFont(texte);

  Frame2.move(90, 990, 1950, 2760);
  Frame2.setFont(texte);
  OuiConnect.move(135, 480, 1700, 600);
  OuiConnect.setCaption("Oui");
  NonConnect.move(135, 1800, 1700, 600);
  NonConnect.setCaption("Non");
  Frame1.move(2115, 960, 6840, 2760);
  Frame1.setFont(texte);
  constexpr double gauches[3] = {135, 3480, 7080};
  constexpr double hauts[4] = {340, 880, 1460, 2090};
  // Fills three columns of four from top to bottom: option 7 has column index 6 / 4 = 1 and row
  // index 6 % 4 = 2, so it lands at 3480, 1460. The third column starts at 7080, beyond the
  // frame's width of 6840, and comes into view only after LargeurEtendue.
  for (int i = 1; i <= 12; ++i) {
    auto& o = add<platform::OptionButton>(&Frame1, "OptionAffr", i);
    o.move(gauches[(i - 1) / 4], hauts[(i - 1) % 4], 3300, 500);
    o.setCaption("LETTRE");
    o.setFont(texte);
    // The second and third columns stay hidden until OffrirTypes finds a price for their types.
    o.setVisible(i <= 4);
    OptionAffr[static_cast<std::size_t>(i)] = &o;
  }

  PreparerEntete(Label2, 9105, 585, 1800);
  PreparerEntete(Label3, 10980, 585, 1200);
  // The empty first name keeps the index equal to the row number.
  const char* plages[6] = {"", "txtTarif1", "txtTarif2", "txttarif3", "txttarif4", "txttarif5"};
  const char* prix[6] = {"", "Tarif1", "tarif2", "tarif3", "tarif4", "tarif5"};
  for (std::size_t r = 1; r <= 5; ++r) {
    txtTarif[r] = &add<platform::Label>(&TabControlPage, plages[r]);
    PreparerPlage(*txtTarif[r], r == 1 ? 9105 : 9120, kHautLignesPli[r]);
    Tarif[r] = &add<platform::Label>(&TabControlPage, prix[r]);
    PreparerPrix(*Tarif[r], kHautLignesPli[r]);
  }

  connexionaffrC4.move(90, 4905, 1950, 2760);
  connexionaffrC4.setCaption("Connexion C4 :");
  OuiAffrC4.move(120, 360, 1700, 600);
  OuiAffrC4.setCaption("Oui");
  NonAffrC4.move(135, 1665, 1700, 600);
  NonAffrC4.setCaption("Non");
  TypeAffrC4.move(2115, 4905, 6000, 2760);
  TypeAffrC4.setCaption("Type d'affranchissement :");
  lettreC4.move(135, 360, 5000, 600);
  lettreC4.setCaption("LETTRE");
  ecoplic4.move(135, 1215, 5000, 600);
  ecoplic4.setCaption("ECOPLI");
  EcopliNbreC4.move(180, 2070, 5000, 600);
  EcopliNbreC4.setCaption("ECOPLI EN NOMBRE");
  for (platform::Control* c : {static_cast<platform::Control*>(&connexionaffrC4), static_cast<platform::Control*>(&TypeAffrC4),
                               static_cast<platform::Control*>(&OuiAffrC4), static_cast<platform::Control*>(&NonAffrC4),
                               static_cast<platform::Control*>(&lettreC4), static_cast<platform::Control*>(&ecoplic4),
                               static_cast<platform::Control*>(&EcopliNbreC4)})
    c->setFont(texte);
  PreparerEntete(Label5, 9120, 4830, 1800);
  Label5.setCaption("Poids");
  PreparerEntete(Label4, 10980, 4830, 1200);
  Label4.setCaption("Prix");
  const char* plagesC4[6] = {"", "txttarif1C4", "txttarif2c4", "txttarif3c4", "txttarif4c4", "txttarif5c4"};
  const char* prixC4[6] = {"", "tarif1c4", "tarif2c4", "tarif3c4", "tarif4c4", "tarif5c4"};
  for (std::size_t r = 1; r <= 5; ++r) {
    txttarifC4[r] = &add<platform::Label>(&TabControlPage, plagesC4[r]);
    PreparerPlage(*txttarifC4[r], 9120, kHautLignesC4[r]);
    tarifC4[r] = &add<platform::Label>(&TabControlPage, prixC4[r]);
    PreparerPrix(*tarifC4[r], kHautLignesC4[r]);
  }

  DefDevValider.move(780, 4005, 2295, 720);
  DefDevAnnuler.move(4965, 4005, 2295, 720);
  DefDevAide.move(9135, 4005, 2295, 720);
  for (platform::CommandButton* b : {&DefDevValider, &DefDevAnnuler, &DefDevAide})
    b->setFont(platform::makeFont("MS Sans Serif", 12, true));

  // Designed hidden: both weight lines and the whole C4 section.
  for (platform::Control* c : {static_cast<platform::Control*>(&TxtPoidsEnveloppe), static_cast<platform::Control*>(&PoidsEnvVide),
                               static_cast<platform::Control*>(&Label1), static_cast<platform::Control*>(&Image1),
                               static_cast<platform::Control*>(&Image2)})
    c->setVisible(false);
  // Needs all five rows to exist, so it cannot move above the loop that creates them.
  MontrerLignesPli(false);
  txtTarif[5]->setVisible(false);
  for (std::size_t r = 1; r <= 5; ++r) {
    txttarifC4[r]->setVisible(false);
    tarifC4[r]->setVisible(false);
  }
  for (platform::Control* c : {static_cast<platform::Control*>(&TxtPoidsEnvC4), static_cast<platform::Control*>(&PoidsEnvC4),
                               static_cast<platform::Control*>(&Image3), static_cast<platform::Control*>(&Image4),
                               static_cast<platform::Control*>(&connexionaffrC4), static_cast<platform::Control*>(&TypeAffrC4),
                               static_cast<platform::Control*>(&Label4), static_cast<platform::Control*>(&Label5),
                               static_cast<platform::Control*>(&Label15)})
    c->setVisible(false);
}

// Makes the page fill the form's inner area. It has to follow each change of the form's size,
// because the page keeps its old size otherwise.
void Affranchisseuse::DimensionnerPage() { TabControlPage.move(0, 0, scaleWidth(), scaleHeight()); }

// A type counts as offered when the price of its first band is above 0, so the tariff tables must
// be loaded before the screen opens.
void Affranchisseuse::OffrirTypes() {
  const auto& a = state::affr();
  auto tarife = [&a](int type) { return Bande(a.PrixTarifPli, type, 1) > 0; };
  auto offrir = [this](int type) {
    // Valid for types 6 to 14 only; type 6 sits on option 4 and type 14 on option 12.
    platform::OptionButton& o = *OptionAffr[static_cast<std::size_t>(type - 2)];
    o.setVisible(true);
    o.setCaption(LibelleOptionAffr(type - 2));
  };
  // Type 6 opens its whole group: if it has no price, types 7 to 10 stay hidden even when they
  // have one.
  if (tarife(6))
    for (int t = 6; t <= 10; ++t)
      if (tarife(t)) offrir(t);
  // Type 11 opens type 12 in the same way. Both sit in the third column, which needs the wider
  // form.
  if (tarife(11))
    for (int t = 11; t <= 12; ++t)
      if (tarife(t)) {
        offrir(t);
        LargeurEtendue();
      }
  // Types 13 and 14 are tested separately, and neither depends on the other.
  for (int t : {13, 14})
    if (tarife(t)) {
      offrir(t);
      LargeurEtendue();
    }
}

// Widens the frame to 10600 so that the third column fits, and moves the rows to its right: the
// frame ends at 2115 + 10600 = 12715, just before the ranges at 12820. The positions are absolute,
// so repeated calls give the same result. Retrecir recognises this layout by the width of 16000.
void Affranchisseuse::LargeurEtendue() {
  Frame1.setWidth(10600);
  setWidth(16000);
  DimensionnerPage();
  Label2.setLeft(12820);
  Label3.setLeft(14680);
  for (std::size_t r = 1; r <= 5; ++r) {
    txtTarif[r]->setLeft(12820);
    Tarif[r]->setLeft(14680);
  }
}

namespace {
// Gathers the controls of the C4 section in one list, so that both layouts handle the same set.
// The pointers belong to the form, and the list is meant for immediate use.
std::vector<platform::Control*> SectionC4(Affranchisseuse& f) {
  std::vector<platform::Control*> c = {&f.TxtPoidsEnvC4, &f.PoidsEnvC4, &f.Image3, &f.Image4, &f.connexionaffrC4,
                                       &f.TypeAffrC4,    &f.Label4,     &f.Label5, &f.Label15};
  for (std::size_t r = 1; r <= 5; ++r) {
    c.push_back(f.txttarifC4[r]);
    c.push_back(f.tarifC4[r]);
  }
  return c;
}
}  // namespace

// Makes room below the C5/C6 section: the last C4 row ends at 7455 + 435 = 7890, so the buttons go
// to 8000. The rows shown here may be hidden again by DecoderCodeAffrC4, which runs later in the
// load.
void Affranchisseuse::DeuxSections() {
  setHeight(9300);
  DimensionnerPage();
  for (platform::CommandButton* b : {&DefDevValider, &DefDevAnnuler, &DefDevAide}) b->setTop(8000);
  for (platform::Control* c : SectionC4(*this)) c->setVisible(true);
}

void Affranchisseuse::SectionC4Seule() {
  for (platform::Control* c : {static_cast<platform::Control*>(&Frame1), static_cast<platform::Control*>(&Frame2),
                               static_cast<platform::Control*>(&Label2), static_cast<platform::Control*>(&Label3)})
    c->setVisible(false);
  MontrerLignesPli(false);
  for (platform::Control* c : SectionC4(*this)) {
    // Lifts the section into the place of the hidden one: the weight box goes from 4155 to 195,
    // and the last row then ends at 3930, above the buttons at 4005. The shift is relative, so it
    // must be applied once per form instance.
    c->setTop(c->top() - 3960);
    c->setVisible(true);
  }
}

// Trims the wide layout for medium screens, from 1024 by 768 up to but not including 1280 by 1024
// in both directions. A 1280 by 800 screen is still trimmed because its height is below 1024,
// while an 800 by 600 one is left alone.
void Affranchisseuse::Retrecir() {
  const auto& s = state::sys();
  const bool moyen = s.LargeurEcran >= 1024 && s.HauteurEcran >= 768;
  const bool grand = s.LargeurEcran >= 1280 && s.HauteurEcran >= 1024;
  // The width test limits this to forms widened by LargeurEtendue. It also stops a second run,
  // which would find 15500 and return before the relative changes below.
  if (!moyen || grand || width() != 16000) return;
  setWidth(15500);
  DimensionnerPage();
  Label2.setWidth(Label2.width() - 80);
  Label3.setWidth(Label3.width() - 150);
  for (std::size_t r = 1; r <= 5; ++r) {
    txtTarif[r]->setWidth(txtTarif[r]->width() - 80);
    Tarif[r]->setWidth(Tarif[r]->width() - 240);
    // The price column ends at 14510 + 960 = 15470, inside the new width.
    Tarif[r]->setLeft(Tarif[r]->left() - 170);
  }
}

// Acts on all five rows, so a caller that wants the fifth hidden has to hide it afterwards.
void Affranchisseuse::MontrerLignesPli(bool montrer) {
  for (std::size_t r = 1; r <= 5; ++r) {
    txtTarif[r]->setVisible(montrer);
    Tarif[r]->setVisible(montrer);
  }
}

void Affranchisseuse::MontrerLignesC4(bool montrer) {
  for (std::size_t r = 1; r <= 5; ++r) {
    txttarifC4[r]->setVisible(montrer);
    tarifC4[r]->setVisible(montrer);
  }
}

// Fills the C5/C6 rows from the tables. NumTarif selects the tariff, while the option index only
// decides whether the bulk layout applies, so NumTarif must be set before the call.
void Affranchisseuse::LignesPli(int indexOption) {
  const auto& a = state::affr();
  const int t = a.NumTarif;
  // The cast drops any fraction of a limit, and a band outside the table gives 0.
  auto L = [&](int b) { return static_cast<long long>(Bande(a.PoidsTarifPli, t, b)); };
  auto prix = [&](int b) { return FormaterPrix(Bande(a.PrixTarifPli, t, b), a.UniteTarif); };
  // A band starts one gram above the limit of the band before: with limits of 20 and 50, row 2
  // runs from 21 to 50.
  auto plage = [&](int b) { return ui(288) + " " + Nombre(L(b - 1) + 1) + " " + ui(289) + " " + Nombre(L(b)) + " g"; };
  // Bulk rows take their range from two given bands instead of their own row number. Inside this
  // lambda, a is the upper band and hides the tariff state of the same name.
  auto vrac = [&](int de, int a) { return "+/kg " + Nombre(L(de) + 1) + ui(289) + Nombre(L(a)) + " g"; };
  txtTarif[1]->setCaption(ui(287) + " " + Nombre(L(1)) + " g");
  txtTarif[2]->setCaption(plage(2));
  txtTarif[3]->setCaption(plage(3));
  for (int b = 1; b <= 4; ++b) Tarif[static_cast<std::size_t>(b)]->setCaption(prix(b));
  // Options 3, 9 and 10 use the bulk layout in language 0 only. Rows 4 and 5 then repeat the
  // ranges of bands 2 and 3 with the prices of bands 4 and 5; in other cases row 4 is an ordinary
  // fourth band.
  const bool vracFr = (indexOption == 3 || indexOption == 9 || indexOption == 10) && state::sys().Langue == 0;
  if (vracFr) {
    txtTarif[4]->setCaption(vrac(1, 2));
    txtTarif[5]->setCaption(vrac(2, 3));
    Tarif[5]->setCaption(prix(5));
  } else {
    txtTarif[4]->setCaption(plage(4));
  }
  MontrerLignesPli(true);
  // Has to follow MontrerLignesPli, which has just shown all five rows.
  txtTarif[5]->setVisible(vracFr);
  Tarif[5]->setVisible(vracFr);
}

// The C4 counterpart of LignesPli, driven by NumTarifC4 alone. It always shows five rows with five
// prices, and its range texts join the UI words and the numbers without blanks of their own.
void Affranchisseuse::LignesC4() {
  const auto& a = state::affr();
  const int k = a.NumTarifC4;
  auto L = [&](int b) { return static_cast<long long>(Bande(a.PoidsTarifC4, k, b)); };
  auto plage = [&](int b) { return ui(288) + Nombre(L(b - 1) + 1) + ui(289) + Nombre(L(b)) + " g"; };
  auto vrac = [&](int de, int a) { return "+/kg " + Nombre(L(de) + 1) + ui(289) + Nombre(L(a)) + " g"; };
  txttarifC4[1]->setCaption(ui(287) + Nombre(L(1)) + " g");
  txttarifC4[2]->setCaption(plage(2));
  txttarifC4[3]->setCaption(plage(3));
  // Type 3 has the bulk rows in all languages: with limits of 100, 250 and 500 for bands 1 to 3,
  // row 4 covers 101 to 250 and row 5 covers 251 to 500.
  if (k == 3) {
    txttarifC4[4]->setCaption(vrac(1, 2));
    txttarifC4[5]->setCaption(vrac(2, 3));
  } else {
    txttarifC4[4]->setCaption(plage(4));
    // For type 1 the upper end is the fixed text 350 g and only the lower end comes from the
    // table: a fourth limit of 250 gives a start of 251. Other types show a plain 0 as the range.
    txttarifC4[5]->setCaption(k == 1 ? ui(288) + Nombre(L(4) + 1) + ui(289) + " 350 g" : "0");
  }
  for (int b = 1; b <= 5; ++b)
    tarifC4[static_cast<std::size_t>(b)]->setCaption(FormaterPrix(Bande(a.PrixTarifC4, k, b), a.UniteTarifC4));
  MontrerLignesC4(true);
}

}  // namespace franking
