#pragma once
// Counts the whole-file reads of one file while it lives: tests bound the
// work of a reader with it, counted rather than timed.
#include <cstdint>
#include <string>

namespace testsupport {

class CompteLectures {
 public:
  // Reads of files whose name is `nom`, without regard to case.
  explicit CompteLectures(std::string nom);
  ~CompteLectures();
  CompteLectures(const CompteLectures&) = delete;
  CompteLectures& operator=(const CompteLectures&) = delete;

  int fichiers = 0;
  std::uint64_t octets = 0;

 private:
  std::string nom_;
};

}  // namespace testsupport
