// Feeds arbitrary bytes, cut into reads at arbitrary times, to the machine
// tests: the station screen's receive handling (its sensor polling under way
// or not), or the replies to the reader test on the channel of the reader
// under test (a card's reader, the exit reader, the RFID reader, the C4
// reader over TCP), through the machine link's parsing to the judged text.
// The test is then ended as the operator ends it, and must end within its
// bounds, with texts that are valid UTF-8 and lamps in their own colours.
//
// Input: a mode byte (bits 0-6 % 5: 0 the station, 1 a card reader, 2 the exit
// reader, 3 the RFID reader, 4 the C4 reader; bit 7: the station polls its
// sensors), then chunks: a head byte (bits 0-3: delay before the chunk in
// steps of 100 ms; bit 4: the channel goes down after it; bit 5: writes fail
// from then on; bits 6-7: length / 64) and a length byte, then that many
// bytes. At most 60 s of virtual time are read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "diagnostics/station.h"
#include "diagnostics/testcb_enveloppe.h"
#include "lecteur_c.h"
#include "platform/control.h"
#include "platform/fs.h"
#include "platform/headless.h"
#include "platform/links.h"
#include "platform/operator.h"
#include "platform/runtime.h"
#include "pockets/liaison_machine.h"
#include "startup/demarrage.h"
#include "state/codes.h"
#include "state/diagnostics.h"
#include "state/liaison.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/reset.h"
#include "state/systeme.h"

namespace {

// The channel under test: its bytes to come, when it goes down and when its
// writes start failing (-1: never).
struct Canal {
  int numero = 0;  // serial port number, or 0 for the TCP channel
  std::deque<std::pair<std::int64_t, std::string>> arrivees;
  std::int64_t chute = -1;
  std::int64_t panne = -1;
} g_canal;

std::int64_t maintenant() { return platform::rt().clock().steadyMs(); }

class Lien final : public platform::ByteLink {
 public:
  explicit Lien(int numero) : numero_(numero) {}
  bool open() override { return ouvert_ = true; }
  void close() override { ouvert_ = false; }
  bool isOpen() const override {
    return ouvert_ && !(numero_ == g_canal.numero && g_canal.chute >= 0 && maintenant() >= g_canal.chute);
  }
  bool write(std::string_view) override {
    return isOpen() && !(numero_ == g_canal.numero && g_canal.panne >= 0 && maintenant() >= g_canal.panne);
  }
  std::string takeReceived() override {
    std::string out;
    if (numero_ != g_canal.numero || !isOpen()) return out;
    while (!g_canal.arrivees.empty() && g_canal.arrivees.front().first <= maintenant()) {
      out += g_canal.arrivees.front().second;
      g_canal.arrivees.pop_front();
    }
    return out;
  }

 private:
  int numero_;
  bool ouvert_ = false;
};

// Runs `f` at steady time `quand`, on the event loop.
class Plan {
 public:
  void a(std::int64_t quand, std::function<void()> f) {
    auto t = std::make_unique<platform::Timer>("Plan");
    platform::Timer* p = t.get();
    t->onTimer = [p, f = std::move(f)] {
      p->setTimerEnabled(false);
      f();
    };
    t->setInterval(static_cast<int>(std::max<std::int64_t>(1, quand - maintenant())));
    t->setTimerEnabled(true);
    timers_.push_back(std::move(t));
  }

 private:
  std::vector<std::unique_ptr<platform::Timer>> timers_;
};

bool utf8Valide(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
    if (n == 4) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

void station(bool capteurs, std::int64_t fin) {
  using diagnostics::StationF;
  state::diagnostics().PortComStation = 6;
  StationF& f = diagnostics::stationF();
  f.show();
  Plan plan;
  const std::int64_t debut = maintenant();
  std::int64_t finPolling = -1;
  if (capteurs) {
    plan.a(fin, [&f] { platform::op::click(f.CommandFinActionneur); });
    f.FrameActionneurs.setVisible(true);
    platform::op::click(f.CommandCapteurs);
    finPolling = maintenant();
    // The polling ends after its cycle: the Fin Actionneurs handler's own
    // second, the rest of the cycle (at most 1.4 s) and its last F.
    if (finPolling > std::max(fin, debut) + 1000 + 1400 + 100) std::abort();
  }
  if (maintenant() < fin) platform::rt().waitSeconds(static_cast<double>(fin - maintenant()) / 1000.0);
  platform::rt().waitSeconds(0.5);
  for (const std::string* t : {&f.affichCBRecu.caption(), &f.affichCBRecuDef.caption()})
    if (!utf8Valide(*t)) std::abort();
  for (const platform::Shape* s : f.EntreeStation) {
    const platform::Color c = s->fillColor();
    if (c != StationF::kRougeClair && c != StationF::kVert && c != StationF::kCyanPale && c != StationF::kBlanc)
      std::abort();
  }
  platform::op::click(f.sortirMI);
  if (f.loaded() || diagnostics::portStation().ouvert()) std::abort();
}

void lecture(int mode, std::int64_t fin) {
  auto& m = state::machine();
  auto& c = state::codes();
  int cible = 3;
  switch (mode) {
    case 2:
      m.TabOptionsMachine[10] = "True";
      c.LectureCodeEnv = 1;
      c.NomCodeEnv = "CBINS";
      cible = 100;
      break;
    case 3:
      m.TabOptionsMachine[51] = "True";
      cible = 99;
      break;
    case 4: cible = 999; break;
    default: break;
  }
  state::marges().nummarg = cible;
  diagnostics::TestCb_Enveloppe& f = diagnostics::testCbEnveloppe();
  Plan plan;
  plan.a(fin, [&f] { platform::op::click(f.IdentApplAnnuler); });
  f.show();
  // Annuler is seen at the end of the pass under way (at most 1.5 s of wait
  // and the set-up's pauses), then the end sequence (under 1 s).
  if (maintenant() > fin + 2000 + 1000) std::abort();
  if (f.loaded() || state::marges().nummarg != 1 || !utf8Valide(f.Fib.caption())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool pret = [] {
    auto r = platform::installHeadlessRuntime();
    r.driver->onUnexpected = [](const std::string&) { std::abort(); };
    LecteurCTemporaire("essais");
    platform::links::setSerialMaker([](int port, const std::string&) { return std::make_unique<Lien>(port); });
    platform::links::setTcpMaker([](const std::string&) { return std::make_unique<Lien>(0); });
    platform::links::setTcpAddress(pockets::LiaisonMachine::kLecteurC4, "127.0.0.1:1");
    return true;
  }();
  if (!pret || size < 1) return 0;
  state::resetAll();
  startup::oublierEcrans();
  pockets::liaisonMachine().fermer();
  auto& s = state::sys();
  s.CheminAppli = "C:\\IHM";
  s.PortCom = 2;
  auto& l = state::liaison();
  l.PortLecteurSortie = 3;
  l.PortLecteurTables = 4;
  l.PortRFID = 5;
  state::codes().LongDescCB[0] = 10;
  for (int n : {217, 218, 219}) s.TexteIHM[static_cast<std::size_t>(n)] = "T" + std::to_string(n);

  const int mode = (data[0] & 0x7F) % 5;
  static constexpr int kNumeros[] = {6, 2, 3, 5, 0};
  g_canal = Canal{};
  g_canal.numero = kNumeros[mode];
  const std::int64_t debut = maintenant();
  std::int64_t t = debut;
  std::size_t i = 1;
  while (i + 2 <= size && t - debut < 60000) {
    const std::uint8_t tete = data[i];
    const std::size_t n = std::min<std::size_t>(data[i + 1] + (tete >> 6) * 64u, size - i - 2);
    t += (tete & 0x0F) * 100;
    g_canal.arrivees.emplace_back(t, std::string(reinterpret_cast<const char*>(data + i + 2), n));
    if ((tete & 0x10) && g_canal.chute < 0) g_canal.chute = t;
    if ((tete & 0x20) && g_canal.panne < 0) g_canal.panne = t;
    i += 2 + n;
  }
  const std::int64_t fin = t + 100;
  if (mode == 0)
    station((data[0] & 0x80) != 0, fin);
  else
    lecture(mode, fin);
  pockets::liaisonMachine().fermer();
  startup::oublierEcrans();
  return 0;
}
