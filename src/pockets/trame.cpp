/*
 * Turns commands and parameters into byte frames, and received bytes back into frames. On the way
 * out BlocParametres splits table values with DeuxOctets and hands them to Trame; one value that
 * does not fit refuses the whole frame. On the way in recevoir moves the parser from Attente
 * through EnTete to Donnees, and rendre gives the result to sortie_. The owner must also call
 * avancer with the clock, or an expired window would stay open until the next byte.
 */
#include "pockets/trame.h"

#include "state/poches.h"

namespace pockets {

std::optional<std::string> Trame(int adresse, int commande, const std::vector<int>& donnees) {
  if (donnees.size() > 255) return std::nullopt;
  std::string out;
  out.reserve(3 + donnees.size());
  auto ajouter = [&out](int v) {
    if (v < 0 || v > 255) return false;
    out += static_cast<char>(static_cast<unsigned char>(v));
    return true;
  };
  // Trame(6, 4, {1}) gives the bytes 6, 4, 1, 1, the third being the data count.
  if (!ajouter(adresse) || !ajouter(commande) || !ajouter(static_cast<int>(donnees.size()))) return std::nullopt;
  for (int v : donnees)
    if (!ajouter(v)) return std::nullopt;
  return out;
}

std::optional<std::pair<int, int>> DeuxOctets(int valeur) {
  // 500 splits into 234 and 1; 260 is refused, as its remainder 260 does not fit a byte. The
  // quotient is not checked here: from 68096 up it exceeds 255 and Trame refuses it.
  if (valeur < 0 || valeur % 266 > 255) return std::nullopt;
  return std::pair{valeur % 266, valeur / 266};
}

std::optional<std::string> BlocParametres(int adresse, int ligne, int n) {
  const auto& table = state::poches().TabParamCartes;
  if (ligne < 0 || ligne >= static_cast<int>(table.size()) || n < 0 || n > 101) return std::nullopt;
  std::vector<int> donnees;
  donnees.reserve(static_cast<std::size_t>(2 * n));
  for (int p = 0; p < n; ++p) {
    const auto deux = DeuxOctets(table[static_cast<std::size_t>(ligne)][static_cast<std::size_t>(p)]);
    if (!deux) return std::nullopt;
    donnees.push_back(deux->first);
    donnees.push_back(deux->second);
  }
  return Trame(adresse, 20, donnees);
}

std::string TexteTrame(std::string_view octets) {
  std::string s = "[";
  for (std::size_t i = 0; i < octets.size(); ++i) {
    if (i) s += ", ";
    s += std::to_string(static_cast<unsigned char>(octets[i]));
  }
  return s + "]";
}

LecteurTrames::LecteurTrames(Sortie sortie) : sortie_(std::move(sortie)) {}

void LecteurTrames::reinitialiser() {
  etat_ = Etat::Attente;
  nEntete_ = 0;
  trame_ = {};
  // Tells a recevoir loop in progress that its remaining bytes belong to the dropped input.
  ++generation_;
}

std::int64_t LecteurTrames::echeance() const {
  return etat_ == Etat::Attente ? -1 : debutMs_ + kFenetreMs;
}

void LecteurTrames::rendre() {
  // The frame is moved out and the parser made idle before the call, since the handler may reset
  // the parser or close the port.
  const TrameRecue t = std::move(trame_);
  etat_ = Etat::Attente;
  nEntete_ = 0;
  trame_ = {};
  if (sortie_) sortie_(t);
}

void LecteurTrames::avancer(std::int64_t maintenantMs) {
  if (etat_ == Etat::Attente || maintenantMs < debutMs_ + kFenetreMs) return;
  if (etat_ == Etat::EnTete) {
    // A header that did not come whole in time is dropped.
    etat_ = Etat::Attente;
    nEntete_ = 0;
    return;
  }
  rendre();  // the data window ended: what came is handed on
}

void LecteurTrames::recevoir(std::string_view octets, std::int64_t maintenantMs) {
  const unsigned generation = generation_;
  for (char c : octets) {
    avancer(maintenantMs);
    if (generation != generation_) return;  // the input was cleared meanwhile
    const auto b = static_cast<unsigned char>(c);
    switch (etat_) {
      case Etat::Attente:
        etat_ = Etat::EnTete;
        debutMs_ = maintenantMs;
        entete_[0] = b;
        nEntete_ = 1;
        break;
      case Etat::EnTete:
        entete_[nEntete_++] = b;
        if (nEntete_ == 3) {
          trame_ = {entete_[0], entete_[1], entete_[2], {}};
          if (trame_.compte == 0) {
            rendre();
          } else {
            etat_ = Etat::Donnees;
            debutMs_ = maintenantMs;
          }
        }
        break;
      case Etat::Donnees:
        trame_.donnees += static_cast<char>(b);
        if (static_cast<int>(trame_.donnees.size()) == trame_.compte) rendre();
        break;
    }
    // Tested again because rendre may just have run the handler, and a reset there must stop the
    // loop before the next byte.
    if (generation != generation_) return;
  }
}

}  // namespace pockets
