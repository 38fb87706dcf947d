/*
 * Opens the serial link with retries, writes frames on it and passes what it receives to the frame
 * parser. Each attempt builds a new link; once it is open, a notifier calls recu, which feeds
 * lecteur_ and asks to be woken at the end of the parser's window, so a cut-off frame can end
 * without further bytes. Closing moves link and notifier to retires_ instead of destroying them.
 */
#include "pockets/port_cartes.h"

#include "platform/basic.h"
#include "platform/links.h"
#include "platform/runtime.h"
#include "pockets/attente.h"
#include "startup/routines.h"
#include "state/systeme.h"

namespace pockets {

std::string ReglagesCartes(int vitesseCom) {
  switch (vitesseCom) {
    case 1: return "14400,E,8,2";
    case 2: return "28800,E,8,2";
    case 3: return "57600,E,8,2";
    case 4: return "76800,E,8,2";
    case 5: return "115200,E,8,2";
    default: return "9600,E,8,2";
  }
}

PortCartes::PortCartes(LecteurTrames::Sortie surTrame) : lecteur_(std::move(surTrame)) {}

PortCartes::~PortCartes() {
  fermer();
  retires_.clear();
}

bool PortCartes::ouvert() const { return lien_ && lien_->isOpen(); }

void PortCartes::fermer() {
  // The notifier is stopped before the link it works on is closed, and the parser is reset below
  // so that no half frame survives into the next opening.
  if (notifieur_) notifieur_->stop();
  if (lien_) lien_->close();
  if (lien_ || notifieur_) retires_.push_back({std::move(lien_), std::move(notifieur_)});
  lecteur_.reinitialiser();
}

void PortCartes::tentative(int port, const std::string& reglages) {
  lien_ = platform::links::serial(port, reglages);
  if (lien_->open()) {
    lecteur_.reinitialiser();
    notifieur_ = std::make_unique<platform::ReceiveNotifier>(*lien_, [this](std::string_view o) { recu(o); });
  } else if (state::sys().NiveauTrace == 16) {
    startup::EcrireJournal("Port COM" + std::to_string(port) + " non ouvert : " + lien_->lastError(), 0);
  }
}

void PortCartes::ouvrir(int port, int vitesseCom) {
  if (ouvert()) fermer();
  // Destroys the retired links and notifiers, so the caller must not be inside a frame handler.
  retires_.clear();
  const std::string reglages = ReglagesCartes(vitesseCom);
  // With no success the waits add up to 3 + 2 + 2 + 2 + 2 = 11 s, besides the time taken by open
  // itself.
  for (int i = 0;; ++i) {
    if (!ouvert()) tentative(port, reglages);
    AttendreQue(i == 0 ? 3.0 : 2.0, [this] { return ouvert(); });
    if (ouvert() || i == 2) return;
    startup::Attente(2.0);
    fermer();
    if (state::sys().NiveauTrace == 16)
      startup::EcrireJournal("Autre tentative  Poches de pliage " + platform::Str(i + 1), 0);
  }
}

bool PortCartes::ecrire(std::string_view trame) {
  if (!ouvert()) return false;
  if (lien_->write(trame)) return true;
  if (state::sys().NiveauTrace == 16) startup::EcrireJournal("Trame non écrite : " + lien_->lastError(), 0);
  return false;
}

void PortCartes::viderEntree() {
  if (lien_) lien_->clearInput();
  lecteur_.reinitialiser();
}

void PortCartes::recu(std::string_view octets) {
  const std::int64_t maintenant = platform::rt().clock().steadyMs();
  lecteur_.avancer(maintenant);
  lecteur_.recevoir(octets, maintenant);
  // The test is needed because the frame handler called from recevoir may have closed the port,
  // which empties notifieur_.
  if (notifieur_) notifieur_->wakeAt(lecteur_.echeance());
}

}  // namespace pockets
