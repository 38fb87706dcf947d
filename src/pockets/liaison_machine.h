#pragma once
// The machine link: the channels to the machine that the cutter panel and
// the machine tests write to, and the replies they bring back into shared
// state (state/liaison.h).
//
// Channels, by the names the screens use:
//   MSComm1 (also ComMiseAuP)   the controller cards' serial port: port
//                               PortCom at the card link's speed, card frames
//   Winsock1                    TCP client to the C4 machine's code reader
//   MSComm_LectureSortieC5C6    serial reader at the exit of the C5/C6 envelopes
//   MSComm_Lecture_TABLES       serial reader of the tables
//   MSCommRFID                  RFID reader of the C5/C6 insertion
//
// Replies:
//   - card frames from addresses 1 to 11: command 4 sets CRAlimentation,
//     1 CRDemarrage, 8 CRArret (acknowledgements of feed, start and stop);
//     30 or 31 puts its first data byte in CR30 (1 taught, else failed); any
//     other frame with data puts its data, as text, in ReponseCarte (a card
//     that failed to read sends the one byte 181, "µ"); the pocket unit's
//     state reports (address 6, commands 5, 50, 51, 52) belong to the pocket
//     screen and are left alone;
//   - a serial reader's text up to CR or LF goes to ReponseLecteur;
//   - the C4 reader's text up to CR or LF goes to ReponseCarte ("NG": failed
//     read).
// Texts are Windows-1252 bytes, kept in memory as UTF-8 like every text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pockets {

class LiaisonMachine {
 public:
  static constexpr const char* kPortCartes = "MSComm1";
  static constexpr const char* kPortCartesDecoupeuse = "ComMiseAuP";
  static constexpr const char* kLecteurC4 = "Winsock1";
  static constexpr const char* kLecteurSortie = "MSComm_LectureSortieC5C6";
  static constexpr const char* kLecteurTables = "MSComm_Lecture_TABLES";
  static constexpr const char* kLecteurRFID = "MSCommRFID";

  LiaisonMachine();
  ~LiaisonMachine();
  LiaisonMachine(const LiaisonMachine&) = delete;
  LiaisonMachine& operator=(const LiaisonMachine&) = delete;

  // Opens the channels that the settings give and that are not open: the
  // card port, the readers whose port number is set, and the TCP connection
  // when its address is set, waiting up to 3 s for it while the event loop
  // runs. A channel that fails stays closed (a debug line says why).
  void ouvrir();
  // Closes every channel.
  void fermer();

  // Writes bytes whole on a channel ("Output", "SendData"); false when the
  // channel is unknown, closed, or the write fails.
  bool ecrire(std::string_view canal, std::string_view octets);
  // A serial channel is open ("PortOpen").
  bool portOuvert(std::string_view canal) const;
  // Closes a serial channel ("PortOpen = False").
  void fermerPort(std::string_view canal);
  // The TCP channel's state ("State"): 7 connected, 6 connecting, 0 closed,
  // 9 failed.
  int etatTcp() const;
  bool envoyerTcp(std::string_view octets) { return ecrire(kLecteurC4, octets); }

  struct Canal;

 private:
  Canal* canal(std::string_view nom) const;
  std::vector<std::unique_ptr<Canal>> canaux_;
};

LiaisonMachine& liaisonMachine();

}  // namespace pockets
