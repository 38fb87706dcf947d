// The line settings of a serial device, through the kernel's termios2 calls
// so that any speed can be asked for. Kept apart from serial.cpp: the kernel's
// termios headers and the C library's cannot be included together.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform::detail {

namespace {
// The termios constant of a standard speed, or 0 when it has none.
unsigned standardSpeed(int baud) {
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return 0;
  }
}
}  // namespace

bool configureSerial(int fd, int baud, char parity, int dataBits, int stopBits, std::string& error) {
  struct termios2 t {};
  if (::ioctl(fd, TCGETS2, &t) != 0) {
    error = std::string("not a serial device: ") + std::strerror(errno);
    return false;
  }
  // Raw: no input or output processing, no echo, no signals, no flow control.
  t.c_iflag = parity == 'N' ? 0 : INPCK;
  t.c_oflag = 0;
  t.c_lflag = 0;
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
  t.c_cflag |= CREAD | CLOCAL;
  switch (dataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
  }
  if (parity == 'E') t.c_cflag |= PARENB;
  if (parity == 'O') t.c_cflag |= PARENB | PARODD;
  if (stopBits == 2) t.c_cflag |= CSTOPB;
  const unsigned constant = standardSpeed(baud);
  t.c_cflag |= constant ? constant : BOTHER;
  t.c_ispeed = t.c_ospeed = static_cast<unsigned>(baud);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::ioctl(fd, TCSETS2, &t) != 0) {
    error = "speed " + std::to_string(baud) + " refused: " + std::strerror(errno);
    return false;
  }
  // A device that cannot run at the speed keeps another one.
  struct termios2 back {};
  if (::ioctl(fd, TCGETS2, &back) != 0 || back.c_ospeed != static_cast<unsigned>(baud)) {
    error = "speed " + std::to_string(baud) + " refused by the device";
    return false;
  }
  return true;
}

}  // namespace platform::detail
