/*
 * Sets a variable from two texts, its name and its value. The name is cut into segments, then a
 * Chercheur is handed to the visitor, which announces the variables one after another; the one
 * matching the current segment is handled and the others are ignored. A record starts a second
 * Chercheur on the next segment. Names, indexes and values are checked before anything is stored,
 * so a check without writing gives the same messages as a real assignment.
 */
#include "platform/affectation.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "platform/decimal.h"

namespace platform {

namespace {

// One part of a path: "Tab(3,1)" gives the name Tab and the indexes 3 and 1. Empty indices mean
// there were no parentheses, since "()" is refused.
struct Segment {
  std::string nom;
  std::vector<long long> indices;
};

bool memeNom(std::string_view a, std::string_view b, bool sansCasse) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (sansCasse) {
      // Only the letters a to z are folded; accented letters must match byte for byte.
      if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
      if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    }
    if (x != y) return false;
  }
  return true;
}

std::optional<long long> entierTexte(std::string_view t) {
  if (t.empty()) return std::nullopt;
  // from_chars does not accept a leading plus, so it is stepped over.
  std::size_t debut = t[0] == '+' ? 1 : 0;
  long long v = 0;
  const auto r = std::from_chars(t.data() + debut, t.data() + t.size(), v);
  // The number must fill the whole text: "12a" stops early and is refused, as is a value too large
  // for long long.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || debut == t.size()) return std::nullopt;
  return v;
}

// "Nom", "Nom(1)", "Nom(1,2)", separated by points; "" when the name is malformed.
std::string decouper(std::string_view texte, std::vector<Segment>& out) {
  // The result is the error text, so "" means the whole path was cut. On an error, out may already
  // hold the first segments.
  std::size_t i = 0;
  while (true) {
    Segment s;
    const std::size_t debut = i;
    while (i < texte.size() && texte[i] != '(' && texte[i] != '.') ++i;
    s.nom = std::string(texte.substr(debut, i - debut));
    // Catches an empty name, a leading point, a doubled point and a trailing point, which comes
    // back here with nothing left to read.
    if (s.nom.empty()) return "nom mal formé : " + std::string(texte);
    if (i < texte.size() && texte[i] == '(') {
      const std::size_t fin = texte.find(')', i);
      if (fin == std::string_view::npos) return "parenthèse non fermée : " + std::string(texte);
      std::string_view dedans = texte.substr(i + 1, fin - i - 1);
      while (true) {
        const std::size_t virgule = dedans.find(',');
        // Without a comma virgule is npos, and substr then takes all that remains, the last index.
        std::string_view un = dedans.substr(0, virgule);
        while (!un.empty() && un.front() == ' ') un.remove_prefix(1);
        while (!un.empty() && un.back() == ' ') un.remove_suffix(1);
        const auto n = entierTexte(un);
        if (!n) return "indice qui n'est pas un nombre entier : " + std::string(texte);
        s.indices.push_back(*n);
        if (virgule == std::string_view::npos) break;
        dedans.remove_prefix(virgule + 1);
      }
      if (s.indices.size() > 2) return "plus de deux indices : " + std::string(texte);
      i = fin + 1;
    }
    out.push_back(std::move(s));
    if (i == texte.size()) return "";
    // After a closing parenthesis only a point or the end may follow: "A(1)B" is refused.
    if (texte[i] != '.') return "nom mal formé : " + std::string(texte);
    ++i;
  }
}

int chiffreHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Finds the variable of a path and sets it.
class Chercheur final : public Variables {
 public:
  // The path and the value are kept by reference and by view, so both must outlive this object.
  // affecter holds them for the whole visit.
  Chercheur(const std::vector<Segment>& chemin, std::size_t pos, std::string_view valeur, bool ecrire,
            bool sansCasse, std::string nomComplet)
      : chemin_(chemin), pos_(pos), valeur_(valeur), ecrire_(ecrire), sansCasse_(sansCasse),
        nomComplet_(std::move(nomComplet)) {}

  // True once a name has matched, even if its index or value is then refused; this separates an
  // unknown name from a bad use of a known one.
  bool trouve = false;
  std::string erreur;

  void variable(std::string_view nom, TypeVar type, void* p, std::size_t lignes, std::size_t colonnes) override {
    if (!prendre(nom)) return;
    const Segment& s = chemin_[pos_];
    // A plain variable must be the last segment of the path.
    if (pos_ + 1 != chemin_.size()) {
      erreur = nomComplet_ + " : " + std::string(nom) + " n'a pas de champs";
      return;
    }
    std::size_t rang = 0;
    // Zero rows announce a single variable, zero columns a one-dimensional array. The name must
    // carry exactly as many indexes as there are dimensions.
    const std::size_t dims = lignes == 0 ? 0 : (colonnes == 0 ? 1 : 2);
    if (s.indices.size() != dims) {
      erreur = nomComplet_ + " : " + std::string(nom) +
               (dims == 0 ? " n'est pas un tableau" : dims == 1 ? " attend un indice" : " attend deux indices (I,J)");
      return;
    }
    if (dims >= 1) {
      const long long i = s.indices[0];
      if (i < 0 || i >= static_cast<long long>(lignes)) {
        erreur = nomComplet_ + " : indice hors limites (0 à " + std::to_string(lignes - 1) + ")";
        return;
      }
      rang = static_cast<std::size_t>(i);
    }
    if (dims == 2) {
      const long long j = s.indices[1];
      if (j < 0 || j >= static_cast<long long>(colonnes)) {
        erreur = nomComplet_ + " : second indice hors limites (0 à " + std::to_string(colonnes - 1) + ")";
        return;
      }
      // Elements lie row after row: with 4 columns, (2,1) is element 2 * 4 + 1 = 9.
      rang = rang * colonnes + static_cast<std::size_t>(j);
    }
    scalaire(type, p, rang);
  }

  void octets(std::string_view nom, unsigned char* p, std::size_t n) override {
    if (!prendre(nom)) return;
    const Segment& s = chemin_[pos_];
    if (!s.indices.empty()) {
      erreur = nomComplet_ + " : " + std::string(nom) + " n'est pas un tableau";
      return;
    }
    if (pos_ + 1 == chemin_.size()) {
      // The whole block, in hexadecimal.
      if (valeur_.size() != 2 * n) {
        erreur = nomComplet_ + " : " + std::to_string(2 * n) + " chiffres hexadécimaux attendus";
        return;
      }
      // Decoded into a separate buffer first, so a wrong digit near the end leaves the block
      // untouched.
      std::vector<unsigned char> b(n);
      for (std::size_t k = 0; k < n; ++k) {
        const int h = chiffreHexa(valeur_[2 * k]), l = chiffreHexa(valeur_[2 * k + 1]);
        if (h < 0 || l < 0) {
          erreur = nomComplet_ + " : chiffre hexadécimal attendu";
          return;
        }
        // Two digits make one byte, high half first: "1F" gives 1 * 16 + 15 = 31.
        b[k] = static_cast<unsigned char>(h * 16 + l);
      }
      if (ecrire_) std::copy(b.begin(), b.end(), p);
      return;
    }
    // In "Bloc.4" the offset arrives as the name of the next segment, so it is read as a number
    // here and must end the path.
    const Segment& champ = chemin_[pos_ + 1];
    const auto decalage = entierTexte(champ.nom);
    if (pos_ + 2 != chemin_.size() || !champ.indices.empty() || !decalage) {
      erreur = nomComplet_ + " : " + std::string(nom) + ".DECALAGE attendu";
      return;
    }
    // The integer takes two bytes, so the last offset is n - 2: a block of 10 bytes accepts 0 to
    // 8.
    if (*decalage < 0 || *decalage + 2 > static_cast<long long>(n)) {
      erreur = nomComplet_ + " : décalage hors limites (0 à " + std::to_string(n - 2) + ")";
      return;
    }
    const auto v = entierTexte(valeur_);
    if (!v || *v < -32768 || *v > 32767) {
      erreur = nomComplet_ + " : entier 16 bits attendu (-32768 à 32767) : " + std::string(valeur_);
      return;
    }
    if (!ecrire_) return;
    // The unsigned form gives the two's complement bytes to split: -2 becomes FFFE, stored as FE
    // then FF.
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(*v));
    p[*decalage] = static_cast<unsigned char>(u & 0xFF);
    p[*decalage + 1] = static_cast<unsigned char>(u >> 8);
  }

  void enregistrement(std::string_view nom, const std::function<void(Variables&)>& champs) override {
    if (!prendre(nom)) return;
    if (!chemin_[pos_].indices.empty()) {
      erreur = nomComplet_ + " : " + std::string(nom) + " n'est pas un tableau";
      return;
    }
    descendre(nom, [&](Variables& v) { champs(v); });
  }

  void enregistrements(std::string_view nom, std::size_t n,
                       const std::function<void(std::size_t, Variables&)>& champs) override {
    if (!prendre(nom)) return;
    const Segment& s = chemin_[pos_];
    if (s.indices.size() != 1) {
      erreur = nomComplet_ + " : " + std::string(nom) + " attend un indice";
      return;
    }
    if (s.indices[0] < 0 || s.indices[0] >= static_cast<long long>(n)) {
      erreur = nomComplet_ + " : indice hors limites (0 à " + std::to_string(n - 1) + ")";
      return;
    }
    // Only the chosen record is visited; its index is passed on so that the callback announces
    // that record's fields.
    const auto i = static_cast<std::size_t>(s.indices[0]);
    descendre(nom, [&](Variables& v) { champs(i, v); });
  }

 private:
  bool prendre(std::string_view nom) {
    // The first match wins: once a name is taken, later variables with the same name are ignored.
    if (trouve || !memeNom(nom, chemin_[pos_].nom, sansCasse_)) return false;
    trouve = true;
    return true;
  }

  void descendre(std::string_view nom, const std::function<void(Variables&)>& champs) {
    // A record has no value of its own, so a path that ends on one is an error.
    if (pos_ + 1 == chemin_.size()) {
      erreur = nomComplet_ + " : " + std::string(nom) + " est un enregistrement : nommez un champ";
      return;
    }
    // The fields get their own finder, one segment further, with its own trouve; that is how a
    // missing field is noticed. Records inside records go down the same way.
    Chercheur sous(chemin_, pos_ + 1, valeur_, ecrire_, sansCasse_, nomComplet_);
    champs(sous);
    if (!sous.trouve)
      erreur = nomComplet_ + " : pas de champ " + chemin_[pos_ + 1].nom;
    else
      erreur = sous.erreur;
  }

  void scalaire(TypeVar type, void* p, std::size_t rang) {
    long long min = 0, max = 0;
    // Must come before the integer branch, which also takes this type and would refuse an empty
    // text.
    if (type == TypeVar::VariantEntier && valeur_.empty()) {
      if (ecrire_) static_cast<std::optional<int>*>(p)[rang].reset();
      return;
    }
    if (bornesEntier(type, min, max)) {
      const auto v = entierTexte(valeur_);
      if (!v || *v < min || *v > max) {
        erreur = nomComplet_ + " : " + nomType(type) + " attendu (" + std::to_string(min) + " à " +
                 std::to_string(max) + ") : " + std::string(valeur_);
        return;
      }
      // p has no type here, so the element is reached in bytes: its rank times the size of the
      // type.
      if (ecrire_) ecrireEntier(type, static_cast<char*>(p) + rang * tailleDe(type), *v);
      return;
    }
    switch (type) {
      case TypeVar::Simple:
      case TypeVar::Double: {
        const std::string t(valeur_);
        const decimal::Parsed lu = type == TypeVar::Simple ? decimal::parseSingle(t) : decimal::parseDouble(t);
        const double d = lu.value;
        // The whole text must be read as a finite number in range; blanks are refused wherever
        // they stand.
        if (t.empty() || lu.end != t.size() || lu.outOfRange || !std::isfinite(d) ||
            t.find_first_of(" \t") != std::string::npos) {
          erreur = nomComplet_ + " : " + nomType(type) + " attendu : " + t;
          return;
        }
        if (!ecrire_) return;
        if (type == TypeVar::Simple)
          static_cast<float*>(p)[rang] = static_cast<float>(d);
        else
          static_cast<double*>(p)[rang] = d;
        return;
      }
      case TypeVar::Texte:
        if (ecrire_) static_cast<std::string*>(p)[rang] = std::string(valeur_);
        return;
      case TypeVar::Booleen: {
        bool b = false;
        // True and False are accepted in any case, whatever sansCasse says about names.
        if (memeNom(valeur_, "TRUE", true))
          b = true;
        else if (!memeNom(valeur_, "FALSE", true)) {
          erreur = nomComplet_ + " : True ou False attendu : " + std::string(valeur_);
          return;
        }
        if (ecrire_) static_cast<bool*>(p)[rang] = b;
        return;
      }
      default: return;
    }
  }

  // Covers the four types for which bornesEntier returns true, the only ones scalaire asks about.
  static std::size_t tailleDe(TypeVar type) {
    switch (type) {
      case TypeVar::Entier: return sizeof(int);
      case TypeVar::Long: return sizeof(long);
      case TypeVar::Octet: return sizeof(unsigned char);
      case TypeVar::VariantEntier: return sizeof(std::optional<int>);
      default: return 0;
    }
  }

  // Shared with the finders of inner records, which differ by their position in it.
  const std::vector<Segment>& chemin_;
  std::size_t pos_;
  std::string_view valeur_;
  bool ecrire_;
  bool sansCasse_;
  std::string nomComplet_;
};

}  // namespace

bool bornesEntier(TypeVar type, long long& min, long long& max) {
  switch (type) {
    case TypeVar::Entier:
    case TypeVar::VariantEntier:
      // The limit is 16 bits although the variable is stored in an int, so 40000 is refused.
      min = std::numeric_limits<std::int16_t>::min();
      max = std::numeric_limits<std::int16_t>::max();
      return true;
    case TypeVar::Long:
      min = std::numeric_limits<std::int32_t>::min();
      max = std::numeric_limits<std::int32_t>::max();
      return true;
    case TypeVar::Octet:
      min = 0;
      max = 255;
      return true;
    default: return false;
  }
}

void ecrireEntier(TypeVar type, void* p, long long v) {
  // No range test here: the value is cast as it comes, and p must point to the element itself, of
  // exactly the type named.
  switch (type) {
    case TypeVar::Entier: *static_cast<int*>(p) = static_cast<int>(v); break;
    case TypeVar::Long: *static_cast<long*>(p) = static_cast<long>(v); break;
    case TypeVar::Octet: *static_cast<unsigned char*>(p) = static_cast<unsigned char>(v); break;
    // Assigning an integer also makes an empty variant non-empty.
    case TypeVar::VariantEntier: *static_cast<std::optional<int>*>(p) = static_cast<int>(v); break;
    default: break;
  }
}

const char* nomType(TypeVar type) {
  switch (type) {
    case TypeVar::Entier: return "entier 16 bits";
    case TypeVar::Long: return "entier 32 bits";
    case TypeVar::Simple: return "nombre simple précision";
    case TypeVar::Double: return "nombre double précision";
    case TypeVar::Texte: return "texte";
    case TypeVar::Octet: return "octet";
    case TypeVar::Booleen: return "booléen";
    case TypeVar::VariantEntier: return "variant vide ou entier 16 bits";
  }
  return "?";
}

Affectation affecter(const VisiteVariables& visiter, std::string_view nom, std::string_view valeur, bool ecrire,
                     bool sansCasse) {
  std::vector<Segment> chemin;
  // A malformed name ends here, before the visitor is called.
  if (std::string e = decouper(nom, chemin); !e.empty()) return {e};
  Chercheur c(chemin, 0, valeur, ecrire, sansCasse, std::string(nom));
  visiter(c);
  // A path that was cut without error has at least one segment, so chemin[0] exists. Only the
  // first name can be missing here; a missing field is reported by descendre.
  if (!c.trouve) return {"variable inconnue : " + chemin[0].nom};
  return {c.erreur};
}

}  // namespace platform
