#pragma once
// Something planted where a program could make a temporary file: a pipe
// (with a reader, so that a writer opening it would not wait for ever) or a
// link to a file elsewhere. Tests check that it is neither written through
// nor waited on, and stays as it was.
#include <filesystem>
#include <functional>

namespace testsupport {

class Piege {
 public:
  // `lien`: where the link points (a pipe when empty).
  Piege(std::filesystem::path ou, std::filesystem::path lien = {});
  ~Piege();
  Piege(const Piege&) = delete;
  Piege& operator=(const Piege&) = delete;

  // Plants it, or plants it again when it was taken away.
  void planter();
  // Still there as planted, and nothing was written into the pipe.
  bool intact() const;
  const std::filesystem::path& ou() const { return ou_; }

 private:
  std::filesystem::path ou_;
  std::filesystem::path lien_;
  int lecteur_ = -1;
};

// Each trap in turn where a temporary of `cible` could be: a pipe, then a
// link to `dehors`, at the name `fixe`, then at the name of the temporary the
// file layer is about to make (planted once the stale temporaries are
// cleared). `ecrire` writes `cible` and checks what it must.
void PourChaquePiege(const std::filesystem::path& cible, const std::filesystem::path& fixe,
                     const std::filesystem::path& dehors, const std::function<void(const Piege&)>& ecrire);

}  // namespace testsupport
