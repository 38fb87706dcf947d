// The serial ports on pseudo-terminals and the TCP links on the loopback.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <thread>

#include "platform/links.h"
#include "platform/serial.h"
#include "platform/tcp.h"
#include "support/pty.h"

namespace {

using platform::SerialPort;
using platform::SerialSettings;

// Dereferences the parsed settings unchecked, so the text must be one that parse accepts; texts to
// be refused go to parse directly.
SerialSettings reglages(const char* t) { return *SerialSettings::parse(t); }

// Polls up to 200 times, 5 ms apart, so it gives up after about a second. The result can be
// shorter than n on a timeout, or longer, since whatever takeReceived returns is appended whole.
std::string lireTout(platform::ByteLink& l, std::size_t n) {
  std::string out;
  for (int i = 0; i < 200 && out.size() < n; ++i) {
    out += l.takeReceived();
    if (out.size() < n) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return out;
}

TEST(SerialSettings, TheSettingsTexts) {
  const auto s = SerialSettings::parse("115200,e,8,2");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->baud, 115200);
  // The text gives the parity as a lower-case e; the parsed value is upper case.
  EXPECT_EQ(s->parity, 'E');
  EXPECT_EQ(s->stopBits, 2);
  // After the empty and the incomplete text, each one spoils a single field: parity X, 9 data
  // bits, 3 stop bits, a negative speed, a speed that is no number.
  for (const char* faux : {"", "9600", "9600,X,8,1", "9600,N,9,1", "9600,N,8,3", "-1,N,8,1", "abc,N,8,1"})
    EXPECT_FALSE(SerialSettings::parse(faux)) << faux;
}

TEST(Serial, BytesBothWaysAtEveryCardSpeed) {
  testsupport::Pty pty;
  ASSERT_TRUE(pty.ok());
  // Speeds with and without a termios constant.
  for (const char* r : {"9600,E,8,2", "14400,E,8,2", "28800,E,8,2", "76800,E,8,2", "115200,E,8,2"}) {
    SerialPort port(pty.esclave(), reglages(r));
    ASSERT_TRUE(port.open()) << r << ": " << port.lastError();
    // The length is given because the frame holds zero bytes: built from the bare literal, the
    // string would stop after its first 6 bytes.
    const std::string trame("\x06\x32\x0d\x41\x01\x02\x00\x00\xff\x0d\x0a", 11);
    ASSERT_TRUE(port.write(trame));
    EXPECT_EQ(pty.lire(trame.size()), trame) << r;  // bytes as they are: no CR or LF translation
    pty.ecrire(std::string("\x06\x33\x01\x00\x0d", 5));
    EXPECT_EQ(lireTout(port, 5), std::string("\x06\x33\x01\x00\x0d", 5)) << r;
    // The next pass opens the same device at another speed, which is refused while a port still
    // holds it with the old settings.
    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.write("x"));
  }
}

TEST(Serial, OneDeviceOpenedOnceAndShared) {
  testsupport::Pty pty;
  ASSERT_TRUE(pty.ok());
  SerialPort a(pty.esclave(), reglages("9600,E,8,2"));
  SerialPort b(pty.esclave(), reglages("9600,E,8,2"));
  SerialPort autre(pty.esclave(), reglages("57600,N,8,1"));
  ASSERT_TRUE(a.open());
  ASSERT_TRUE(b.open());
  EXPECT_FALSE(autre.open());  // the same device with other settings
  EXPECT_NE(autre.lastError(), "");
  pty.ecrire("ok");
  EXPECT_EQ(lireTout(a, 2), "ok");
  EXPECT_EQ(lireTout(b, 2), "ok");  // each share gets its copy
  // Closing one share must not close the device under the other, which still writes through it
  // below.
  a.close();
  EXPECT_TRUE(b.isOpen());
  EXPECT_TRUE(b.write("z"));
  EXPECT_EQ(pty.lire(1), "z");
  b.close();
  EXPECT_TRUE(autre.open());  // released by both: other settings are taken
}

TEST(Serial, WhatCannotBeOpened) {
  // The first path does not exist; the second exists but is not a terminal.
  for (const char* d : {"/nonexistent/tty", "/dev/null"}) {
    SerialPort p(d, reglages("9600,E,8,2"));
    EXPECT_FALSE(p.open()) << d;
    EXPECT_NE(p.lastError(), "") << d;
  }
  // Port numbers go through the settings, else /dev/ttyS(n-1).
  platform::links::clear();
  EXPECT_EQ(platform::links::device(1), "/dev/ttyS0");
  platform::links::setDevice(2, "/tmp/COM2");
  EXPECT_EQ(platform::links::device(2), "/tmp/COM2");
  // Parity Q does not stop serial() from returning a link; the failure shows only when it is
  // opened.
  EXPECT_FALSE(platform::links::serial(2, "9600,Q,8,1")->open());
  platform::links::clear();
}

TEST(Tcp, ConnectsSendsAndReceives) {
  const int serveur = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in the address is still 0, so the system picks a free one, which getsockname then
  // reads back for the link's address.
  ASSERT_EQ(::bind(serveur, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ::listen(serveur, 1);
  socklen_t len = sizeof a;
  ::getsockname(serveur, reinterpret_cast<sockaddr*>(&a), &len);
  const int port = ntohs(a.sin_port);

  platform::TcpLink lien("127.0.0.1:" + std::to_string(port));
  ASSERT_TRUE(lien.open());
  const int client = ::accept(serveur, nullptr, nullptr);
  // The server can accept before the link has noted its own connection, so the state is polled for
  // up to half a second.
  for (int i = 0; i < 100 && lien.state() != platform::TcpLink::kConnected; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(lien.state(), platform::TcpLink::kConnected);
  ASSERT_TRUE(lien.write("M\r"));
  char buf[8] = {};
  EXPECT_EQ(::recv(client, buf, sizeof buf, 0), 2);
  ::send(client, "NG\r", 3, 0);
  EXPECT_EQ(lireTout(lien, 3), "NG\r");
  ::close(client);
  // No byte is expected here: the call serves as a wait of up to about a second in which the link
  // can notice the close.
  lireTout(lien, 1);
  EXPECT_EQ(lien.state(), platform::TcpLink::kClosed);  // the peer went away
  ::close(serveur);

  // Nobody listening: the connection fails; a malformed address too.
  platform::TcpLink personne("127.0.0.1:" + std::to_string(port));
  // The refusal may come at once from open() or later, while the link is connecting; both ways
  // must end with the link not open.
  if (personne.open())
    for (int i = 0; i < 100 && personne.state() == platform::TcpLink::kConnecting; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(personne.isOpen());
  // In turn: nothing, no port, an empty port, no host, a port above 65535, and a port followed by
  // a letter.
  for (const char* faux : {"", "hote", "hote:", ":12", "hote:99999", "hote:12x"})
    EXPECT_FALSE(platform::TcpLink(faux).open()) << faux;
}

}  // namespace
