/*
 * Sums students' right, wrong and blank answers per topic over several past exams. Ticking an exam
 * adds its topics and students to two lists, where each row carries the exams it came from as
 * marks in a cell's tag; unticking takes the marks out again. Topla then crosses ticked students
 * with ticked topics, opens each ticked exam and adds its counts to the rows whose tag names it.
 * Nets and percentages are worked out after all exams are added, and zeros are blanked last. The
 * tags, not the visible texts, link the lists, the result rows and the exam databases.
 */
#include "history/GecmisKonuToplami.h"

#include "core/AcikUcluSoru.h"
#include "core/Db.h"
#include "core/DigerSinavlar.h"
#include "core/Format.h"
#include "core/FreedElsewhere.h"
#include "core/INFRA.h"
#include "core/RunPacing.h"
#include "core/RunProgress.h"
#include "core/SonucDurumu.h"
#include "core/SpreadModel.h"
#include "history/GecmisSinavlar.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>

#include <map>
#include <memory>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace GecmisKonuToplami {

namespace {

constexpr int KonuSinavKolonu = KonuSutunSinavlar;
constexpr int OgrenciSinavKolonu = OgrenciSutunSinavlar;

// Tries the first ten characters as an ISO date, so "2014-03-23 00:00:00" is read as 2014-03-23,
// then the general parser on the whole text. A text neither can read is shown unchanged.
QString tarihMetni(const QVariant &v)
{
    const QString s = INFRA::N_NULL(v);
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = parseDate(s);
    return d.isValid() ? formatDate(d) : s;
}

// Reads a tag back into keys: "2014/37/5;2014/38/6/120" gives two exams, the first with student 0
// and the second with student 120. An entry without three or four parts is dropped.
QList<SinavAnahtari> belirtecleriOku(const QString &etiket)
{
    QList<SinavAnahtari> out;
    for (const QString &b : etiket.split(u';', Qt::SkipEmptyParts)) {
        const QStringList p = b.split(u'/');
        if (p.size() == 3 || p.size() == 4)
            out.append({p[0].toInt(), p[1].toInt(), p[2].toInt(), p.size() == 4 ? p[3].toInt() : 0});
    }
    return out;
}

// Writes the exams of a mark cell: the tag keeps each exam, the text each mark once.
void sinavlariYaz(SpreadModel &m, int satir, int kolon, const QList<SinavAnahtari> &sinavlar)
{
    QStringList belirtecler;
    QString metin;
    for (const SinavAnahtari &s : sinavlar) {
        belirtecler.append(s.belirtec());
        // Two exams with the same code, say 5 in different years, show "#5." once, while the tag
        // keeps both. The plain substring test is enough because a mark starts with # and ends
        // with a dot.
        if (!metin.contains(s.isaret()))
            metin += s.isaret();
    }
    m.SetTag(satir, kolon, belirtecler.join(u';'));
    m.SetText(satir, kolon, metin);
}

// Marks cells hold whole marks only, so a mark is found by its full text ("#1." is no part of
// "#12." as a whole mark but is a substring of "#1.#12."); the tag decides, not the text. An
// exam already in the row keeps the student it came with.
void sinavEkle(SpreadModel &m, int satir, int kolon, const SinavAnahtari &s)
{
    QList<SinavAnahtari> sinavlar = Sinavlari(m, satir, kolon);
    if (!sinavlar.contains(s)) {
        sinavlar.append(s);
        sinavlariYaz(m, satir, kolon, sinavlar);
    }
}

// A row left with no exam goes; the rows go together, in one pass over the list.
void sinavCikar(SpreadModel &m, int kolon, const SinavAnahtari &s)
{
    QList<int> gidenler;
    for (int r = 1; r <= m.MaxRows(); ++r) {
        RunPacing::RunCalls::atItem();
        QList<SinavAnahtari> sinavlar = Sinavlari(m, r, kolon);
        if (sinavlar.removeAll(s) > 0) {
            if (sinavlar.isEmpty())
                gidenler.append(r);
            else
                sinavlariYaz(m, r, kolon, sinavlar);
        }
    }
    // The rows were only collected in the loop, because deleting there would shift the rows still
    // to be visited.
    m.DeleteRows(gidenler);
}

// Resets the sheet and sets up its columns from two lists that must be equally long. A width of 0
// also hides the column; such columns hold values that only the code reads.
void baslikYaz(SpreadModel &m, const QStringList &basliklar, const QList<double> &genislikler)
{
    m.Reset();
    m.SetMaxCols(int(basliklar.size()));
    for (int c = 1; c <= basliklar.size(); ++c) {
        m.SetText(0, c, basliklar[c - 1]);
        m.SetColWidth(c, genislikler[c - 1]);
        if (genislikler[c - 1] == 0)
            m.SetColHidden(c, true);
    }
}

int tamSayi(const QString &metin)
{
    return CInt(Val(metin));
}

// One exam's database while it is summed: what it says once per exam.
class SinavOkuyucu
{
public:
    // Keeps references, so the database and the observer must outlive the reader. Topla makes a
    // new reader for each exam, which keeps the cached counts and answers of different exams
    // apart.
    SinavOkuyucu(Db &db, const Izleyici &izleyici)
        : m_db(db)
        , m_izleyici(izleyici)
    {}

    // Gives the number of questions on a topic in one booklet. The table holds the questions of
    // every booklet, so the rows are divided by the booklet count: 40 rows in 2 booklets make 20
    // questions. The result is cached, as the same topic comes up again for each student.
    int konuSoruSayisi(const QString &ders, const QString &konu)
    {
        // The separator keeps pairs apart that would otherwise join to the same text, such as "AB"
        // with "C" and "A" with "BC".
        const QString anahtar = ders + u'\x1f' + konu;
        if (auto it = m_soruSayilari.constFind(anahtar); it != m_soruSayilari.cend())
            return *it;
        const int satir = m_db.scalar(u"SELECT COUNT(*) FROM Dersler D, Konular K, Sorular S "
                                      "WHERE D.DersAd = ? AND K.KonuAd = ? AND D.DersID = S.DersID "
                                      "AND K.KonuID = S.KonuID AND "_s
                                          + AcikUcluSoru::SecmeliMi(m_db, u"S"_s),
                                      {ders, konu})
                              .toInt();
        int sayi = 0;
        if (satir > 0) {
            // The booklet count is asked for only when the topic has questions, so its
            // missing-value message does not appear for topics this exam lacks. A count of 0 gives
            // 0 questions and avoids the division.
            const int kitapcik = kitapcikSayisi();
            sayi = kitapcik > 0 ? CInt(double(satir) / kitapcik) : 0;
        }
        m_soruSayilari.insert(anahtar, sayi);
        return sayi;
    }

    struct Sayilar
    {
        // Right, wrong and blank answers, after the codes D, Y and B that CevapDurumu returns.
        int d = 0, y = 0, b = 0;
    };

    // Counts one student's answers to a topic. The join on Cevaplar picks the questions of the
    // booklet the student had in that subject, and SiraNo is the position in the student's answer
    // text for the same DersID. A student without answers gets three zeros.
    Sayilar ogrenciKonuSay(const QString &ders, const QString &konu, int ogrenciID)
    {
        Sayilar s;
        const Ogrenci *o = ogrenci(ogrenciID);
        if (!o || o->cevaplar.isEmpty())
            return s;
        m_db.forEach(u"SELECT S.DersID, S.SiraNo, S.Cevap FROM Sorular S, Dersler D, Konular K, Cevaplar C "
                     "WHERE S.DersID = D.DersID AND S.KonuID = K.KonuID AND D.DersAd = ? AND K.KonuAd = ? "
                     "AND S.DersID = C.DersID AND C.OgrenciID = ? AND S.Kitapcik = C.Kitapcik AND "_s
                         + AcikUcluSoru::SecmeliMi(m_db, u"S"_s),
                     {ders, konu, o->id}, [&](const DbRow &r) {
                         const QString durum = CevapDurumu(r.value(1).toInt(), INFRA::N_NULL(r.value(2)),
                                                           o->cevaplar.value(r.value(0).toInt()));
                         if (durum == u"D")
                             ++s.d;
                         else if (durum == u"Y")
                             ++s.y;
                         else
                             ++s.b;
                         return true;
                     });
        return s;
    }

private:
    struct Ogrenci
    {
        int id = 0;
        QHash<int, QString> cevaplar; // by DersID
    };

    // The value is read once per exam. A missing setting is remembered as 0, so its message is not
    // repeated for each topic.
    int kitapcikSayisi()
    {
        if (!m_kitapcik) {
            const DbRows rows =
                m_db.query(u"SELECT AlanDeger FROM GenelDegerler WHERE AlanAd = ?"_s, {u"Kitapçık Sayısı"_s});
            if (rows.isEmpty()) {
                m_izleyici.mesaj(KitapcikSayisiMesaji);
                m_kitapcik = 0;
            } else {
                m_kitapcik = tamSayi(INFRA::N_NULL(rows[0].value(0)));
            }
        }
        return *m_kitapcik;
    }

    // Loads a student's answer texts on first use and keeps them, because the student returns for
    // each ticked topic. An ID of 0 or less gives null; a student without answer rows is still
    // cached, with an empty hash.
    const Ogrenci *ogrenci(int ogrenciID)
    {
        if (ogrenciID <= 0)
            return nullptr;
        if (auto it = m_ogrenciler.find(ogrenciID); it != m_ogrenciler.end())
            return &it->second;
        Ogrenci *o = &m_ogrenciler[ogrenciID];
        o->id = ogrenciID;
        m_db.forEach(u"SELECT DersID, Cevaplar FROM Cevaplar WHERE OgrenciID = ? ORDER BY DersID"_s, {o->id},
                     [&](const DbRow &r) {
                         o->cevaplar.insert(r.value(0).toInt(), INFRA::N_NULL(r.value(1), true).toString());
                         return true;
                     });
        // Said once per exam, however many of its students have no answers.
        if (o->cevaplar.isEmpty() && !m_cevapYokDendi) {
            m_cevapYokDendi = true;
            m_izleyici.mesaj(CevapYokMesaji);
        }
        return o;
    }

    Db &m_db;
    const Izleyici &m_izleyici;
    std::optional<int> m_kitapcik;
    QHash<QString, int> m_soruSayilari;
    // ogrenci hands out pointers into this container. A std::map keeps its elements in place when
    // others are added, so those pointers stay valid.
    std::map<int, Ogrenci> m_ogrenciler;
    bool m_cevapYokDendi = false;
};

} // namespace

// Code 12 becomes "#12."; the closing dot keeps "#1." from being found inside it.
QString SinavAnahtari::isaret() const
{
    return u'#' + QString::number(kod) + u'.';
}

// Writes the form that belirtecleriOku reads: "2014/37/5" for an exam alone, "2014/37/5/120" when
// a student belongs to it. The two must change together.
QString SinavAnahtari::belirtec() const
{
    QString b = QString::number(yil) + u'/' + QString::number(sinavID) + u'/' + QString::number(kod);
    if (ogrenciID > 0)
        b += u'/' + QString::number(ogrenciID);
    return b;
}

// ---- Columns ----------------------------------------------------------------------------------

void SinavKolonlariKur(SpreadModel &SpSinavlar)
{
    // The two columns without a caption are hidden and hold the exam's ID and year, from which
    // SatirSinavi builds the key. The lock is taken off the tick column alone.
    baslikYaz(SpSinavlar, {u""_s, u""_s, u"SINAV KODU"_s, u"SINAV ADI"_s, u"SINAV TARİHİ"_s, u"SEÇ"_s},
              {0, 0, 12, 30, 13, 5});
    SpSinavlar.SetGridLock(true);
    SpSinavlar.SetCheckCell(-1, SinavSutunSec);
    SpSinavlar.SetLock(-1, SinavSutunSec, false);
}

// The hidden subject ID is there for sorting: KonulariSirala orders the subjects by it, not by
// name.
void KonuKolonlariKur(SpreadModel &SpDerslerKonular)
{
    baslikYaz(SpDerslerKonular,
              {u"DERS"_s, u"KONU"_s, u"KONULARIN KULLANILDIĞI SINAVLAR"_s, u"SEÇ"_s, u"DERS ID"_s},
              {14, 28, 32, 5, 0});
    SpDerslerKonular.SetGridLock(true);
    SpDerslerKonular.SetCheckCell(-1, KonuSutunSec);
    SpDerslerKonular.SetLock(-1, KonuSutunSec, false);
    SpDerslerKonular.SetNumberCell(-1, KonuSutunDersID, -99999999, 99999999, 0);
}

// The two hidden columns hold the student's number and class, which Topla copies into the result
// rows.
void OgrenciKolonlariKur(SpreadModel &SpOgrenciler)
{
    baslikYaz(SpOgrenciler, {u"ÖĞRENCİ ADI SOYADI"_s, u"KATILDIĞI SINAVLAR"_s, u"SEÇ"_s, u""_s, u""_s},
              {24, 20, 5, 0, 0});
    SpOgrenciler.SetGridLock(true);
    SpOgrenciler.SetCheckCell(-1, OgrenciSutunSec);
    SpOgrenciler.SetLock(-1, OgrenciSutunSec, false);
}

// The hidden columns carry the exams the student took, the number and the class. Topla reads the
// exams column's tag to decide which exams count for a row.
void SonucKolonlariKur(SpreadModel &SpYazdir)
{
    baslikYaz(SpYazdir,
              {u"ÖĞRENCİ ADI"_s, u"DERS ADI"_s, u"KONU ADI"_s, u""_s, u"SORU SAYISI"_s, u"DOĞRU SAYISI"_s,
               u"YANLIŞ SAYISI"_s, u"BOŞ SAYISI"_s, u"NET"_s, u"% Başarı"_s, u""_s, u""_s},
              {18, 14, 26, 0, 12, 13, 13, 11, 8, 9, 0, 0});
    SpYazdir.SetGridLock(true);
    // The loop needs the columns from the question count to the percentage to stay next to each
    // other.
    for (int c = SonucSutunSoruSayisi; c <= SonucSutunBasari; ++c)
        SpYazdir.SetHAlign(-1, c, SpreadModel::HAlign::Center);
}

// Fills the exam list with the exams of one type, latest date first; the year comes from
// SabitBilgiler through SabitID. Old rows are dropped first and their ticks go with them. The
// result is that of the query.
bool SinavlariListele(Db &ortak, int sinavTuru, SpreadModel &SpSinavlar)
{
    SpSinavlar.SetMaxRows(0);
    return ortak.forEach(u"SELECT S.SinavID, S.SabitID, S.SinavKod, S.SinavAd, S.SinavTarih, SB.Yil "
                         "FROM Sinavlar S, SabitBilgiler SB WHERE S.SabitID = SB.SabitID AND S.SinavTuru = ? "
                         "ORDER BY S.SinavTarih DESC"_s,
                         {sinavTuru}, [&](const DbRow &r) {
                             const int n = SpSinavlar.MaxRows() + 1;
                             SpSinavlar.SetMaxRows(n);
                             SpSinavlar.SetText(n, SinavSutunID, r.value(0).toInt());
                             SpSinavlar.SetText(n, SinavSutunYil, INFRA::N_NULL(r.value(5)));
                             SpSinavlar.SetText(n, SinavSutunKod, INFRA::N_NULL(r.value(2)));
                             SpSinavlar.SetText(n, SinavSutunAd, INFRA::N_NULL(r.value(3)));
                             SpSinavlar.SetText(n, SinavSutunTarih, tarihMetni(r.value(4)));
                             return true;
                         });
}

// Builds an exam's key from its row. No student is set, since the row stands for the whole exam;
// OgrencileriEkle adds the student for each participation.
SinavAnahtari SatirSinavi(const SpreadModel &SpSinavlar, int satir)
{
    return {GecmisSinavlar::YilOku(SpSinavlar.GetText(satir, SinavSutunYil).trimmed()),
            int(Val(SpSinavlar.GetText(satir, SinavSutunID))),
            int(Val(SpSinavlar.GetText(satir, SinavSutunKod)))};
}

// ---- Marks ------------------------------------------------------------------------------------

QList<SinavAnahtari> Sinavlari(const SpreadModel &m, int satir, int kolon)
{
    return belirtecleriOku(m.GetTag(satir, kolon));
}

bool SinavIceriyor(const SpreadModel &m, int satir, int kolon, const SinavAnahtari &sinav)
{
    return Sinavlari(m, satir, kolon).contains(sinav);
}

// Adds an exam's topics that have at least one question. Topics of different exams share a row
// when both subject and topic names are equal; IDs are not compared, and the row keeps the subject
// ID of the exam that created it.
bool KonulariEkle(Db &sinav, const SinavAnahtari &anahtar, SpreadModel &SpDerslerKonular)
{
    return sinav.forEach(
        u"SELECT DISTINCT D.DersAd, K.KonuAd, D.DersID FROM Dersler D, Konular K, Sorular S "
        "WHERE D.DersID = K.DersID AND D.DersID = S.DersID AND K.KonuID = S.KonuID ORDER BY D.DersID, K.KonuAd"_s,
        {}, [&](const DbRow &r) {
            const QString ders = INFRA::N_NULL(r.value(0), true).toString();
            const QString konu = INFRA::N_NULL(r.value(1), true).toString();
            bool var = false;
            for (int i = 1; i <= SpDerslerKonular.MaxRows(); ++i) {
                if (SpDerslerKonular.GetText(i, KonuSutunDers) == ders
                    && SpDerslerKonular.GetText(i, KonuSutunKonu) == konu) {
                    var = true;
                    sinavEkle(SpDerslerKonular, i, KonuSinavKolonu, anahtar);
                }
            }
            if (!var) {
                const int n = SpDerslerKonular.MaxRows() + 1;
                SpDerslerKonular.SetMaxRows(n);
                SpDerslerKonular.SetText(n, KonuSutunDers, ders);
                SpDerslerKonular.SetText(n, KonuSutunKonu, konu);
                sinavlariYaz(SpDerslerKonular, n, KonuSinavKolonu, {anahtar});
                SpDerslerKonular.SetText(n, KonuSutunDersID, r.value(2).toInt());
            }
            return true;
        });
}

namespace {

// The tag of a student row's name cell: the row's own number in the list (so namesakes kept
// apart stay two groups in the report), whether it was founded by names its exam's students
// share (then it is found by nobody), and the student it was founded by.
constexpr QChar kEtiketAyraci(0x1e);

struct SatirOgrencisi
{
    int no = 0;
    bool ayri = false;
    OgrenciEsleme::Ogrenci ogrenci;
};

// Writes six fields in a fixed order: row number, shared-names flag, student number, name, surname
// and identity number. satirOgrencisi reads them by position, so both must change together.
QString satirEtiketi(const SatirOgrencisi &s)
{
    return QStringList{QString::number(s.no), s.ayri ? u"1"_s : u"0"_s, INFRA::N_NULL(s.ogrenci.numara),
                       s.ogrenci.ad,          s.ogrenci.soyad,          s.ogrenci.tcKimlik}
        .join(kEtiketAyraci);
}

std::optional<SatirOgrencisi> satirOgrencisi(const QString &etiket)
{
    // Empty parts are kept by this split, so a student without a number or identity number still
    // gives six fields. A tag of another shape gives no student.
    const QStringList p = etiket.split(kEtiketAyraci);
    if (p.size() != 6)
        return std::nullopt;
    // An empty number becomes a null value, so it stands for no number and not for an empty one.
    return SatirOgrencisi{
        p[0].toInt(), p[1] == u"1", {p[2].isEmpty() ? QVariant() : QVariant(p[2]), p[3], p[4], p[5]}};
}

} // namespace

// Adds an exam's students in three passes: read them all, match them with the listed rows, then
// write. Matching waits for the whole exam because belirsiz and bul ask about all its students. A
// stop returns true and is told only through durduruldu; false means the read failed.
bool OgrencileriEkle(Db &sinav, const SinavAnahtari &anahtar, SpreadModel &SpOgrenciler,
                     GecmisSinavlar::Anahtar kimlik, RunProgress *ilerleme, bool *durduruldu)
{
    struct Kayit
    {
        int ogrenciID = 0;
        OgrenciEsleme::Ogrenci ogrenci;
        QString sinif;
        std::optional<int> satir; // the row already listed that takes the student
        bool ayri = false;
    };
    if (durduruldu)
        *durduruldu = false;
    // Asks for a stop and passes it on to the caller's flag. Without a progress object there is no
    // stop.
    const auto durdu = [&] {
        if (!ilerleme || !ilerleme->stopRequested())
            return false;
        if (durduruldu)
            *durduruldu = true;
        return true;
    };
    // The list changes only once every student is read and matched: a stop before leaves it as it
    // was.
    if (ilerleme) {
        ilerleme->begin(u"Sınavın Öğrencileri Okunuyor"_s,
                        u"Sınavın öğrencileri okunuyor. Lütfen işlemin bitmesini bekleyiniz!"_s,
                        sinav.scalar(u"SELECT COUNT(*) FROM Ogrenciler"_s).toInt());
    }
    QList<Kayit> kayitlar;
    // One index holds the students of this exam, the other the rows already listed; both follow
    // the same identity rule, kimlik.
    OgrenciEsleme::Dizin sinavDizini(kimlik);
    OgrenciEsleme::Dizin satirlar(kimlik);
    // A whole school's students and the two indexes over them take a few hundred milliseconds to
    // free: on the freeing thread, not at the tick's end where a screen reader waits.
    const auto birak = qScopeGuard([&] {
        // The size is taken before the moves below empty the list.
        const qsizetype n = kayitlar.size() + SpOgrenciler.MaxRows();
        FreedElsewhere::release(
            std::make_tuple(std::move(kayitlar), std::move(sinavDizini), std::move(satirlar)), n);
    });
    bool durdurulan = false;
    const bool ok = sinav.forEach(
        u"SELECT OgrenciID, Numara, Ad, Soyad, TCKimlikNo, Sinif, Sube FROM Ogrenciler ORDER BY OgrenciID"_s,
        {}, [&](const DbRow &r) {
            const GecmisSinavlar::Ogrenci o = GecmisSinavlar::KayitOgrencisi(r, 1);
            OgrenciEsleme::Ogrenci e = GecmisSinavlar::EslemeOgrencisi(o);
            if (!r.value(1).isNull())
                e.numara = r.value(1);
            kayitlar.append({r.value(0).toInt(), e, INFRA::N_NULL(r.value(5)) + INFRA::N_NULL(r.value(6))});
            sinavDizini.ekle(e, r.value(0).toInt());
            if (ilerleme) {
                ilerleme->setDone(int(kayitlar.size()));
                durdurulan = durdu();
                // Returning false from the callback ends the read early.
                return !durdurulan;
            }
            RunPacing::RunCalls::atItem();
            return true;
        });
    // The stop is tested before the read's result, so a read cut short on request is not reported
    // as a failure.
    if (durdurulan)
        return true;
    if (!ok || !sinav.ok())
        return false;

    // The rows already listed, found by the rule; a row founded by shared names is found by
    // nobody, and a row takes one student of this exam (rows added now are matched from the next
    // exam on, so two students of one exam never share a row).
    const int listelenen = SpOgrenciler.MaxRows();
    // One step per listed row and two per student, for matching and for writing: 100 rows and 30
    // students make 160 steps.
    const int toplam = listelenen + 2 * int(kayitlar.size());
    int biten = 0;
    if (ilerleme) {
        ilerleme->begin(u"Sınavın Öğrencileri Listeye Ekleniyor"_s,
                        u"Sınavın öğrencileri listedekilerle eşleştirilip listeye ekleniyor. Lütfen işlemin "
                        u"bitmesini bekleyiniz!"_s,
                        toplam);
    }
    const auto adim = [&] {
        ++biten;
        if (!ilerleme) {
            RunPacing::RunCalls::atItem();
            return false;
        }
        ilerleme->setDone(biten);
        return durdu();
    };
    // Finds the highest row number in use, so that new rows get numbers no listed row has. Without
    // this, two namesakes could fall into one group in the report.
    int sonNo = 0;
    for (int i = 1; i <= listelenen; ++i) {
        if (adim())
            return true;
        const std::optional<SatirOgrencisi> s = satirOgrencisi(SpOgrenciler.GetTag(i, OgrenciSutunAdSoyad));
        // A row whose tag cannot be read takes no part in matching or numbering, but stays in the
        // list.
        if (!s)
            continue;
        sonNo = qMax(sonNo, s->no);
        if (!s->ayri)
            satirlar.ekle(s->ogrenci, i);
    }
    for (Kayit &k : kayitlar) {
        if (adim())
            return true;
        // A student who cannot be told apart within the exam is never matched to a listed row and
        // gets a new one, marked so that later exams do not match it either.
        k.ayri = sinavDizini.belirsiz(k.ogrenci);
        k.satir = k.ayri ? std::nullopt : satirlar.bul(k.ogrenci, &sinavDizini);
        // The row leaves the index once taken, which is what keeps a second student of this exam
        // from getting it.
        if (k.satir)
            satirlar.cikar(*k.satir);
    }

    // Written row by row, each new row told as it comes (a view learning a whole school's rows at
    // once lays them out, and measures them, between two calls served).
    int n = listelenen;
    // This pass has no stop check: from here the list changes, and a stop halfway would leave only
    // part of the exam's students in it.
    for (const Kayit &k : kayitlar) {
        ++biten;
        if (ilerleme)
            ilerleme->setDone(biten);
        else
            RunPacing::RunCalls::atItem();
        SinavAnahtari katilim = anahtar;
        // The ID is the one in this exam's own database. Topla needs it there to find the
        // student's answers, so it is stored with the mark and not once per row.
        katilim.ogrenciID = k.ogrenciID;
        if (k.satir) {
            sinavEkle(SpOgrenciler, *k.satir, OgrenciSinavKolonu, katilim);
            continue;
        }
        ++n;
        SpOgrenciler.SetMaxRows(n);
        SpOgrenciler.SetText(n, OgrenciSutunAdSoyad, QString(k.ogrenci.ad + u' ' + k.ogrenci.soyad));
        SpOgrenciler.SetTag(n, OgrenciSutunAdSoyad, satirEtiketi({++sonNo, k.ayri, k.ogrenci}));
        sinavlariYaz(SpOgrenciler, n, OgrenciSinavKolonu, {katilim});
        SpOgrenciler.SetText(n, OgrenciSutunNumara, INFRA::N_NULL(k.ogrenci.numara));
        SpOgrenciler.SetText(n, OgrenciSutunSinif, k.sinif);
    }
    return true;
}

void KonuSinavCikar(SpreadModel &SpDerslerKonular, const SinavAnahtari &anahtar)
{
    sinavCikar(SpDerslerKonular, KonuSinavKolonu, anahtar);
}

void OgrenciSinavCikar(SpreadModel &SpOgrenciler, const SinavAnahtari &anahtar)
{
    sinavCikar(SpOgrenciler, OgrenciSinavKolonu, anahtar);
}

void KonulariSirala(SpreadModel &SpDerslerKonular)
{
    // The subject ID is compared as a number; as text, 10 would come before 2.
    SpDerslerKonular.Sort(1, -1,
                          {{KonuSutunDersID, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Number},
                           {KonuSutunKonu, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Text}});
}

void OgrencileriSirala(SpreadModel &SpOgrenciler)
{
    SpOgrenciler.Sort(1, -1,
                      {{OgrenciSutunAdSoyad, SpreadModel::SortOrder::Ascending, SpreadModel::SortAs::Text}});
}

// Brings the topic list in line with the tick of one exam row: ticked adds the exam's topics,
// unticked removes its marks. An exam whose database does not open leaves the list alone and
// returns true. False comes only from a failed read, with the reason in hata.
bool SinavKonulariniGuncelle(const SpreadModel &SpSinavlar, int satir, SpreadModel &SpDerslerKonular,
                             QString *hata)
{
    const SinavAnahtari s = SatirSinavi(SpSinavlar, satir);
    std::unique_ptr<Db> db = GecmisSinavlar::SinavAc(s.yil, s.sinavID);
    if (!db)
        return true;
    if (!SpSinavlar.IsChecked(satir, SinavSutunSec)) {
        KonuSinavCikar(SpDerslerKonular, s);
        return true;
    }
    if (KonulariEkle(*db, s, SpDerslerKonular))
        return true;
    if (hata)
        *hata = db->lastError();
    return false;
}

// Does for the student list what SinavKonulariniGuncelle does for the topics, with progress and a
// stop. A true result may therefore also mean a stop, which only durduruldu shows.
bool SinavOgrencileriniGuncelle(const SpreadModel &SpSinavlar, int satir, SpreadModel &SpOgrenciler,
                                GecmisSinavlar::Anahtar kimlik, QString *hata, RunProgress *ilerleme,
                                bool *durduruldu)
{
    if (durduruldu)
        *durduruldu = false;
    const SinavAnahtari s = SatirSinavi(SpSinavlar, satir);
    std::unique_ptr<Db> db = GecmisSinavlar::SinavAc(s.yil, s.sinavID);
    if (!db)
        return true;
    bool ok = true;
    if (!SpSinavlar.IsChecked(satir, SinavSutunSec)) {
        OgrenciSinavCikar(SpOgrenciler, s);
    } else {
        bool durdu = false;
        ok = OgrencileriEkle(*db, s, SpOgrenciler, kimlik, ilerleme, &durdu);
        // A stopped run has added nothing, so the sorting is skipped as well.
        if (durdu) {
            if (durduruldu)
                *durduruldu = true;
            return true;
        }
    }
    if (!ok && hata)
        *hata = db->lastError();
    OgrencileriSirala(SpOgrenciler);
    return ok;
}

QString SinavEtiketi(const SpreadModel &SpSinavlar, int satir)
{
    return SpSinavlar.GetText(satir, SinavSutunKod).trimmed() + u" - "_s
           + SpSinavlar.GetText(satir, SinavSutunAd).trimmed() + u" ("_s
           + SpSinavlar.GetText(satir, SinavSutunTarih).trimmed() + u')';
}

// ---- The run ----------------------------------------------------------------------------------

QString CevapDurumu(int konum, const QString &anahtar, const QString &cevaplar)
{
    // With the answers "AB C", position 2 and key B give D, position 3 gives B because it is a
    // space, and position 4 with key A gives Y. Positions count from 1. One outside the text
    // yields an empty answer, which is compared with the key and not taken as blank.
    const QString a = konum >= 1 && konum <= cevaplar.size() ? cevaplar.mid(konum - 1, 1) : QString();
    if (a == u" ")
        return u"B"_s;
    if (a == anahtar)
        return u"D"_s;
    return u"Y"_s;
}

// Works out net and percentage from the summed counts, so it must run after the last exam is
// added. k is the number of wrong answers that cancel one right answer; below 1 nothing is
// deducted.
void NetVeBasariHesapla(SpreadModel &SpYazdir, int k)
{
    // Tens of thousands of rows take a while without a stop check: a screen reader's calls are
    // served between them.
    RunPacing::CallPacer cagrilar;
    for (int r = 1; r <= SpYazdir.MaxRows(); ++r) {
        cagrilar.atItem();
        const int q = tamSayi(SpYazdir.GetText(r, SonucSutunSoruSayisi));
        const int d = tamSayi(SpYazdir.GetText(r, SonucSutunDogru));
        const int y = tamSayi(SpYazdir.GetText(r, SonucSutunYanlis));
        // With 12 right, 4 wrong and k = 4 the net is 12 - 4 / 4 = 11.00.
        const float net = k >= 1 ? float(d) - float(y) / float(k) : float(d);
        SpYazdir.SetText(r, SonucSutunNet, Format(double(net), u"0.00"));
        const float p = q >= 1 ? net * 100.0f / float(q) : 0.0f;
        // The net only decides whether a percentage is shown: at zero or below the cell reads
        // 0.00. The figure itself is right answers over questions, so 12 of 20 gives 60.00.
        SpYazdir.SetText(r, SonucSutunBasari, p > 0 ? Format(double(d) * 100.0 / q, u"0.00") : u"0.00"_s);
    }
}

// Blanks cells that read exactly "0" or "0.00", from the student column to the net; the percentage
// lies outside the loop and keeps its 0.00. A stop leaves the remaining rows as they are.
void SifirlariTemizle(SpreadModel &SpYazdir, const Izleyici &izleyici)
{
    for (int r = 1; r <= SpYazdir.MaxRows(); ++r) {
        izleyici.durum(u"Liste Düzenleniyor!"_s);
        if (izleyici.durduruldu())
            return;
        for (int c = SonucSutunOgrenci; c <= SonucSutunNet; ++c) {
            const QString t = SpYazdir.GetText(r, c);
            if (t == u"0" || t == u"0.00")
                SpYazdir.SetText(r, c, QString());
        }
    }
}

// Fills SpYazdir with the totals of the ticked students, topics and exams. kacYanlis is the text
// of the wrong answers that cancel one right answer. When the caller passes okuma, it can see
// afterwards which exams and students were left out; otherwise a local one is used.
void Topla(const SpreadModel &SpSinavlar, const SpreadModel &SpDerslerKonular,
           const SpreadModel &SpOgrenciler, const QString &kacYanlis, SpreadModel &SpYazdir,
           const Izleyici &izleyici, DigerSinavlar::Okuma *okuma)
{
    DigerSinavlar::Okuma kendi;
    DigerSinavlar::Okuma &okunan = okuma ? *okuma : kendi;
    SpYazdir.SetMaxRows(0);
    // 1. One row per ticked student and ticked topic.
    for (int o = 1; o <= SpOgrenciler.MaxRows(); ++o) {
        // A stop keeps the rows made so far, and the last two steps still run on them.
        if (izleyici.durduruldu())
            break;
        izleyici.durum(u"Öğrencilere ait konular getiriliyor.."_s);
        if (!SpOgrenciler.IsChecked(o, OgrenciSutunSec))
            continue;
        for (int t = 1; t <= SpDerslerKonular.MaxRows(); ++t) {
            if (!SpDerslerKonular.IsChecked(t, KonuSutunSec))
                continue;
            // The row takes over the student's two tags along with the texts. The exams tag lets
            // step 3 work from the result sheet alone, and the name tag keeps namesakes apart.
            const int n = SpYazdir.MaxRows() + 1;
            SpYazdir.SetMaxRows(n);
            SpYazdir.SetText(n, SonucSutunOgrenci, SpOgrenciler.GetText(o, OgrenciSutunAdSoyad));
            SpYazdir.SetTag(n, SonucSutunOgrenci, SpOgrenciler.GetTag(o, OgrenciSutunAdSoyad));
            SpYazdir.SetText(n, SonucSutunDers, SpDerslerKonular.GetText(t, KonuSutunDers));
            SpYazdir.SetText(n, SonucSutunKonu, SpDerslerKonular.GetText(t, KonuSutunKonu));
            SpYazdir.SetText(n, SonucSutunSinavlar, SpOgrenciler.GetText(o, OgrenciSutunSinavlar));
            SpYazdir.SetTag(n, SonucSutunSinavlar, SpOgrenciler.GetTag(o, OgrenciSutunSinavlar));
            SpYazdir.SetText(n, SonucSutunNumara, SpOgrenciler.GetText(o, OgrenciSutunNumara));
            SpYazdir.SetText(n, SonucSutunSinif, SpOgrenciler.GetText(o, OgrenciSutunSinif));
            SpYazdir.SetActiveCell(n, SonucSutunOgrenci);
        }
    }
    // 2. The ticked exams, in list order.
    QList<SinavAnahtari> sinavlar;
    QStringList etiketler;
    for (int r = 1; r <= SpSinavlar.MaxRows(); ++r)
        if (SpSinavlar.IsChecked(r, SinavSutunSec)) {
            // Both lists grow together, so index n gives the key and the label of the same exam.
            sinavlar.append(SatirSinavi(SpSinavlar, r));
            etiketler.append(SinavEtiketi(SpSinavlar, r));
        }
    // 3. Every exam added to the rows of the students who took it.
    bool dur = false;
    for (int n = 0; n < sinavlar.size() && !dur; ++n) {
        if (izleyici.durduruldu())
            break;
        izleyici.durum(QString::number(n + 1) + u". sınava ait bilgiler getiriliyor.."_s);
        const SinavAnahtari &s = sinavlar[n];
        std::unique_ptr<Db> db = GecmisSinavlar::SinavAc(s.yil, s.sinavID);
        if (!db)
            continue;
        // An exam not scored or with old results adds nothing, nor does a student whose sheet
        // changed since its scoring; both are named. The check of a large exam is a step of the
        // run: its loops give the window its turns and ask the run's stop.
        DigerSinavlar::Durum durum = DigerSinavlar::Durum::Okunamadi;
        {
            const SonucDurumu::DenetimAdimi denetim(izleyici.durduruldu);
            durum = okunan.Oku(*db, s.yil, s.sinavID, etiketler[n]);
            dur = denetim.durduruldu();
        }
        if (dur)
            break;
        if (durum != DigerSinavlar::Durum::Guncel)
            continue;
        // Kept per exam, because a student ID is only meaningful in that exam's database. It saves
        // asking again for each of the student's topic rows.
        QHash<int, bool> guncel; // by OgrenciID
        const auto ogrenciGuncel = [&](int ogrenciID) {
            if (const auto it = guncel.constFind(ogrenciID); it != guncel.cend())
                return *it;
            // A student whose state cannot be determined counts as not current and is left out.
            const bool g = SonucDurumu::Guncel(*db, ogrenciID).value_or(false);
            guncel.insert(ogrenciID, g);
            return g;
        };
        SinavOkuyucu okuyucu(*db, izleyici);
        const int satirlar = SpYazdir.MaxRows();
        for (int r = 1; r <= satirlar; ++r) {
            if (izleyici.durduruldu()) {
                dur = true;
                break;
            }
            SpYazdir.SetActiveCell(r, SonucSutunOgrenci);
            const QList<SinavAnahtari> katilimlar = Sinavlari(SpYazdir, r, SonucSutunSinavlar);
            // The key s has no student, while the entry found in the row's tag does. Its ogrenciID
            // is the one used for the answers below.
            const qsizetype katilim = katilimlar.indexOf(s);
            if (katilim < 0 || !ogrenciGuncel(katilimlar[katilim].ogrenciID))
                continue;
            const QString ders = SpYazdir.GetText(r, SonucSutunDers);
            const QString konu = SpYazdir.GetText(r, SonucSutunKonu);
            // The cells themselves hold the running totals: an empty cell counts as 0, so 20
            // questions in the first exam and 10 in the second give 30.
            SpYazdir.SetText(r, SonucSutunSoruSayisi,
                             tamSayi(SpYazdir.GetText(r, SonucSutunSoruSayisi))
                                 + okuyucu.konuSoruSayisi(ders, konu));
            const SinavOkuyucu::Sayilar say =
                okuyucu.ogrenciKonuSay(ders, konu, katilimlar[katilim].ogrenciID);
            SpYazdir.SetText(r, SonucSutunDogru, tamSayi(SpYazdir.GetText(r, SonucSutunDogru)) + say.d);
            SpYazdir.SetText(r, SonucSutunYanlis, tamSayi(SpYazdir.GetText(r, SonucSutunYanlis)) + say.y);
            SpYazdir.SetText(r, SonucSutunBos, tamSayi(SpYazdir.GetText(r, SonucSutunBos)) + say.b);
        }
        // The false entries are the students passed over. Each is counted once, whatever the
        // number of topic rows, because the hash has one entry per student.
        okunan.OgrenciAlinmadi(etiketler[n], int(std::count(guncel.cbegin(), guncel.cend(), false)));
    }
    // 4. and 5.
    NetVeBasariHesapla(SpYazdir, tamSayi(kacYanlis));
    // Comes last, as the calculation before it reads the count cells that are blanked here.
    SifirlariTemizle(SpYazdir, izleyici);
}

} // namespace GecmisKonuToplami
