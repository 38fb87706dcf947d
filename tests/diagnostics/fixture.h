#pragma once
// The machine tests against scripted ports on virtual time: the cards' port
// (2), the exit, tables and RFID readers (3, 4, 5), the station (6) and the
// C4 reader's TCP channel; actions planned at given times (clicks during a
// wait); the frames as texts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics/station.h"
#include "platform/control.h"
#include "platform/links.h"
#include "platform/runtime.h"
#include "pockets/liaison_machine.h"
#include "pockets/trame.h"
#include "state/liaison.h"
#include "state/reset.h"
#include "startup/demarrage.h"
#include "state/systeme.h"
#include "support/faux_lien.h"
#include "support/harness.h"

namespace testdiag {

inline std::string octets(std::initializer_list<int> l) {
  std::string s;
  for (int v : l) s += static_cast<char>(static_cast<unsigned char>(v));
  return s;
}

class Diagnostic : public testsupport::ScreenTest {
 protected:
  Diagnostic() { reglages(); }
  // The state every case starts from (again after a reset within a case).
  void reglages() {
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    s.RepImages = "IMAGES";
    s.PortCom = 2;
    s.VitesseCom = 0;
    auto& l = state::liaison();
    l.PortLecteurSortie = 3;
    l.PortLecteurTables = 4;
    l.PortRFID = 5;
    platform::links::setTcpAddress(pockets::LiaisonMachine::kLecteurC4, "127.0.0.1:9");
    for (int n : {8, 18, 54, 77, 85, 127, 216, 217, 218, 219, 245, 640, 753, 754, 755, 757, 758, 759, 760, 761})
      s.TexteIHM[static_cast<std::size_t>(n)] = "T" + std::to_string(n);
  }
  ~Diagnostic() override {
    pockets::liaisonMachine().fermer();
    diagnostics::portStation().fermer();
    planning_.clear();
  }

  testsupport::Pair& cartes() { return ports.port(2); }
  testsupport::Pair& sortie() { return ports.port(3); }
  testsupport::Pair& tables() { return ports.port(4); }
  testsupport::Pair& rfid() { return ports.port(5); }
  testsupport::Pair& station() { return ports.port(6); }
  testsupport::Pair& c4() { return ports.tcp(pockets::LiaisonMachine::kLecteurC4); }

  std::int64_t maintenant() const { return clock->steadyMs(); }
  void attendre(double s) { platform::rt().waitSeconds(s); }

  // `f` runs `ms` from now, on the event loop (inside whatever wait runs).
  void a(std::int64_t ms, std::function<void()> f) {
    auto t = std::make_unique<platform::Timer>("Planning");
    platform::Timer* p = t.get();
    t->onTimer = [p, f = std::move(f)] {
      p->setTimerEnabled(false);
      f();
    };
    t->setInterval(static_cast<int>(ms));
    t->setTimerEnabled(true);
    planning_.push_back(std::move(t));
  }

  // "+ms bytes" for each write on a port since its first one; card frames as
  // "[a, c, n, ...]", other bytes as text with <n> for control bytes.
  static std::string lisible(const std::string& o) {
    std::string s;
    for (unsigned char c : o) {
      if (c >= 32 && c < 127)
        s += static_cast<char>(c);
      else
        s += "<" + std::to_string(c) + ">";
    }
    return s;
  }
  static std::vector<std::string> chronologie(const testsupport::Pair& p, bool trames = true) {
    std::vector<std::string> out;
    for (const auto& e : p.ecrits)
      out.push_back("+" + std::to_string(e.ms - p.ecrits.front().ms) + " " +
                    (trames ? pockets::TexteTrame(e.octets) : lisible(e.octets)));
    return out;
  }

  testsupport::FauxPorts ports;

 private:
  std::vector<std::unique_ptr<platform::Timer>> planning_;
};

}  // namespace testdiag
