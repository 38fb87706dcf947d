/*
 * Reads the command line into Options and builds the settings from them. parseOptions stops at the
 * first error and leaves its message in the result, so callers must look at error before using the
 * rest. settingsFor then lays the sources over one another, the file or the current folder first,
 * then --set, --drive and --appdir, and counts on parseOptions having checked the form of each
 * --set.
 */
#include "app/options.h"

#include <filesystem>

namespace app {

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, even another option, and moves i past it.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        o.error = a + " attend une valeur";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--settings") {
      value(o.settingsFile);
    } else if (a == "--appdir") {
      value(o.appDir);
    } else if (a == "--screen") {
      value(o.screen);
    } else if (a == "--state") {
      // Branches that go on to examine v must leave at once on failure; the others rely on the
      // error test at the end of the loop.
      if (!value(v)) break;
      if (v.find('=') == std::string::npos) {
        o.error = "--state attend NOM=VALEUR : " + v;
        break;
      }
      o.states.push_back(v);
    } else if (a == "--state-file") {
      value(o.stateFile);
    } else if (a == "--dump") {
      value(o.dumpFile);
    } else if (a == "--drive") {
      if (!value(v)) break;
      // The shortest accepted form is three characters, as in C=X; c=/srv gives the letter C and
      // the folder /srv.
      if (v.size() < 3 || v[1] != '=' || !std::isalpha(static_cast<unsigned char>(v[0]))) {
        o.error = "--drive attend LETTRE=DOSSIER : " + v;
        break;
      }
      o.drives.emplace_back(static_cast<char>(std::toupper(static_cast<unsigned char>(v[0]))), v.substr(2));
    } else if (a == "--set") {
      if (!value(v)) break;
      const auto dot = v.find('.'), eq = v.find('=');
      // The first dot must precede the first =, so A.B=1.5 is accepted and A=1.5 refused.
      if (dot == std::string::npos || eq == std::string::npos || dot > eq) {
        o.error = "--set attend Section.Cle=Valeur : " + v;
        break;
      }
      o.sets.push_back(v);
    } else {
      o.error = "option inconnue : " + a;
      break;
    }
    if (!o.error.empty()) break;
  }
  return o;
}

startup::Parametres settingsFor(const Options& o) {
  startup::Parametres p;
  if (!o.settingsFile.empty())
    p = startup::Parametres::lire(o.settingsFile);
  else
    p.setDossierBase(std::filesystem::current_path().string());
  for (const auto& s : o.sets) {
    const auto dot = s.find('.'), eq = s.find('=');
    // For A.BC=1.5, dot is 1 and eq is 4, giving A, then 4 - 1 - 1 = 2 characters for BC, then
    // 1.5.
    p.definir(s.substr(0, dot), s.substr(dot + 1, eq - dot - 1), s.substr(eq + 1));
  }
  for (const auto& [lettre, dossier] : o.drives)
    p.definir("Lecteurs", std::string(1, lettre), std::filesystem::absolute(dossier).string());
  if (!o.appDir.empty()) p.definir("Programme", "Repertoire", o.appDir);
  return p;
}

std::string usage() {
  return "ihm [--settings FICHIER] [--drive C=DOSSIER]... [--appdir C:\\CHEMIN] [--screen NOM]\n"
         "    [--set Section.Cle=Valeur]... [--state NOM=VALEUR]... [--state-file FICHIER]\n"
         "    [--dump FICHIER]\n";
}

}  // namespace app
