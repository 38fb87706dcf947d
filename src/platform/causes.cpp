/*
 * Turns a failure, given as a runtime error number or as a caught exception, into the French text
 * shown to the operator. Both ways meet in one constant table searched by number: the exception
 * overload first reduces runtime errors, host errors and a lack of memory to a number, looks up
 * its words, then adds the path if there is one. What has no number becomes "Erreur interne".
 * Separately, quotedText rewrites text one code point at a time so that it can stand inside such a
 * message.
 */
#include "platform/causes.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/errors.h"
#include "platform/fs_detail.h"

namespace platform {

namespace {

struct Cause {
  int number;
  const char* text;
  bool fileError;  // one of the file errors the transfers name in words
};

// A false flag hides an entry from fileErrorCause only: causeText still gives "Accès refusé" for
// kErrPermissionDenied.
constexpr Cause kCauses[] = {
    {kErrInvalidCall, "Appel de procédure ou argument incorrect", false},
    {kErrOverflow, "Dépassement de capacité", false},
    {kErrOutOfMemory, "Mémoire insuffisante", false},
    {kErrSubscript, "Indice hors limites", false},
    {kErrTypeMismatch, "Type incompatible", false},
    {kErrBadFileName, "Nom ou numéro de fichier incorrect", true},
    {kErrFileNotFound, "Fichier introuvable", true},
    {kErrBadFileMode, "Mode d'accès incorrect", true},
    {kErrFileAlreadyOpen, "Fichier déjà ouvert", true},
    {kErrDeviceIo, "Erreur entrée sortie sur périphérique", true},
    {kErrFileExists, "Fichier existe déjà", true},
    {kErrBadRecordLength, "Longueur d'enregistrement incorrecte", false},
    {kErrDiskFull, "Disque plein", true},
    {kErrInputPastEnd, "Lecture au-delà de la fin du fichier", false},
    {kErrBadRecordNumber, "Numéro d'enregistrement incorrect", false},
    {kErrTooManyFiles, "Trop de fichier", true},
    {kErrDeviceUnavailable, "Périphérique (réseau) non disponible", true},
    {kErrPermissionDenied, "Accès refusé", false},
    {kErrDiskNotReady, "Disque ou réseau non prêt", true},
    {kErrRenameAcrossDisks, "Renommage impossible vers un autre lecteur", false},
    {kErrPathFileAccess, "Erreur dans le chemin accès", true},
    {kErrPathNotFound, "Chemin d'accès introuvable", true},
    {kErrInvalidProperty, "Valeur de propriété incorrecte", false},
    {kErrInvalidPicture, "Image incorrecte", false},
};

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// number is not listed.
const Cause* find(int number) {
  for (const Cause& c : kCauses)
    if (c.number == number) return &c;
  return nullptr;
}

// The runtime's number for an error of the host; 0 when it has none.
int hostNumber(const std::error_code& code) {
  // The value is an errno only in these two categories; in another one the same integer could mean
  // something else.
  if (code.category() != std::generic_category() && code.category() != std::system_category()) return 0;
  switch (code.value()) {
    case ENOENT: return kErrPathNotFound;  // a folder of the path, the current one included
    case ENOMEM: return kErrOutOfMemory;
    case EMFILE:
    case ENFILE: return kErrTooManyFiles;
    default: return fs::detail::numberForErrno(code.value(), {});
  }
}

std::string withPath(std::string cause, const std::string& path) {
  return path.empty() ? cause : cause + " : " + path;
}

}  // namespace

std::string causeText(int number) {
  const Cause* c = find(number);
  return c ? c->text : "Erreur " + std::to_string(number);
}

std::optional<std::string> fileErrorCause(int number) {
  const Cause* c = find(number);
  if (!c || !c->fileError) return std::nullopt;
  return c->text;
}

std::string causeText(std::exception_ptr e) {
  if (!e) return "Erreur interne";
  // filesystem_error derives from system_error, so its handler has to come first; otherwise the
  // path would be lost.
  try {
    std::rethrow_exception(e);
  } catch (const RuntimeError& err) {
    return withPath(causeText(err.number()), err.path());
  } catch (const std::filesystem::filesystem_error& err) {
    const int n = hostNumber(err.code());
    return n ? withPath(causeText(n), err.path1().string()) : "Erreur interne";
  } catch (const std::system_error& err) {
    const int n = hostNumber(err.code());
    return n ? causeText(n) : "Erreur interne";
  } catch (const std::bad_alloc&) {
    return causeText(kErrOutOfMemory);
  } catch (...) {
    return "Erreur interne";
  }
}

// The loop has no step of its own: it relies on nextCodePoint moving i forward at each call,
// invalid bytes included. The reserve is a first estimate, as a one-byte control character becomes
// a two-byte dot.
std::string quotedText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = fs::detail::nextCodePoint(utf8, i);
    // Tabs and line ends lie below 0x20 and become dots too; 0xA0, just past the C1 range, is
    // kept.
    if (cp == fs::detail::kInvalidCodePoint || cp < 0x20 || (cp >= 0x7F && cp < 0xA0))
      out += "·";
    else
      fs::detail::appendUtf8(out, cp);
  }
  return out;
}

}  // namespace platform
