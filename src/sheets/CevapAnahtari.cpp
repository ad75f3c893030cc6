/*
 * Lays out an exam's answer key as a grid, fills it from the database and writes back what the
 * user changed. Duzenle draws the two header rows and SatirlariKur adds a row per question; Yukle
 * needs both those rows and the booklets chosen in the panel headers, which are read from row 1
 * whenever they are needed. DosyaDegerleri and EkranDegerleri describe file and screen with the
 * same keys of booklet, question and field, so Kaydet can compare them with the snapshot that
 * Yukle leaves in m_anlik. Topic and question type names share their list index with a hidden id
 * column.
 */
#include "sheets/CevapAnahtari.h"

#include "core/Db.h"
#include "core/SonucDurumu.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/Schema.h"
#include "core/SpreadModel.h"
#include "definition/KonuIslemleri.h"
#include "definition/SoruTuruIslemleri.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace AnahtarIzgarasi {

namespace {

const QColor kBeyaz(255, 255, 255);
const QColor kAcikYesil(210, 252, 209);
const QColor kAcikSari(255, 255, 190);
const QColor kKilitliSari(255, 255, 192);
const QColor kGri(192, 192, 192);

// An id of 0 or less means "none" and becomes an empty QVariant, so that a missing topic or type
// is not stored as number 0.
QVariant bosIse(int v)
{
    return v > 0 ? QVariant(v) : QVariant();
}

QString solBosluksuz(const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() && t.at(i).isSpace())
        ++i;
    return t.mid(i);
}

// Booklet 1 gives the letter A (64 + 1 = 65). BasliktakiKitapcik gets the number back from the
// last character of this text, so the letter must stay at its end.
QString kitapcikMetni(int k)
{
    return u"Kitapçık "_s + QChar(char16_t(64 + k));
}

} // namespace

qint64 SoruNo(int sinavTuru, int dersID, int n)
{
    // Type 2, subject 7, question 12 give "2" + "07" + "012", so 207012. The fixed widths keep the
    // parts apart while a subject has at most two digits and a question at most three; longer
    // numbers are not cut.
    const QString no = QString::number(sinavTuru) + QString::number(dersID).rightJustified(2, u'0')
                       + QString::number(n).rightJustified(3, u'0');
    return no.toLongLong();
}

QStringList CevapListesi(int secenekSayisi)
{
    // Five options give A, B, C, D, E and then X and İ, which follow whatever the option count is.
    QStringList l;
    for (int i = 0; i < secenekSayisi; ++i)
        l << QString(QChar(char16_t(u'A' + i)));
    l << u"X"_s << u"İ"_s;
    return l;
}

Izgara::Izgara(SpreadModel &model, SinavBilgisi sinav)
    : m_m(model)
    , m_sinav(sinav)
{}

int Izgara::sayi(int row, int col) const
{
    return int(Val(m_m.GetText(row, col)));
}

int Izgara::SoruSatirSayisi() const
{
    // The two header rows are not questions; the lower bound covers a grid that has not been given
    // its headers yet.
    return std::max(0, m_m.MaxRows() - 2);
}

void Izgara::Duzenle()
{
    // Reset drops earlier contents, so the grid ends here with its header rows alone and
    // SatirlariKur has to follow.
    m_m.Reset();
    m_m.SetMaxCols(SUTUN_SAYISI);
    m_m.SetMaxRows(2);
    m_m.SetColHeadersShow(false);
    m_m.SetRowHeadersShow(false);
    // The subject column is wide enough for a subject's name; the captions of the outcome and
    // open-ended columns are read whole.
    const double genislik[SUTUN_SAYISI + 1] = {0, 15, 3.87, 31, 0, 13, 0,  8, 8, 0,
                                               8, 8,  0,    0,  0, 0,  11, 0, 13};
    // `genislik` starts with an unused 0 so that its index is the 1-based column number.
    for (int c = 1; c <= SUTUN_SAYISI; ++c)
        m_m.SetColWidth(c, genislik[c]);
    // Though hidden, these columns are working data: question, subject and type ids and the
    // outcome text are read back from them by the load and the save.
    for (int c : {SUT_KONU_ID, SUT_SORU_TURU_ID, SUT_CEVAPID1, SUT_CEVAPID2, SUT_SORU_ID, SUT_ONCEKI_TOPLAM,
                  SUT_KAZANIMLAR, SUT_DERS_ID}) {
        m_m.SetColHidden(c, true);
        m_m.SetLock(-1, c, true);
    }
    const auto baslik = [this](int row, int col, const QString &t) { m_m.SetText(row, col, t); };
    baslik(1, SUT_DERS_AD, u"Ders"_s);
    baslik(1, SUT_SIRA, u"Soru No"_s);
    baslik(1, 3, u"Konu Adı"_s);
    baslik(2, 3, u"Konu Adı"_s);
    baslik(1, 4, u"Gizli KonuID"_s);
    baslik(2, 4, u"Gizli KonuID"_s);
    baslik(1, 5, u"Soru Türü"_s);
    baslik(1, 6, u"Gizli Soru Türü ID"_s);
    baslik(2, 6, u"Gizli Soru Türü ID"_s);
    baslik(2, 7, u"Sıra"_s);
    baslik(2, 8, u"Cevap"_s);
    baslik(2, 9, u"Gizli CevapID"_s);
    baslik(2, 10, u"Sıra"_s);
    baslik(2, 11, u"Cevap"_s);
    baslik(2, 12, u"Gizli CevapID"_s);
    baslik(1, 13, u"Gizli SoruID"_s);
    baslik(2, 13, u"Gizli SoruID"_s);
    baslik(1, 14, u"Gizli Önceki Dersler Soru Toplamı"_s);
    baslik(1, 16, u"Kazanımlar"_s);
    baslik(2, 16, u"Kazanımlar"_s);
    baslik(1, 18, u"Açık Uçlu Soru"_s);
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= SUTUN_SAYISI; ++c) {
            m_m.SetLock(r, c, true);
            m_m.SetBold(r, c, true);
            m_m.SetHAlign(r, c, SpreadModel::HAlign::Center);
            m_m.SetBackColor(r, c, kBeyaz);
        }
    }
    for (int c : {SUT_SIRA1, SUT_CEVAP1, SUT_SIRA2, SUT_CEVAP2}) {
        m_m.SetBackColor(2, c, kAcikSari);
        m_m.SetBackColor(1, c, kGri);
    }
    // The booklet pickers must be unlocked after the loop that locks both header rows, or they
    // could not be changed. Each spans its panel's position and answer columns.
    for (int c : {SUT_SIRA1, SUT_SIRA2}) {
        m_m.SetComboCell(1, c, {}, false);
        m_m.SetLock(1, c, false);
        m_m.AddCellSpan(1, c, 1, 2);
    }
    for (int c : {SUT_DERS_AD, SUT_SIRA, SUT_KONU_AD, SUT_SORU_TURU, SUT_KAZANIM_ETIKET, SUT_ACIK_UCLU})
        m_m.AddCellSpan(1, c, 2, 1);
    m_m.SetColMerge(SUT_DERS_AD, true);
    m_m.SetFontName(-1, SUT_DERS_AD, u"Tahoma"_s);
    SutunBasliklariniYaz();
}

void Izgara::SutunBasliklariniYaz()
{
    // The booklet's name is copied into the caption, "Kitapçık A Sıra" for example, or just "Sıra"
    // when none is chosen. A later change in row 1 therefore shows here only after another call.
    const auto panel = [this](int siraSutunu, int cevapSutunu) {
        const QString kitapcik = m_m.GetText(1, siraSutunu).trimmed();
        const QString on = kitapcik.isEmpty() ? QString() : kitapcik + u' ';
        m_m.SetText(0, siraSutunu, QString(on + u"Sıra"_s));
        m_m.SetText(0, cevapSutunu, QString(on + u"Cevap"_s));
    };
    m_m.SetText(0, SUT_DERS_AD, u"Ders"_s);
    m_m.SetText(0, SUT_SIRA, u"Soru No"_s);
    m_m.SetText(0, SUT_KONU_AD, u"Konu Adı"_s);
    m_m.SetText(0, SUT_SORU_TURU, u"Soru Türü"_s);
    panel(SUT_SIRA1, SUT_CEVAP1);
    panel(SUT_SIRA2, SUT_CEVAP2);
    m_m.SetText(0, SUT_KAZANIM_ETIKET, u"Kazanımlar"_s);
    m_m.SetText(0, SUT_ACIK_UCLU, u"Açık Uçlu Soru"_s);
}

void Izgara::KitapcikListesiniHucreyeYaz(int col, int atla)
{
    QStringList l;
    // `atla` leaves out the booklet that the other panel opens on. With three booklets and `atla`
    // 2 the list is A and C, and index 0 selects A; `atla` 0 leaves out none, since booklets count
    // from 1.
    for (int k = 1; k <= m_sinav.kitapcikSayisi; ++k) {
        if (k != atla)
            l << kitapcikMetni(k);
    }
    m_m.SetComboCell(1, col, l, false);
    m_m.SetComboIndex(1, col, l.isEmpty() ? -1 : 0);
}

void Izgara::KitapcikBasliklariniHazirla()
{
    // With a single booklet the second panel gets no list and no text, so its booklet reads as 0
    // and the load and save pass over it. The remembered 0 also switches BaslikKitapciginiSec off.
    if (m_sinav.kitapcikSayisi < 2) {
        KitapcikListesiniHucreyeYaz(SUT_SIRA1, 0);
        m_m.SetComboCell(1, SUT_SIRA2, {}, false);
        m_m.SetText(1, SUT_SIRA2, QString());
        hatirlananKitapcik = 0;
    } else {
        // The first panel opens on A and the second on B. With three booklets the lists are A, C
        // and B, C, so both panels can be set to C; this is why the code below handles two panels
        // on one booklet.
        KitapcikListesiniHucreyeYaz(SUT_SIRA1, 2);
        KitapcikListesiniHucreyeYaz(SUT_SIRA2, 1);
        hatirlananKitapcik = BasliktakiKitapcik(SUT_SIRA2);
    }
}

int Izgara::BasliktakiKitapcik(int col) const
{
    const QString t = m_m.GetText(1, col);
    // 0 stands for "no booklet", and callers skip such a panel. Otherwise the last letter gives
    // the number: "Kitapçık B" is 66 - 64 = 2.
    if (t.isEmpty())
        return 0;
    return t.back().unicode() - 64;
}

void Izgara::BaslikKitapciginiSec(int col, int k)
{
    if (hatirlananKitapcik == 0)
        return;
    // The lists leave out a letter, so an entry's index is not its booklet number: in A, C booklet
    // 3 stands at index 1. A booklet that the list lacks leaves the selection as it was.
    const QStringList l = m_m.GetComboList(1, col);
    for (int i = 0; i < l.size(); ++i) {
        if (!l.at(i).isEmpty() && l.at(i).back().unicode() - 64 == k) {
            m_m.SetComboIndex(1, col, i);
            return;
        }
    }
}

bool Izgara::DersKonulariniYukle(Db &db, int row, int dersID)
{
    // Consecutive rows of a subject share one read of its topics. Id 0 marks the cache as empty
    // and forces a read; a failed read returns before the cached lists are replaced.
    if (dersID != m_konuDersID || m_konuDersID == 0) {
        const QList<KonuIslemleri::KonuSatir> l = KonuIslemleri::DersKonulari(db, dersID);
        if (!db.ok())
            return false;
        // Both lists begin with an empty entry and grow together, so index i is the same topic in
        // each. degerAl and EkranDegerleri go from id to name and back by that index; filling or
        // sorting one list alone would pair wrong topics.
        m_konuAdlari = QStringList{QString()};
        m_konuIDleri = QStringList{QString()};
        for (const KonuIslemleri::KonuSatir &k : l) {
            m_konuAdlari << k.konuAd;
            m_konuIDleri << QString::number(k.konuID);
        }
        m_konuDersID = dersID;
    }
    m_m.SetComboList(row, SUT_KONU_AD, m_konuAdlari);
    m_m.SetComboList(row, SUT_KONU_ID, m_konuIDleri);
    return true;
}

void Izgara::SoruTurleriniYukle(Db *ana, int row)
{
    // The types do not depend on the subject, so one read serves all rows until SatirlariKur
    // clears the flag. Without a main database the lists hold only their empty entry.
    if (!m_turlerYuklu) {
        m_turAdlari = QStringList{QString()};
        m_turIDleri = QStringList{QString()};
        if (ana) {
            for (const SoruTuruIslemleri::SoruTuru &t : SoruTuruIslemleri::SoruTurleriniOku(*ana)) {
                m_turAdlari << t.ad;
                m_turIDleri << QString::number(t.id);
            }
        }
        m_turlerYuklu = true;
    }
    m_m.SetComboList(row, SUT_SORU_TURU, m_turAdlari);
    m_m.SetComboList(row, SUT_SORU_TURU_ID, m_turIDleri);
}

bool Izgara::SatirlariKur(Db &db, Db *ana, int testID)
{
    // Only subjects without a parent get rows. The order by DersID keeps a subject's rows
    // together, and the loops that restart a count or a list when the subject changes depend on
    // that.
    const DbRows dersler =
        db.query(u"SELECT DersID, DersAd, SoruSayisi FROM Dersler WHERE TestID = ? AND UstDersID IS NULL "
                 "ORDER BY DersID"_s,
                 {testID});
    if (!db.ok())
        return false;
    // Cutting back to the headers removes the former question rows. It happens after the query has
    // succeeded, so a failed read leaves the old rows in place; clearing both caches makes the
    // lists be read afresh.
    m_m.SetMaxRows(2);
    m_konuDersID = 0;
    m_turlerYuklu = false;
    QColor renk = kAcikYesil;
    QString oncekiAd;
    bool ilk = true;
    int r = 2;
    for (const DbRow &d : dersler) {
        const int dersID = INFRA::N_TVAL(d[u"DersID"]).toInt();
        const QString dersAd = INFRA::N_NULL(d[u"DersAd"]);
        const int soruSayisi = INFRA::N_TVAL(d[u"SoruSayisi"]).toInt();
        for (int n = 1; n <= soruSayisi; ++n) {
            // The first question goes to row 3, just below the two headers, and the grid grows by
            // one row at a time.
            m_m.SetMaxRows(++r);
            m_m.SetComboCell(r, SUT_KONU_AD, {}, true);
            m_m.SetMaxLength(r, SUT_KONU_AD, 100);
            m_m.SetComboCell(r, SUT_KONU_ID, {}, false);
            m_m.SetComboCell(r, SUT_SORU_TURU, {}, false);
            m_m.SetComboCell(r, SUT_SORU_TURU_ID, {}, false);
            m_m.SetComboCell(r, SUT_SIRA1, {}, false);
            m_m.SetComboCell(r, SUT_CEVAP1, {}, false);
            m_m.SetComboCell(r, SUT_SIRA2, {}, false);
            m_m.SetComboCell(r, SUT_CEVAP2, {}, false);
            m_m.SetCheckCell(r, SUT_ACIK_UCLU);
            m_m.SetHAlign(r, SUT_ACIK_UCLU, SpreadModel::HAlign::Center);
            m_m.SetText(r, SUT_KAZANIM_ETIKET, u"Ekle"_s);
            m_m.SetHAlign(r, SUT_KAZANIM_ETIKET, SpreadModel::HAlign::Center);
            if (m_sinav.kitapcikSayisi < 2) {
                // No second booklet: its panel is neither loaded nor saved.
                m_m.SetLock(r, SUT_SIRA2, true);
                m_m.SetLock(r, SUT_CEVAP2, true);
                m_m.SetCellType(r, SUT_SIRA2, SpreadModel::CellType::Static);
                m_m.SetCellType(r, SUT_CEVAP2, SpreadModel::CellType::Static);
            }
            for (int c : {SUT_DERS_AD, SUT_SIRA, SUT_KAZANIM_ETIKET}) {
                m_m.SetCellType(r, c, SpreadModel::CellType::Static);
                m_m.SetLock(r, c, true);
            }
            m_m.SetFontName(r, SUT_DERS_AD, u"Tahoma"_s);
            m_m.SetText(r, SUT_DERS_AD, dersAd);
            m_m.SetText(r, SUT_DERS_ID, dersID);
            m_m.SetText(r, SUT_SORU_ID, SoruNo(m_sinav.sinavTuru, dersID, n));
            // This number runs through the whole grid, row 3 being 1, and does not restart with a
            // subject. The position inside the subject is kept in the panels' own columns.
            m_m.SetText(r, SUT_SIRA, r - 2);
            if (!DersKonulariniYukle(db, r, dersID))
                return false;
            SoruTurleriniYukle(ana, r);
            // The colour flips when the subject's name changes, so the first subject is white and
            // the next green. `ilk` makes the first row count as a change even if its name is
            // empty; neighbours with equal names share a colour.
            if (ilk || dersAd != oncekiAd) {
                oncekiAd = dersAd;
                ilk = false;
                renk = renk == kAcikYesil ? kBeyaz : kAcikYesil;
            }
            // Has to follow the lock settings above, because a locked cell gets its own colour in
            // place of the subject's.
            for (int c = 1; c <= SUTUN_SAYISI; ++c)
                m_m.SetBackColor(r, c, m_m.GetLock(r, c) ? kKilitliSari : renk);
        }
    }
    // The lists now belong to the rows. Emptying the caches makes a later call read topics and
    // types again instead of reusing what this build saw.
    m_konuDersID = 0;
    m_turlerYuklu = false;
    return true;
}

void Izgara::cevapHucresi(int row, int col, bool metin)
{
    // An open-ended answer is free text, limited to the width of the column that stores it; any
    // other answer is picked from the option letters.
    if (metin) {
        m_m.SetTextCell(row, col, Schema::columnWidth(u"AcikUcluCevaplar", u"Cevap"));
    } else {
        m_m.SetComboCell(row, col, CevapListesi(m_sinav.secenekSayisi), false);
    }
}

namespace {

// The values of a question row: those its booklets share under booklet 0, the others under the
// booklet's number; the row is the question's number.
const QString kKonu = u"konu"_s;
const QString kTur = u"tur"_s;
const QString kKazanim = u"kazanim"_s;
const QString kAcik = u"acik"_s;
const QString kSira = u"sira"_s;
const QString kCevap = u"cevap"_s;

// The order is booklet, question, field: the position of question 207012 in booklet A is {"1",
// 207012, "sira"}. Values shared by the booklets use "0", and degerAl turns the text back into a
// number to find the panel.
AyarKaydi::Anahtar anahtar(int kitapcik, qint64 soruID, const QString &alan)
{
    return {QString::number(kitapcik), soruID, alan};
}

// A topic typed on screen that the row's list does not hold: found (or made) by its name when
// the save writes it.
const QString kYeniKonu = u"ad:"_s;

} // namespace

// Gives each question row of the grid a full set of values, in three layers: defaults, then the
// Sorular row, then the AcikUcluCevaplar row on top. A question without stored rows still gets its
// keys, so file and screen can be compared key by key. Returns false on a failed read, when `d`
// must not be used.
bool Izgara::DosyaDegerleri(Db &db, AyarKaydi::Hucreler &d,
                            QMap<QPair<qint64, int>, QString> *cevapIDleri) const
{
    const int b1 = BasliktakiKitapcik(SUT_SIRA1);
    const int b2 = BasliktakiKitapcik(SUT_SIRA2);
    // The shown booklets' rows, read at once; a question's first row (by CevapID) counts.
    using Satirlar = QHash<QPair<qint64, int>, DbRow>;
    const auto oku = [&](const QString &sql, Satirlar &hedef) {
        // When both panels show the same booklet the second entry becomes 0 and is skipped, so its
        // rows are read once.
        for (int b : {b1, b2 != b1 ? b2 : 0}) {
            if (b <= 0)
                continue;
            const DbRows rows = db.query(sql, {b});
            if (!db.ok())
                return false;
            for (const DbRow &x : rows) {
                const QPair<qint64, int> k{x[u"SoruID"].toLongLong(), b};
                if (!hedef.contains(k))
                    hedef.insert(k, x);
            }
        }
        return true;
    };
    Satirlar sorular, aciklar;
    if (!oku(u"SELECT SoruID, KonuID, SoruTurID, SiraNo, Cevap, CevapID, KazanimlarIDs FROM Sorular "
             "WHERE Kitapcik = ? ORDER BY CevapID"_s,
             sorular))
        return false;
    // A database without this table just has no open-ended questions; that is not an error.
    if (db.tableExists(u"AcikUcluCevaplar"_s)
        && !oku(u"SELECT SoruID, KonuID, SoruTurID, SiraNo, Cevap, CevapID, KazanimID FROM AcikUcluCevaplar "
                "WHERE Kitapcik = ? ORDER BY CevapID"_s,
                aciklar))
        return false;
    int oncekiDers = 0;
    int sayac = 0;
    for (int r = ILK_SORU_SATIRI; r <= m_m.MaxRows(); ++r) {
        const int dersID = sayi(r, SUT_DERS_ID);
        // Counts a question's place inside its subject, restarting at 1 with each new subject. The
        // count serves as the position when nothing is stored, so the third row of a subject
        // without stored rows gets 3.
        if (dersID != oncekiDers)
            sayac = 0;
        oncekiDers = dersID;
        ++sayac;
        const qint64 soruID = sayi(r, SUT_SORU_ID);
        const auto ortak = [&](const DbRow &s, const QString &kazanimAlani) {
            d.insert(anahtar(0, soruID, kKonu), INFRA::N_NULL(s[u"KonuID"]));
            d.insert(anahtar(0, soruID, kTur), INFRA::N_NULL(s[u"SoruTurID"]));
            d.insert(anahtar(0, soruID, kKazanim), INFRA::N_NULL(s[kazanimAlani]));
        };
        d.insert(anahtar(0, soruID, kKonu), QString());
        d.insert(anahtar(0, soruID, kTur), QString());
        d.insert(anahtar(0, soruID, kKazanim), QString());
        d.insert(anahtar(0, soruID, kAcik), u"0"_s);
        for (int b : {b1, b2 != b1 ? b2 : 0}) {
            if (b <= 0)
                continue;
            QString sira = QString::number(sayac);
            QString cevap;
            QString cevapID;
            const auto s = sorular.constFind({soruID, b});
            if (s != sorular.cend()) {
                // Topic and type come from the first panel's booklet alone. The outcomes are also
                // taken from the second panel's booklet, which comes later in the loop and so
                // replaces the first one's.
                if (b == b1)
                    ortak(*s, u"KazanimlarIDs"_s);
                else
                    d.insert(anahtar(0, soruID, kKazanim), INFRA::N_NULL((*s)[u"KazanimlarIDs"]));
                sira = QString::number(INFRA::N_TVAL((*s)[u"SiraNo"]).toInt());
                cevap = INFRA::N_NULL((*s)[u"Cevap"]);
                cevapID = INFRA::N_NULL((*s)[u"CevapID"]);
            }
            const auto a = aciklar.constFind({soruID, b});
            if (a != aciklar.cend()) {
                // One open-ended row in either shown booklet marks the question open-ended, as the
                // flag is shared. Its position, answer and id replace those read from Sorular just
                // above.
                d.insert(anahtar(0, soruID, kAcik), u"1"_s);
                ortak(*a, u"KazanimID"_s);
                sira = QString::number(INFRA::N_TVAL((*a)[u"SiraNo"]).toInt());
                cevap = INFRA::N_NULL((*a)[u"Cevap"]);
                cevapID = INFRA::N_NULL((*a)[u"CevapID"]);
            }
            d.insert(anahtar(b, soruID, kSira), sira);
            d.insert(anahtar(b, soruID, kCevap), cevap);
            if (cevapIDleri)
                cevapIDleri->insert({soruID, b}, cevapID);
        }
    }
    return true;
}

AyarKaydi::Hucreler Izgara::EkranDegerleri() const
{
    AyarKaydi::Hucreler d;
    const int kitapciklar[] = {BasliktakiKitapcik(SUT_SIRA1), BasliktakiKitapcik(SUT_SIRA2)};
    for (int r = ILK_SORU_SATIRI; r <= m_m.MaxRows(); ++r) {
        const qint64 soruID = sayi(r, SUT_SORU_ID);
        const QString konuAd = INFRA::N_NULL(m_m.GetText(r, SUT_KONU_AD));
        // The name's place in the topic list gives the id at the same place in the id list. If
        // "Kümeler" is entry 3 and id entry 3 is "41", the value is "41"; a name that the list
        // lacks, such as "Yeni", becomes "ad:Yeni" and gets its number during the save.
        const qsizetype i = m_m.GetComboList(r, SUT_KONU_AD).indexOf(m_m.GetText(r, SUT_KONU_AD));
        const QStringList idler = m_m.GetComboList(r, SUT_KONU_ID);
        const QString konu = konuAd.isEmpty()             ? QString()
                             : i >= 0 && i < idler.size() ? idler.at(i)
                                                          : kYeniKonu + konuAd;
        d.insert(anahtar(0, soruID, kKonu), konu);
        d.insert(anahtar(0, soruID, kTur), m_m.GetText(r, SUT_SORU_TURU_ID));
        d.insert(anahtar(0, soruID, kKazanim), m_m.GetText(r, SUT_KAZANIMLAR));
        // An empty check cell has to read "0", the default that DosyaDegerleri gives, or an
        // untouched row would differ from the file.
        d.insert(anahtar(0, soruID, kAcik), m_m.GetText(r, SUT_ACIK_UCLU) == u"1" ? u"1"_s : u"0"_s);
        for (int p = 0; p < 2; ++p) {
            if (kitapciklar[p] <= 0)
                continue;
            const int sira = p == 0 ? SUT_SIRA1 : SUT_SIRA2;
            // Going through a number gives an empty or oddly typed position the same form as the
            // file's value. The answer is read from `sira + 1`, so each answer column must stay
            // directly right of its position column.
            d.insert(anahtar(kitapciklar[p], soruID, kSira), QString::number(sayi(r, sira)));
            d.insert(anahtar(kitapciklar[p], soruID, kCevap), m_m.GetText(r, sira + 1));
        }
    }
    return d;
}

int Izgara::soruSatiri(qint64 soruID) const
{
    for (int r = ILK_SORU_SATIRI; r <= m_m.MaxRows(); ++r) {
        if (sayi(r, SUT_SORU_ID) == soruID)
            return r;
    }
    // 0 is no question row, so it can stand for "not found".
    return 0;
}

void Izgara::degerAl(int r, const AyarKaydi::Anahtar &k, const QString &v)
{
    const int b = k.tablo.toInt();
    // Both panels on one booklet show its values in each (the second panel's are the ones saved).
    const bool birinci = b > 0 && b == BasliktakiKitapcik(SUT_SIRA1);
    const bool ikinci = b > 0 && b == BasliktakiKitapcik(SUT_SIRA2);
    if (k.sutun == kKonu) {
        // The id is set first, because the index it gets in the id list then selects the name at
        // the same index.
        m_m.SetText(r, SUT_KONU_ID, v);
        m_m.SetComboIndex(r, SUT_KONU_AD, m_m.GetComboIndex(r, SUT_KONU_ID));
    } else if (k.sutun == kTur) {
        m_m.SetText(r, SUT_SORU_TURU_ID, v);
        m_m.SetComboIndex(r, SUT_SORU_TURU, m_m.GetComboIndex(r, SUT_SORU_TURU_ID));
    } else if (k.sutun == kKazanim) {
        m_m.SetText(r, SUT_KAZANIMLAR, v);
        m_m.SetText(r, SUT_KAZANIM_ETIKET, v.isEmpty() ? u"Ekle"_s : u"Detay"_s);
    } else if (k.sutun == kAcik) {
        const bool acik = v == u"1";
        // AcikUcluAyarla rebuilds the answer cells and, when switching off, empties them. It is
        // therefore skipped for a row that neither is nor becomes open-ended, whose answers must
        // stay.
        if (acik || m_m.GetText(r, SUT_ACIK_UCLU) == u"1") {
            AcikUcluAyarla(r, acik);
            m_m.SetText(r, SUT_ACIK_UCLU, acik ? u"1"_s : u"0"_s);
        }
    } else if (k.sutun == kSira) {
        const int n = v.toInt();
        if (birinci)
            m_m.SetText(r, SUT_SIRA1, n);
        if (ikinci && n > 0) {
            m_m.SetText(r, SUT_SIRA2, n);
            // The tag keeps the position as last accepted. SiraDegistir needs it once the cell has
            // been overwritten, to know which position to hand to the other row.
            m_m.SetTag(r, SUT_SIRA2, n);
        } else if (ikinci) {
            m_m.SetText(r, SUT_SIRA2, QString());
        }
    } else if (k.sutun == kCevap) {
        if (birinci)
            m_m.SetText(r, SUT_CEVAP1, v);
        if (ikinci)
            m_m.SetText(r, SUT_CEVAP2, v);
    }
}

QString Izgara::gorunen(int r, const AyarKaydi::Anahtar &k) const
{
    const int b = k.tablo.toInt();
    // The second panel's cell is used only if that panel alone shows the booklet. Shared values
    // carry booklet 0 and so fall to the first panel.
    const bool ikinci = b > 0 && b == BasliktakiKitapcik(SUT_SIRA2) && b != BasliktakiKitapcik(SUT_SIRA1);
    if (k.sutun == kKonu)
        return m_m.GetText(r, SUT_KONU_AD);
    if (k.sutun == kTur)
        return m_m.GetText(r, SUT_SORU_TURU);
    if (k.sutun == kKazanim)
        return m_m.GetText(r, SUT_KAZANIMLAR);
    if (k.sutun == kAcik)
        return m_m.GetText(r, SUT_ACIK_UCLU) == u"1" ? u"açık uçlu"_s : u"açık uçlu değil"_s;
    if (k.sutun == kSira)
        return m_m.GetText(r, ikinci ? SUT_SIRA2 : SUT_SIRA1);
    return m_m.GetText(r, ikinci ? SUT_CEVAP2 : SUT_CEVAP1);
}

QString Izgara::DegerAdi(int r, const AyarKaydi::Anahtar &k) const
{
    const int b = k.tablo.toInt();
    const bool ikinci = b > 0 && b == BasliktakiKitapcik(SUT_SIRA2) && b != BasliktakiKitapcik(SUT_SIRA1);
    const int b1 = BasliktakiKitapcik(SUT_SIRA1);
    // Builds a name such as "Soru 5 (B kitapçığı) sıra numarası". The 5 is the position the panel
    // shows, not the grid row; a shared value is named after the first panel's booklet, and an
    // answer gets no ending.
    QString ad = u"Soru "_s + QString::number(sayi(r, ikinci ? SUT_SIRA2 : SUT_SIRA1)) + u" ("_s
                 + QChar(char16_t(64 + (b > 0 ? b : b1))) + u" kitapçığı)"_s;
    if (k.sutun == kKonu)
        ad += u" konusu"_s;
    else if (k.sutun == kTur)
        ad += u" soru türü"_s;
    else if (k.sutun == kKazanim)
        ad += u" kazanımları"_s;
    else if (k.sutun == kAcik)
        ad += u" açık uçlu seçimi"_s;
    else if (k.sutun == kSira)
        ad += u" sıra numarası"_s;
    return ad;
}

bool Izgara::Yukle(Db &db)
{
    const QStringList cevaplar = CevapListesi(m_sinav.secenekSayisi);
    const int b1 = BasliktakiKitapcik(SUT_SIRA1);
    const int b2 = BasliktakiKitapcik(SUT_SIRA2);
    int oncekiDers = 0;
    QStringList siralar;
    for (int r = ILK_SORU_SATIRI; r <= m_m.MaxRows(); ++r) {
        const int dersID = sayi(r, SUT_DERS_ID);
        // The positions on offer run from 1 to the subject's question count. They are read once
        // when the subject changes and reused for its other rows, which works because a subject's
        // rows stand together.
        if (dersID != oncekiDers) {
            siralar.clear();
            const QVariant n = db.scalar(u"SELECT SoruSayisi FROM Dersler WHERE DersID = ?"_s, {dersID});
            for (int i = 1; i <= INFRA::N_TVAL(n).toInt(); ++i)
                siralar << QString::number(i);
        }
        oncekiDers = dersID;
        m_m.SetComboList(r, SUT_SIRA1, siralar);
        // A row already open-ended has a text cell here, which takes no list of letters.
        if (m_m.GetCellType(r, SUT_CEVAP1) != SpreadModel::CellType::Text)
            m_m.SetComboList(r, SUT_CEVAP1, cevaplar);
        if (b2 > 0) {
            m_m.SetComboList(r, SUT_SIRA2, siralar);
            if (m_m.GetCellType(r, SUT_CEVAP2) != SpreadModel::CellType::Text)
                m_m.SetComboList(r, SUT_CEVAP2, cevaplar);
        }
    }
    AyarKaydi::Hucreler dosya;
    QMap<QPair<qint64, int>, QString> cevapIDleri;
    // The lists are in place before any value is written, as the cells pick their entries from
    // them. If the read fails the grid keeps its former values and snapshot; only the lists have
    // been renewed.
    if (!DosyaDegerleri(db, dosya, &cevapIDleri))
        return false;
    int r = 0;
    for (auto it = dosya.cbegin(); it != dosya.cend(); ++it) {
        // Searches for the row only when the question changes. DosyaDegerleri makes keys solely
        // from the grid's own rows, so the search finds one.
        if (r < ILK_SORU_SATIRI || sayi(r, SUT_SORU_ID) != it.key().satir)
            r = soruSatiri(it.key().satir);
        degerAl(r, it.key(), it.value());
    }
    for (int rr = ILK_SORU_SATIRI; rr <= m_m.MaxRows(); ++rr) {
        const qint64 soruID = sayi(rr, SUT_SORU_ID);
        m_m.SetText(rr, SUT_CEVAPID1, cevapIDleri.value({soruID, b1}));
        if (b2 > 0)
            m_m.SetText(rr, SUT_CEVAPID2, cevapIDleri.value({soruID, b2}));
    }
    // Remembers the screen as just filled together with the file's values. Kaydet compares against
    // this, so it must come after the last cell is set, or the load's own writes would look like
    // the user's changes.
    m_anlik.doldu(EkranDegerleri(), dosya);
    return true;
}

void Izgara::AcikUcluAyarla(int row, bool acik)
{
    // With one booklet the second panel's cells are static and must keep that type.
    const bool ikinci = m_sinav.kitapcikSayisi > 1;
    cevapHucresi(row, SUT_CEVAP1, acik);
    if (ikinci)
        cevapHucresi(row, SUT_CEVAP2, acik);
    // Going back to letters empties both answers, since free text is not an entry of the letter
    // list. Switching on leaves the text as it is.
    if (!acik) {
        m_m.SetText(row, SUT_CEVAP1, QString());
        m_m.SetText(row, SUT_CEVAP2, QString());
    }
    // An open-ended row keeps one outcome number, not a list of outcome GUIDs: the picker
    // is not offered there.
    m_m.SetForeColor(row, SUT_KAZANIM_ETIKET, acik ? QColor(Qt::gray) : QColor());
}

// Keeps positions of a subject distinct in the second panel by swapping. If a row moves from 3 to
// 5 while another row of the subject holds 5, that row receives 3 from this row's tag, and both
// tags take the new positions. True tells that a swap took place.
bool Izgara::SiraDegistir(int row)
{
    const int d = sayi(row, SUT_SIRA2);
    const int s = sayi(row, SUT_DERS_ID);
    if (d <= 0)
        return false;
    for (int r = 1; r <= m_m.MaxRows(); ++r) {
        if (r == row)
            continue;
        if (sayi(r, SUT_SIRA2) == d && sayi(r, SUT_DERS_ID) == s) {
            const QString eski = m_m.GetTag(row, SUT_SIRA2);
            m_m.SetText(r, SUT_SIRA2, eski);
            m_m.SetTag(r, SUT_SIRA2, eski);
            m_m.SetTag(row, SUT_SIRA2, m_m.GetText(row, SUT_SIRA2));
            return true;
        }
    }
    return false;
}

void Izgara::HucreDegisti(int row, int col, bool bKitapcigiDoldur)
{
    if (row < ILK_SORU_SATIRI)
        return;
    // The cell already holds its new value here; the old one survives only in the tag that
    // SiraDegistir reads.
    if (col == SUT_SIRA2)
        SiraDegistir(row);
    int b = 0;
    if (col == SUT_SIRA1 || col == SUT_SIRA2)
        b = BasliktakiKitapcik(col);
    else if (col == SUT_CEVAP1 || col == SUT_CEVAP2)
        b = BasliktakiKitapcik(col - 1);
    // Only an answer given under booklet A is copied to the second panel, and only if the caller
    // asks for it. An answer given under another booklet stays where it was entered.
    if ((col == SUT_CEVAP1 || col == SUT_CEVAP2) && b == 1 && m_sinav.kitapcikSayisi > 1 && bKitapcigiDoldur)
        m_m.SetText(row, SUT_CEVAP2, m_m.GetText(row, SUT_CEVAP1));
    // The hidden type id follows the chosen name by list index; the save reads the id column and
    // would otherwise keep the former type.
    if (col == SUT_SORU_TURU)
        m_m.SetComboIndex(row, SUT_SORU_TURU_ID, m_m.GetComboIndex(row, SUT_SORU_TURU));
}

bool Izgara::IlerlemeliMi(int row, int col, int key) const
{
    if (col != SUT_CEVAP1 && col != SUT_CEVAP2)
        return false;
    // Free text is typed letter by letter, so a letter must not move the cursor on.
    if (m_m.GetText(row, SUT_ACIK_UCLU) == u"1")
        return false;
    // With five options the upper bound is 64 + 5 = 69, the letter E. X and İ are valid answers
    // but do not advance.
    return key >= 'A' && key <= 64 + m_sinav.secenekSayisi;
}

Tamamlama Izgara::KonuTamamla(int row, const QString &yazilan) const
{
    Tamamlama t;
    const QString bas = solBosluksuz(yazilan);
    if (bas.isEmpty())
        return t;
    const QString aranan = INFRA::TurkceBuyukHarf(yazilan);
    const QStringList l = m_m.GetComboList(row, SUT_KONU_AD);
    QString bulunan;
    // Starts at 1 to pass over the empty entry. The first name whose beginning equals the typed
    // text wins, both compared in Turkish capitals so that i and ı are told apart.
    for (int i = 1; i < l.size(); ++i) {
        if (INFRA::TurkceBuyukHarf(l.at(i).left(yazilan.size())) == aranan) {
            bulunan = l.at(i);
            break;
        }
    }
    // For "kü" and the topic "Kümeler" the selection starts at 2 and covers 5 letters, so the next
    // key typed replaces the suggested rest. A suggestion shorter than the typed text is refused,
    // which keeps the length from going below 0.
    if (bulunan.trimmed().isEmpty() || bas.size() > solBosluksuz(bulunan).size())
        return t;
    t.bulundu = true;
    t.metin = bulunan;
    t.selStart = int(bas.size());
    t.selLength = int(bulunan.trimmed().size() - bas.size());
    return t;
}

KonuSonucu Izgara::KonuOlustur(Db &db, int row)
{
    const QString ad = INFRA::N_NULL(m_m.GetText(row, SUT_KONU_AD));
    if (ad.isEmpty())
        return KonuSonucu::Bos;
    const int s = sayi(row, SUT_DERS_ID);
    int konuID = 0;
    // False may mean that the subject has no such topic or that the read failed; db.ok() below
    // separates the two before anything is written.
    if (KonuIslemleri::KonuVarmiAd(db, ad, s, konuID))
        return KonuSonucu::Var;
    if (!db.ok())
        return KonuSonucu::Hata;
    if (!db.write([&] { return KonuIslemleri::KonuKaydet(db, s, ad, konuID); }))
        return KonuSonucu::Hata;
    for (int r = ILK_SORU_SATIRI; r <= m_m.MaxRows(); ++r) {
        if (sayi(r, SUT_DERS_ID) == s) {
            // Without this the cached list, if it is this subject's, would be handed out again
            // without the new topic.
            KonuOnbelleginiTemizle();
            if (!DersKonulariniYukle(db, r, s))
                return KonuSonucu::Hata;
        }
    }
    KonuOnbelleginiTemizle();
    return KonuSonucu::Eklendi;
}

QList<int> Izgara::dersler() const
{
    // Each subject once, in grid order. This is the set that the place checks are limited to, so
    // subjects of other tests are left out of them.
    QList<int> l;
    for (int r = ILK_SORU_SATIRI; r <= m_m.MaxRows(); ++r) {
        const int dersID = sayi(r, SUT_DERS_ID);
        if (!l.contains(dersID))
            l.append(dersID);
    }
    return l;
}

bool Izgara::YerleriOku(Db &db, QString &uyari) const
{
    AnahtarYerleri::Kapsam kapsam{dersler(), {}};
    // Covers all booklets of the exam, not just the two shown, because the message speaks of the
    // stored key as a whole.
    for (int b = 1; b <= m_sinav.kitapcikSayisi; ++b)
        kapsam.kitapciklar.append(b);
    return AnahtarYerleri::Adlandir(
        db, kapsam,
        u"Kayıtlı cevap anahtarında bir kitapçıkta aynı sırada iki soru ya da dersin soru sayısı "
        "dışında bir sıra var; puanlar bu anahtarla hesaplanamaz:\n\n"_s,
        u"\n\nLütfen sıra numaralarını düzeltip kaydediniz."_s, uyari);
}

// Answers in two ways: the return value and `reddi`. Kaydet goes on only when the call returns
// true and `reddi` is still empty.
bool YerleriDenetle(Db &db, const AnahtarYerleri::Kapsam &kapsam, QString &reddi)
{
    return AnahtarYerleri::Reddi(db, kapsam, u"Cevap anahtarı kaydedilmedi"_s,
                                 u"Lütfen sıra numaralarını düzeltiniz."_s, reddi);
}

// Writes the cells changed on screen, then the derived booklets if `turet` asks for them, then
// checks the places, all within one SonucDurumu::Kaydet call where a false from any step fails the
// save. Ids found or made on the way are collected in maps and reach the grid only after success.
bool Izgara::Kaydet(Db &db, int testID, bool turet, QString *hata, bool *sonuclarEskidi,
                    QList<AyarKaydi::CakisanAyar> *cakisanlar, QString *yerReddi)
{
    Q_UNUSED(testID);
    const int b1 = BasliktakiKitapcik(SUT_SIRA1);
    const int b2 = BasliktakiKitapcik(SUT_SIRA2);
    const int son = m_m.MaxRows();
    // With one booklet there is nothing to derive, whatever the caller asked.
    turet = turet && m_sinav.kitapcikSayisi > 1;
    // The booklets the save writes, of the grid's subjects, are checked as they stand after it.
    AnahtarYerleri::Kapsam kapsam{dersler(), {}};
    // Of four booklets with A and C shown, this gives 1 and 3; with `turet` it gives 1 to 4, since
    // 2 and above are then written too.
    for (int b = 1; b <= std::max(m_sinav.kitapcikSayisi, std::max(b1, b2)); ++b)
        if (b == b1 || b == b2 || (turet && b >= 2))
            kapsam.kitapciklar.append(b);
    QString reddi;

    // What the grid takes after the commit.
    QMap<int, int> konular;
    QMap<int, qint64> cevapID1, cevapID2;

    // Updates the question's row in a booklet, or inserts it if there is none. Without a `sira`
    // the stored position is kept, so deriving answers does not disturb a booklet's own order.
    // `varsayilanSira` steps in for a new row without a position, and for a stored row whose
    // position would be 0 or less: 0 with a default of 4 gives 4.
    const auto yazSorular = [&db](qint64 soruID, int b, int dersID, const QVariant &konu, const QVariant &tur,
                                  std::optional<int> sira, int varsayilanSira, const QString &cevap,
                                  const QString &kazanimlar, qint64 *cevapID) -> bool {
        const DbRows var =
            db.query(u"SELECT CevapID, SiraNo FROM Sorular WHERE SoruID = ? AND Kitapcik = ?"_s, {soruID, b});
        if (!db.ok())
            return false;
        if (!var.isEmpty()) {
            const qint64 id = var.first()[u"CevapID"].toLongLong();
            int yeniSira = sira.value_or(INFRA::N_TVAL(var.first()[u"SiraNo"]).toInt());
            if (yeniSira <= 0)
                yeniSira = varsayilanSira;
            if (!db.exec(u"UPDATE Sorular SET DersID = ?, KonuID = ?, SoruTurID = ?, SiraNo = ?, Cevap = ?, "
                         "KazanimlarIDs = ? WHERE CevapID = ?"_s,
                         {dersID, konu, tur, yeniSira, cevap, kazanimlar, id}))
                return false;
            if (cevapID)
                *cevapID = id;
            return true;
        }
        if (!db.exec(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, KonuID, SoruTurID, SiraNo, Cevap, "
                     "KazanimlarIDs) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {soruID, b, dersID, konu, tur, sira.value_or(varsayilanSira), cevap, kazanimlar}))
            return false;
        if (cevapID)
            *cevapID = db.lastInsertId();
        return true;
    };
    const auto yazAcik = [&db](qint64 cevapID, qint64 soruID, int b, int dersID, const QVariant &konu,
                               const QVariant &tur, int sira, const QString &cevap, int kazanim) -> bool {
        // Deleting first leaves one open-ended row per question and booklet, however often it is
        // saved. The new row carries the id given by the caller.
        return db.exec(u"DELETE FROM AcikUcluCevaplar WHERE SoruID = ? AND Kitapcik = ?"_s, {soruID, b})
               && db.exec(u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, KonuID, Kitapcik, SiraNo, "
                          "Cevap, SoruTurID, KazanimID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                          {cevapID, dersID, soruID, konu, b, sira, cevap, tur, kazanim});
    };
    const auto acikCevap = [](const QString &t) { return t.isEmpty() ? u" "_s : t; };
    // This table keeps one outcome as a number, so text that is not numeric, such as a list of
    // ids, becomes 0.
    const auto kazanimNo = [](const QString &t) { return IsNumeric(t) ? int(Val(t)) : 0; };
    // The topic's number: a topic typed on screen that its subject lacks is made.
    const auto konuNo = [&db](int dersID, const QString &deger, int &konuID) -> bool {
        // "41" gives 41 and an empty value gives 0, which bosIse turns into no topic. "ad:Yeni" is
        // looked up by name in the subject first, so two rows with the same new topic create it
        // once and the second finds it.
        konuID = 0;
        if (!deger.startsWith(kYeniKonu)) {
            konuID = deger.toInt();
            return true;
        }
        const QString ad = deger.mid(kYeniKonu.size());
        if (KonuIslemleri::KonuVarmiAd(db, ad, dersID, konuID))
            return true;
        // A failed lookup must not lead to a new topic, hence db.ok() before KonuKaydet.
        return db.ok() && KonuIslemleri::KonuKaydet(db, dersID, ad, konuID);
    };
    qint64 no = 0;
    const auto sonNo = [&db, &no]() -> bool {
        // Sets the number to count on from: the highest CevapID of the open-ended table, or that
        // of Sorular when the former has no rows, or 1 when both are empty. Users add one before
        // using it, so 40 here makes 41 the next id.
        no = 1;
        const QVariant enBuyukSoru = db.scalar(u"SELECT MAX(CevapID) FROM Sorular"_s);
        if (!db.ok())
            return false;
        if (!enBuyukSoru.isNull() && enBuyukSoru.isValid())
            no = enBuyukSoru.toLongLong();
        const QVariant enBuyukAcik = db.scalar(u"SELECT MAX(CevapID) FROM AcikUcluCevaplar"_s);
        if (!db.ok())
            return false;
        if (!enBuyukAcik.isNull() && enBuyukAcik.isValid())
            no = enBuyukAcik.toLongLong();
        return true;
    };

    // Writes the values the screen changed, booklet by booklet, row by row: a stored row takes
    // only its changed columns; a row the file lacks, or an open-ended row (its table keeps whole
    // rows), is written whole from the file's values with the screen's changes on them.
    const auto yaz = [&](const AyarKaydi::Hucreler &yazilacak, const AyarKaydi::Hucreler &dosya) -> bool {
        if (!sonNo())
            return false;
        // A question the file holds no row of in a shown booklet gets one, as the screen shows it.
        QMap<int, QSet<qint64>> kayitli;
        for (int b : {b1, b2 != b1 ? b2 : 0}) {
            if (b <= 0)
                continue;
            const DbRows satirlar = db.query(u"SELECT SoruID FROM Sorular WHERE Kitapcik = ?"_s, {b});
            if (!db.ok())
                return false;
            for (const DbRow &x : satirlar)
                kayitli[b].insert(x[0].toLongLong());
        }
        for (int r = ILK_SORU_SATIRI; r <= son; ++r) {
            const qint64 soruID = sayi(r, SUT_SORU_ID);
            const int dersID = sayi(r, SUT_DERS_ID);
            for (int b : {b1, b2 != b1 ? b2 : 0}) {
                if (b <= 0)
                    continue;
                const auto deger = [&](int kitapcik, const QString &alan) {
                    const AyarKaydi::Anahtar k = anahtar(kitapcik, soruID, alan);
                    // A changed value wins over the file's, so a row written whole combines the
                    // user's changes with what is stored at this moment.
                    return yazilacak.contains(k) ? yazilacak.value(k) : dosya.value(k);
                };
                const auto degisti = [&](int kitapcik, const QString &alan) {
                    return yazilacak.contains(anahtar(kitapcik, soruID, alan));
                };
                // A shared value is stored in each booklet's row, so a change to one touches the
                // rows of both shown booklets.
                const bool ortakDegisti =
                    degisti(0, kKonu) || degisti(0, kTur) || degisti(0, kKazanim) || degisti(0, kAcik);
                // An untouched question is skipped if it has its row. An open-ended one is skipped
                // too: its row is in the other table, so its absence from Sorular is no gap to
                // fill.
                if (!ortakDegisti && !degisti(b, kSira) && !degisti(b, kCevap)
                    && (kayitli.value(b).contains(soruID) || deger(0, kAcik) == u"1"))
                    continue;
                int konuID = 0;
                if (!konuNo(dersID, deger(0, kKonu), konuID))
                    return false;
                // Kept for turetYaz, which then need not look the topic up again, and for the
                // grid's id column after the save.
                konular[r] = konuID;
                const QVariant konu = bosIse(konuID);
                const QVariant tur = bosIse(deger(0, kTur).toInt());
                const QString kazanim = deger(0, kKazanim).trimmed();
                const int sira = deger(b, kSira).toInt();
                qint64 id = 0;
                if (deger(0, kAcik) == u"1") {
                    // The whole row is replaced, so it also gets a fresh id.
                    id = ++no;
                    if (!yazAcik(id, soruID, b, dersID, konu, tur, sira, acikCevap(deger(b, kCevap)),
                                 kazanimNo(kazanim)))
                        return false;
                } else {
                    // When the open-ended mark is taken off, the old row must go, since
                    // DosyaDegerleri would otherwise find it and show the question as open-ended
                    // again.
                    if (degisti(0, kAcik)
                        && !db.exec(u"DELETE FROM AcikUcluCevaplar WHERE SoruID = ? AND Kitapcik = ?"_s,
                                    {soruID, b}))
                        return false;
                    const DbRows var = kayitli.value(b).contains(soruID)
                                           ? db.query(u"SELECT CevapID FROM Sorular WHERE SoruID = ? AND "
                                                      "Kitapcik = ?"_s,
                                                      {soruID, b})
                                           : DbRows();
                    if (!db.ok())
                        return false;
                    if (var.isEmpty()) {
                        if (!yazSorular(soruID, b, dersID, konu, tur, sira, 0, deger(b, kCevap).trimmed(),
                                        kazanim, &id))
                            return false;
                    } else {
                        id = var.first()[u"CevapID"].toLongLong();
                        QStringList sutunlar;
                        QVariantList degerler;
                        // Collects just the changed columns. A moved position alone gives "UPDATE
                        // Sorular SET SiraNo = ? WHERE CevapID = ?", so a change made to the other
                        // columns elsewhere is not overwritten.
                        const auto sutun = [&](bool d, const QString &ad, const QVariant &v) {
                            if (d) {
                                sutunlar << ad + u" = ?"_s;
                                degerler << v;
                            }
                        };
                        sutun(degisti(0, kKonu), u"KonuID"_s, konu);
                        sutun(degisti(0, kTur), u"SoruTurID"_s, tur);
                        sutun(degisti(0, kKazanim), u"KazanimlarIDs"_s, kazanim);
                        sutun(degisti(b, kSira), u"SiraNo"_s, sira);
                        // The answer is also written when the open-ended mark changes, because the
                        // one in Sorular may date from before the question became open-ended.
                        sutun(degisti(b, kCevap) || degisti(0, kAcik), u"Cevap"_s,
                              deger(b, kCevap).trimmed());
                        // The id fills the last placeholder, the one in WHERE, and must follow the
                        // column values.
                        degerler << id;
                        if (!sutunlar.isEmpty()
                            && !db.exec(u"UPDATE Sorular SET "_s + sutunlar.join(u", "_s)
                                            + u" WHERE CevapID = ?"_s,
                                        degerler))
                            return false;
                    }
                }
                // Two separate tests, since one booklet shown in both panels sets the id of both.
                if (b == b1)
                    cevapID1[r] = id;
                if (b == b2)
                    cevapID2[r] = id;
            }
        }
        return true;
    };
    // Booklets 2..n derived from the first panel, as the officer asked: written whole.
    const auto turetYaz = [&]() -> bool {
        // Asked again because the first step may have added open-ended rows; the count goes on
        // from those.
        if (!sonNo())
            return false;
        for (int b = 2; b <= m_sinav.kitapcikSayisi; ++b) {
            for (int r = ILK_SORU_SATIRI; r <= son; ++r) {
                const int dersID = sayi(r, SUT_DERS_ID);
                const qint64 soruID = qint64(Val(m_m.GetText(r, SUT_SORU_ID)));
                // -1 marks a row that the first step did not write. 0 cannot serve for that, as it
                // means the question has no topic.
                int konuID = konular.value(r, -1);
                if (konuID < 0) {
                    const QString konuAd = INFRA::N_NULL(m_m.GetText(r, SUT_KONU_AD));
                    // The prefix sends the shown name through the lookup by name; an empty name
                    // stays empty and gives topic 0.
                    if (!konuNo(dersID, konuAd.isEmpty() ? QString() : kYeniKonu + konuAd, konuID))
                        return false;
                    konular[r] = konuID;
                }
                const QVariant konu = bosIse(konuID);
                const QVariant tur = bosIse(sayi(r, SUT_SORU_TURU_ID));
                const QString kazanim = m_m.GetText(r, SUT_KAZANIMLAR).trimmed();
                const QString cevap = m_m.GetText(r, SUT_CEVAP1).trimmed();
                // An ordinary row passes no position to yazSorular: a stored one stays, and only a
                // missing or zero one takes the first panel's.
                if (m_m.GetText(r, SUT_ACIK_UCLU) == u"1") {
                    // Numbers go on after those already given, so no two rows share one.
                    if (!yazAcik(++no, soruID, b, dersID, konu, tur, sayi(r, SUT_SIRA2), acikCevap(cevap),
                                 kazanimNo(kazanim)))
                        return false;
                } else if (!yazSorular(soruID, b, dersID, konu, tur, std::nullopt, sayi(r, SUT_SIRA1), cevap,
                                       kazanim, nullptr)) {
                    return false;
                }
            }
        }
        return true;
    };

    const AyarKaydi::Hucreler ekran = EkranDegerleri();
    const AyarKaydi::HucreKaydi kayit = AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
        m_anlik, ekran,
        [&](const std::function<bool()> &adim) {
            return SonucDurumu::Kaydet(
                db,
                [&] {
                    // The order matters: the changed cells come first, so that turetYaz can use
                    // their topic numbers, and the place check comes last, so that it sees the key
                    // as it would stand.
                    return adim() && (!turet || turetYaz()) && YerleriDenetle(db, kapsam, reddi)
                           && reddi.isEmpty();
                },
                sonuclarEskidi);
        },
        [&](AyarKaydi::Hucreler &d) { return DosyaDegerleri(db, d); }, yaz);
    if (kayit.sonuc == AyarKaydi::HucreKaydi::Sonuc::Hata) {
        // A refused key was rolled back: the grid keeps what the officer typed, to mend it.
        if (hata)
            *hata = reddi.isEmpty() ? db.lastError() : QString();
        if (yerReddi)
            *yerReddi = reddi;
        return false;
    }
    // If nothing was written the maps bring nothing new, and the grid's id cells stay as they are.
    if (kayit.yazildi()) {
        for (auto it = konular.cbegin(); it != konular.cend(); ++it)
            m_m.SetText(it.key(), SUT_KONU_ID, it.value());
        for (auto it = cevapID1.cbegin(); it != cevapID1.cend(); ++it)
            m_m.SetText(it.key(), SUT_CEVAPID1, it.value());
        for (auto it = cevapID2.cbegin(); it != cevapID2.cend(); ++it)
            m_m.SetText(it.key(), SUT_CEVAPID2, it.value());
    }
    // The screen takes the file's value wherever the file changed since the grid was filled; the
    // officer's other changes stay on it.
    return AyarKaydi::KayittanSonra<AyarKaydi::Anahtar>(
        m_anlik, kayit, [&](const AyarKaydi::Anahtar &k) { return DegerAdi(soruSatiri(k.satir), k); },
        [&](const AyarKaydi::Anahtar &k) { return gorunen(soruSatiri(k.satir), k); },
        [&](const AyarKaydi::Anahtar &k, const QString &v) { degerAl(soruSatiri(k.satir), k, v); },
        [&] { return EkranDegerleri(); }, cakisanlar, hata);
}

} // namespace AnahtarIzgarasi
