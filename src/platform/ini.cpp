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

// Strips spaces and tabs only. The result is a view into the caller's text and lives no longer
// than that text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The section name of a header line "[name]".
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  // The first closing bracket ends the name and the rest of the line is ignored: "[ Main ] x"
  // gives "Main". A bracket that is never closed makes no header.
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trim(line.substr(1, close - 1));
}

// Both views point into the line that was parsed, so they must be used or copied before that line
// is changed.
struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  // The first equals sign splits the line, so a value may contain more of them: "a = b=c" gives
  // key "a" and value "b=c".
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

std::string unquote(std::string_view v) {
  // Removes one matching pair of single or double quotes. The length test keeps a value that is a
  // single quote character from counting as both ends of a pair.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

// The first maxChars characters of a UTF-8 text.
std::string firstChars(const std::string& s, std::size_t maxChars) {
  std::size_t i = 0;
  // Steps by whole code points, so a character of several bytes is never cut in half.
  for (std::size_t n = 0; n < maxChars && i < s.size(); ++n) fs::detail::nextCodePoint(s, i);
  return s.substr(0, i);
}

}  // namespace

ProfileText::ProfileText(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i;
    while (j < s.size() && s[j] != '\r' && s[j] != '\n') ++j;
    std::size_t k = j;
    if (k < s.size()) {
      if (s[k] == '\r' && k + 1 < s.size() && s[k + 1] == '\n') ++k;
      ++k;
    }
    // Each line keeps its own end, so text() can rebuild the input exactly, even with mixed line
    // ends. "a\r\nb" is stored as "a" with CR LF and "b" with an empty end.
    lines_.push_back({std::string(s.substr(i, j - i)), std::string(s.substr(j, k - j))});
    i = k;
  }
}

const ProfileText::Index& ProfileText::index() const {
  if (index_) return *index_;
  Index ix;
  std::string current;   // the folded name of the section being read
  bool indexed = false;  // false before any section and in a repeated one
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = sectionName(lines_[i].text)) {
      if (indexed) ix.sections[current].end = i;
      current = fs::detail::foldCase(*name);
      // emplace fails for a name already present, which turns indexing off until the next new
      // section. The keys of a repeated section are thus ignored.
      indexed = ix.sections.emplace(current, Span{i, lines_.size()}).second;
      continue;
    }
    if (!indexed) continue;
    // emplace keeps the line of the first key when a name occurs twice. The line feed is a
    // separator that no section or key name can contain, because the text was split at line feeds.
    if (const auto kl = keyLine(lines_[i].text)) ix.keys.emplace(current + '\n' + fs::detail::foldCase(kl->key), i);
  }
  if (indexed) ix.sections[current].end = lines_.size();
  index_ = std::move(ix);
  return *index_;
}

bool ProfileText::findSection(const std::string& section, Span& span) const {
  const Index& ix = index();
  const auto it = ix.sections.find(fs::detail::foldCase(trim(section)));
  if (it == ix.sections.end()) return false;
  span = it->second;
  return true;
}

bool ProfileText::findKey(const Span& span, const std::string& key, std::size_t& at) const {
  const Index& ix = index();
  // Relies on the span coming from findSection: its header line is then sure to parse, and the
  // optional can be read without a test.
  const auto name = sectionName(lines_[span.header].text);
  const auto it = ix.keys.find(fs::detail::foldCase(*name) + '\n' + fs::detail::foldCase(trim(key)));
  if (it == ix.keys.end()) return false;
  at = it->second;
  return true;
}

bool ProfileText::has(const std::string& section, const std::string& key) const {
  Span span{};
  std::size_t at = 0;
  return findSection(section, span) && findKey(span, key, at);
}

std::vector<std::string> ProfileText::sections() const {
  std::vector<std::string> out;
  // Walks the lines and not the index, so repeated sections are listed again and names keep their
  // spelling.
  for (const Line& l : lines_)
    if (const auto name = sectionName(l.text)) out.emplace_back(*name);
  return out;
}

std::string ProfileText::get(const std::string& section, const std::string& key) const {
  Span span{};
  std::size_t at = 0;
  if (!findSection(section, span) || !findKey(span, key, at)) return "";
  // Only lines that keyLine accepts are indexed, so the result here always holds a value.
  return unquote(keyLine(lines_[at].text)->value);
}

void ProfileText::set(const std::string& section, const std::string& key, const std::string& value) {
  // The lines change: the index goes with the call.
  struct Drop {
    std::optional<Index>& index;
    ~Drop() { index.reset(); }
  } drop{index_};
  // The look-ups below run before any line is changed, so they can still use the index. Drop then
  // clears it on every way out, including an exception.
  Span span{};
  if (!findSection(section, span)) {
    if (!lines_.empty()) {
      Line& last = lines_.back();
      const bool open = last.end.empty();
      // An unfinished last line must be closed first, or the new header would be glued to it.
      // Adding y=2 in section B to "[A]\r\nx=1" gives "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n".
      if (open) last.end = "\r\n";
      if (!trim(last.text).empty() || open) lines_.push_back({"", "\r\n"});
    }
    lines_.push_back({"[" + section + "]", "\r\n"});
    lines_.push_back({key + "=" + value, "\r\n"});
    return;
  }
  std::size_t at = 0;
  if (findKey(span, key, at)) {
    Line& line = lines_[at];
    // The key keeps the spelling it has in the file, while blanks around it and around the equals
    // sign go: "Port = 1" set to 2 becomes "Port=2". The new text is complete before the
    // assignment, since the key is a view into the old one.
    line.text = std::string(keyLine(line.text)->key) + "=" + value;
    return;
  }
  // Starting at the header puts the first key of an empty section directly below it. With the
  // header at 0, a key at 1 and a blank line at 2, the new key goes in at 2 and the blank line
  // still separates the sections.
  std::size_t lastFilled = span.header;
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    if (!trim(lines_[i].text).empty()) lastFilled = i;
  }
  if (lines_[lastFilled].end.empty()) lines_[lastFilled].end = "\r\n";
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastFilled + 1), Line{key + "=" + value, "\r\n"});
}

std::string ProfileText::text() const {
  std::size_t size = 0;
  for (const auto& l : lines_) size += l.text.size() + l.end.size();
  std::string out;
  out.reserve(size);
  for (const auto& l : lines_) {
    out += l.text;
    out += l.end;
  }
  return out;
}

std::string getFromText(const std::string& text, const std::string& section, const std::string& key) {
  return ProfileText(text).get(section, key);
}

std::string setInText(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value) {
  ProfileText p(text);
  p.set(section, key, value);
  return p.text();
}

std::string getString(const ProfileText& profile, const std::string& section, const std::string& key,
                      const std::string& defaultValue, std::size_t maxChars) {
  // has() tells a missing key from an empty one: "key=" gives "" and not the default. The limit
  // applies to the default as well.
  return firstChars(profile.has(section, key) ? profile.get(section, key) : defaultValue, maxChars);
}

std::string getString(const std::string& winPath, const std::string& section, const std::string& key,
                      const std::string& defaultValue, std::size_t maxChars) {
  try {
    return getString(ProfileText(fs::readText(winPath)), section, key, defaultValue, maxChars);
  } catch (const RuntimeError&) {
    // A file that cannot be read holds no value.
  }
  return firstChars(defaultValue, maxChars);
}

void writeAll(const std::string& winPath, const std::vector<Write>& writes) {
  const fs::stdfs::path host = fs::toHost(winPath);
  struct stat st {};
  std::string text;
  // A missing file starts from empty text, but a failed read raises here, before the replacement,
  // so an existing file is not overwritten with only the new keys.
  if (fs::detail::statHost(host, st)) text = fs::cp1252ToUtf8(fs::detail::readHostFile(host, winPath));
  ProfileText p(text);
  // Each write sees the result of those before it, so the last one wins when two name the same
  // key.
  for (const auto& w : writes) p.set(w.section, w.key, w.value);
  fs::detail::writeHostAtomic(host, winPath, fs::utf8ToCp1252(p.text()));
}

bool writeString(const std::string& winPath, const std::string& section, const std::string& key,
                 const std::string& value) {
  try {
    writeAll(winPath, {{section, key, value}});
    return true;
  } catch (const RuntimeError&) {
    return false;
  }
}

}  // namespace platform::ini
