// The franking screen's tariff tables read from the file the settings name.
#include <gtest/gtest.h>

#include "startup/parametres.h"
#include "startup/tables_tarifs.h"
#include "support/harness.h"
#include "support/locale_fr.h"

namespace {

class TablesTarifs : public testsupport::ScreenTest {};

TEST_F(TablesTarifs, FileNamedByTheSettings) {
  // The file's bytes are Windows-1252: \x80 is the euro sign there, and it must come out as UTF-8
  // text.
  writeC("IHM/TARIFS.INI",
         "[Unites]\r\nUniteTarif=\x80\r\n[Pli1]\r\nNom=LETTRE\r\nPoids1=20\r\nPrix1=1.52\r\nPoids5=3000\r\nPrix5=12\r\n"
         "[Pli30]\r\nPrix1=0.5\r\n[C4_20]\r\nPoids2=100\r\nPrix2=3.1\r\n");
  startup::Parametres p;
  p.definir("Affranchissement", "FichierTarifs", "C:\\IHM\\tarifs.ini");
  // Drive C is the temporary folder, and C:\IHM\tarifs.ini must find IHM/TARIFS.INI under it
  // although the case differs.
  p.definir("Lecteurs", "C", c.path().string());
  startup::AppliquerParametres(p);
  const auto& a = state::affr();
  EXPECT_EQ(a.UniteTarif, "€");
  EXPECT_EQ(a.UniteTarifC4, "");
  EXPECT_EQ(a.NomTarifPli[1], "LETTRE");
  EXPECT_EQ(a.PoidsTarifPli[1][1], 20);
  // Exact equality holds only if 1.52 is read as the float nearest to it, the value the literal
  // has.
  EXPECT_EQ(a.PrixTarifPli[1][1], 1.52f);
  EXPECT_EQ(a.PoidsTarifPli[1][5], 3000);
  EXPECT_EQ(a.PrixTarifPli[1][5], 12);
  EXPECT_EQ(a.PrixTarifPli[30][1], 0.5f);
  EXPECT_EQ(a.PoidsTarifC4[20][2], 100);
  EXPECT_EQ(a.PrixTarifC4[20][2], 3.1f);
}

TEST_F(TablesTarifs, ValuesThatAreNoWeightOrRateAreLeftOut) {
  const std::string texte =
      "[Pli2]\nPoids1=1,5\nPoids2=-3\nPoids3=40000\nPoids4=25\nPrix1=abc\nPrix2=1,5\nPrix3=1e9\nPrix4=100000\n"
      "Prix5=.\nPoids5=\n[Pli31]\nPrix1=2\n[C4_21]\nPrix1=2\n";
  state::Affranchissement a;
  const auto ecarts = startup::LireTablesTarifs(platform::ini::ProfileText(texte), a);
  // Three bad weights, five bad rates and the empty Poids5 make nine, which leaves nothing over
  // for Pli31 and C4_21.
  EXPECT_EQ(ecarts.size(), 9u);
  // Band N sits at index N and index 0 has no key here. Only Poids4=25 is kept; a refused value
  // leaves its zero.
  EXPECT_EQ(a.PoidsTarifPli[2], (std::array<int, 6>{0, 0, 0, 0, 25, 0}));
  EXPECT_EQ(a.PrixTarifPli[2], (std::array<float, 6>{}));
  EXPECT_EQ(ecarts.front(), "[Pli2] Poids1=1,5 : pas un poids de 0 à 32767 grammes");
}

// A French desktop's locale reads numbers with a comma; the rates keep their
// decimals all the same (a band at 0.68 is a rate, not 0).
TEST_F(TablesTarifs, RatesKeepTheirDecimalsOnAFrenchDesktop) {
  testsupport::SousLesDeuxLocales([] {
    state::Affranchissement a;
    const auto ecarts = startup::LireTablesTarifs(
        platform::ini::ProfileText("[Pli1]\nPrix1=1.52\nPrix2=15.20\n[C4_1]\nPrix1=0.68\n"), a);
    // A reader that took the point for a stray character would report these rates instead of
    // storing them.
    EXPECT_TRUE(ecarts.empty());
    EXPECT_EQ(a.PrixTarifPli[1][1], 1.52f);
    EXPECT_EQ(a.PrixTarifPli[1][2], 15.2f);
    EXPECT_EQ(a.PrixTarifC4[1][1], 0.68f);
  });
}

TEST_F(TablesTarifs, AMissingFileLeavesTheTablesEmpty) {
  startup::Parametres p;
  // The drive is mapped below but absent.ini was not written: loading must go on without it, and
  // the rate stays zero.
  p.definir("Affranchissement", "FichierTarifs", "C:\\absent.ini");
  p.definir("Lecteurs", "C", c.path().string());
  startup::AppliquerParametres(p);
  EXPECT_EQ(state::affr().PrixTarifPli[1][1], 0);
}

}  // namespace
