// The backups and restores of the utilities screen: what they write where,
// their questions, their error reports, and what a full disk, a refused
// folder, a medium taken away or a copy onto itself leave behind.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>

#include "fixture.h"
#include "state/utilitaires.h"
#include "support/espace.h"
#include "support/refus.h"
#include "support/utilisateur_ordinaire.h"
#include "utilities/transferts.h"

namespace utiltest {
namespace {

namespace fs = platform::fs;
namespace stdfs = std::filesystem;
using platform::op::click;

// The files of a host folder and their bytes (temporaries included).
std::map<std::string, std::string> Contenu(const stdfs::path& dossier) {
  std::map<std::string, std::string> out;
  if (!stdfs::exists(dossier)) return out;
  for (const auto& e : stdfs::directory_iterator(dossier))
    if (e.is_regular_file()) out[e.path().filename().string()] = testsupport::TempDir::readHost(e.path());
  return out;
}

class Transferts : public Utilitaires {
 protected:
  Transferts() {
    writeC("IHM/SD/ADRESSES.DAT", "adresses\r\n");
    writeC("IHM/SD/param.dat", "paramètres en minuscules");
    writeC("IHM/SD/CBINS.DAT", std::string("code\0\xff", 6));
    writeC("IHM/SD/NOTES.TXT", "pas un fichier de données");
    writeC("IHM/SD/CACHE.DAT", "caché");
    fs::setAttr("C:\\IHM\\SD\\CACHE.DAT", fs::kHidden);
    writeC("IHM/SD/COMPTEUR.DAT", "compteur");
    writeC("IHM/SD/COMPTPAR.DAT", "partiel");
    writeC("IHM/SD/COMPM1T.DAT", "m1t");
    writeC("IHM/SD/NTRAV.DAT", "ntrav");
    writeC("IHM/SD/TRAV.DAT", "trav");
    writeC("IHM/CONFIGUR.DAT", "configur");
    writeC("IHM/configu2.dat", "configu2");
    writeC("IHM/CONFPROG.DAT", "confprog");
    writeC("IHM/AUTRE.DAT", "autre");
  }
  ~Transferts() override { fs::setFaultHook(nullptr); }

  std::map<std::string, std::string> SD() const { return Contenu(c.path() / "IHM" / "SD"); }

  // Clicks a transfer button with the folder picked beforehand.
  void transferer(platform::CommandButton& bouton, const std::string& dossier) {
    choisir(dossier);
    EXPECT_TRUE(click(bouton));
  }
};

const std::map<std::string, std::string> kSauvegarde = {
    {"ADRESSES.DAT", "adresses\r\n"},   {"PARAM.DAT", "paramètres en minuscules"},
    {"CBINS.DAT", std::string("code\0\xff", 6)}, {"CONFIGUR.DAT", "configur"},
    {"CONFIGU2.DAT", "configu2"},       {"CONFPROG.DAT", "confprog"},
    {"Donnees.txt", "02-03-2026\r\n"}};

TEST_F(Transferts, SystemDataBackupTakesDataAndConfigurationFilesUnderCapitalNames) {
  auto& u = ecran();
  transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
  // The system-data folder's name comes before SAVRES; counters, job work
  // files, hidden files and other names stay out.
  EXPECT_EQ(Contenu(e.path() / "SDSAVRES"), kSauvegarde);
  EXPECT_TRUE(boites.empty());
  EXPECT_TRUE(Deverrouille(u));
  EXPECT_TRUE(MarquesVisibles(u).empty());
  EXPECT_EQ(fs::curDir(), "C:\\IHM");

  // A second backup replaces the copies and the date.
  writeC("IHM/SD/ADRESSES.DAT", "nouvelles adresses");
  clock->advanceSeconds(86400 * 30);
  transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
  EXPECT_EQ(readE("SDSAVRES/ADRESSES.DAT"), "nouvelles adresses");
  EXPECT_EQ(readE("SDSAVRES/Donnees.txt"), "03-05-2026\r\n");
}

TEST_F(Transferts, RestorePutsEachFileBackWhereTheBackupTookIt) {
  auto& u = ecran();
  transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
  const auto avant = SD();
  // Left behind in the backup: counters and job files that are never restored.
  writeE("SDSAVRES/compteur.dat", "vieux compteur");
  writeE("SDSAVRES/TRAV.DAT", "vieux trav");
  for (const std::string dossier : {"E:\\", "E:\\SDSAVRES"}) {
    SCOPED_TRACE(dossier);
    writeC("IHM/SD/ADRESSES.DAT", "changé");
    stdfs::remove(c.path() / "IHM/SD/param.dat");
    fs::setAttr("C:\\IHM\\SD\\CBINS.DAT", fs::kReadOnly);
    writeC("IHM/CONFIGUR.DAT", "changé");
    boites.clear();
    repondre(1);
    transferer(u.Restauration_Donnees_systeme, dossier);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].genre, 5);
    EXPECT_EQ(boites[0].texte, "\r\n\r\nT347 03 02 2026 ");
    auto apres = SD();
    EXPECT_EQ(apres.erase("PARAM.DAT"), 1u);  // back under its capital name
    apres["param.dat"] = "paramètres en minuscules";
    EXPECT_EQ(apres, avant);
    EXPECT_EQ(readC("IHM/CONFIGUR.DAT"), "configur");
    EXPECT_EQ(attributs("C:\\IHM\\SD\\CBINS.DAT"), fs::kNormal);
    EXPECT_EQ(attributs("C:\\IHM\\SD\\CACHE.DAT"), fs::kHidden);  // not replaced: left as it was
    EXPECT_TRUE(Deverrouille(u));
  }
}

TEST_F(Transferts, RestoreWithEmptySystemDataNameUsesSavresAndTheDataFolder) {
  state::sys().RepDonneesSysteme = "";
  auto& u = ecran();
  transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
  EXPECT_TRUE(existsE("SAVRES/ADRESSES.DAT"));
  writeC("IHM/SD/ADRESSES.DAT", "changé");
  repondre(1);
  transferer(u.Restauration_Donnees_systeme, "E:\\");
  EXPECT_EQ(readC("IHM/SD/ADRESSES.DAT"), "adresses\r\n");
  EXPECT_FALSE(existsC("IHM/ADRESSES.DAT"));
}

TEST_F(Transferts, RestoreDeclinedOrWithoutADateAsksAndOnlyValiderRestores) {
  auto& u = ecran();
  transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
  struct Cas {
    std::string date;  // contents of Donnees.txt
    std::string question;
    int reponse;
  };
  const Cas cas[] = {
      {"02-03-2026\r\n", "\r\n\r\nT347 03 02 2026 ", 0},
      {"", "\r\n\r\nT347 ?", 1},
      {"\r\n", "\r\n\r\nT347 ?", 0},
      {",02-03-2026\r\n", "\r\n\r\nT347 ?", 1},
      {"1-2\r\n", "\r\n\r\nT347  1-  ", 1},
      {"\"12-31-1999\",x\r\n", "\r\n\r\nT347 31 12 1999 ", 1},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.date);
    writeE("SDSAVRES/Donnees.txt", k.date);
    writeC("IHM/SD/ADRESSES.DAT", "changé");
    fs::chDir("C:\\");
    boites.clear();
    repondre(k.reponse);
    if (k.reponse != 1) repondre(1);
    transferer(u.Restauration_Donnees_systeme, "E:\\");
    ASSERT_EQ(boites.size(), k.reponse == 1 ? 1u : 2u);
    EXPECT_EQ(boites[0].texte, k.question);
    EXPECT_EQ(readC("IHM/SD/ADRESSES.DAT"), k.reponse == 1 ? "adresses\r\n" : "changé");
    if (k.reponse != 1) {
      EXPECT_EQ(boites[1].texte, "\r\n\r\nT348");
    }
    EXPECT_EQ(fs::curDir(), "C:\\IHM");
  }
}

TEST_F(Transferts, ErrorReportsNameTheNumberTheTextAndTheFile) {
  auto& u = ecran();
  // No SAVRES and no date file: nothing restored.
  writeE("VIDE/.garde", "");
  repondre(1);
  transferer(u.Restauration_Donnees_systeme, "E:\\VIDE");
  ASSERT_EQ(boites.size(), 1u);
  EXPECT_EQ(boites[0].genre, 9);
  EXPECT_EQ(boites[0].texte, "\r\n\r\nT349\r\n\r\n N° :  53  Fichier introuvable.\r\nE:\\VIDE\\Donnees.txt");
  EXPECT_TRUE(Deverrouille(u));
  EXPECT_EQ(fs::curDir(), "C:\\IHM");

  // In any other language, the number alone.
  state::sys().Langue = 1;
  boites.clear();
  repondre(1);
  transferer(u.Restauration_Donnees_systeme, "E:\\VIDE");
  EXPECT_EQ(boites.at(0).texte, "\r\n\r\nT349\r\n\r\n 53\r\nE:\\VIDE\\Donnees.txt");

  struct Texte {
    int numero;
    const char* texte;
  };
  for (const Texte& t : {Texte{52, "Nom ou numéro de fichier incorrect."}, Texte{61, "Disque plein."},
                         Texte{68, "Périphérique (réseau) non disponible."}, Texte{75, "Erreur dans le chemin accès."},
                         Texte{76, "Chemin d'accès introuvable."}, Texte{70, "Erreur d'accès lors du transfert."},
                         Texte{0, "Erreur d'accès lors du transfert."}})
    EXPECT_EQ(utilities::TexteErreurFichier(t.numero), t.texte);
  EXPECT_EQ(utilities::DetailErreur(-3, 0, ""), " N° : -3  Erreur d'accès lors du transfert.");
}

// A fault of the disk during a system-data backup into E:, at the n-th
// change the backup makes there.
struct Panne {
  const char* nom;
  platform::fs::Change quand;
  int rang;  // from 1
  int errno_;
  bool retirer;  // the medium is taken away at that moment
  const char* detail;
};

TEST_F(Transferts, BackupUnderFaultsLosesAndHalfWritesNothing) {
  const Panne pannes[] = {
      {"disque plein", fs::Change::Write, 3, ENOSPC, false, " N° :  61  Disque plein."},
      {"dossier refusé", fs::Change::Create, 1, EACCES, false, " N° :  75  Erreur dans le chemin accès."},
      {"support retiré", fs::Change::Create, 3, 0, true, " N° :  76  Chemin d'accès introuvable."},
      {"écriture sur le disque", fs::Change::Sync, 1, EIO, false, " N° :  57  Erreur entrée sortie sur périphérique."},
  };
  auto& u = ecran();
  for (const Panne& p : pannes) {
    SCOPED_TRACE(p.nom);
    stdfs::remove_all(e.path() / "SDSAVRES");
    // A complete earlier backup whose copies the new one replaces.
    transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
    const auto ancienne = Contenu(e.path() / "SDSAVRES");
    writeC("IHM/SD/ADRESSES.DAT", "adresses du jour");
    writeC("IHM/SD/CBINS.DAT", std::string(200000, 'x'));
    clock->advanceSeconds(86400);
    const auto sd = SD();
    int vus = 0;
    const stdfs::path savres = e.path() / "SDSAVRES";
    const std::string date = ancienne.at("Donnees.txt");
    fs::setFaultHook([&](fs::Change quoi, const stdfs::path& hote) {
      if (quoi != p.quand || hote.string().rfind(e.path().string(), 0) != 0 || ++vus != p.rang) return 0;
      if (p.retirer) stdfs::remove_all(savres);
      return p.errno_;
    });
    boites.clear();
    repondre(1);
    transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
    fs::setFaultHook(nullptr);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_TRUE(boites[0].texte.starts_with("\r\n\r\nT346\r\n\r\n" + std::string(p.detail))) << boites[0].texte;
    EXPECT_TRUE(Deverrouille(u));
    EXPECT_TRUE(MarquesVisibles(u).empty());
    EXPECT_EQ(SD(), sd);
    // Each copy is the old one or the new one, whole; the date stays the
    // earlier backup's; no temporary is left.
    for (const auto& [nom, octets] : Contenu(savres)) {
      if (nom == "Donnees.txt") {
        EXPECT_EQ(octets, date);
        continue;
      }
      const std::string source = nom.find("CONF") == 0 ? readC("IHM/" + nom) : sd.count(nom) ? sd.at(nom) : sd.at("param.dat");
      EXPECT_TRUE(octets == source || octets == ancienne.at(nom)) << nom;
    }
  }
}

// What moves under a backup while it copies: a source removed after the
// listing, the backup folder removed or moved away and a file put in its
// place. The backup stops with its report, naming what it lost, and leaves
// no temporary and no date.
TEST_F(Transferts, WhatVanishesUnderABackupStopsItWithoutADate) {
  const stdfs::path savres = e.path() / "SDSAVRES";
  struct Cas {
    const char* nom;
    int creation;  // at the n-th file the backup creates (from 1)
    std::function<void()> changer;
    const char* detail;
  };
  const Cas cas[] = {
      {"source disparue", 1, [&] { stdfs::remove(c.path() / "IHM/SD/param.dat"); },
       " N° :  53  Fichier introuvable.\r\nC:\\IHM\\SD\\param.dat"},
      {"dossier remplacé par un fichier", 2,
       [&] {
         stdfs::remove_all(savres);
         e.write("SDSAVRES", "un fichier");
       },
       " N° :  76  Chemin d'accès introuvable.\r\nE:\\SDSAVRES\\CBINS.DAT"},
      {"dossier déplacé, un fichier à sa place", 2,
       [&] {
         stdfs::rename(savres, e.path() / "ailleurs");
         e.write("SDSAVRES", "un fichier");
       },
       " N° :  76  Chemin d'accès introuvable.\r\nE:\\SDSAVRES"},
  };
  auto& u = ecran();
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    writeC("IHM/SD/param.dat", "paramètres en minuscules");
    stdfs::remove_all(savres);
    stdfs::remove_all(e.path() / "ailleurs");
    int creations = 0;
    fs::setFaultHook([&](fs::Change quoi, const stdfs::path& hote) {
      if (quoi == fs::Change::Create && hote.string().rfind(e.path().string(), 0) == 0 && ++creations == k.creation)
        k.changer();
      return 0;
    });
    boites.clear();
    repondre(1);
    transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
    fs::setFaultHook(nullptr);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, "\r\n\r\nT346\r\n\r\n" + std::string(k.detail));
    EXPECT_TRUE(Deverrouille(u));
    // Every file left is a whole copy; no temporary, no date.
    for (const auto& f : stdfs::recursive_directory_iterator(e.path())) {
      const std::string nom = f.path().filename().string();
      EXPECT_NE(nom[0], '.') << f.path();
      EXPECT_NE(nom, "Donnees.txt") << f.path();
      if (f.is_regular_file() && f.path().parent_path() != e.path()) {
        EXPECT_EQ(testsupport::TempDir::readHost(f.path()), kSauvegarde.at(nom)) << f.path();
      }
    }
    if (stdfs::is_regular_file(savres)) {
      EXPECT_EQ(readE("SDSAVRES"), "un fichier");
    }
  }
}

// A backup on a system that refuses a call this one allows: a sandbox that
// does not know getxattrat, a kernel without it, an older kernel without
// /proc that will not link a file made without a name, no descriptor left to
// read a folder's names with. The backup is the one made without the refusal
// (the same files, bytes and marks, the date written, no temporary), or the
// failure is reported and the earlier backup is left as it was.
TEST_F(Transferts, ABackupUnderRefusedCallsEndsAsWithoutThemOrReplacesNothing) {
  struct Cas {
    const char* nom;
    testsupport::Refus refus;
    const char* detail;  // the report ("": none, the backup made)
  };
  const Cas cas[] = {
      {"getxattrat inconnu du bac à sable", {testsupport::kAppelGetxattrat, EPERM}, ""},
      {"getxattrat absent du noyau", {testsupport::kAppelGetxattrat, ENOSYS}, ""},
      {"fichier sans nom impossible à lier", {SYS_linkat, ENOENT}, ""},
      {"plus de descripteur libre", {SYS_dup, EMFILE}, " N° :  75  Erreur dans le chemin accès.\r\nC:\\IHM\\SD\\"},
  };
  auto& u = ecran();
  const stdfs::path savres = e.path() / "SDSAVRES";
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    const bool echoue = *k.detail != 0;
    stdfs::remove_all(savres);
    if (echoue) {
      transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
      writeC("IHM/SD/ADRESSES.DAT", "adresses du jour");
      clock->advanceSeconds(86400);
    }
    const auto avant = Contenu(savres);
    const auto r = testsupport::AvecRefus({k.refus}, [&] {
      boites.clear();
      repondre(1);
      transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
      if (!echoue) return boites.empty() ? 0 : 1;
      return boites.size() == 1 && boites[0].texte == "\r\n\r\nT346\r\n\r\n" + std::string(k.detail) ? 0 : 2;
    });
    if (!r.lance) GTEST_SKIP() << r.pourquoi;
    EXPECT_EQ(r.statut, 0) << "1: a report, 2: not the report expected";
    EXPECT_EQ(Contenu(savres), echoue ? avant : kSauvegarde);
    for (const auto& [nom, octets] : Contenu(savres)) EXPECT_EQ(attributs("E:\\SDSAVRES\\" + nom), fs::kNormal) << nom;
  }
}

// In a rootless container the files of an earlier backup may belong to an
// owner the container does not map (shown as 65534, and no file can be
// given back to it): a backup over them ends as it does outside one.
TEST_F(Transferts, ABackupOverFilesOfAnUnmappedOwnerEndsAsOutsideAUserNamespace) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to the owner this case needs";
  auto& u = ecran();
  const stdfs::path savres = e.path() / "SDSAVRES";
  transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
  for (const auto& f : stdfs::directory_iterator(savres)) ASSERT_EQ(::chown(f.path().c_str(), 1234, 1234), 0);
  writeC("IHM/SD/ADRESSES.DAT", "adresses du jour");
  const auto r = testsupport::DansUnEspaceUtilisateur([&] {
    boites.clear();
    repondre(1);
    transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
    return boites.empty() ? 0 : 1;
  });
  if (!r.lance) GTEST_SKIP() << r.pourquoi;
  EXPECT_EQ(r.statut, 0) << "1: a report";
  auto attendu = kSauvegarde;
  attendu["ADRESSES.DAT"] = "adresses du jour";
  EXPECT_EQ(Contenu(savres), attendu);
}

// Every target of a restore is looked at before the first copy: a link, a
// pipe or a folder in place of one of them is reported, and no file is
// restored.
TEST_F(Transferts, ARestoreWithATargetItCannotReplaceRestoresNothing) {
  auto& u = ecran();
  transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
  writeC("IHM/SD/ADRESSES.DAT", "changé");  // the first file restored
  const stdfs::path cbins = c.path() / "IHM/SD/CBINS.DAT";  // the second
  const std::vector<std::pair<const char*, std::function<void()>>> cibles = {
      {"a link", [&] { stdfs::create_symlink(e.path() / "SDSAVRES/CBINS.DAT", cbins); }},
      {"a pipe", [&] { ::mkfifo(cbins.c_str(), 0644); }},
      {"a folder", [&] { stdfs::create_directories(cbins); }},
  };
  for (const auto& [quoi, planter] : cibles) {
    SCOPED_TRACE(quoi);
    stdfs::remove_all(cbins);
    planter();
    boites.clear();
    repondre(1);
    repondre(1);
    transferer(u.Restauration_Donnees_systeme, "E:\\");
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_EQ(boites[1].texte, "\r\n\r\nT349\r\n\r\n N° :  75  Erreur dans le chemin accès.\r\nC:\\IHM\\SD\\CBINS.DAT");
    EXPECT_EQ(readC("IHM/SD/ADRESSES.DAT"), "changé");
    EXPECT_TRUE(Deverrouille(u));
  }
}

// The program dies at each change to the disk of a backup, then of a
// restore, in turn (the transfer runs in a child process that ends there):
// every file is its old or its new self, whole; the backup's date stays the
// earlier one until every copy is in place; the next transfer ends as one
// without faults and leaves no temporary.
TEST_F(Transferts, ACrashBetweenAnyTwoStepsLosesNoFile) {
  auto& u = ecran();
  const stdfs::path savres = e.path() / "SDSAVRES";
  transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
  const auto ancienne = Contenu(savres);
  writeC("IHM/SD/ADRESSES.DAT", "adresses du jour");
  writeC("IHM/SD/CBINS.DAT", std::string(200000, 'x'));
  clock->advanceSeconds(86400);
  const auto sd = SD();

  // What a transfer clicked in a child does, crashing at change k (0: never);
  // the number of changes it made.
  auto dansUnEnfant = [&](platform::CommandButton& bouton, int k) {
    const pid_t enfant = ::fork();
    if (enfant == 0) {
      int compte = 0;
      fs::setFaultHook([&](fs::Change, const stdfs::path&) {
        if (++compte == k) ::_exit(250);
        return 0;
      });
      repondre(1);
      repondre(1);
      transferer(bouton, "E:\\");
      ::_exit(compte > 200 ? 200 : compte);
    }
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
  };
  auto entier = [](const std::string& nom, const std::string& octets, const std::map<std::string, std::string>& avant,
                   const std::map<std::string, std::string>& apres) {
    return (avant.count(nom) && avant.at(nom) == octets) || (apres.count(nom) && apres.at(nom) == octets);
  };

  const int changements = dansUnEnfant(u.Sauvegardes_Donnees_systeme, 0);
  ASSERT_GT(changements, 5);
  ASSERT_LT(changements, 200);
  const auto nouvelle = Contenu(savres);
  ASSERT_NE(nouvelle, ancienne);
  for (int k = 1; k <= changements; ++k) {
    SCOPED_TRACE("backup, crash at change " + std::to_string(k));
    stdfs::remove_all(savres);
    stdfs::create_directories(savres);
    for (const auto& [nom, octets] : ancienne) e.write("SDSAVRES/" + nom, octets);
    ASSERT_EQ(dansUnEnfant(u.Sauvegardes_Donnees_systeme, k), 250);
    const auto apres = Contenu(savres);
    for (const auto& [nom, octets] : apres) {
      if (nom[0] == '.') continue;  // a temporary of the copy cut short
      if (nom == "Donnees.txt") {
        if (k < changements) {
          EXPECT_EQ(octets, ancienne.at(nom));
        }
        continue;
      }
      const std::string source = nom.find("CONF") == 0 ? readC("IHM/" + nom) : sd.count(nom) ? sd.at(nom) : sd.at("param.dat");
      EXPECT_TRUE(octets == source || octets == ancienne.at(nom)) << nom;
    }
    EXPECT_EQ(SD(), sd);
    // The next backup ends as one without faults.
    ASSERT_GE(dansUnEnfant(u.Sauvegardes_Donnees_systeme, 0), changements);
    EXPECT_EQ(Contenu(savres), nouvelle);
  }

  // The restore of that backup over a data folder changed since.
  writeC("IHM/SD/ADRESSES.DAT", "changé");
  writeC("IHM/SD/PARAM.DAT", "changé aussi");
  const auto avant = SD();
  const int restauration = dansUnEnfant(u.Restauration_Donnees_systeme, 0);
  const auto restaure = SD();
  ASSERT_NE(restaure, avant);
  for (int k = 1; k <= restauration; ++k) {
    SCOPED_TRACE("restore, crash at change " + std::to_string(k));
    stdfs::remove_all(c.path() / "IHM" / "SD");
    for (const auto& [nom, octets] : avant) writeC("IHM/SD/" + nom, octets);
    ASSERT_EQ(dansUnEnfant(u.Restauration_Donnees_systeme, k), 250);
    for (const auto& [nom, octets] : SD()) {
      if (nom[0] != '.') {
        EXPECT_TRUE(entier(nom, octets, avant, restaure)) << nom;
      }
    }
    ASSERT_GE(dansUnEnfant(u.Restauration_Donnees_systeme, 0), restauration);
    EXPECT_EQ(SD(), restaure);
  }
}

TEST_F(Transferts, RestoreUnderAFullDiskLeavesEachFileOldOrNew) {
  auto& u = ecran();
  transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
  writeC("IHM/SD/ADRESSES.DAT", "changé");
  writeC("IHM/SD/CBINS.DAT", "changé aussi");
  int vus = 0;
  fs::setFaultHook([&](fs::Change quoi, const stdfs::path& hote) {
    return quoi == fs::Change::Write && hote.string().find("/IHM/SD/") != std::string::npos && ++vus == 2 ? ENOSPC : 0;
  });
  repondre(1);
  repondre(1);
  transferer(u.Restauration_Donnees_systeme, "E:\\");
  fs::setFaultHook(nullptr);
  ASSERT_EQ(boites.size(), 2u);
  EXPECT_TRUE(boites[1].texte.starts_with("\r\n\r\nT349\r\n\r\n N° :  61  Disque plein.")) << boites[1].texte;
  const auto sd = SD();
  for (const auto& [nom, octets] : sd) EXPECT_NE(nom[0], '.') << "temporary " << nom;
  EXPECT_TRUE(sd.at("ADRESSES.DAT") == "adresses\r\n" || sd.at("ADRESSES.DAT") == "changé");
  EXPECT_TRUE(sd.at("CBINS.DAT") == std::string("code\0\xff", 6) || sd.at("CBINS.DAT") == "changé aussi");
}

TEST_F(Transferts, ACopyOntoItselfIsRefusedBeforeAnythingIsCopied) {
  auto& u = ecran();
  // The data folder picked as the source of a restore.
  writeC("IHM/SD/Donnees.txt", "02-03-2026\r\n");
  const auto sd = SD();
  repondre(1);
  repondre(1);
  transferer(u.Restauration_Donnees_systeme, "C:\\IHM\\SD");
  ASSERT_EQ(boites.size(), 2u);
  EXPECT_EQ(boites[1].texte, "\r\n\r\nT349\r\n\r\n N° :  70  Erreur d'accès lors du transfert.\r\nC:\\IHM\\SD\\ADRESSES.DAT");
  EXPECT_EQ(SD(), sd);

  // A job backup whose SDAPP is the data folder itself.
  state::sys().RepDonnees = "SDAPP";
  writeC("IHM/SDAPP/NTRAV.DAT", "ntrav");
  writeC("IHM/SDAPP/TRAV.DAT", "trav");
  boites.clear();
  repondre(1);
  transferer(u.Sauvegardes_Applications, "C:\\IHM");
  ASSERT_EQ(boites.size(), 1u);
  EXPECT_EQ(boites[0].texte, "\r\n\r\nT346\r\n\r\n N° :  70  Erreur d'accès lors du transfert.\r\nC:\\IHM\\SDAPP\\NTRAV.DAT");
  EXPECT_EQ(Contenu(c.path() / "IHM" / "SDAPP"),
            (std::map<std::string, std::string>{{"NTRAV.DAT", "ntrav"}, {"TRAV.DAT", "trav"}}));
}

TEST_F(Transferts, SystemDataMarksWrapAfterTheNinthFile) {
  for (int i = 0; i < 8; ++i) writeC("IHM/SD/F" + std::to_string(i) + ".DAT", "f");
  auto& u = ecran();
  // The marks as each copy begins (what the copies before it left).
  std::vector<std::vector<int>> vues;
  fs::setFaultHook([&](fs::Change quoi, const stdfs::path&) {
    if (quoi == fs::Change::Create) vues.push_back(MarquesVisibles(u));
    return 0;
  });
  transferer(u.Sauvegardes_Donnees_systeme, "E:\\");
  fs::setFaultHook(nullptr);
  // 11 data files and 3 configuration files, then the date file.
  ASSERT_EQ(vues.size(), 15u);
  EXPECT_EQ(vues[1], (std::vector<int>{0}));
  EXPECT_EQ(vues[8], (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(vues[9].empty());  // the ninth showed mark 8 and hid them all
  EXPECT_EQ(vues[10], (std::vector<int>{0}));
  EXPECT_TRUE(MarquesVisibles(u).empty());
}

TEST_F(Transferts, CancelledFolderRequestTouchesNothing) {
  auto& u = ecran();
  fs::chDir("C:\\");
  for (platform::CommandButton* b : u.boutonsTransfert()) {
    choisir("");
    EXPECT_TRUE(click(*b));
  }
  EXPECT_TRUE(boites.empty());
  EXPECT_TRUE(stdfs::is_empty(e.path()));
  EXPECT_TRUE(Deverrouille(u));
  EXPECT_EQ(fs::curDir(), "C:\\IHM");
  // The counters were never touched.
  EXPECT_EQ(attributs("C:\\IHM\\SD\\COMPTEUR.DAT"), fs::kNormal);
}

// ---- Jobs -------------------------------------------------------------------------------------

TEST_F(Transferts, JobBackupAndRestore) {
  auto& u = ecran();
  std::vector<std::vector<int>> vues;
  fs::setFaultHook([&](fs::Change quoi, const stdfs::path&) {
    if (quoi == fs::Change::Create) vues.push_back(MarquesVisibles(u));
    return 0;
  });
  transferer(u.Sauvegardes_Applications, "E:\\");
  fs::setFaultHook(nullptr);
  EXPECT_EQ(Contenu(e.path() / "SDAPP"), (std::map<std::string, std::string>{
                                               {"NTRAV.DAT", "ntrav"}, {"TRAV.DAT", "trav"}, {"appli.txt", "02-03-2026\r\n"}}));
  ASSERT_EQ(vues.size(), 3u);
  EXPECT_EQ(vues[1], (std::vector<int>{16, 17}));
  EXPECT_EQ(vues[2], (std::vector<int>{14, 15, 16, 17}));
  EXPECT_TRUE(boites.empty());

  // With the optional files, and back.
  writeC("IHM/SD/TMPDOUB.DAT", "doubles");
  writeC("IHM/SD/TRAV2.DAT", "trav2");
  transferer(u.Sauvegardes_Applications, "E:\\");
  writeC("IHM/SD/NTRAV.DAT", "autre");
  writeC("IHM/SD/TRAV.DAT", "autre");
  stdfs::remove(c.path() / "IHM/SD/TMPDOUB.DAT");
  repondre(1);
  transferer(u.Restauration_Applications, "E:\\");
  ASSERT_EQ(boites.size(), 1u);
  EXPECT_EQ(boites[0].texte, "\r\n\r\nT347 03 02 2026 ");
  EXPECT_EQ(readC("IHM/SD/NTRAV.DAT"), "ntrav");
  EXPECT_EQ(readC("IHM/SD/TRAV.DAT"), "trav");
  EXPECT_EQ(readC("IHM/SD/TMPDOUB.DAT"), "doubles");
  EXPECT_EQ(readC("IHM/SD/TRAV2.DAT"), "trav2");
  EXPECT_TRUE(Deverrouille(u));
}

TEST_F(Transferts, JobTransfersCheckTheirFilesFirst) {
  auto& u = ecran();
  // Backup: no NTRAV.DAT, nothing copied, no date.
  stdfs::remove(c.path() / "IHM/SD/NTRAV.DAT");
  repondre(1);
  transferer(u.Sauvegardes_Applications, "E:\\");
  ASSERT_EQ(boites.size(), 1u);
  EXPECT_EQ(boites[0].texte, "\r\n\r\nT346\r\n\r\n N° :  53  Fichier introuvable.\r\nC:\\IHM\\SD\\NTRAV.DAT");
  EXPECT_TRUE(stdfs::is_directory(e.path() / "SDAPP"));
  EXPECT_TRUE(stdfs::is_empty(e.path() / "SDAPP"));

  // Restore: TRAV.DAT missing in SDAPP, NTRAV.DAT is not restored alone.
  writeC("IHM/SD/NTRAV.DAT", "ntrav");
  writeE("SDAPP/NTRAV.DAT", "sauvé");
  writeE("SDAPP/appli.txt", "01-02-2026\r\n");
  boites.clear();
  repondre(1);
  repondre(1);
  transferer(u.Restauration_Applications, "E:\\");
  ASSERT_EQ(boites.size(), 2u);
  EXPECT_EQ(boites[1].texte, "\r\n\r\nT349\r\n\r\n N° :  53  Fichier introuvable.\r\nE:\\SDAPP\\TRAV.DAT");
  EXPECT_EQ(readC("IHM/SD/NTRAV.DAT"), "ntrav");
}

TEST_F(Transferts, JobRestoreWithoutItsFolderOrDeclinedRestoresNothing) {
  auto& u = ecran();
  writeE("AILLEURS/sdapp/NTRAV.DAT", "x");  // the folder's name in other letters
  fs::chDir("C:\\");
  repondre(1);
  transferer(u.Restauration_Applications, "E:\\AILLEURS");
  ASSERT_EQ(boites.size(), 1u);
  EXPECT_EQ(boites[0].texte, "\r\n\r\nT348");
  EXPECT_EQ(readC("IHM/SD/NTRAV.DAT"), "ntrav");
  EXPECT_EQ(fs::curDir(), "C:\\IHM");

  // Declined: the question alone, and no end steps.
  writeE("SDAPP/NTRAV.DAT", "sauvé");
  writeE("SDAPP/TRAV.DAT", "sauvé");
  writeE("SDAPP/appli.txt", "");
  fs::chDir("C:\\");
  boites.clear();
  repondre(0);
  transferer(u.Restauration_Applications, "E:\\");
  ASSERT_EQ(boites.size(), 1u);
  EXPECT_EQ(boites[0].texte, "\r\n\r\nT347 ?");
  EXPECT_EQ(readC("IHM/SD/NTRAV.DAT"), "ntrav");
  EXPECT_EQ(fs::curDir(), "C:\\");
}

// ---- Counters ---------------------------------------------------------------------------------

class Compteurs : public Transferts {
 protected:
  Compteurs() {
    for (int m = 1; m <= 7; ++m)
      for (const char* k : {"T", "P"}) writeC("IHM/SD/COMPM" + std::to_string(m) + k + ".DAT", "m");
    writeC("IHM/SD/COMPTPC4.DAT", "pc4");
    writeC("IHM/SD/COMPTTC4.DAT", "tc4");
  }
  std::vector<std::string> compteurs() const {
    std::vector<std::string> out{"COMPTEUR.DAT", "COMPTPAR.DAT", "COMPTPC4.DAT", "COMPTTC4.DAT"};
    for (int m = 1; m <= 7; ++m)
      for (const char* k : {"T", "P"}) out.push_back("COMPM" + std::to_string(m) + k + ".DAT");
    return out;
  }
};

TEST_F(Compteurs, BackupCopiesTheCountersAndHidesThemAgain) {
  auto& u = ecran();
  std::vector<std::vector<int>> vues;
  fs::setFaultHook([&](fs::Change quoi, const stdfs::path&) {
    if (quoi == fs::Change::Create) vues.push_back(MarquesVisibles(u));
    return 0;
  });
  transferer(u.Sauvegardes_Compteurs, "E:\\");
  fs::setFaultHook(nullptr);
  const auto sdcomp = Contenu(e.path() / "SDCOMP");
  EXPECT_EQ(sdcomp.size(), 19u);
  EXPECT_EQ(sdcomp.at("Compt.txt"), "03- 02- 2026\r\n");
  EXPECT_EQ(sdcomp.at("COMPTTC4.DAT"), "tc4");
  // COMPTEUR, COMPTPAR, then 14 + 2 + 1 pattern files (COMPTPAR again),
  // then the date file.
  ASSERT_EQ(vues.size(), 20u);
  EXPECT_EQ(vues[2], (std::vector<int>{18, 19}));
  EXPECT_EQ(vues[11].back(), 28);  // the ninth pattern file
  EXPECT_EQ(vues[12].back(), 29);
  EXPECT_EQ(vues[19].size(), 12u);
  for (const auto& n : compteurs())
    EXPECT_EQ(attributs("C:\\IHM\\SD\\" + n), fs::kReadOnly | fs::kHidden) << n;
  EXPECT_TRUE(Deverrouille(u));

  // The next backup makes them visible to copy them, and hides them again.
  writeC("IHM/SD/COMPM3P.DAT.tmp", "");
  fs::setAttr("C:\\IHM\\SD\\COMPTEUR.DAT", fs::kNormal);
  writeC("IHM/SD/COMPTEUR.DAT", "compteur 2");
  fs::setAttr("C:\\IHM\\SD\\COMPTEUR.DAT", fs::kReadOnly | fs::kHidden);
  transferer(u.Sauvegardes_Compteurs, "E:\\");
  EXPECT_EQ(readE("SDCOMP/COMPTEUR.DAT"), "compteur 2");
  EXPECT_EQ(readE("SDCOMP/COMPM7P.DAT"), "m");
  EXPECT_TRUE(boites.empty());
}

TEST_F(Compteurs, AFailedBackupStillHidesTheCounters) {
  auto& u = ecran();
  int vus = 0;
  fs::setFaultHook([&](fs::Change quoi, const stdfs::path& hote) {
    return quoi == fs::Change::Write && hote.string().rfind(e.path().string(), 0) == 0 && ++vus == 4 ? ENOSPC : 0;
  });
  repondre(1);
  transferer(u.Sauvegardes_Compteurs, "E:\\");
  fs::setFaultHook(nullptr);
  ASSERT_EQ(boites.size(), 1u);
  EXPECT_TRUE(boites[0].texte.starts_with("\r\n\r\nT346\r\n\r\n N° :  61  Disque plein.")) << boites[0].texte;
  for (const auto& n : compteurs())
    EXPECT_EQ(attributs("C:\\IHM\\SD\\" + n), fs::kReadOnly | fs::kHidden) << n;
  EXPECT_FALSE(existsE("SDCOMP/Compt.txt"));
  EXPECT_TRUE(Deverrouille(u));
}

// Run as an ordinary user, for whom Linux refuses to mark a file that its
// owner cannot write (the tests run as root, which marks any file): a
// backup, then one that fails because the backup's folder refuses files,
// each leave the 18 counter files read-only and hidden.
TEST_F(Compteurs, AsAnOrdinaryUserTheCountersEndReadOnlyAndHidden) {
  if (attributs("C:\\IHM\\SD\\CACHE.DAT") != fs::kHidden) GTEST_SKIP() << "no user extended attributes here";
  auto& u = ecran();
  auto sauvegarde = [&](const char* attendu, std::initializer_list<stdfs::path> siens) {
    return testsupport::CommeUtilisateurOrdinaire(siens, [&] {
      boites.clear();
      repondre(1);
      transferer(u.Sauvegardes_Compteurs, "E:\\");
      if (*attendu == 0) return boites.empty() ? 0 : 1;
      return boites.size() == 1 && boites[0].texte.find(attendu) != std::string::npos ? 0 : 2;
    });
  };
  auto verifier = [&](const std::string& cas) {
    for (const auto& n : compteurs())
      EXPECT_EQ(attributs("C:\\IHM\\SD\\" + n), fs::kReadOnly | fs::kHidden) << cas << ": " << n;
  };
  const auto reussie = sauvegarde("", {c.path(), e.path()});
  if (!reussie.lance) GTEST_SKIP() << reussie.pourquoi;
  EXPECT_EQ(reussie.statut, 0) << "no message after a backup";
  verifier("backup");
  EXPECT_EQ(readE("SDCOMP/COMPTTC4.DAT"), "tc4");

  // SDCOMP now refuses the user's files.
  writeE("SDCOMP/COMPTEUR.DAT", "ancien");
  ASSERT_EQ(::chmod((e.path() / "SDCOMP").c_str(), 0555), 0);
  fs::setAttr("C:\\IHM\\SD\\COMPTEUR.DAT", fs::kNormal);
  writeC("IHM/SD/COMPTEUR.DAT", "compteur 2");
  fs::setAttr("C:\\IHM\\SD\\COMPTEUR.DAT", fs::kReadOnly | fs::kHidden);
  const auto echouee = sauvegarde(" N° :  75  ", {c.path()});
  ::chmod((e.path() / "SDCOMP").c_str(), 0755);
  EXPECT_EQ(echouee.statut, 0) << "the failure reported: " << echouee.pourquoi;
  verifier("failed backup");
  EXPECT_EQ(readE("SDCOMP/COMPTEUR.DAT"), "ancien");
}

TEST_F(Compteurs, HiddenCountersOfAnotherDataFolderAreNotListed) {
  state::sys().RepDonneesSysteme = "SYS";
  std::filesystem::create_directories(c.path() / "IHM" / "SYS");
  fs::setAttr("C:\\IHM\\SD\\COMPM2T.DAT", fs::kHidden);
  auto& u = ecran();
  transferer(u.Sauvegardes_Compteurs, "E:\\");
  EXPECT_FALSE(existsE("SDCOMP/COMPM2T.DAT"));
  EXPECT_TRUE(existsE("SDCOMP/COMPM2P.DAT"));
  // The data folder's counters keep their attributes; only the system-data
  // folder's are set, and it holds none.
  EXPECT_EQ(attributs("C:\\IHM\\SD\\COMPM2T.DAT"), fs::kHidden);
  EXPECT_EQ(attributs("C:\\IHM\\SD\\COMPTEUR.DAT"), fs::kNormal);
}

}  // namespace
}  // namespace utiltest
