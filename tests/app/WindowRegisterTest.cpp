// The program's register wires every subsystem in: the windows of the commands, the shared
// dialogs and the report services.

#include "app/KomutPencereleri.h"
#include "core/KomutTablosu.h"
#include "core/ui/Forms.h"
#include "reports/SonucListesi.h"
#include "reports/cards/KarneTasarimlari.h"
#include "reports/cards/SonucBelgeleri.h"
#include "reports/cards/ui/frmSinavSonucBelgeleri.h"
#include "reports/engine/Report.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowRegisterTest, EverySubsystemRegistersItsCommandWindows)
{
    Report::setFrameStart(nullptr);
    Forms::clearRegistrations();
    registerCommandWindows();

    // The commands whose windows exist, from every subsystem that has some.
    for (const char *anahtar : {"T1", "T2",  "S1", "S2", "S3", "S5", "S6", "I4", "I1", "S7",  "S8",
                                "S9", "S10", "L1", "L2", "L3", "L4", "L6", "L8", "L9", "L11", "L12"}) {
        const KomutTablosu::Komut *komut = KomutTablosu::KomutBul(QString::fromLatin1(anahtar));
        ASSERT_NE(komut, nullptr) << anahtar;
        EXPECT_TRUE(Forms::isRegistered(komut->pencere)) << anahtar;
    }
    // The shared dialogs that other windows create by name.
    EXPECT_TRUE(Forms::isRegistered(QStringLiteral("frmSinavKatsayiTanimlama")));
    EXPECT_TRUE(Forms::isRegistered(QStringLiteral("frmSinavGrupDersleriTanimlama")));
    // The e-mail settings the institution form opens by name.
    EXPECT_TRUE(Forms::isRegistered(QStringLiteral("Frm_EMailProperties")));
    // The open-ended form editor the layouts window opens by name.
    EXPECT_TRUE(Forms::isRegistered(QStringLiteral("frmOptikFormAUEkle")));
    // The backup and restore windows the main window shows by name.
    EXPECT_TRUE(Forms::isRegistered(QStringLiteral("frmYedekAl")));
    EXPECT_TRUE(Forms::isRegistered(QStringLiteral("frmyedekac")));
    // Every list kind of the result-list window has its designer.
    for (const char *ad : {"arSinavListeTumTestlerPuanlar", "arSinavListeTumDerslerPuanlar",
                           "arSinavListeTumTestlerPuanlarLYS", "arSinavListeTumDerslerPuanlarLYS"})
        EXPECT_TRUE(SonucListesiTasarimcilari::Kayitli(QString::fromLatin1(ad))) << ad;
    // Every card kind has its designer, for both exam types, for printing and for the PDFs; the
    // card PDFs reach the bulk e-mail window.
    for (Karne::KartTuru tur :
         {Karne::KartTuru::DuzTest, Karne::KartTuru::DuzDers, Karne::KartTuru::DuzKonuluTest,
          Karne::KartTuru::DuzKonuluDers, Karne::KartTuru::MatbuKonulu})
        for (int sinavTuru : {1, 2})
            for (bool ruk : {false, true})
                for (Karne::Amac amac : {Karne::Amac::Yazdir, Karne::Amac::Pdf}) {
                    const QString ad = Karne::tasarimAdi(tur, sinavTuru, ruk, amac);
                    EXPECT_TRUE(Karne::tasarim(ad)) << ad.toStdString();
                }
    EXPECT_TRUE(frmSinavSonucBelgeleri::ePostaGondericiVar());
    frmSinavSonucBelgeleri::setEPostaGonderici({});
    // The report services are installed for runs without a preview.
    EXPECT_TRUE(bool(Report::frameStart()));
    Forms::clearRegistrations();
}

} // namespace
