/*
 * Turns the shared state and the forms on screen into JSON, and JSON back into shared state. Both
 * directions of the state are visitors: a function passed in announces variables by name, type and
 * address, and EcrivainJson copies from the address into an object, while LecteurJson looks the
 * name up in an object, checks the value and stores it if asked. Records are handled by a nested
 * visitor of the same class. Forms, controls and message boxes go one way only, read into JSON by
 * plain functions.
 */
#include "app/instantane.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/affectation.h"
#include "platform/control.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/runtime.h"
#include "state/reset.h"

namespace app {

using platform::TypeVar;

namespace {

// ---- State to JSON -------------------------------------------------------------------------

Json simple(float f) {
  // JSON has no infinity or NaN, so these become null.
  if (!std::isfinite(f)) return nullptr;
  char buf[64];
  // Without a precision, to_chars gives the shortest text that reads back as the same float.
  // Parsing that text keeps the number short in the output: 0.1f is written 0.1, where a direct
  // conversion to double would give 0.10000000149011612.
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  return Json::parse(std::string(buf, r.ptr));
}

// Here p is the start of the storage and i an element index, so each case must cast to the exact
// stored type for the indexing to step correctly. A lone variable is read as element 0.
Json scalaire(TypeVar type, const void* p, std::size_t i) {
  switch (type) {
    case TypeVar::Entier: return static_cast<const int*>(p)[i];
    case TypeVar::Long: return static_cast<const long*>(p)[i];
    case TypeVar::Simple: return simple(static_cast<const float*>(p)[i]);
    case TypeVar::Double: {
      const double d = static_cast<const double*>(p)[i];
      return std::isfinite(d) ? Json(d) : Json(nullptr);
    }
    case TypeVar::Texte: return static_cast<const std::string*>(p)[i];
    case TypeVar::Octet: return static_cast<const unsigned char*>(p)[i];
    case TypeVar::Booleen: return static_cast<const bool*>(p)[i];
    case TypeVar::VariantEntier: {
      const auto& v = static_cast<const std::optional<int>*>(p)[i];
      return v ? Json(*v) : Json(nullptr);
    }
  }
  return nullptr;
}

// Two digits per byte, high half first: the bytes 0x3F 0x0A give "3f0a". No bytes give an empty
// string.
std::string hexa(const unsigned char* p, std::size_t n) {
  static const char* const chiffres = "0123456789abcdef";
  std::string s(2 * n, '0');
  for (std::size_t i = 0; i < n; ++i) {
    s[2 * i] = chiffres[p[i] >> 4];
    s[2 * i + 1] = chiffres[p[i] & 0xF];
  }
  return s;
}

// Writes each visited variable as a member of the object it was given. It holds that object by
// reference, so the object must outlive the writer. The prefix goes before the names at this level
// only; nested writers start without one.
class EcrivainJson final : public platform::Variables {
 public:
  explicit EcrivainJson(Json& out, std::string prefixe = "") : out_(out), prefixe_(std::move(prefixe)) {}

  void variable(std::string_view nom, TypeVar type, void* p, std::size_t lignes, std::size_t colonnes) override {
    Json v;
    // The dimensions select the shape: no rows means a lone value, rows without columns a flat
    // list, and both a list of rows.
    if (lignes == 0) {
      v = scalaire(type, p, 0);
    } else if (colonnes == 0) {
      v = Json::array();
      for (std::size_t i = 0; i < lignes; ++i) v.push_back(scalaire(type, p, i));
    } else {
      v = Json::array();
      for (std::size_t i = 0; i < lignes; ++i) {
        Json rangee = Json::array();
        // Elements are laid out row after row: with 3 columns, row 2, column 1 is element 2 * 3 +
        // 1 = 7.
        for (std::size_t j = 0; j < colonnes; ++j) rangee.push_back(scalaire(type, p, i * colonnes + j));
        v.push_back(std::move(rangee));
      }
    }
    out_[cle(nom)] = std::move(v);
  }
  void octets(std::string_view nom, unsigned char* p, std::size_t n) override { out_[cle(nom)] = hexa(p, n); }
  void enregistrement(std::string_view nom, const std::function<void(Variables&)>& champs) override {
    Json o = Json::object();
    // The record's fields go into their own object, so a field may bear the same name as a
    // variable outside it.
    EcrivainJson sous(o);
    champs(sous);
    out_[cle(nom)] = std::move(o);
  }
  void enregistrements(std::string_view nom, std::size_t n,
                       const std::function<void(std::size_t, Variables&)>& champs) override {
    Json l = Json::array();
    for (std::size_t i = 0; i < n; ++i) {
      Json o = Json::object();
      EcrivainJson sous(o);
      champs(i, sous);
      l.push_back(std::move(o));
    }
    out_[cle(nom)] = std::move(l);
  }

 private:
  std::string cle(std::string_view nom) const { return prefixe_ + std::string(nom); }
  Json& out_;
  std::string prefixe_;
};

// ---- JSON to state -------------------------------------------------------------------------

class LecteurJson final : public platform::Variables {
 public:
  // The object is held by reference and must outlive the reader. The path serves only in messages,
  // such as "Nom(2)." before a field; look-ups use the bare name.
  LecteurJson(const Json& objet, bool ecrire, std::string chemin)
      : objet_(objet), ecrire_(ecrire), chemin_(std::move(chemin)) {}

  // The first error met, or empty. Once it is set, prendre finds nothing more, so the rest of the
  // visit checks and stores nothing.
  std::string erreur;
  // Names both visited and present in the object. Comparing them with the object's keys after the
  // visit reveals the keys that no variable answers to.
  std::set<std::string> vus;

  // A variable absent from the object keeps its value. When writing, elements are stored one by
  // one as they are checked, so an error midway leaves the earlier ones changed; a prior pass with
  // ecrire false avoids this.
  void variable(std::string_view nom, TypeVar type, void* p, std::size_t lignes, std::size_t colonnes) override {
    const Json* v = prendre(nom);
    if (!v) return;
    const std::string ici = chemin_ + std::string(nom);
    if (lignes == 0) {
      element(ici, *v, type, p, 0);
      return;
    }
    // A shorter list is accepted and leaves the remaining elements as they are; only a longer one
    // is refused, as it would run past the storage.
    if (!v->is_array() || v->size() > lignes) {
      echec(ici + " : liste d'au plus " + std::to_string(lignes) + " éléments attendue");
      return;
    }
    for (std::size_t i = 0; i < v->size() && erreur.empty(); ++i) {
      const Json& e = (*v)[i];
      // The parenthesis stays open so that the same start serves both shapes: "T(2" becomes "T(2)"
      // or "T(2,1)".
      const std::string ei = ici + "(" + std::to_string(i);
      if (colonnes == 0) {
        element(ei + ")", e, type, p, i);
        continue;
      }
      if (!e.is_array() || e.size() > colonnes) {
        echec(ei + ") : rangée d'au plus " + std::to_string(colonnes) + " éléments attendue");
        return;
      }
      for (std::size_t j = 0; j < e.size() && erreur.empty(); ++j)
        element(ei + "," + std::to_string(j) + ")", e[j], type, p, i * colonnes + j);
    }
  }

  void octets(std::string_view nom, unsigned char* p, std::size_t n) override {
    const Json* v = prendre(nom);
    if (!v) return;
    const std::string ici = chemin_ + std::string(nom);
    if (!v->is_string()) {
      echec(ici + " : texte hexadécimal attendu");
      return;
    }
    // The same rules as on the command line.
    const std::string hex = v->get<std::string>();
    // Hands the text to platform::affecter with a visitor that announces just this block, and
    // passes the write flag on, so a check alone stays a check.
    const auto r = platform::affecter([&](platform::Variables& vv) { vv.octets(nom, p, n); }, nom, hex, ecrire_);
    if (!r.erreur.empty()) echec(chemin_ + r.erreur);
  }

  void enregistrement(std::string_view nom, const std::function<void(Variables&)>& champs) override {
    const Json* v = prendre(nom);
    if (!v) return;
    champsDe(chemin_ + std::string(nom), *v, [&](Variables& sous) { champs(sous); });
  }

  // As with plain arrays, a list shorter than n leaves the later records untouched, and each
  // record is itself allowed to omit fields.
  void enregistrements(std::string_view nom, std::size_t n,
                       const std::function<void(std::size_t, Variables&)>& champs) override {
    const Json* v = prendre(nom);
    if (!v) return;
    const std::string ici = chemin_ + std::string(nom);
    if (!v->is_array() || v->size() > n) {
      echec(ici + " : liste d'au plus " + std::to_string(n) + " enregistrements attendue");
      return;
    }
    for (std::size_t i = 0; i < v->size() && erreur.empty(); ++i)
      champsDe(ici + "(" + std::to_string(i) + ")", (*v)[i], [&](Variables& sous) { champs(i, sous); });
  }

 private:
  // Returns null both for an absent name and after an error, so callers need a single test. After
  // an error names are no longer noted in vus, which is why erreur must be tested before vus is
  // compared with the keys.
  const Json* prendre(std::string_view nom) {
    if (!erreur.empty()) return nullptr;
    const auto it = objet_.find(std::string(nom));
    if (it == objet_.end()) return nullptr;
    vus.insert(std::string(nom));
    return &*it;
  }

  // Later errors are dropped, so the message tells of the first fault in visiting order.
  void echec(std::string e) {
    if (erreur.empty()) erreur = std::move(e);
  }

  // Reads one record through a nested reader, whose path is extended with a dot. Its messages
  // therefore already hold the full path and are passed up unchanged.
  void champsDe(const std::string& ici, const Json& v, const std::function<void(Variables&)>& champs) {
    if (!v.is_object()) {
      echec(ici + " : objet attendu");
      return;
    }
    LecteurJson sous(v, ecrire_, ici + ".");
    champs(sous);
    if (!sous.erreur.empty()) {
      echec(sous.erreur);
      return;
    }
    // A field unknown to the record is an error here even if its name contains a dot, unlike at
    // the top level. The test comes after the visit, when the known fields have already been
    // stored if writing.
    for (auto it = v.begin(); it != v.end(); ++it)
      if (!sous.vus.count(it.key())) {
        echec(ici + " : pas de champ " + it.key());
        return;
      }
  }

  void element(const std::string& ici, const Json& e, TypeVar type, void* p, std::size_t i) {
    long long min = 0, max = 0;
    // Null must be dealt with before the integer test below, which would refuse it; it empties the
    // variant.
    if (type == TypeVar::VariantEntier && e.is_null()) {
      if (ecrire_) static_cast<std::optional<int>*>(p)[i].reset();
      return;
    }
    if (platform::bornesEntier(type, min, max)) {
      // A value above the signed range has to be compared as unsigned first: 18446744073709551615
      // read as long long would come out as -1 and could pass the bounds.
      const bool tropGrand = e.is_number_unsigned() && e.get<unsigned long long>() > static_cast<unsigned long long>(max);
      // A number written with a decimal point is not an integer to the JSON library, so 3.0 is
      // refused as well as 3.5.
      if (!e.is_number_integer() || tropGrand || e.get<long long>() < min || e.get<long long>() > max) {
        echec(ici + " : " + platform::nomType(type) + " attendu (" + std::to_string(min) + " à " +
              std::to_string(max) + ")");
        return;
      }
      // The address is computed in bytes, so the step must be the size of the stored element: with
      // a 4-byte int, element 3 lies 12 bytes in. A variant is stepped over as a whole optional,
      // not as its int.
      const std::size_t taille = type == TypeVar::Entier          ? sizeof(int)
                                 : type == TypeVar::Long          ? sizeof(long)
                                 : type == TypeVar::Octet         ? sizeof(unsigned char)
                                                                  : sizeof(std::optional<int>);
      if (ecrire_) platform::ecrireEntier(type, static_cast<char*>(p) + i * taille, e.get<long long>());
      return;
    }
    switch (type) {
      case TypeVar::Simple:
      case TypeVar::Double: {
        if (!e.is_number()) {
          echec(ici + " : " + platform::nomType(type) + " attendu");
          return;
        }
        const double d = e.get<double>();
        // This is the largest finite float. Converting a larger double to float is undefined, so
        // it is refused before the cast; smaller values are merely rounded.
        if (type == TypeVar::Simple && std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38) {
          echec(ici + " : hors des limites d'un nombre simple précision");
          return;
        }
        if (!ecrire_) return;
        if (type == TypeVar::Simple)
          static_cast<float*>(p)[i] = static_cast<float>(d);
        else
          static_cast<double*>(p)[i] = d;
        return;
      }
      case TypeVar::Texte:
        if (!e.is_string()) {
          echec(ici + " : texte attendu");
          return;
        }
        if (ecrire_) static_cast<std::string*>(p)[i] = e.get<std::string>();
        return;
      case TypeVar::Booleen:
        if (!e.is_boolean()) {
          echec(ici + " : true ou false attendu");
          return;
        }
        if (ecrire_) static_cast<bool*>(p)[i] = e.get<bool>();
        return;
      default: return;
    }
  }

  const Json& objet_;
  bool ecrire_;
  std::string chemin_;
};

// ---- Forms ---------------------------------------------------------------------------------

const char* nomGenre(platform::Kind k) {
  using platform::Kind;
  switch (k) {
    case Kind::Form: return "Form";
    case Kind::Label: return "Label";
    case Kind::TextBox: return "TextBox";
    case Kind::CommandButton: return "CommandButton";
    case Kind::OptionButton: return "OptionButton";
    case Kind::CheckBox: return "CheckBox";
    case Kind::Frame: return "Frame";
    case Kind::Image: return "Image";
    case Kind::PictureBox: return "PictureBox";
    case Kind::HScrollBar: return "HScrollBar";
    case Kind::VScrollBar: return "VScrollBar";
    case Kind::Timer: return "Timer";
    case Kind::Shape: return "Shape";
    case Kind::Line: return "Line";
    case Kind::ListBox: return "ListBox";
    case Kind::ComboBox: return "ComboBox";
    case Kind::DriveListBox: return "DriveListBox";
    case Kind::DirListBox: return "DirListBox";
    case Kind::Grid: return "Grid";
    case Kind::TabPage: return "TabPage";
    case Kind::AnimatedPicture: return "AnimatedPicture";
    case Kind::Custom: return "Custom";
    case Kind::Menu: return "Menu";
  }
  // Reached only by a value that none of the cases names.
  return "Custom";
}

// Only the file's name is kept, not its folder: /a/b/x.bmp gives "x.bmp". No picture gives null.
Json image(const platform::Picture& p) {
  if (p.empty()) return nullptr;
  return std::filesystem::path(p.hostPath).filename().string();
}

// Zero is a real index and is kept; any negative one becomes null.
Json indice(int i) { return i < 0 ? Json(nullptr) : Json(i); }

Json controle(const platform::Control& c) {
  using namespace platform;
  // What the control's class does not offer stays null, so each control has the same keys whatever
  // its kind.
  Json caption = nullptr, text = nullptr, value = nullptr, picture = nullptr;
  // The first cast that succeeds decides, so a class derived from another one in this chain must
  // be tested before its base, or it would be described as the base.
  if (auto* l = dynamic_cast<const Label*>(&c)) {
    caption = l->caption();
  } else if (auto* t = dynamic_cast<const TextBox*>(&c)) {
    text = t->text();
  } else if (auto* b = dynamic_cast<const CommandButton*>(&c)) {
    caption = b->caption();
    picture = image(b->picture());
  } else if (auto* o = dynamic_cast<const OptionButton*>(&c)) {
    caption = o->caption();
    value = o->value();
    picture = image(o->picture());
  } else if (auto* k = dynamic_cast<const CheckBox*>(&c)) {
    caption = k->caption();
    value = k->value();
  } else if (auto* tp = dynamic_cast<const TabPage*>(&c)) {
    caption = tp->caption();
    picture = image(tp->picture());
  } else if (auto* f = dynamic_cast<const Frame*>(&c)) {
    caption = f->caption();
  } else if (auto* i = dynamic_cast<const Image*>(&c)) {
    picture = image(i->picture());
  } else if (auto* pb = dynamic_cast<const PictureBox*>(&c)) {
    picture = image(pb->picture());
  } else if (auto* s = dynamic_cast<const ScrollBar*>(&c)) {
    value = s->value();
  } else if (auto* cb = dynamic_cast<const ComboBox*>(&c)) {
    text = cb->text();
    value = cb->listIndex();
  } else if (auto* dl = dynamic_cast<const DirListBox*>(&c)) {
    text = dl->path();  // the folder open
    value = dl->listIndex();
  } else if (auto* lb = dynamic_cast<const ListBox*>(&c)) {
    text = lb->text();
    value = lb->listIndex();
  } else if (auto* g = dynamic_cast<const Grid*>(&c)) {
    // The text is read only when the grid has at least one row and one column; otherwise it stays
    // null.
    if (g->rows() > 0 && g->cols() > 0) text = g->text();
    value = g->row();
  } else if (auto* tm = dynamic_cast<const Timer*>(&c)) {
    value = tm->interval();
  } else if (auto* m = dynamic_cast<const Menu*>(&c)) {
    caption = m->caption();
  }
  Json conteneur = nullptr;
  // A control placed directly on its form gets a null container. Otherwise the parent's index goes
  // with its name, as controls may share a name.
  if (c.parent() && c.parent() != c.form())
    conteneur = Json{{"name", c.parent()->name()}, {"index", indice(c.parent()->index())}};
  return Json{{"name", c.name()},
              {"index", indice(c.index())},
              {"kind", nomGenre(c.kind())},
              {"container", conteneur},
              {"left", c.left()},
              {"top", c.top()},
              {"width", c.width()},
              {"height", c.height()},
              {"caption", caption},
              {"text", text},
              {"value", value},
              {"visible", c.visible()},
              {"enabled", c.enabled()},
              {"forecolor", c.foreColor()},
              {"backcolor", c.backColor()},
              {"picture", picture}};
}

Json forme(const platform::Form& f) {
  Json controles = Json::array();
  // The form itself is left out of its own list of controls.
  for (const platform::Control* c : f.allControls())
    if (c != &f) controles.push_back(controle(*c));
  return Json{{"name", f.name()},     {"caption", f.caption()}, {"left", f.left()},
              {"top", f.top()},       {"width", f.width()},     {"height", f.height()},
              {"picture", image(f.picture())}, {"controls", std::move(controles)}};
}

// A standard message box: its text and its buttons, left to right, at the
// places where the box stands and the front end draws them.
Json boiteMessage(const platform::Runtime::MessageBoxShown& b) {
  const platform::BoxLayout& l = b.layout;
  auto element = [](const char* nom, Json index, const char* genre, const platform::BoxPlace& p) {
    return Json{{"name", nom},   {"index", std::move(index)}, {"kind", genre},     {"container", nullptr},
                {"left", p.left}, {"top", p.top},              {"width", p.width}, {"height", p.height}};
  };
  Json controles = Json::array();
  Json message = element("Message", nullptr, "Label", l.text);
  message["caption"] = b.text;
  controles.push_back(std::move(message));
  // The places in l.buttons run parallel to plan.buttons, so the layout must hold a place for each
  // button of the plan.
  for (std::size_t i = 0; i < l.plan.buttons.size(); ++i) {
    std::string legende = l.plan.buttons[i].caption;
    // The & characters are removed from the caption: "&Oui" is written as "Oui".
    legende.erase(std::remove(legende.begin(), legende.end(), '&'), legende.end());
    Json bouton = element("Bouton", i, "CommandButton", l.buttons[i]);
    bouton["caption"] = legende;
    bouton["default"] = static_cast<int>(i) == l.plan.defaultIndex;
    controles.push_back(std::move(bouton));
  }
  return Json{{"name", "MsgBox"},          {"caption", b.title},         {"left", l.window.left},
              {"top", l.window.top},       {"width", l.window.width},    {"height", l.window.height},
              {"controls", std::move(controles)}};
}

}  // namespace

Json etatJson(const std::function<void(platform::Variables&)>& visiter) {
  Json o = Json::object();
  EcrivainJson e(o);
  visiter(e);
  return o;
}

Json etatPartage() {
  Json o = etatJson(state::visiterEtat);
  for (platform::Form* f : platform::loadedForms()) {
    // Form variables join the same object under dotted names: X of a form named F gives "F.X". Two
    // loaded forms with the same name share their keys, and the later one's values remain.
    EcrivainJson e(o, f->name() + ".");
    f->variablesPubliques(e);
  }
  return o;
}

Json formesAffichees() {
  Json l = Json::array();
  // The runtime is tested for before rt() is used; without one the list is empty and a snapshot
  // still has its state.
  if (!platform::hasRuntime()) return l;
  for (const platform::Form* f : platform::rt().shownForms()) l.push_back(forme(*f));
  for (const auto& b : platform::rt().messageBoxesShown()) l.push_back(boiteMessage(b));
  return l;
}

Json instantane() { return Json{{"forms", formesAffichees()}, {"state", etatPartage()}}; }

// The visit comes first because unknown keys can only be told once vus is filled. With ecrire true
// the known variables are therefore already set when an unknown one is reported, so check with
// false first if all or nothing is wanted.
std::string appliquerEtatJson(const Json& etat, const std::function<void(platform::Variables&)>& visiter,
                              bool ecrire) {
  if (!etat.is_object()) return "objet JSON attendu";
  LecteurJson l(etat, ecrire, "");
  visiter(l);
  if (!l.erreur.empty()) return l.erreur;
  for (auto it = etat.begin(); it != etat.end(); ++it) {
    // A form's public variables belong to a loaded form: passed over.
    if (it.key().find('.') != std::string::npos) continue;
    if (!l.vus.count(it.key())) return "variable inconnue : " + it.key();
  }
  return "";
}

bool ecrireInstantane(const std::string& fichier, std::string& erreur) {
  // One tab per level, with accented letters left as UTF-8. Bytes that are not valid UTF-8 are
  // replaced; by default dump would throw an exception that the catch below does not cover.
  const std::string texte = instantane().dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
  try {
    platform::fs::writeHostFileAtomic(fichier, texte);
    return true;
  } catch (const platform::RuntimeError& e) {
    erreur = e.what();
    return false;
  }
}

}  // namespace app
