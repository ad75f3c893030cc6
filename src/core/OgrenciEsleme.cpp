#include "core/OgrenciEsleme.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/KimlikNo.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace OgrenciEsleme {

namespace {

constexpr QChar kAyrac(0x1f);

// A key built from names: several students of one exam may carry it by chance.
bool adli(const QString &anahtar)
{
    return anahtar.startsWith(u'A') || anahtar.startsWith(u'B');
}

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
    return v == std::floor(v) && std::abs(v) < 9e15 ? QVariant(qint64(v)) : QVariant(v);
}

Ogrenci kayit(const DbRow &r)
{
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
    if (kural != Kural::AdSoyad && numara) {
        kosullar.append(u"Numara = ?"_s);
        degerler.append(numaraParametresi(*numara));
    }
    Dizin dizin(kural);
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
    return INFRA::TurkceBuyukHarf(ad);
}

QString NumaraBicimi(const QVariant &numara)
{
    const std::optional<double> v = numaraDegeri(numara);
    return v ? numberText(*v) : QString();
}

namespace {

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
    if (!anahtarlar.anahtar.isEmpty())
        m_anahtarlar[anahtarlar.anahtar].append(i);
    if (!anahtarlar.adAnahtari.isEmpty())
        ++m_adSayisi[anahtarlar.adAnahtari];
    m_kayitlar.append({anahtarlar, deger});
}

void Dizin::cikar(int deger)
{
    for (int i = 0; i < m_kayitlar.size(); ++i) {
        if (m_kayitlar[i].deger != deger)
            continue;
        const auto it = m_anahtarlar.find(m_kayitlar[i].anahtarlar.anahtar);
        if (it != m_anahtarlar.end()) {
            it->removeOne(i);
            if (it->isEmpty())
                m_anahtarlar.erase(it);
        }
        return;
    }
}

std::optional<int> Dizin::ilk(const QString &anahtar) const
{
    const auto it = m_anahtarlar.constFind(anahtar);
    if (it == m_anahtarlar.cend() || it->isEmpty())
        return std::nullopt;
    return m_kayitlar[it->front()].deger;
}

std::optional<int> Dizin::bul(const Ogrenci &aranan, const Dizin *kendiSinavi) const
{
    return bul(AnahtarlariBul(aranan, m_kural), kendiSinavi);
}

std::optional<int> Dizin::bul(const Anahtarlar &aranan, const Dizin *kendiSinavi) const
{
    const auto tek = [&](const QString &ad) {
        return m_adSayisi.value(ad) <= 1 && (!kendiSinavi || kendiSinavi->adSayisi(ad) <= 1);
    };
    if (aranan.anahtar.isEmpty())
        return std::nullopt;
    if (adli(aranan.anahtar))
        return tek(aranan.anahtar) ? ilk(aranan.anahtar) : std::nullopt;
    if (const std::optional<int> v = ilk(aranan.anahtar))
        return v;
    if (m_kural != Kural::TCKimlik)
        return std::nullopt;
    // A real identity number not found: the same number and names among the students without a
    // real one (a sheet read without it) are the student, when no namesake shares them.
    const QString &ad = aranan.adAnahtari;
    return ad.isEmpty() || !tek(ad) ? std::nullopt : ilk(ad);
}

bool Dizin::belirsiz(const Ogrenci &ogrenci) const
{
    return belirsiz(AnahtarlariBul(ogrenci, m_kural));
}

bool Dizin::belirsiz(const Anahtarlar &anahtarlar) const
{
    return adli(anahtarlar.anahtar) && m_adSayisi.value(anahtarlar.anahtar) > 1;
}

// ---- An exam's database ------------------------------------------------------------------------

std::optional<int> Bul(Db &sinav, const Ogrenci &aranan, Kural kural)
{
    const std::optional<Dizin> dizin = adaylar(sinav, aranan, kural);
    return dizin ? dizin->bul(aranan) : std::nullopt;
}

bool Belirsiz(Db &sinav, const Ogrenci &ogrenci, Kural kural)
{
    const std::optional<Dizin> dizin = adaylar(sinav, ogrenci, kural);
    return dizin && dizin->belirsiz(ogrenci);
}

} // namespace OgrenciEsleme
