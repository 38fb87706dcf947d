// The tests' own runner of cases in a child process: what it reports is what
// the child did, whatever interrupts the wait.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>

#include "support/refus.h"

namespace {

// A signal whose handler does not restart the calls it interrupts (a timer
// of the test run, a profiler) comes again and again while the parent waits:
// the wait goes on, the case's status is given, and the child is gone.
TEST(Enfant, ASignalDuringTheWaitIsNoFailureAndLeavesNoChild) {
  if (!testsupport::AvecRefus({}, [] { return 0; }).lance) GTEST_SKIP() << "this system refuses a seccomp filter";
  auto* pid = static_cast<std::atomic<pid_t>*>(
      ::mmap(nullptr, sizeof(std::atomic<pid_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(pid, MAP_FAILED);
  struct sigaction rien {}, avant {};
  rien.sa_handler = [](int) {};
  ASSERT_EQ(::sigaction(SIGALRM, &rien, &avant), 0);
  const itimerval tic{{0, 20000}, {0, 20000}}, arret{};
  ASSERT_EQ(::setitimer(ITIMER_REAL, &tic, nullptr), 0);
  const auto r = testsupport::AvecRefus({{SYS_getxattr, ENOSYS}}, [pid] {
    pid->store(::getpid());
    ::usleep(300000);
    return 7;
  });
  ::setitimer(ITIMER_REAL, &arret, nullptr);
  ::sigaction(SIGALRM, &avant, nullptr);
  EXPECT_TRUE(r.lance) << r.pourquoi;
  EXPECT_EQ(r.statut, 7);
  errno = 0;
  EXPECT_EQ(::waitpid(pid->load(), nullptr, WNOHANG), -1) << "the child is still there";
  EXPECT_EQ(errno, ECHILD);
  ::munmap(pid, sizeof(std::atomic<pid_t>));
}

// A case that throws in the child fails the test with a status of its own;
// the child ends there and never runs the rest of the suite (the shared
// count stays at one pass through the case).
TEST(Enfant, AnExceptionEscapingTheCaseFailsTheTestAndEndsTheChild) {
  auto* passages = static_cast<std::atomic<int>*>(
      ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(passages, MAP_FAILED);
  passages->store(0);
  testsupport::Enfant r;
  EXPECT_NONFATAL_FAILURE(r = testsupport::DansUnEnfant([passages]() -> int {
                            passages->fetch_add(1);
                            throw std::runtime_error("lancee");
                          }),
                          "an exception escaped the case in the child");
  EXPECT_TRUE(r.lance);
  EXPECT_EQ(r.statut, testsupport::kExceptionEchappee);
  EXPECT_EQ(passages->load(), 1);
  ::munmap(passages, sizeof(std::atomic<int>));
}

}  // namespace
