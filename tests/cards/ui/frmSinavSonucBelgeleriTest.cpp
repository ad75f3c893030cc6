// The result-documents window: its load, the page options, printing by designer name with its
// refusals, the student grid read at 1366×900, the card PDFs handed to the e-mail hook, and a
// change of the active exam.

#include "../KarneFixture.h"
#include "IlerlemeGozlemi.h"
#include "IlerlemeSirasi.h"
#include "MsgBoxScript.h"
#include "OnizlemeAraclari.h"
#include "PuanlanmisSinav.h"
#include "SonucOkumasi.h"
#include "VeritabaniArizasi.h"

#include <functional>

#include "core/FreedElsewhere.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/KorvenModule.h"
#include "core/SinavBaglami.h"
#include "core/SonucDurumu.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "reports/RaporParametreModule.h"
#include "cards/KarneTasarimlari.h"
#include "cards/ui/frmSinavSonucBelgeleri.h"
#include "reportengine/ReportExport.h"
#include "reports/ui/ReportPreview.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

class SonucBelgeleriPenceresiTest : public KarneTest
{
protected:
    void SetUp() override
    {
        KarneTest::SetUp();
        Karne::kartTasarimlariniKaydet();
        gSinavKod = 12;
        gSinavTarih = QDate(2011, 3, 15);
        anahtar(1, 1, u"ABCDE"_s.repeated(8));
        const std::tuple<int, QString, QString, QVariant> satirlar[] = {
            {1, u"Ayşe"_s, u"Kuş"_s, u"anne@ornek.com"_s},
            {2, u"Berk"_s, u"Tan"_s, QVariant()},
            {3, u"Cem"_s, u"Yıldız"_s, u"baba@ornek.com"_s}};
        for (const auto &[no, ad, soyad, eposta] : satirlar) {
            const int id = ogrenci(no, ad, soyad, u"10"_s, u"A"_s);
            ASSERT_TRUE(
                m_db->exec(u"UPDATE Ogrenciler SET VeliEmail = ? WHERE OgrenciID = ?"_s, {eposta, id}));
            cevap(id, 1, 1, u"ABCDE"_s, 5, 0, 35, 3.75, 9.38);
        }
        setModalHandler([this](QDialog *d) {
            auto *p = qobject_cast<ReportPreview *>(d);
            EXPECT_TRUE(p);
            if (!p)
                return int(QDialog::Rejected);
            p->ensureRun();
            raporlar << p->report()->name();
            numaralar << metinler(*p->report(), u"FldNumarasi"_s);
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        setModalHandler({});
        frmSinavSonucBelgeleri::setEPostaGonderici({});
        frmSinavSonucBelgeleri::setPdfYazici({});
        RaporParametreModule::setPrinterProbe({});
        QFile::remove(QDir(gProgramYolu).filePath(u"Ruk.ini"_s));
        KarneTest::TearDown();
    }
    void ePostaKancasi()
    {
        frmSinavSonucBelgeleri::setEPostaGonderici(
            [this](QWidget *sahip, const QList<Karne::EPostaSatiri> &r, const DigerSinavlar::Okuma &) {
                EXPECT_TRUE(qobject_cast<frmSinavSonucBelgeleri *>(sahip));
                satirlar = r;
                for (const Karne::EPostaSatiri &s : r)
                    varOlanlar << QFile::exists(s.dosya);
            });
    }
    static QStringList sutun(const frmSinavSonucBelgeleri &w, int c)
    {
        QStringList out;
        for (int r = 1; r <= w.spOgrenci->MaxRows(); ++r)
            out << w.spOgrenci->GetText(r, c);
        return out;
    }

    QStringList raporlar;
    QList<QStringList> numaralar;
    QList<Karne::EPostaSatiri> satirlar;
    QList<bool> varOlanlar;
};

TEST_F(SonucBelgeleriPenceresiTest, LoadsWithDefaultsAndEveryClassTicked)
{
    frmSinavSonucBelgeleri w;
    EXPECT_EQ(w.windowTitle(), u"Sınav Sonuç Belgeleri"_s);
    EXPECT_EQ(w.LblSinavTuru->text(), u"YGS"_s);
    EXPECT_TRUE(w.ChkSinif->isChecked());
    EXPECT_TRUE(w.OpNumara->isChecked());
    EXPECT_TRUE(w.OpSonucDuzTest->isChecked());
    EXPECT_TRUE(w.OpSayfadaBir());
    EXPECT_TRUE(w.opSayfadaIki->isEnabled());
    for (const char16_t *ad :
         {u"SpSinif", u"SpOgrenci", u"OpSayfadaBir", u"OpSayfadaIki", u"EMailGonder", u"cmdYazdir",
          u"cmdCikis", u"CmdGoster", u"picSelectAll", u"picSelectNoneSinif"})
        EXPECT_TRUE(w.findChild<QWidget *>(QString::fromUtf16(ad))) << QString::fromUtf16(ad).toStdString();
    ASSERT_EQ(w.SpSinif().MaxRows(), 1);
    EXPECT_EQ(w.SpSinif().GetText(1, 5), u"3"_s);
    EXPECT_EQ(w.SpOgrenci().MaxRows(), 0);
    w.CmdGoster->click();
    EXPECT_EQ(sutun(w, 3), (QStringList{u"1"_s, u"2"_s, u"3"_s}));

    // One picture of each pair in front.
    w.show();
    EXPECT_TRUE(w.picSelectNone->isVisible());
    EXPECT_FALSE(w.picSelectAll->isVisible());
    w.picSelectNone->click();
    EXPECT_EQ(sutun(w, 1), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_TRUE(w.picSelectAll->isVisible());
    EXPECT_FALSE(w.picSelectNone->isVisible());
}

// "Öğrencileri Göster" on an exam file whose pages in the middle are damaged: one box names the file
// damaged and what to do, whichever statement met the damage first (the check of current results
// reads the answers through the digest of what a run read).
TEST_F(SonucBelgeleriPenceresiTest, ShowStudentsOnADamagedFileNamesItDamagedWithWhatToDo)
{
    frmSinavSonucBelgeleri w;
    ASSERT_EQ(w.SpSinif().MaxRows(), 1);
    const QString yol = m_db->path();
    m_db.reset();
    sayfalariBoz(yol, {u"Cevaplar"_s});
    MsgBoxScript kutular;
    kutular.allowAny();
    basimda([&] { w.CmdGoster->click(); });
    ASSERT_EQ(kutular.count(), 1) << kutular.texts().join(u"\n---\n"_s).toStdString();
    EXPECT_TRUE(kutular.texts().first().trimmed().endsWith(kBozukDosya))
        << kutular.texts().first().toStdString();
    EXPECT_EQ(w.SpOgrenci().MaxRows(), 0);
}

TEST_F(SonucBelgeleriPenceresiTest, ActivationPutsTheFocusOnShowStudents)
{
    frmSinavSonucBelgeleri w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(QApplication::focusWidget(), w.CmdGoster);
    // Back from another window with the focus left elsewhere.
    w.OpAdi->setFocus();
    QWidget baska;
    baska.show();
    baska.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&baska));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(QApplication::focusWidget(), w.CmdGoster);
}

TEST_F(SonucBelgeleriPenceresiTest, CardKindsSetThePageOptionsOfAYgsExam)
{
    frmSinavSonucBelgeleri w;
    w.opSayfadaIki->click();
    w.OpSonucDuzKonuluTest->click();
    EXPECT_TRUE(w.OpSayfadaBir());
    EXPECT_FALSE(w.opSayfadaBir->isEnabled());
    EXPECT_FALSE(w.opSayfadaIki->isEnabled());
    w.OpSonucDuzTest->click();
    EXPECT_TRUE(w.OpSayfadaBir());
    EXPECT_TRUE(w.opSayfadaBir->isEnabled());
    EXPECT_TRUE(w.opSayfadaIki->isEnabled());
}

TEST_F(SonucBelgeleriPenceresiTest, PrintingNeedsATickAndFindsTheDesignerByName)
{
    frmSinavSonucBelgeleri w;
    {
        MsgBoxScript boxes;
        boxes.expect(
            u"Sınav Sonuç Belgesi Basılacak Öğrencileri İşaretleyiniz!\r\nListe Alma İşlemi Yapılamadı."_s);
        w.cmdYazdir->click(); // empty grid
        EXPECT_EQ(boxes.shown().value(0).icon(), vb::Critical);
        EXPECT_EQ(boxes.titles(), QStringList{u"Açıklama"_s});
    }
    EXPECT_TRUE(raporlar.isEmpty());

    w.CmdGoster->click();
    w.spOgrenci->SetText(2, 1, u"0"_s);
    const std::pair<QRadioButton *, const char16_t *> kartlar[] = {
        {w.OpSonucDuzTest, u"arSinavKarneDuz"},
        {w.OpSonucDuzDers, u"arSinavKarneDuzDers"},
        {w.OpSonucDuzKonuluTest, u"arSinavKarneDuzKonulu"},
        {w.OpSonucDuzKonuluDers, u"arSinavKarneDuzKonuluDers"},
    };
    for (const auto &[secenek, ad] : kartlar) {
        secenek->click();
        w.cmdYazdir->click();
        EXPECT_EQ(raporlar.value(raporlar.size() - 1), QString::fromUtf16(ad));
        EXPECT_EQ(numaralar.value(numaralar.size() - 1), (QStringList{u"1"_s, u"3"_s}));
    }
    // The marker file: the coloured card.
    QFile ruk(QDir(gProgramYolu).filePath(u"Ruk.ini"_s));
    ASSERT_TRUE(ruk.open(QIODevice::WriteOnly));
    ruk.close();
    w.cmdYazdir->click();
    EXPECT_EQ(raporlar.value(raporlar.size() - 1), u"arSinavKarneDuzKonuluDersRenkli"_s);

    // A kind whose designer is not built (an empty maker).
    Karne::tasarimKaydet(u"arSinavKarneMatbuKonulu"_s, {});
    const qsizetype onceki = raporlar.size();
    MsgBoxScript boxes;
    boxes.expect(u"\"Sonuç Belgesi - Matbu Form - Konu Analizli\" bu sürümde henüz hazır değil."_s);
    w.OpSonucMatbuKonulu->click();
    w.cmdYazdir->click();
    EXPECT_EQ(boxes.shown().value(0).icon(), vb::Information);
    EXPECT_EQ(boxes.titles(), QStringList{u"Açıklama"_s});
    EXPECT_EQ(raporlar.size(), onceki);
}

// At 1366 × 900, the window as it opens, a class of students with Turkish names and parents'
// addresses of ordinary length reads whole without scrolling sideways, also with the vertical
// scroll bar: every caption and cell shows whole, even an address as long as the student form
// takes (the class list beside takes only the room its classes need), and every option and
// button of the window shows its whole caption inside the screen.
TEST_F(SonucBelgeleriPenceresiTest, TheStudentGridReadsWithoutScrollingSideways)
{
    const QString adlar[] = {u"Ayşe Gülşen"_s, u"Mehmet Çağrı"_s, u"Şükrü"_s, u"İlkay Öznur"_s,
                             u"Muhammed Emre"_s};
    const QString soyadlar[] = {u"Yılmaz"_s, u"Karaosmanoğlu"_s, u"Çalışkan"_s, u"Öztürkmen"_s, u"Ağaoğlu"_s};
    const QString epostalar[] = {u"ayse.yilmaz.veli@example.com.tr"_s,
                                 u"mehmetcagri.karaosmanoglu@gmail.com"_s,
                                 u"sukru.caliskan.1975@hotmail.com"_s, u"ilkay.ozturkmen@example.com.tr"_s,
                                 u"m.emre.agaoglu.veli@yandex.com.tr"_s};
    for (int i = 0; i < 30; ++i) {
        const int id = ogrenci(10 + i, adlar[i % 5], soyadlar[i % 5], u"12"_s, u"F"_s);
        const QString eposta = epostalar[i % 5];
        ASSERT_TRUE(m_db->exec(
            u"UPDATE Ogrenciler SET VeliEmail = ?, TCKimlikNo = '10000000146' WHERE OgrenciID = ?"_s,
            {eposta, id}));
        cevap(id, 1, 1, u"ABCDE"_s, 5, 0, 35, 3.75, 9.38);
    }
    const QString uzun = // as long as the student form takes
        u"ayse.kusun.annesi.ve.babasi.ve.buyukannesi.ve.buyukbabasi@uzun-bir-okul-adi-olan-ozel-dershane.k12"_s;
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET VeliEmail = ? WHERE Numara = 2"_s, {uzun}));
    frmSinavSonucBelgeleri w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.CmdGoster->click();
    QApplication::processEvents();
    SpreadGrid *g = w.spOgrenci;
    ASSERT_EQ(g->MaxRows(), 33);
    ASSERT_GT(g->verticalScrollBar()->maximum(), 0); // the bar takes its part of the width

    EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry())) << w.frameGeometry().width();
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    int genislik = 0;
    for (int c = 1; c <= g->MaxCols(); ++c)
        genislik += g->GetColHidden(c) ? 0 : g->columnWidth(c - 1);
    EXPECT_LE(genislik, g->viewport()->width());
    EXPECT_EQ(ColumnFit::cutCaptions(g), QStringList());
    int uzunSatir = 0;
    for (int r = 1; r <= g->MaxRows(); ++r) {
        if (g->GetText(r, Karne::SutunEPosta) == uzun) {
            uzunSatir = r;
            continue;
        }
        for (int c = Karne::SutunSinif; c <= Karne::SutunEPosta; ++c) {
            if (!g->GetColHidden(c)) {
                EXPECT_TRUE(ColumnFit::cellFits(g, r, c)) << r << ": " << g->GetText(r, c).toStdString();
            }
        }
    }
    ASSERT_GT(uzunSatir, 0);
    EXPECT_TRUE(ColumnFit::cellFits(g, uzunSatir, Karne::SutunEPosta));

    const QRect pencere = w.rect();
    EXPECT_GE(w.LblSinavTuru->width(), w.LblSinavTuru->sizeHint().width());
    for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
        if (qobject_cast<QToolButton *>(b))
            continue; // the tick pictures: one of each pair in front
        const std::string ad = b->objectName().toStdString();
        EXPECT_TRUE(b->isVisible()) << ad;
        EXPECT_GE(b->width(), b->sizeHint().width()) << ad;
        EXPECT_TRUE(pencere.contains(QRect(b->mapTo(&w, QPoint()), b->size()))) << ad;
    }
}

TEST_F(SonucBelgeleriPenceresiTest, EmailWithoutTheBulkEmailWindowIsNotReady)
{
    frmSinavSonucBelgeleri w;
    w.CmdGoster->click();
    MsgBoxScript boxes;
    boxes.expect(u"\"E-MAİL GÖNDER\" bu sürümde henüz hazır değil."_s);
    w.EMailGonder->click();
    EXPECT_EQ(boxes.titles(), QStringList{u"Açıklama"_s});
    EXPECT_FALSE(QDir(gProgramYolu).exists(u"TEMP"_s));
}

// The e-mail run needs a ticked student, and one whose parent e-mail address is known: else the
// window says which is missing, and no PDF is made and no e-mail window opens.
TEST_F(SonucBelgeleriPenceresiTest, EmailNeedsATickedStudentWithAParentAddress)
{
    struct Durum
    {
        const char *ad;
        QStringList isaretliler; // first names of the ticked students
        QString mesaj;
    };
    const Durum durumlar[] = {
        {"none ticked",
         {},
         u"Öğrenci seçim işlemi yapılmamış. Lütfen öğrenci seçtikten sonra tekrar deneyiniz."_s},
        {"ticked without an address",
         {u"Berk"_s},
         u"Seçilen öğrencilerin hiçbirinin veli e-posta adresi kayıtlı değil; sonuç belgeleri e-posta ile "
         "gönderilemez. Veli e-posta adresleri \"Öğrenci Girişi\" bölümünde girilir."_s},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        bool cagrildi = false;
        frmSinavSonucBelgeleri::setEPostaGonderici([&](QWidget *, const QList<Karne::EPostaSatiri> &,
                                                       const DigerSinavlar::Okuma &) { cagrildi = true; });
        frmSinavSonucBelgeleri w;
        w.CmdGoster->click();
        for (int r = 1; r <= w.spOgrenci->MaxRows(); ++r)
            w.spOgrenci->SetText(r, 1, d.isaretliler.contains(w.spOgrenci->GetText(r, 4)) ? u"1"_s : u"0"_s);
        MsgBoxScript boxes;
        boxes.expect(d.mesaj);
        w.EMailGonder->click();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown().value(0).icon(), vb::Exclamation);
        EXPECT_EQ(boxes.titles(), QStringList{u"Dikkat"_s});
        EXPECT_FALSE(cagrildi);
        FreedElsewhere::waitForAll(); // the cards are deleted on a thread of their own
        EXPECT_TRUE(QDir(QDir(gProgramYolu).filePath(u"TEMP"_s)).entryList(QDir::Files).isEmpty());
    }
}

// The PDFs go to the hook with the window as owner; the ticks stay, column 9 and the files are
// gone when the e-mail run ends. With the marker the PDFs use the plain card.
TEST_F(SonucBelgeleriPenceresiTest, EmailHandsOnePdfPerStudentToTheHookAndRemovesThemAfterwards)
{
    ePostaKancasi();
    QFile ruk(QDir(gProgramYolu).filePath(u"Ruk.ini"_s));
    ASSERT_TRUE(ruk.open(QIODevice::WriteOnly));
    ruk.close();
    QStringList tasarimlar;
    frmSinavSonucBelgeleri::setPdfYazici([&](const Report &r, const QString &yol) {
        tasarimlar << r.name();
        return ReportExport::writePdf(r.pages(), yol, r.tag);
    });
    frmSinavSonucBelgeleri w;
    w.CmdGoster->click();
    w.OpSonucDuzKonuluDers->click();
    w.EMailGonder->click();
    const QString temp = QDir(gProgramYolu).filePath(u"TEMP"_s);
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_EQ(satirlar[0].dosya, temp + u"/1_15.03.2011_12.PDF"_s);
    EXPECT_EQ(satirlar[1].dosya, temp + u"/3_15.03.2011_12.PDF"_s);
    EXPECT_EQ(satirlar[1].konu, u"Cem Yıldız'in YGS Sınav Sonucu"_s);
    EXPECT_EQ(varOlanlar, (QList<bool>{true, true}));
    EXPECT_EQ(tasarimlar, (QStringList(2, u"arSinavKarneDuzKonuluDers"_s)));
    EXPECT_EQ(sutun(w, 1), (QStringList{u"1"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(sutun(w, 9), QStringList(3, QString()));
    FreedElsewhere::waitForAll(); // the cards are deleted on a thread of their own
    EXPECT_TRUE(QDir(temp).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(w.calisiyor());
    EXPECT_TRUE(w.cmdYazdir->isEnabled());
}

// A student whose PDF cannot be written is named in one box before the e-mail window; the others
// go; without a printer the toolbar's box shows once for the whole run.
TEST_F(SonucBelgeleriPenceresiTest, AFailedPdfIsNamedOnceBeforeTheEmailWindow)
{
    ePostaKancasi();
    RaporParametreModule::setPrinterProbe([] { return false; });
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET VeliEmail = 'v@x.y' WHERE Numara = 2"_s));
    bool kapatmaReddedildi = false;
    frmSinavSonucBelgeleri *pencere = nullptr;
    frmSinavSonucBelgeleri::setPdfYazici([&](const Report &r, const QString &yol) {
        // While the run goes on, the commands are off and the window does not close.
        QCloseEvent e;
        QCoreApplication::sendEvent(pencere, &e);
        kapatmaReddedildi = !e.isAccepted() && !pencere->cmdYazdir->isEnabled() && pencere->calisiyor();
        return !yol.contains(u"/2_"_s) && ReportExport::writePdf(r.pages(), yol, r.tag);
    });
    frmSinavSonucBelgeleri w;
    pencere = &w;
    w.CmdGoster->click();
    MsgBoxScript boxes;
    boxes.expect(u"Bilgisayarınızda tanımlı bir yazıcı bulunamadı."_s)
        .expect(u"Sonuç belgesi hazırlanamayan öğrenciler:\r\n2 Berk Tan"_s);
    w.EMailGonder->click();
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.titles().value(1), u"Dikkat"_s);
    EXPECT_EQ(boxes.shown().value(1).icon(), vb::Exclamation);
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_EQ(satirlar[0].ad, u"Ayşe Kuş"_s);
    EXPECT_EQ(satirlar[1].ad, u"Cem Yıldız"_s);
    EXPECT_TRUE(kapatmaReddedildi);
}

// An exam change during the PDF run waits for the run's last steps: its box and the e-mail window
// still see the run's students, the PDFs go, and only then the window loads the new exam, once.
TEST_F(SonucBelgeleriPenceresiTest, AnExamChangeDuringThePdfRunReloadsAfterItsLastSteps)
{
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET VeliEmail = 'v@x.y' WHERE Numara = 2"_s));
    frmSinavSonucBelgeleri w;
    w.CmdGoster->click();
    m_db.reset();
    const int yeniSinav = addExam(2011, 2, 2);
    int yazilan = 0;
    frmSinavSonucBelgeleri::setPdfYazici([&](const Report &r, const QString &yol) {
        if (++yazilan == 3) { // the last card: the exam changes under the run
            EXPECT_TRUE(KorvenModule::SinavAktifEt(yeniSinav));
            SinavBaglami::instance().bildir();
            EXPECT_EQ(w.SpOgrenci().MaxRows(), 3);
        }
        return !yol.contains(u"/2_"_s) && ReportExport::writePdf(r.pages(), yol, r.tag);
    });
    QStringList gorulen; // the exam type and students the window showed at each last step
    const auto durum = [&w]() -> QString {
        return w.LblSinavTuru->text() + u' ' + QString::number(w.SpOgrenci().MaxRows());
    };
    frmSinavSonucBelgeleri::setEPostaGonderici(
        [&](QWidget *, const QList<Karne::EPostaSatiri> &r, const DigerSinavlar::Okuma &) {
            gorulen << durum();
            satirlar = r;
            for (const Karne::EPostaSatiri &s : r)
                varOlanlar << QFile::exists(s.dosya);
        });
    MsgBoxScript boxes;
    boxes.expect(u"Sonuç belgesi hazırlanamayan öğrenciler:\r\n2 Berk Tan"_s);
    const MsgBoxPresenter kutular = setMsgBoxPresenter({});
    setMsgBoxPresenter([&](const MsgBoxRequest &q) {
        gorulen << durum();
        return kutular(q);
    });
    w.EMailGonder->click();
    setMsgBoxPresenter(kutular);

    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(gorulen, (QStringList{u"YGS 3"_s, u"YGS 3"_s}));
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_EQ(varOlanlar, (QList<bool>{true, true}));
    FreedElsewhere::waitForAll(); // the cards are deleted on a thread of their own
    EXPECT_TRUE(QDir(QDir(gProgramYolu).filePath(u"TEMP"_s)).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(w.LblSinavTuru->text(), u"LYS"_s);
    EXPECT_EQ(w.SpOgrenci().MaxRows(), 0);
    EXPECT_FALSE(w.calisiyor());
    EXPECT_TRUE(w.cmdYazdir->isEnabled());
}

// After a change of the exam in the middle of the PDF run the students left get no card: they are
// named, and none goes out with the other exam's rows.
TEST_F(SonucBelgeleriPenceresiTest, NoCardOfTheRunComesFromAnotherExam)
{
    ePostaKancasi();
    frmSinavSonucBelgeleri w;
    w.CmdGoster->click();
    m_db.reset();
    const int yeniSinav = addExam(2011, 2, 2);
    int yazilan = 0;
    frmSinavSonucBelgeleri::setPdfYazici([&](const Report &r, const QString &yol) {
        if (++yazilan == 1) {
            EXPECT_TRUE(KorvenModule::SinavAktifEt(yeniSinav));
            SinavBaglami::instance().bildir();
        }
        return ReportExport::writePdf(r.pages(), yol, r.tag);
    });
    MsgBoxScript boxes;
    boxes.expect(u"Sonuç belgesi hazırlanamayan öğrenciler:\r\n3 Cem Yıldız"_s);
    w.EMailGonder->click();
    EXPECT_EQ(yazilan, 1);
    ASSERT_EQ(satirlar.size(), 1);
    EXPECT_EQ(satirlar[0].ad, u"Ayşe Kuş"_s);
    FreedElsewhere::waitForAll(); // the cards are deleted on a thread of their own
    EXPECT_TRUE(QDir(QDir(gProgramYolu).filePath(u"TEMP"_s)).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(w.LblSinavTuru->text(), u"LYS"_s);
}

// Another exam made active while a press checks the results: what the check read is the other
// exam's, so neither "Yazdır" nor the e-mail command makes a card, sends or shows a box; the window
// loads the exam active now once the run has ended.
TEST_F(SonucBelgeleriPenceresiTest, AnExamChangeDuringThePressesCheckMakesNoCard)
{
    ePostaKancasi();
    RaporParametreModule::setPrinterProbe([] { return true; });
    m_db.reset();
    const int yeniSinav = addExam(2011, 2, 2);
    const QDir gecici(QDir(gProgramYolu).filePath(u"TEMP"_s));
    for (const bool eposta : {false, true}) {
        SCOPED_TRACE(eposta ? "e-mail" : "Yazdır");
        ASSERT_TRUE(KorvenModule::SinavAktifEt(m_sinavID));
        SinavBaglami::instance().bildir();
        frmSinavSonucBelgeleri w;
        w.CmdGoster->click();
        ASSERT_EQ(w.SpOgrenci().MaxRows(), 3);
        {
            // A commit since the list was filled: the press reads the results afresh.
            const auto db = KorvenModule::OpenSinavMDB(m_sinavID);
            ASSERT_TRUE(db && baskaBirYazim(*db));
        }
        raporlar.clear();
        satirlar.clear();
        SonucOkumasi okuma([&] {
            EXPECT_TRUE(KorvenModule::SinavAktifEt(yeniSinav));
            SinavBaglami::instance().bildir();
        });
        MsgBoxScript kutular;
        (eposta ? w.EMailGonder : w.cmdYazdir)->click();
        ASSERT_TRUE(okuma.okundu);
        EXPECT_EQ(kutular.count(), 0);
        EXPECT_TRUE(raporlar.isEmpty());
        EXPECT_TRUE(satirlar.isEmpty());
        FreedElsewhere::waitForAll(); // the cards are deleted on a thread of their own
        EXPECT_TRUE(gecici.entryList(QDir::Files).isEmpty());
        EXPECT_EQ(w.LblSinavTuru->text(), u"LYS"_s);
        EXPECT_FALSE(w.calisiyor());
    }
}

TEST_F(SonucBelgeleriPenceresiTest, AnotherActiveExamReloadsTheWindow)
{
    frmSinavSonucBelgeleri w;
    w.CmdGoster->click();
    w.opSayfadaIki->click();
    ASSERT_EQ(w.SpOgrenci().MaxRows(), 3);
    m_db.reset();
    const int id = addExam(2011, 2, 2);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(id));
    SinavBaglami::instance().bildir();
    EXPECT_EQ(w.LblSinavTuru->text(), u"LYS"_s);
    EXPECT_EQ(w.SpSinif().MaxRows(), 0);
    EXPECT_EQ(w.SpOgrenci().MaxRows(), 0);
    EXPECT_TRUE(w.OpSayfadaBir());
    EXPECT_FALSE(w.opSayfadaBir->isEnabled());
    w.OpSonucDuzTest->click(); // LYS: the card kinds change nothing
    EXPECT_FALSE(w.opSayfadaIki->isEnabled());
    EXPECT_TRUE(w.OpSayfadaBir());
}

// The cards read the results when they are made: "Yazdır" and the e-mail command ask at the press
// whether the results are current, not only when the list was filled. The window stays open with
// its list filled while another program changes what the scoring run read: the wrong-to-right
// ratio in the exam file, or the fixed YGS scores file coming or going. Each press then says the
// results are old and prints and sends nothing.
TEST_F(SonucBelgeleriPenceresiTest, PrintAndEmailAskWhetherTheResultsAreCurrentAtThePress)
{
    const QString sabitPuan = QDir(gProgramYolu).filePath(u"YGS_puan.ini"_s);
    const auto dosya = [&](bool var) {
        if (!var) {
            QFile::remove(sabitPuan);
            return;
        }
        QFile f(sabitPuan);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("300\r\n300\r\n300\r\n300\r\n300\r\n300\r\n");
    };
    struct Degisim
    {
        const char *ad;
        bool dosyaVardi; // the fixed scores file when the exam was scored
        std::function<void()> yap;
    };
    const Degisim degisimler[] = {
        {"ratio changed in the exam file", false,
         [&] { ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, m_db.get())); }},
        {"fixed scores file created", false, [&] { dosya(true); }},
        {"fixed scores file deleted", true, [&] { dosya(false); }},
    };
    ePostaKancasi();
    for (const Degisim &d : degisimler) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, m_db.get()));
        dosya(d.dosyaVardi);
        // Scored as a run stores it: what it read of the exam and the file's presence.
        const std::optional<QString> girdi = SonucDurumu::GirdiOzeti(*m_db);
        ASSERT_TRUE(girdi);
        ASSERT_TRUE(m_db->write([&] {
            return SonucDurumu::SonuclariKaydet(*m_db, *girdi, SonucDurumu::KaynaklariOzetle(*m_db, {}));
        }));
        raporlar.clear();
        satirlar.clear();

        frmSinavSonucBelgeleri w;
        w.CmdGoster->click();
        ASSERT_EQ(w.SpOgrenci().MaxRows(), 3);
        w.cmdYazdir->click(); // current: printed
        ASSERT_EQ(raporlar.size(), 1);

        d.yap();
        MsgBoxScript boxes;
        boxes.expect(u"sınavın sonuçları güncel değil"_s).expect(u"sınavın sonuçları güncel değil"_s);
        w.cmdYazdir->click();
        w.EMailGonder->click();
        EXPECT_EQ(boxes.count(), 2);
        for (const MsgBoxRequest &b : boxes.shown())
            EXPECT_EQ(b.icon(), vb::Exclamation);
        EXPECT_EQ(raporlar.size(), 1); // no preview after the change
        EXPECT_TRUE(satirlar.isEmpty());
        FreedElsewhere::waitForAll(); // the cards are deleted on a thread of their own
        EXPECT_TRUE(QDir(QDir(gProgramYolu).filePath(u"TEMP"_s)).entryList(QDir::Files).isEmpty());
        // The list stays: scored again, the same press prints.
        EXPECT_EQ(sutun(w, 1), (QStringList{u"1"_s, u"1"_s, u"1"_s}));
    }
    dosya(false);
}

// A card preview left open holds the cards as they were made: after another program changes the
// key or the ratio in the exam file, each of its tools that prints, copies or writes its pages names
// the change, says the report must be opened again and prints and writes no card.
TEST_F(SonucBelgeleriPenceresiTest, AnOpenCardPreviewPrintsAndWritesNoCardAfterTheResultsChanged)
{
    const auto altinciSoru = [&](const QString &cevap) {
        ASSERT_TRUE(m_db->exec(
            u"UPDATE Sorular SET Cevap = ? WHERE DersID = 1 AND Kitapcik = 1 AND SiraNo = 6"_s, {cevap}));
    };
    struct Degisim
    {
        const char *ad;
        std::function<void()> yap;
    };
    const Degisim degisimler[] = {
        {"key changed in the exam file", [&] { altinciSoru(u"E"_s); }},
        {"ratio changed in the exam file",
         [&] { ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, m_db.get())); }},
    };
    for (const Degisim &d : degisimler) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, m_db.get()));
        altinciSoru(u"A"_s);
        sonuclariKaydet(*m_db);
        frmSinavSonucBelgeleri w;
        w.CmdGoster->click();
        ASSERT_EQ(w.SpOgrenci().MaxRows(), 3);
        AcikOnizleme onizleme;
        EXPECT_EQ(onizleme.ac([&] { w.cmdYazdir->click(); },
                              [&](ReportPreview &p) {
                                  d.yap();
                                  yazanAraclarReddeder(
                                      p,
                                      u"cevap anahtarı veya puan hesaplamasının okuduğu sınav "
                                      u"bilgileri değiştiği için"_s,
                                      gProgramYolu);
                              }),
                  1);
        EXPECT_EQ(onizleme.baskaPencere, 0); // the printer was never offered
        EXPECT_EQ(onizleme.acilanBelge, 0);
    }
}

// A ticked student whose results stopped being current after the list was filled (a rescoring
// stopped before his sheet leaves his rows without nets) is named at the press: "Hayır" prints
// nothing, "Evet" unticks him and prints the others' cards.
TEST_F(SonucBelgeleriPenceresiTest, AStudentWhoseResultsAreNoLongerCurrentIsNamedAtThePress)
{
    frmSinavSonucBelgeleri w;
    w.CmdGoster->click();
    ASSERT_EQ(w.SpOgrenci().MaxRows(), 3);
    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Net = NULL WHERE OgrenciID = (SELECT OgrenciID FROM "
                           u"Ogrenciler WHERE Numara = 2)"_s));
    {
        MsgBoxScript boxes;
        boxes.expect(u":\r\n2 Berk Tan (10A)\r\n"_s, vb::No);
        w.cmdYazdir->click();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_TRUE(raporlar.isEmpty());
        EXPECT_EQ(sutun(w, 1), (QStringList{u"1"_s, u"1"_s, u"1"_s}));
    }
    MsgBoxScript boxes;
    boxes.expect(u":\r\n2 Berk Tan (10A)\r\n"_s, vb::Yes);
    w.cmdYazdir->click();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(numaralar.value(0), (QStringList{u"1"_s, u"3"_s}));
    EXPECT_EQ(sutun(w, 1), (QStringList{u"1"_s, u"0"_s, u"1"_s}));
}

// The check of the results is the run's first step, under its own progress window and its stop:
// "Durdur" within it leaves the list empty, with no box; else the students are laid in the next.
TEST_F(SonucBelgeleriPenceresiTest, TheResultsAreCheckedAsTheRunsFirstStepUnderItsStop)
{
    frmSinavSonucBelgeleri w;
    sonuclarIlkAdimdaDenetlenir([&] { w.CmdGoster->click(); }, [&] { return w.SpOgrenci().MaxRows(); }, 3);
}

// "Yazdır" and the e-mail command are runs from their press: the check of the listed students'
// results and the reading the cards carry (every stored result of the school, a second or more) are
// their first step, whose progress window stands, named, before the first stored result is read,
// with the window's controls off; "Durdur" there makes no card and shows no box.
TEST_F(SonucBelgeleriPenceresiTest, PrintAndEmailReadTheResultsUnderTheirProgressFromThePress)
{
    ePostaKancasi();
    RaporParametreModule::setPrinterProbe([] { return true; });
    frmSinavSonucBelgeleri w;
    w.show();
    w.CmdGoster->click();
    ASSERT_EQ(w.SpOgrenci().MaxRows(), 3);
    const QString denetim = u"Sonuçların Denetlenmesi"_s;
    const std::pair<const char *, QPushButton *> basislar[] = {{"Yazdır", w.cmdYazdir},
                                                               {"e-mail", w.EMailGonder}};
    for (const auto &[ad, dugme] : basislar) {
        SCOPED_TRACE(ad);
        // A commit elsewhere since: what the results are now is read again at the press.
        ASSERT_TRUE(baskaBirYazim(*m_db));
        raporlar.clear();
        satirlar.clear();
        QStringList acikKontroller;
        SonucOkumasi okuma([&] {
            for (QWidget *k :
                 std::initializer_list<QWidget *>{w.cmdYazdir, w.cmdCikis, w.EMailGonder, w.CmdGoster})
                if (k->isEnabled())
                    acikKontroller << k->objectName();
        });
        MsgBoxScript kutular;
        dugme->click();
        ASSERT_TRUE(okuma.okundu);
        EXPECT_EQ(okuma.pencere, denetim);
        EXPECT_EQ(acikKontroller, QStringList{});
        EXPECT_EQ(kutular.count(), 0);
        EXPECT_EQ(raporlar.size() + satirlar.size(), dugme == w.cmdYazdir ? 1 : 2);
        EXPECT_TRUE(w.cmdYazdir->isEnabled());
        EXPECT_EQ(sutun(w, 1), (QStringList{u"1"_s, u"1"_s, u"1"_s}));

        ASSERT_TRUE(baskaBirYazim(*m_db));
        raporlar.clear();
        satirlar.clear();
        IlerlemeSirasi sira(denetim);
        MsgBoxScript durdurulunca;
        dugme->click();
        EXPECT_EQ(sira.basliklar(), QStringList{denetim});
        EXPECT_EQ(durdurulunca.count(), 0);
        EXPECT_TRUE(raporlar.isEmpty());
        EXPECT_TRUE(satirlar.isEmpty());
        EXPECT_TRUE(w.cmdYazdir->isEnabled());
    }
}

// After a commit the e-mail command's run is the check and then the cards, each a step of one
// progress window from the press to the e-mail window: every card is made and written under the
// cards' step, counted, the no-printer box of the first card's toolbar included (a box closes only
// a window standing between two steps), and the window goes only as the e-mail window comes.
TEST_F(SonucBelgeleriPenceresiTest, EmailCardsAreAStepOfTheRunUnderItsWindowUntilTheEmailWindow)
{
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET VeliEmail = 'v@x.y' WHERE Numara = 2"_s));
    for (const bool yazici : {true, false}) {
        SCOPED_TRACE(yazici ? "a printer" : "no printer");
        RaporParametreModule::setPrinterProbe([yazici] { return yazici; });
        frmSinavSonucBelgeleri w;
        w.show();
        w.CmdGoster->click();
        ASSERT_TRUE(baskaBirYazim(*m_db));
        QStringList kartta; // the progress window on the screen as each card is written
        frmSinavSonucBelgeleri::setPdfYazici([&](const Report &r, const QString &yol) {
            const frmIslem *f = IlerlemeGozlemi::gorunenPencere(nullptr);
            kartta << (f ? f->lblBaslik->text() + u' ' + QString::number(f->ProgressBar1->maximum())
                         : u"-"_s);
            return ReportExport::writePdf(r.pages(), yol, r.tag);
        });
        QStringList adimlar, bosluklar;
        IlerlemeGozlemi *izleyen = nullptr;
        frmSinavSonucBelgeleri::setEPostaGonderici(
            [&](QWidget *, const QList<Karne::EPostaSatiri> &r, const DigerSinavlar::Okuma &) {
                adimlar = izleyen->basliklar;
                bosluklar = izleyen->bosluklar;
                satirlar = r;
            });
        satirlar.clear();
        {
            IlerlemeGozlemi gozlem;
            izleyen = &gozlem;
            w.EMailGonder->click();
            EXPECT_EQ(gozlem.kutular,
                      yazici ? QStringList{}
                             : QStringList{u"Bilgisayarınızda tanımlı bir yazıcı bulunamadı."_s});
        }
        const QString kartlar = Karne::kPdfAdimi + u" 3"_s;
        EXPECT_EQ(kartta, QStringList(3, kartlar));
        if (yazici) {
            // Watched to the e-mail window: one window, its steps in turn, gone only at its end.
            EXPECT_EQ(adimlar, (QStringList{u"Sonuçların Denetlenmesi"_s, Karne::kPdfAdimi}));
            EXPECT_EQ(bosluklar, QStringList{Karne::kPdfAdimi});
        }
        EXPECT_EQ(satirlar.size(), 3);
        EXPECT_FALSE(w.calisiyor());
    }
}

// "Durdur" in the cards' step makes no further card and sends nothing: no e-mail window, no box,
// no file left behind, the ticks as they were.
TEST_F(SonucBelgeleriPenceresiTest, AStopInTheCardsStepSendsNothingAndLeavesNoFile)
{
    RaporParametreModule::setPrinterProbe([] { return true; });
    bool gonderildi = false;
    frmSinavSonucBelgeleri::setEPostaGonderici([&](QWidget *, const QList<Karne::EPostaSatiri> &,
                                                   const DigerSinavlar::Okuma &) { gonderildi = true; });
    int yazilan = 0;
    frmSinavSonucBelgeleri::setPdfYazici([&](const Report &r, const QString &yol) {
        ++yazilan;
        return ReportExport::writePdf(r.pages(), yol, r.tag);
    });
    frmSinavSonucBelgeleri w;
    w.show();
    w.CmdGoster->click();
    w.spOgrenci->SetText(3, Karne::SutunTik, u"0"_s);
    IlerlemeSirasi sira(Karne::kPdfAdimi);
    MsgBoxScript kutular;
    w.EMailGonder->click();
    EXPECT_EQ(sira.basliklar().value(sira.basliklar().size() - 1), Karne::kPdfAdimi);
    EXPECT_EQ(yazilan, 0);
    EXPECT_FALSE(gonderildi);
    EXPECT_EQ(kutular.count(), 0);
    FreedElsewhere::waitForAll(); // the cards are deleted on a thread of their own
    EXPECT_TRUE(QDir(QDir(gProgramYolu).filePath(u"TEMP"_s)).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(sutun(w, 1), (QStringList{u"1"_s, u"1"_s, u"0"_s}));
    EXPECT_EQ(sutun(w, 9), QStringList(3, QString()));
    EXPECT_FALSE(w.calisiyor());
    EXPECT_TRUE(w.EMailGonder->isEnabled());
}

} // namespace
