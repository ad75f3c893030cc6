/*
 * Exercises the windows for an exam's settings, YGS link, weights, sub-subjects and question types
 * by setting their widgets, pressing their buttons and reading back what was stored. A setting
 * exists twice, in the exam's file and in a global such as gKitapcikSayisi, and several tests make
 * the two differ to see which one a window follows. sinav() opens the exam's file, while ana is
 * the main database with the exam list and the question types. The settings and YGS link windows
 * load in their constructors, so their data is written first; the sub-subject window is given its
 * properties and then shown. Modal handlers and box scripts have to be set before the action that
 * needs them.
 */
#include "definition/ui/frmKonuGiris.h"
#include "definition/ui/frmKonuSecim.h"
#include "definition/ui/frmKonuTanimlama.h"
#include "definition/ui/frmSinavAyarlar.h"
#include "definition/ui/frmSinavGrupDersGiris.h"
#include "definition/ui/frmSinavGrupDersleriTanimlama.h"
#include "definition/ui/frmSinavKatsayiTanimlama.h"
#include "definition/ui/frmSinavTestGiris.h"
#include "definition/ui/frmSoruTuruGirisi.h"
#include "definition/ui/frmSoruTuruTanimlama.h"
#include "definition/ui/frmYGSSinavBaglantisi.h"

#include "../DefinitionTestDb.h"
#include "SinavPencereFixture.h"
#include "MsgBoxScript.h"
#include "VeritabaniArizasi.h"
#include "ProgramFolderFixture.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "core/SinavBaglami.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/Forms.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SinavDegisimi.h"
#include "core/ui/SpreadGrid.h"
#include "definition/SinavAyarlari.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Stored values and list positions differ here: the first entry of cmbYDilSinavi stands for -1 and
// the second for 0, so a save that wrote the index would fail. The last part makes another exam
// active without telling the window.
TEST_F(SinavPencereTest, SettingsWindowStoresTheListsAsTheirValues)
{
    // Each pair is written to the exam's file before the window is built: alan is the setting's
    // number and deger its stored text.
    const struct
    {
        int alan;
        QString deger;
    } ayarlar[] = {
        {GD_YDIL_SINAVI, u"-1"_s},    {GD_AKTARILACAK_SINAV_NO, u"7"_s},
        {GD_KITAPCIK_SAYISI, u"2"_s}, {GD_OGRENCI_GETIRME_SEKLI, QString::number(OGRENCI_OPTIKTEN)},
        {GD_OPTIK_FORM, u"1"_s},      {GD_HESAP_SEKLI, u"7"_s}}; // matches no item: kept by the save
    // The connection is a temporary that lives until the end of the full statement, so the raw
    // pointer taken from it is valid during the call.
    for (const auto &a : ayarlar)
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(a.alan, a.deger, sinav().get()));
    auto *w = new frmSinavAyarlar;
    EXPECT_EQ(c<QComboBox>(w, u"cmbHesapSekli"_s)->currentIndex(), -1);
    // The active exam is a YGS exam, and the button for linking YGS results is offered for LYS
    // exams.
    EXPECT_TRUE(c<QPushButton>(w, u"cmdYgsBaglantisi"_s)->isHidden());
    // Students come from the optical form here, so the options for the course program are hidden
    // until the other entry is chosen below.
    EXPECT_TRUE(c<QWidget>(w, u"fraOgrenciGetirmeSekli"_s)->isHidden());
    // The number is shown with three digits but stored as plain 7, which the check after the save
    // confirms.
    EXPECT_EQ(c<QComboBox>(w, u"cmbAktarilacakSinavNo"_s)->currentText(), u"007"_s);
    EXPECT_EQ(c<QComboBox>(w, u"cmbKitapcikAdet"_s)->currentText(), u"2"_s);
    EXPECT_EQ(c<QComboBox>(w, u"cmbYDilSinavi"_s)->currentIndex(), 0);
    auto *form = c<QComboBox>(w, u"cmbOptikForm"_s);
    for (int i = 0; i < form->count(); ++i)
        EXPECT_NE(form->itemData(i).toInt(), 2) << "an LYS layout in a YGS exam";
    EXPECT_EQ(form->currentData().toInt(), 1);

    c<QComboBox>(w, u"cmbYDilSinavi"_s)->setCurrentIndex(1);
    c<QComboBox>(w, u"cmbOgrencilerGetirmeSekli"_s)->setCurrentIndex(1);
    EXPECT_FALSE(c<QWidget>(w, u"fraOgrenciGetirmeSekli"_s)->isHidden());
    c<QRadioButton>(w, u"OpNumara"_s)->setChecked(true);
    c<QPushButton>(w, u"cmdKaydet"_s)->click();
    EXPECT_EQ(ayar(GD_YDIL_SINAVI), u"0"_s);
    EXPECT_EQ(ayar(GD_AKTARILACAK_SINAV_NO), u"7"_s);
    EXPECT_EQ(ayar(GD_OGRENCI_GETIRME_SEKLI), u"1"_s);
    EXPECT_EQ(ayar(GD_KURUM_ESLESTIRME), u"1"_s);
    EXPECT_EQ(ayar(GD_HESAP_SEKLI), u"7"_s);
    EXPECT_EQ(ayar(GD_OPTIK_FORM), u"1"_s);
    // A save updates the global as well as the file.
    EXPECT_FALSE(gYDilSinavi);

    c<QComboBox>(w, u"cmbYDilSinavi"_s)->setCurrentIndex(0);
    c<QPushButton>(w, u"cmdKaydet"_s)->click();
    EXPECT_EQ(ayar(GD_YDIL_SINAVI), u"-1"_s);

    // Another exam became active: the window reloads instead of writing into it.
    ASSERT_TRUE(sinavOlustur(2));
    // Set directly, without any notice, so the window still holds exam 1. The check made at the
    // moment of saving is what has to catch it.
    gSinavID = 2;
    gAktarilacakSinavNo = 0;
    {
        MsgBoxScript boxes;
        boxes.expect(u"Aktif sınav değiştiği"_s);
        c<QPushButton>(w, u"cmdKaydet"_s)->click();
    }
    EXPECT_EQ(w->yukluSinavID(), 2);
    EXPECT_EQ(c<QComboBox>(w, u"cmbAktarilacakSinavNo"_s)->currentIndex(), -1);
    // -1 was the last value saved for exam 1. Finding it in exam 2's file would mean that the
    // refused save had gone through.
    EXPECT_NE(KorvenModule::GenelDegerOku(GD_YDIL_SINAVI, sinav(2).get()), u"-1"_s);
    delete w;
}

// Another copy of the program saved ratio 3, 2 booklets and the fixed-net YGS link into the exam's
// file; this copy's memory holds 4, 1 and no link. The windows open with what the file holds, and a
// save of another change writes none of memory's values back.
TEST_F(SinavPencereTest, SettingsWindowsOpenWithWhatTheExamsFileHolds)
{
    // The YGS link settings checked below belong to LYS exams.
    gSinavTuru = SINAV_TURU_LYS;
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_KAC_YANLIS, 3, sinav().get()));
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_KITAPCIK_SAYISI, 2, sinav().get()));
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_YGS_BAGLANTI_SEKLI, 1, sinav().get()));
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_YGS_ESLESTIRME, 1, sinav().get()));
    // Memory is made to contradict each of the four values just written to the file.
    gYanlisDogruOrani = 4;
    gKitapcikSayisi = 1;
    gYgsBaglantiSekli = 0;
    gYgsEslestirmeSekli = 0;

    {
        frmSinavAyarlar w;
        EXPECT_EQ(c<QComboBox>(&w, u"cmbKacYanlis"_s)->currentText(), u"3"_s);
        EXPECT_EQ(c<QComboBox>(&w, u"cmbKitapcikAdet"_s)->currentText(), u"2"_s);
        auto *yDil = c<QComboBox>(&w, u"cmbYDilSinavi"_s);
        // Flips between the two entries, 0 to 1 or 1 to 0, so that the save has a change to write
        // that is neither the ratio nor the booklets.
        yDil->setCurrentIndex(1 - yDil->currentIndex());
        c<QPushButton>(&w, u"cmdKaydet"_s)->click();
    }
    EXPECT_EQ(ayar(GD_KAC_YANLIS), u"3"_s);
    EXPECT_EQ(ayar(GD_KITAPCIK_SAYISI), u"2"_s);
    // After the save memory has taken over the file's values, including the YGS link that the
    // officer did not touch.
    EXPECT_EQ(gYanlisDogruOrani, 3);
    EXPECT_EQ(gKitapcikSayisi, 2);
    EXPECT_EQ(gYgsBaglantiSekli, 1);

    // Memory is put out of step again, because the save has just corrected it. The link window
    // must show mode 1 from the file all the same.
    gYgsBaglantiSekli = 0;
    frmYGSSinavBaglantisi y;
    EXPECT_EQ(c<QComboBox>(&y, u"cmbBaglantiSekli"_s)->currentText(), u"Sabit YGS Değerleri Kullan"_s);
    EXPECT_FALSE(c<QWidget>(&y, u"frameSabitDegerler"_s)->isHidden());
}

// Activating an exam through SinavAktifEt reaches a window that is already open, which reloads
// without being closed or saved.
TEST_F(SinavPencereTest, SettingsWindowReloadsAtOnceWhenAnotherExamIsActivated)
{
    // Exam 2 has a row in the main database as well as a file. Its SinavTuru is 2, unlike exam
    // 1's, which is why the YGS link button appears after the switch.
    ASSERT_TRUE(ana.exec(u"INSERT INTO SabitBilgiler (SabitID, Yil) VALUES (1, '2011')"_s));
    ASSERT_TRUE(
        ana.exec(u"INSERT INTO Sinavlar (SinavID, SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) VALUES"
                 " (2, 1, 2, 'Deneme 2', '2011-10-01', 2)"_s));
    ASSERT_TRUE(sinavOlustur(2));
    // The two files hold different numbers, 12 and 7, so the text in the combo tells which exam
    // the window is showing.
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_AKTARILACAK_SINAV_NO, 12, sinav(2).get()));
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_AKTARILACAK_SINAV_NO, 7, sinav().get()));
    frmSinavAyarlar w;
    auto *sinavNo = c<QComboBox>(&w, u"cmbAktarilacakSinavNo"_s);
    EXPECT_EQ(sinavNo->currentText(), u"007"_s);
    EXPECT_TRUE(c<QPushButton>(&w, u"cmdYgsBaglantisi"_s)->isHidden());

    ASSERT_TRUE(KorvenModule::SinavAktifEt(2));
    EXPECT_EQ(w.yukluSinavID(), 2);
    EXPECT_EQ(sinavNo->currentText(), u"012"_s);
    EXPECT_FALSE(c<QPushButton>(&w, u"cmdYgsBaglantisi"_s)->isHidden());

    // Already showing the new exam: the save goes into it without the reload warning.
    sinavNo->setCurrentIndex(14);
    c<QPushButton>(&w, u"cmdKaydet"_s)->click();
    EXPECT_EQ(ayar(GD_AKTARILACAK_SINAV_NO), u"7"_s) << "exam 1 untouched";
    EXPECT_EQ(KorvenModule::GenelDegerOku(GD_AKTARILACAK_SINAV_NO, sinav(2).get()), u"15"_s);
}

// Another exam picked while a changed setting is not saved: the window asks first. Yes saves
// it into the exam it belongs to, No leaves it, and both then show the other exam; Cancel keeps
// the exam and the change.
TEST_F(SinavPencereTest, SettingsWindowAsksAboutAChangeNotSavedBeforeAnotherExamIsActivated)
{
    ASSERT_TRUE(ana.exec(u"INSERT INTO SabitBilgiler (SabitID, Yil) VALUES (1, '2011')"_s));
    ASSERT_TRUE(
        ana.exec(u"INSERT INTO Sinavlar (SinavID, SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) VALUES"
                 " (1, 1, 1, 'Deneme 1', '2011-09-01', 1), (2, 1, 2, 'Deneme 2', '2011-10-01', 2)"_s));
    ASSERT_TRUE(sinavOlustur(2));
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_KITAPCIK_SAYISI, 3, sinav(2).get()));
    // cevap answers the window's question, degisir says whether the switch takes place, and
    // ekranda is what the booklet combo shows afterwards. Exam 1 holds 1, exam 2 holds 3 and the
    // officer picks 10: Yes leaves 10 in file 1 and 3 on the screen, Cancel leaves 1 in the file
    // and 10 on the screen.
    const struct
    {
        const char *ad;
        int cevap;
        bool degisir;
        QString dosyada; // exam 1's file afterwards
        QString ekranda;
    } durumlar[] = {
        {"Yes", vb::Yes, true, u"10"_s, u"3"_s},
        {"No", vb::No, true, u"1"_s, u"3"_s},
        {"Cancel", vb::Cancel, false, u"1"_s, u"10"_s},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The round before may have left exam 2 active and 10 in exam 1's file, so both are put
        // back.
        ASSERT_TRUE(KorvenModule::SinavAktifEt(1));
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_KITAPCIK_SAYISI, 1, sinav().get()));
        // The window lives for one round, so the switch back to exam 1 at the start of the next
        // round does not meet an open window with a change in it.
        frmSinavAyarlar w;
        auto *kitapcik = c<QComboBox>(&w, u"cmbKitapcikAdet"_s);
        ASSERT_EQ(kitapcik->currentText(), u"1"_s);
        kitapcik->setCurrentIndex(kitapcik->findText(u"10"_s));

        MsgBoxScript boxes;
        boxes.expect(SinavDegisimi::kayitSorusu(u"Sınav Ayarları"_s), d.cevap);
        // Returns whether the switch took place, which here fails for Cancel alone.
        EXPECT_EQ(SinavDegisimi::etkinSinaviDegistir(2), d.degisir);
        EXPECT_FALSE(boxes.pending());
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(gSinavID, d.degisir ? 2 : 1);
        EXPECT_EQ(w.yukluSinavID(), gSinavID);
        EXPECT_EQ(KorvenModule::GenelDegerOku(GD_KITAPCIK_SAYISI, sinav(1).get()), d.dosyada);
        // Exam 2's file keeps its 3 for each of the answers: the change belongs to exam 1 or to
        // nobody.
        EXPECT_EQ(KorvenModule::GenelDegerOku(GD_KITAPCIK_SAYISI, sinav(2).get()), u"3"_s);
        EXPECT_EQ(kitapcik->currentText(), d.ekranda);
    }
}

// Opened by its command over a main window in the middle of a 1366×900 screen, with every
// option shown: centred on the main window and within 900 pixels; the course-program options
// switched on after the opening keep it on the screen.
TEST_F(SinavPencereTest, SettingsWindowOpensCentredOnItsOwnerAndFitsTheScreenWithEveryOption)
{
    // An LYS exam shows the YGS link button, one of the options that make the window taller.
    gSinavTuru = SINAV_TURU_LYS;
    // Forms::show opens the window by its type, so the type is registered first. The registration
    // is cleared at the end of the test so that it does not carry over into others.
    Forms::add<frmSinavAyarlar>();
    QWidget anaPencere;
    // Puts the main window's middle at the screen's: 253 + 860 / 2 = 683, half of 1366, and 142 +
    // 615 / 2 is about 450, half of 900.
    anaPencere.resize(860, 615);
    anaPencere.move(253, 142);
    anaPencere.show();
    const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
    // The first round opens with the course-program options already shown; the second opens
    // without them and switches them on afterwards, when the window has to grow in place.
    for (const int getirme : {OGRENCI_KURUM_DATASINDAN, OGRENCI_OPTIKTEN}) {
        SCOPED_TRACE(getirme);
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_OGRENCI_GETIRME_SEKLI, getirme, sinav().get()));
        auto *w = Forms::show<frmSinavAyarlar>(&anaPencere);
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
        if (getirme == OGRENCI_KURUM_DATASINDAN) {
            // Two pixels in all allow for one pixel of rounding on each axis when the centres are
            // halved.
            EXPECT_LE((w->frameGeometry().center() - anaPencere.frameGeometry().center()).manhattanLength(),
                      2);
        } else {
            c<QComboBox>(w, u"cmbOgrencilerGetirmeSekli"_s)->setCurrentIndex(1);
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(c<QWidget>(w, u"fraOgrenciGetirmeSekli"_s)->isHidden());
        EXPECT_FALSE(c<QWidget>(w, u"cmdYgsBaglantisi"_s)->isHidden());
        EXPECT_LE(w->frameGeometry().height(), 900);
        // The minimum is checked besides the actual height, because a layout that needs more than
        // the screen could otherwise go unnoticed while the frame is cut down to fit.
        EXPECT_LE(w->minimumSizeHint().height(), 900);
        EXPECT_TRUE(ekran.contains(w->frameGeometry()))
            << w->frameGeometry().y() << " " << w->frameGeometry().height();
        // Closed in each round so that the next one gets a newly opened window that reads the
        // value written for it.
        Forms::closeAll();
    }
    Forms::clearRegistrations();
}

TEST_F(SinavPencereTest, CourseFolderCheckWarnsButKeepsThePath)
{
    gSinavTuru = SINAV_TURU_LYS;
    frmSinavAyarlar *w = new frmSinavAyarlar;
    EXPECT_FALSE(c<QPushButton>(w, u"cmdYgsBaglantisi"_s)->isHidden());
    auto *yol = c<QLineEdit>(w, u"txtKurumDataYol"_s);
    // The content is a single letter and no database, so the folder can only be accepted because
    // the file is present in it.
    writeFile(u"ogrenci/Ogrenci.mdb"_s, "x");
    writeFile(u"bos/x.txt"_s, "x");

    // Answers the folder dialog that the next press of the button would open.
    FileDialogs::setNextFolder(path(u"ogrenci"_s));
    c<QPushButton>(w, u"cmdVoskelDataYol"_s)->click();
    EXPECT_EQ(yol->text(), path(u"ogrenci"_s));
    {
        MsgBoxScript boxes;
        boxes.expect(
            u"Belitrilen yolda programın veritabanı bulunamadı. Lütfen yolu doğru verdiğinize emin olun!"_s);
        // The folder has a file in it, but not the one looked for. The window warns and takes the
        // path nevertheless.
        FileDialogs::setNextFolder(path(u"bos"_s));
        c<QPushButton>(w, u"cmdVoskelDataYol"_s)->click();
        EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
    }
    EXPECT_EQ(yol->text(), path(u"bos"_s));
    // Qt's folder dialog returns a null string when it is cancelled. The path already entered must
    // then stay.
    FileDialogs::setNextFolder(QString());
    c<QPushButton>(w, u"cmdVoskelDataYol"_s)->click();
    EXPECT_EQ(yol->text(), path(u"bos"_s));
    delete w;
}

// Follows the YGS link window through three modes. The file YGS_puan.ini marks the mode with
// hand-entered scores, so it may be removed only by a save that succeeds in another mode.
TEST_F(SinavPencereTest, YgsLinkWindowRefusesModeTwoWithoutExamsAndKeepsTheFile)
{
    gSinavTuru = SINAV_TURU_LYS;
    ASSERT_TRUE(ana.exec(u"INSERT INTO SabitBilgiler (SabitID, Yil) VALUES (1, '2011')"_s));
    ASSERT_TRUE(
        ana.exec(u"INSERT INTO Sinavlar (SinavID, SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) VALUES"
                 " (9, 1, 3, 'Deneme 3', '2011-10-01', 1), (12, 1, 4, 'Deneme 4', '2011-11-05', 1)"_s));
    // With this file present the window opens in the mode of hand-entered scores and fills the
    // score box from it.
    writeFile(u"YGS_puan.ini"_s, "200\r\n");

    frmYGSSinavBaglantisi w;
    auto *mod = c<QComboBox>(&w, u"cmbBaglantiSekli"_s);
    EXPECT_EQ(mod->currentText(), u"Elle girilen YGS Puanlarını Kullan"_s);
    EXPECT_EQ(c<QLineEdit>(&w, u"SabitPuan5"_s)->text(), u"200"_s);
    mod->setCurrentIndex(2);
    EXPECT_FALSE(c<QWidget>(&w, u"frameSinavDegerleri"_s)->isHidden());
    {
        MsgBoxScript boxes;
        boxes.expect(u"Lütfen puan hesabında kullanılacak YGS sınav/sınavlarını seçiniz."_s);
        c<QPushButton>(&w, u"cmdKaydet"_s)->click();
        EXPECT_EQ(boxes.titles(), QStringList{u"UYARI"_s});
    }
    // The refused save must not have touched the file; the accepted one further down removes it.
    EXPECT_TRUE(QFile::exists(path(u"YGS_puan.ini"_s)));

    auto *liste = c<QListWidget>(&w, u"lstYGSSinavlari"_s);
    ASSERT_EQ(liste->count(), 2);
    // The exam held last comes first, and the leading number is its SinavKod, 4, and not its
    // SinavID, 12.
    EXPECT_EQ(liste->item(0)->text(), u"4 (05.11.2011) - Deneme 4"_s);
    liste->item(0)->setCheckState(Qt::Checked);
    liste->item(1)->setCheckState(Qt::Checked);
    c<QPushButton>(&w, u"cmdKaydet"_s)->click();
    // What is stored are the ids, in the order of the list.
    EXPECT_EQ(ayar(GD_YGS_SINAVLARI), u"12,9"_s);
    EXPECT_EQ(ayar(GD_YGS_BAGLANTI_SEKLI), u"2"_s);
    EXPECT_FALSE(QFile::exists(path(u"YGS_puan.ini"_s)));

    mod->setCurrentIndex(1);
    // The blank stands in the place of the third digit and is stored as 0, so "12 .50" becomes
    // 120.50 and not 12.50. Boxes left alone are stored as 000.00.
    c<QLineEdit>(&w, u"mskTurkceNet"_s)->setText(u"12 .50"_s);
    c<QPushButton>(&w, u"cmdKaydet"_s)->click();
    EXPECT_EQ(ayar(GD_YGS_NET_TURKCE), u"120.50"_s);
    EXPECT_EQ(ayar(GD_YGS_NET_MATEMATIK), u"000.00"_s);

    // A second window shows that the value is read back from the file and is not just left over in
    // the first one.
    frmYGSSinavBaglantisi tekrar;
    EXPECT_EQ(c<QLineEdit>(&tekrar, u"mskTurkceNet"_s)->displayText(), u"120.50"_s);
}

TEST_F(SinavPencereTest, WeightWindowLoadsStandardValuesAndSavesEveryCell)
{
    // Without stored weights the window still has to offer its whole table. The save writes a row
    // for each cell, the empty ones too: 18 x 15 = 270.
    ASSERT_TRUE(sinav()->exec(u"DELETE FROM Katsayilar"_s));
    frmSinavKatsayiTanimlama w;
    EXPECT_EQ(w.windowTitle(), u"YGS Katsayılarının Girişi"_s);
    auto *grid = c<SpreadGrid>(&w, u"sprKatsayilar"_s);
    ASSERT_EQ(grid->MaxRows(), 18);
    ASSERT_EQ(grid->MaxCols(), 15);
    c<QPushButton>(&w, u"cmdKaydet"_s)->click();
    EXPECT_EQ(sinav()->scalar(u"SELECT COUNT(*) FROM Katsayilar"_s).toInt(), 270);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Standart değerleri yüklemek istiyor musunuz?"_s, vb::Yes);
        c<QPushButton>(&w, u"cmdDefault"_s)->click();
    }
    // The nine weights of row 7 add up to 100 by themselves (11 + 5 + 16 + 8 + 26 + 13 + 10 + 6 +
    // 5), so together with the sum check below its other six columns must come to 0.
    QStringList mf1;
    for (int col = 1; col <= 9; ++col)
        mf1.append(grid->GetText(7, col));
    EXPECT_EQ(mf1,
              (QStringList{u"11"_s, u"5"_s, u"16"_s, u"8"_s, u"26"_s, u"13"_s, u"10"_s, u"6"_s, u"5"_s}));
    for (int row = 1; row <= 18; ++row) {
        double toplam = 0;
        for (int col = 1; col <= 15; ++col)
            toplam += grid->GetText(row, col).toDouble();
        EXPECT_DOUBLE_EQ(toplam, 100.0) << "row " << row;
    }
    {
        MsgBoxScript boxes;
        boxes.expect(u"Standart değerleri"_s, vb::No);
        // Typed after the standard values were loaded, so a No that loaded them anyway would
        // overwrite the 99.
        grid->SetText(1, 1, u"99"_s);
        c<QPushButton>(&w, u"cmdDefault"_s)->click();
        EXPECT_EQ(grid->GetText(1, 1), u"99"_s);
    }
}

// Lowering a sub-subject cuts its own questions when the dialog is saved, while the group's count
// is written later, when the window is closed.
TEST_F(SinavPencereTest, SubSubjectDialogTrimsTheKeyAndClosingSetsTheParentCount)
{
    {
        std::unique_ptr<Db> db = sinav();
        // Subject 201 gets 17 questions in each of 2 booklets, 34 rows. Lowered to 15 it must keep
        // 30.
        ekleSorular(*db, 1, 201, 17, 2);
    }
    frmSinavGrupDersleriTanimlama w;
    w.setProperty("DersID", 2);
    w.setProperty("DersAdi", u"Sosyal Bilgiler"_s);
    w.setProperty("TestID", 1);
    // The count the group has at the opening. On closing, the window compares the sum of the grid
    // with it to decide whether there is anything to write.
    w.setProperty("SoruSayisi", 40);
    bool guncellendi = false;
    // Called after the group's count has been changed, so that whoever opened this window can
    // refresh its own display.
    w.ustDersGuncellendi = [&] { guncellendi = true; };
    w.show();
    auto *grid = c<SpreadGrid>(&w, u"sprDersler"_s);
    ASSERT_EQ(grid->MaxRows(), 3);
    // Column 3 of the grid holds the question count and column 4 the DersID.
    EXPECT_EQ(grid->GetText(1, 4), u"201"_s);
    grid->SetActiveCell(1, 1);

    // The officer is shown the questions the lower count deletes and agrees.
    MsgBoxScript boxes;
    boxes.expect(u"\nTarih dersinden:\nKitapçık A, B: 16–17. sorular (16–17. sıralar)\n"_s, vb::Yes);
    setModalHandler([&](QDialog *d) {
        auto *g = qobject_cast<frmSinavGrupDersGiris *>(d);
        EXPECT_NE(g, nullptr);
        d->show();
        EXPECT_EQ(d->windowTitle(), u"Ders Düzenleme"_s);
        EXPECT_EQ(g->txtSoruAdet->text(), u"17"_s);
        g->txtSoruAdet->setText(u"15"_s);
        g->cmdTamam->click();
        // Tamam has closed the dialog by now, so its own result is passed on and the window sees
        // the save as accepted.
        return int(d->result());
    });
    c<QPushButton>(&w, u"cmdDuzenle"_s)->click();
    std::unique_ptr<Db> db = sinav();
    // The last three digits of a SoruID are the question's number: these are questions 16 and 17
    // of subject 201.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Sorular WHERE SoruID IN (1201016, 1201017)"_s).toInt(), 0);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Sorular WHERE DersID = 201"_s).toInt(), 30);
    EXPECT_EQ(grid->GetText(1, 3), u"15"_s);

    // With 13 and 10 questions in the other two rows the group comes to 15 + 13 + 10 = 38.
    const int toplam = 15 + grid->GetText(2, 3).toInt() + grid->GetText(3, 3).toInt();
    c<QPushButton>(&w, u"cmdCikis"_s)->click();
    EXPECT_TRUE(guncellendi);
    EXPECT_EQ(db->scalar(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s).toInt(), toplam);
}

// Tarih lowered from 17 to 15 takes Sosyal Bilgiler from 40 to 38 questions while booklet B holds
// its question 1 at place 40: the dialog's save is refused by name, before any question of the
// cut, and stays open with the entry; neither count nor key changes, and closing the window writes
// nothing.
TEST_F(SinavPencereTest, SubSubjectCountTheGroupsKeyCannotTakeIsRefusedInTheDialog)
{
    {
        std::unique_ptr<Db> db = sinav();
        ekleSorular(*db, 1, 2, 40, 2);
        // 41 - SiraNo swaps the two ends of booklet B: question 1 moves to place 40 and question
        // 40 to place 1. Cutting the group to 38 would leave question 1 at a place that no longer
        // exists.
        ASSERT_TRUE(db->exec(u"UPDATE Sorular SET SiraNo = 41 - SiraNo WHERE Kitapcik = 2 AND SoruID IN "
                             "(102001, 102040)"_s));
    }
    // Turns the key and the counts into lines of text, so that a single comparison covers both
    // tables.
    const auto dokum = [this] {
        QStringList satirlar;
        for (const DbRow &r : sinav()->query(u"SELECT SoruID, Kitapcik, SiraNo FROM Sorular ORDER BY 1, 2"_s))
            satirlar << r.value(0).toString() + u'|' + r.value(1).toString() + u'|' + r.value(2).toString();
        for (const DbRow &r : sinav()->query(u"SELECT DersID, SoruSayisi FROM Dersler ORDER BY 1"_s))
            satirlar << r.value(0).toString() + u'|' + r.value(1).toString();
        return satirlar;
    };
    const QStringList once = dokum();
    frmSinavGrupDersleriTanimlama w;
    w.setProperty("DersID", 2);
    w.setProperty("DersAdi", u"Sosyal Bilgiler"_s);
    w.setProperty("TestID", 1);
    w.setProperty("SoruSayisi", 40);
    w.show();
    auto *grid = c<SpreadGrid>(&w, u"sprDersler"_s);
    ASSERT_EQ(grid->GetText(1, 3), u"17"_s);
    grid->SetActiveCell(1, 1);

    MsgBoxScript boxes;
    boxes.expect(u"Sosyal Bilgiler dersinin B kitapçığında 1. sorunun sırası 40; sıra 1 ile 38 arasında "
                 "olmalıdır."_s);
    // Judged inside the handler, while the dialog is still on the screen: it must be open, hold
    // the typed 15 and have the focus in the count box.
    bool acikKaldi = false;
    setModalHandler([&](QDialog *d) {
        auto *g = qobject_cast<frmSinavGrupDersGiris *>(d);
        EXPECT_NE(g, nullptr);
        d->show();
        g->txtSoruAdet->setText(u"15"_s);
        g->cmdTamam->click();
        acikKaldi = d->isVisible() && g->txtSoruAdet->text() == u"15"_s && d->focusWidget() == g->txtSoruAdet;
        return int(QDialog::Rejected);
    });
    c<QPushButton>(&w, u"cmdDuzenle"_s)->click();
    // A single box means that the refusal came before any question about the cut; a question would
    // have been a second one.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
    EXPECT_TRUE(boxes.texts().last().contains(u"'Cevap Anahtarı Girişi' ekranından"_s));
    EXPECT_TRUE(acikKaldi);
    EXPECT_EQ(grid->GetText(1, 3), u"17"_s);
    // The grid still adds up to the group's 40, so closing finds nothing to write.
    c<QPushButton>(&w, u"cmdCikis"_s)->click();
    EXPECT_EQ(dokum(), once);
}

// Adds a question type and then offers the same name again in another case.
TEST_F(SinavPencereTest, QuestionTypesAreAddedThroughTheDialog)
{
    frmSoruTuruTanimlama w;
    setModalHandler([&](QDialog *d) {
        auto *g = qobject_cast<frmSoruTuruGirisi *>(d);
        EXPECT_NE(g, nullptr);
        d->show();
        g->txtKod->setText(u"yrm"_s);
        g->txtAd->setText(u"Yorum'lu"_s);
        g->cmdTamam->click();
        MsgBoxScript boxes;
        boxes.expect(u"yorum'lu Soru Türü Adı Daha Önce Girilmiştir."_s);
        // The code differs from the first one, so the refusal can only come from the name, which
        // is compared without regard to case.
        g->txtKod->setText(u"X"_s);
        g->txtAd->setText(u"yorum'lu"_s);
        g->cmdTamam->click();
        return int(QDialog::Rejected);
    });
    c<QPushButton>(&w, u"cmdYeni"_s)->click();
    auto *grid = c<SpreadGrid>(&w, u"sprSoruTurleri"_s);
    ASSERT_EQ(grid->MaxRows(), 1);
    // The code stays as it was typed, unlike topic codes, which are turned into uppercase.
    EXPECT_EQ(grid->GetText(1, 1), u"yrm"_s);
    grid->SetActiveCell(1, 1);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Yorum'lu soru türünü silmek istediğinize emin misiniz?"_s, vb::Yes);
        c<QPushButton>(&w, u"cmdSil"_s)->click();
    }
    EXPECT_EQ(grid->MaxRows(), 0);
}

// Holds four entry dialogs to the same rules: the order of the Tab key, the captions, and Enter,
// which moves on from a filled box and stays in an empty one.
TEST_F(SinavPencereTest, EntryDialogsKeepTheirFieldsOrderAndEnterRule)
{
    frmKonuGiris konu;
    frmSoruTuruGirisi tur;
    frmSinavGrupDersGiris grup(nullptr);
    frmSinavTestGiris test;
    // What one dialog must show. boxes lists the input fields in Tab order, captions[i] is the
    // label of boxes[i], and maxLength is the limit of txtKod.
    struct Case
    {
        QDialog *dialog;
        QString title;
        QString heading;
        QStringList boxes;
        QStringList captions;
        int maxLength;
    };
    const Case cases[] = {
        {&konu,
         u"Yeni Konu Girişi"_s,
         u"Yeni Konu Ekle"_s,
         {u"txtKod"_s, u"txtAd"_s},
         {u"Konu Kodu :"_s, u"Konu Adı :"_s},
         10},
        {&tur,
         u"Yeni Soru Türü Girişi"_s,
         u"Yeni Soru Türü Ekle"_s,
         {u"txtKod"_s, u"txtAd"_s},
         {u"Soru Türü Kodu :"_s, u"Soru Türü Adı :"_s},
         10},
        {&grup,
         u"Yeni Kayıt"_s,
         u"Yeni Ders Ekle"_s,
         {u"txtKod"_s, u"txtAd"_s, u"txtSoruAdet"_s},
         {u"Ders Kodu :"_s, u"Ders Adı :"_s, u"Soru Sayısı :"_s},
         20},
        {&test,
         u"Yeni Kayıt"_s,
         u"Yeni Test Ekle"_s,
         {u"txtKod"_s, u"txtAd"_s},
         {u"Test Kodu :"_s, u"Test Adı :"_s},
         0},
    };
    // Sends the key straight to the box, so the test does not rely on the platform giving the
    // dialog the keyboard. The dialog's own focusWidget() is read below for the same reason.
    const auto enter = [](QWidget *w) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    };
    for (const Case &k : cases) {
        QDialog *d = k.dialog;
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        EXPECT_EQ(d->windowTitle(), k.title);
        EXPECT_EQ(c<QLabel>(d, u"lblBaslik"_s)->text(), k.heading);
        EXPECT_EQ(c<QPushButton>(d, u"cmdTamam"_s)->text(), u"Tamam"_s);
        EXPECT_EQ(c<QPushButton>(d, u"cmdIptal"_s)->text(), u"İptal"_s);
        auto *form = d->findChild<QFormLayout *>();
        ASSERT_NE(form, nullptr);

        QStringList order;
        QWidget *first = c<QLineEdit>(d, k.boxes.first());
        // The focus chain is a ring, so the walk stops when it is about to return to the first
        // box. The limit of 10 ends it even if the ring never led back there.
        for (QWidget *w = first; order.size() < 10; w = w->nextInFocusChain()) {
            // The chain also contains labels and containers; those that Tab does not stop at are
            // left out.
            if (w->focusPolicy() & Qt::TabFocus)
                order << w->objectName();
            if (w->nextInFocusChain() == first)
                break;
        }
        EXPECT_EQ(order, (k.boxes + QStringList{u"cmdTamam"_s, u"cmdIptal"_s}));

        for (int i = 0; i < k.boxes.size(); ++i) {
            auto *box = c<QLineEdit>(d, k.boxes[i]);
            EXPECT_EQ(qobject_cast<QLabel *>(form->labelForField(box))->text(), k.captions[i]);
            box->setFocus();
            box->clear();
            enter(box);
            if (box->objectName() == u"txtSoruAdet") {
                // An empty count reads as 0, which is a count.
                EXPECT_EQ(d->focusWidget()->objectName(), u"cmdTamam"_s);
                // Enter has just moved the focus to Tamam, so it is put back before the filled box
                // is tried.
                box->setFocus();
            } else {
                EXPECT_EQ(d->focusWidget(), box) << "an empty box keeps the focus";
            }
            box->setText(u"1"_s);
            enter(box);
            // After the last box comes Tamam: in the group dialog txtKod leads to txtAd, that to
            // txtSoruAdet, and that to cmdTamam.
            const QString next = i + 1 < k.boxes.size() ? k.boxes[i + 1] : u"cmdTamam"_s;
            EXPECT_EQ(d->focusWidget()->objectName(), next);
        }
        if (k.maxLength > 0) { // 0: the test window's limits belong to its own tests
            EXPECT_EQ(c<QLineEdit>(d, u"txtKod"_s)->maxLength(), k.maxLength);
        }
        d->hide();
    }
}

// Insert, Return and Delete pressed in the grid must do what the window's buttons for new, edit
// and delete do.
TEST_F(SinavPencereTest, RecordListsAddEditAndDeleteFromTheKeyboard)
{
    ASSERT_TRUE(ana.exec(u"INSERT INTO SoruTurleri (SoruTurKod, SoruTurAd) VALUES ('YRM', 'Yorum')"_s));
    frmSoruTuruTanimlama w;
    auto *grid = c<SpreadGrid>(&w, u"sprSoruTurleri"_s);
    ASSERT_EQ(grid->MaxRows(), 1);
    grid->SetActiveCell(1, 1);
    QList<int> acilanlar;
    setModalHandler([&](QDialog *d) {
        auto *g = qobject_cast<frmSoruTuruGirisi *>(d);
        EXPECT_NE(g, nullptr);
        // -1 records a dialog of another type, so the checks below fail instead of the handler
        // reading through a null pointer.
        acilanlar << (g ? g->ID : -1);
        return int(QDialog::Rejected);
    });
    const auto tus = [grid](int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid, &press);
    };
    tus(Qt::Key_Insert);
    tus(Qt::Key_Return);
    ASSERT_EQ(acilanlar.size(), 2);
    // Insert opens the dialog with ID 0, a new record, and Return with the id of the active row.
    EXPECT_EQ(acilanlar[0], 0);
    EXPECT_GT(acilanlar[1], 0);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Yorum soru türünü silmek istediğinize emin misiniz?"_s, vb::No);
        tus(Qt::Key_Delete);
    }
    EXPECT_EQ(grid->MaxRows(), 1);
}

TEST_F(SinavPencereTest, YgsLinkNetBoxesSelectTheirTextAndAnUnreadableExamListEndsTheProgram)
{
    gSinavTuru = SINAV_TURU_LYS;
    // Mode 1 uses fixed nets, so the frame with the net boxes is shown and one of them can take
    // the focus.
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_YGS_BAGLANTI_SEKLI, 1, sinav().get()));
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_YGS_NET_FEN, u"012.50"_s, sinav().get()));
    {
        frmYGSSinavBaglantisi w;
        w.show();
        // The window is made the active one outright: a platform without a window manager
        // (offscreen) activates none by itself, and the test must run there too.
        QApplication::setActiveWindow(&w);
        auto *fen = c<QLineEdit>(&w, u"mskFenNet"_s);
        fen->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QApplication::processEvents(); // the selection follows the focus
        ASSERT_EQ(QApplication::focusWidget(), fen);
        // The whole text is selected on entry, so typing replaces the old net.
        EXPECT_EQ(fen->selectionStart(), 0);
        EXPECT_EQ(fen->selectedText(), u"012.50"_s);
    }

    // Without its table the exam list cannot be read. The window loads the list while it is being
    // built, so the box script and the catcher have to exist before it does.
    ASSERT_TRUE(ana.exec(u"DROP TABLE Sinavlar"_s));
    MsgBoxScript boxes;
    boxes.expect(u"frmYGSSinavBaglantisi.SinavlariYukle"_s);
    // Counts the attempt to end the program and lets the test go on after it.
    ProgramEndCatcher end;
    frmYGSSinavBaglantisi w;
    EXPECT_EQ(boxes.titles(), QStringList{u"Genel HATA"_s});
    EXPECT_EQ(end.count(), 1);
}

TEST_F(SinavPencereTest, SettingsWindowEndsTheProgramWhenTheLayoutsCannotBeRead)
{
    // Renaming one column makes the query for the layouts fail while the rest of the exam's file
    // stays readable.
    ASSERT_TRUE(sinav()->exec(u"ALTER TABLE OptikFormlar RENAME COLUMN FormAd TO EskiAd"_s));
    MsgBoxScript boxes;
    boxes.expect(u"frmSinavAyarlar.OptikFormlariComboyaDoldur"_s);
    ProgramEndCatcher end;
    // The end of the program is caught, so the constructor returns and the window still has to be
    // deleted.
    frmSinavAyarlar *w = new frmSinavAyarlar;
    EXPECT_EQ(boxes.titles(), QStringList{u"Genel HATA"_s});
    EXPECT_EQ(end.count(), 1);
    delete w;
}

TEST_F(SinavPencereTest, SubSubjectWindowIgnoresHeaderClicksAndAnUnchangedSum)
{
    frmSinavGrupDersleriTanimlama w;
    w.setProperty("DersID", 2);
    w.setProperty("DersAdi", u"Sosyal Bilgiler"_s);
    w.setProperty("TestID", 1);
    w.show();
    auto *grid = c<SpreadGrid>(&w, u"sprDersler"_s);
    int toplam = 0;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        toplam += grid->GetText(r, 3).toInt();
    ASSERT_GT(toplam, 0);
    // Set to the very sum of the grid, so that the window has no difference to report when it
    // closes.
    w.setProperty("SoruSayisi", toplam);

    int acilis = 0;
    setModalHandler([&](QDialog *) {
        ++acilis;
        return int(QDialog::Rejected);
    });
    // A 0 in either position is a header, where there is no sub-subject to edit. The double click
    // on a real cell further down opens the dialog once.
    emit grid->DblClick(0, 1);
    emit grid->DblClick(1, 0);
    EXPECT_EQ(acilis, 0);
    grid->SetActiveCell(2, 1);
    emit grid->DblClick(2, 2);
    EXPECT_EQ(acilis, 1);

    // The parent's count already is the sum: nothing is written and the subjects window is left alone.
    ASSERT_TRUE(sinav()->exec(u"UPDATE Dersler SET SoruSayisi = 99 WHERE DersID = 2"_s));
    bool guncellendi = false;
    w.ustDersGuncellendi = [&] { guncellendi = true; };
    c<QPushButton>(&w, u"cmdCikis"_s)->click();
    EXPECT_FALSE(guncellendi);
    EXPECT_EQ(sinav()->scalar(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s).toInt(), 99);
}

// Adds, deletes one and deletes all question types, checking the icon, buttons and default answer
// of the boxes on the way.
TEST_F(SinavPencereTest, QuestionTypeWindowDeletesARowAndThenAllTypes)
{
    ASSERT_TRUE(ana.exec(u"INSERT INTO SoruTurleri (SoruTurKod, SoruTurAd) VALUES"
                         " ('A', 'Bilgi'), ('B', 'Yorum'), ('C', 'Uygulama')"_s));
    frmSoruTuruTanimlama w;
    auto *grid = c<SpreadGrid>(&w, u"sprSoruTurleri"_s);
    ASSERT_EQ(grid->MaxRows(), 3);

    // A new type is listed behind the dialog, which stays open with empty boxes.
    setModalHandler([&](QDialog *d) {
        auto *g = qobject_cast<frmSoruTuruGirisi *>(d);
        EXPECT_NE(g, nullptr);
        d->show();
        g->txtKod->setText(u"D"_s);
        g->txtAd->setText(u"Analiz"_s);
        g->cmdTamam->click();
        // Read while the dialog is still open: the list is refreshed at each save and not when the
        // dialog closes.
        EXPECT_EQ(grid->MaxRows(), 4);
        EXPECT_EQ(grid->GetText(4, 2), u"Analiz"_s);
        EXPECT_TRUE(g->txtKod->text().isEmpty());
        EXPECT_TRUE(g->txtAd->text().isEmpty());
        EXPECT_TRUE(d->isVisible());
        return int(QDialog::Rejected);
    });
    c<QPushButton>(&w, u"cmdYeni"_s)->click();

    grid->SetActiveCell(4, 1);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Analiz soru türünü silmek istediğinize emin misiniz?"_s, vb::Yes);
        c<QPushButton>(&w, u"cmdSil"_s)->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown().at(0).icon(), int(vb::Question));
        // With No as the default a stray Enter deletes nothing.
        EXPECT_EQ(boxes.shown().at(0).defaultAnswer(), int(vb::No));
    }
    EXPECT_EQ(grid->MaxRows(), 3);
    // Row 4 was both the active and the last row. Its deletion must not leave the active cell on a
    // row that no longer exists.
    EXPECT_EQ(grid->ActiveRow(), 3) << "the new last row";

    {
        MsgBoxScript boxes;
        boxes.expect(u"Sisteme Ait Tüm Soru Türlerini Silmek İstediğinize Emin misiniz?"_s, vb::No);
        c<QPushButton>(&w, u"cmdTumunuSil"_s)->click();
        EXPECT_EQ(boxes.count(), 1) << "No shows nothing further";
    }
    EXPECT_EQ(ana.scalar(u"SELECT COUNT(*) FROM SoruTurleri"_s).toInt(), 3);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Sisteme Ait Tüm Soru Türlerini"_s, vb::Yes);
        // Yes leads to a second box that reports the result, and the checks below want it plain:
        // no icon, an OK button alone and another title than the warnings have.
        boxes.expect(u"Sisteme Ait Tüm Soru Türleri Silinmiştir."_s);
        c<QPushButton>(&w, u"cmdTumunuSil"_s)->click();
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.shown().at(1).icon(), 0);
        EXPECT_EQ(boxes.shown().at(1).buttons(), int(vb::OKOnly));
        EXPECT_NE(boxes.shown().at(1).title, u"DİKKAT"_s);
    }
    EXPECT_EQ(ana.scalar(u"SELECT COUNT(*) FROM SoruTurleri"_s).toInt(), 0);
    EXPECT_EQ(grid->MaxRows(), 0);
}

TEST_F(SinavPencereTest, SettingsWindowKeepsALayoutItDoesNotListAndExitSavesNothing)
{
    gOptikFormID = 2; // the LYS layout, not listed for a YGS exam
    gKitapcikSayisi = 4;
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_OPTIK_FORM, u"2"_s, sinav().get()));
    const QString kitapcik = ayar(GD_KITAPCIK_SAYISI);
    // The file must not hold 3 beforehand, or the 3 expected after the save at the end would prove
    // nothing.
    ASSERT_NE(kitapcik, u"3"_s);
    auto *w = new frmSinavAyarlar;
    auto *form = c<QComboBox>(w, u"cmbOptikForm"_s);
    EXPECT_GT(form->count(), 0);
    // Nothing is selected for a layout that is not listed. The save further down must read this as
    // "leave it" and keep the stored 2.
    EXPECT_EQ(form->currentIndex(), -1);

    // Index 2 is 3 booklets. Leaving through cmdCikis drops the choice, and both memory and the
    // file keep what they had.
    c<QComboBox>(w, u"cmbKitapcikAdet"_s)->setCurrentIndex(2);
    c<QPushButton>(w, u"cmdCikis"_s)->click();
    EXPECT_EQ(gKitapcikSayisi, 4);
    EXPECT_EQ(ayar(GD_KITAPCIK_SAYISI), kitapcik);
    delete w;

    w = new frmSinavAyarlar;
    c<QComboBox>(w, u"cmbKitapcikAdet"_s)->setCurrentIndex(2);
    c<QPushButton>(w, u"cmdKaydet"_s)->click();
    EXPECT_EQ(ayar(GD_OPTIK_FORM), u"2"_s);
    EXPECT_EQ(ayar(GD_KITAPCIK_SAYISI), u"3"_s);
    EXPECT_EQ(gOptikFormID, 2);
    delete w;
}

TEST_F(SinavPencereTest, SettingsWindowTreatsTheSameNumberInAnotherYearAsAnotherExam)
{
    gYanlisDogruOrani = 4;
    frmSinavAyarlar w;
    auto *kacYanlis = c<QComboBox>(&w, u"cmbKacYanlis"_s);
    EXPECT_EQ(kacYanlis->currentText(), u"4"_s);
    // Kept to show later, when the year is 2011 again, that the refused save did not reach that
    // year's exam.
    const QString onceki = ayar(GD_KAC_YANLIS);

    // The year changed without a notice reaching the window: the save refuses and reloads.
    kacYanlis->setCurrentIndex(1);
    // The exam's number stays the same and only the year differs, so a window that compared
    // numbers alone would save into the wrong exam.
    gYil = 2012;
    {
        MsgBoxScript boxes;
        boxes.expect(u"Aktif sınav değiştiği"_s);
        c<QPushButton>(&w, u"cmdKaydet"_s)->click();
    }
    EXPECT_EQ(gYanlisDogruOrani, 4);
    EXPECT_EQ(kacYanlis->currentText(), u"4"_s);
    EXPECT_NE(ayar(GD_KAC_YANLIS), u"1"_s);

    // A year change that is announced with a change nobody asked about: the window asks whether
    // it closes without it, and closed it shows the exam active now.
    kacYanlis->setCurrentIndex(1);
    // Again set without asking the window first, which leaves it with an unsaved change for an
    // exam that is no longer active.
    gYil = 2011;
    EXPECT_EQ(ayar(GD_KAC_YANLIS), onceki);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Etkin sınav değişti"_s, vb::Yes);
        // Tells the open windows that the active exam changed. It is too late for a Cancel, so the
        // window can merely ask about its change and then reload.
        SinavBaglami::instance().bildir();
        EXPECT_FALSE(boxes.pending());
    }
    EXPECT_EQ(kacYanlis->currentText(), u"4"_s);
    // The window now holds the exam that is active, so this save goes through without a warning.
    c<QPushButton>(&w, u"cmdKaydet"_s)->click();
    EXPECT_EQ(ayar(GD_KAC_YANLIS), u"4"_s);
}

TEST_F(SinavPencereTest, YgsLinkWindowShowsTheStoredModeWithItsFrameOnly)
{
    gSinavTuru = SINAV_TURU_LYS;
    ASSERT_TRUE(ana.exec(u"INSERT INTO SabitBilgiler (SabitID, Yil) VALUES (1, '2011')"_s));
    ASSERT_TRUE(
        ana.exec(u"INSERT INTO Sinavlar (SinavID, SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) VALUES"
                 " (9, 1, 3, 'Deneme 3', '2011-10-01', 1), (10, 1, 5, 'Deneme 5', '2011-10-15', 1),"
                 " (12, 1, 4, 'Deneme 4', '2011-11-05', 1)"_s));
    // 99 is the id of no exam and 10 is an exam that was not chosen: neither may be ticked.
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_YGS_SINAVLARI, u"9,99,12"_s, sinav().get()));
    // frameSabitPuan belongs to none of the four stored modes below, so it has to stay hidden in
    // each case.
    const QString frames[] = {u"frameSabitDegerler"_s, u"frameSinavDegerleri"_s, u"frameOSYMSonuclari"_s,
                              u"frameSabitPuan"_s};
    struct Case
    {
        int stored;
        QString text;
        QString frame; // the one frame shown, "" for none
    };
    const Case cases[] = {
        {0, u"YGS Sonuçlarını Dahil Etme"_s, QString()},
        {1, u"Sabit YGS Değerleri Kullan"_s, u"frameSabitDegerler"_s},
        {2, u"Yapılan YGS Sınavlarının Değerlerini Kullan"_s, u"frameSinavDegerleri"_s},
        {3, u"ÖSYM Tarafından Açıklanan Sonuçları Kullan"_s, u"frameOSYMSonuclari"_s},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.stored);
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_YGS_BAGLANTI_SEKLI, k.stored, sinav().get()));
        frmYGSSinavBaglantisi w;
        EXPECT_EQ(c<QComboBox>(&w, u"cmbBaglantiSekli"_s)->currentText(), k.text);
        for (const QString &f : frames)
            EXPECT_EQ(!c<QWidget>(&w, f)->isHidden(), f == k.frame) << f.toStdString();
        // Only mode 2 marks its stored exams; an id no longer listed is skipped.
        auto *liste = c<QListWidget>(&w, u"lstYGSSinavlari"_s);
        // Holds the ids in the order of the list, newest exam first, which is why 12 comes before
        // 9 although the file has them the other way round.
        QList<int> isaretli;
        for (int i = 0; i < liste->count(); ++i)
            if (liste->item(i)->checkState() == Qt::Checked)
                isaretli << liste->item(i)->data(Qt::UserRole).toInt();
        // The ids are stored in the file in all four cases, but they may show up as ticks in mode
        // 2 alone.
        const QList<int> beklenen = k.stored == 2 ? QList<int>{12, 9} : QList<int>();
        EXPECT_EQ(isaretli, beklenen);
    }
}

// A save while another program writes to the exam's file: the box says the settings were not saved
// and why (the file is busy, and what to do), once; nothing is written.
TEST_F(SinavPencereTest, SettingsWindowSaveOnABusyFileSaysItIsBusy)
{
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_KITAPCIK_SAYISI, u"1"_s, sinav().get()));
    gKitapcikSayisi = 1;
    frmSinavAyarlar w;
    c<QComboBox>(&w, u"cmbKitapcikAdet"_s)->setCurrentIndex(1);
    {
        // The lock is taken after the window has loaded and is released at the end of the block,
        // so it is the save alone that meets a busy file.
        const BaskaProgramKilidi kilit(KorvenModule::SinavMDBYolu(gSinavID), BaskaProgramKilidi::Yazma);
        MsgBoxScript boxes;
        // Any box is accepted, so an unexpected second one is counted and its text printed by the
        // check below.
        boxes.allowAny();
        basimda([&] { c<QPushButton>(&w, u"cmdKaydet"_s)->click(); });
        ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u"\n---\n"_s).toStdString();
        EXPECT_EQ(boxes.texts().first(), u"Sınav ayarları kaydedilemedi!\r\n"_s + kMesgulDosya);
        EXPECT_EQ(boxes.shown().first().icon(), vb::Critical);
    }
    // Read once the lock is gone: the save that failed must not have left the new count of 2
    // behind.
    EXPECT_EQ(ayar(GD_KITAPCIK_SAYISI), u"1"_s);
}

// A save that fails leaves memory, and the window, as the exam's file holds it: the program (and
// the next scoring run after a restart) goes by the file, so neither memory nor the window may keep
// values the file never took.
// Whether memory held the file's values before, or another program had changed the file since.
TEST_F(SinavPencereTest, SettingsWindowSaveThatFailsLeavesMemoryAsTheFileHoldsIt)
{
    // dosyada is the ratio in the file at the time of the save. With "5" the file has moved on
    // since the window loaded 4.
    struct Durum
    {
        const char *ad;
        QString dosyada; // the ratio in the file when the window saves
    };
    const Durum durumlar[] = {{"memory as the file", u"4"_s}, {"file changed by another program", u"5"_s}};
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        gYanlisDogruOrani = 4;
        gKitapcikSayisi = 1;
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_KAC_YANLIS, u"4"_s, sinav().get()));
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_KITAPCIK_SAYISI, u"1"_s, sinav().get()));
        frmSinavAyarlar w;
        // Written after the window was built, so the window still shows 4 whatever the file now
        // holds.
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_KAC_YANLIS, d.dosyada, sinav().get()));
        // Refuses each update of a setting. It is created after the test's own writes, which it
        // would refuse as well, and dropped at the end of the round so that the next one can
        // prepare its values.
        ASSERT_TRUE(sinav()->exec(u"CREATE TRIGGER ayarRed BEFORE UPDATE ON GenelDegerler "
                                  "BEGIN SELECT RAISE(ABORT, 'kilitli'); END"_s));
        // The officer leaves the ratio alone: one the file changed too is refused before any write.
        c<QComboBox>(&w, u"cmbPuanGorunumu"_s)
            ->setCurrentIndex(1 - c<QComboBox>(&w, u"cmbPuanGorunumu"_s)->currentIndex());
        c<QComboBox>(&w, u"cmbKitapcikAdet"_s)->setCurrentIndex(1);
        {
            MsgBoxScript boxes;
            boxes.expect(u"Sınav ayarları kaydedilemedi!"_s);
            c<QPushButton>(&w, u"cmdKaydet"_s)->click();
            EXPECT_EQ(boxes.count(), 1);
        }
        EXPECT_EQ(ayar(GD_KAC_YANLIS), d.dosyada);
        EXPECT_EQ(ayar(GD_KITAPCIK_SAYISI), u"1"_s);
        // Memory held 4 before the save. In the second case it must now be 5: a failed save still
        // brings memory in line with the file.
        EXPECT_EQ(gYanlisDogruOrani, d.dosyada.toInt());
        EXPECT_EQ(gKitapcikSayisi, 1);
        // The window shows what is in force, never the typed values the file did not take.
        EXPECT_EQ(c<QComboBox>(&w, u"cmbKacYanlis"_s)->currentText(), d.dosyada);
        EXPECT_EQ(c<QComboBox>(&w, u"cmbKitapcikAdet"_s)->currentText(), u"1"_s);
        ASSERT_TRUE(sinav()->exec(u"DROP TRIGGER ayarRed"_s));
    }
}

} // namespace
