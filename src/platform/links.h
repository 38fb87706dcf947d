#pragma once
// Where the links go: the device of each serial port number (COMn) and the
// address of each TCP channel, as the settings give them, and the makers of
// the links, which tests replace to put simulated peers behind the seam.
#include <functional>
#include <memory>
#include <string>

#include "platform/link.h"

namespace platform::links {

// The device of port n: the one set, else /dev/ttyS(n-1).
void setDevice(int port, const std::string& device);
std::string device(int port);
// A TCP channel by name: "host:port" ("" when none is set).
void setTcpAddress(const std::string& channel, const std::string& address);
std::string tcpAddress(const std::string& channel);
// Forgets the devices, the addresses and the makers put in place.
void clear();

// A serial link on port n with a settings text ("9600,E,8,2"); not opened.
// A malformed settings text gives a link that never opens.
using SerialMaker = std::function<std::unique_ptr<ByteLink>(int port, const std::string& settings)>;
std::unique_ptr<ByteLink> serial(int port, const std::string& settings);
// A TCP link on a channel; not opened.
using TcpMaker = std::function<std::unique_ptr<ByteLink>(const std::string& channel)>;
std::unique_ptr<ByteLink> tcp(const std::string& channel);

// Makers in place of the real ports and connections (null: the real ones).
void setSerialMaker(SerialMaker m);
void setTcpMaker(TcpMaker m);

}  // namespace platform::links
