/*
 * Builds comparison keys from a student's number, names and identity number and looks them up in a
 * hash index, the Dizin. The database functions let SQL narrow an exam to the possible carriers of
 * those keys, fill a Dizin with them and leave the decision to its search. The hashes hold
 * positions in m_kayitlar, so an entry is never removed from that list, only marked as taken out.
 */
#include "core/OgrenciEsleme.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/KimlikNo.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace OgrenciEsleme {

namespace {

// Keeps the parts of a key apart: without it "AL" + "ICAN" and "ALI" + "CAN" would give one key.
constexpr QChar kAyrac(0x1f);

// A key built from a real identity number.
bool kimlikli(const QString &anahtar)
{
    // A key's first letter tells its kind: T identity number, N number, A names, B number and
    // names. An empty key is none of them.
    return anahtar.startsWith(u'T');
}

// Text is trimmed before it is read, so " 12 " gives 12. Zero, negative and non-finite values
// count as no number.
std::optional<double> numaraDegeri(const QVariant &numara)
{
    if (numara.isNull() || !numara.isValid())
        return std::nullopt;
    bool ok = false;
    const double v = numara.typeId() == QMetaType::QString ? numara.toString().trimmed().toDouble(&ok)
                                                           : numara.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0)
        return std::nullopt;
    return v;
}

QVariant numaraParametresi(double v)
{
    // A whole number is bound as an integer, 123.0 as 123. The limit of 9e15 lies below 2^53, up
    // to which a double holds whole numbers exactly, so the cast loses nothing.
    return v == std::floor(v) && std::abs(v) < 9e15 ? QVariant(qint64(v)) : QVariant(v);
}

Ogrenci kayit(const DbRow &r)
{
    // The positions follow the column order of the SELECT in adaylar, where 0 is the OgrenciID;
    // the two must change together.
    return {r.value(1), INFRA::N_NULL(r.value(2)), INFRA::N_NULL(r.value(3)), INFRA::N_NULL(r.value(4))};
}

// The students of the exam that may carry the keys the rule knows `ogrenci` by (the whole exam
// under the names rule), as a Dizin of OgrenciIDs; nothing when the lookup failed.
std::optional<Dizin> adaylar(Db &sinav, const Ogrenci &ogrenci, Kural kural)
{
    const std::optional<double> numara = numaraDegeri(ogrenci.numara);
    const QString tc = ogrenci.tcKimlik.trimmed();
    QStringList kosullar;
    QVariantList degerler;
    if (kural == Kural::TCKimlik && KimlikNo::Gercek(tc, ogrenci.numara)) {
        kosullar.append(u"TRIM(TCKimlikNo) = ?"_s);
        degerler.append(tc);
    }
    // Joined to the identity condition by OR, since the same student may stand in the exam without
    // a real identity number. Under the number and names rule the number alone narrows; the index
    // compares the names.
    if (kural != Kural::AdSoyad && numara) {
        kosullar.append(u"Numara = ?"_s);
        degerler.append(numaraParametresi(*numara));
    }
    Dizin dizin(kural);
    // Without a condition the statement would read the whole exam; the empty index already answers
    // that nobody is found.
    if (kural != Kural::AdSoyad && kosullar.isEmpty())
        return dizin;
    const QString sql = u"SELECT OgrenciID, Numara, Ad, Soyad, TCKimlikNo FROM Ogrenciler"_s
                        + (kosullar.isEmpty() ? QString() : u" WHERE "_s + kosullar.join(u" OR "_s))
                        + u" ORDER BY OgrenciID"_s;
    const bool ok = sinav.forEach(sql, degerler, [&](const DbRow &r) {
        dizin.ekle(kayit(r), r.value(0).toInt());
        return true;
    });
    if (!ok || !sinav.ok())
        return std::nullopt;
    return dizin;
}

} // namespace

QString AdBicimi(const QString &ad)
{
    return INFRA::TurkceBuyukHarf(ad.simplified());
}

// The same value stored as a number or as text gives the same result, so 12 and " 12 " meet.
QString NumaraBicimi(const QVariant &numara)
{
    const std::optional<double> v = numaraDegeri(numara);
    return v ? numberText(*v) : QString();
}

namespace {

// Expects names already in the form AdBicimi gives. Number 12 with ALİ CAN becomes B12, ALİ and
// CAN with the separator between them.
QString adAnahtariYap(Kural kural, const QString &ad, const QString &soyad, const QVariant &numaraDegeri)
{
    if (kural == Kural::Numara || ad.isEmpty() || soyad.isEmpty())
        return {};
    if (kural == Kural::AdSoyad)
        return u"A"_s + ad + kAyrac + soyad;
    const QString numara = NumaraBicimi(numaraDegeri);
    return numara.isEmpty() ? QString() : u"B"_s + numara + kAyrac + ad + kAyrac + soyad;
}

} // namespace

QString AdAnahtari(const Ogrenci &ogrenci, Kural kural)
{
    if (kural == Kural::Numara)
        return {};
    return adAnahtariYap(kural, AdBicimi(ogrenci.ad), AdBicimi(ogrenci.soyad), ogrenci.numara);
}

Anahtarlar AnahtarlariBul(const Ogrenci &ogrenci, Kural kural)
{
    Anahtarlar a;
    a.adAnahtari = AdAnahtari(ogrenci, kural);
    switch (kural) {
    case Kural::TCKimlik: {
        const QString tc = ogrenci.tcKimlik.trimmed();
        // No identity number, or a stand-in shared by every child of that number: the number and
        // the names decide.
        a.anahtar = KimlikNo::Gercek(tc, ogrenci.numara) ? u"T"_s + tc : a.adAnahtari;
        break;
    }
    case Kural::Numara: {
        const QString numara = NumaraBicimi(ogrenci.numara);
        a.anahtar = numara.isEmpty() ? QString() : u"N"_s + numara;
        break;
    }
    case Kural::AdSoyad:
    case Kural::NumaraAdSoyad: a.anahtar = a.adAnahtari; break;
    }
    return a;
}

QString Anahtar(const Ogrenci &ogrenci, Kural kural)
{
    return AnahtarlariBul(ogrenci, kural).anahtar;
}

// ---- Dizin -------------------------------------------------------------------------------------

Dizin::Dizin(Kural kural)
    : m_kural(kural)
{}

void Dizin::ekle(const Ogrenci &ogrenci, int deger)
{
    ekle(AnahtarlariBul(ogrenci, m_kural), deger);
}

void Dizin::ekle(const Anahtarlar &anahtarlar, int deger)
{
    const int i = int(m_kayitlar.size());
    // The first carrier of a key sets `ilk`; later ones only raise the count.
    const auto tasi = [i](Liste &liste, const QString &anahtar) {
        Tasiyanlar &t = liste[anahtar];
        if (t.sayi++ == 0)
            t.ilk = i;
    };
    if (!anahtarlar.anahtar.isEmpty())
        tasi(m_anahtarlar, anahtarlar.anahtar);
    if (!anahtarlar.adAnahtari.isEmpty())
        tasi(m_adlar, anahtarlar.adAnahtari);
    m_kayitlar.append({anahtarlar, deger, false});
    // Once the value index stands, each later entry must join it here, or cikar would not find it.
    if (m_degerlerKuruldu)
        degerEkle(i);
}

// Hangs entry i at the end of its value's chain. Entries 0 and 3 with value 7 give the Sira {0, 3}
// and m_sonraki[0] = 3.
void Dizin::degerEkle(int i)
{
    m_sonraki.resize(m_kayitlar.size(), -1);
    Sira &sira = m_degerler[m_kayitlar[i].deger];
    if (sira.ilk < 0) {
        sira = {i, i};
    } else {
        m_sonraki[size_t(sira.son)] = i;
        sira.son = i;
    }
}

void Dizin::cikar(int deger)
{
    // The values are indexed at the first one taken out: an exam's students, only searched, never
    // pay for it.
    if (!m_degerlerKuruldu) {
        m_degerlerKuruldu = true;
        m_degerler.reserve(m_kayitlar.size());
        for (int i = 0; i < int(m_kayitlar.size()); ++i) {
            if (!m_kayitlar[i].cikti)
                degerEkle(i);
        }
    }
    const auto it = m_degerler.find(deger);
    if (it == m_degerler.end())
        return;
    // Only the flag changes and the chain moves on; the key counts stay as they are. When the
    // chain is used up its value leaves the hash, so the same value added later starts a new
    // chain.
    const int i = it->ilk;
    m_kayitlar[i].cikti = true;
    if (i == it->son)
        m_degerler.erase(it);
    else
        it->ilk = m_sonraki[size_t(i)];
}

Bulunan Dizin::tek(const Liste &liste, const QString &anahtar) const
{
    const auto it = liste.constFind(anahtar);
    if (it == liste.cend() || it->sayi == 0)
        return {};
    // The count includes entries taken out: of two carriers with one taken out, the other is still
    // ambiguous.
    if (it->sayi > 1)
        return {std::nullopt, true};
    const Kayit &k = m_kayitlar[it->ilk];
    return k.cikti ? Bulunan{} : Bulunan{k.deger, false};
}

int Dizin::sayi(const Anahtarlar &aranan) const
{
    // Under the identity rule a student without a real one meets whoever carries his number and
    // names, with a real identity number or without.
    const Liste &liste = m_kural == Kural::TCKimlik && !kimlikli(aranan.anahtar) ? m_adlar : m_anahtarlar;
    const auto it = liste.constFind(aranan.anahtar);
    return it == liste.cend() ? 0 : it->sayi;
}

Bulunan Dizin::ara(const Anahtarlar &aranan, const Dizin *kendiSinavi) const
{
    // Doubt in the student's own exam gives an empty result without `belirsiz`, which speaks only
    // of the searched index.
    if (aranan.anahtar.isEmpty() || (kendiSinavi && kendiSinavi->sayi(aranan) > 1))
        return {};
    if (m_kural != Kural::TCKimlik)
        return tek(m_anahtarlar, aranan.anahtar);
    if (!kimlikli(aranan.anahtar))
        return tek(m_adlar, aranan.anahtar);
    // An identity number present here decides alone, even when its entry was taken out or several
    // carry it; going on to the names could find another child.
    if (m_anahtarlar.contains(aranan.anahtar))
        return tek(m_anahtarlar, aranan.anahtar);
    // A real identity number not found here: the student who carries the same number and names
    // without a real one (a sheet read without it) is the student, when nobody else of either exam
    // carries them; a real identity number of another is another child.
    const QString &ad = aranan.adAnahtari;
    // The check at the top counted the own exam by identity number only, so the names need a count
    // of their own.
    if (ad.isEmpty() || (kendiSinavi && kendiSinavi->m_adlar.value(ad).sayi > 1))
        return {};
    const Bulunan b = tek(m_adlar, ad);
    // A found value means one single carrier, so `ilk` is that entry. If it has a real identity
    // number, it is a different one, as the same would have been found above.
    if (b.deger && kimlikli(m_kayitlar[m_adlar.value(ad).ilk].anahtarlar.anahtar))
        return {};
    return b;
}

std::optional<int> Dizin::bul(const Ogrenci &aranan, const Dizin *kendiSinavi) const
{
    return bul(AnahtarlariBul(aranan, m_kural), kendiSinavi);
}

std::optional<int> Dizin::bul(const Anahtarlar &aranan, const Dizin *kendiSinavi) const
{
    return ara(aranan, kendiSinavi).deger;
}

bool Dizin::belirsiz(const Ogrenci &ogrenci) const
{
    return belirsiz(AnahtarlariBul(ogrenci, m_kural));
}

bool Dizin::belirsiz(const Anahtarlar &anahtarlar) const
{
    return !anahtarlar.anahtar.isEmpty() && sayi(anahtarlar) > 1;
}

// ---- An exam's database ------------------------------------------------------------------------

Bulunan Ara(Db &sinav, const Ogrenci &aranan, Kural kural)
{
    const std::optional<Dizin> dizin = adaylar(sinav, aranan, kural);
    // No own exam is passed, so namesakes in the exam the student comes from are not looked at
    // here.
    return dizin ? dizin->ara(AnahtarlariBul(aranan, kural)) : Bulunan{};
}

std::optional<int> Bul(Db &sinav, const Ogrenci &aranan, Kural kural)
{
    return Ara(sinav, aranan, kural).deger;
}

bool Belirsiz(Db &sinav, const Ogrenci &ogrenci, Kural kural)
{
    const std::optional<Dizin> dizin = adaylar(sinav, ogrenci, kural);
    // In his own exam the student is among the candidates himself, so it takes a second carrier to
    // bring the count above 1.
    return dizin && dizin->belirsiz(ogrenci);
}

} // namespace OgrenciEsleme
