// Feeds arbitrary bytes, cut into reads at arbitrary times, to the card link's
// receive parser and to the machine link's channels (card frames, reader
// lines, the C4 reader's replies) on the virtual clock.
//
// Input: a run of chunks, each a head byte (bits 0-3: delay before the read
// in steps of 150 ms; bits 4-5: the channel; bits 6-7: length / 64) and a
// length byte, then that many bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include "platform/headless.h"
#include "platform/links.h"
#include "platform/runtime.h"
#include "pockets/liaison_machine.h"
#include "pockets/trame.h"
#include "state/liaison.h"
#include "state/reset.h"
#include "state/systeme.h"

namespace {

struct Arrivee {
  std::int64_t quand;
  std::string octets;
};
std::deque<Arrivee> g_canaux[4];

class Lien final : public platform::ByteLink {
 public:
  explicit Lien(int canal) : canal_(canal) {}
  bool open() override { return ouvert_ = true; }
  void close() override { ouvert_ = false; }
  bool isOpen() const override { return ouvert_; }
  bool write(std::string_view) override { return ouvert_; }
  std::string takeReceived() override {
    std::string out;
    auto& q = g_canaux[canal_];
    const std::int64_t t = platform::rt().clock().steadyMs();
    while (!q.empty() && q.front().quand <= t) {
      out += q.front().octets;
      q.pop_front();
    }
    return out;
  }

 private:
  int canal_;
  bool ouvert_ = false;
};

void verifier(const pockets::TrameRecue& t) {
  if (t.compte < 0 || t.compte > 255 || static_cast<int>(t.donnees.size()) > t.compte || t.adresse < 0 ||
      t.adresse > 255 || t.commande < 0 || t.commande > 255)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::HeadlessRuntime h = [] {
    auto r = platform::installHeadlessRuntime();
    platform::links::setSerialMaker([](int port, const std::string&) { return std::make_unique<Lien>(port - 2); });
    platform::links::setTcpMaker([](const std::string&) { return std::make_unique<Lien>(3); });
    platform::links::setTcpAddress(pockets::LiaisonMachine::kLecteurC4, "127.0.0.1:1");
    return r;
  }();
  state::resetAll();
  auto& s = state::sys();
  s.PortCom = 2;
  state::liaison().PortLecteurSortie = 3;
  state::liaison().PortLecteurTables = 4;

  pockets::LecteurTrames seul(verifier);
  std::int64_t t = h.clock->steadyMs();
  const std::int64_t debut = t;
  std::size_t i = 0;
  while (i + 2 <= size) {
    const std::uint8_t tete = data[i];
    const std::size_t n = std::min<std::size_t>(data[i + 1] + (tete >> 6) * 64, size - i - 2);
    t += (tete & 0x0F) * 150;
    const std::string octets(reinterpret_cast<const char*>(data + i + 2), n);
    g_canaux[(tete >> 4) & 3].push_back({t, octets});
    seul.avancer(t);
    seul.recevoir(octets, t);
    if (seul.echeance() >= 0 && seul.echeance() < t) std::abort();
    i += 2 + n;
  }

  pockets::LiaisonMachine lien;
  lien.ouvrir();
  platform::rt().waitSeconds(static_cast<double>(t - debut) / 1000.0 + 2.5);
  lien.fermer();
  for (auto& q : g_canaux) q.clear();
  return 0;
}
