// Feeds arbitrary bytes to the profile editor as the text of an INI file
// (Windows-1252 on disk), applies a batch of writes as the rate tables do, and
// checks what the profile rules promise: the text given back byte for byte
// when nothing is written, each look-up the same as a plain scan of the text
// gives, each written value read back, and the values of keys nobody wrote
// unchanged. An input whose first byte is 0xFF is a large file, read only:
// the rest repeated up to 64 KiB.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grand.h"
#include "platform/fs.h"
#include "platform/fs_detail.h"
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

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The value by a plain scan of the lines, as the profile rules read it: the
// first section of that name, the first key of that name in it, unquoted.
std::string scan(std::string_view text, const std::string& section, const std::string& key) {
  using platform::fs::detail::foldCase;
  // Folding keeps a name's length in bytes: names of another length never match.
  const std::string s = foldCase(trim(section)), k = foldCase(trim(key));
  auto same = [](std::string_view name, const std::string& folded) {
    return name.size() == folded.size() && foldCase(name) == folded;
  };
  bool first = false, seen = false;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = trim(text.substr(0, end));
    if (end == std::string_view::npos) end = text.size();
    else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') end += 2;
    else end += 1;
    text.remove_prefix(end);
    if (!line.empty() && line.front() == '[' && line.find(']') != std::string_view::npos) {
      const bool named = same(trim(line.substr(1, line.find(']') - 1)), s);
      first = named && !seen;
      seen = seen || named;
      continue;
    }
    const std::size_t eq = line.find('=');
    if (!first || line.empty() || line.front() == ';' || eq == std::string_view::npos) continue;
    if (!same(trim(line.substr(0, eq)), k)) continue;
    std::string_view v = trim(line.substr(eq + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    return std::string(v);
  }
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const bool large = size > 0 && data[0] == 0xFF;
  if (large) bytes = Repete(std::string_view(bytes).substr(1), 64 * 1024);
  const std::string text = platform::fs::cp1252ToUtf8(bytes);
  ini::ProfileText p(text);
  check(p.text() == text);
  check(platform::fs::utf8ToCp1252(text) == bytes);
  for (const auto& [s, k] : kUntouched) check(p.get(s, k) == scan(text, s, k));
  for (const auto& w : kWrites) check(p.get(w.section, w.key) == scan(text, w.section, w.key));

  std::vector<std::string> before;
  for (const auto& [s, k] : kUntouched) before.push_back(p.get(s, k));
  const std::size_t n = large ? 0 : size % (kWrites.size() + 1);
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
