#pragma once
// A link with a scripted peer on the virtual clock, in place of a serial port
// or a TCP connection: it records every write with its time, and delivers
// the peer's replies at the times given (the event loop wakes for them).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/link.h"

namespace platform {
class Timer;
}

namespace testsupport {

// The far end of one port, shared by the links opened on it.
struct Pair {
  struct Ecrit {
    std::int64_t ms;  // steady time of the write
    std::string octets;
  };
  std::vector<Ecrit> ecrits;
  std::vector<std::string> reglages;  // the settings of each opening
  int ouvertures = 0;
  bool ouvrable = true;
  bool ecritureEchoue = false;
  // The peer has gone (a TCP peer that closed, a cable pulled): the links
  // opened on it read as closed from then on.
  bool parti = false;
  // The peer: called on every write, may reply with repondre().
  std::function<void(const std::string& octets)> surEcriture;

  // Bytes that arrive `delaiMs` from now.
  void repondre(std::int64_t delaiMs, std::string octets);
  // What has arrived by now (for the link).
  std::string arrive();
  // The writes as frame texts ("[6, 19, 0]").
  std::vector<std::string> trames() const;
  // Times of the writes, in ms since the first one.
  std::vector<std::int64_t> instants() const;
  void oublier() { ecrits.clear(); }

  ~Pair();

 private:
  void reveiller();
  std::deque<std::pair<std::int64_t, std::string>> enRoute_;
  std::unique_ptr<platform::Timer> reveil_;
};

class FauxLien final : public platform::ByteLink {
 public:
  explicit FauxLien(std::shared_ptr<Pair> pair) : pair_(std::move(pair)) {}
  bool open() override;
  void close() override { ouvert_ = false; }
  bool isOpen() const override { return ouvert_ && !pair_->parti; }
  bool write(std::string_view octets) override;
  std::string takeReceived() override;

 private:
  std::shared_ptr<Pair> pair_;
  bool ouvert_ = false;
};

// Serial ports and TCP channels made of FauxLien while it lives: one Pair per
// port number (or channel name).
class FauxPorts {
 public:
  FauxPorts();
  ~FauxPorts();
  Pair& port(int n);
  Pair& tcp(const std::string& canal);

 private:
  std::map<int, std::shared_ptr<Pair>> ports_;
  std::map<std::string, std::shared_ptr<Pair>> tcp_;
};

}  // namespace testsupport
