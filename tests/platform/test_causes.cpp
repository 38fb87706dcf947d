// The causes the operator reads, and text quoted from a file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/causes.h"
#include "platform/errors.h"

namespace {

using platform::causeText;
using platform::RuntimeError;

// The file errors carry the texts the transfers' report names them by; a
// number the table lacks is told by its number; the others are French too.
TEST(Causes, OneFrenchTableWithTheFileErrorsApart) {
  struct Cas {
    int numero;
    const char* cause;
    bool fichier;
  };
  for (const Cas& c : std::initializer_list<Cas>{{53, "Fichier introuvable", true},
                                                 {61, "Disque plein", true},
                                                 {67, "Trop de fichier", true},
                                                 {75, "Erreur dans le chemin accès", true},
                                                 {76, "Chemin d'accès introuvable", true},
                                                 {70, "Accès refusé", false},
                                                 {7, "Mémoire insuffisante", false},
                                                 {12, "Erreur 12", false},
                                                 {-1, "Erreur -1", false}}) {
    EXPECT_EQ(causeText(c.numero), c.cause);
    EXPECT_EQ(platform::fileErrorCause(c.numero), c.fichier ? std::optional<std::string>(c.cause) : std::nullopt)
        << c.numero;
  }
}

TEST(Causes, AFailureCaughtIsToldByItsNumberAndItsFile) {
  const auto cause = [](auto e) { return causeText(std::make_exception_ptr(e)); };
  EXPECT_EQ(cause(RuntimeError(61, "Disk full: C:\\IHM\\SD\\mp$.dat", "C:\\IHM\\SD\\mp$.dat")),
            "Disque plein : C:\\IHM\\SD\\mp$.dat");
  EXPECT_EQ(cause(RuntimeError(380)), "Valeur de propriété incorrecte");
  // The current folder gone from under a relative name.
  const auto absent = std::make_error_code(std::errc::no_such_file_or_directory);
  EXPECT_EQ(cause(std::filesystem::filesystem_error("absolute", "liste.pdf", absent)),
            "Chemin d'accès introuvable : liste.pdf");
  EXPECT_EQ(cause(std::system_error(ENOSPC, std::generic_category())), "Disque plein");
  EXPECT_EQ(cause(std::system_error(EMFILE, std::system_category())), "Trop de fichier");
  EXPECT_EQ(cause(std::bad_alloc()), "Mémoire insuffisante");
  EXPECT_EQ(cause(std::logic_error("an English sentence")), "Erreur interne");
  EXPECT_EQ(cause(42), "Erreur interne");
  EXPECT_EQ(causeText(std::exception_ptr()), "Erreur interne");
}

// Control characters and bytes that are not UTF-8 become a middle dot each;
// every other character stays as it is.
TEST(Causes, QuotedTextShowsControlsAsMarks) {
  struct Cas {
    std::string texte;
    const char* montre;
  };
  for (const Cas& c : std::initializer_list<Cas>{{"12,5 kg", "12,5 kg"},
                                                 {"été\u00a0€", "été\u00a0€"},
                                                 {std::string("A\0B", 3), "A·B"},
                                                 {"\t\r\n\x1b\x7f", "·····"},
                                                 {"\u0081\u009f\u00a0", "··\u00a0"},
                                                 {"\xff\xc3", "··"},
                                                 {"x\xe2\x82", "x··"},
                                                 {"", ""}})
    EXPECT_EQ(platform::quotedText(c.texte), c.montre);
}

}  // namespace
