// The simulated machine's station and its readers' answers on request, seen
// from the program's side of its pseudo-terminals.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/serial.h"
#include "support/simulateur.h"

namespace {

using testsupport::Simulateur;

// The result of parse is dereferenced directly, so a text passed here has to be valid settings.
platform::SerialSettings reglages(const char* texte) { return *platform::SerialSettings::parse(texte); }

// The station's replies end with a CR after ETX; the commands the tests write stop at ETX.
std::string trame(const std::string& corps) { return "\x02" + corps + "\x03\r"; }

TEST(SimMachineStation, CommandsSensorsAndAFault) {
  Simulateur sim({"--sensors", "0110", "--station-fault", "3"});
  ASSERT_TRUE(sim.liensPresents());
  platform::SerialPort port(sim.port(6), reglages("57600,N,8,1"));
  ASSERT_TRUE(port.open()) << port.lastError();
  // The literal is split after \x02 because F is a hex digit and would otherwise be read as part
  // of the escape.
  port.write("\x02" "F\x03");
  EXPECT_EQ(Simulateur::attendre(port, 300), trame("F"));
  port.write("\x02" "D\x03");
  EXPECT_EQ(Simulateur::attendre(port, 400), trame("D") + trame("3"));
  // Four three-byte commands go out in one write. With --sensors 0110 the replies come in request
  // order: O for 0, a for 1, Z for 1, c for 0.
  port.write(std::string("\x02L\x03\x02M\x03\x02N\x03\x02" "b\x03", 12));
  EXPECT_EQ(Simulateur::attendre(port, 300), trame("O") + trame("a") + trame("Z") + trame("c"));
  // Bytes outside a command, an unknown letter: no answer.
  port.write("zz\x02q\x03");
  EXPECT_EQ(Simulateur::attendre(port, 300), "");
  const std::string j = sim.lireJournal();
  EXPECT_NE(j.find("station <- <2>F<3>"), std::string::npos);
  EXPECT_NE(j.find("station -> <2>D<3><13> dans 50 ms"), std::string::npos);
  EXPECT_NE(j.find("station <- hors trame zz"), std::string::npos);
}

TEST(SimMachineStation, ReadAnswersInTurn) {
  Simulateur sim({"--reads", "ok,fail,silent,late"});
  ASSERT_TRUE(sim.liensPresents());
  platform::SerialPort cartes(sim.port(2), reglages("9600,E,8,2"));
  ASSERT_TRUE(cartes.open());
  // One call sends one request, so it uses up one entry of the --reads list.
  auto lire = [&](int ms) {
    cartes.write(std::string("\x03\x0b\x01\x04", 4));
    return Simulateur::attendre(cartes, ms);
  };
  EXPECT_EQ(lire(300).size(), 3u + 4u);
  EXPECT_EQ(lire(300), std::string("\x03\x0b\x01\xb5", 4));  // a failed read
  EXPECT_EQ(lire(300), "");                                  // silence
  // Taken before the request, so the 2900 ms below count from the request and span both waits:
  // nothing in the first 1500 ms, the answer in the next 2500.
  const auto debut = std::chrono::steady_clock::now();
  EXPECT_EQ(lire(1500), "");  // late: after every wait of the tests
  EXPECT_EQ(Simulateur::attendre(cartes, 2500).size(), 3u + 4u);
  EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(2900));

  // The list goes on over the readers: the tables reader's single byte 29
  // is a request; the fourth answer is the ok again.
  platform::SerialPort tables(sim.port(4), reglages("9600,N,8,1"));
  ASSERT_TRUE(tables.open());
  tables.write("\x1d");
  EXPECT_EQ(Simulateur::attendre(tables, 300).size(), 12u);
  // The sixth request takes the list's second entry, fail: ten question marks and CR LF, the same
  // 12 bytes in length as a good read.
  tables.write("\x02\x1d\x03\r\n");
  EXPECT_EQ(Simulateur::attendre(tables, 300), "??????????\r\n");
}

TEST(SimMachineStation, TheC4ReaderFailsWithNG) {
  // Gives 42000 to 43999 by process number, so that test processes running together seldom ask for
  // the same port.
  const int portTcp = 42000 + static_cast<int>(::getpid() % 2000);
  Simulateur sim({"--c4", std::to_string(portTcp), "--wrong"});
  ASSERT_TRUE(sim.liensPresents());
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(portTcp));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::write(s, "M\r", 2), 2);
  // Without this one-second limit a reader that never answers would block the read, and the test,
  // for good.
  timeval t{1, 0};
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
  char buf[16];
  const ssize_t n = ::read(s, buf, sizeof buf);
  ::close(s);
  // A timeout makes read return -1; it is turned into length 0, so the comparison fails on an
  // empty text instead of building a string of a huge size.
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), "NG\r");
}

}  // namespace
