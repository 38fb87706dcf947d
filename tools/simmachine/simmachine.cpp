// The simulated machine: pseudo-terminals (and a TCP port) that answer as the
// machine's controller cards, its folding-pocket unit, its code readers and
// its station do, so that the operator program can be tried and tested
// without a machine.
// Every frame and request it receives, and every reply it sends, goes to its
// log with the time.
//
//   simmachine [--settings FILE] [--cards PATH] [--exit-reader PATH]
//              [--tables-reader PATH] [--rfid PATH] [--c4 [HOST:]PORT]
//              [--station PATH] [--log FILE] [--pockets newer|older]
//              [--delay MS] [--move MS] [--silent] [--wrong]
//              [--fail top|bottom] [--split MS] [--drop N]
//              [--reads LIST] [--sensors BITS] [--station-fault C]
//
// With --settings, the program's settings file gives the paths: its
// [Simulateur] section names the port numbers of the cards (Cartes) and of
// the readers (LecteurSortie, LecteurTables, RFID) and of the station
// (Station), whose devices [Ports] gives (COMn, relative to the file's
// folder); LecteurC4=1 listens on the address of [LiaisonMachine] LecteurC4;
// Poches, Journal, Delai, Deplacement as the options.
//
// The station takes STX, a letter, ETX and answers STX, the same letter, ETX,
// CR for its commands (D, S, R, F, B, G, H, I, K); the sensor requests L, M,
// N and b are answered with the state of inputs 1 to 4 (P or O, a or Q, Z or
// E, d or c). --sensors gives the four inputs (default 1010: 1 on, 0 off);
// --station-fault C sends C as a frame of its own after answering a start.
//
// --reads cycles the readers' answers to read requests (the cards' reads, the
// serial readers and the C4 reader) through a list of ok, fail (a failed read:
// the byte 181 from a card, NG from the C4 reader, ?????????? from a serial
// reader), silent (no answer) and late (the answer 3 s later). A PATH becomes a link to the pseudo-terminal the program
// opens; it is removed when the simulator ends (SIGTERM or SIGINT).
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

volatile sig_atomic_t g_fin = 0;
void arreter(int) { g_fin = 1; }

std::int64_t maintenant() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Options {
  std::string cartes, lecteurSortie, lecteurTables, rfid, station, journal;
  std::string c4;  // [host:]port to listen on
  bool nouvelles = true;
  int delai = 200;        // before every reply
  int deplacement = 2000;  // the pockets' travel, origin to position
  bool silence = false;
  bool faux = false;
  std::string echec;  // "top" or "bottom": that pocket never reports it is positioned
  int coupe = 0;      // ms between the bytes of a reply (0: whole)
  int perte = 0;      // every n-th byte of the replies is lost (0: none)
  std::vector<std::string> lectures;  // answers to read requests, in turn
  std::string capteurs = "1010";      // the station's inputs 1 to 4
  char defautStation = 0;             // sent after answering a start (0: none)
};

// ---- Settings -----------------------------------------------------------------------

std::string rogner(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}
std::string majuscules(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

using Ini = std::map<std::string, std::map<std::string, std::string>>;
Ini lireIni(const std::string& chemin) {
  Ini ini;
  std::ifstream in(chemin);
  std::string ligne, section;
  while (std::getline(in, ligne)) {
    ligne = rogner(ligne);
    if (ligne.empty() || ligne[0] == ';' || ligne[0] == '#') continue;
    if (ligne.front() == '[' && ligne.back() == ']') {
      section = majuscules(rogner(ligne.substr(1, ligne.size() - 2)));
      continue;
    }
    const auto eg = ligne.find('=');
    if (eg != std::string::npos) ini[section][majuscules(rogner(ligne.substr(0, eg)))] = rogner(ligne.substr(eg + 1));
  }
  return ini;
}

void depuisParametres(const std::string& fichier, Options& o) {
  const Ini ini = lireIni(fichier);
  const fs::path base = fs::absolute(fichier).parent_path();
  auto valeur = [&](const char* s, const char* k) -> std::string {
    auto is = ini.find(s);
    if (is == ini.end()) return "";
    auto ik = is->second.find(k);
    return ik == is->second.end() ? "" : ik->second;
  };
  auto chemin = [&](const std::string& numero) -> std::string {
    if (numero.empty() || numero == "0") return "";
    std::string d = valeur("PORTS", ("COM" + numero).c_str());
    if (d.empty()) d = "/dev/ttyS" + std::to_string(std::atoi(numero.c_str()) - 1);
    fs::path p(d);
    return (p.is_relative() ? base / p : p).string();
  };
  o.cartes = chemin(valeur("SIMULATEUR", "CARTES"));
  o.lecteurSortie = chemin(valeur("SIMULATEUR", "LECTEURSORTIE"));
  o.lecteurTables = chemin(valeur("SIMULATEUR", "LECTEURTABLES"));
  o.rfid = chemin(valeur("SIMULATEUR", "RFID"));
  o.station = chemin(valeur("SIMULATEUR", "STATION"));
  if (valeur("SIMULATEUR", "LECTEURC4") == "1") o.c4 = valeur("LIAISONMACHINE", "LECTEURC4");
  if (const auto p = valeur("SIMULATEUR", "POCHES"); !p.empty()) o.nouvelles = majuscules(p) != "ANCIENNES";
  if (const auto j = valeur("SIMULATEUR", "JOURNAL"); !j.empty())
    o.journal = (fs::path(j).is_relative() ? base / j : fs::path(j)).string();
  if (const auto d = valeur("SIMULATEUR", "DELAI"); !d.empty()) o.delai = std::atoi(d.c_str());
  if (const auto d = valeur("SIMULATEUR", "DEPLACEMENT"); !d.empty()) o.deplacement = std::atoi(d.c_str());
}

// ---- Channels ---------------------------------------------------------------------------

enum class Genre { Cartes, LecteurSortie, LecteurTables, RFID, C4, Station };

const char* nomGenre(Genre g) {
  switch (g) {
    case Genre::Cartes: return "cartes";
    case Genre::LecteurSortie: return "lecteur-sortie";
    case Genre::LecteurTables: return "lecteur-tables";
    case Genre::RFID: return "rfid";
    case Genre::C4: return "c4";
    case Genre::Station: return "station";
  }
  return "?";
}

struct Canal {
  Genre genre;
  int fd = -1;     // pseudo-terminal master, or TCP connection
  int garde = -1;  // the slave, kept open so that the master never hangs up
  std::string lien;
  std::string tampon;
  std::int64_t dernierOctet = 0;
};

std::string texteTrame(const std::string& o) {
  std::string s = "[";
  for (std::size_t i = 0; i < o.size(); ++i) {
    if (i) s += ", ";
    s += std::to_string(static_cast<unsigned char>(o[i]));
  }
  return s + "]";
}

std::string texteLigne(const std::string& o) {
  std::string s;
  for (unsigned char c : o) {
    if (c >= 32 && c < 127)
      s += static_cast<char>(c);
    else
      s += "<" + std::to_string(c) + ">";
  }
  return s;
}

std::string octets(std::initializer_list<int> l) {
  std::string s;
  for (int v : l) s += static_cast<char>(static_cast<unsigned char>(v));
  return s;
}

class Simulateur {
 public:
  explicit Simulateur(Options o) : o_(std::move(o)) {}
  ~Simulateur() {
    for (auto& c : canaux_) {
      if (!c->lien.empty()) ::unlink(c->lien.c_str());
      if (c->fd >= 0) ::close(c->fd);
      if (c->garde >= 0) ::close(c->garde);
    }
    if (ecoute_ >= 0) ::close(ecoute_);
    if (journal_) std::fclose(journal_);
  }

  bool demarrer() {
    if (!o_.journal.empty()) {
      std::error_code ec;
      fs::create_directories(fs::path(o_.journal).parent_path(), ec);
      journal_ = std::fopen(o_.journal.c_str(), "a");
      if (!journal_) return erreur("journal " + o_.journal + ": " + std::strerror(errno));
      std::setvbuf(journal_, nullptr, _IOLBF, 0);
    }
    const std::pair<const std::string*, Genre> pts[] = {{&o_.cartes, Genre::Cartes},
                                                        {&o_.lecteurSortie, Genre::LecteurSortie},
                                                        {&o_.lecteurTables, Genre::LecteurTables},
                                                        {&o_.rfid, Genre::RFID},
                                                        {&o_.station, Genre::Station}};
    for (const auto& [chemin, genre] : pts)
      if (!chemin->empty() && !pseudoTerminal(*chemin, genre)) return false;
    if (!o_.c4.empty() && !ecouter(o_.c4)) return false;
    if (canaux_.empty() && ecoute_ < 0) return erreur("nothing to simulate: give at least one port");
    noter("simmachine prêt (poches " + std::string(o_.nouvelles ? "nouvelles" : "anciennes") + ")");
    return true;
  }

  void boucle() {
    while (!g_fin) {
      std::vector<pollfd> p;
      for (auto& c : canaux_) p.push_back({c->fd, POLLIN, 0});
      if (ecoute_ >= 0) p.push_back({ecoute_, POLLIN, 0});
      int attente = 100;
      if (!envois_.empty()) attente = static_cast<int>(std::clamp<std::int64_t>(envois_.front().quand - maintenant(), 0, 100));
      ::poll(p.data(), p.size(), attente);
      for (std::size_t i = 0; i < canaux_.size() && i < p.size(); ++i)
        if (p[i].revents & (POLLIN | POLLHUP | POLLERR)) lire(*canaux_[i]);
      if (ecoute_ >= 0 && (p.back().revents & POLLIN)) accepter();
      envoyerDus();
      canaux_.erase(std::remove_if(canaux_.begin(), canaux_.end(), [](const auto& c) { return c->fd < 0; }),
                    canaux_.end());
    }
    noter("simmachine arrêté");
  }

 private:
  struct Envoi {
    std::int64_t quand;
    Canal* canal;
    std::string octets;
  };

  bool erreur(const std::string& texte) {
    std::fprintf(stderr, "simmachine: %s\n", texte.c_str());
    return false;
  }

  void noter(const std::string& texte) {
    if (!journal_) return;
    const auto t = std::chrono::system_clock::now();
    const std::time_t s = std::chrono::system_clock::to_time_t(t);
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000);
    std::tm tm{};
    ::localtime_r(&s, &tm);
    std::fprintf(journal_, "%02d:%02d:%02d.%03d %s\n", tm.tm_hour, tm.tm_min, tm.tm_sec, ms, texte.c_str());
  }

  bool pseudoTerminal(const std::string& chemin, Genre genre) {
    auto c = std::make_unique<Canal>();
    c->genre = genre;
    c->fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (c->fd < 0 || ::grantpt(c->fd) != 0 || ::unlockpt(c->fd) != 0)
      return erreur(std::string("pseudo-terminal: ") + std::strerror(errno));
    const char* esclave = ::ptsname(c->fd);
    c->garde = ::open(esclave, O_RDWR | O_NOCTTY | O_CLOEXEC);
    for (int fd : {c->fd, c->garde}) {
      termios t{};
      if (fd >= 0 && ::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
      }
    }
    std::error_code ec;
    fs::create_directories(fs::path(chemin).parent_path(), ec);
    if (fs::is_symlink(chemin, ec)) fs::remove(chemin, ec);
    if (::symlink(esclave, chemin.c_str()) != 0)
      return erreur("link " + chemin + ": " + std::strerror(errno));
    c->lien = chemin;
    noter(std::string(nomGenre(genre)) + " sur " + chemin + " -> " + esclave);
    canaux_.push_back(std::move(c));
    return true;
  }

  bool ecouter(const std::string& adresse) {
    const auto deux = adresse.rfind(':');
    const int port = std::atoi((deux == std::string::npos ? adresse : adresse.substr(deux + 1)).c_str());
    if (port <= 0 || port > 65535) return erreur("not a TCP port: " + adresse);
    ecoute_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int un = 1;
    ::setsockopt(ecoute_, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(ecoute_, 4) != 0)
      return erreur("TCP port " + std::to_string(port) + ": " + std::strerror(errno));
    noter("c4 sur le port TCP " + std::to_string(port));
    return true;
  }

  void accepter() {
    const int fd = ::accept4(ecoute_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    auto c = std::make_unique<Canal>();
    c->genre = Genre::C4;
    c->fd = fd;
    noter("c4 connecté");
    canaux_.push_back(std::move(c));
  }

  void lire(Canal& c) {
    char buf[4096];
    const ssize_t n = ::read(c.fd, buf, sizeof buf);
    if (n <= 0) {
      if (c.genre == Genre::C4 && (n == 0 || (errno != EAGAIN && errno != EINTR))) {
        noter("c4 déconnecté");
        ::close(c.fd);
        c.fd = -1;
        envois_.erase(std::remove_if(envois_.begin(), envois_.end(), [&](const Envoi& e) { return e.canal == &c; }),
                      envois_.end());
      }
      return;
    }
    const std::int64_t t = maintenant();
    // What was left unfinished for a second belongs to nothing.
    if (!c.tampon.empty() && t - c.dernierOctet > 1000) {
      noter(std::string(nomGenre(c.genre)) + " <- incomplet " + texteTrame(c.tampon));
      c.tampon.clear();
    }
    c.dernierOctet = t;
    c.tampon.append(buf, static_cast<std::size_t>(n));
    if (c.genre == Genre::Cartes)
      trames(c);
    else if (c.genre == Genre::Station)
      station(c);
    else
      lignes(c);
  }

  // ---- Card frames ----

  void trames(Canal& c) {
    while (c.tampon.size() >= 3) {
      const std::size_t n = static_cast<unsigned char>(c.tampon[2]);
      if (c.tampon.size() < 3 + n) return;
      const std::string t = c.tampon.substr(0, 3 + n);
      c.tampon.erase(0, 3 + n);
      noter("cartes <- " + texteTrame(t));
      trame(c, static_cast<unsigned char>(t[0]), static_cast<unsigned char>(t[1]), t.substr(3));
    }
  }

  void trame(Canal& c, int adresse, int commande, const std::string& donnees) {
    auto octet = [&](std::size_t i) { return i < donnees.size() ? static_cast<unsigned char>(donnees[i]) : -1; };
    if (adresse == 6) {
      poches(c, commande, donnees);
      return;
    }
    const bool margeur = (adresse >= 1 && adresse <= 4) || (adresse >= 9 && adresse <= 11);
    if (!margeur) return;
    switch (commande) {
      case 1:
      case 4:
      case 8:
        repondre(c, o_.delai, octets({adresse, commande, 0}));
        return;
      case 30:
      case 31:
        repondre(c, o_.delai + 1500, octets({adresse, commande, 1, o_.faux ? 2 : 1}));
        return;
      case 11:
      case 12:
      case 17:
      case 26: {
        // A read request: [a, command, 1, length of the code].
        const int longueur = std::clamp(octet(0), 1, 60);
        const Issue issue = issueLecture();
        if (issue == Issue::Silence) return;
        std::string reponse = octets({adresse, commande});
        const std::string code = issue == Issue::Echec ? std::string(1, static_cast<char>(181)) : codeLu(longueur);
        reponse += static_cast<char>(code.size());
        repondre(c, issue == Issue::Tard ? kTard : o_.delai, reponse + code);
        return;
      }
      default:
        return;
    }
  }

  // The folding-pocket unit.
  void poches(Canal& c, int commande, const std::string& donnees) {
    switch (commande) {
      case 50:
        if (!donnees.empty()) selecteur_ = static_cast<unsigned char>(donnees[0]);
        return;
      case 9:
        selecteur_ = 0;
        return;
      case 19: {
        const int s = selecteur_;
        selecteur_ = 0;
        if (!o_.nouvelles || s == 0) return;  // the older unit never answers
        const bool haut = s == 'A' || s == 'C' || s == 'I';
        const bool bas = s == 'A' || s == 'B' || s == 'I';
        if (haut) repondre(c, o_.delai, octets({6, 51, 1, 0}));
        if (bas) repondre(c, o_.delai, octets({6, 52, 1, 0}));
        if (s == 'I') return;  // the opening's initialisation: origins only
        if (haut && o_.echec != "top" && !o_.faux) repondre(c, o_.delai + o_.deplacement, octets({6, 51, 1, 1}));
        if (bas && o_.echec != "bottom" && !o_.faux) repondre(c, o_.delai + o_.deplacement, octets({6, 52, 1, 1}));
        return;
      }
      case 21:
        if (o_.faux) return;
        origine_ = true;
        repondre(c, o_.delai + 1000, octets({6, 5, 0}));
        return;
      case 22:
        if (origine_ && !o_.faux) repondre(c, o_.delai, octets({6, 5, 0}));
        return;
      default:
        return;
    }
  }

  // ---- Reader requests ----

  void lignes(Canal& c) {
    for (;;) {
      // A request ends with CR or LF; the RFID reader's with ETX; the tables
      // reader's also with its own command bytes 29 and 28 or with ETX.
      const std::string fins = c.genre == Genre::RFID            ? std::string("\x03\r\n", 3)
                               : c.genre == Genre::LecteurTables ? std::string("\x03\x1c\x1d\r\n", 5)
                                                                 : std::string("\r\n");
      const auto fin = c.tampon.find_first_of(fins);
      if (fin == std::string::npos) return;
      std::string requete = c.tampon.substr(0, fin + 1);
      c.tampon.erase(0, fin + 1);
      if (c.genre != Genre::RFID && c.tampon.size() && c.tampon[0] == '\n' && requete.back() == '\r') {
        requete += '\n';
        c.tampon.erase(0, 1);
      }
      noter(std::string(nomGenre(c.genre)) + " <- " + texteLigne(requete));
      lecteur(c, requete);
    }
  }

  void lecteur(Canal& c, const std::string& requete) {
    const bool lecture = requete.find('A') != std::string::npos || requete.find('\x1d') != std::string::npos ||
                         requete.find('M') != std::string::npos || requete.find('I') != std::string::npos;
    if (!lecture) return;
    const Issue issue = issueLecture();
    if (issue == Issue::Silence) return;
    const std::string fin = c.genre == Genre::C4 ? "\r" : "\r\n";
    std::string code = codeLu(10);
    if (issue == Issue::Echec) code = c.genre == Genre::C4 ? "NG" : "??????????";
    if (c.genre == Genre::RFID) code = "RFID" + code.substr(0, 6);
    repondre(c, issue == Issue::Tard ? kTard : o_.delai, code + fin);
  }

  // What the next read request gets.
  enum class Issue { Ok, Echec, Silence, Tard };
  static constexpr std::int64_t kTard = 3000;
  Issue issueLecture() {
    if (o_.faux) return Issue::Echec;
    if (o_.lectures.empty()) return Issue::Ok;
    const std::string& x = o_.lectures[static_cast<std::size_t>(nLectures_++) % o_.lectures.size()];
    if (x == "fail") return Issue::Echec;
    if (x == "silent") return Issue::Silence;
    if (x == "late") return Issue::Tard;
    return Issue::Ok;
  }

  // ---- The station ----

  // Commands: STX, a letter, ETX. Anything before an STX is dropped.
  void station(Canal& c) {
    for (;;) {
      const auto debut = c.tampon.find('\x02');
      if (debut == std::string::npos) {
        if (!c.tampon.empty()) noter("station <- hors trame " + texteLigne(c.tampon));
        c.tampon.clear();
        return;
      }
      if (debut > 0) {
        noter("station <- hors trame " + texteLigne(c.tampon.substr(0, debut)));
        c.tampon.erase(0, debut);
      }
      const auto fin = c.tampon.find('\x03');
      if (fin == std::string::npos) return;
      const std::string commande = c.tampon.substr(0, fin + 1);
      c.tampon.erase(0, fin + 1);
      noter("station <- " + texteLigne(commande));
      if (commande.size() == 3) ordreStation(c, commande[1]);
    }
  }

  void ordreStation(Canal& c, char lettre) {
    auto trame = [](const std::string& corps) { return "\x02" + corps + "\x03\r"; };
    auto capteur = [&](std::size_t i, char oui, char non) {
      return i < o_.capteurs.size() && o_.capteurs[i] == '1' ? oui : non;
    };
    switch (lettre) {
      case 'D':
        repondre(c, o_.delai, trame("D"));
        if (o_.defautStation) repondre(c, o_.delai + 100, trame(std::string(1, o_.defautStation)));
        return;
      case 'S':
      case 'R':
      case 'F':
      case 'B':
      case 'G':
      case 'H':
      case 'I':
      case 'K':
        repondre(c, o_.delai, trame(std::string(1, lettre)));
        return;
      case 'L': repondre(c, o_.delai, trame(std::string(1, capteur(0, 'P', 'O')))); return;
      case 'M': repondre(c, o_.delai, trame(std::string(1, capteur(1, 'a', 'Q')))); return;
      case 'N': repondre(c, o_.delai, trame(std::string(1, capteur(2, 'Z', 'E')))); return;
      case 'b': repondre(c, o_.delai, trame(std::string(1, capteur(3, 'd', 'c')))); return;
      default: return;
    }
  }

  std::string codeLu(int longueur) {
    ++lectures_;
    std::string s = std::to_string(lectures_);
    if (static_cast<int>(s.size()) < longueur) s.insert(0, static_cast<std::size_t>(longueur) - s.size(), '0');
    return s.substr(s.size() - static_cast<std::size_t>(longueur));
  }

  // ---- Replies ----

  void repondre(Canal& c, std::int64_t delai, const std::string& o) {
    if (o_.silence) return;
    std::string envoye;
    for (char b : o) {
      ++octetsEmis_;
      if (o_.perte > 0 && octetsEmis_ % o_.perte == 0) continue;
      envoye += b;
    }
    const std::int64_t t = maintenant() + delai;
    if (o_.coupe > 0) {
      for (std::size_t i = 0; i < envoye.size(); ++i)
        planifier({t + static_cast<std::int64_t>(i) * o_.coupe, &c, envoye.substr(i, 1)});
    } else {
      planifier({t, &c, envoye});
    }
    noter(std::string(nomGenre(c.genre)) + " -> " +
          (c.genre == Genre::Cartes ? texteTrame(envoye) : texteLigne(envoye)) + " dans " + std::to_string(delai) +
          " ms");
  }

  void planifier(Envoi e) {
    auto it = std::upper_bound(envois_.begin(), envois_.end(), e.quand,
                               [](std::int64_t q, const Envoi& x) { return q < x.quand; });
    envois_.insert(it, std::move(e));
  }

  void envoyerDus() {
    const std::int64_t t = maintenant();
    while (!envois_.empty() && envois_.front().quand <= t) {
      const Envoi e = envois_.front();
      envois_.erase(envois_.begin());
      if (e.canal->fd >= 0) (void)!::write(e.canal->fd, e.octets.data(), e.octets.size());
    }
  }

  Options o_;
  std::vector<std::unique_ptr<Canal>> canaux_;
  std::vector<Envoi> envois_;
  int ecoute_ = -1;
  std::FILE* journal_ = nullptr;
  int selecteur_ = 0;
  bool origine_ = false;
  long lectures_ = 0;
  long octetsEmis_ = 0;
  long nLectures_ = 0;
};

int usage() {
  std::fputs(
      "usage: simmachine [--settings FILE] [--cards PATH] [--exit-reader PATH] [--tables-reader PATH]\n"
      "                  [--rfid PATH] [--c4 [HOST:]PORT] [--station PATH] [--log FILE]\n"
      "                  [--pockets newer|older] [--delay MS] [--move MS] [--silent] [--wrong]\n"
      "                  [--fail top|bottom] [--split MS] [--drop N] [--reads ok|fail|silent|late,...]\n"
      "                  [--sensors BITS] [--station-fault C]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::vector<std::string> a(argv + 1, argv + argc);
  // The settings file first, so that the options override it.
  for (std::size_t i = 0; i + 1 < a.size(); ++i)
    if (a[i] == "--settings") depuisParametres(a[i + 1], o);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string& x = a[i];
    auto suivant = [&]() -> std::optional<std::string> {
      if (i + 1 >= a.size()) return std::nullopt;
      return a[++i];
    };
    std::optional<std::string> v;
    if (x == "--silent") {
      o.silence = true;
    } else if (x == "--wrong") {
      o.faux = true;
    } else if (!(v = suivant())) {
      return usage();
    } else if (x == "--settings") {
    } else if (x == "--cards") {
      o.cartes = *v;
    } else if (x == "--exit-reader") {
      o.lecteurSortie = *v;
    } else if (x == "--tables-reader") {
      o.lecteurTables = *v;
    } else if (x == "--rfid") {
      o.rfid = *v;
    } else if (x == "--station") {
      o.station = *v;
    } else if (x == "--reads") {
      o.lectures.clear();
      std::string reste = *v;
      for (;;) {
        const auto virgule = reste.find(',');
        const std::string un = reste.substr(0, virgule);
        if (un != "ok" && un != "fail" && un != "silent" && un != "late") return usage();
        o.lectures.push_back(un);
        if (virgule == std::string::npos) break;
        reste.erase(0, virgule + 1);
      }
    } else if (x == "--sensors" && v->size() == 4 && v->find_first_not_of("01") == std::string::npos) {
      o.capteurs = *v;
    } else if (x == "--station-fault" && v->size() == 1) {
      o.defautStation = (*v)[0];
    } else if (x == "--c4") {
      o.c4 = *v;
    } else if (x == "--log") {
      o.journal = *v;
    } else if (x == "--pockets" && (*v == "newer" || *v == "older")) {
      o.nouvelles = *v == "newer";
    } else if (x == "--delay") {
      o.delai = std::max(0, std::atoi(v->c_str()));
    } else if (x == "--move") {
      o.deplacement = std::max(0, std::atoi(v->c_str()));
    } else if (x == "--fail" && (*v == "top" || *v == "bottom")) {
      o.echec = *v;
    } else if (x == "--split") {
      o.coupe = std::max(0, std::atoi(v->c_str()));
    } else if (x == "--drop") {
      o.perte = std::max(0, std::atoi(v->c_str()));
    } else {
      return usage();
    }
  }
  struct sigaction sa {};
  sa.sa_handler = arreter;
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  Simulateur s(o);
  if (!s.demarrer()) return 1;
  s.boucle();
  return 0;
}
