/*
 * Lets the user shift the deposit date from 10 days before today to 30 days after, showing the
 * resulting date at each step. The locked box holds the working shift: the arrows rewrite it,
 * Decalage reads it back, and CalculAvant or CalculArriere turns it into a date for FormaterDate.
 * Both calculations also leave their intermediate day and month in the shared franking state, so
 * these change with each preview, even if the user then cancels. The shift itself is stored only
 * after validation and a confirming answer.
 */
#include "franking/date_affranchissement.h"

#include <cstdint>

#include "dialogs/boitedial.h"
#include "franking/commun.h"
#include "platform/basic.h"
#include "platform/runtime.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "startup/routines.h"
#include "state/affranchissement.h"
#include "state/dialogue.h"
#include "state/systeme.h"

namespace franking {

namespace {

startup::EcranFrais<date_AFFRANCHISSEMENT>& instance() {
  static startup::EcranFrais<date_AFFRANCHISSEMENT> e;
  return e;
}

const std::string& ui(int n) { return state::TexteIHM(n); }

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool Bissextile(int annee) { return (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0; }

// Length of month m (1 to 12; 0 stands for December) in year y.
int LongueurMois(int m, int y) {
  switch (m) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return Bissextile(y) ? 29 : 28;
    default: return 31;
  }
}

constexpr std::int64_t kJourMs = 86'400'000;

// Year y, month m (0 is December of the year before, 13 January of the
// next), day d (0 and below go back into the months before, past the end on
// into the months after), by the calendar.
platform::LocalDateTime Date(int y, int m, int d) {
  // Brings the month back into 1 to 12 and moves the year with it: month 0 of 2024 becomes
  // December 2023, and month 13 becomes January 2025.
  y += (m - 1 >= 0 ? (m - 1) / 12 : -((12 - m) / 12));
  m = ((m - 1) % 12 + 12) % 12 + 1;
  const std::int64_t premier = platform::toEpochMs({y, m, 1, 0, 0, 0, 0});
  // Counting days from the first of the month lets the day overflow either way: day 0 is the last
  // day of the month before.
  return platform::fromEpochMs(premier + (d - 1) * kJourMs);
}

platform::LocalDateTime Aujourdhui() {
  auto t = platform::rt().clock().now();
  // The time of day is dropped so that dates are counted from midnight.
  return {t.year, t.month, t.day, 0, 0, 0, 0};
}

}  // namespace

platform::LocalDateTime CalculAvant(const platform::LocalDateTime& aujourdhui, int decalage) {
  auto& a = state::affr();
  a.jourDecal = aujourdhui.day + decalage;
  a.MoisDecal = aujourdhui.month;
  const int longueur = LongueurMois(aujourdhui.month, aujourdhui.year);
  // Takes off one month at most and leaves the rest to Date. From 31 January, 30 days on gives 61,
  // then day 30 of month 2, which Date carries to 2 March when February has 28 days. In December
  // the month becomes 13, the next January.
  if (a.jourDecal > longueur) {
    a.MoisDecal += 1;
    a.jourDecal -= longueur;
  }
  return Date(aujourdhui.year, a.MoisDecal, a.jourDecal);
}

platform::LocalDateTime CalculArriere(const platform::LocalDateTime& aujourdhui, int decalage) {
  auto& a = state::affr();
  a.jourDecal = aujourdhui.day + decalage;
  a.MoisDecal = aujourdhui.month;
  // From 3 March, 5 days back gives -2, so the month becomes February and the day -2 + 28 = 26. A
  // result of exactly 0 keeps the current month, and Date reads it as the last day of the month
  // before. In January the month becomes 0, which counts 31 days as December.
  if (a.jourDecal < 0) {
    a.MoisDecal = aujourdhui.month - 1;
    a.jourDecalCal = a.jourDecal + LongueurMois(a.MoisDecal, aujourdhui.year);
  } else {
    a.jourDecalCal = a.jourDecal;
  }
  return Date(aujourdhui.year, a.MoisDecal, a.jourDecalCal);
}

std::string FormaterDate(const platform::LocalDateTime& date) {
  // The week starts at Thursday because day 0 of the epoch count is a Thursday; reordering this
  // table would shift all the names.
  static const char* const jours[7] = {"jeudi", "vendredi", "samedi", "dimanche", "lundi", "mardi", "mercredi"};
  // The empty first entry lets the month number, 1 to 12, serve as the index.
  static const char* const mois[13] = {"",     "janvier", "février",   "mars",    "avril",    "mai",     "juin",
                                       "juillet", "août", "septembre", "octobre", "novembre", "décembre"};
  const std::int64_t ms = platform::toEpochMs({date.year, date.month, date.day, 0, 0, 0, 0});
  // Rounds down for dates before 1970 too: 31 December 1969 is day -1, which the next line turns
  // into index 6, "mercredi".
  const std::int64_t jour = ms >= 0 ? ms / kJourMs : -((-ms + kJourMs - 1) / kJourMs);  // 0: Thursday 1 January 1970
  const auto semaine = static_cast<std::size_t>(((jour % 7) + 7) % 7);
  return std::string(jours[semaine]) + " " + platform::Pad(date.day, 2) + " " + mois[date.month];
}

date_AFFRANCHISSEMENT::date_AFFRANCHISSEMENT() : Form("date_AFFRANCHISSEMENT") {
  setClientSize(8925, 4935);
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setCaption("Date d'affranchissement.");

  const platform::Font texte = platform::makeFont("MS Sans Serif", 13.5, true);
  Label1.move(600, 765, 3900, 375);
  Label1.setCaption("Date du Jour   :");
  Text2.move(4680, 765, 3600, 375);
  Text2.setForeColor(0xFF0000);
  Label2.move(600, 1275, 3900, 375);
  Label2.setCaption("Date de dépôt :");
  Text1.move(4680, 1275, 3600, 375);
  Text1.setForeColor(0x0000FF);
  TextDefCodeArret.move(1560, 2130, 2700, 375);
  TextDefCodeArret.setCaption("Jour de Décalage");
  for (platform::Label* l : {&Label1, &Text2, &Label2, &Text1, &TextDefCodeArret}) {
    l->setFont(texte);
    l->setTransparent(true);
  }
  Text1.setAutoSize(true);
  Text2.setAutoSize(true);
  Image1.move(4380, 1995, 900, 750);
  Image1.setStretch(true);
  ListDefCodeArret.move(5040, 2040, 615, 405);
  ListDefCodeArret.setLocked(true);
  ListDefCodeArret.setAlignment(platform::kAlignCenter);
  ListDefCodeArret.setForeColor(0x0000FF);
  ListDefCodeArret.setFont(platform::makeFont("Times New Roman", 15.75, true));
  Image2.move(5820, 1995, 900, 750);
  Image2.setStretch(true);
  Cmd_Valider.move(1080, 3840, 2280, 720);
  Cmd_Annuler.move(5520, 3840, 2280, 720);
  const double x1 = 240, y1 = 360, x2 = 8640, y2 = 3120;
  // The four edges of the rectangle drawn around the dates and the shift: top, right, bottom and
  // left.
  const double bords[4][4] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x1, y2, x2, y2}, {x1, y1, x1, y2}};
  for (int i = 0; i < 4; ++i) {
    auto& l = add<platform::Line>("LineFichier", i + 4);
    l.setEnds(bords[i][0], bords[i][1], bords[i][2], bords[i][3]);
    l.setBorderWidth(2);
  }

  onLoad = [this] { Form_Load(); };
  Image2.onMouseUp = [this](int, int, double, double) {
    const int s = Decalage();
    // Stops at 30. The shift may still be negative here, as when going from -5 to -4; CalculAvant
    // then passes a day that can be 0 or below, and Date still finds the right one.
    if (s >= 30) return;
    ListDefCodeArret.setText(TexteSimple(s + 1));
    Text1.setCaption(FormaterDate(CalculAvant(Aujourdhui(), s + 1)));
  };
  Image1.onMouseUp = [this](int, int, double, double) {
    const int s = Decalage();
    // The last step allowed is from -9 to -10. With a positive shift CalculArriere may pass a day
    // beyond the end of the month, which Date carries forward.
    if (s < -9) return;
    ListDefCodeArret.setText(TexteSimple(s - 1));
    Text1.setCaption(FormaterDate(CalculArriere(Aujourdhui(), s - 1)));
  };
  Cmd_Valider.onClick = [this] { Valider_Click(); };
  // Leaves DecalJour_AFFR alone, so the shift in force before the screen opened still applies.
  Cmd_Annuler.onClick = [this] {
    auto& d = state::dlg();
    d.FinDialogue = 1;
    d.ValideDialogue = 0;
    d.AnnulDialogue = 1;
    d.ReponseChoix = 5;
    unload();
  };
}

int date_AFFRANCHISSEMENT::Decalage() const { return static_cast<int>(platform::Val(ListDefCodeArret.text())); }

void date_AFFRANCHISSEMENT::Form_Load() {
  // 1. Pictures and captions.
  Image1.setPicture(startup::ImageBouton("MOINS.gif"));
  Image2.setPicture(startup::ImageBouton("PLUS.gif"));
  startup::ChargerBoutonsStandard(&Cmd_Valider, &Cmd_Annuler, nullptr);
  setCaption(ui(710));
  Label1.setCaption(ui(594));
  Label2.setCaption(ui(710));
  TextDefCodeArret.setCaption(ui(596));
  // 2. to 4. Today, the shift and the date it gives.
  const auto aujourdhui = Aujourdhui();
  Text2.setCaption(FormaterDate(aujourdhui));
  auto& a = state::affr();
  // Keeps the shift as it was on opening, before validation can replace it.
  a.DecalJourAvant = a.DecalJour_AFFR;
  ListDefCodeArret.setText(TexteSimple(a.DecalJour_AFFR));
  const int s = Decalage();
  auto date = aujourdhui;
  // A shift of 0, or one outside -10 to 30, matches neither test, so the deposit date shown is
  // today's even though the box shows the stored number.
  if (s >= 1 && s <= 30) date = CalculAvant(aujourdhui, s);
  if (s >= -10 && s <= -1) date = CalculArriere(aujourdhui, s);
  Text1.setCaption(FormaterDate(date));
  // 5.
  startup::PeindreFondStandard(*this);
}

void date_AFFRANCHISSEMENT::Valider_Click() {
  const std::string nl = "\r\n";
  const std::string texte =
      nl + nl + ui(711) + nl + nl + Text1.caption() + nl + nl + nl + nl + "(" + ui(599) + ")";
  // The shift is kept only once the date is confirmed.
  if (dialogs::DemanderBoite(5, texte) != 1) return;
  state::affr().DecalJour_AFFR = Decalage();
  auto& d = state::dlg();
  d.FinDialogue = 1;
  d.ValideDialogue = 1;
  unload();
}

date_AFFRANCHISSEMENT& dateAffranchissement() { return instance().get(); }

}  // namespace franking
