/*
 * Builds, fills and saves the grid of open-ended answer keys, one row per question, holding its
 * topic, its type, and an order number and answer for booklets 1 and 2. The headings are laid
 * first, then the question rows from the form's regions, then the stored values; loading and
 * saving both walk m_dersler, so the rows must be built before either. Values travel between the
 * screen and AcikUcluCevaplar as cells keyed by booklet, question and field. The snapshot taken at
 * loading is what a save compares with, to write just what changed and to find what the file
 * changed meanwhile.
 */
#include "sheets/AcikUcluAnahtar.h"

#include "core/AcikUcluAlanlari.h"
#include "core/Db.h"
#include "core/SonucDurumu.h"
#include "core/INFRA.h"
#include "core/Schema.h"
#include "core/SpreadModel.h"
#include "definition/SoruTuruIslemleri.h"
#include "sheets/CevapAnahtari.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace AcikUcluAnahtar {

namespace {

constexpr int kAcikSari = 12517375;
constexpr int kGumus = 12632256;

QString kitapcikHarfi(int k)
{
    // Booklets count from 1: 64 + 1 is 'A', 64 + 2 is 'B'.
    return QString(QChar(char16_t(64 + k)));
}

// The number passes through a double, so a fraction is cut off and whole numbers are exact up to
// 2^53.
qint64 sayi(const QString &metin)
{
    return qint64(INFRA::N_TVAL(metin).toDouble());
}

} // namespace

QList<Test> Testler(Db &db, int sinavTuru)
{
    QList<Test> testler;
    db.forEach(u"SELECT TestID, TestAd FROM Testler WHERE SinavTuru = ? ORDER BY TestID"_s, {sinavTuru},
               [&](const DbRow &r) {
                   testler.append({INFRA::N_TVAL(r[0]).toInt(), INFRA::N_NULL(r[1])});
                   return true;
               });
    return testler;
}

// Leaves out booklet number atla: 3 booklets with atla 2 give A and C. As k starts at 1, an atla
// of 0 leaves none out.
QStringList KitapcikSecenekleri(int kitapcikSayisi, int atla)
{
    QStringList l;
    for (int k = 1; k <= kitapcikSayisi; ++k)
        if (k != atla)
            l << u"Kitapçık "_s + kitapcikHarfi(k);
    return l;
}

QStringList KitapcikListesi(int kitapcikSayisi)
{
    // The item for all booklets takes index 0, so booklet k stands at index k.
    QStringList l{u"Tüm Kitapçıklar"_s};
    for (int k = 1; k <= kitapcikSayisi; ++k)
        l << kitapcikHarfi(k) + u" Kitapçığı"_s;
    return l;
}

int SeciliForm(Db &db, int optikFormID)
{
    return INFRA::N_TVAL(db.scalar(u"SELECT SeciliAUID FROM OptikFormlar WHERE FormID = ?"_s, {optikFormID}))
        .toInt();
}

Izgara::Izgara(SpreadModel &model)
    : m_m(model)
{}

// Resets the whole grid and leaves just the two heading rows, so SatirlariKur has to run after it.
void Izgara::Duzenle()
{
    m_m.Reset();
    m_m.SetMaxCols(AU_SUTUN_SAYISI);
    m_m.SetMaxRows(2);
    m_m.SetColHeadersShow(false);
    m_m.SetRowHeadersShow(false);
    // Columns count from 1, so element 0 is a filler. A width of 0 hides the column but keeps its
    // cells for values the code reads back: column 3 is 30 wide, column 4 is hidden.
    const double genislik[AU_SUTUN_SAYISI + 1] = {0, 2, 2, 30, 0, 16, 0, 7, 22, 0, 7, 22, 0, 0, 0, 0, 0, 0};
    for (int c = 1; c <= AU_SUTUN_SAYISI; ++c) {
        m_m.SetColWidth(c, genislik[c]);
        if (genislik[c] == 0)
            m_m.SetColHidden(c, true);
    }
    m_m.SetText(1, AU_KONU_AD, u"Konu Adı"_s);
    m_m.SetText(2, AU_KONU_AD, u"Konu Adı"_s);
    m_m.SetText(1, AU_TUR, u"Soru Türü"_s);
    m_m.SetText(2, AU_SIRA1, u"Sıra"_s);
    m_m.SetText(2, AU_SIRA2, u"Sıra"_s);
    m_m.SetText(2, AU_CEVAP1, u"Cevap"_s);
    m_m.SetText(2, AU_CEVAP2, u"Cevap"_s);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= AU_SUTUN_SAYISI; ++c) {
            m_m.SetLock(r, c, true);
            m_m.SetBold(r, c, true);
            m_m.SetHAlign(r, c, SpreadModel::HAlign::Center);
        }
    for (int c : {AU_SIRA1, AU_CEVAP1, AU_SIRA2, AU_CEVAP2}) {
        m_m.SetBackColor(1, c, kGumus);
        m_m.SetBackColor(2, c, kAcikSari);
    }
    for (int c : {AU_SIRA1, AU_SIRA2}) {
        // The loop above has locked both heading rows, so the booklet lists must be unlocked after
        // it. Each then spans two columns.
        m_m.SetComboCell(1, c, {}, false);
        m_m.SetLock(1, c, false);
        m_m.AddCellSpan(1, c, 1, 2);
    }
    // Topic and type have one heading over both rows, where the booklets have a list above and
    // column names below.
    for (int c : {AU_KONU_AD, AU_TUR})
        m_m.AddCellSpan(1, c, 2, 1);
}

void Izgara::KitapcikBasliklariniHazirla(int kitapcikSayisi)
{
    const auto yaz = [this](int col, const QStringList &l) {
        m_m.SetComboCell(1, col, l, false);
        m_m.SetComboIndex(1, col, l.isEmpty() ? -1 : 0);
    };
    // Each list leaves out the booklet the other one starts on, so the first items are A on the
    // left and B on the right. With 3 booklets the left offers A and C, the right B and C.
    if (kitapcikSayisi >= 2) {
        yaz(AU_SIRA1, KitapcikSecenekleri(kitapcikSayisi, 2));
        yaz(AU_SIRA2, KitapcikSecenekleri(kitapcikSayisi, 1));
    } else {
        yaz(AU_SIRA1, KitapcikSecenekleri(kitapcikSayisi, 0));
        // With fewer than two booklets the right list is empty, its index is -1 and its text is
        // cleared, so no earlier choice stays in the heading.
        yaz(AU_SIRA2, {});
        m_m.SetText(1, AU_SIRA2, QString());
    }
}

// Makes a question row for each region of the form whose lesson belongs to the test, and fills the
// topic and type lists. ana may be null. Stored answers are not read here; that is left to Yukle.
bool Izgara::SatirlariKur(Db &db, Db *ana, int testID, int formID, int sinavTuru)
{
    m_testID = testID;
    m_dersler.clear();
    QList<qint64> soruIDleri;
    struct Konu
    {
        QString ad;
        int id;
        QString ders;
    };
    QList<Konu> konular;
    const DbRows dersler =
        db.query(u"SELECT DersID, DersAd FROM Dersler WHERE TestID = ? ORDER BY rowid"_s, {testID});
    if (!db.ok())
        return false;
    // The subject each region of the form answers: by its name, as the import reads it (a
    // sub-subject's region is its main subject's question); a name the rule does not know keeps the
    // subject stored with it.
    const std::optional<AcikUcluAlanlari::Adlar> adlar = AcikUcluAlanlari::Adlar::Oku(db);
    if (!adlar)
        return false;
    // One entry per region in stored order, so a lesson appears as many times as it has questions.
    QList<int> bolgeDersleri;
    if (!db.forEach(u"SELECT DersAd, DersID FROM AcikUcluSorular WHERE FormID = ? ORDER BY rowid"_s, {formID},
                    [&](const DbRow &r) {
                        const int ders = adlar->DersID(INFRA::N_NULL(r[0]));
                        bolgeDersleri.append(ders != 0 ? ders : INFRA::N_TVAL(r[1]).toInt());
                        return true;
                    }))
        return false;
    for (const DbRow &d : dersler) {
        const int dersID = INFRA::N_TVAL(d[0]).toInt();
        if (!db.forEach(
                u"SELECT KonuID, KonuAd FROM Konular WHERE DersID = ? ORDER BY rowid"_s, {dersID},
                [&](const DbRow &k) {
                    konular.append({INFRA::N_NULL(k[1]), INFRA::N_TVAL(k[0]).toInt(), INFRA::N_NULL(d[1])});
                    return true;
                }))
            return false;
        // Rows are grouped in the order of the lessons, not of the regions, and n starts again for
        // each lesson. Regions of lessons 5, 7, 5 give rows 5, 5, 7 with numbers 1, 2, 1 going
        // into SoruNo. A region of another test's lesson gets no row.
        int n = 0;
        for (int bolgeDersi : std::as_const(bolgeDersleri))
            if (bolgeDersi == dersID) {
                m_dersler.append(dersID);
                soruIDleri.append(AnahtarIzgarasi::SoruNo(sinavTuru, dersID, ++n));
            }
    }
    // A name that several lessons share names its lesson, so every item of the list is one topic.
    QHash<QString, int> adSayisi;
    for (const Konu &k : konular)
        ++adSayisi[k.ad];
    // The name and id lists run in parallel, since SecimYapildi and degerAl go from one to the
    // other by index. Item 0 is the blank name with an empty id, meaning none chosen.
    m_konuAdlari = QStringList{u" "_s};
    m_konuIDleri = QStringList{QString()};
    for (const Konu &k : konular) {
        m_konuAdlari << (adSayisi.value(k.ad) > 1 ? k.ad + u" ("_s + k.ders + u')' : k.ad);
        m_konuIDleri << QString::number(k.id);
    }
    m_turAdlari = QStringList{u" "_s};
    m_turIDleri = QStringList{QString()};
    // Without ana the type list holds just its blank item.
    if (ana)
        for (const SoruTuruIslemleri::SoruTuru &t : SoruTuruIslemleri::SoruTurleriniOku(*ana)) {
            m_turAdlari << t.ad;
            m_turIDleri << QString::number(t.id);
        }

    const int genislik = Schema::columnWidth(u"AcikUcluCevaplar", u"Cevap");
    // Cuts the grid back to its headings before growing it, so question rows are made anew instead
    // of being kept from the last form.
    m_m.SetMaxRows(2);
    m_m.SetMaxRows(int(m_dersler.size()) + 2);
    for (int i = 0; i < m_dersler.size(); ++i) {
        const int r = AU_ILK_SATIR + i;
        m_m.SetComboCell(r, AU_KONU_AD, m_konuAdlari, false);
        m_m.SetComboCell(r, AU_TUR, m_turAdlari, false);
        m_m.SetComboIndex(r, AU_KONU_AD, 0);
        m_m.SetComboIndex(r, AU_TUR, 0);
        m_m.SetTextCell(r, AU_SIRA1, 5);
        m_m.SetTextCell(r, AU_SIRA2, 5);
        m_m.SetTextCell(r, AU_CEVAP1, genislik);
        m_m.SetTextCell(r, AU_CEVAP2, genislik);
        // Booklet A's order is the row's running number across all lessons, unlike n above, which
        // counts within one.
        m_m.SetText(r, AU_SIRA1, QString::number(i + 1));
        // The question id is kept in the row itself; loading, saving and soruSatiri read it back
        // from this cell.
        m_m.SetText(r, AU_SORU_ID, QString::number(soruIDleri.at(i)));
        m_m.SetText(r, AU_DERS_ID, QString::number(m_dersler.at(i)));
        for (int c : {AU_SIRA1, AU_CEVAP1, AU_SIRA2, AU_CEVAP2})
            m_m.SetBackColor(r, c, kAcikSari);
        for (int c : {AU_KENAR1, AU_KENAR2})
            m_m.SetLock(r, c, true);
    }
    return true;
}

namespace {

// A question row's values: the question's number as the row, booklet 0 for what both booklets
// share.
const QString kKonu = u"konu"_s;
const QString kTur = u"tur"_s;
const QString kSira = u"sira"_s;
const QString kCevap = u"cevap"_s;

// A stored topic or type of 0 reads as none.
QString kimlik(const QVariant &v)
{
    const QString t = INFRA::N_NULL(v);
    return t == u"0" ? QString() : t;
}

} // namespace

// Collects the stored values under the keys EkranDegerleri uses, so the two sets can be compared.
// Topic and type are taken from booklet 1's row alone; booklet 2 adds its answer and order. Where
// several rows match, the one with the lowest rowid is read, which is also the one Kaydet updates.
bool Izgara::DosyaDegerleri(Db &db, AyarKaydi::Hucreler &d) const
{
    const QString sql = u"SELECT KonuID, SoruTurID, SiraNo, Cevap FROM AcikUcluCevaplar "
                        "WHERE DersID = ? AND SoruID = ? AND Kitapcik = ? ORDER BY rowid LIMIT 1"_s;
    for (int i = 0; i < m_dersler.size(); ++i) {
        const int r = AU_ILK_SATIR + i;
        const qint64 soruID = sayi(m_m.GetText(r, AU_SORU_ID));
        const QVariantList anahtar{m_dersler.at(i), soruID};
        // A booklet the file holds no row of has no values: the screen's stand until it has one.
        const DbRows b1 = db.query(sql, anahtar + QVariantList{1});
        // An empty result alone would not tell a failed read from a missing row, so the error is
        // checked first.
        if (!db.ok())
            return false;
        if (!b1.isEmpty()) {
            d.insert({u"1"_s, soruID, kCevap}, INFRA::N_NULL(b1.first()[3]));
            d.insert({u"0"_s, soruID, kKonu}, kimlik(b1.first()[0]));
            d.insert({u"0"_s, soruID, kTur}, kimlik(b1.first()[1]));
        }
        const DbRows b2 = db.query(sql, anahtar + QVariantList{2});
        if (!db.ok())
            return false;
        if (!b2.isEmpty()) {
            d.insert({u"2"_s, soruID, kCevap}, INFRA::N_NULL(b2.first()[3]));
            d.insert({u"2"_s, soruID, kSira}, INFRA::N_NULL(b2.first()[2]));
        }
    }
    return true;
}

// Gives all five values of every question row, even those the file has no row for. Topic and type
// go by their id cells, not by the names shown.
AyarKaydi::Hucreler Izgara::EkranDegerleri() const
{
    AyarKaydi::Hucreler d;
    for (int i = 0; i < m_dersler.size(); ++i) {
        const int r = AU_ILK_SATIR + i;
        const qint64 soruID = sayi(m_m.GetText(r, AU_SORU_ID));
        d.insert({u"1"_s, soruID, kCevap}, m_m.GetText(r, AU_CEVAP1));
        d.insert({u"0"_s, soruID, kKonu}, m_m.GetText(r, AU_KONU_ID));
        d.insert({u"0"_s, soruID, kTur}, m_m.GetText(r, AU_TUR_ID));
        d.insert({u"2"_s, soruID, kCevap}, m_m.GetText(r, AU_CEVAP2));
        d.insert({u"2"_s, soruID, kSira}, m_m.GetText(r, AU_SIRA2));
    }
    return d;
}

int Izgara::soruSatiri(qint64 soruID) const
{
    for (int i = 0; i < m_dersler.size(); ++i)
        if (sayi(m_m.GetText(AU_ILK_SATIR + i, AU_SORU_ID)) == soruID)
            return AU_ILK_SATIR + i;
    // Rows 1 and 2 are headings, so 0 can stand for a question that is not in the grid.
    return 0;
}

// Topic and type lead to the column of the name, so a value read through it is the text the user
// sees, not the id. An order key leads to booklet 2, the only one whose order is keyed.
int Izgara::sutun(const AyarKaydi::Anahtar &k)
{
    if (k.sutun == kKonu)
        return AU_KONU_AD;
    if (k.sutun == kTur)
        return AU_TUR;
    if (k.sutun == kSira)
        return AU_SIRA2;
    return k.tablo == u"1" ? AU_CEVAP1 : AU_CEVAP2;
}

void Izgara::degerAl(const AyarKaydi::Anahtar &k, const QString &v)
{
    const int r = soruSatiri(k.satir);
    if (r == 0)
        return;
    if (k.sutun == kKonu) {
        m_m.SetText(r, AU_KONU_ID, v);
        // An id missing from the list gives indexOf -1, which max lifts to 0, the blank item; the
        // id cell has been given v all the same.
        m_m.SetComboIndex(r, AU_KONU_AD, std::max(0, int(m_konuIDleri.indexOf(v))));
    } else if (k.sutun == kTur) {
        m_m.SetText(r, AU_TUR_ID, v);
        m_m.SetComboIndex(r, AU_TUR, std::max(0, int(m_turIDleri.indexOf(v))));
    } else {
        m_m.SetText(r, sutun(k), v);
    }
}

// Names a value for the list of conflicts, by booklet A's number: booklet 2's order on row 4 reads
// "Soru 4 (B kitapçığı) sırası". Topic and type name no booklet, as both share them.
QString Izgara::DegerAdi(const AyarKaydi::Anahtar &k) const
{
    const int r = soruSatiri(k.satir);
    QString ad = u"Soru "_s + m_m.GetText(r, AU_SIRA1);
    if (k.sutun == kKonu)
        return ad + u" konusu"_s;
    if (k.sutun == kTur)
        return ad + u" soru türü"_s;
    ad += k.tablo == u"1" ? u" (A kitapçığı)"_s : u" (B kitapçığı)"_s;
    return k.sutun == kSira ? ad + u" sırası"_s : ad;
}

bool Izgara::Yukle(Db &db)
{
    AyarKaydi::Hucreler dosya;
    // The file is read whole before any cell is set, so a failed read leaves the grid as it was.
    if (!DosyaDegerleri(db, dosya))
        return false;
    for (auto it = dosya.cbegin(); it != dosya.cend(); ++it)
        degerAl(it.key(), it.value());
    // The snapshot must follow the loop above: taken earlier, the values just loaded would count
    // as the user's changes at the next save.
    m_anlik.doldu(EkranDegerleri(), dosya);
    return true;
}

// Carries a pick from a list into the row's id cell, which is what gets compared and saved;
// without it the new choice would show but not be stored. Heading rows are passed over, and an
// index outside the list gives an empty id.
void Izgara::SecimYapildi(int row, int col)
{
    if (row < AU_ILK_SATIR || row > m_m.MaxRows())
        return;
    if (col == AU_KONU_AD)
        m_m.SetText(row, AU_KONU_ID, m_konuIDleri.value(m_m.GetComboIndex(row, AU_KONU_AD)));
    else if (col == AU_TUR)
        m_m.SetText(row, AU_TUR_ID, m_turIDleri.value(m_m.GetComboIndex(row, AU_TUR)));
}

// Writes the changed values, has the key's places checked, and brings the screen in line with the
// file. A null hata or yerReddi is allowed. The lambdas below do not run where they stand but are
// handed to DegisenleriYaz.
bool Izgara::Kaydet(Db &db, QString *hata, bool *sonuclarEskidi, QList<AyarKaydi::CakisanAyar> *cakisanlar,
                    QString *yerReddi)
{
    // A blank answer is stored as a single space; other text keeps its outer spaces.
    const auto cevap = [](const QString &t) { return t.trimmed().isEmpty() ? u" "_s : t; };
    // Writes the values the screen changed: a stored row takes only its changed columns; a
    // question's booklet the file holds no row of gets one as the screen shows it. Rows of a
    // lesson's question the grid no longer has go.
    const auto yaz = [&](const AyarKaydi::Hucreler &yazilacak, const AyarKaydi::Hucreler &) -> bool {
        // Question ids are gathered by lesson for one DELETE each: rows with ids 11 and 12 give
        // NOT IN (11, 12). sayi makes every id a whole number before it joins the SQL text.
        // Lessons with no row in the grid are not touched.
        QHash<int, QStringList> sorular;
        for (int i = 0; i < m_dersler.size(); ++i)
            sorular[m_dersler.at(i)].append(QString::number(sayi(m_m.GetText(AU_ILK_SATIR + i, AU_SORU_ID))));
        for (auto it = sorular.cbegin(); it != sorular.cend(); ++it) {
            if (!db.exec(
                    u"DELETE FROM AcikUcluCevaplar WHERE DersID = ? AND Kitapcik IN (1, 2) AND SoruID NOT IN ("_s
                        + it.value().join(u", "_s) + u")"_s,
                    {it.key()}))
                return false;
        }
        const QString ekle =
            u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, KonuID, Kitapcik, SiraNo, "
            "Cevap, SoruTurID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s;
        for (int i = 0; i < m_dersler.size(); ++i) {
            const int r = AU_ILK_SATIR + i;
            const int dersID = m_dersler.at(i);
            const qint64 soruID = sayi(m_m.GetText(r, AU_SORU_ID));
            const auto degisti = [&](const QString &b, const QString &alan) {
                return yazilacak.contains({b, soruID, alan});
            };
            for (int b : {1, 2}) {
                const QString bs = QString::number(b);
                const int siraSutunu = b == 1 ? AU_SIRA1 : AU_SIRA2;
                const int cevapSutunu = b == 1 ? AU_CEVAP1 : AU_CEVAP2;
                const QVariant var =
                    db.scalar(u"SELECT rowid FROM AcikUcluCevaplar WHERE DersID = ? AND SoruID = ? "
                              "AND Kitapcik = ? ORDER BY rowid LIMIT 1"_s,
                              {dersID, soruID, b});
                if (!db.ok())
                    return false;
                if (!var.isValid() || var.isNull()) {
                    // The new CevapID follows from row and booklet: 1 and 2 for the first row, 3
                    // and 4 for the second. Either booklet's row gets the question's topic and
                    // type.
                    if (!db.exec(ekle, {2 * i + b, dersID, soruID, sayi(m_m.GetText(r, AU_KONU_ID)), b,
                                        sayi(m_m.GetText(r, siraSutunu)), cevap(m_m.GetText(r, cevapSutunu)),
                                        sayi(m_m.GetText(r, AU_TUR_ID))}))
                        return false;
                    continue;
                }
                QStringList sutunlar;
                QVariantList degerler;
                // Shared values are keyed under booklet 0, so this test holds in both passes of
                // the loop and the two booklets' rows keep the same topic and type.
                if (degisti(u"0"_s, kKonu)) {
                    sutunlar << u"KonuID = ?"_s;
                    degerler << sayi(m_m.GetText(r, AU_KONU_ID));
                }
                if (degisti(u"0"_s, kTur)) {
                    sutunlar << u"SoruTurID = ?"_s;
                    degerler << sayi(m_m.GetText(r, AU_TUR_ID));
                }
                // EkranDegerleri gives no order for booklet 1, so a changed order comes from
                // booklet 2; booklet 1's is written when its row is inserted.
                if (degisti(bs, kSira)) {
                    sutunlar << u"SiraNo = ?"_s;
                    degerler << sayi(m_m.GetText(r, siraSutunu));
                }
                if (degisti(bs, kCevap)) {
                    sutunlar << u"Cevap = ?"_s;
                    degerler << cevap(m_m.GetText(r, cevapSutunu));
                }
                // With no column changed the UPDATE would have an empty SET list, which is not
                // valid SQL.
                if (sutunlar.isEmpty())
                    continue;
                // The rowid goes in last, as its placeholder stands after those of the SET list.
                degerler << var;
                if (!db.exec(u"UPDATE AcikUcluCevaplar SET "_s + sutunlar.join(u", "_s)
                                 + u" WHERE rowid = ?"_s,
                             degerler))
                    return false;
            }
        }
        return true;
    };
    // The two booklets it writes, of its lessons, are checked as they stand after it.
    QString reddi;
    AnahtarYerleri::Kapsam kapsam{{}, {1, 2}};
    // m_dersler repeats a lesson for each of its questions; the scope takes it once.
    for (int dersID : std::as_const(m_dersler))
        if (!kapsam.dersler.contains(dersID))
            kapsam.dersler.append(dersID);
    const AyarKaydi::HucreKaydi kayit = AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
        m_anlik, EkranDegerleri(),
        [&](const std::function<bool()> &adim) {
            return SonucDurumu::Kaydet(
                db,
                [&] {
                    // The check comes after the writes because it looks at the rows as stored. A
                    // refusal text makes the step fail just as a database error does.
                    return adim() && AnahtarIzgarasi::YerleriDenetle(db, kapsam, reddi) && reddi.isEmpty();
                },
                sonuclarEskidi);
        },
        [&](AyarKaydi::Hucreler &d) { return DosyaDegerleri(db, d); }, yaz);
    if (kayit.sonuc == AyarKaydi::HucreKaydi::Sonuc::Hata) {
        // The two failures are told apart for the caller: a refused place leaves hata empty and
        // gives its reason in yerReddi, while a database error fills hata.
        if (hata)
            *hata = reddi.isEmpty() ? db.lastError() : QString();
        if (yerReddi)
            *yerReddi = reddi;
        return false;
    }
    // The screen takes the file's value wherever the file changed since it was filled; the
    // officer's other changes stay on it.
    return AyarKaydi::KayittanSonra<AyarKaydi::Anahtar>(
        m_anlik, kayit, [&](const AyarKaydi::Anahtar &k) { return DegerAdi(k); },
        [&](const AyarKaydi::Anahtar &k) { return m_m.GetText(soruSatiri(k.satir), sutun(k)); },
        [&](const AyarKaydi::Anahtar &k, const QString &v) { degerAl(k, v); },
        [&] { return EkranDegerleri(); }, cakisanlar, hata);
}

} // namespace AcikUcluAnahtar
