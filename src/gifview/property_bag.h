#pragma once
// The property bag in which a placed control keeps its settings: keys with
// values of three kinds (integers of every width and truth values, byte
// arrays, pictures by their host path), kept in the order written.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace gifview {

using PropValue = std::variant<std::int32_t, std::vector<std::uint8_t>, std::string>;

class PropertyBag {
 public:
  // Stores the value unless it equals `def`; a key without default is always
  // stored. Writing a key again replaces its value in place.
  void write(const std::string& key, const PropValue& value, const std::optional<PropValue>& def = std::nullopt);
  // The stored value, or `def` when the key is absent or of another kind.
  PropValue read(const std::string& key, const PropValue& def) const;
  std::int32_t readInt(const std::string& key, std::int32_t def) const;
  bool has(const std::string& key) const;
  void remove(const std::string& key);
  const std::vector<std::pair<std::string, PropValue>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, PropValue>> entries_;
};

}  // namespace gifview
