/*
 * Keeps settings as a list of key and value pairs searched from the front; writing replaces a
 * match in place, so each key occurs once.
 */
#include "gifview/property_bag.h"

#include <algorithm>

namespace gifview {

void PropertyBag::write(const std::string& key, const PropValue& value, const std::optional<PropValue>& def) {
  // Equality covers the kind as well as the value. An older entry must go too, or reads would
  // still return it.
  if (def && *def == value) {
    remove(key);
    return;
  }
  for (auto& e : entries_)
    if (e.first == key) {
      e.second = value;
      return;
    }
  entries_.emplace_back(key, value);
}

PropValue PropertyBag::read(const std::string& key, const PropValue& def) const {
  // The kind check guarantees that readInt() gets an integer back, so its std::get cannot throw.
  for (const auto& e : entries_)
    if (e.first == key) return e.second.index() == def.index() ? e.second : def;
  return def;
}

std::int32_t PropertyBag::readInt(const std::string& key, std::int32_t def) const {
  return std::get<std::int32_t>(read(key, def));
}

bool PropertyBag::has(const std::string& key) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
}

void PropertyBag::remove(const std::string& key) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; }),
                 entries_.end());
}

}  // namespace gifview
