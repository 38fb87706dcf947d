/*
 * Adds up the reads of one file name through the read watch of platform::fs, which the destructor
 * replaces with an empty one.
 */
#include "support/lectures.h"

#include <strings.h>

#include "platform/fs.h"

namespace testsupport {

CompteLectures::CompteLectures(std::string nom) : nom_(std::move(nom)) {
  platform::fs::setReadWatch([this](const std::filesystem::path& hote, std::uint64_t n) {
    if (::strcasecmp(hote.filename().c_str(), nom_.c_str()) != 0) return;
    ++fichiers;
    octets += n;
  });
}

CompteLectures::~CompteLectures() { platform::fs::setReadWatch({}); }

}  // namespace testsupport
