/*
 * Turns the layout of a form into positions on a reader line and cuts fields out of lines by them.
 * ParametreleriYukle fills the rows as cell texts, and the Duzen constructor turns these into
 * numbers once, so reading a line afterwards takes an index and a slice. tamSayi judges a cell as
 * a whole and decides whether a field can be read; BasSayi takes leading digits and serves the
 * answer fields, the checks and saving. A Duzen keeps its own rows, so later edits of the grid
 * need a new one.
 */
#include "import/OptikDuzen.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace OptikDuzen {

namespace {

struct StandartAlan
{
    const char16_t *ad;
    const char16_t *max;
};

// The index is the field number of AlanNo less one, so the order must follow that enum. The names
// must stand in Turkish upper case, because AlanNumarasiBul converts the searched name and not
// these.
constexpr StandartAlan kAlanlar[13] = {
    {u"OKUL KODU", u"10"},
    {u"ÖĞRENCİ NO", u"8"},
    {u"ADI SOYADI", u"100"},
    {u"SOYADI ADI", u"100"},
    {u"SINIF", u"3"},
    {u"ŞUBE", u"5"},
    {u"KİTAPÇIK", u"1 (A-B-C-D)"},
    {u"GİRMEDİ", u"1"},
    {u"CİNSİYET", u"1 (E-K)"},
    {u"DOĞUM TARİHİ", u"8 (GG.AA.YY)"},
    {u"CEP TELEFONU", u"11"},
    {u"TC KİMLİK NO", u"11"},
    {u"SINAV GRUBU", u"1"},
};

// A cell text read as a whole number; false when it is not a number or too large.
bool tamSayi(const QString &text, qint64 &value)
{
    const QString t = text.trimmed();
    if (!IsNumeric(t))
        return false;
    const double d = CDbl(t);
    if (!std::isfinite(d) || std::fabs(d) > 2147483647.0)
        return false;
    value = CLng(d);
    return true;
}

} // namespace

QString AlanAdiGetir(int alanNo)
{
    if (alanNo >= 1 && alanNo <= 13)
        return QString::fromUtf16(kAlanlar[alanNo - 1].ad);
    return u"DERS"_s;
}

int AlanNumarasiBul(const QString &ad)
{
    const QString buyuk = INFRA::TurkceBuyukHarf(ad);
    for (int i = 0; i < 13; ++i)
        if (buyuk == QStringView(kAlanlar[i].ad))
            return i + 1;
    return Ders;
}

bool IsDersField(const QString &ad)
{
    return AlanNumarasiBul(ad) == Ders;
}

QString StandartMaxUzunluk(int alanNo)
{
    if (alanNo >= 1 && alanNo <= 13)
        return QString::fromUtf16(kAlanlar[alanNo - 1].max);
    return {};
}

// Reading stops at the first character that is no digit: " 1 (A-B-C-D)" gives 1, "-5" gives -5,
// "12.7" gives 12 and "A1" gives 0.
int BasSayi(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool eksi = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        eksi = text.at(i) == u'-';
        ++i;
    }
    qint64 n = 0;
    while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9') {
        n = n * 10 + (text.at(i).unicode() - u'0');
        // Capping after each digit keeps the next step within 21474836479, so a long run of digits
        // overflows neither qint64 nor the int returned.
        if (n > 2147483647)
            n = 2147483647;
        ++i;
    }
    return int(eksi ? -n : n);
}

Duzen::Duzen(QList<Satir> satirlar)
    : m_satirlar(std::move(satirlar))
{
    for (int &i : m_standart)
        i = -1;
    m_konumlar.reserve(m_satirlar.size());
    for (int j = 0; j < m_satirlar.size(); ++j) {
        const Satir &s = m_satirlar.at(j);
        Konum k;
        k.gecerli = tamSayi(s.baslama, k.bas) && tamSayi(s.bitis, k.son);
        // Appended before the tick is tested, so that m_konumlar keeps the same index as
        // m_satirlar for unticked rows too.
        m_konumlar.append(k);
        if (!s.aktif)
            continue;
        if (s.dersId >= 1) {
            const CevapAlani c{s.dersId, BasSayi(s.baslama), BasSayi(s.bitis), BasSayi(s.maxUzunluk)};
            // A subject at 21 to 40 is kept as 20 columns; one at 0 to 0, or at 40 to 21, gets no
            // answer field.
            if (c.bas >= 1 && c.son >= 1 && c.son >= c.bas)
                m_cevapAlanlari.append(c);
        }
        if (s.ad == u"SOYADI ADI")
            m_soyadAd = true;
        const int no = AlanNumarasiBul(s.ad);
        // The first ticked row of a name wins, as in AlanBilgiOku; later ones of that name are
        // ignored.
        if (no >= 1 && no <= 13 && m_standart[no] < 0)
            m_standart[no] = j;
    }
}

namespace {

// A field's value: its columns of the line as they stand.
QStringView deger(QStringView satir, qint64 bas, qint64 son)
{
    // A negative length must not reach mid, where -1 means the rest of the line. For 5 to 9 the
    // slice is mid(4, 5); a line of 7 characters then gives columns 5 to 7.
    if (son - bas + 1 < 0 || bas <= 0 || son <= 0 || bas > satir.size())
        return {};
    return satir.mid(bas - 1, son - bas + 1);
}

QString kes(QStringView satir, const Satir &s, qint64 bas, qint64 son, Donus donus)
{
    // 5 to 4 has length 0 and still reports its start and end; 5 to 3 gives "" whatever is asked
    // for.
    const qint64 uzunluk = son - bas + 1;
    if (uzunluk < 0)
        return {};
    switch (donus) {
    case Donus::Deger: return deger(satir, bas, son).toString();
    case Donus::Baslama: return QString::number(bas);
    case Donus::Bitis: return QString::number(son);
    case Donus::Uzunluk: return QString::number(uzunluk);
    }
    Q_UNUSED(s);
    return {};
}

} // namespace

QString Duzen::AlanBilgiOku(QStringView satir, const QString &ad, Donus donus) const
{
    const QString aranan = INFRA::TurkceBuyukHarf(ad);
    for (int j = 0; j < m_satirlar.size(); ++j) {
        const Satir &s = m_satirlar.at(j);
        if (!s.aktif || INFRA::TurkceBuyukHarf(s.ad) != aranan)
            continue;
        const Konum &k = m_konumlar.at(j);
        return k.gecerli ? kes(satir, s, k.bas, k.son, donus) : QString();
    }
    return {};
}

QString Duzen::BilgiOku(QStringView satir, int alanNo, Donus donus) const
{
    if (alanNo == Ders)
        return {};
    if (alanNo < 1 || alanNo > 13)
        return AlanBilgiOku(satir, AlanAdiGetir(alanNo), donus);
    const int j = m_standart[alanNo];
    if (j < 0)
        return {};
    const Konum &k = m_konumlar.at(j);
    return k.gecerli ? kes(satir, m_satirlar.at(j), k.bas, k.son, donus) : QString();
}

QStringView Duzen::BilgiGorunumu(QStringView satir, int alanNo) const
{
    if (alanNo < 1 || alanNo > 13)
        return {};
    const int j = m_standart[alanNo];
    if (j < 0)
        return {};
    // The view points into the caller's line and is valid as long as that text is.
    const Konum &k = m_konumlar.at(j);
    return k.gecerli ? deger(satir, k.bas, k.son) : QStringView();
}

bool Duzen::SoyadAdAlaniVarmi() const
{
    return m_soyadAd;
}

int Duzen::EnBuyukKonum() const
{
    int enBuyuk = 0;
    for (const Satir &s : m_satirlar)
        enBuyuk = std::max({enBuyuk, BasSayi(s.baslama), BasSayi(s.bitis)});
    return enBuyuk;
}

Kontrol UzunluklariKontrolEt(const QList<Satir> &satirlar)
{
    for (int j = 0; j < satirlar.size(); ++j) {
        const Satir &s = satirlar.at(j);
        const int bas = BasSayi(s.baslama);
        const int son = BasSayi(s.bitis);
        const int uzunluk = BasSayi(s.uzunluk);
        const int enFazla = BasSayi(s.maxUzunluk);
        // The shown length text is compared, not end minus start, so the caller must keep it
        // current. "SINIF" with length 4 against "3" fails once its start or end is above 0.
        if ((bas > 0 || son > 0) && uzunluk > enFazla)
            return {false, j + 1,
                    s.ad + u" alanınının uzunluğu en fazla "_s + QString::number(enFazla)
                        + u" hane olabilir. Ancak şu an bu alan "_s + QString::number(uzunluk)
                        + u" haneli tanımlanmış. Lütfen aktarımın doğru yapılabilmesi için, gerekli "
                          u"düzeltmeleri yapınız!"_s,
                    u"DİKKAT"_s};
    }
    return {};
}

Kontrol BaslamaBitisKontrolEt(const QList<Satir> &satirlar)
{
    for (int j = 0; j < satirlar.size(); ++j) {
        const Satir &s = satirlar.at(j);
        if (BasSayi(s.bitis) < BasSayi(s.baslama))
            return {false, j + 1,
                    QString::number(j + 1)
                        + u". satırdaki başlangıç değeri bitiş değerinden büyük girilmiş. Lütfen kotrol "
                          u"ederek aktarım işlemini yeniden başlatınız."_s,
                    u"DİKKAT!"_s};
    }
    return {};
}

QString AlanMaxUzunlukBul(Db &db, const QString &ad, int dersId, bool *ok)
{
    if (ok)
        *ok = true;
    if (dersId != 0) {
        const DbRows rows = db.query(u"SELECT SoruSayisi FROM Dersler WHERE DersID = ?"_s, {dersId});
        if (!db.ok()) {
            if (ok)
                *ok = false;
            return u"0"_s;
        }
        // A subject that is not found is no read error: ok stays true, and the limit 0 makes
        // UzunluklariKontrolEt refuse the field once it is placed with a length.
        if (rows.isEmpty())
            return u"0"_s;
        const QVariant v = rows.first().value(0);
        const QString t = INFRA::N_NULL(v);
        return IsNumeric(t) ? QString::number(CLng(CDbl(t))) : u"0"_s;
    }
    return StandartMaxUzunluk(AlanNumarasiBul(ad));
}

bool ParametreleriYukle(Db &db, int formId, QList<Satir> &satirlar)
{
    // Cleared first and filled row by row, so after a false return the list can be empty or cut
    // short and must not be used.
    satirlar.clear();
    const DbRows rows = db.query(u"SELECT AlanID, FormID, AlanAd, AlanBaslama, AlanBitis, DersID "
                                 u"FROM OptikFormAlanlar WHERE FormID = ? ORDER BY AlanID"_s,
                                 {formId});
    if (!db.ok())
        return false;
    for (const DbRow &r : rows) {
        Satir s;
        s.aktif = true;
        s.ad = INFRA::N_NULL(r.value(2));
        s.baslama = INFRA::N_NULL(r.value(3));
        s.bitis = INFRA::N_NULL(r.value(4));
        // 5 to 9 gives 5. An unplaced 0 to 0 gives 1, which UzunluklariKontrolEt passes over
        // because neither position is above 0.
        s.uzunluk = QString::number(std::abs(BasSayi(s.bitis) - BasSayi(s.baslama) + 1));
        s.dersId = BasSayi(INFRA::N_NULL(r.value(5)));
        bool ok = true;
        s.maxUzunluk = AlanMaxUzunlukBul(db, s.ad, s.dersId, &ok);
        if (!ok)
            return false;
        s.formId = BasSayi(INFRA::N_NULL(r.value(1)));
        s.alanId = BasSayi(INFRA::N_NULL(r.value(0)));
        satirlar.append(s);
    }
    return true;
}

bool ParametreleriKaydet(Db &db, const QList<Satir> &satirlar)
{
    // The first failing update ends the loop; taking back the rows written before it is left to
    // the caller's transaction. An empty cell is stored as 0.
    for (const Satir &s : satirlar)
        if (!db.exec(u"UPDATE OptikFormAlanlar SET AlanBaslama = ?, AlanBitis = ? WHERE AlanID = ?"_s,
                     {BasSayi(s.baslama.trimmed()), BasSayi(s.bitis.trimmed()), s.alanId}))
            return false;
    return true;
}

} // namespace OptikDuzen
