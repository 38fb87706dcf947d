#pragma once
// INI profile access with the Windows profile semantics: section and key
// without regard to case, values trimmed, "" by default; a write replaces the
// key in place or appends it to its section or the section to the file,
// creates the file but not its folder, and keeps every other line as it was.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::ini {

// At most maxChars characters of the value (the profile service's buffer less
// its terminator); "" when the file, the section or the key is missing.
std::string getString(const std::string& winPath, const std::string& section, const std::string& key,
                      const std::string& defaultValue = "", std::size_t maxChars = 1023);
// False when the file cannot be written (missing folder, read-only file...).
bool writeString(const std::string& winPath, const std::string& section, const std::string& key,
                 const std::string& value);

// A profile's text held in memory: reads and writes with the profile rules,
// every line that no write touches kept byte for byte. The first look-up
// indexes the sections and keys in one pass over the text, so that any
// number of look-ups costs no more than reading the text once.
class ProfileText {
 public:
  explicit ProfileText(std::string_view text = {});
  // The value (trimmed, unquoted); "" when the section or the key is missing.
  std::string get(const std::string& section, const std::string& key) const;
  bool has(const std::string& section, const std::string& key) const;
  // The names of the sections, in the order of the text (trimmed).
  std::vector<std::string> sections() const;
  // Updates the first key of that name in the first section of that name;
  // adds a missing key after the last line of its section that is not blank,
  // and a missing section at the end.
  void set(const std::string& section, const std::string& key, const std::string& value);
  std::string text() const;

 private:
  struct Line {
    std::string text;
    std::string end;  // "\r\n", "\n", "\r", or "" for a last line without one
  };
  struct Span {
    std::size_t header;
    std::size_t end;
  };
  bool findSection(const std::string& section, Span& span) const;
  bool findKey(const Span& span, const std::string& key, std::size_t& at) const;

  // The first section of each name, and the first key of each name in it
  // (its line), names folded; built at the first look-up, dropped by set.
  struct Index {
    std::unordered_map<std::string, Span> sections;
    std::unordered_map<std::string, std::size_t> keys;  // "section\nkey"
  };
  const Index& index() const;

  std::vector<Line> lines_;
  mutable std::optional<Index> index_;
};

// getString over a profile already read.
std::string getString(const ProfileText& profile, const std::string& section, const std::string& key,
                      const std::string& defaultValue = "", std::size_t maxChars = 1023);
std::string getFromText(const std::string& text, const std::string& section, const std::string& key);
std::string setInText(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value);

// Several writes to one file in a single rewrite: every write applied in
// memory, in order, then the file replaced at once, so it holds either all of
// them or none. Created when missing (not its folder). Raises RuntimeError.
struct Write {
  std::string section;
  std::string key;
  std::string value;
};
void writeAll(const std::string& winPath, const std::vector<Write>& writes);

}  // namespace platform::ini
