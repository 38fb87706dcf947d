#pragma once
// The station screen: it drives the machine's station over a serial link of
// its own (57,600 baud, no parity, 8 bits, 1 stop bit): start, temporary
// stop, restart and stop, the actuator mode with the outputs S1 to S3 and the
// loop mode, and the polling of the four input sensors shown as lamps. Each
// command is STX, one letter, ETX; what the station sends back is shown in
// two message labels and on the lamps.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "diagnostics/reception_station.h"
#include "platform/control.h"
#include "platform/link.h"
#include "platform/receive.h"

namespace diagnostics {

// The station's port: it stays open from the screen's load to its Sortir.
class PortStation {
 public:
  static constexpr const char* kReglages = "57600,N,8,1";
  PortStation();
  ~PortStation();
  bool ouvert() const;
  // Opens port number `port`; false when it cannot be opened.
  bool ouvrir(int port);
  // STX, the letter, ETX in one write; false when the port is closed or the
  // write fails.
  bool commande(char lettre);
  void fermer();
  // Each character of a station frame, as it is taken.
  std::function<void(char)> surCaractere;

 private:
  void recu(std::string_view octets);
  ReceptionStation reception_;
  std::unique_ptr<platform::ByteLink> lien_;
  std::unique_ptr<platform::ReceiveNotifier> notifieur_;
};

PortStation& portStation();

class StationF : public platform::Form {
 public:
  StationF();

  // Colours of the lamps (blue-green-red).
  static constexpr platform::Color kRougeClair = 0x8080FF;
  static constexpr platform::Color kVert = 0x8000;
  static constexpr platform::Color kCyanPale = 0xFFFFC0;
  static constexpr platform::Color kBlanc = 0xFFFFFF;

  platform::CommandButton& A43Inf = add<platform::CommandButton>("A43Inf");
  platform::CommandButton& A5Inf = add<platform::CommandButton>("A5Inf");
  platform::CommandButton& CommandMixteTI = add<platform::CommandButton>("CommandMixteTI");
  platform::CommandButton& CommandFin = add<platform::CommandButton>("CommandFin");
  platform::CommandButton& CommandActionneur = add<platform::CommandButton>("CommandActionneur");
  platform::CommandButton& sortirMI = add<platform::CommandButton>("sortirMI");
  platform::Label& affichCBRecuDef = add<platform::Label>("affichCBRecuDef");
  platform::Label& affichCBRecu = add<platform::Label>("affichCBRecu");
  platform::Frame& FrameActionneurs = add<platform::Frame>("FrameActionneurs");
  platform::CommandButton& CommandMoteur = add<platform::CommandButton>(&FrameActionneurs, "CommandMoteur");
  platform::CommandButton& CommandTrappe = add<platform::CommandButton>(&FrameActionneurs, "CommandTrappe");
  platform::CommandButton& CommandMarquage = add<platform::CommandButton>(&FrameActionneurs, "CommandMarquage");
  platform::CommandButton& CommandBoucle = add<platform::CommandButton>(&FrameActionneurs, "CommandBoucle");
  platform::CommandButton& CommandCapteurs = add<platform::CommandButton>(&FrameActionneurs, "CommandCapteurs");
  platform::CommandButton& CommandFinActionneur =
      add<platform::CommandButton>(&FrameActionneurs, "CommandFinActionneur");
  platform::Label& LabelCapteurs = add<platform::Label>("LabelCapteurs");
  std::array<platform::Shape*, 4> EntreeStation{};

  // A public operation that does nothing.
  std::optional<int> anglais() { return std::nullopt; }

  // One character of a station frame.
  void Caractere(char c);

 private:
  class Envois;
  void Form_Load();
  void Commande(const std::string& demande, bool cacherDefaut, std::initializer_list<std::pair<char, double>> envois);
  void A43Inf_Click();
  void CommandFin_Click();
  void CommandActionneur_Click();
  void CommandCapteurs_Click();
  void CommandFinActionneur_Click();
  void sortirMI_Click();
  void Capteurs(bool visibles);
  void Defaut(const std::string& texte);
};

StationF& stationF();

}  // namespace diagnostics
