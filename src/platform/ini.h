#pragma once
// INI profile access with the Windows profile semantics: section and key
// without regard to case, values trimmed, "" by default; a write replaces the
// key in place or appends it to its section or the section to the file,
// creates the file but not its folder, and keeps every other line as it was.
#include <string>
#include <vector>

namespace platform::ini {

// At most maxChars characters of the value (the profile service's buffer less
// its terminator); "" when the file, the section or the key is missing.
std::string getString(const std::string& winPath, const std::string& section, const std::string& key,
                      const std::string& defaultValue = "", std::size_t maxChars = 1023);
// False when the file cannot be written (missing folder, read-only file...).
bool writeString(const std::string& winPath, const std::string& section, const std::string& key,
                 const std::string& value);

// Profile text held in memory, for callers that work on a file's contents.
std::string getFromText(const std::string& text, const std::string& section, const std::string& key);
std::string setInText(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value);

}  // namespace platform::ini
