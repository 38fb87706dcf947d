/*
 * Keeps one channel per named link, each owning its byte link and the notifier that hands over
 * received bytes. Card bytes go through a frame reader and the other links' bytes through a line
 * assembler; both leave their results in the shared link state, where the newest reply replaces
 * the last. Channels are created by opening, found by name for writing, and kept when a single one
 * is closed so that a later opening can reuse them.
 */
#include "pockets/liaison_machine.h"

#include "platform/fs.h"
#include "platform/links.h"
#include "platform/receive.h"
#include "platform/runtime.h"
#include "platform/tcp.h"
#include "pockets/attente.h"
#include "pockets/port_cartes.h"
#include "pockets/trame.h"
#include "startup/routines.h"
#include "state/liaison.h"
#include "state/systeme.h"

namespace pockets {

namespace {

void debug(const std::string& texte) {
  if (state::sys().NiveauTrace == 16) startup::EcrireJournal(texte, 0);
}

std::string texte(std::string_view octets) { return platform::fs::cp1252ToUtf8(octets); }

// Commands 1, 4 and 8 return at once, so data they carry never reaches ReponseCarte. A 30 or 31
// without data leaves CR30 as it was.
void reponseCarte(const TrameRecue& t) {
  if (t.adresse <= 0 || t.adresse >= 12) return;
  auto& l = state::liaison();
  switch (t.commande) {
    case 1: l.CRDemarrage = 1; return;
    case 4: l.CRAlimentation = 1; return;
    case 8: l.CRArret = 1; return;
    case 30:
    case 31:
      if (const auto b = t.octet(0)) l.CR30 = *b;
      return;
    default: break;
  }
  if (t.adresse == 6 && (t.commande == 5 || t.commande == 50 || t.commande == 51 || t.commande == 52)) return;
  if (!t.donnees.empty()) l.ReponseCarte = texte(t.donnees);
}

// A line of text up to CR or LF; a line left unfinished for more than a
// second is dropped when the next byte comes.
class Lignes {
 public:
  static constexpr std::size_t kMax = 1024;
  template <class Sortie>
  void recevoir(std::string_view octets, std::int64_t ms, Sortie&& sortie) {
    if (octets.empty()) return;
    // The delay is checked only when bytes arrive. "AB" followed 1500 ms later by "C" and CR gives
    // "C"; after exactly 1000 ms it gives "ABC".
    if (!ligne_.empty() && ms - dernierMs_ > 1000) ligne_.clear();
    dernierMs_ = ms;
    for (char c : octets) {
      if (c == '\r' || c == '\n') {
        // The empty test makes CR LF end one line, not two: the LF finds nothing collected.
        if (!ligne_.empty()) sortie(texte(ligne_));
        ligne_.clear();
      } else if (ligne_.size() < kMax) {
        // Past kMax the extra bytes are dropped, but the first 1024 are still delivered at the
        // line's end.
        ligne_ += c;
      }
    }
  }

 private:
  std::string ligne_;
  std::int64_t dernierMs_ = 0;
};

}  // namespace

struct LiaisonMachine::Canal {
  enum class Genre { Cartes, Lecteur, Tcp };
  std::string nom;
  Genre genre;
  std::unique_ptr<platform::ByteLink> lien;
  std::unique_ptr<platform::ReceiveNotifier> notifieur;
  LecteurTrames trames{reponseCarte};
  Lignes lignes;

  Canal(std::string n, Genre g) : nom(std::move(n)), genre(g) {}
  // The notifier works on *lien, so it must go before the link does.
  ~Canal() { notifieur.reset(); }

  void recu(std::string_view octets) {
    const std::int64_t ms = platform::rt().clock().steadyMs();
    switch (genre) {
      case Genre::Cartes:
        trames.avancer(ms);
        trames.recevoir(octets, ms);
        // Taken after the bytes are processed, since they may have changed the reader's deadline.
        notifieur->wakeAt(trames.echeance());
        break;
      case Genre::Lecteur:
        lignes.recevoir(octets, ms, [](std::string t) { state::liaison().ReponseLecteur = std::move(t); });
        break;
      case Genre::Tcp:
        lignes.recevoir(octets, ms, [](std::string t) { state::liaison().ReponseCarte = std::move(t); });
        break;
    }
  }
  bool ouvert() const { return lien && lien->isOpen(); }
  void ouvrir(std::unique_ptr<platform::ByteLink> l) {
    // The link is kept even when it fails to open, so that its last error can still be read.
    lien = std::move(l);
    if (!lien->open()) {
      debug("Liaison machine : " + nom + " non ouvert : " + lien->lastError());
      return;
    }
    // The callback captures this, which is valid because canaux_ holds channels by pointer:
    // growing the vector does not move them.
    notifieur = std::make_unique<platform::ReceiveNotifier>(*lien, [this](std::string_view o) { recu(o); });
  }
  void fermer() {
    // Receiving stops before the link closes. Both objects survive, so etatTcp can still question
    // the link.
    if (notifieur) notifieur->stop();
    if (lien) lien->close();
  }
};

LiaisonMachine::LiaisonMachine() = default;
// Defined here because destroying the unique_ptr elements needs the complete Canal type, which the
// header only declares.
LiaisonMachine::~LiaisonMachine() = default;

LiaisonMachine::Canal* LiaisonMachine::canal(std::string_view nom) const {
  // Both card port names lead to the same channel, which is stored under kPortCartes.
  if (nom == kPortCartesDecoupeuse) nom = kPortCartes;
  for (const auto& c : canaux_)
    if (c->nom == nom) return c.get();
  return nullptr;
}

void LiaisonMachine::ouvrir() {
  const auto& s = state::sys();
  const auto& l = state::liaison();
  auto serie = [&](const char* nom, Canal::Genre genre, int port, const std::string& reglages) {
    // A port number of zero or less means no such reader: no channel is created and nothing is
    // logged.
    if (port <= 0) return;
    Canal* c = canal(nom);
    if (c && c->ouvert()) return;
    if (!c) {
      canaux_.push_back(std::make_unique<Canal>(nom, genre));
      c = canaux_.back().get();
    }
    c->fermer();
    // The old notifier must be gone before Canal::ouvrir replaces the link it refers to.
    c->notifieur.reset();
    c->ouvrir(platform::links::serial(port, reglages));
  };
  serie(kPortCartes, Canal::Genre::Cartes, s.PortCom, ReglagesCartes(s.VitesseCom));
  serie(kLecteurSortie, Canal::Genre::Lecteur, l.PortLecteurSortie, l.ReglagesLecteurs);
  serie(kLecteurTables, Canal::Genre::Lecteur, l.PortLecteurTables, l.ReglagesLecteurs);
  serie(kLecteurRFID, Canal::Genre::Lecteur, l.PortRFID, l.ReglagesLecteurs);

  if (platform::links::tcpAddress(kLecteurC4).empty()) return;
  Canal* c = canal(kLecteurC4);
  if (c && c->ouvert()) return;
  if (!c) {
    canaux_.push_back(std::make_unique<Canal>(kLecteurC4, Canal::Genre::Tcp));
    c = canaux_.back().get();
  }
  c->fermer();
  c->notifieur.reset();
  c->ouvrir(platform::links::tcp(kLecteurC4));
  AttendreQue(3, [this] {
    // An error ends the wait as a connection does, so a refused connection need not use up the 3
    // seconds.
    const int e = etatTcp();
    return e == platform::TcpLink::kConnected || e == platform::TcpLink::kError;
  });
  if (!c->ouvert()) debug("Liaison machine : " + std::string(kLecteurC4) + " non connecté : " + c->lien->lastError());
}

void LiaisonMachine::fermer() {
  for (auto& c : canaux_) c->fermer();
  canaux_.clear();
}

bool LiaisonMachine::ecrire(std::string_view nom, std::string_view octets) {
  Canal* c = canal(nom);
  if (!c || !c->ouvert()) return false;
  if (c->lien->write(octets)) return true;
  debug("Liaison machine : écriture refusée sur " + c->nom + " : " + c->lien->lastError());
  return false;
}

bool LiaisonMachine::portOuvert(std::string_view nom) const {
  const Canal* c = canal(nom);
  return c && c->ouvert();
}

void LiaisonMachine::fermerPort(std::string_view nom) {
  if (Canal* c = canal(nom)) c->fermer();
}

int LiaisonMachine::etatTcp() const {
  const Canal* c = canal(kLecteurC4);
  if (!c || !c->lien) return platform::TcpLink::kClosed;
  if (const auto* t = dynamic_cast<const platform::TcpLink*>(c->lien.get())) return t->state();
  // A link that is not a TcpLink can only be reported as connected or closed.
  return c->lien->isOpen() ? platform::TcpLink::kConnected : platform::TcpLink::kClosed;
}

LiaisonMachine& liaisonMachine() {
  static LiaisonMachine l;
  return l;
}

}  // namespace pockets
