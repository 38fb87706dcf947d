// Profile files as the Windows profile service reads and writes them.
#include "platform/ini.h"

#include <sys/stat.h>

#include <optional>
#include <string_view>

#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/fs_detail.h"

namespace platform::ini {

namespace {

// One line of the text: its content and its line end ("\r\n", "\n", "\r" or
// "" for a last line without one).
struct Line {
  std::string_view text;
  std::string_view end;
};

std::vector<Line> splitLines(std::string_view s) {
  std::vector<Line> lines;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i;
    while (j < s.size() && s[j] != '\r' && s[j] != '\n') ++j;
    std::size_t k = j;
    if (k < s.size()) {
      if (s[k] == '\r' && k + 1 < s.size() && s[k + 1] == '\n') ++k;
      ++k;
    }
    lines.push_back({s.substr(i, j - i), s.substr(j, k - j)});
    i = k;
  }
  return lines;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The section name of a header line "[name]".
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trim(line.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

std::string unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

// Where a section's lines are: the header's index and the index past its last line.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, const std::string& section) {
  const std::string wanted = fs::detail::foldCase(trim(section));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = sectionName(lines[i].text);
    if (!name || fs::detail::foldCase(*name) != wanted) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !sectionName(lines[end].text)) ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<Line>& lines, const SectionSpan& span, const std::string& key) {
  const std::string wanted = fs::detail::foldCase(trim(key));
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    const auto kl = keyLine(lines[i].text);
    if (kl && fs::detail::foldCase(kl->key) == wanted) return i;
  }
  return std::nullopt;
}

std::optional<std::string> lookUp(const std::string& text, const std::string& section, const std::string& key) {
  const std::vector<Line> lines = splitLines(text);
  const auto span = findSection(lines, section);
  if (!span) return std::nullopt;
  const auto at = findKey(lines, *span, key);
  if (!at) return std::nullopt;
  return unquote(keyLine(lines[*at].text)->value);
}

// The first maxChars characters of a UTF-8 text.
std::string firstChars(const std::string& s, std::size_t maxChars) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < maxChars && i < s.size(); ++n) fs::detail::nextCodePoint(s, i);
  return s.substr(0, i);
}

}  // namespace

std::string getFromText(const std::string& text, const std::string& section, const std::string& key) {
  return lookUp(text, section, key).value_or("");
}

std::string setInText(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value) {
  const std::vector<Line> lines = splitLines(text);
  std::string out;
  out.reserve(text.size() + key.size() + value.size() + section.size() + 16);
  auto append = [&out](std::size_t from, std::size_t to, const std::vector<Line>& ls) {
    for (std::size_t i = from; i < to; ++i) {
      out += ls[i].text;
      out += ls[i].end;
    }
  };

  const auto span = findSection(lines, section);
  if (!span) {
    out = text;
    if (!out.empty()) {
      const Line& last = lines.back();
      if (last.end.empty()) out += "\r\n";
      if (!trim(last.text).empty() || last.end.empty()) out += "\r\n";
    }
    out += "[" + section + "]\r\n" + key + "=" + value + "\r\n";
    return out;
  }

  if (const auto at = findKey(lines, *span, key)) {
    append(0, *at, lines);
    const std::string_view oldKey = keyLine(lines[*at].text)->key;
    out.append(oldKey);
    out += '=';
    out += value;
    out += lines[*at].end;
    append(*at + 1, lines.size(), lines);
    return out;
  }

  std::size_t lastFilled = span->header;
  for (std::size_t i = span->header + 1; i < span->end; ++i) {
    if (!trim(lines[i].text).empty()) lastFilled = i;
  }
  append(0, lastFilled + 1, lines);
  if (lines[lastFilled].end.empty()) out += "\r\n";
  out += key + "=" + value + "\r\n";
  append(lastFilled + 1, lines.size(), lines);
  return out;
}

std::string getString(const std::string& winPath, const std::string& section, const std::string& key,
                      const std::string& defaultValue, std::size_t maxChars) {
  std::optional<std::string> value;
  try {
    value = lookUp(fs::readText(winPath), section, key);
  } catch (const RuntimeError&) {
    // A file that cannot be read holds no value.
  }
  return firstChars(value.value_or(defaultValue), maxChars);
}

bool writeString(const std::string& winPath, const std::string& section, const std::string& key,
                 const std::string& value) {
  try {
    const fs::stdfs::path host = fs::toHost(winPath);
    struct stat st {};
    std::string text;
    if (fs::detail::statHost(host, st)) text = fs::cp1252ToUtf8(fs::detail::readHostFile(host, winPath));
    fs::detail::writeHostAtomic(host, winPath, fs::utf8ToCp1252(setInText(text, section, key, value)));
    return true;
  } catch (const RuntimeError&) {
    return false;
  }
}

}  // namespace platform::ini
