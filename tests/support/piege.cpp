/*
 * Sets a pipe or a symbolic link where a file is about to be written, and tells whether it is
 * still as planted. PourChaquePiege tries both kinds at a fixed path and at the first temporary
 * name, and runs the writer once for each. The fault hook plants the trap again at each creation,
 * in case the writer had removed it.
 */
#include "support/piege.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/fs.h"

namespace testsupport {

Piege::Piege(std::filesystem::path ou, std::filesystem::path lien) : ou_(std::move(ou)), lien_(std::move(lien)) {
  planter();
}

Piege::~Piege() {
  if (lecteur_ >= 0) ::close(lecteur_);
  std::error_code ec;
  std::filesystem::remove(ou_, ec);
}

void Piege::planter() {
  std::error_code ec;
  // symlink_status does not follow the link, so one without a target still counts as present and
  // is left alone.
  if (std::filesystem::exists(std::filesystem::symlink_status(ou_, ec))) return;
  if (!lien_.empty()) {
    std::filesystem::create_symlink(lien_, ou_, ec);
    return;
  }
  if (lecteur_ >= 0) ::close(lecteur_);
  ::mkfifo(ou_.c_str(), 0666);
  // Opening without blocking succeeds with no writer, and a writer then finds a reader and does
  // not hang in open.
  lecteur_ = ::open(ou_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // Room for a whole file, so that a writer would not wait for the reader either.
  ::fcntl(lecteur_, F_SETPIPE_SZ, 1 << 20);
}

bool Piege::intact() const {
  std::error_code ec;
  const auto type = std::filesystem::symlink_status(ou_, ec).type();
  if (!lien_.empty()) return type == std::filesystem::file_type::symlink;
  char octet = 0;
  // An untouched pipe reads 0 with no writer, or -1 with one that wrote nothing; 1 means bytes
  // came in, and takes one out.
  return type == std::filesystem::file_type::fifo && lecteur_ >= 0 && ::read(lecteur_, &octet, 1) <= 0;
}

void PourChaquePiege(const std::filesystem::path& cible, const std::filesystem::path& fixe,
                     const std::filesystem::path& dehors, const std::function<void(const Piege&)>& ecrire) {
  namespace fs = platform::fs;
  int n = 0;
  // The first temporary ends in AAAAAA and later ones in BBBBBB, so for tarifs.ini the trap sits
  // at .tarifs.ini.AAAAAA.
  fs::setTemporarySuffixes([&n] { return ++n == 1 ? "AAAAAA" : "BBBBBB"; });
  const auto prochain = cible.parent_path() / ("." + cible.filename().string() + ".AAAAAA");
  for (const auto& ou : {fixe, prochain}) {
    for (const bool tube : {true, false}) {
      SCOPED_TRACE(ou.filename().string() + (tube ? ", a pipe" : ", a link"));
      Piege piege(ou, tube ? std::filesystem::path() : dehors);
      fs::setFaultHook([&piege](fs::Change quoi, const std::filesystem::path&) {
        if (quoi == fs::Change::Create) piege.planter();
        return 0;
      });
      n = 0;
      ecrire(piege);
      fs::setFaultHook({});
      // A count of 2 shows that the first name was found taken and a second one was asked for.
      if (ou == prochain) {
        EXPECT_EQ(n, 2) << "the trap was not where the temporary was first to be made";
      }
    }
  }
  fs::setTemporarySuffixes({});
}

}  // namespace testsupport
