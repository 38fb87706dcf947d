// Feeds arbitrary bytes to the profile editor as the text of an INI file
// (Windows-1252 on disk), applies a batch of writes as the rate tables do, and
// checks what the profile rules promise: the text given back byte for byte
// when nothing is written, each written value read back, and the values of
// keys nobody wrote unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs.h"
#include "platform/ini.h"

namespace {

namespace ini = platform::ini;

void check(bool ok) {
  if (!ok) std::abort();
}

// Keys that the fuzzer's text may or may not hold; the first ones are written.
const std::vector<ini::Write> kWrites = {
    {"TARIF1", "Tarif 0-20", "2.21"}, {"TARIF1", "Tarif 20-50", "2.21"}, {"tarif2", "TARIF 0-20", "1.30"},
    {"A", "B", "7.6"},                {"TARIF24", "Tarif 260-500", "13.49"}, {"TARIF1", "Tarif 0-20", "2.22"},
};
const std::vector<std::pair<std::string, std::string>> kUntouched = {
    {"TARIF19", "Tarif 0-20"}, {"TARIF1", "Autre"}, {"A", "C"}, {"", "B"}, {"B", "A"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = platform::fs::cp1252ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
  ini::ProfileText p(text);
  check(p.text() == text);
  check(platform::fs::utf8ToCp1252(text) == std::string(reinterpret_cast<const char*>(data), size));

  std::vector<std::string> before;
  for (const auto& [s, k] : kUntouched) before.push_back(p.get(s, k));
  const std::size_t n = size % (kWrites.size() + 1);
  for (std::size_t i = 0; i < n; ++i) {
    p.set(kWrites[i].section, kWrites[i].key, kWrites[i].value);
    check(p.get(kWrites[i].section, kWrites[i].key) == kWrites[i].value);
  }
  // What was written reads back from the text as it would be on disk.
  const ini::ProfileText again(p.text());
  for (std::size_t i = 0; i < n; ++i) {
    std::string last;
    for (std::size_t j = 0; j < n; ++j)
      if (kWrites[j].section == kWrites[i].section && kWrites[j].key == kWrites[i].key) last = kWrites[j].value;
    check(again.get(kWrites[i].section, kWrites[i].key) == last);
  }
  for (std::size_t i = 0; i < kUntouched.size(); ++i)
    check(again.get(kUntouched[i].first, kUntouched[i].second) == before[i]);
  return 0;
}
