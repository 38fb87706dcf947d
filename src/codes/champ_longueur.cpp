/*
 * Filters the changes of one text box so that the editor's callback runs only for values it can
 * use. Change consults two flags: ecritureCode_ lets a write from code through unchecked, and
 * retablissement_ silences the change caused by LostFocus putting the old length back. The length
 * in force stays with the editor and is asked for through longueurCourante_.
 */
#include "codes/champ_longueur.h"

#include <cctype>

#include "platform/basic.h"


namespace codes {

namespace {
// A whole number from 1 to `maximum`, digits only.
bool SaisieValide(const std::string& texte, int maximum) {
  // Five digits at most keep std::stoi within range, since 99999 is the largest number it can
  // meet.
  if (texte.empty() || texte.size() > 5) return false;
  for (char c : texte)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const int n = std::stoi(texte);
  return n >= 1 && n <= maximum;
}

// Holds a flag true for one scope and clears it even when setText throws; a flag left set would
// disable the filter for good.
class Drapeau {
 public:
  explicit Drapeau(bool& d) : d_(d) { d_ = true; }
  ~Drapeau() { d_ = false; }
  Drapeau(const Drapeau&) = delete;
  Drapeau& operator=(const Drapeau&) = delete;

 private:
  bool& d_;
};
}  // namespace

ChampLongueur::ChampLongueur(platform::TextBox& champ, int maximum, std::function<void()> changement,
                             std::function<int()> longueurCourante)
    : champ_(champ),
      maximum_(maximum),
      changement_(std::move(changement)),
      longueurCourante_(std::move(longueurCourante)) {
  champ_.onChange = [this] { Change(); };
  champ_.onLostFocus = [this] { LostFocus(); };
}

void ChampLongueur::Change() {
  if (retablissement_) return;
  if (!ecritureCode_ && !SaisieValide(champ_.text(), maximum_)) return;
  changement_();
}

void ChampLongueur::LostFocus() {
  const std::string courant = std::to_string(longueurCourante_());
  if (champ_.text() == courant) return;
  Drapeau d(retablissement_);
  champ_.setText(courant);
}

void ChampLongueur::ecrire(int valeur) {
  Drapeau d(ecritureCode_);
  champ_.setText(std::to_string(valeur));
}

int ChampLongueur::valeur() const {
  // Typed text not taken counts as the length in force.
  const std::string& t = champ_.text();
  return SaisieValide(t, maximum_) ? std::stoi(t) : longueurCourante_();
}

int ChampLongueur::texteEntier() const {
  const double v = platform::Val(champ_.text());
  return v >= -32768 && v <= 32767 ? static_cast<int>(v) : 0;
}

void ChampLongueur::plus() {
  const int v = valeur();
  if (v < maximum_) ecrire(v + 1);
}

void ChampLongueur::moins() {
  const int v = valeur();
  if (v > 1) ecrire(v - 1);
}

}  // namespace codes
