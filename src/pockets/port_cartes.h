#pragma once
// The card port of the pocket screen: the serial line shared by all the
// controller cards, opened with its three attempts, written one whole frame
// at a time, and read by its receive handler through the frame parser.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/link.h"
#include "platform/receive.h"
#include "pockets/trame.h"

namespace pockets {

// The line settings of the card link by the configuration's speed index:
// 1 to 5 select 14400 to 115200 baud, any other value 9600; even parity,
// 8 data bits, 2 stop bits.
std::string ReglagesCartes(int vitesseCom);

class PortCartes {
 public:
  explicit PortCartes(LecteurTrames::Sortie surTrame);
  ~PortCartes();
  PortCartes(const PortCartes&) = delete;
  PortCartes& operator=(const PortCartes&) = delete;

  // Opens port `port` at the speed of `vitesseCom`: at most three attempts,
  // waiting 3 s for the first and 2 s for the others, with 2 s between
  // them; gives up with the port closed.
  void ouvrir(int port, int vitesseCom);
  bool ouvert() const;  // PortOpen
  void fermer();
  // One whole frame; false when the port is closed or the write fails.
  bool ecrire(std::string_view trame);
  // Drops what came and was not handled, and a frame under way.
  void viderEntree();

 private:
  void tentative(int port, const std::string& reglages);
  void recu(std::string_view octets);
  LecteurTrames lecteur_;
  std::unique_ptr<platform::ByteLink> lien_;
  std::unique_ptr<platform::ReceiveNotifier> notifieur_;
  // Closed while a received frame was being handled: kept until the next
  // opening, since the handler may still be running on them.
  struct Retire {
    std::unique_ptr<platform::ByteLink> lien;
    std::unique_ptr<platform::ReceiveNotifier> notifieur;
  };
  std::vector<Retire> retires_;
};

}  // namespace pockets
