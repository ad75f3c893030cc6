#include "../KazanimTestBankasi.h"
#include "ExamFixture.h"
#include "MsgBoxScript.h"
#include "OtherDesk.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SinavKapisi.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "outcomes/ui/FrmKazanimDuzenle.h"
#include "outcomes/ui/FrmKazanimEkleDuzenle.h"
#include "outcomes/ui/FrmKazanimSec.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <tuple>

using namespace Qt::StringLiterals;
using KazanimBankasi::Duzey;

namespace {

class KazanimPencereleriTest : public KazanimBankasiTest
{
protected:
    void TearDown() override
    {
        setModalHandler({});
        KorvenModule::CloseSabitMDB();
        KazanimBankasiTest::TearDown();
    }
    // Two exams of 2026 in the common database, the first active, each with a key of
    // (SoruID, booklet, outcome list) rows: their files.
    std::pair<QString, QString> ikiSinav(const QList<std::tuple<int, int, QString>> &birinci,
                                         const QList<std::tuple<int, int, QString>> &ikinci)
    {
        EXPECT_TRUE(KorvenModule::OpenSabitMDB());
        gYil = 2026;
        const int id1 = addExam(2026, 1, 1, QDate(2026, 9, 1), u"Birinci"_s);
        const int id2 = addExam(2026, 2, 2, QDate(2026, 10, 1), u"İkinci"_s);
        gSinavID = id1;
        const std::pair<QString, QString> yollar{KorvenModule::SinavMDBYolu(id1),
                                                 KorvenModule::SinavMDBYolu(id2)};
        for (const auto &[yol, sorular] :
             {std::pair{yollar.first, birinci}, std::pair{yollar.second, ikinci}}) {
            Db s;
            EXPECT_TRUE(s.open(yol, Db::OpenMode::ReadWriteCreate));
            EXPECT_TRUE(
                s.exec(u"CREATE TABLE Sorular (SoruID INTEGER, Kitapcik INTEGER, KazanimlarIDs TEXT(255), "
                       u"CevapID INTEGER PRIMARY KEY AUTOINCREMENT)"_s));
            for (const auto &[soru, kitapcik, liste] : sorular)
                EXPECT_TRUE(
                    s.exec(u"INSERT INTO Sorular (SoruID, Kitapcik, KazanimlarIDs) VALUES (?, ?, ?)"_s,
                           {soru, kitapcik, liste}));
        }
        return yollar;
    }
    // The key's outcome lists, row by row.
    static QStringList anahtar(const QString &yol)
    {
        Db s;
        EXPECT_TRUE(s.open(yol, Db::OpenMode::ReadOnly));
        QStringList l;
        for (const DbRow &r : s.query(u"SELECT KazanimlarIDs FROM Sorular ORDER BY CevapID"_s))
            l << r.value(0).toString();
        return l;
    }
    static QStringList adlar(FrmKazanimDuzenle &w, Duzey d)
    {
        QStringList out;
        KazanimIzgaralari &m = w.izgaralar();
        for (int r = 1; r <= m.izgara(d)->MaxRows(); ++r)
            out << m.metin(d, r, m.adSutunu(d));
        return out;
    }
};

// Types into an entry dialog and presses "Kaydet"; the dialog's result.
int kaydet(QDialog *d, const QString &metin)
{
    auto *f = qobject_cast<FrmKazanimEkleDuzenle *>(d);
    EXPECT_NE(f, nullptr);
    if (!f)
        return QDialog::Rejected;
    f->txt->setText(metin);
    f->cmdKaydet->click();
    return f->result();
}

} // namespace

TEST_F(KazanimPencereleriTest, AnEmptyBankRefusesWhatNeedsALevelAndInsertOpensTheLevelDialog)
{
    FrmKazanimDuzenle w;
    MsgBoxScript boxes;
    const QList<std::pair<QPushButton *, QString>> retler = {
        {w.cmdEkle(Duzey::Banka), u"Yeni ders eklemek için seviye girişi yapılmış olmalıdır!"_s},
        {w.cmdDegistir(Duzey::Seviye), u"Seviye değiştirmek için bir seviye seçilmiş olmalıdır!"_s},
        {w.cmdEkle(Duzey::Kazanim), u"Yeni kazanım eklemek için konu girişi yapılmış olmalıdır!"_s},
        {w.cmdSil(Duzey::Seviye), u"Silinecek Seviye Bilgisi Yok!"_s},
    };
    for (const auto &[dugme, metin] : retler) {
        boxes.expect(metin);
        dugme->click();
    }
    EXPECT_EQ(boxes.titles(), (QStringList{u"Açıklama"_s, u"Açıklama"_s, u"Açıklama"_s, u"Uyarı"_s}));
    for (const MsgBoxRequest &r : boxes.shown())
        EXPECT_EQ(r.icon(), vb::Critical);

    // Insert in the empty level grid: blanks are refused and the dialog stays; Enter saves.
    QStringList basliklar;
    setModalHandler([&](QDialog *d) {
        basliklar << d->windowTitle();
        boxes.expect(u"Seviye bilgisi boş bırakılmamalıdır."_s);
        EXPECT_NE(kaydet(d, u"   "_s), QDialog::Accepted);
        EXPECT_EQ(say(u"OD_Seviyeler"_s), 0);
        auto *f = qobject_cast<FrmKazanimEkleDuzenle *>(d);
        f->txt->setText(u" 9. Sınıf "_s);
        QTest::keyClick(f->txt, Qt::Key_Return);
        return f->result();
    });
    QTest::keyClick(w.panel()->grid(Duzey::Seviye), Qt::Key_Insert);
    EXPECT_EQ(basliklar, QStringList{u"Yeni Seviye Ekle"_s});
    EXPECT_EQ(adlar(w, Duzey::Seviye), QStringList{u"9. Sınıf"_s});
    EXPECT_EQ(w.izgaralar().aktifSatir(Duzey::Seviye), 1);
    EXPECT_TRUE(w.GGUID[0].isEmpty());
}

TEST_F(KazanimPencereleriTest, TheOutcomeDialogRefusesBlanksShowsItsParentsAndEscWritesNothing)
{
    agacKur();
    FrmKazanimDuzenle w;
    MsgBoxScript boxes;
    QString altKonuEtiketi, baslik;
    setModalHandler([&](QDialog *d) {
        baslik = d->windowTitle();
        altKonuEtiketi = d->findChild<QLabel *>(u"LblAltKonu"_s)->text();
        boxes.expect(u"Kazanım bilgisi boş bırakılmamalıdır."_s);
        EXPECT_NE(kaydet(d, u" \t "_s), QDialog::Accepted);
        EXPECT_EQ(boxes.shown().last().style, vb::Critical);
        EXPECT_EQ(boxes.shown().last().title, u"Açıklama"_s);
        QTest::keyClick(d, Qt::Key_Escape);
        return d->result();
    });
    w.cmdEkle(Duzey::Kazanim)->click();
    EXPECT_EQ(baslik, u"Yeni Kazanım Ekle"_s);
    EXPECT_EQ(altKonuEtiketi, u" Alt 1"_s);
    EXPECT_EQ(say(u"OD_Kazanimlar"_s), 6);
    EXPECT_EQ(adlar(w, Duzey::Kazanim), (QStringList{u"a"_s, u"b"_s}));

    // Enter in the outcome grid changes the active outcome's text in place.
    setModalHandler([&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), u"Kazanım Değiştir"_s);
        return kaydet(d, u"a'nın yeni hâli"_s);
    });
    QTest::keyClick(w.panel()->grid(Duzey::Kazanim), Qt::Key_Return);
    EXPECT_EQ(adlar(w, Duzey::Kazanim), (QStringList{u"a'nın yeni hâli"_s, u"b"_s}));

    // A double click changes the row it names, also when that is not the active one (a screen
    // reader's click moves no active row first).
    w.izgaralar().aktifYap(Duzey::Kazanim, 1);
    setModalHandler([&](QDialog *d) { return kaydet(d, u"b'nin yeni hâli"_s); });
    emit w.panel()->grid(Duzey::Kazanim)->DblClick(2, 1);
    EXPECT_EQ(adlar(w, Duzey::Kazanim), (QStringList{u"a'nın yeni hâli"_s, u"b'nin yeni hâli"_s}));
}

TEST_F(KazanimPencereleriTest, ALevelDeletionAsksRemovesTheSubtreeAndKeepsTheRowNumber)
{
    agacKur();
    ekle(Duzey::Seviye, {}, u"Ara"_s);
    ekle(Duzey::Seviye, {}, u"Son"_s);
    ekle(Duzey::Banka, {3}, u"Son'un dersi"_s);
    FrmKazanimDuzenle w;
    // Levels by name: "9. Sınıf", "Ara", "Son".
    w.izgaralar().aktifYap(Duzey::Seviye, 1);
    const QString soru =
        u"9. Sınıf\r\n\r\nSeviye ve Bu Seviyeye Ait Ders, Ünite, Konu, Alt Konu ve Kazanımlar "
        u"Silinecek!\r\nSilme İşlemine Devam Etmek İstiyor musunuz?"_s;
    MsgBoxScript boxes;
    boxes.expect(soru, vb::No);
    w.cmdSil(Duzey::Seviye)->click();
    EXPECT_EQ(say(u"OD_Kazanimlar"_s), 6);
    boxes.expect(soru, vb::Yes);
    QTest::keyClick(w.panel()->grid(Duzey::Seviye), Qt::Key_Delete);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.shown().first().text, soru);
    EXPECT_EQ(boxes.shown().first().style, vb::YesNo | vb::Question | vb::DefaultButton2);
    EXPECT_EQ(boxes.shown().first().title, u"Uyarı"_s);
    EXPECT_EQ(say(u"OD_Kazanimlar"_s), 0);
    EXPECT_EQ(say(u"OD_Bankalar"_s), 1);
    EXPECT_EQ(adlar(w, Duzey::Seviye), (QStringList{u"Ara"_s, u"Son"_s}));
    EXPECT_EQ(w.izgaralar().aktifSatir(Duzey::Seviye), 1);

    w.izgaralar().aktifYap(Duzey::Seviye, 2);
    w.izgaralar().SatirDegisti(Duzey::Seviye, 2);
    boxes.expect(u"Son\r\n"_s, vb::Yes);
    w.cmdSil(Duzey::Seviye)->click();
    EXPECT_EQ(w.izgaralar().aktifSatir(Duzey::Seviye), 1); // the last row
    EXPECT_EQ(say(u"OD_Bankalar"_s), 0);
}

TEST_F(KazanimPencereleriTest, ASubTopicRemovedBehindTheGridFailsAndKeepsItsOutcomes)
{
    const Agac t = agacKur();
    FrmKazanimDuzenle w;
    ASSERT_TRUE(db().exec(u"DELETE FROM OD_AltKonu WHERE GUID = ?"_s, {t.alt1}));
    MsgBoxScript boxes;
    boxes.expect(u"Alt 1\r\n\r\nAlt Konu ve Bu Alt Konuya Bağlı Kazanımlar Silinecek!"_s, vb::Yes);
    boxes.expect(u"Alt Konu Kayıdı Silinemedi!"_s);
    w.cmdSil(Duzey::AltKonu)->click();
    EXPECT_EQ(boxes.shown().last().title, u"Uyarı"_s);
    EXPECT_EQ(boxes.shown().last().icon(), vb::Critical);
    EXPECT_TRUE(KazanimBankasi::KazanimBul(db(), t.a).has_value());
    EXPECT_EQ(adlar(w, Duzey::AltKonu), (QStringList{u"Alt 1"_s, u"Alt 2"_s}));
    EXPECT_EQ(adlar(w, Duzey::Kazanim), (QStringList{u"a"_s, u"b"_s}));
}

// The bank is shared by every exam of the folder: the question counts the questions of every
// exam whose key carries the outcome, naming the exams, and the deletion takes it out of them all.
TEST_F(KazanimPencereleriTest, AnOutcomeInUseNamesEveryExamAndLeavesEveryKeyWithTheBank)
{
    const Agac t = agacKur();
    const auto [birinci, ikinci] = ikiSinav({{1, 1, t.a}, {1, 2, t.a}, {2, 1, t.a + u","_s + t.b}},
                                            {{5, 1, t.b + u","_s + t.a}, {6, 1, t.b}});
    FrmKazanimDuzenle w;
    ASSERT_EQ(adlar(w, Duzey::Kazanim), (QStringList{u"a"_s, u"b"_s}));
    w.izgaralar().aktifYap(Duzey::Kazanim, 1);
    const QString soru = u"a\r\n\r\nKazanım Silinecek!\r\n2 sınavın cevap anahtarlarında 3 soru bu kazanımı "
                         u"kullanıyor; kazanım bu sorulardan da çıkarılacak:\r\n"
                         u"YGS  1 - (01.09.2026) Birinci: 2 soru\r\n"
                         u"LYS  2 - (01.10.2026) İkinci: 1 soru\r\n"
                         u"Silme İşlemine Devam Etmek İstiyor musunuz?"_s;
    MsgBoxScript boxes;
    boxes.expect(soru, vb::No);
    w.cmdSil(Duzey::Kazanim)->click();
    EXPECT_EQ(boxes.texts(), QStringList{soru});
    EXPECT_TRUE(KazanimBankasi::KazanimBul(db(), t.a).has_value());
    EXPECT_EQ(anahtar(birinci), (QStringList{t.a, t.a, t.a + u","_s + t.b}));
    EXPECT_EQ(anahtar(ikinci), (QStringList{t.b + u","_s + t.a, t.b}));

    boxes.expect(soru, vb::Yes);
    w.cmdSil(Duzey::Kazanim)->click();
    EXPECT_FALSE(KazanimBankasi::KazanimBul(db(), t.a).has_value());
    EXPECT_EQ(anahtar(birinci), (QStringList{u""_s, u""_s, t.b}));
    EXPECT_EQ(anahtar(ikinci), (QStringList{t.b, t.b}));
    EXPECT_EQ(adlar(w, Duzey::Kazanim), QStringList{u"b"_s});

    // One exam alone: named in the singular.
    w.izgaralar().aktifYap(Duzey::Kazanim, 1);
    {
        Db s;
        ASSERT_TRUE(s.open(birinci));
        ASSERT_TRUE(s.exec(u"UPDATE Sorular SET KazanimlarIDs = ''"_s));
    }
    const QString tek =
        u"b\r\n\r\nKazanım Silinecek!\r\n1 sınavın cevap anahtarında 2 soru bu kazanımı "
        u"kullanıyor; kazanım bu sorulardan da çıkarılacak:\r\n"
        u"LYS  2 - (01.10.2026) İkinci: 2 soru\r\nSilme İşlemine Devam Etmek İstiyor musunuz?"_s;
    boxes.expect(tek, vb::No);
    w.cmdSil(Duzey::Kazanim)->click();
    EXPECT_EQ(boxes.texts().last(), tek);
    // An outcome no question uses asks as before.
    {
        Db s;
        ASSERT_TRUE(s.open(ikinci));
        ASSERT_TRUE(s.exec(u"UPDATE Sorular SET KazanimlarIDs = ''"_s));
    }
    boxes.expect(u"b\r\n\r\nKazanım Silinecek!\r\nSilme İşlemine Devam Etmek İstiyor musunuz?"_s, vb::No);
    w.cmdSil(Duzey::Kazanim)->click();
    EXPECT_EQ(boxes.texts().last(),
              u"b\r\n\r\nKazanım Silinecek!\r\nSilme İşlemine Devam Etmek İstiyor musunuz?"_s);
}

// A deletion another exam refuses changes nothing anywhere and says which exam; while a restore
// is still to be undone the exams are shut, and the window says so before any question.
TEST_F(KazanimPencereleriTest, ADeletionAnExamRefusesChangesNoKeyAndNamesTheExam)
{
    const Agac t = agacKur();
    const auto [birinci, ikinci] = ikiSinav({{1, 1, t.a}}, {{1, 1, t.a}});
    {
        Db s;
        ASSERT_TRUE(s.open(ikinci));
        ASSERT_TRUE(s.exec(
            u"CREATE TRIGGER engel BEFORE UPDATE ON Sorular BEGIN SELECT RAISE(ABORT, 'kilitli'); END"_s));
    }
    FrmKazanimDuzenle w;
    w.izgaralar().aktifYap(Duzey::Kazanim, 1);
    MsgBoxScript boxes;
    boxes.expect({}, vb::Yes);
    boxes.expect({}, vb::OK);
    w.cmdSil(Duzey::Kazanim)->click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.texts().last().startsWith(
        u"Kazanım bankasından hiçbir şey silinmedi; şu sınavın cevap anahtarına yazılamadı:\r\n"
        u"LYS  2 - (01.10.2026) İkinci\r\n"_s))
        << boxes.texts().last().toStdString();
    EXPECT_EQ(boxes.shown().last().icon(), vb::Critical);
    EXPECT_TRUE(KazanimBankasi::KazanimBul(db(), t.a).has_value());
    EXPECT_EQ(anahtar(birinci), QStringList{t.a});
    EXPECT_EQ(anahtar(ikinci), QStringList{t.a});
    EXPECT_EQ(adlar(w, Duzey::Kazanim), (QStringList{u"a"_s, u"b"_s}));

    struct KapiyiAc
    {
        ~KapiyiAc() { SinavKapisi::denetimKoy({}); }
    } kapiyiAc;
    SinavKapisi::denetimKoy([] { return u"Yarıda kalan bir geri yükleme var."_s; });
    boxes.expect(u"Kazanım bankasından hiçbir şey silinmedi.\r\n\r\nYarıda kalan bir geri yükleme var."_s,
                 vb::OK);
    w.cmdSil(Duzey::Kazanim)->click();
    EXPECT_EQ(boxes.shown().size(), 3);
    EXPECT_TRUE(KazanimBankasi::KazanimBul(db(), t.a).has_value());
}

TEST_F(KazanimPencereleriTest, TheEditorKeepsTheBankWhileThePickerOpensAndClosesTwice)
{
    agacKur();
    KorvenModule::CloseKazanimMdb(); // the fixture's lease: the editor is the first holder
    auto *w = new FrmKazanimDuzenle;
    Db *baglanti = gKazanimBaglanti;
    ASSERT_NE(baglanti, nullptr);
    for (int i = 0; i < 2; ++i) {
        setModalHandler([&](QDialog *d) {
            EXPECT_EQ(KorvenModule::KazanimBaglantiTutanSayisi(), 2);
            qobject_cast<FrmKazanimSec *>(d)->cmdCikis->click();
            return d->result();
        });
        EXPECT_FALSE(KazanimSec(u"Matematik"_s, {}, w).has_value());
        EXPECT_EQ(gKazanimBaglanti, baglanti);
    }
    w->izgaralar().SeviyeleriYukle();
    EXPECT_EQ(adlar(*w, Duzey::Seviye), QStringList{u"9. Sınıf"_s});
    setModalHandler([](QDialog *d) { return kaydet(d, u"10. Sınıf"_s); });
    w->cmdEkle(Duzey::Seviye)->click();
    EXPECT_EQ(adlar(*w, Duzey::Seviye), (QStringList{u"10. Sınıf"_s, u"9. Sınıf"_s}));
    w->close();
    delete w;
    EXPECT_EQ(gKazanimBaglanti, nullptr);
}

TEST_F(KazanimPencereleriTest, RightAndLeftSkipAnEmptySubTopicGridAndTheFocusedGridIsColoured)
{
    agacKur();
    FrmKazanimDuzenle w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.izgaralar().aktifYap(Duzey::Konu, 2); // "Oranlar": no sub-topics
    w.izgaralar().SatirDegisti(Duzey::Konu, 2);
    SpreadGrid *konu = w.panel()->grid(Duzey::Konu);
    konu->setFocus();
    QTest::keyClick(konu, Qt::Key_Right);
    EXPECT_TRUE(w.panel()->grid(Duzey::Kazanim)->hasFocus());
    EXPECT_EQ(w.panel()->grid(Duzey::Kazanim)->sheet()->ShadowColor(), KazanimIzgaraPaneli::odakRengi());
    EXPECT_NE(konu->sheet()->ShadowColor(), KazanimIzgaraPaneli::odakRengi());
    QTest::keyClick(w.panel()->grid(Duzey::Kazanim), Qt::Key_Left);
    EXPECT_TRUE(konu->hasFocus());
}

TEST_F(KazanimPencereleriTest, ThePickerIsCaptionedRefusesSevenAcceptsSixAndReturnsNothingOnKapat)
{
    const Agac t = agacKur();
    const QString r = ekle(Duzey::Kazanim, {1, 1, 1, 2, 0}, u"r"_s);
    MsgBoxScript boxes;
    const QStringList alti{t.a, t.b, t.c, t.z, t.p, t.q};
    setModalHandler([&](QDialog *d) {
        auto *p = qobject_cast<FrmKazanimSec *>(d);
        EXPECT_EQ(p->windowTitle(), u"Kazanım Bilgileri Seçimi"_s);
        EXPECT_EQ(p->izgaralar().secilenler(), alti);
        p->izgaralar().setSecilenler(alti + QStringList{r});
        boxes.expect(u"Bir soru için en fazla 6 adet kazanım seçilebilir!"_s);
        p->CmdAktar->click();
        EXPECT_EQ(boxes.shown().last().style, vb::Information);
        EXPECT_EQ(boxes.shown().last().title, u"Açıklama"_s);
        EXPECT_NE(p->result(), QDialog::Accepted);
        p->izgaralar().setSecilenler(alti);
        p->CmdAktar->click();
        return p->result();
    });
    const auto secim = KazanimSec(u"Matematik"_s, alti.join(u','));
    ASSERT_TRUE(secim.has_value());
    EXPECT_EQ(secim->split(u',').size(), 6);

    setModalHandler([](QDialog *d) {
        QTest::keyClick(d, Qt::Key_Escape);
        return d->result();
    });
    EXPECT_FALSE(KazanimSec(u"Matematik"_s, t.a).has_value());
}

// The picker's tick pictures carry no text: a screen reader hears every button of the picker and of
// the bank's editor by a name, the two pictures by what they do to the list of outcomes.
TEST_F(KazanimPencereleriTest, EveryButtonOfThePickerAndTheEditorIsHeardByAName)
{
    agacKur();
    FrmKazanimDuzenle duzenle;
    FrmKazanimSec sec(u"Matematik"_s, QString());
    for (QWidget *w : {static_cast<QWidget *>(&duzenle), static_cast<QWidget *>(&sec)}) {
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            // A grid's corner is a button of the table view, read as the grid's part.
            if (!qobject_cast<QPushButton *>(b) && !qobject_cast<QToolButton *>(b))
                continue;
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(b);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty())
                << w->objectName().toStdString() << ": " << b->objectName().toStdString();
        }
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(sec.picSelectAll)->text(QAccessible::Name),
              u"Kazanımların tümünü işaretle"_s);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(sec.picSelectNone)->text(QAccessible::Name),
              u"Kazanımların hiçbirini işaretleme"_s);
}

TEST_F(KazanimPencereleriTest, APickerWithoutABankReturnsNothing)
{
    KorvenModule::CloseKazanimMdb();
    gKazanimYolu = path(u"yok/KAZANIM.MDB"_s); // a folder that does not exist
    MsgBoxScript boxes;
    boxes.expect({}, vb::OK); // the opener's error box
    setModalHandler([](QDialog *d) {
        qobject_cast<FrmKazanimSec *>(d)->CmdAktar->click();
        return d->result();
    });
    EXPECT_FALSE(KazanimSec(u"Matematik"_s, u"{A}"_s).has_value());
    EXPECT_EQ(gKazanimBaglanti, nullptr);
    gKazanimYolu.clear();
}

// Every grid's label lies whole inside the window, above its grid and as high as its text: the
// dots of "Üniteler" are not cut off at the window's top edge.
TEST_F(KazanimPencereleriTest, GridLabelsStandWholeAboveTheirGrids)
{
    agacKur();
    FrmKazanimDuzenle duzenle;
    FrmKazanimSec sec(u"Matematik"_s, QString());
    for (KazanimIzgaraPaneli *panel : {duzenle.panel(), sec.panel()}) {
        for (int i = 0; i < KazanimBankasi::kDuzeySayisi; ++i) {
            const Duzey d = Duzey(i);
            QLabel *l = panel->label(d);
            SCOPED_TRACE(l->text().toStdString());
            EXPECT_GE(l->geometry().top(), 0);
            EXPECT_GE(l->height(), l->sizeHint().height());
            EXPECT_LE(l->geometry().bottom(), panel->grid(d)->geometry().top());
            EXPECT_TRUE(l->parentWidget()->rect().contains(l->geometry()));
            // The ink of the first letter ("Ü") starts inside the label.
            const QFontMetrics fm(l->font());
            const QRect icerik = l->contentsRect();
            const int taban = icerik.top() + (icerik.height() - fm.height()) / 2 + fm.ascent();
            EXPECT_GE(taban + fm.tightBoundingRect(l->text().left(1)).top(), 0);
        }
    }
    EXPECT_EQ(duzenle.panel()->label(Duzey::Unite)->text(), u"Üniteler"_s);
}

// The name column of every grid takes the grid's whole width.
TEST_F(KazanimPencereleriTest, NamesReadAcrossTheWholeWidthOfTheirGrids)
{
    agacKur();
    FrmKazanimDuzenle duzenle;
    FrmKazanimSec sec(u"Matematik"_s, QString());
    for (QWidget *w : {static_cast<QWidget *>(&duzenle), static_cast<QWidget *>(&sec)})
        w->show();
    for (KazanimIzgaraPaneli *panel : {duzenle.panel(), sec.panel()}) {
        for (int i = 0; i < KazanimBankasi::kDuzeySayisi; ++i) {
            const Duzey d = Duzey(i);
            SpreadGrid *g = panel->grid(d);
            SCOPED_TRACE(g->objectName().toStdString());
            const int ad = panel->model().adSutunu(d) - 1;
            EXPECT_EQ(g->columnViewportPosition(ad) + g->columnWidth(ad), g->viewport()->width());
            EXPECT_EQ(g->textElideMode(), Qt::ElideRight);
        }
    }
}

namespace {

// Whether a text box shows the whole of its text at its size: a one-line box on its line, a box
// that wraps on the lines it has room for, with nothing to scroll to.
bool butunGorunuyor(const QWidget *kutu, const QString &metin)
{
    if (const auto *l = qobject_cast<const QLineEdit *>(kutu))
        return l->text() == metin && l->fontMetrics().horizontalAdvance(metin) <= l->contentsRect().width();
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(kutu))
        return p->toPlainText() == metin && p->verticalScrollBar()->maximum() == 0;
    return false;
}

} // namespace

// Two outcomes of 190 characters that begin with the same words are told apart while choosing:
// in the bank's and the picker's outcome grid each wraps onto further lines in a row as tall as
// its lines (a screen reader's cell reads it whole too), and the bank's entry box shows the whole
// text while it is changed; Enter still saves it, as one line.
TEST_F(KazanimPencereleriTest, LongOutcomesThatBeginAlikeReadWholeWhereTheyAreChosen)
{
    const Agac t = agacKur();
    const QString bas = u"Gerçek sayılarda aralık kavramını açıklar, sayı doğrusunda gösterir ve aralıklar "
                        u"arasında kesişim ve birleşim işlemlerini yaparak sonucu sayı doğrusunda "_s;
    const QStringList uzunlar{bas + u"ifade eder; kapalı aralıkları ayırır."_s,
                              bas + u"gösterir; açık aralıkları ayırt eder."_s};
    ASSERT_EQ(uzunlar[0].size(), 190);
    const QString uzun1 = ekle(Duzey::Kazanim, {1, 1, 1, 1, 1}, uzunlar[0]);
    ekle(Duzey::Kazanim, {1, 1, 1, 1, 1}, uzunlar[1]);
    FrmKazanimDuzenle duzenle;
    FrmKazanimSec sec(u"Matematik"_s, uzun1);
    for (QWidget *w : {static_cast<QWidget *>(&duzenle), static_cast<QWidget *>(&sec)}) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    for (KazanimIzgaraPaneli *panel : {duzenle.panel(), sec.panel()}) {
        SpreadGrid *g = panel->grid(Duzey::Kazanim);
        SCOPED_TRACE(g->window()->objectName().toStdString());
        const int ad = panel->model().adSutunu(Duzey::Kazanim);
        QAccessibleTableInterface *okunan = QAccessible::queryAccessibleInterface(g)->tableInterface();
        ASSERT_NE(okunan, nullptr);
        QStringList bulunan;
        for (int r = 1; r <= g->MaxRows(); ++r) {
            const QString metin = g->GetText(r, ad);
            EXPECT_TRUE(ColumnFit::cellFits(g, r, ad)) << metin.toStdString();
            // Hidden columns stand after the name: it is the reader's column ad - 1.
            QAccessibleInterface *hucre = okunan->cellAt(r - 1, ad - 1);
            ASSERT_NE(hucre, nullptr);
            EXPECT_EQ(hucre->text(QAccessible::Name), metin);
            if (!uzunlar.contains(metin))
                continue;
            bulunan << metin;
            EXPECT_GE(g->rowHeight(r - 1), 3 * g->fontMetrics().lineSpacing()) << "it takes several lines";
        }
        EXPECT_EQ(bulunan.size(), 2);
    }

    // Changing the first long outcome: the box shows all of it, and Enter saves it.
    KazanimIzgaralari &izgaralar = duzenle.izgaralar();
    int satir = 1;
    while (satir <= izgaralar.izgara(Duzey::Kazanim)->MaxRows()
           && izgaralar.metin(Duzey::Kazanim, satir, 1) != uzunlar[0])
        ++satir;
    ASSERT_LE(satir, izgaralar.izgara(Duzey::Kazanim)->MaxRows());
    izgaralar.aktifYap(Duzey::Kazanim, satir);
    bool gorundu = false;
    setModalHandler([&](QDialog *d) {
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        QWidget *kutu = d->findChild<QWidget *>(u"TxtKazanim"_s);
        EXPECT_NE(kutu, nullptr);
        gorundu = butunGorunuyor(kutu, uzunlar[0]);
        EXPECT_TRUE(d->screen()->availableGeometry().contains(d->frameGeometry()));
        QTest::keyClick(kutu, Qt::Key_End);
        QTest::keyClicks(kutu, u" Örnek verir."_s);
        QTest::keyClick(kutu, Qt::Key_Return);
        return d->result();
    });
    QTest::keyClick(duzenle.panel()->grid(Duzey::Kazanim), Qt::Key_Return);
    EXPECT_TRUE(gorundu) << "the whole outcome shows in the box";
    EXPECT_EQ(izgaralar.metin(Duzey::Kazanim, satir, 1), QString(uzunlar[0] + u" Örnek verir."_s));

    // A level's name stops at its column's width, as typed into a one-line box did.
    FrmKazanimEkleDuzenle seviye(Duzey::Seviye, {});
    QWidget *kutu = seviye.findChild<QWidget *>(u"TxtSeviye"_s);
    QTest::keyClicks(kutu, QString(101, u'x'));
    EXPECT_EQ(seviye.txt->text(), QString(100, u'x'));
}

// The outcome's change dialog left open while a second desk (a process of its own) renames or
// deletes the same outcome: the save writes the name only when the officer changed it, takes the
// other desk's name when only that desk changed it, and refuses by name a name both changed
// differently and an outcome the other desk deleted (never made again).
TEST_F(KazanimPencereleriTest, TheChangeDialogWritesOnlyItsOwnChangeAndNamesTheOtherDesks)
{
    struct Durum
    {
        const char *ad;
        const char *digerAd; // the other desk's new name; none: it deletes the outcome
        const char *yazilan; // what the officer leaves in the box
        const char *kutu;    // a word of the refusal's box; none: saved
        const char *dosyada; // the outcome's text in the file afterwards; none: no row
    };
    const Durum durumlar[] = {
        {"the other desk renamed it, the officer too: refused by name", "x", "y", "şu kayıt", "x"},
        {"both renamed it alike", "y", "y", nullptr, "y"},
        {"only the other desk renamed it: its name stands", "x", "a", nullptr, "x"},
        {"the other desk deleted it: named, not made again", nullptr, "y", "(silinmiş)", nullptr},
    };
    const Agac t = agacKur();
    const QString dosya = QFileInfo(db().path()).absoluteFilePath();
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(db().exec(u"UPDATE OD_Kazanimlar SET Kazanim = 'a' WHERE GUID = ?"_s, {t.a}));
        KazanimIzgaralari::DiyalogBilgisi bilgi;
        bilgi.guid = t.a;
        bilgi.ad = u"a"_s;
        FrmKazanimEkleDuzenle f(Duzey::Kazanim, bilgi);
        EXPECT_EQ(d.digerAd
                      ? otherDeskRenamesOutcome(dosya, int(Duzey::Kazanim), t.a, QString::fromUtf8(d.digerAd))
                      : otherDeskDeletesOutcome(dosya, t.a),
                  u"written"_s);
        MsgBoxScript boxes;
        if (d.kutu)
            boxes.expect(QString::fromUtf8(d.kutu));
        EXPECT_EQ(kaydet(&f, QString::fromUtf8(d.yazilan)) == QDialog::Accepted, d.kutu == nullptr);
        if (d.kutu) {
            EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
        }
        const QVariant metin = db().scalar(u"SELECT Kazanim FROM OD_Kazanimlar WHERE GUID = ?"_s, {t.a});
        if (d.dosyada) {
            EXPECT_EQ(metin.toString(), QString::fromUtf8(d.dosyada));
            // The dialog shows (and hands the grid) the file's name.
            EXPECT_EQ(d.kutu ? f.txt->text() : f.kaydedilenAd(), QString::fromUtf8(d.dosyada));
        } else {
            EXPECT_FALSE(metin.isValid());
            EXPECT_EQ(say(u"OD_Kazanimlar"_s), 5);
            ASSERT_TRUE(
                db().exec(u"INSERT INTO OD_Kazanimlar (KazanimID, Konu, Seviye, Banka, Unite, AltKonu, "
                          "GUID, Kazanim) VALUES (99, 1, 1, 1, 1, 1, ?, 'a')"_s,
                          {t.a}));
        }
    }
}
