// The result spreadsheet window: classes at load and after an exam change, the export's quiet
// ends (Cancel, no ticked class), a file that cannot be written, and a written file opened once.

#include "../../reports/SonucListesiFixture.h"
#include "../XlsxOkuyucu.h"
#include "IlerlemeGozlemi.h"
#include "IlerlemeSirasi.h"
#include "IplikYok.h"
#include "MsgBoxScript.h"
#include "ReferenceFile.h"

#include "core/Shell.h"
#include "core/SinavBaglami.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/frmIslem.h"
#include "lists/SonucTablosu.h"
#include "lists/ui/FrmExceleBilgiAktar.h"
#include "scoring/PuanHesabiModule.h"
#include "core/KorvenModule.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <numeric>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

class FrmExceleBilgiAktarTest : public SonucListesiTest
{
protected:
    void SetUp() override
    {
        SonucListesiTest::SetUp();
        FileDialogs::clearQueuedAnswers();
        Shell::setHandler([this](const Shell::Request &r) {
            acilanlar << r.target;
            return true;
        });
    }
    void TearDown() override
    {
        EXPECT_FALSE(FileDialogs::hasQueuedAnswers());
        Shell::setHandler({});
        SonucListesiTest::TearDown();
    }
    // Three scored students of two classes.
    void ikiSinif()
    {
        cevap(ogrenci(2, u"Ali"_s, u"Kaya"_s, u"9'"_s, u"A"_s), 1, 10, 0, 10.0);
        cevap(ogrenci(1, u"Can"_s, u"Ak"_s, u"10"_s, u"B"_s), 1, 12, 4, 11.0);
        cevap(ogrenci(3, u"Ece"_s, u"Us"_s, u"10"_s, u"B"_s), 1, 8, 0, 8.0);
    }
    QString yol(const QString &ad) const { return QDir(gProgramYolu).filePath(ad); }
    QStringList acilanlar;
};

TEST_F(FrmExceleBilgiAktarTest, ExportsTheTickedClassesInTheChosenOrderAndOpensTheFileOnce)
{
    ikiSinif();
    FrmExceleBilgiAktar w;
    EXPECT_EQ(w.windowTitle(), u"Excel Dosyasına Bilgi Aktar"_s);
    EXPECT_EQ(w.LblSinavTuru->text(), u"YGS"_s);
    ASSERT_EQ(w.SpSinif->MaxRows(), 2);
    EXPECT_EQ(w.SpSinif->GetText(1, 2), u"10B"_s);
    EXPECT_EQ(w.SpSinif->GetText(2, 2), u"9'A"_s);
    EXPECT_TRUE(w.OpNumara->isChecked());
    EXPECT_FALSE(w.ChkSinif->isChecked());
    EXPECT_TRUE(w.SpOgrenci->isHidden());

    // A name without an extension gets ".xlsx"; every class in class order, by surname.
    w.OpSoyadi->click();
    w.ChkSinif->click();
    FileDialogs::setNextSaveFile(yol(u"sonuclar"_s));
    w.CmdExcel->click();
    EXPECT_EQ(FileDialogs::shownDialogs(), QStringList{u"save:Excel Dosyasına Bilgi Aktar"_s});
    ASSERT_EQ(acilanlar, QStringList{yol(u"sonuclar.xlsx"_s)});
    XlsxOkuyucu::Sayfa s = XlsxOkuyucu::oku(yol(u"sonuclar.xlsx"_s));
    EXPECT_EQ(s.ad, u"KORVEN"_s);
    ASSERT_EQ(s.satirSayisi(), 4);
    EXPECT_EQ(s.hucre(1, 1), u"Numara"_s);
    EXPECT_EQ(s.hucre(1, 103), u"Toplam\r\nNet"_s);
    EXPECT_EQ((QStringList{s.hucre(2, 3), s.hucre(3, 3), s.hucre(4, 3)}),
              (QStringList{u"Ak"_s, u"Us"_s, u"Kaya"_s}));
    EXPECT_EQ(s.hucre(4, 4), u"9'A"_s);

    // Only the class with the apostrophe, by number.
    w.SpSinif->SetText(1, 1, u"0"_s);
    w.OpNumara->click();
    FileDialogs::setNextSaveFile(yol(u"LysYgsTestBilgiler.xlsx"_s));
    w.CmdExcel->click();
    ASSERT_EQ(acilanlar.size(), 2);
    s = XlsxOkuyucu::oku(acilanlar.last());
    ASSERT_EQ(s.satirSayisi(), 2);
    EXPECT_EQ(s.hucre(2, 2), u"Ali"_s);
}

// The file as the window has always written it: the sheet, its shared texts and its formats are
// those of the reference, written before the export wrote straight from the exam's file. The
// rows hold what tells the cells apart: nets and scores rounded on their decimals, a negative
// net, a rank with a fraction, rows missing, answers and keys of two booklets, Turkish names
// sorted with ties, in two orders.
TEST_F(FrmExceleBilgiAktarTest, TheFileHoldsTheCellsTheSheetAlwaysHeld)
{
    auto sql = [&](const QString &q, const QVariantList &p = {}) {
        EXPECT_TRUE(db->exec(q, p)) << db->lastError().toStdString();
    };
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= 20; ++i)
            sql(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (?, ?, 1, ?, ?)"_s,
                {900000 + k * 100 + i, k, i, i == 4 ? u"İ"_s : QString(QChar(u'A' + (i + k) % 5))});
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, 2, db.get()));
    const int a = ogrenci(12, u"Şule"_s, u"Çelik"_s, u"10"_s, u"B"_s, u"5551"_s, u"5552"_s);
    const int b = ogrenci(3, u"İsmail"_s, u"Öz"_s, u"9'"_s, u"A"_s);
    const int c = ogrenci(3, u"Ilgın"_s, u"Çelik"_s, u"10"_s, u"B"_s);
    const int d = ogrenci(150000, u"Can"_s, u"Ak"_s, u"9'"_s, u"A"_s);
    ogrenci(7, u"Ece"_s, u"Us"_s, u"10"_s, u"B"_s);
    const QString cevapSql = u"INSERT INTO Cevaplar (OgrenciID, DersID, Kitapcik, Dogru, Yanlis, Bos, Net, "
                             u"Cevaplar) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s;
    sql(cevapSql, {a, 1, 2, 12, 4, 4, 10.333333, u"ABCDE ABCDEABCDEABCD"_s});
    sql(cevapSql, {a, 301, 1, 2, 13, 5, -1.25, u"EEEE"_s});
    sql(cevapSql, {b, 1, 1, 20, 0, 0, 19.995, QVariant()});
    sql(cevapSql, {c, 1, 3, 5, 5, 10, 0.0, u"A"_s});
    sql(cevapSql, {d, 402, QVariant(), 7, 2, 1, 6.5, u"BB"_s});
    puanlanmisIsaretle(*db);
    puan(a, 1, 188.5, 7, 1200);
    puan(a, 2, 201.12345, 7.5, QVariant());
    puan(b, 1, u"x"_s, u"y"_s, 3);
    puan(d, 6, 99.9995, 1, 1);
    FrmExceleBilgiAktar w;
    QString dokum;
    const struct
    {
        QRadioButton *sira;
        bool sinif;
        QString ad;
    } disaAktarimlar[] = {{w.OpSoyadi, true, u"soyadi-sinif"_s}, {w.OpNumara, false, u"numara"_s}};
    for (const auto &e : disaAktarimlar) {
        e.sira->click();
        if (w.ChkSinif->isChecked() != e.sinif)
            w.ChkSinif->click();
        FileDialogs::setNextSaveFile(yol(e.ad + u".xlsx"_s));
        w.CmdExcel->click();
        ASSERT_EQ(acilanlar.size(), 1);
        dokum += u"# "_s + e.ad + u'\n';
        for (const char *parca : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml"}) {
            const QString xml = QString::fromUtf8(XlsxOkuyucu::girdi(acilanlar.takeFirst(), parca));
            acilanlar.prepend(yol(e.ad + u".xlsx"_s));
            ASSERT_FALSE(xml.isEmpty()) << parca;
            dokum += u"## "_s + QString::fromLatin1(parca) + u'\n';
            dokum += QString(xml).replace(u"><"_s, u">\n<"_s) + u'\n';
        }
        acilanlar.clear();
    }
    expectMatchesReference(dokum, u"result_spreadsheet_file"_s);
}

// The file's cells and the on-screen sheet's rows are what each student's own reading
// (SatirOku) gives, over more students than one reading of the sheet takes: a subject without
// its row, a subject and a score type with two rows (the first counts), a student without any
// result, nets and scores to round.
TEST_F(FrmExceleBilgiAktarTest, TheFileAndTheSheetHoldWhatEachStudentsOwnReadingGives)
{
    auto sql = [&](const QString &q, const QVariantList &p = {}) {
        EXPECT_TRUE(db->exec(q, p)) << db->lastError().toStdString();
        return int(db->lastInsertId());
    };
    const QString ogrenciSql =
        u"INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo) VALUES (?, ?, ?, ?, ?, ?)"_s;
    const QString cevapSql = u"INSERT INTO Cevaplar (OgrenciID, DersID, Kitapcik, Dogru, Yanlis, Bos, Net, "
                             u"Cevaplar) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const QString puanSql =
        u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum) VALUES (?, ?, ?, ?, ?)"_s;
    for (int i = 1; i <= 20; ++i)
        sql(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (?, 1, 1, ?, ?)"_s,
            {900000 + i, i, QString(QChar(u'A' + i % 5))});
    puanlanmisIsaretle(*db);
    ASSERT_TRUE(db->write([&] {
        for (int i = 1; i <= 700; ++i) {
            const int id = sql(ogrenciSql, {i * 7 % 701, u"Ad%1"_s.arg(i), u"Soyad"_s,
                                            i % 3 ? u"10"_s : u"11"_s, i % 2 ? u"A"_s : u"B"_s, u"1234"_s});
            if (i % 50 == 0)
                continue; // no result at all
            sql(cevapSql, {id, 1, 1, i % 21, 3, 20 - i % 21 - 3, i / 3.0 - 2, u"ABCDE"_s});
            if (i % 4 == 0)
                sql(cevapSql, {id, 1, 1, 1, 1, 18, 0.25, u"EDCBA"_s}); // a second row: the first counts
            if (i % 5)
                sql(cevapSql, {id, 301, 1, 2, 1, 1, 1.75, QVariant()}); // others without 301
            sql(puanSql, {id, 1, 100 + i / 7.0, i % 30, i});
            if (i % 6 == 0)
                sql(puanSql, {id, 1, 50.0, 1, 1}); // a second row
            if (i % 9 == 0)
                sql(puanSql, {id, 2, 99.9995, QVariant(), 3});
        }
        return true;
    }));
    sonuclariKaydet(*db);

    // What each student's own reading gives, in the export's order (by number).
    QList<SinifListesi::Sinif> siniflar;
    ASSERT_TRUE(SinifListesi::Oku(*db, siniflar));
    SonucTablosu::Model model;
    QList<SonucTablosu::Ogrenci> ogrenciler;
    const auto ayarlar = PuanHesabiModule::HesapAyarlariniOku(*db);
    ASSERT_TRUE(ayarlar);
    ASSERT_TRUE(SonucTablosu::ModeliOku(*db, ayarlar->sinavTuru, ayarlar->kitapcikSayisi, model));
    ASSERT_TRUE(SonucTablosu::OgrencileriOku(*db, siniflar, ogrenciler));
    QList<QList<SonucTablosu::Hucre>> satirlar(ogrenciler.size());
    for (qsizetype i = 0; i < ogrenciler.size(); ++i)
        ASSERT_TRUE(SonucTablosu::SatirOku(*db, model, ogrenciler[i], satirlar[i]));
    // A cell's text, in the file or on the sheet, against the cell read.
    const auto ayni = [](const SonucTablosu::Hucre &h, const QString &metin) {
        switch (h.tur) {
        case SonucTablosu::Hucre::Bos: return metin.isEmpty();
        case SonucTablosu::Hucre::Metin: return metin == h.metin;
        case SonucTablosu::Hucre::Sayi: return !metin.isEmpty() && metin.toDouble() == h.sayi;
        }
        return false;
    };
    const auto farklar = [&](const QList<qsizetype> &sira, auto &&metin) {
        QStringList out;
        for (qsizetype r = 0; r < sira.size(); ++r)
            for (int c = 1; c <= model.kolonSayisi(); ++c)
                if (const SonucTablosu::Hucre &h = satirlar[sira[r]][c]; !ayni(h, metin(int(r), c)))
                    out << u"%1:%2 %3 [%4]"_s.arg(r).arg(c).arg(metin(int(r), c),
                                                                h.metin + QString::number(h.sayi));
        return out.mid(0, 10);
    };

    // The on-screen sheet, class after class.
    SpreadModel grid;
    ASSERT_TRUE(
        SonucTablosu::KolonlariHazirla(*db, ayarlar->sinavTuru, ayarlar->kitapcikSayisi, model, grid));
    ASSERT_TRUE(SonucTablosu::OgrenciSatirlariniYukle(*db, model, siniflar, grid));
    ASSERT_EQ(grid.MaxRows(), 701);
    QList<qsizetype> okunan(ogrenciler.size());
    std::iota(okunan.begin(), okunan.end(), 0);
    EXPECT_EQ(farklar(okunan, [&](int r, int c) { return grid.GetText(r + 2, c); }), QStringList());

    // The file, by number.
    QList<SonucTablosu::Ogrenci> sirali = ogrenciler;
    for (qsizetype i = 0; i < sirali.size(); ++i)
        sirali[i].tcKimlikNo = QString::number(i); // each student's place among those read
    SonucTablosu::Sirala(sirali, false, SonucSiralama::Numara);
    QList<qsizetype> sira;
    for (const SonucTablosu::Ogrenci &o : std::as_const(sirali))
        sira << o.tcKimlikNo.toLongLong();
    FrmExceleBilgiAktar w;
    // The same file where no thread can be had: the sheet and its rows made on the window's thread.
    for (const bool iplikVar : {true, false}) {
        SCOPED_TRACE(iplikVar ? "threads to be had" : "no thread to be had");
        std::optional<IplikYok> yok;
        if (!iplikVar)
            yok.emplace();
        acilanlar.clear();
        FileDialogs::setNextSaveFile(yol(iplikVar ? u"hepsi.xlsx"_s : u"ipliksiz.xlsx"_s));
        w.CmdExcel->click();
        ASSERT_EQ(acilanlar.size(), 1);
        const XlsxOkuyucu::Sayfa s = XlsxOkuyucu::oku(acilanlar.first());
        ASSERT_EQ(s.satirSayisi(), 701);
        EXPECT_EQ(farklar(sira, [&](int r, int c) { return s.hucre(r + 2, c); }), QStringList());
    }
    // What the rows hold: the first of two rows, no row, rounding.
    const auto satirOf = [&](int numara) {
        for (qsizetype i = 0; i < ogrenciler.size(); ++i)
            if (ogrenciler[i].numara == QString::number(numara))
                return satirlar[i];
        return QList<SonucTablosu::Hucre>();
    };
    const QList<SonucTablosu::Hucre> iki = satirOf(4 * 7 % 701);
    EXPECT_EQ(iki[model.dersKolonu(0) + SonucTablosu::DersCevaplar].metin, u"ABCDE"_s);
    const QList<SonucTablosu::Hucre> bos = satirOf(50 * 7 % 701);
    EXPECT_EQ(bos[model.dersKolonu(0) + SonucTablosu::DersCevaplar].tur, SonucTablosu::Hucre::Bos);
    EXPECT_EQ(satirOf(18 * 7 % 701)[model.puanKolonu(1)].sayi, 100.0);
}

// A name confirmed without an extension is written with ".xlsx": a file of that name is replaced
// only after a question naming it, and "Hayır" goes back to the dialog (here cancelled).
TEST_F(FrmExceleBilgiAktarTest, AFileIsReplacedOnlyAfterAQuestionNamingTheWrittenFile)
{
    ikiSinif();
    {
        QFile eski(yol(u"sonuclar.xlsx"_s));
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("eski dosya");
    }
    FrmExceleBilgiAktar w;
    for (const int cevap : {vb::No, vb::Yes}) {
        SCOPED_TRACE(cevap);
        MsgBoxScript boxes;
        boxes.expect(QDir::toNativeSeparators(yol(u"sonuclar.xlsx"_s)) + u" zaten var."_s, cevap);
        FileDialogs::setNextSaveFile(yol(u"sonuclar"_s));
        w.CmdExcel->click();
        EXPECT_FALSE(boxes.pending());
        EXPECT_EQ(boxes.count(), 1);
        QFile f(yol(u"sonuclar.xlsx"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(2) == "PK", cevap == vb::Yes);
        EXPECT_EQ(acilanlar.size(), cevap == vb::Yes ? 1 : 0);
        EXPECT_FALSE(QFileInfo::exists(yol(u"sonuclar"_s)));
    }
}

// Another copy of the program saved 2 booklets into the exam's file and scored it; this copy's
// memory holds 1. A booklet-B student's subject reads "B", as the run that scored him read it.
TEST_F(FrmExceleBilgiAktarTest, BookletCellsFollowTheExamsFileNotMemory)
{
    ikiSinif();
    ASSERT_TRUE(db->exec(u"UPDATE Cevaplar SET Kitapcik = 2 WHERE OgrenciID = (SELECT OgrenciID FROM "
                         u"Ogrenciler WHERE Ad = 'Ali')"_s));
    ASSERT_TRUE(db->exec(u"UPDATE Cevaplar SET Kitapcik = 1 WHERE Kitapcik IS NULL"_s));
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, 2, db.get()));
    sonuclariKaydet(*db);
    gKitapcikSayisi = 1;
    FrmExceleBilgiAktar w;
    FileDialogs::setNextSaveFile(yol(u"kitapcik.xlsx"_s));
    w.CmdExcel->click();
    ASSERT_EQ(acilanlar, QStringList{yol(u"kitapcik.xlsx"_s)});
    const XlsxOkuyucu::Sayfa s = XlsxOkuyucu::oku(acilanlar.first());
    ASSERT_EQ(s.satirSayisi(), 4);
    QStringList kitapciklar;
    for (int r = 2; r <= 4; ++r)
        kitapciklar << s.hucre(r, 2) + u':'
                           + s.hucre(r, int(SonucTablosu::SutunIlkDers) + SonucTablosu::DersKitapcik);
    EXPECT_EQ(kitapciklar, (QStringList{u"Can:A"_s, u"Ali:B"_s, u"Ece:A"_s}));
}

// A cancelled file dialog ends quietly; a press that would write only the heading row says what
// to tick instead of ending without a word, and writes and opens nothing.
TEST_F(FrmExceleBilgiAktarTest, CancelEndsQuietlyAndNoTickedClassOrNoStudentSaysWhatToTick)
{
    ikiSinif();
    FrmExceleBilgiAktar w;
    MsgBoxScript boxes;
    FileDialogs::setNextSaveFile(QString());
    w.CmdExcel->click();
    EXPECT_EQ(w.SpOgrenci->MaxRows(), 0);
    EXPECT_EQ(boxes.count(), 0);

    // No class ticked: said before a file is asked for.
    w.picSelectNoneSinif->click();
    EXPECT_EQ(w.SpSinif->GetText(2, 1), u"0"_s);
    EXPECT_TRUE(w.picSelectNoneSinif->isHidden());
    boxes.expect(u"Excel dosyasına aktarım için önce en az bir sınıf işaretleyiniz."_s);
    w.CmdExcel->click();
    EXPECT_FALSE(boxes.pending());
    EXPECT_EQ(FileDialogs::shownDialogs().size(), 1); // the cancelled one only
    EXPECT_EQ(boxes.shown().last().title, u"Dikkat !"_s);
    EXPECT_FALSE(QFileInfo::exists(yol(u"bos.xlsx"_s)));

    // A ticked class without students (the exam still holds results): said, no file.
    w.SpSinif->sheet()->SetText(1, 1, u"1"_s); // 10B
    ASSERT_TRUE(db->exec(u"DELETE FROM Ogrenciler WHERE Sinif = '10'"_s));
    sonuclariKaydet(*db); // scored again after the class left
    FileDialogs::setNextSaveFile(yol(u"bos.xlsx"_s));
    boxes.expect(u"İşaretli sınıflarda öğrenci bulunamadığı için Excel dosyası yazılmadı."_s);
    w.CmdExcel->click();
    EXPECT_FALSE(boxes.pending());
    EXPECT_FALSE(QFileInfo::exists(yol(u"bos.xlsx"_s)));

    // No student left: the exam holds no results, which is said before the file is asked for.
    w.picSelectAllSinif->click();
    ASSERT_TRUE(db->exec(u"DELETE FROM Ogrenciler"_s) && db->exec(u"DELETE FROM Cevaplar"_s)
                && db->exec(u"DELETE FROM Puanlar"_s));
    boxes.expect(u"Sınavın puanları henüz hesaplanmamış."_s);
    w.CmdExcel->click();
    EXPECT_FALSE(boxes.pending());
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_FALSE(QFileInfo::exists(yol(u"bos.xlsx"_s)));
    EXPECT_TRUE(acilanlar.isEmpty());
}

// The box gives the path and the reason in Turkish, never the library's English line nor a guess
// at another program.
TEST_F(FrmExceleBilgiAktarTest, AFileThatCannotBeWrittenIsReportedAndNothingIsOpened)
{
    ikiSinif();
    // A folder stands where the file would go; a folder that does not exist.
    const QString klasor = yol(u"kilitli.xlsx"_s);
    ASSERT_TRUE(QDir().mkpath(klasor));
    const struct
    {
        QString hedef, neden;
    } durumlar[] = {{klasor, u"Bu adda bir klasör var."_s},
                    {yol(u"olmayan/klasor/liste.xlsx"_s), u"Böyle bir klasör yok."_s}};
    FrmExceleBilgiAktar w;
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.hedef.toStdString());
        MsgBoxScript boxes;
        boxes.expect(u"Excel dosyası yazılamadı:\r\n"_s + QDir::toNativeSeparators(d.hedef) + u": "_s
                     + d.neden);
        FileDialogs::setNextSaveFile(d.hedef);
        w.CmdExcel->click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown().first().title, u"Açıklama"_s);
        EXPECT_EQ(boxes.shown().first().icon(), vb::Critical);
        EXPECT_FALSE(boxes.shown().first().text.contains(u"Error"_s));
        EXPECT_FALSE(boxes.shown().first().text.contains(u"başka bir program"_s));
    }
    EXPECT_TRUE(acilanlar.isEmpty());
}

// The written file that no program on this computer opens: the box says that it was written, where,
// and from which folder it can be opened; the file stays.
TEST_F(FrmExceleBilgiAktarTest, AWrittenFileNoProgramOpensIsNamedWithItsFolder)
{
    ikiSinif();
    Shell::setHandler([this](const Shell::Request &r) {
        acilanlar << r.target;
        return false;
    });
    FrmExceleBilgiAktar w;
    const QString dosya = yol(u"sonuclar.xlsx"_s);
    MsgBoxScript boxes;
    boxes.expect(
        u"Excel dosyası yazıldı: "_s + QDir::toNativeSeparators(dosya)
        + u"\r\nBu bilgisayarda .xlsx dosyalarını açan bir program bulunamadığı için dosya açılamadı. "_s
        + u"Dosyayı bu klasörden, .xlsx dosyalarını açan bir programla açabilirsiniz: "_s
        + QDir::toNativeSeparators(QFileInfo(dosya).absolutePath()));
    FileDialogs::setNextSaveFile(dosya);
    w.CmdExcel->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.texts().first().endsWith(QDir::toNativeSeparators(QFileInfo(dosya).absolutePath())));
    EXPECT_EQ(boxes.shown().first().icon(), vb::Exclamation);
    EXPECT_EQ(acilanlar, QStringList{dosya});
    EXPECT_EQ(XlsxOkuyucu::oku(dosya).satirSayisi(), 4);
}

TEST_F(FrmExceleBilgiAktarTest, ADatabaseErrorIsReportedNotSwallowed)
{
    ikiSinif();
    FrmExceleBilgiAktar w;
    // A damaged file: the students' table is gone (a missing table of results alone reads as none).
    ASSERT_TRUE(db->exec(u"DROP TABLE Ogrenciler"_s));
    MsgBoxScript boxes;
    boxes.expect(QString(), vb::OK);
    // The check of the exam's results meets the error before the file is asked for.
    w.CmdExcel->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown().first().title, u"Genel HATA"_s);         // the program's database error box
    EXPECT_FALSE(boxes.shown().first().text.contains(u"Puanlar"_s)); // the engine's words stay in the log
    EXPECT_FALSE(QFileInfo::exists(yol(u"hata.xlsx"_s)));
    EXPECT_TRUE(acilanlar.isEmpty());
}

TEST_F(FrmExceleBilgiAktarTest, WhileAnExportRunsASecondPressAndClosingAreRefused)
{
    ikiSinif();
    FrmExceleBilgiAktar w;
    w.show();
    // The file is opened at the end of the run; press again and close from there.
    Shell::setHandler([&](const Shell::Request &r) {
        acilanlar << r.target;
        w.CmdExcel->click();
        w.cmdCikis->click();
        EXPECT_TRUE(w.isVisible());
        return true;
    });
    FileDialogs::setNextSaveFile(yol(u"bir.xlsx"_s));
    FileDialogs::setNextSaveFile(QString()); // would answer a second dialog
    w.CmdExcel->click();
    EXPECT_EQ(FileDialogs::shownDialogs().size(), 1);
    FileDialogs::clearQueuedAnswers();
    EXPECT_EQ(acilanlar.size(), 1);
    w.cmdCikis->click();
    EXPECT_FALSE(w.isVisible());
}

// The export is a run: the check of the results is its first step, before the file is asked for,
// and the writing its next, each with its progress window; "Durdur" in either ends it, and no file
// is left nor opened.
TEST_F(FrmExceleBilgiAktarTest, DurdurInEachStepsProgressWindowEndsTheExportWithoutAFile)
{
    ikiSinif();
    FrmExceleBilgiAktar w;
    w.show();
    const QString denetim = u"Sonuçların Denetlenmesi"_s, yazim = u"Excel Dosyasına Bilgi Aktar"_s;
    // Where no thread can be had the file is written before the window sees the stop: it goes.
    for (const auto &[durdurulan, iplikVar] :
         {std::pair{denetim, true}, std::pair{yazim, true}, std::pair{yazim, false}}) {
        SCOPED_TRACE(durdurulan.toStdString() + (iplikVar ? "" : ", no thread to be had"));
        std::optional<IplikYok> yok;
        if (!iplikVar)
            yok.emplace();
        IlerlemeSirasi sira(durdurulan);
        MsgBoxScript kutular;
        FileDialogs::setNextSaveFile(yol(u"durdu.xlsx"_s));
        w.CmdExcel->click();
        const QStringList adimlar =
            durdurulan == denetim ? QStringList{denetim} : QStringList{denetim, yazim};
        EXPECT_EQ(sira.basliklar(), adimlar);
        EXPECT_EQ(FileDialogs::shownDialogs().size(), durdurulan == denetim ? 0 : 1);
        FileDialogs::clearQueuedAnswers();
        EXPECT_EQ(kutular.count(), 0);
        EXPECT_FALSE(QFileInfo::exists(yol(u"durdu.xlsx"_s)));
        EXPECT_TRUE(acilanlar.isEmpty());
    }
}

// The file written after the last row is a step of its own, in the window of the rows' step
// (a large school's file takes as long as its rows): its window names it and its students.
TEST_F(FrmExceleBilgiAktarTest, TheFileIsWrittenUnderAStepOfItsOwnNamingItsStudents)
{
    ikiSinif();
    FrmExceleBilgiAktar w;
    w.show();
    IlerlemeGozlemi gozlem;
    FileDialogs::setNextSaveFile(yol(u"adim.xlsx"_s));
    w.CmdExcel->click();
    EXPECT_EQ(gozlem.basliklar, (QStringList{u"Sonuçların Denetlenmesi"_s, u"Excel Dosyasına Bilgi Aktar"_s,
                                             u"Excel Dosyasının Yazılması"_s}));
    EXPECT_EQ(gozlem.aciklamalar.value(2),
              u"3 öğrencinin sonuçları Excel dosyasına yazılıyor. Lütfen bekleyiniz."_s);
    // The check's window gives way to the file dialog; from the rows to the file's end none goes,
    // and the file's window goes with the run (the file opened, no box to take over).
    EXPECT_EQ(gozlem.bosluklar, (QStringList{u"Sonuçların Denetlenmesi"_s, u"Excel Dosyasının Yazılması"_s}));
    EXPECT_EQ(acilanlar, QStringList{yol(u"adim.xlsx"_s)});
}

TEST_F(FrmExceleBilgiAktarTest, AChangeOfTheActiveExamReloadsClassesAndLabel)
{
    ikiSinif();
    FrmExceleBilgiAktar w;
    ASSERT_EQ(w.SpSinif->MaxRows(), 2);
    lysSinavi();
    cevap(ogrenci(1, u"Ali"_s, u"Kaya"_s, u"12"_s, u"F"_s), 5, 10, 0, 10.0);
    emit SinavBaglami::instance().degisti();
    EXPECT_EQ(w.LblSinavTuru->text(), u"LYS"_s);
    ASSERT_EQ(w.SpSinif->MaxRows(), 1);
    EXPECT_EQ(w.SpSinif->GetText(1, 2), u"12F"_s);
    FileDialogs::setNextSaveFile(yol(u"lys.xlsx"_s));
    w.CmdExcel->click();
    ASSERT_EQ(acilanlar.size(), 1);
    const XlsxOkuyucu::Sayfa s = XlsxOkuyucu::oku(acilanlar.first());
    EXPECT_EQ(s.hucre(1, 150), u"Toplam\r\nNet"_s);
    EXPECT_EQ(s.hucre(2, 2), u"Ali"_s);
}

} // namespace
