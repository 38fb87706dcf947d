// poche.dat, the card-parameter file and the brushless configuration: what
// they read, their bounds, the rewrite under faults, and the start-up's
// reading.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "pockets/brushless.h"
#include "pockets/demarrage_poches.h"
#include "pockets/fichier_poche.h"
#include "pockets/param_cartes.h"
#include "startup/demarrage.h"
#include "state/applis.h"
#include "state/poches.h"
#include "state/systeme.h"
#include "support/harness.h"
#include "support/lectures.h"
#include "support/locale_fr.h"

namespace {

std::string lignes(const std::vector<std::string>& l) {
  std::string out;
  for (const auto& x : l) out += x + "\r\n";
  return out;
}

std::vector<std::string> decoupe(const std::string& octets) {
  std::vector<std::string> out;
  std::size_t debut = 0;
  while (debut < octets.size()) {
    const auto fin = octets.find("\r\n", debut);
    out.push_back(octets.substr(debut, fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + 2;
  }
  return out;
}

// A poche.dat as a site keeps it.
std::vector<std::string> pocheType() {
  return {" 120 ", " 95 ",  " 110 ",  " 60 ",   " 150 ",  " 5 ",   "-2.5 ", " 1 ",  " .5 ", " 0 ", " 1 ",
          " 0 ",   " 33 ",  " 6 ",    " 9 ",    " .6 ",   " 2.5 ", " 1 ",   " 12 ", " 230 ", " 160 ", " 2500 ",
          " 2800 ", "libre, avec virgule", " 7 ", " 2 ", "-25 ", "-3 ", " 200 ", " 140 ", " ABC "};
}

class Fichiers : public testsupport::ScreenTest {
 protected:
  Fichiers() {
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    s.RepDonnees = "SD";
    s.RepDonneesSysteme = "SYS";
    s.NomFichParamCartes = "PARAMCARTES.DAT";
    c.write("IHM/SYS/.garde", "");
  }
  state::Poches& p = state::poches();
};

TEST_F(Fichiers, PocheReadsEveryItemInOrder) {
  writeC("IHM/SYS/POCHE.DAT", lignes(pocheType()));  // found without regard to case
  testsupport::SousLesDeuxLocales([&] {
    p = state::Poches{};
    ASSERT_TRUE(pockets::LireFichierPoche());
    EXPECT_EQ(p.PocheHNormal, 120);
    EXPECT_EQ(p.PocheBDemi, 5);
    EXPECT_FLOAT_EQ(p.DecalPocheH, -2.5f);
    EXPECT_FLOAT_EQ(p.ParamPoche9, 0.5f);
    EXPECT_EQ(p.NouvellesPoches, 1);
    EXPECT_EQ(p.TypePoche, 33);
    EXPECT_EQ(p.MaxDocTSA4, 6);
    EXPECT_EQ(p.NbMaxFeuilles, 12);
    EXPECT_EQ(p.LongMaxPliHaut, 230);
    EXPECT_EQ(p.EchellePocheB, 2800);
    EXPECT_EQ(p.ParamPoche24, "libre, avec virgule");
    EXPECT_EQ(p.OptionsPoche, 2);
    EXPECT_FLOAT_EQ(p.DecalPocheB14P, -3.f);
    EXPECT_EQ(p.LongMaxPliBas14P, 140);
    EXPECT_EQ(p.ParamPoche31, "ABC");
  });
}

TEST_F(Fichiers, PocheBoundsOfTheReading) {
  struct Cas {
    int item;
    std::string ligne;
    std::function<double()> valeur;
    double attendu;
  };
  const std::vector<Cas> cas = {
      {20, " 350 ", [&] { return p.LongMaxPliHaut; }, 220}, {20, " 99 ", [&] { return p.LongMaxPliHaut; }, 220},
      {20, " 100 ", [&] { return p.LongMaxPliHaut; }, 100}, {21, " 79 ", [&] { return p.LongMaxPliBas; }, 145},
      {21, " 241 ", [&] { return p.LongMaxPliBas; }, 145},  {21, " 240 ", [&] { return p.LongMaxPliBas; }, 240},
      {19, " 41 ", [&] { return p.NbMaxFeuilles; }, 8},     {19, " 0 ", [&] { return p.NbMaxFeuilles; }, 8},
      {16, " .29 ", [&] { return p.ParamPoche16; }, 0.5},   {16, " .3 ", [&] { return p.ParamPoche16; }, 0.3f},
      {17, " 1.1 ", [&] { return p.ParamPoche17; }, 2.0},   {22, " 0 ", [&] { return p.EchellePocheH; }, 3000},
      {14, "-1 ", [&] { return p.MaxDocTSA4; }, 5},         {15, " 0 ", [&] { return p.MaxDocTSAutre; }, 8},
  };
  for (const Cas& c : cas) {
    state::poches() = {};
    auto l = pocheType();
    l[static_cast<std::size_t>(c.item - 1)] = c.ligne;
    writeC("IHM/SYS/poche.dat", lignes(l));
    pockets::LireFichierPoche();
    EXPECT_FLOAT_EQ(static_cast<float>(c.valeur()), static_cast<float>(c.attendu)) << c.item << " = " << c.ligne;
  }
  auto l = pocheType();
  l[30] = "   ";
  writeC("IHM/SYS/poche.dat", lignes(l));
  pockets::LireFichierPoche();
  EXPECT_EQ(p.ParamPoche31, "0");
}

TEST_F(Fichiers, PocheShortBadOrMissing) {
  // Six lines set six items; the rest keep their values and get the bounds.
  p.TypePoche = 44;
  p.LongMaxPliHaut = 500;
  writeC("IHM/SYS/poche.dat", lignes({" 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 "}));
  EXPECT_TRUE(pockets::LireFichierPoche());
  EXPECT_EQ(p.PocheBDemi, 6);
  EXPECT_EQ(p.TypePoche, 44);
  EXPECT_EQ(p.LongMaxPliHaut, 220);

  // Items that are not numbers, or too large for their type, keep their values.
  auto l = pocheType();
  l[0] = "douze";
  l[1] = " 40000 ";
  l[6] = " 1e60 ";
  l[12] = "12abc";
  state::poches() = {};
  p.PocheHNormal = 7;
  p.PocheBNormal = 8;
  p.DecalPocheH = 1.5f;
  p.TypePoche = 9;
  writeC("IHM/SYS/poche.dat", lignes(l));
  pockets::LireFichierPoche();
  EXPECT_EQ(p.PocheHNormal, 7);
  EXPECT_EQ(p.PocheBNormal, 8);
  EXPECT_FLOAT_EQ(p.DecalPocheH, 1.5f);
  EXPECT_EQ(p.TypePoche, 9);
  EXPECT_EQ(p.PocheHPliZ, 110);

  // No file: the bounds give the defaults of a fresh start.
  state::poches() = {};
  std::filesystem::remove(c.path() / "IHM/SYS/poche.dat");
  EXPECT_FALSE(pockets::LireFichierPoche());
  EXPECT_EQ(std::vector<int>({p.EchellePocheH, p.EchellePocheB, p.LongMaxPliHaut, p.LongMaxPliBas, p.NbMaxFeuilles,
                              p.MaxDocTSA4, p.MaxDocTSAutre, p.PocheHNormal}),
            std::vector<int>({3000, 3000, 220, 145, 8, 5, 8, 0}));
  EXPECT_FLOAT_EQ(p.ParamPoche16, 0.5f);
  EXPECT_FLOAT_EQ(p.ParamPoche17, 2.0f);
  EXPECT_EQ(p.ParamPoche31, "0");
}

TEST_F(Fichiers, PocheRewriteKeepsTheEditedOffsetsAndTheFileRest) {
  auto l = pocheType();
  l[19] = " 400 ";  // out of the bounds in the file
  l.resize(20);     // a file of 20 lines
  writeC("IHM/SYS/poche.dat", lignes(l));
  pockets::LireFichierPoche();
  // Values in memory that differ from the file, and the offsets as edited.
  p.PocheHNormal = 999;
  p.DecalPocheH = -7;
  p.DecalPocheB = 2.25f;
  p.DecalPocheH14P = -30;
  p.LongMaxPliBas = 170;  // item 21: not in the file, written from memory
  p.EchellePocheH = 1234;
  ASSERT_TRUE(pockets::EcrireFichierPoche());
  const auto ecrit = decoupe(readC("IHM/SYS/poche.dat"));
  ASSERT_EQ(ecrit.size(), 31u);
  EXPECT_EQ(ecrit[0], " 120 ");  // the file's own lines 1 to 6
  EXPECT_EQ(ecrit[5], " 5 ");
  EXPECT_EQ(ecrit[6], "-7 ");
  EXPECT_EQ(ecrit[7], " 2.25 ");
  EXPECT_EQ(ecrit[19], " 220 ");  // the write's own bound
  EXPECT_EQ(ecrit[20], " 170 ");
  EXPECT_EQ(ecrit[21], " 1234 ");
  EXPECT_EQ(ecrit[26], "-30 ");
  EXPECT_EQ(p.PocheHNormal, 120);
  // Read back, the file gives the same values.
  const state::Poches avant = p;
  pockets::LireFichierPoche();
  EXPECT_FLOAT_EQ(p.DecalPocheB, avant.DecalPocheB);
  EXPECT_EQ(p.ParamPoche24, avant.ParamPoche24);
  EXPECT_EQ(p.LongMaxPliHaut, 220);
}

TEST_F(Fichiers, PocheRewriteUnderFaultsLeavesTheOldFile) {
  const std::string avant = lignes(pocheType());
  writeC("IHM/SYS/poche.dat", avant);
  namespace fs = platform::fs;
  // A full disk, a folder that refuses the new file, a crash before the new
  // file takes the old one's place.
  for (auto [etape, err] : std::vector<std::pair<fs::Change, int>>{
           {fs::Change::Write, ENOSPC}, {fs::Change::Create, EACCES}, {fs::Change::Rename, EIO}}) {
    p.DecalPocheH = -9;
    fs::setFaultHook([etape = etape, err = err](fs::Change c, const std::filesystem::path&) {
      return c == etape ? err : 0;
    });
    EXPECT_FALSE(pockets::EcrireFichierPoche());
    fs::setFaultHook({});
    EXPECT_EQ(readC("IHM/SYS/poche.dat"), avant);
  }
  // After them, the next rewrite puts the new file in place and leaves no
  // temporary file.
  ASSERT_TRUE(pockets::EcrireFichierPoche());
  EXPECT_EQ(decoupe(readC("IHM/SYS/poche.dat"))[6], "-9 ");
  std::size_t entrees = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(c.path() / "IHM/SYS")) ++entrees;
  EXPECT_EQ(entrees, 2u);  // poche.dat and .garde
  // A file that cannot be read is not rewritten.
  std::filesystem::remove(c.path() / "IHM/SYS/poche.dat");
  EXPECT_FALSE(pockets::EcrireFichierPoche());
  EXPECT_FALSE(existsC("IHM/SYS/poche.dat"));
}

// A card-parameter file: four rows of 36 values, two of 40, one of 48, then
// the module's rows; values row * 100 + parameter.
std::string fichierCartes(int dernierRang, int coupe = -1) {
  const int n[12] = {0, 36, 36, 36, 36, 40, 40, 48, 30, 36, 36, 36};
  std::string out;
  int ecrits = 0;
  for (int r = 1; r <= dernierRang; ++r) {
    out += "Carte " + std::to_string(r) + "\r\n";
    for (int p = 0; p < n[r]; p += 2) {
      if (coupe >= 0 && ecrits >= coupe) return out;
      out += std::to_string(r * 100 + p) + "," + std::to_string(r * 100 + p + 1) + "\r\n";
      ecrits += 2;
    }
  }
  return out;
}

TEST_F(Fichiers, CardParametersRowsAndTheModule) {
  writeC("IHM/SD/PARAMCARTES.DAT", fichierCartes(11));
  ASSERT_TRUE(pockets::LireParamCartes());
  const auto& t = p.TabParamCartes;
  EXPECT_EQ(t[1][0], 100);
  EXPECT_EQ(t[1][35], 135);
  EXPECT_EQ(t[1][36], 0);
  EXPECT_EQ(t[6][39], 639);
  EXPECT_EQ(t[7][47], 747);
  EXPECT_EQ(t[8][0], 0);  // no module: rows 8 to 11 are not read
  EXPECT_EQ(t[11][17], 0);
  state::sys().ModuleOptionPresent = 1;
  ASSERT_TRUE(pockets::LireParamCartes());
  EXPECT_EQ(t[8][29], 829);
  EXPECT_EQ(t[11][17], 1117);
  EXPECT_EQ(t[11][35], 1135);
}

TEST_F(Fichiers, CardParametersPocketCopies) {
  auto fichier = fichierCartes(7);
  writeC("IHM/SD/PARAMCARTES.DAT", fichier);
  // ChoixParamPoche (job record, offset 804) = 1: 41 := 11, 11 := 17.
  state::applis().EnregAppli[804] = 1;
  pockets::LireParamCartes();
  const auto& six = p.TabParamCartes[6];
  EXPECT_EQ(std::vector<int>({six[41], six[11], six[40], six[42]}), std::vector<int>({611, 617, 602, 617}));
  state::applis().EnregAppli[804] = 0;
  p.TabParamCartes[6][41] = 5;
  pockets::LireParamCartes();
  EXPECT_EQ(std::vector<int>({six[41], six[11], six[42]}), std::vector<int>({5, 611, 611}));
}

TEST_F(Fichiers, CardParametersShortBadOrMissing) {
  // Cut after 40 values: row 2 is read half, the rest keep their values.
  p.TabParamCartes[2][10] = 7;
  p.TabParamCartes[5][0] = 8;
  writeC("IHM/SD/PARAMCARTES.DAT", fichierCartes(7, 40));
  EXPECT_TRUE(pockets::LireParamCartes());
  EXPECT_EQ(p.TabParamCartes[2][3], 203);
  EXPECT_EQ(p.TabParamCartes[2][10], 7);
  EXPECT_EQ(p.TabParamCartes[5][0], 8);
  // Items that are not 16-bit numbers leave their parameters; the items after
  // them are read in their places.
  std::string f = fichierCartes(7);
  f.replace(f.find("100,101"), 7, "abc,1e9");
  p.TabParamCartes[1][0] = 1;
  p.TabParamCartes[1][1] = 2;
  writeC("IHM/SD/PARAMCARTES.DAT", f);
  pockets::LireParamCartes();
  EXPECT_EQ(p.TabParamCartes[1][0], 1);
  EXPECT_EQ(p.TabParamCartes[1][1], 2);
  EXPECT_EQ(p.TabParamCartes[1][2], 102);
  // No file: the copies are still made from memory.
  std::filesystem::remove(c.path() / "IHM/SD/PARAMCARTES.DAT");
  p.TabParamCartes[6][2] = 44;
  EXPECT_FALSE(pockets::LireParamCartes());
  EXPECT_EQ(p.TabParamCartes[6][40], 44);
}

TEST_F(Fichiers, FeederParametersAreDoubledOncePerOpening) {
  writeC("IHM/SD/PARAMCARTES.DAT", fichierCartes(7));
  for (int fois = 0; fois < 2; ++fois) {
    pockets::LireParamCartes();
    pockets::DoublerParamMargeur(1);
    pockets::DoublerParamMargeur(1);  // a second call in the same opening changes nothing
    EXPECT_EQ(p.TabParamCartes[1][4], 208);
    EXPECT_EQ(p.TabParamCartes[1][9], 218);
  }
  // Without the file, the values are not doubled again.
  std::filesystem::remove(c.path() / "IHM/SD/PARAMCARTES.DAT");
  pockets::LireParamCartes();
  pockets::DoublerParamMargeur(1);
  EXPECT_EQ(p.TabParamCartes[1][4], 208);
  // A value whose double is not a 16-bit integer is left as it is.
  p.TabParamCartes[2][4] = 20000;
  pockets::DoublerParamMargeur(2);
  EXPECT_EQ(p.TabParamCartes[2][4], 20000);
}

TEST_F(Fichiers, BrushlessCodesGiveMasks) {
  writeC("IHM/configuration_brushless.ini",
         "[PARAM]\r\nValidation= 1\r\n[1/3]\r\n1Document=0\r\n3Documents=3\r\n8Documents=9\r\nEjection case=10\r\n"
         "Ejection C4=-1\r\n[1/2]\r\n12Documents=6\r\n2Documents=abc\r\n[Z]\r\n3Documents=2\r\n4Documents=5\r\n");
  ASSERT_TRUE(pockets::LireConfigurationBrushless());
  const auto& m = p.MasqueDocsPoche;
  EXPECT_EQ(p.ValidationBrushless, 1);
  EXPECT_EQ(m[1], 2);
  EXPECT_EQ(m[3], 8);
  EXPECT_EQ(m[8], 264);
  EXPECT_EQ(m[9], 2);   // code 10
  EXPECT_EQ(m[22], 2);  // code -1
  EXPECT_EQ(m[21], 128);
  EXPECT_EQ(m[11], 2);  // not a number
  EXPECT_EQ(m[25], 4);
  EXPECT_EQ(m[26], 32);
  EXPECT_EQ(m[0], 0);
  EXPECT_EQ(m[31], 0);
  // Read again, an absent key does not take the last opening's mask for a code.
  ASSERT_TRUE(pockets::LireConfigurationBrushless());
  EXPECT_EQ(m[3], 8);
  EXPECT_EQ(m[2], 2);
  // No file: nothing changes.
  std::filesystem::remove(c.path() / "IHM/configuration_brushless.ini");
  p.ValidationBrushless = 5;
  EXPECT_FALSE(pockets::LireConfigurationBrushless());
  EXPECT_EQ(p.ValidationBrushless, 5);
  EXPECT_EQ(m[3], 8);
}

// A brushless file padded far beyond its keys (its keys at the end, where
// every look-up must reach) is read once for all of them; one of 50 MB, far
// beyond anything the file could hold, is refused unread with a debug line
// and counts as absent; a NUL-filled one holds no key.
TEST_F(Fichiers, TheBrushlessFileIsReadOnceAndAHugeOneIsRefused) {
  std::filesystem::create_directories(c.path() / "IHM/debug");
  std::string texte;
  while (texte.size() < 900000)
    texte += "; une ligne de commentaire qui ne fait rien\r\n[PARAM" + std::to_string(texte.size()) + "]\r\n";
  texte += "[PARAM]\r\nValidation=1\r\n[1/3]\r\n3Documents=3\r\n[Z]\r\n8Documents=6\r\n";
  const auto ini = writeC("IHM/CONFIGURATION_BRUSHLESS.INI", texte);
  {
    testsupport::CompteLectures lu("CONFIGURATION_BRUSHLESS.INI");
    ASSERT_TRUE(pockets::LireConfigurationBrushless());
    EXPECT_EQ(lu.fichiers, 1);
    EXPECT_EQ(lu.octets, texte.size());
  }
  EXPECT_EQ(p.ValidationBrushless, 1);
  EXPECT_EQ(p.MasqueDocsPoche[3], 8);
  EXPECT_EQ(p.MasqueDocsPoche[30], 128);

  p.ValidationBrushless = 5;
  for (const std::uintmax_t taille : {std::uintmax_t{50} << 20, std::uintmax_t{512} << 10}) {
    SCOPED_TRACE(taille);
    std::filesystem::resize_file(writeC("IHM/CONFIGURATION_BRUSHLESS.INI", ""), taille);  // NUL bytes
    testsupport::CompteLectures lu("CONFIGURATION_BRUSHLESS.INI");
    const bool refuse = taille > (std::uintmax_t{1} << 20);
    EXPECT_EQ(pockets::LireValidationBrushless(), !refuse);
    EXPECT_EQ(pockets::LireConfigurationBrushless(), !refuse);
    EXPECT_EQ(lu.octets, refuse ? 0 : 2 * taille);
    EXPECT_EQ(p.ValidationBrushless, 5);
    EXPECT_EQ(p.MasqueDocsPoche[3], refuse ? 8 : 2);
  }
  EXPECT_NE(readC("IHM/debug/debug_HLD_2026_02_03.TXT").find(ini.filename().string()), std::string::npos);
}

TEST_F(Fichiers, TheStartUpReadsPocheAndTheBrushlessValidation) {
  state::sys().RepertoireProgramme = "C:\\IHM";
  writeC("IHM/SYS/poche.dat", lignes(pocheType()));
  writeC("IHM/CONFIGURATION_BRUSHLESS.INI", "[PARAM]\r\nValidation=3\r\n[1/3]\r\n3Documents=3\r\n");
  startup::DefinirLectureDemarrage("poches", pockets::LireAuDemarrage);
  startup::PreparerProgramme();
  startup::DefinirLectureDemarrage("poches", nullptr);
  EXPECT_EQ(p.MaxDocTSA4, 6);
  EXPECT_EQ(p.NbMaxFeuilles, 12);
  EXPECT_EQ(p.ValidationBrushless, 3);
  EXPECT_EQ(p.MasqueDocsPoche[3], 0);  // only the validation is read at start-up
  EXPECT_EQ(p.TabPli[1], 0);           // job data: not read
}

}  // namespace
