// The check of imported records against an exam database: subjects, loading, saving and
// deleting a student.

#include "import/CevrilenBilgiler.h"

#include "CevrilenFixture.h"
#include "PuanlanmisSinav.h"
#include "core/Globals.h"
#include "core/RunProgress.h"
#include "core/SonucDurumu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace CevrilenBilgiler;

namespace {

// Progress receiver that asks for a stop once the running operation has reported two finished
// steps. With four rows to save, the request arrives in the middle of the work, so an operation
// that polls stopRequested() has something to undo when it ends.
class Durdur : public RunProgress
{
public:
    void begin(const QString &, const QString &, int) override {}
    void setDone(int done) override { m_done = done; }
    bool stopRequested() const override { return m_done >= 2; }
    void end() override {}

private:
    int m_done = 0;
};

class CevrilenDb : public CevrilenTest
{
protected:
    // Reads the exam's subjects and lays the grid columns out from them. EXPECT_TRUE is used
    // because gtest's ASSERT macros return without a value and so do not compile in a function
    // that returns one.
    SutunPlani plan()
    {
        QList<DersSatiri> d;
        EXPECT_TRUE(DersleriOku(*sinav(), gSinavTuru, d));
        return SutunPlaniYap(d);
    }
    // Fills a grid the way the tests need it: students are read with the plan, the grid is
    // prepared for the same plan, and then the rows go in. Plan and grid belong together, since
    // the tests later address cells through the column numbers of p.
    void yukle(SpreadModel &g, const SutunPlani &p)
    {
        QList<OgrenciSatiri> l;
        ASSERT_TRUE(OgrencileriOku(*sinav(), p, l));
        GridiHazirla(g, p);
        SatirlariYukle(g, p, l, nullptr);
    }
    // Everything a save may touch, as one text per row.
    QStringList durum()
    {
        QStringList l;
        for (const DbRow &r :
             sinav()->query(u"SELECT OgrenciID, KurumID, Numara, Ad, Soyad, Sinif, Sube, Cinsiyet, "
                            u"TCKimlikNo, CepTelefon FROM Ogrenciler ORDER BY OgrenciID"_s))
            l << r.values().constFirst().toString() + u"|" + r[2].toString() + u"|" + r[3].toString() + u"|"
                     + r[4].toString() + u"|" + r[9].toString();
        for (const DbRow &r :
             sinav()->query(u"SELECT OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok, Dogru, "
                            u"Yanlis, Bos, Net, NetYuzde FROM Cevaplar ORDER BY OgrenciID, DersID"_s)) {
            QStringList v;
            for (const QVariant &x : r.values())
                v << x.toString();
            l << v.join(u'|');
        }
        return l;
    }
};

} // namespace

TEST_F(CevrilenDb, SubjectsOfTheExamTypeAndLoadedRows)
{
    const SutunPlani p = plan();
    ASSERT_EQ(p.bloklar.size(), 2);
    // The code is read from the exam instead of being written here, so the heading check below
    // depends only on the form: code, four spaces, subject name.
    const QString testKod = deger(u"SELECT TestKod FROM Testler WHERE TestID = 1"_s);
    EXPECT_EQ(p.bloklar[0].dersID, 1);
    EXPECT_EQ(p.bloklar[0].soruSayisi, 40);
    EXPECT_EQ(p.bloklar[0].baslik(), testKod + u"    Türkçe");
    EXPECT_EQ(p.bloklar[1].dersID, 2);
    EXPECT_EQ(p.bloklar[1].soruSayisi, 10);

    OgrenciVerisi a;
    a.cep = u"5551112233"_s;
    const qint64 id1 = ogrenciEkle(a);
    // The second student belongs to another institution and has neither number nor name, which
    // gives the empty cells and the two faults checked at the end.
    OgrenciVerisi b;
    b.kurumID = 2;
    b.numara = QVariant();
    b.ad = QString();
    const qint64 id2 = ogrenciEkle(b);
    // An unchanged default student has the same number and name as the first one, so rows 1 and 3
    // are duplicates of each other.
    const qint64 id3 = ogrenciEkle({});
    // Three kinds of answer row: 38 letters for 40 questions with booklet 0, a short one whose
    // booklet is flagged missing, and one whose answers are NULL.
    cevapEkle(id1, 1, QString(38, u'A'), 0);
    cevapEkle(id2, 1, u"ABCD"_s, 2, true);
    cevapEkle(id2, 2, QVariant(), 1);

    SpreadModel g;
    yukle(g, p);
    ASSERT_EQ(g.MaxRows(), 3);
    const DersBlogu &t = p.bloklar[0];
    EXPECT_EQ(g.GetText(1, kOgrenciID), QString::number(id1));
    EXPECT_EQ(g.GetText(1, kKurumKod), u"12");
    EXPECT_EQ(g.GetText(1, kNumara), u"345");
    EXPECT_EQ(g.GetText(1, kAd), u"ALİ");
    EXPECT_EQ(g.GetText(1, kCepTelefon), u"5551112233");
    // A stored text shorter than the test fills only its own length: 38 letters reach question 38,
    // and the cells of 39 and 40 stay empty.
    EXPECT_EQ(g.GetText(1, t.soruSutunu(38)), u"A");
    EXPECT_EQ(g.GetText(1, t.soruSutunu(39)), u"");
    EXPECT_EQ(g.GetText(1, t.soruSutunu(40)), u"");
    EXPECT_EQ(g.GetText(1, t.kitapcikSutunu()), u"");
    EXPECT_EQ(g.GetText(2, kKurumKod), u"112");
    EXPECT_EQ(g.GetText(2, kNumara), u"");
    EXPECT_EQ(g.GetText(2, t.kitapcikSutunu()), u""); // no booklet on the sheet: 2 is a stand-in
    // The stored number is kept in the cell's tag while the text is blank, so the row still
    // carries it although the user sees no booklet.
    EXPECT_EQ(g.GetTag(2, t.kitapcikSutunu()), u"2");
    EXPECT_EQ(SpreadModel::colorToInt(g.GetBackColor(2, t.kitapcikSutunu())), kRenkKitapcikYok);
    // The first column of a block tells whether the student has an answer row for that test. It is
    // 1 here although the answers are NULL, and empty below for the third student, who has no row
    // at all.
    EXPECT_EQ(g.GetText(2, p.bloklar[1].ilkSutun), u"1");
    EXPECT_EQ(g.GetText(3, kOgrenciID), QString::number(id3));
    EXPECT_EQ(g.GetText(3, t.ilkSutun), u"");

    // The result has one entry per grid row but counts from 0, so k[0] belongs to row 1. The
    // search also recolours cells: the booklet cell of row 2 changes from kRenkKitapcikYok to
    // kRenkKitapcikLejanti, which is why the first colour is checked before this call.
    const QList<HataKaydi> k = HatalariBul(g, p);
    EXPECT_TRUE(k[0][KitapcikEksik]);
    EXPECT_EQ(SpreadModel::colorToInt(g.GetBackColor(1, t.kitapcikSutunu())), kRenkKitapcikLejanti);
    EXPECT_TRUE(k[1][KitapcikEksik]);
    EXPECT_EQ(SpreadModel::colorToInt(g.GetBackColor(2, t.kitapcikSutunu())), kRenkKitapcikLejanti);
    EXPECT_TRUE(k[1][NumaraEksik]);
    EXPECT_TRUE(k[1][AdEksik]);
    // The duplicate fault is set on both rows of the pair, not just on the later one.
    EXPECT_TRUE(k[0][CiftKayit] && k[2][CiftKayit]);
}

TEST_F(CevrilenDb, SaveWritesMarkedRowsOnlyIntoExistingAnswerRows)
{
    const qint64 id1 = ogrenciEkle({});
    OgrenciVerisi b;
    b.numara = 346;
    const qint64 id2 = ogrenciEkle(b);
    cevapEkle(id1, 1, QString(40, u'C'), 1);
    cevapEkle(id2, 1, QString(40, u'D'), 1);
    const SutunPlani p = plan();
    SpreadModel g;
    yukle(g, p);
    const DersBlogu &t = p.bloklar[0];
    // The exam has to count as scored before the save, otherwise there would be no current results
    // that the correction could make old.
    puanlanmisIsaretle(*sinav());
    const QStringList once = durum();

    g.SetText(1, kNumara, u"777"_s);
    g.SetText(1, kCepTelefon, u"5550000000"_s);
    g.SetText(1, t.kitapcikSutunu(), u""_s);
    g.SetText(1, t.soruSutunu(3), u""_s);
    g.SetText(1, t.soruSutunu(5), u""_s);
    g.SetText(1, p.bloklar[1].ilkSutun, u"1"_s); // no answer row for Sosyal: none is created
    // This mark decides what is saved. Row 2 is edited without it, and its name must still be the
    // old one in the database.
    g.SetText(1, kDegisiklik, u"1"_s);
    g.SetText(2, kAd, u"DEĞİŞMEZ"_s); // unmarked: not saved

    // The same grid is saved twice. The first pass changes the sheet and makes the results old;
    // the second writes identical values after a new scoring and must leave them current.
    for (int kez = 0; kez < 2; ++kez) {
        const auto l = KayitSatirlari(g, p, nullptr);
        ASSERT_TRUE(l);
        QHash<int, qint64> yeni;
        // Starts as the opposite of the expected value, false in the first pass and true in the
        // second, so the check below fails if the save does not write the flag in both directions.
        bool eskidi = kez != 0;
        ASSERT_EQ(BilgileriKaydet(*sinav(), *l, nullptr, &yeni, &eskidi), KayitSonucu::Kaydedildi);
        // New IDs are reported only for students who had to be inserted; this one still exists, so
        // the map stays empty.
        EXPECT_TRUE(yeni.isEmpty());
        EXPECT_EQ(deger(u"SELECT Numara FROM Ogrenciler WHERE OgrenciID = ?"_s, {id1}), u"777");
        EXPECT_EQ(deger(u"SELECT CepTelefon FROM Ogrenciler WHERE OgrenciID = ?"_s, {id1}), u"5550000000");
        // The grid shows the institution's code, while the student row holds its ID. Saving must
        // leave the ID 1 in place and not write the code over it.
        EXPECT_EQ(deger(u"SELECT KurumID FROM Ogrenciler WHERE OgrenciID = ?"_s, {id1}), u"1");
        EXPECT_EQ(deger(u"SELECT Ad FROM Ogrenciler WHERE OgrenciID = ?"_s, {id2}), u"ALİ");
        // Cleared answers become spaces so that later letters keep their positions: 40 times C
        // with questions 3 and 5 emptied gives the six characters "CC C C" and 34 more.
        EXPECT_EQ(deger(u"SELECT Cevaplar FROM Cevaplar WHERE OgrenciID = ? AND DersID = 1"_s, {id1}),
                  u"CC C C" + QString(34, u'C'));
        // Clearing the booklet keeps the stored number 1 and sets the missing flag to -1, so the
        // number alone does not say whether a booklet was marked.
        EXPECT_EQ(
            deger(u"SELECT Kitapcik || '/' || KitapcikYok FROM Cevaplar WHERE OgrenciID = ? AND DersID = 1"_s,
                  {id1}),
            u"1/-1");
        // The corrected sheet keeps the counts and net of the last scoring in the file, but the
        // exam's results are old until the next scoring; the same rows saved again (after it)
        // change nothing a scoring run reads.
        EXPECT_EQ(deger(u"SELECT COALESCE(Dogru, '-') || '/' || COALESCE(Net, '-') || '/' || "
                        u"COALESCE(NetYuzde, '-') FROM Cevaplar WHERE OgrenciID = ?"_s,
                        {id1}),
                  u"7/6.5/65.0");
        EXPECT_EQ(eskidi, kez == 0);
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*sinav()), kez != 0);
        EXPECT_EQ(SonucDurumu::Guncel(*sinav(), id1), kez != 0);
        // Still two answer rows: the 1 typed into the first column of the second test did not
        // create one.
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar"_s), 2);
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler"_s), 2);
        if (kez == 0)
            sonuclariKaydet(*sinav()); // scored again
    }
    // Also proves that the snapshot notices a save, which the rollback test relies on when it
    // expects equal snapshots.
    EXPECT_NE(durum(), once);
}

// A saved row whose sheet changed (an answer, the booklet) makes the exam's results old; a row
// saved for other corrections (the name) leaves them current. No save takes a result out of the
// file: the nets and scores of the last scoring stay until the next one writes them again.
TEST_F(CevrilenDb, ACorrectedSheetMakesTheResultsOld)
{
    // A positive sutun is a question number of the first test and a negative one means the
    // booklet; the real column is worked out once the plan is known.
    const struct
    {
        const char *ne;
        int sutun; // 0: the name
        QString metin;
        bool eskir;
    } durumlar[] = {
        {"the name", 0, u"YENİ"_s, false},
        {"an answer", 3, u"E"_s, true},
        {"the booklet", -1, u"B"_s, true},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        // Every case starts with empty tables, so the edited student is grid row 1 each time.
        ASSERT_TRUE(sinav()->exec(u"DELETE FROM Cevaplar"_s) && sinav()->exec(u"DELETE FROM Ogrenciler"_s)
                    && sinav()->exec(u"DELETE FROM Puanlar"_s));
        const SutunPlani p = plan();
        const qint64 id = ogrenciEkle({});
        for (int b : {0, 1})
            cevapEkle(id, p.bloklar[b].dersID, QString(p.bloklar[b].soruSayisi, u'C'), 1);
        ASSERT_TRUE(
            sinav()->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 300)"_s, {id}));
        // Scoring is recorded anew for each case because a case that makes the results old leaves
        // the exam in that state for the next one. The assertion after it makes sure the case
        // starts from current results.
        sonuclariKaydet(*sinav());
        ASSERT_EQ(SonucDurumu::SonuclarGuncel(*sinav()), true);
        SpreadModel g;
        yukle(g, p);
        const DersBlogu &t = p.bloklar[0];
        g.SetText(1, d.sutun == 0 ? kAd : d.sutun < 0 ? t.kitapcikSutunu() : t.soruSutunu(d.sutun), d.metin);
        g.SetText(1, kDegisiklik, u"1"_s);
        const auto l = KayitSatirlari(g, p, nullptr);
        ASSERT_TRUE(l);
        // Set to the wrong answer first, so a save that leaves the flag untouched fails the case.
        bool eskidi = !d.eskir;
        ASSERT_EQ(BilgileriKaydet(*sinav(), *l, nullptr, nullptr, &eskidi), KayitSonucu::Kaydedildi);
        EXPECT_EQ(eskidi, d.eskir)
            << deger(u"SELECT Cevaplar || '/' || Kitapcik || '/' || KitapcikYok FROM Cevaplar "
                     u"WHERE OgrenciID = ? AND DersID = ?"_s,
                     {id, t.dersID})
                   .toStdString();
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*sinav()), !d.eskir);
        EXPECT_EQ(SonucDurumu::Guncel(*sinav(), id), !d.eskir);
        // Dogru/Net of either test, then the student's scores: all still in the file.
        const QString sonuc =
            deger(u"SELECT group_concat(Dogru || '/' || Net, ',') FROM Cevaplar WHERE OgrenciID = ?"_s, {id})
            + u'|' + deger(u"SELECT Puan || '' FROM Puanlar WHERE OgrenciID = ?"_s, {id});
        // Two tests of 7/6.5 joined by a comma, then the score. The inserted 300 reads back as
        // 300.0 because the column stores real numbers.
        EXPECT_EQ(sonuc, u"7/6.5,7/6.5|300.0"_s);
    }
}

TEST_F(CevrilenDb, ErrorOrStopRollsTheWholeSaveBack)
{
    // Four students with the numbers 100 to 103: enough rows for a failure or a stop to come after
    // some have already been handled.
    for (int i = 0; i < 4; ++i) {
        OgrenciVerisi o;
        o.numara = 100 + i;
        cevapEkle(ogrenciEkle(o), 1, QString(40, u'A'), 1);
    }
    const SutunPlani p = plan();
    SpreadModel g;
    yukle(g, p);
    for (int r = 1; r <= 4; ++r) {
        // Name and answer are both changed, so every row has something to write in Ogrenciler and
        // in Cevaplar, and both tables must be restored.
        g.SetText(r, kAd, u"YENİ"_s);
        g.SetText(r, p.bloklar[0].soruSutunu(1), u"E"_s);
        g.SetText(r, kDegisiklik, u"1"_s);
    }
    const auto l = KayitSatirlari(g, p, nullptr);
    ASSERT_TRUE(l);
    const QStringList once = durum();

    // The third row is made to fail, not the first, so that the rows before it can already have
    // been written when the error comes.
    const qint64 ucuncu = (*l)[2].ogrenciID;
    // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so the
    // earlier rows disappear only if the save itself rolls back. The ID is put into the text
    // because SQLite allows no bound parameters in a trigger.
    ASSERT_TRUE(sinav()->exec(u"CREATE TRIGGER bozuk BEFORE UPDATE ON Ogrenciler WHEN NEW.OgrenciID = %1 "
                              u"BEGIN SELECT RAISE(ABORT, 'kilitli'); END"_s.arg(ucuncu)));
    EXPECT_EQ(BilgileriKaydet(*sinav(), *l, nullptr, nullptr), KayitSonucu::Hata);
    EXPECT_EQ(durum(), once);
    // Without the trigger the same rows can be written again, so the next save ends because of the
    // stop request and not because of the error.
    ASSERT_TRUE(sinav()->exec(u"DROP TRIGGER bozuk"_s));

    Durdur dur;
    EXPECT_EQ(BilgileriKaydet(*sinav(), *l, &dur, nullptr), KayitSonucu::Durduruldu);
    EXPECT_EQ(durum(), once);
}

TEST_F(CevrilenDb, StudentGoneMeanwhileIsStoredAnew)
{
    const qint64 id = ogrenciEkle({});
    const SutunPlani p = plan();
    SpreadModel g;
    yukle(g, p);
    // The student disappears after loading, so the grid still holds an ID that no longer exists in
    // the database.
    ASSERT_TRUE(sinav()->exec(u"DELETE FROM Ogrenciler"_s));
    g.SetText(1, kDegisiklik, u"1"_s);
    QHash<int, qint64> yeni;
    ASSERT_EQ(BilgileriKaydet(*sinav(), *KayitSatirlari(g, p, nullptr), nullptr, &yeni),
              KayitSonucu::Kaydedildi);
    ASSERT_EQ(yeni.size(), 1);
    // The map's key is the grid row, 1 here, and its value the new ID. It must differ from the old
    // one even though the table was empty when the student was inserted again.
    EXPECT_NE(yeni.value(1), id);
    EXPECT_EQ(deger(u"SELECT Numara FROM Ogrenciler WHERE OgrenciID = ?"_s, {yeni.value(1)}), u"345");
}

TEST_F(CevrilenDb, DeleteRemovesTheStudentWithAllOwnRows)
{
    const qint64 sil = ogrenciEkle({});
    OgrenciVerisi b;
    b.numara = 346;
    // The second student has rows in the same tables, which shows that the deletion is limited to
    // one ID. He is also the one used for the failing deletion at the end.
    const qint64 kal = ogrenciEkle(b);
    auto db = sinav();
    for (qint64 id : {sil, kal}) {
        cevapEkle(id, 1, u"A"_s, 1);
        ASSERT_TRUE(
            db->exec(u"INSERT INTO CevaplarAU (OgrenciID, DersID, Cevaplar) VALUES (?, 1, 'A@')"_s, {id}));
        ASSERT_TRUE(db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 200)"_s, {id}));
        // This table spells its column ogrenciID; SQLite ignores case in column names, so the
        // shared query below works for it too.
        ASSERT_TRUE(db->exec(u"INSERT INTO LYSSabitPuan (ogrenciID, TcKimlikNo) VALUES (?, '1')"_s, {id}));
    }
    ASSERT_TRUE(OgrenciSil(*db, sil));
    for (const QString &tablo :
         {u"Ogrenciler"_s, u"Cevaplar"_s, u"CevaplarAU"_s, u"Puanlar"_s, u"LYSSabitPuan"_s}) {
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM %1 WHERE OgrenciID = ?"_s.arg(tablo), {sil}), 0)
            << tablo.toStdString();
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM %1 WHERE OgrenciID = ?"_s.arg(tablo), {kal}), 1)
            << tablo.toStdString();
    }
    EXPECT_EQ(SilmeSorusu(345, u"ALİ"_s, u"VELİ"_s),
              u"345 numaralı ALİ VELİ öğrenciyi silmek istediğinizden emin misiniz?");

    // A failure deletes nothing.
    ASSERT_TRUE(
        db->exec(u"CREATE TRIGGER bozuk BEFORE DELETE ON Puanlar BEGIN SELECT RAISE(ABORT, 'x'); END"_s));
    // The trigger fires because this student still has a score row. Student and answers must both
    // survive, in whatever order the tables are emptied, so the deletion has to be one
    // transaction.
    EXPECT_FALSE(OgrenciSil(*db, kal));
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE OgrenciID = ?"_s, {kal}), 1);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar WHERE OgrenciID = ?"_s, {kal}), 1);
}

// The class ranks of every student were computed with all his classmates, and the matching and
// the course program read the identity number: a student deleted, put in another class or
// branch, given another identity number or whose sheet is corrected makes a scored exam's
// results old in the same save, whether he held score rows or not (his sheet was read all the
// same); a name does not, nor anything in an exam never scored.
TEST_F(CevrilenDb, ARankedStudentDeletedMovedOrCorrectedMakesTheResultsOld)
{
    constexpr int kCevap = -1;              // the third answer of the first test
    enum Puan { Puansiz, Sirasiz, Sirali }; // the exam never scored; he holds no score rows; he does
    const struct
    {
        const char *ne;
        Puan puan;
        int sutun; // 0: deleted
        QString metin;
        bool eskir;
    } durumlar[] = {
        {"deleted", Sirali, 0, {}, true},
        {"class", Sirali, kSinif, u"11"_s, true},
        {"branch", Sirali, kSube, u"B"_s, true},
        {"identity number", Sirali, kTCKimlikNo, u"10000000228"_s, true},
        {"sheet corrected", Sirali, kCevap, u"E"_s, true},
        {"name", Sirali, kAd, u"YENİ"_s, false},
        {"unranked deleted", Sirasiz, 0, {}, true},
        {"unranked moved", Sirasiz, kSinif, u"11"_s, true},
        {"unranked sheet corrected", Sirasiz, kCevap, u"E"_s, true},
        {"never scored, deleted", Puansiz, 0, {}, false},
        {"never scored, moved", Puansiz, kSinif, u"11"_s, false},
        {"never scored, identity number", Puansiz, kTCKimlikNo, u"10000000228"_s, false},
        {"never scored, sheet corrected", Puansiz, kCevap, u"E"_s, false},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        auto db = sinav();
        for (const QString &t : {u"Ogrenciler"_s, u"Cevaplar"_s, u"Puanlar"_s})
            ASSERT_TRUE(db->exec(u"DELETE FROM "_s + t));
        // The state of the results is kept in these settings and not in the three tables above. If
        // they stayed, a case that was never scored would inherit the scoring of the case before
        // it.
        ASSERT_TRUE(db->exec(u"DELETE FROM GenelDegerler WHERE AlanID IN (?, ?)"_s,
                             {SonucDurumu::kEskiSonucAyari, SonucDurumu::kGirdiAyari}));
        OgrenciVerisi b;
        b.numara = 346;
        b.tc = u"10000000146"_s;
        const qint64 degisen = ogrenciEkle({});
        const qint64 diger = ogrenciEkle(b);
        for (qint64 id : {degisen, diger})
            cevapEkle(id, 1, QString(40, u'A'), 1);
        // The counts are filled in for every case, including those never scored. The check before
        // the edit shows that counts in the answer rows alone do not make an exam scored.
        ASSERT_TRUE(db->exec(u"UPDATE Cevaplar SET Dogru = 40, Yanlis = 0, Bos = 0, Net = 40"_s));
        // The other student has a score whenever the exam is scored. The edited one gets his only
        // in the Sirali cases, so Sirasiz is a scored exam in which he holds no score row.
        if (d.puan != Puansiz) {
            ASSERT_TRUE(db->exec(
                u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif) VALUES (?, 1, 200, 2)"_s,
                {diger}));
        }
        if (d.puan == Sirali) {
            ASSERT_TRUE(db->exec(
                u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif) VALUES (?, 1, 300, 1)"_s,
                {degisen}));
        }
        if (d.puan != Puansiz)
            sonuclariKaydet(*db);
        ASSERT_EQ(SonucDurumu::Guncel(*db, diger), d.puan != Puansiz);

        // Deleting and saving report through the same kind of flag, so both branches are checked
        // together below; it starts with the wrong value to prove that it is written.
        bool eskidi = !d.eskir;
        if (d.sutun == 0) {
            ASSERT_TRUE(OgrenciSil(*db, degisen, &eskidi));
        } else {
            const SutunPlani p = plan();
            SpreadModel g;
            yukle(g, p);
            g.SetText(1, d.sutun == kCevap ? p.bloklar[0].soruSutunu(3) : d.sutun, d.metin);
            g.SetText(1, kDegisiklik, u"1"_s);
            // The edit above went to row 1 on the assumption that this student was loaded first; a
            // different order would change the wrong student.
            ASSERT_EQ(g.GetText(1, kOgrenciID).toLongLong(), degisen);
            const auto l = KayitSatirlari(g, p, nullptr);
            ASSERT_TRUE(l);
            ASSERT_EQ(BilgileriKaydet(*db, *l, nullptr, nullptr, &eskidi), KayitSonucu::Kaydedildi);
        }
        EXPECT_EQ(eskidi, d.eskir);
        EXPECT_EQ(SonucDurumu::Oku(*db)->eskimis, d.eskir);
        // An exam never scored is neither old nor current: eskimis is false above, and this is
        // false as well.
        EXPECT_EQ(SonucDurumu::SonuclarGuncel(*db), d.puan != Puansiz && !d.eskir);
        // Asked for the student who was not touched: a change to one student makes the results of
        // the others old too.
        EXPECT_EQ(SonucDurumu::Guncel(*db, diger), d.puan != Puansiz && !d.eskir);
    }
}

// The missing-booklet flag is read in whichever form it was stored: the booklet is a fault and
// a save of the row keeps it missing with its stand-in number.
TEST_F(CevrilenDb, MissingBookletFlagInEveryStoredForm)
{
    // Any non-zero number and the text True count as missing; 0 and NULL mean that the booklet is
    // there.
    const struct
    {
        QVariant yok;
        bool eksik;
    } durumlar[] = {{-1, true}, {1, true}, {u"True"_s, true}, {0, false}, {QVariant(), false}};
    QList<qint64> idler;
    int numara = 600;
    for (const auto &d : durumlar) {
        OgrenciVerisi o;
        o.numara = ++numara;
        const qint64 id = ogrenciEkle(o);
        cevapEkle(id, 1, QString(40, u'A'), 1);
        // The flag is written directly so that the column holds exactly the form under test.
        ASSERT_TRUE(sinav()->exec(u"UPDATE Cevaplar SET KitapcikYok = ? WHERE OgrenciID = ?"_s, {d.yok, id}));
        idler << id;
    }
    const SutunPlani p = plan();
    SpreadModel g;
    yukle(g, p);
    const QList<HataKaydi> k = HatalariBul(g, p);
    const int kitapcik = p.bloklar[0].kitapcikSutunu();
    for (int i = 0; i < int(std::size(durumlar)); ++i) {
        EXPECT_EQ(k[i][KitapcikEksik], durumlar[i].eksik) << i + 1;
        // Booklet number 1 is shown as A, unless the flag says it is missing; then the cell is
        // blank whatever the number is.
        EXPECT_EQ(g.GetText(i + 1, kitapcik), durumlar[i].eksik ? u""_s : u"A"_s) << i + 1;
        g.SetText(i + 1, kDegisiklik, u"1"_s);
    }
    const auto l = KayitSatirlari(g, p, nullptr);
    ASSERT_TRUE(l);
    ASSERT_EQ(BilgileriKaydet(*sinav(), *l, nullptr, nullptr), KayitSonucu::Kaydedildi);
    // The save must also settle the form of the flag. For the row that started with NULL,
    // KitapcikYok <> 0 would still be NULL and match nothing, so a count of 1 requires a real 0 to
    // have been written. Kitapcik = 1 shows that the blank cells did not cost the rows their
    // number.
    for (int i = 0; i < int(std::size(durumlar)); ++i)
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar WHERE OgrenciID = ? AND Kitapcik = 1 AND "
                       u"(KitapcikYok <> 0) = ?"_s,
                       {idler[i], durumlar[i].eksik ? 1 : 0}),
                  1)
            << i + 1;
}
