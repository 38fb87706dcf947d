#pragma once
// Card frames, the same layout in both directions: card address, command,
// count N, then N data bytes; no start byte, checksum or terminator. A 16-bit
// parameter goes as two data bytes split by 266: first v mod 266, then
// v div 266.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pockets {

// Card address of feeder k (1 to 7): k up to 4, k + 4 above.
constexpr int AdresseMargeur(int k) { return k <= 4 ? k : k + 4; }

// The bytes of a frame; nullopt when a value lies outside 0 to 255 (or more
// than 255 data bytes): such a frame is never sent.
std::optional<std::string> Trame(int adresse, int commande, const std::vector<int>& donnees = {});
// The two bytes of a parameter; nullopt for a negative value or one whose
// remainder by 266 is 256 to 265.
std::optional<std::pair<int, int>> DeuxOctets(int valeur);
// The parameter block [adresse, 20, 2n]: parameters 0 to n - 1 of row
// `ligne` of the card-parameter table, two bytes each; nullopt when one of
// them has no two-byte form (no block goes out short).
std::optional<std::string> BlocParametres(int adresse, int ligne, int n);
// "[6, 50, 13, 65, ...]": a frame for debug lines and logs.
std::string TexteTrame(std::string_view octets);

// A frame as received; `donnees` may hold fewer bytes than `compte` when the
// data window ended first.
struct TrameRecue {
  int adresse = 0;
  int commande = 0;
  int compte = 0;
  std::string donnees;
  // Data byte i, or nullopt when it did not arrive.
  std::optional<int> octet(std::size_t i) const {
    if (i >= donnees.size()) return std::nullopt;
    return static_cast<unsigned char>(donnees[i]);
  }
};

// The receive parser: a byte-by-byte state machine on the clock, which never
// waits. A header not complete within 1 s of its first byte is dropped; the
// data have a window of 1 s from the end of the header; when it ends early
// the frame is handed on with the data that came. The next byte starts a new
// frame.
class LecteurTrames {
 public:
  using Sortie = std::function<void(const TrameRecue&)>;
  static constexpr std::int64_t kFenetreMs = 1000;

  explicit LecteurTrames(Sortie sortie);
  // Bytes that arrived at `maintenantMs` (steady clock).
  void recevoir(std::string_view octets, std::int64_t maintenantMs);
  // Ends the window that has passed, if any.
  void avancer(std::int64_t maintenantMs);
  // Forgets a frame under way (the input is cleared).
  void reinitialiser();
  // When the window under way ends (-1 when none).
  std::int64_t echeance() const;

 private:
  enum class Etat { Attente, EnTete, Donnees };
  void rendre();
  Sortie sortie_;
  Etat etat_ = Etat::Attente;
  std::int64_t debutMs_ = 0;
  unsigned char entete_[3] = {};
  int nEntete_ = 0;
  TrameRecue trame_;
  unsigned generation_ = 0;
};

}  // namespace pockets
