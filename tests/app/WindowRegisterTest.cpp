// The program's register wires every subsystem in: the windows of the commands, the shared
// dialogs and the report services.

#include "app/KomutPencereleri.h"
#include "core/KomutTablosu.h"
#include "core/ui/Forms.h"
#include "reports/SonucListesi.h"
#include "cards/KarneTasarimlari.h"
#include "cards/SonucBelgeleri.h"
#include "cards/ui/frmSinavSonucBelgeleri.h"
#include "reportengine/Report.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowRegisterTest, EverySubsystemRegistersItsCommandWindows)
{
    Report::setFrameStart(nullptr);
    Forms::clearRegistrations();
    registerCommandWindows();

    // Every command of the command table opens a window of its own: none says it is not ready.
    for (const KomutTablosu::Komut &komut : KomutTablosu::Komutlar())
        EXPECT_TRUE(Forms::isRegistered(komut.pencere)) << komut.anahtar.toStdString();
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
