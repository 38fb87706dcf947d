#pragma once
// What the operator reads of a failure: its cause in French, from one table
// that every message uses (a print, a password, a backup or a restore, a file
// that cannot be read), and text quoted from a file with its control
// characters made visible. The journal keeps the runtime's own words
// (RuntimeError::what()).
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The cause of error `number`: "Disque plein", "Fichier introuvable" ...;
// "Erreur n" for a number the table lacks.
std::string causeText(int number);
// The cause of one of the file errors that the transfers name in words
// ("Fichier introuvable" for 53); nothing for any other number.
std::optional<std::string> fileErrorCause(int number);
// The cause of a failure caught as an exception, followed by the file it
// names, if any: "Disque plein : C:\IHM\SD\mp$.dat". A runtime error by its
// number; a host error (std::system_error, std::filesystem::filesystem_error)
// and a lack of memory by the runtime's number for them; anything else is
// "Erreur interne".
std::string causeText(std::exception_ptr e);
// Text quoted from a file into a message: every control character (C0, DEL,
// C1) and every byte that is not part of UTF-8 is shown as a middle dot, so
// that the quote neither breaks the message's lines nor shows a glyph the
// font lacks.
std::string quotedText(std::string_view utf8);

}  // namespace platform
