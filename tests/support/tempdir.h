#pragma once
// A folder of its own for a test: created under /tmp, removed with everything
// in it when the object goes.
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file (bytes as given) at a path relative to the folder,
  // creating the folders on the way; returns its full path.
  std::filesystem::path write(const std::string& relative, std::string_view bytes) const;
  // The bytes of a file relative to the folder ("" when it cannot be read).
  std::string read(const std::string& relative) const;
  // The bytes of any host file ("" when it cannot be read).
  static std::string readHost(const std::filesystem::path& p);

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
