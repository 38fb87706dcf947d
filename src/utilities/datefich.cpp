/*
 * Sets the shift in days and the start hour used for the tracking file's date, and supplies the
 * date helpers behind it. Form_Load() shows today and the shifted date, the two images step the
 * shift by one day, and Command1_Click() saves it with the hour. DateDecalee() leaves its work
 * values in state::affr(), and the leap-day tests read jourDecal from there, so they must come
 * after the call. JourBissextilAjoute carries the result of those tests to the save.
 */
#include "utilities/datefich.h"

#include "platform/basic.h"
#include "platform/runtime.h"
#include "startup/cadre.h"
#include "startup/ecran_frais.h"
#include "state/affranchissement.h"
#include "state/systeme.h"
#include "state/utilitaires.h"

namespace utilities {

using namespace startup;

namespace {

startup::EcranFrais<datefich>& instance() {
  static startup::EcranFrais<datefich> e;
  return e;
}

// 2024 and 2000 are leap years, 1900 is not.
bool Bissextile(int an) { return (an % 4 == 0 && an % 100 != 0) || an % 400 == 0; }

int LongueurMois(int mois, int an) {
  switch (mois) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return Bissextile(an) ? 29 : 28;
    default: return 31;
  }
}

// DateSerial: a month beyond 12 runs into the next year, a day beyond its
// month into the next month.
platform::LocalDateTime Date(int an, int mois, int jour) {
  // Month 14 of 2024 becomes February 2025; the second loop does the same backwards for months
  // below 1.
  while (mois > 12) {
    mois -= 12;
    ++an;
  }
  while (mois < 1) {
    mois += 12;
    --an;
  }
  platform::LocalDateTime d{an, mois, 1, 0, 0, 0, 0};
  // Counted in whole days from the first of the month, so a day of 0 or less also works: day 0 is
  // the last day of the month before.
  return platform::fromEpochMs(platform::toEpochMs(d) + static_cast<std::int64_t>(jour - 1) * 86'400'000);
}

bool OptionJourBissextil() { return state::util().OptionJourBissextil == "2"; }

}  // namespace

// Shifts a date by a number of days. jourDecal keeps the raw sum, even outside the month, while
// MoisDecal and jourDecalCal hold the month and day after one carry. 30 January plus 5 gives a raw
// day of 35, then month 2, day 4.
platform::LocalDateTime DateDecalee(const platform::LocalDateTime& aujourdhui, int decalage) {
  auto& w = state::affr();
  int an = aujourdhui.year;
  w.jourDecal = aujourdhui.day + decalage;
  w.MoisDecal = aujourdhui.month;
  w.jourDecalCal = w.jourDecal;
  if (w.jourDecal > LongueurMois(aujourdhui.month, an)) {
    // At most one month is carried here, and December gives month 13; Date() settles the rest. 31
    // January 2023 plus 30 leaves 30 February, which becomes 2 March.
    w.MoisDecal = aujourdhui.month + 1;
    w.jourDecalCal = w.jourDecal - LongueurMois(aujourdhui.month, an);
  } else if (w.jourDecal < 1) {
    // Going back, the length of the previous month is added: 3 March 2023 minus 5 gives -2, then
    // -2 + 28 = 26 February.
    w.MoisDecal = aujourdhui.month - 1;
    if (w.MoisDecal < 1) {
      w.MoisDecal = 12;
      --an;
    }
    w.jourDecalCal = w.jourDecal + LongueurMois(w.MoisDecal, an);
  }
  return Date(an, w.MoisDecal, w.jourDecalCal);
}

std::string FormatJourMois(const platform::LocalDateTime& d) {
  static const char* const kJours[7] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
  static const char* const kMois[12] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                        "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
  // 1 January 1970 was a Thursday.
  const std::int64_t jours = platform::toEpochMs({d.year, d.month, d.day, 0, 0, 0, 0}) / 86'400'000;
  // Day 0 must give index 4, "jeudi". The added 7 keeps dates before 1970 from giving a negative
  // index: day -1 gives 10 % 7 = 3, "mercredi".
  const int semaine = static_cast<int>(((jours % 7) + 7 + 4) % 7);
  return std::string(kJours[semaine]) + " " + platform::Pad(d.day, 2) + " " + kMois[d.month - 1];
}

// Accepts exactly HH:MM from 00:00 to 23:59; "7:00" is refused for its length and "24:00" for its
// hour. The length is tested first, so the indexing stays within the text.
bool HeureValide(const std::string& t) {
  auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
  if (t.size() != 5 || t[2] != ':' || !chiffre(t[0]) || !chiffre(t[1]) || !chiffre(t[3]) || !chiffre(t[4]))
    return false;
  return (t[0] - '0') * 10 + (t[1] - '0') <= 23 && (t[3] - '0') * 10 + (t[4] - '0') <= 59;
}

datefich::datefich() : Form("datefich") {
  setCaption("Date dans le fichier de Suivi.");
  setBorderStyle(platform::kBorderFixedSingle);
  setControlBox(false);
  setBackColor(0xFFEAAB);
  setClientSize(7800, 4200);
  platform::Font gras = platform::makeFont("Arial", 11.25, true);
  Label1.move(240, 300, 3000, 375);
  Text2.move(3360, 270, 4080, 405);
  Label2.move(240, 900, 3000, 375);
  Text1.move(3360, 870, 4080, 405);
  TextDefCodeArret.move(240, 1560, 3000, 375);
  Image1.move(3360, 1440, 480, 480);
  ListDefCodeArret.move(3960, 1500, 1200, 405);
  Image2.move(5280, 1440, 480, 480);
  Label3.move(240, 2220, 3000, 375);
  TextHeureDebut.move(3960, 2160, 1200, 405);
  Command1.move(2760, 3000, 2295, 720);
  for (platform::Label* l : {&Label1, &Label2, &TextDefCodeArret, &Label3}) {
    l->setTransparent(true);
    l->setFont(platform::makeFont("Arial", 11.25));
  }
  for (platform::TextBox* t : {&Text2, &Text1}) {
    t->setBorderStyle(0);
    t->setBackColor(0xFFEAAB);
    t->setFont(gras);
  }
  ListDefCodeArret.setLocked(true);
  ListDefCodeArret.setAlignment(platform::kAlignCenter);
  TextHeureDebut.setAlignment(platform::kAlignCenter);
  onLoad = [this] { Form_Load(); };
  Image1.onMouseUp = [this](int, int, double, double) { Image1_MouseUp(); };
  Image2.onMouseUp = [this](int, int, double, double) { Image2_MouseUp(); };
  // Lets through digits, the colon and backspace (8). It filters single keys only; the form of the
  // whole hour is checked on Valider.
  TextHeureDebut.onKeyPress = [](int& touche) {
    if (!((touche >= '0' && touche <= '9') || touche == ':' || touche == 8)) touche = 0;
  };
  Command1.onClick = [this] { Command1_Click(); };
}

void datefich::Form_Load() {
  auto& u = state::util();
  auto& w = state::affr();  // the date's work values, shared with the franking date
  Image1.setPicture(ImageBouton("MOINS.gif"));
  Image2.setPicture(ImageBouton("PLUS.gif"));
  Command1.setPicture(ImageBouton("valider.gif"));
  setCaption(state::TexteIHM(593));
  Label1.setCaption(state::TexteIHM(594));
  Label2.setCaption(state::TexteIHM(595));
  TextDefCodeArret.setCaption(state::TexteIHM(596));
  Label3.setCaption(state::TexteIHM(597));
  Command1.setCaption(state::TexteIHM(10));

  const platform::LocalDateTime aujourdhui = platform::rt().clock().now();
  Text2.setText(FormatJourMois(aujourdhui));
  // Only the length is checked here. The default hour goes into the state at once, without waiting
  // for Valider.
  if (platform::Trim(u.HeureDebutSuivi).size() != 5) {
    TextHeureDebut.setText("07:00");
    u.HeureDebutSuivi = "07:00";
  } else {
    TextHeureDebut.setText(platform::Trim(u.HeureDebutSuivi));
  }
  // Remembered so that Command1_Click() can tell whether the shift was changed.
  w.DecalJourAvant = u.DecalJourMaileva;
  ListDefCodeArret.setText(std::to_string(u.DecalJourMaileva));
  u.JourBissextilAjoute = 0;

  const int n = u.DecalJourMaileva;
  // A shift of 0, or one outside -10 to 30, shows today's date.
  if ((n >= 1 && n <= 30) || (n >= -10 && n <= -1)) {
    platform::LocalDateTime decalee = DateDecalee(aujourdhui, n);
    // With the option on, a shift that passes 29 February gains a day. On 27 February 2024 a shift
    // of 3 has a raw day of 30: 1 March becomes 2 March, 4 is shown, and the flag lets Valider
    // save 3 again.
    if (OptionJourBissextil() && n >= 1 && aujourdhui.month == 2 && Bissextile(aujourdhui.year) &&
        w.jourDecal > 29) {
      decalee = platform::fromEpochMs(platform::toEpochMs(decalee) + 86'400'000);
      ListDefCodeArret.setText(std::to_string(n + 1));
      u.JourBissextilAjoute = 1;
    }
    Text1.setText(FormatJourMois(decalee));
  } else {
    Text1.setText(FormatJourMois(aujourdhui));
  }
}

// The locked text box is where the pending shift lives; DecalJourMaileva does not change until
// Valider.
int datefich::DecalageAffiche() const { return static_cast<int>(platform::Val(ListDefCodeArret.text())); }

void datefich::Image2_MouseUp() {
  auto& u = state::util();
  auto& w = state::affr();
  u.JourBissextilAjoute = 0;
  const int n = DecalageAffiche();
  // The last step up is from 29 to 30.
  if (n >= 30) return;
  const platform::LocalDateTime aujourdhui = platform::rt().clock().now();
  ListDefCodeArret.setText(std::to_string(n + 1));
  Text1.setText(FormatJourMois(DateDecalee(aujourdhui, n + 1)));
  // The shift shown already counts the leap day, so only the flag is set. On 27 February 2024,
  // stepping from 3 to 4 gives a raw day of 31, and Valider will save 3.
  if (OptionJourBissextil() && aujourdhui.month == 2 && Bissextile(aujourdhui.year) && w.jourDecal > 29)
    u.JourBissextilAjoute = 1;
}

void datefich::Image1_MouseUp() {
  auto& u = state::util();
  auto& w = state::affr();
  u.JourBissextilAjoute = 0;
  const int n = DecalageAffiche();
  // -9 can still step to -10, the lowest shift.
  if (n < -9) return;
  const platform::LocalDateTime aujourdhui = platform::rt().clock().now();
  ListDefCodeArret.setText(std::to_string(n - 1));
  Text1.setText(FormatJourMois(DateDecalee(aujourdhui, n - 1)));
  // A raw day below 1 means that the shift has gone back from March into February.
  if (OptionJourBissextil() && aujourdhui.month == 3 && Bissextile(aujourdhui.year) && w.jourDecal < 1)
    u.JourBissextilAjoute = 1;
}

void datefich::Command1_Click() {
  auto& u = state::util();
  auto& w = state::affr();
  // The added leap day is taken off, since Form_Load() adds it again from the date of that day.
  u.DecalJourMaileva = DecalageAffiche() - (u.JourBissextilAjoute == 1 ? 1 : 0);
  // A refused hour shows the message and leaves the form open for another try.
  if (!HeureValide(TextHeureDebut.text())) {
    platform::MsgBox(state::TexteIHM(598), platform::kOkOnly | platform::kCritical, "Heure de Début");
    return;
  }
  u.HeureDebutSuivi = platform::Trim(TextHeureDebut.text());
  // The message appears only when the shift differs from the one found on loading; a new hour
  // alone does not bring it up.
  if (u.DecalJourMaileva != w.DecalJourAvant)
    platform::MsgBox(state::TexteIHM(599), platform::kOkOnly | platform::kCritical, state::TexteIHM(592));
  unload();
}

datefich& dateFich() { return instance().get(); }

}  // namespace utilities
