#include "sheets/ui/frmCevapAnahtari.h"

#include "AnahtarPencereFixture.h"
#include "../AnahtarFixture.h"
#include "../XlsYazici.h"
#include "MsgBoxScript.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/ui/ElidingLabel.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "reports/ui/ReportPreview.h"
#include "sheets/AnahtarAktarimi.h"
#include "sheets/CalismaKitabi.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace AnahtarIzgarasi;

namespace {

TEST_F(PencereTest, OpensOnTheFirstTestWithEveryControlAndTheOpenEndedKey)
{
    ac(2);
    for (const char *name : {"lblBaslik", "lblTest", "cmbTestler", "sprCevaplar", "cmbKitapcik", "cmdYazdir",
                             "chkBKitapcigiDoldur", "cmdKaydet", "CmdAktar", "cmdOptikDat",
                             "cmdKonuTanimlama", "Command1", "Command3", "cmdKopyala",
                             "frameCevapAnahtariKopyala", "cmbSinav", "cmdTamam", "cmdIptal", "cmdCikis"})
        EXPECT_NE(w->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(w->windowTitle(), u"Cevap Anahtarı Girişi"_s);
    EXPECT_EQ(w->cmbTestler->currentText(), u"YGS"_s);
    EXPECT_EQ(w->gecerliTest(), 1);
    EXPECT_EQ(w->cmbKitapcik->count(), 3);
    EXPECT_EQ(w->cmbKitapcik->itemText(0), u"Tüm Kitapçıklar"_s);
    EXPECT_EQ(w->cmbKitapcik->itemData(0).toInt(), -1);
    EXPECT_EQ(w->cmbKitapcik->itemText(2), u"B Kitapçığı"_s);
    EXPECT_FALSE(w->cmdKaydet->isEnabled());
    EXPECT_EQ(grid->MaxRows(), 162);
    EXPECT_EQ(grid->GetText(1, SUT_SIRA2), u"Kitapçık B"_s);

    // "Açık Uçlu Sorular" shows the open-ended answer key modally; what it stored shows after.
    QString acilan;
    const ModalHandler onceki = setModalHandler([&](QDialog *d) {
        acilan = d->objectName() + u' ' + d->windowTitle();
        acikEkle(1, 1, 101001, 1, u"on iki"_s);
        return int(QDialog::Rejected);
    });
    w->Command3->click();
    setModalHandler(onceki);
    EXPECT_EQ(acilan, u"frmCevapAnahtariAU Açık Uçlu Cevap Anahtarı Girişi"_s);
    EXPECT_EQ(grid->GetText(3, SUT_ACIK_UCLU), u"1"_s);
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), u"on iki"_s);
}

// The grid shows no column headers (its captions are its first two rows): a screen reader gets
// them as the columns' headers, the booklet panels named by the booklet their chooser shows, and
// meets none of the hidden working columns.
TEST_F(PencereTest, AScreenReaderHearsEveryShownColumnByItsCaptionAndNoHiddenColumn)
{
    ac(2);
    w->show();
    QAccessibleInterface *arayuz = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(arayuz, nullptr);
    QAccessibleTableInterface *tablo = arayuz->tableInterface();
    ASSERT_NE(tablo, nullptr);
    const auto basliklar = [tablo] {
        QStringList l;
        for (int c = 0; c < tablo->columnCount(); ++c)
            l << tablo->columnDescription(c);
        return l;
    };
    EXPECT_EQ(basliklar(), (QStringList{u"Ders"_s, u"Soru No"_s, u"Konu Adı"_s, u"Soru Türü"_s,
                                        u"Kitapçık A Sıra"_s, u"Kitapçık A Cevap"_s, u"Kitapçık B Sıra"_s,
                                        u"Kitapçık B Cevap"_s, u"Kazanımlar"_s, u"Açık Uçlu Soru"_s}));
    // A cell of a question row names its column through its header cell.
    QAccessibleInterface *cevap = tablo->cellAt(ILK_SORU_SATIRI - 1, 5);
    ASSERT_NE(cevap, nullptr);
    EXPECT_EQ(cevap->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
              u"Kitapçık A Cevap"_s);
    // The caption rows carry no hidden column's working caption.
    for (int r = 0; r < ILK_SORU_SATIRI - 1; ++r)
        for (int c = 0; c < tablo->columnCount(); ++c)
            EXPECT_FALSE(tablo->cellAt(r, c)->text(QAccessible::Name).startsWith(u"Gizli"_s))
                << r << " " << c;
}

TEST_F(PencereTest, AnotherBookletInAPanelRenamesItsColumnsForAScreenReader)
{
    ac(3);
    w->show();
    QAccessibleTableInterface *tablo = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    ASSERT_NE(tablo, nullptr);
    EXPECT_EQ(tablo->columnDescription(6), u"Kitapçık B Sıra"_s);
    kitapcikSec(SUT_SIRA2, u"Kitapçık C"_s);
    EXPECT_EQ(tablo->columnDescription(6), u"Kitapçık C Sıra"_s);
    EXPECT_EQ(tablo->columnDescription(7), u"Kitapçık C Cevap"_s);
    EXPECT_EQ(tablo->columnDescription(4), u"Kitapçık A Sıra"_s);
}

TEST_F(PencereTest, YazdirPrintsTheBookletChosenInTheList)
{
    ac(2);
    QStringList sayfaBasliklari;
    const ModalHandler onceki = setModalHandler([&](QDialog *d) {
        auto *p = qobject_cast<ReportPreview *>(d);
        EXPECT_TRUE(p);
        if (!p)
            return int(QDialog::Rejected);
        p->ensureRun();
        for (const ReportPage &s : p->report()->pages().pages)
            sayfaBasliklari << s.item(u"fldKitapcik1_Baslik"_s)->text;
        return int(QDialog::Rejected);
    });
    w->cmbKitapcik->setCurrentIndex(2);
    w->cmdYazdir->click();
    w->cmbKitapcik->setCurrentIndex(0);
    w->cmdYazdir->click();
    setModalHandler(onceki);
    EXPECT_EQ(sayfaBasliklari, (QStringList{u"KİTAPÇIK B"_s, u"KİTAPÇIK A"_s, u"KİTAPÇIK B"_s}));
}

// "Yazdır" while another program holds the exam file's write lock: the file is named busy, with
// what to do, never damaged (an officer told so might restore a backup over good data).
TEST_F(PencereTest, YazdirOnAFileAnotherProgramLocksNamesItBusyNeverDamaged)
{
    ac(2);
    const int bekleme = Db::defaultBusyTimeout();
    Db::setDefaultBusyTimeout(0); // the lock is seen at once instead of after the usual wait
    Db baska;
    ASSERT_TRUE(baska.open(KorvenModule::SinavMDBYolu(gSinavID)));
    ASSERT_TRUE(baska.exec(u"BEGIN EXCLUSIVE"_s));
    const ModalHandler onceki = setModalHandler([](QDialog *d) {
        if (auto *p = qobject_cast<ReportPreview *>(d))
            p->ensureRun();
        return int(QDialog::Rejected);
    });
    QStringList metinler;
    {
        MsgBoxScript kutular;
        kutular.expect(u"Sınavın veritabanı dosyası açılamadı:"_s).allowAny();
        w->cmdYazdir->click();
        metinler = kutular.texts();
    }
    setModalHandler(onceki);
    EXPECT_TRUE(baska.exec(u"ROLLBACK"_s));
    Db::setDefaultBusyTimeout(bekleme);
    ASSERT_FALSE(metinler.isEmpty());
    EXPECT_TRUE(metinler[0].endsWith(u"başka bir program ya da bu programda süren bir işlem tarafından "
                                     u"kullanılıyor. Lütfen o işlemin bitmesini bekleyiniz ya da dosyayı "
                                     u"kullanan diğer programı kapatınız, sonra tekrar deneyiniz."_s))
        << metinler[0].toStdString();
    for (const QString &metin : std::as_const(metinler))
        EXPECT_FALSE(metin.contains(u"bozuk"_s)) << metin.toStdString();
}

TEST_F(PencereTest, GridEditsMarkTheKeyChangedAndKeysAreFiltered)
{
    ac(2);
    // A list opened and closed without a pick counts as an edit.
    grid->SetActiveCell(3, SUT_SORU_TURU);
    grid->SetEditMode(true);
    auto *combo = grid->viewport()->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    combo->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->cmdKaydet->isEnabled());
    grid->SetEditMode(false);

    // Column 10 takes digits, "," and "." only.
    grid->SetActiveCell(3, SUT_SIRA2);
    struct Tus
    {
        int typed, passed;
    };
    for (const Tus &t : {Tus{'a', 0}, Tus{'5', '5'}, Tus{',', ','}, Tus{'.', '.'}, Tus{'-', 0}}) {
        int key = t.typed;
        emit grid->KeyPress(&key);
        EXPECT_EQ(key, t.passed) << char(t.typed);
    }
    grid->SetActiveCell(3, SUT_KONU_AD);
    int key = 'a';
    emit grid->KeyPress(&key);
    EXPECT_EQ(key, 'a');

    // "C" in booklet A's answer cell with the box ticked stands in booklet B's too, and a
    // letter key moves to the row below.
    w->chkBKitapcigiDoldur->setChecked(true);
    duzenle(3, SUT_CEVAP1, u"C"_s);
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP2), u"C"_s);
    grid->SetActiveCell(3, SUT_CEVAP1);
    emit grid->KeyUp(Qt::Key_D, Qt::NoModifier);
    EXPECT_EQ(grid->ActiveRow(), 4);
    emit grid->KeyUp(Qt::Key_E, Qt::NoModifier);
    EXPECT_EQ(grid->ActiveRow(), 4);
}

TEST_F(PencereTest, TypedTopicCompletesThroughTheEditSelection)
{
    ASSERT_TRUE(db->exec(u"INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (1, 'TRK1', 'İstatistik'), "
                         "(1, 'TRK2', 'İngilizce Dil Bilgisi')"_s));
    ac(2);
    grid->SetActiveCell(3, SUT_KONU_AD);
    grid->SetEditMode(true);
    auto *combo = grid->viewport()->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->lineEdit(), nullptr);
    combo->lineEdit()->setText(u"ist"_s);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_T, Qt::NoModifier, u"t"_s);
    QCoreApplication::sendEvent(combo->lineEdit(), &up);
    EXPECT_EQ(grid->GetText(3, SUT_KONU_AD), u"İstatistik"_s);
    EXPECT_EQ(grid->SelStart(), 3);
    EXPECT_EQ(grid->SelLength(), 7);
}

TEST_F(PencereTest, TopicOlasilikSavedTwiceKeepsOneTopicAndEveryKeyRow)
{
    ac(2);
    MsgBoxScript script;
    w->chkBKitapcigiDoldur->setChecked(true);
    duzenle(3, SUT_CEVAP1, u"C"_s);
    duzenle(83, SUT_KONU_AD, u"Olasılık"_s);
    duzenle(84, SUT_KONU_AD, u"Olasılık"_s);
    script.expect(
        u"Diğer kitapçıkların cevap şıklarının A kitapçığına göre doldurulumasını istiyor musunuz?"_s,
        vb::No);
    w->cmdKaydet->click();
    EXPECT_FALSE(script.pending());
    EXPECT_FALSE(w->cmdKaydet->isEnabled());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 320);
    EXPECT_EQ(soruCevap(101001, 1).toString(), u"C"_s);
    EXPECT_EQ(soruCevap(101001, 2).toString(), u"C"_s);
    EXPECT_EQ(db->scalar(u"SELECT KonuKod FROM Konular WHERE KonuAd = 'Olasılık'"_s).toString(), u"TMAT1"_s);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Konular"_s), 1);

    duzenle(85, SUT_KONU_AD, u"OLASILIK"_s);
    script.expect(u"doldurulumasını"_s, vb::No);
    w->cmdKaydet->click();
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 320);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Konular"_s), 1);
}

TEST_F(PencereTest, DerivationIsAskedBeforeTheSaveAndReloadsTheGrid)
{
    soruEkle(101001, 2, 9, u"A"_s);
    soruEkle(101009, 2, 1, u"A"_s); // the two questions' places swapped: one question a place
    ac(3);
    MsgBoxScript script;
    w->chkBKitapcigiDoldur->setChecked(true);
    duzenle(3, SUT_CEVAP1, u"D"_s);
    script.expect(u"doldurulumasını"_s, vb::Yes);
    w->cmdKaydet->click();
    EXPECT_EQ(soruCevap(101001, 2).toString(), u"D"_s);
    EXPECT_EQ(soruSira(101001, 2).toInt(), 9);
    EXPECT_EQ(soruCevap(101001, 3).toString(), u"D"_s);
    EXPECT_EQ(soruSira(101002, 3).toInt(), 2);
    EXPECT_EQ(grid->GetText(3, SUT_SIRA2), u"9"_s);
}

TEST_F(PencereTest, OneBookletNeverAsksToDerive)
{
    ac(1);
    EXPECT_EQ(grid->GetText(1, SUT_SIRA2), QString());
    EXPECT_EQ(grid->GetText(3, SUT_SIRA2), QString());
    MsgBoxScript script; // any box fails the test
    w->chkBKitapcigiDoldur->setChecked(true);
    duzenle(3, SUT_CEVAP1, u"B"_s);
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP2), QString());
    w->cmdKaydet->click();
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 160);
    EXPECT_EQ(script.count(), 0);
}

// Another copy of the program saved 2 booklets into the exam's file while this copy's memory holds
// 1: the key shows and offers booklet B, as the run that scores it reads 2 booklets.
TEST_F(PencereTest, BookletsAreTheExamsFilesNotMemorys)
{
    sinavAyarla(2);
    gKitapcikSayisi = 1;
    w = std::make_unique<frmCevapAnahtari>();
    ASSERT_EQ(w->cmbKitapcik->count(), 3);
    EXPECT_EQ(w->cmbKitapcik->itemText(2), u"B Kitapçığı"_s);
}

TEST_F(PencereTest, OutcomePickerTakesOverAChangedListOnMultipleChoiceRowsOnly)
{
    ac(2);
    QStringList acilan;
    frmCevapAnahtari::setKazanimSecici([&](frmCevapAnahtari &owner, const QString &ders) {
        acilan << ders + u':' + owner.KazanimGUIDs;
        owner.KazanimGUIDs = u"g1,g2"_s;
    });
    emit grid->Click(3, SUT_KAZANIM_ETIKET);
    EXPECT_EQ(acilan, QStringList{u"Türkçe:"_s});
    EXPECT_EQ(grid->GetText(3, SUT_KAZANIMLAR), u"g1,g2"_s);
    EXPECT_EQ(grid->GetText(3, SUT_KAZANIM_ETIKET), u"Detay"_s);
    EXPECT_TRUE(w->cmdKaydet->isEnabled());
    EXPECT_TRUE(w->KazanimGUIDs.isEmpty());

    grid->SetChecked(4, SUT_ACIK_UCLU, true);
    emit grid->ButtonClicked(4, SUT_ACIK_UCLU, 1);
    EXPECT_EQ(grid->GetCellType(4, SUT_CEVAP1), SpreadModel::CellType::Text);
    emit grid->Click(4, SUT_KAZANIM_ETIKET);
    emit grid->Click(1, SUT_KAZANIM_ETIKET);
    EXPECT_EQ(acilan.size(), 1);
}

TEST_F(PencereTest, BookletPickedInTheChoosersEditorIsPutBackOnCancel)
{
    // The chooser's own editor, as a user picks with the keyboard; the window closes with the
    // editor still open.
    ac(3);
    w->show();
    MsgBoxScript script;
    duzenle(3, SUT_CEVAP2, u"B"_s);
    grid->SetActiveCell(1, SUT_SIRA2);
    grid->SetEditMode(true);
    auto *combo = grid->viewport()->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    script.expect(kSoru, vb::Cancel);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(combo, &down);
    QCoreApplication::processEvents();
    EXPECT_EQ(script.count(), 1);
    EXPECT_EQ(grid->GetText(1, SUT_SIRA2), u"Kitapçık B"_s);
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP2), u"B"_s);
    EXPECT_TRUE(w->cmdKaydet->isEnabled());
}

// The officer's slip on an LYS exam: in test "LYS-3", booklet A's place of question 29 of "Türk Dili
// ve Edebiyatı" chosen one down (30, which question 30 holds). The save names the two questions
// and writes nothing; "Kaydet" stays, the grid keeps what was typed, so the slip can be mended.
TEST_F(PencereTest, TwoQuestionsTypedAtOnePlaceAreRefusedByNameAndNothingIsWritten)
{
    const int lys = addExam(2011, 2, SINAV_TURU_LYS);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(lys));
    db = KorvenModule::OpenSinavMDB(lys);
    ASSERT_TRUE(db);
    ac(2);
    w->show();
    w->cmbTestler->setCurrentIndex(w->cmbTestler->findText(u"LYS-3"_s));
    ASSERT_EQ(grid->GetText(3, SUT_DERS_AD), u"Türk Dili ve Edebiyatı"_s);
    const int satir29 = 2 + 29;
    ASSERT_EQ(grid->GetText(satir29, SUT_SORU_ID), u"210029"_s);
    ASSERT_EQ(grid->GetText(satir29, SUT_SIRA1), u"29"_s);
    const QStringList once = sorularDokumu();

    grid->SetActiveCell(satir29, SUT_SIRA1);
    grid->SetEditMode(true);
    auto *combo = grid->viewport()->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(combo, &down);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(combo, &enter);
    QCoreApplication::processEvents();
    grid->SetEditMode(false);
    ASSERT_EQ(grid->GetText(satir29, SUT_SIRA1), u"30"_s);
    ASSERT_TRUE(w->cmdKaydet->isEnabled());

    MsgBoxScript script;
    script.expect(u"Cevap anahtarı kaydedilmedi"_s);
    w->cmdKaydet->click();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.titles().first(), u"DİKKAT"_s);
    EXPECT_EQ(script.shown().first().style, vb::Critical);
    EXPECT_EQ(script.texts().first(),
              u"Cevap anahtarı kaydedilmedi: bir kitapçıkta bir dersin her sorusu, 1 ile dersin soru sayısı "
              "arasında kendi sırasında olmalıdır; aynı sırada iki soru olamaz.\n\n"
              "Türk Dili ve Edebiyatı dersinin A kitapçığında 30. sırada iki soru var: 29. ve 30. sorular."
              "\n\nLütfen sıra numaralarını düzeltiniz."_s);
    EXPECT_EQ(sorularDokumu(), once);
    EXPECT_TRUE(w->cmdKaydet->isEnabled());
    EXPECT_EQ(grid->GetText(satir29, SUT_SIRA1), u"30"_s);

    // Mended, it saves.
    duzenle(satir29, SUT_SIRA1, u"29"_s);
    w->cmdKaydet->click();
    EXPECT_EQ(script.count(), 1);
    EXPECT_FALSE(w->cmdKaydet->isEnabled());
    EXPECT_EQ(soruSira(210029, 1).toInt(), 29);
    EXPECT_EQ(soruSira(210030, 1).toInt(), 30);
}

// A key stored with two questions at one place (an older file, a copy from another exam) is named
// as the window loads it, before the officer types anything.
TEST_F(PencereTest, AStoredKeyWithTwoQuestionsAtOnePlaceIsNamedWhenItLoads)
{
    for (int n = 1; n <= 40; ++n)
        soruEkle(SoruNo(1, 1, n), 1, n == 29 ? 30 : n, u"A"_s);
    MsgBoxScript script;
    script.expect(u"Türkçe dersinin A kitapçığında 30. sırada iki soru var: 29. ve 30. sorular."_s);
    ac(2);
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.titles().first(), u"DİKKAT"_s);
    EXPECT_TRUE(script.texts().first().startsWith(u"Kayıtlı cevap anahtarında"_s));
    EXPECT_EQ(grid->GetText(2 + 29, SUT_SIRA1), u"30"_s);
    EXPECT_FALSE(w->cmdKaydet->isEnabled());
}

// A topic's name longer than the column's own width shows whole in the key.
TEST_F(PencereTest, TopicNamesShowWholeInTheKey)
{
    const QString konu = u"Kümeler, Aralıklar ve Mutlak Değer"_s;
    ac(2);
    {
        MsgBoxScript script;
        w->chkBKitapcigiDoldur->setChecked(true);
        duzenle(ILK_SORU_SATIRI, SUT_KONU_AD, konu);
        script.expect(u"doldurulumasını"_s, vb::No);
        w->cmdKaydet->click();
        EXPECT_FALSE(script.pending());
    }
    // Opened again, the window reads the key with its topic.
    ac(2);
    w->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->GetText(ILK_SORU_SATIRI, SUT_KONU_AD), konu);
    const int pay = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const QModelIndex i = grid->model()->index(ILK_SORU_SATIRI - 1, SUT_KONU_AD - 1);
    const QVariant yazi = i.data(Qt::FontRole);
    const QFontMetrics fm(yazi.isValid() ? yazi.value<QFont>() : grid->font());
    EXPECT_LE(fm.horizontalAdvance(konu) + pay, grid->visualRect(i).width());
}

// At the smallest screen the window is made for, every shown column of the grid has a caption in
// its two header rows, every caption and every subject's name shows whole, and so does every
// caption of the window.
TEST_F(PencereTest, CaptionsAndSubjectNamesShowWholeAt1366x900)
{
    const QString uzunAd = u"Üçüncü Deneme Sınavı (Türkçe ve Temel Matematik ağırlıklı, 2. dönem)"_s;
    addExam(2011, 9, 1, QDate(2011, 9, 1), uzunAd);
    ac(2);
    w->show();
    w->cmdKopyala->click();
    QCoreApplication::processEvents();
    const QRect ekran = w->screen()->availableGeometry();
    EXPECT_TRUE(ekran.contains(w->frameGeometry()))
        << w->frameGeometry().width() << "x" << w->frameGeometry().height();

    const int pay = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    auto sigar = [&](int r, int c) {
        const QModelIndex i = grid->model()->index(r - 1, c - 1);
        const QVariant yazi = i.data(Qt::FontRole);
        const QFontMetrics fm(yazi.isValid() ? yazi.value<QFont>() : grid->font());
        const QRect hucre = grid->visualRect(i);
        const QString metin = grid->GetText(r, c);
        // A caption over both header rows has the room of two lines: its wider half must fit.
        int gerekli = fm.horizontalAdvance(metin);
        if (hucre.height() >= 2 * fm.height())
            for (qsizetype b = metin.indexOf(u' '); b > 0; b = metin.indexOf(u' ', b + 1))
                gerekli = std::min(gerekli, std::max(fm.horizontalAdvance(metin.left(b)),
                                                     fm.horizontalAdvance(metin.mid(b + 1))));
        EXPECT_LE(gerekli + pay, hucre.width()) << "row " << r << " col " << c << " " << metin.toStdString();
    };
    for (int c = 1; c <= SUTUN_SAYISI; ++c) {
        if (grid->GetColHidden(c))
            continue;
        // Every shown column has its caption, the subject's and the question number's too.
        EXPECT_FALSE(grid->GetText(1, c).isEmpty() && grid->GetText(2, c).isEmpty())
            << "no caption: col " << c;
        for (int r = 1; r <= 2; ++r) {
            if (!grid->GetText(r, c).isEmpty())
                sigar(r, c);
        }
    }
    EXPECT_EQ(grid->GetText(1, SUT_DERS_AD), u"Ders"_s);
    EXPECT_EQ(grid->GetText(1, SUT_SIRA), u"Soru No"_s);
    for (int r = ILK_SORU_SATIRI; r <= grid->MaxRows(); r += 40)
        sigar(r, SUT_DERS_AD);
    // The whole grid stays in view beside the buttons.
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible())
        << grid->viewport()->width() << " " << grid->horizontalHeader()->length() << " "
        << w->frameCevapAnahtariKopyala->width() << " " << w->width() << " " << w->fraKitapcik->width();

    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        if (b->isVisible()) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        }
    }
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (l->isVisible() && !l->wordWrap()) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        }
    }
    // A long exam name in the copy panel does not widen it over the grid: the box ends it in "…"
    // and shows it whole as its tooltip.
    const int i = w->cmbSinav->findText(uzunAd, Qt::MatchContains);
    ASSERT_GE(i, 0);
    w->cmbSinav->setCurrentIndex(i);
    EXPECT_EQ(w->cmbSinav->toolTip(), w->cmbSinav->currentText());
    auto *sinav = qobject_cast<ElidingComboBox *>(w->cmbSinav);
    ASSERT_NE(sinav, nullptr);
    EXPECT_TRUE(sinav->shownText().endsWith(u'…')) << sinav->shownText().toStdString();
    EXPECT_TRUE(sinav->currentText().startsWith(sinav->shownText().chopped(1)));
    EXPECT_LT(w->frameCevapAnahtariKopyala->width(), w->width() / 3);
    // The copy panel's heading shows the dots of "Önceki": the first letter's ink starts inside
    // the label.
    const QFontMetrics fm(w->Label1->font());
    EXPECT_GE(w->Label1->contentsRect().top() + fm.ascent() + fm.tightBoundingRect(u"Ö"_s).top(), 0);
}

// ---- Key workbook ------------------------------------------------------------------------------

class KitapPencereTest : public PencereTest
{
protected:
    void SetUp() override
    {
        PencereTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        FileDialogs::clearQueuedAnswers();
    }
    void TearDown() override
    {
        EXPECT_FALSE(FileDialogs::hasQueuedAnswers());
        FileDialogs::clearQueuedAnswers();
        PencereTest::TearDown();
    }
    // The exam's key rows as a workbook lists them: every answer "C" in the first panel.
    QList<QStringList> anahtarSatirlari()
    {
        QList<KitapDersi> dersler;
        EXPECT_TRUE(KitapDersleri(*db, 1, dersler));
        QList<QStringList> l{{u"Ders"_s, u"Konu"_s, u"A Sıra"_s, u"A Cevap"_s, u"B Sıra"_s, u"B Cevap"_s}};
        for (const KitapDersi &d : dersler)
            for (int n = 1; n <= d.soruSayisi; ++n)
                l.append(
                    {d.dersAd, u"Konu %1"_s.arg(n), QString::number(n), u"C"_s, QString::number(n), u"D"_s});
        return l;
    }
    QString csvYaz(const QString &ad)
    {
        QStringList satirlar;
        for (const QStringList &r : anahtarSatirlari())
            satirlar << r.join(u';');
        QFile f(dir.filePath(ad));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\xEF\xBB\xBF") + satirlar.join(u"\r\n"_s).toUtf8());
        return f.fileName();
    }
    QString openDialogs() { return FileDialogs::shownDialogs().filter(u"open:"_s).join(u','); }
    QTemporaryDir dir;
};

// Unsaved edits are settled before the file is chosen: Cancel opens nothing and keeps them; No
// drops them from the grid, so that they do not reach the save with the imported cells.
TEST_F(KitapPencereTest, UnsavedEditsAreSettledBeforeTheFileIsOpened)
{
    ac(2);
    MsgBoxScript script;
    duzenle(3, SUT_CEVAP1, u"B"_s);
    duzenle(5, SUT_KONU_AD, u"Elle Yazılan"_s);
    script.expect(kSoru, vb::Cancel);
    w->CmdAktar->click();
    EXPECT_EQ(script.count(), 1);
    EXPECT_TRUE(openDialogs().isEmpty());
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), u"B"_s);
    EXPECT_TRUE(w->cmdKaydet->isEnabled());

    script.expect(kSoru, vb::No);
    FileDialogs::setNextOpenFile(csvYaz(u"anahtar.csv"_s));
    w->CmdAktar->click();
    EXPECT_EQ(script.count(), 2);
    EXPECT_EQ(openDialogs(), u"open:Aktarılacak kaynak excel dosyasını seçiniz"_s);
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), u"C"_s);
    EXPECT_EQ(grid->GetText(5, SUT_KONU_AD), u"Konu 3"_s);
    EXPECT_TRUE(w->cmdKaydet->isEnabled());

    // Yes saves the edits first; the import then writes over the grid.
    duzenle(4, SUT_CEVAP1, u"A"_s);
    script.expect(kSoru, vb::Yes);
    FileDialogs::setNextOpenFile({});
    w->CmdAktar->click();
    EXPECT_EQ(soruCevap(101002, 1).toString(), u"A"_s);
    EXPECT_EQ(soruCevap(101001, 1).toString(), u"C"_s);
    EXPECT_FALSE(w->cmdKaydet->isEnabled());
    EXPECT_FALSE(script.pending());
}

// A .csv key is one table whatever its file is called; a workbook whose first sheet has another
// name is refused with the name to give it.
TEST_F(KitapPencereTest, CsvUnderAnyNameImportsAndAWorkbookIsToldWhatToRename)
{
    ac(2);
    MsgBoxScript script;
    FileDialogs::setNextOpenFile(csvYaz(u"YGS 3. deneme anahtarı.csv"_s));
    w->CmdAktar->click();
    EXPECT_EQ(script.count(), 0);
    // The dialog shows at first every kind the import reads, in any letter case.
    {
        QFileDialog secici(nullptr, {}, {}, FileDialogs::lastOpenFilter());
        const QString ilk = secici.nameFilters().value(0);
        const QStringList desenler = ilk.mid(ilk.indexOf(u'(') + 1).chopped(1).split(u' ');
        for (const QString &ad : {u"anahtar.xls"_s, u"ANAHTAR.XLS"_s, u"anahtar.csv"_s, u"Anahtar.CSV"_s})
            EXPECT_TRUE(QDir::match(desenler, ad)) << ad.toStdString() << " in " << ilk.toStdString();
    }
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), u"C"_s);
    EXPECT_EQ(grid->GetText(162, SUT_CEVAP2), u"D"_s);
    EXPECT_TRUE(w->cmdKaydet->isEnabled());
    w->cmdKaydet->click();
    EXPECT_EQ(soruCevap(104040, 1).toString(), u"C"_s);

    const QString xls = dir.filePath(u"SinavKonulari.xls"_s);
    ASSERT_TRUE(XlsYazici::yaz(xls, u"Cevaplar"_s, anahtarSatirlari()));
    duzenle(3, SUT_CEVAP1, u"E"_s);
    script.expect(kSoru, vb::No).expect(u"Çalışma Sayfası Adı  SinavKonulari Olmalıdır"_s);
    FileDialogs::setNextOpenFile(xls);
    w->CmdAktar->click();
    ASSERT_EQ(script.count(), 2);
    const QString mesaj = script.texts().value(1);
    EXPECT_TRUE(mesaj.contains(u"ilk çalışma sayfasının adı \"Cevaplar\""_s)) << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(u"adını \"SinavKonulari\""_s)) << mesaj.toStdString();
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), u"C"_s);
    EXPECT_FALSE(w->cmdKaydet->isEnabled());
}

// A key file that cannot be a key is said in Turkish and leaves the grid as it was: a .csv far
// larger than any key is refused unread, a cell the key cannot keep (a topic name of a megabyte)
// is named before anything reaches the grid, instead of the save failing in the engine's words.
TEST_F(KitapPencereTest, AFileOrACellTooLargeForAKeyIsRefusedInTurkish)
{
    ac(2);
    QList<QStringList> satirlar = anahtarSatirlari();
    satirlar[4][1] = QString(1024 * 1024, u'K');
    QStringList metin;
    for (const QStringList &r : satirlar)
        metin << r.join(u';');
    const auto yaz = [this](const QString &ad, const QByteArray &b) {
        QFile f(dir.filePath(ad));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return f.fileName();
    };
    MsgBoxScript script;
    script.expect(u"Dosyanın 5. satırındaki B sütunu (konu adı) 1048576 karakter; bu bilgi en fazla 255 "
                  u"karakter olabilir. Cevap anahtarı aktarılmadı."_s);
    FileDialogs::setNextOpenFile(yaz(u"uzun.csv"_s, "\xEF\xBB\xBF" + metin.join(u"\r\n"_s).toUtf8()));
    w->CmdAktar->click();
    const QString buyuk = yaz(u"buyuk.csv"_s, QByteArray("a;").repeated(16 * 1024 * 1024));
    script.expect(u"Seçilen dosya bir cevap anahtarı için çok büyük:\n"_s + buyuk);
    FileDialogs::setNextOpenFile(buyuk);
    w->CmdAktar->click();
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(script.count(), 2);
    for (const QString &t : script.texts())
        EXPECT_FALSE(t.contains(u"constraint"_s)) << t.left(200).toStdString();
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), QString());
    EXPECT_EQ(grid->GetText(6, SUT_KONU_AD), QString());
    EXPECT_FALSE(w->cmdKaydet->isEnabled());
}

// A workbook on which the reader dies, hangs or is missing is told to the user; the window and
// its grid stay as they were.
TEST_F(KitapPencereTest, ABrokenWorkbookIsReportedAndTheGridKept)
{
    ac(2);
    const QString xls = dir.filePath(u"SinavKonulari.xls"_s);
    ASSERT_TRUE(XlsYazici::yaz(xls, u"SinavKonulari"_s, anahtarSatirlari()));
    QFile betik(dir.filePath(u"okuyucu.sh"_s));
    ASSERT_TRUE(betik.open(QIODevice::WriteOnly));
    betik.write("#!/bin/sh\nkill -SEGV $$\n");
    betik.close();
    betik.setPermissions(betik.permissions() | QFile::ExeOwner);
    const QString okuyucu = CalismaKitabi::xlsOkuyucu();

    MsgBoxScript script;
    CalismaKitabi::setXlsOkuyucu(betik.fileName());
    script.expect(u"Seçilen dosya bozuk"_s);
    FileDialogs::setNextOpenFile(xls);
    w->CmdAktar->click();
    CalismaKitabi::setXlsOkuyucu(dir.filePath(u"yok"_s));
    script.expect(u"yardımcı program bulunamadı"_s);
    FileDialogs::setNextOpenFile(xls);
    w->CmdAktar->click();
    CalismaKitabi::setXlsOkuyucu(okuyucu);
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(script.count(), 2);
    EXPECT_TRUE(script.texts().value(0).contains(xls));
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), QString());
    EXPECT_FALSE(w->cmdKaydet->isEnabled());

    // The reader of the build reads the same file.
    FileDialogs::setNextOpenFile(xls);
    w->CmdAktar->click();
    EXPECT_EQ(script.count(), 2);
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), u"C"_s);
}

} // namespace

// ---- Key copy from another exam --------------------------------------------------------------

class KopyaPencereTest : public PencereTest
{
protected:
    void SetUp() override
    {
        PencereTest::SetUp();
        kaynakID = addExam(2011, 7);
        std::unique_ptr<Db> kaynak = KorvenModule::OpenSinavMDB(kaynakID);
        ASSERT_TRUE(kaynak);
        ASSERT_TRUE(kaynak->exec(u"DELETE FROM Sorular"_s));
        ASSERT_TRUE(kaynak->exec(u"INSERT INTO Sorular (CevapID, SoruID, Kitapcik, DersID, SiraNo, Cevap) "
                                 "VALUES (70, 101001, 1, 1, 1, 'E'), (71, 101002, 1, 1, 2, 'D')"_s));
        ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s));
        soruEkle(101001, 1, 1, u"A"_s);
        ac(1);
        const int i = w->cmbSinav->findData(kaynakID);
        ASSERT_GE(i, 0);
        w->cmbSinav->setCurrentIndex(i);
    }
    QStringList aktifAnahtar()
    {
        QStringList l;
        for (const DbRow &r : db->query(u"SELECT SoruID, Cevap FROM Sorular ORDER BY SoruID"_s))
            l << r[u"SoruID"].toString() + u"="_s + r[u"Cevap"].toString();
        return l;
    }
    int kaynakID = 0;
};

// The source file gone: refused, nothing made in its place, the active key as it was.
TEST_F(KopyaPencereTest, MissingSourceIsRefusedAndNeverCreated)
{
    const QString yol = KorvenModule::SinavMDBYolu(kaynakID, 2011);
    ASSERT_TRUE(QFile::remove(yol));
    MsgBoxScript script;
    script.expect(u"Seçilen sınavın veri dosyası bulunamadı."_s);
    w->cmdTamam->click();
    EXPECT_FALSE(script.pending());
    EXPECT_FALSE(QFile::exists(yol));
    EXPECT_EQ(aktifAnahtar(), (QStringList{u"101001=A"_s}));
}

// Unsaved edits are settled before the copy: Cancel copies nothing and keeps them; Yes saves
// them, then copies, and the rebuilt grid asks nothing more.
TEST_F(KopyaPencereTest, UnsavedEditsAreSettledBeforeTheCopy)
{
    duzenle(4, SUT_CEVAP1, u"C"_s);
    ASSERT_TRUE(w->cmdKaydet->isEnabled());
    MsgBoxScript script;
    script.expect(kSoru, vb::Cancel);
    w->cmdTamam->click();
    EXPECT_TRUE(w->cmdKaydet->isEnabled());
    EXPECT_EQ(grid->GetText(4, SUT_CEVAP1), u"C"_s);
    EXPECT_EQ(aktifAnahtar(), (QStringList{u"101001=A"_s}));

    script.expect(kSoru, vb::Yes).expect(u"cevap anahtarının yüklenmesini istiyor musunuz?"_s, vb::No);
    w->cmdTamam->click();
    EXPECT_FALSE(w->cmdKaydet->isEnabled());
    EXPECT_TRUE(aktifAnahtar().contains(u"101002=C"_s));

    script.expect(u"cevap anahtarının yüklenmesini istiyor musunuz?"_s, vb::Yes);
    w->cmdTamam->click();
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(aktifAnahtar(), (QStringList{u"101001=E"_s, u"101002=D"_s}));
    EXPECT_EQ(grid->GetText(3, SUT_CEVAP1), u"E"_s);
    EXPECT_FALSE(w->cmdKaydet->isEnabled());
}
