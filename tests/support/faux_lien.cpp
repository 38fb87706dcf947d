/*
 * Stands in for serial and TCP links with FauxLien objects that share a scripted Pair. A write is
 * recorded, then passed to surEcriture, which may queue replies with repondre; these wait in
 * enRoute_, sorted by due time, until takeReceived collects those due. The timer only wakes the
 * event loop and moves no bytes. FauxPorts creates a Pair on first use, so a test can script it
 * before the link is opened.
 */
#include "support/faux_lien.h"

#include <algorithm>

#include "platform/control.h"
#include "platform/links.h"
#include "platform/runtime.h"
#include "pockets/trame.h"

namespace testsupport {

namespace {
std::int64_t maintenant() { return platform::rt().clock().steadyMs(); }
}  // namespace

Pair::~Pair() = default;

void Pair::repondre(std::int64_t delaiMs, std::string octets) {
  const std::int64_t due = maintenant() + delaiMs;
  // upper_bound puts a reply after those due at the same moment, so they arrive in the order
  // queued.
  auto it = std::upper_bound(enRoute_.begin(), enRoute_.end(), due,
                             [](std::int64_t d, const auto& e) { return d < e.first; });
  enRoute_.insert(it, {due, std::move(octets)});
  reveiller();
}

void Pair::reveiller() {
  if (!reveil_) {
    reveil_ = std::make_unique<platform::Timer>("ReveilPair");
    reveil_->onTimer = [this] { reveiller(); };
  }
  reveil_->setTimerEnabled(false);
  if (enRoute_.empty()) return;
  // A reply 100000 ms away wakes first after 65535 ms, then again for the remaining 34465. One
  // that is due but not yet collected is tried again after 1 ms.
  const std::int64_t delai = std::clamp<std::int64_t>(enRoute_.front().first - maintenant(), 1, 65535);
  reveil_->setInterval(static_cast<int>(delai));
  reveil_->setTimerEnabled(true);
}

std::string Pair::arrive() {
  std::string out;
  const std::int64_t t = maintenant();
  while (!enRoute_.empty() && enRoute_.front().first <= t) {
    out += enRoute_.front().second;
    enRoute_.pop_front();
  }
  return out;
}

std::vector<std::string> Pair::trames() const {
  std::vector<std::string> out;
  for (const auto& e : ecrits) out.push_back(pockets::TexteTrame(e.octets));
  return out;
}

std::vector<std::int64_t> Pair::instants() const {
  std::vector<std::int64_t> out;
  for (const auto& e : ecrits) out.push_back(e.ms - ecrits.front().ms);
  return out;
}

bool FauxLien::open() {
  ++pair_->ouvertures;
  ouvert_ = pair_->ouvrable;
  return ouvert_;
}

bool FauxLien::write(std::string_view octets) {
  if (!isOpen() || pair_->ecritureEchoue) return false;
  pair_->ecrits.push_back({maintenant(), std::string(octets)});
  if (pair_->surEcriture) pair_->surEcriture(std::string(octets));
  return true;
}

std::string FauxLien::takeReceived() { return isOpen() ? pair_->arrive() : std::string(); }

FauxPorts::FauxPorts() {
  platform::links::setSerialMaker([this](int n, const std::string& reglages) {
    Pair& p = port(n);
    p.reglages.push_back(reglages);
    return std::make_unique<FauxLien>(ports_[n]);
  });
  // tcp(canal) runs first, for its effect: it fills the map entry, so that tcp_[canal] is not a
  // null pointer.
  platform::links::setTcpMaker(
      [this](const std::string& canal) { return std::make_unique<FauxLien>((tcp(canal), tcp_[canal])); });
}

FauxPorts::~FauxPorts() { platform::links::clear(); }

Pair& FauxPorts::port(int n) {
  auto& p = ports_[n];
  if (!p) p = std::make_shared<Pair>();
  return *p;
}

Pair& FauxPorts::tcp(const std::string& canal) {
  auto& p = tcp_[canal];
  if (!p) p = std::make_shared<Pair>();
  return *p;
}

}  // namespace testsupport
