// The pocket screen's opening on a real serial port (a pseudo-terminal) and
// the real clock: a peer on the far end receives the frames whole and in
// order.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/fs.h"
#include "platform/links.h"
#include "platform/runtime.h"
#include "pockets/pochepliage.h"
#include "pockets/trame.h"
#include "startup/demarrage.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/reset.h"
#include "state/systeme.h"
#include "support/pty.h"
#include "support/tempdir.h"

namespace {

// An event loop without a display that lets real time pass.
class TempsReel final : public platform::EventDriver {
 public:
  void processPending() override {}
  // Sleeps 2 ms at most, however far the deadline is, so the caller has to come back until it is
  // reached: with 1000 ms left it sleeps 2 ms, and with a deadline already past the clamp gives 0
  // rather than a negative time.
  void idleUntil(std::int64_t steadyMs) override {
    const std::int64_t reste = steadyMs - platform::rt().clock().steadyMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp<std::int64_t>(reste, 0, 2)));
  }
  void runModal(platform::Form&) override {}
  void formShown(platform::Form&) override {}
  void formHidden(platform::Form&) override {}
  // Answers at once, so a message box can't hold up a run that has no operator.
  int messageBox(const std::string&, int, const std::string&) override { return platform::kAnswerOk; }
  void quit(int) override {}
};

// The far end: every frame the program writes, parsed as the cards do.
class Pair {
 public:
  explicit Pair(const testsupport::Pty& pty) : pty_(pty), fil_([this] { boucle(); }) {}
  ~Pair() {
    // The flag has to be set before the join: the loop ends on nothing else, and the join would
    // wait forever.
    fin_ = true;
    fil_.join();
  }
  // Hands out a copy made under the lock, since the reading thread may append a frame at the same
  // moment.
  std::vector<std::string> trames() {
    std::lock_guard<std::mutex> g(m_);
    return trames_;
  }

 private:
  static std::int64_t ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  // Runs on the thread. The clock is advanced before the new bytes go in, so a frame whose time
  // has run out is settled first and doesn't swallow them.
  void boucle() {
    pockets::LecteurTrames lecteur([this](const pockets::TrameRecue& t) {
      std::string s = "[" + std::to_string(t.adresse) + ", " + std::to_string(t.commande) + ", " +
                      std::to_string(t.compte);
      // Tests the count announced in the header. The 13 data bytes of command 50 are still written
      // out, while a block of 64 becomes "[5, 20, 64, …]".
      if (t.compte > 13) {
        s += ", …]";
      } else {
        // Without the cast a byte such as 200 would read as -56 where char is signed.
        for (char c : t.donnees) s += ", " + std::to_string(static_cast<unsigned char>(c));
        s += "]";
      }
      std::lock_guard<std::mutex> g(m_);
      trames_.push_back(s);
    });
    while (!fin_) {
      lecteur.avancer(ms());
      const std::string o = pty_.lire(1, 20);
      lecteur.recevoir(o, ms());
    }
  }
  const testsupport::Pty& pty_;
  std::mutex m_;
  std::vector<std::string> trames_;
  std::atomic<bool> fin_{false};
  // Declared last because members are built in this order: the thread uses the mutex, the list and
  // the flag as soon as it starts.
  std::thread fil_;
};

TEST(SerieReelle, TheOpeningSequenceReachesThePeerInOrder) {
  testsupport::Pty pty;
  ASSERT_TRUE(pty.ok());
  testsupport::TempDir c;
  state::resetAll();
  platform::fs::drives().clear();
  // Drive C is the temporary directory, so C:\IHM with SD is the IHM/SD folder written below.
  platform::fs::drives().set('C', c.path());
  platform::installRuntime(
      std::make_unique<platform::Runtime>(std::make_unique<platform::SystemClock>(), std::make_unique<TempsReel>()));
  platform::links::clear();
  platform::links::setDevice(2, pty.esclave());
  auto& s = state::sys();
  s.CheminAppli = "C:\\IHM";
  s.RepDonneesSysteme = "SD";
  s.PortCom = 2;
  s.VitesseCom = 4;  // 76800: a speed set through the kernel's custom speed
  c.write("IHM/SD/poche.dat", "120\r\n95\r\n110\r\n60\r\n150\r\n5\r\n0\r\n0\r\n0\r\n0\r\n1\r\n");
  for (int k : {1, 2, 7}) {
    state::machine().TypeMarg[static_cast<std::size_t>(k)] = 1;
    state::marges().ModeMarg[static_cast<std::size_t>(k)] = 1;
  }
  state::poches().TabPli[1] = 500;

  std::vector<std::string> recues;
  {
    // Listens before the screen opens, so the first frames find a reader. The block ends the
    // thread while the pseudo-terminal still exists.
    Pair pair(pty);
    const auto debut = std::chrono::steady_clock::now();
    pockets::PochePliage& f = pockets::pochePliage();
    f.show();
    EXPECT_TRUE(f.port().ouvert());
    // Only a lower bound: show() returns after the timed sequence, and a loaded machine may take
    // longer.
    EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(4100));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Taken before unload(), so nothing written while closing could enter the comparison.
    recues = pair.trames();
    f.unload();
  }
  EXPECT_EQ(recues, (std::vector<std::string>{
                        "[0, 85, 0]",       "[1, 81, 0]",  "[2, 81, 0]",  "[11, 81, 0]", "[0, 129, 0]", "[5, 90, 0]",
                        "[6, 85, 0]",       "[7, 90, 0]",  "[0, 129, 0]", "[1, 8, 0]",   "[2, 8, 0]",   "[11, 8, 0]",
                        "[5, 20, 64, …]",   "[6, 20, 68, …]", "[5, 8, 0]", "[6, 8, 0]", "[1, 8, 0]",   "[2, 8, 0]",
                        "[11, 8, 0]",       "[6, 50, 13, 73, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]", "[6, 19, 0]",
                        "[1, 9, 1, 1]",     "[2, 9, 1, 1]", "[11, 9, 1, 1]", "[6, 20, 68, …]"}));

  // The screens go first, while the runtime and links they were opened with are still in place.
  startup::oublierEcrans();
  platform::installRuntime(nullptr);
  platform::links::clear();
  platform::fs::drives().clear();
  state::resetAll();
}

}  // namespace
