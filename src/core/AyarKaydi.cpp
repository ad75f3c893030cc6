/*
 * Detects who changed a value by comparing each side with its own earlier map: the screen with
 * what it read when filled, the file with what it held then. doldu stores both maps, karsilastir
 * sorts the keys into a plan without changing anything, and sonra moves the starting point on once
 * the plan has been carried out.
 */
#include "core/AyarKaydi.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace AyarKaydi {

namespace {

// A key one side holds and the other does not differs from it, whatever the text.
template <typename K> bool ayni(const QMap<K, QString> &a, const QMap<K, QString> &b, const K &k)
{
    // value() gives an empty string for a missing key, so contains() is what tells a missing value
    // from a stored empty one.
    return a.contains(k) == b.contains(k) && a.value(k) == b.value(k);
}

} // namespace

template <typename K> void AnlikOf<K>::doldu(const Map &ekran, const Map &dosya)
{
    m_ekran = ekran;
    m_dosya = dosya;
}

template <typename K> PlanOf<K> AnlikOf<K>::karsilastir(const Map &ekran, const Map &dosya) const
{
    // The old file's keys are included so that a value deleted from the file since then still
    // counts as a change.
    QList<K> anahtarlar = ekran.keys() + dosya.keys() + m_dosya.keys();
    std::sort(anahtarlar.begin(), anahtarlar.end());
    anahtarlar.erase(std::unique(anahtarlar.begin(), anahtarlar.end()), anahtarlar.end());
    PlanOf<K> plan;
    for (const K &k : anahtarlar) {
        const bool ekrandaDegisti = ekran.contains(k) && !ayni(ekran, m_ekran, k);
        const bool dosyadaDegisti = !ayni(dosya, m_dosya, k);
        // Filled with "5" on both sides and now "7" on screen: a file still at "5" gives
        // yazilacak, at "8" cakisanlar, at "7" dosyadan.
        if (ekrandaDegisti && !dosyadaDegisti)
            plan.yazilacak.insert(k, ekran.value(k));
        else if (ekrandaDegisti && !ayni(ekran, dosya, k))
            plan.cakisanlar.append(k);
        else if (dosyadaDegisti)
            plan.dosyadan.append(k);
    }
    return plan;
}

template <typename K> bool AnlikOf<K>::degisti(const Map &ekran) const
{
    const QList<K> anahtarlar = ekran.keys();
    return std::any_of(anahtarlar.cbegin(), anahtarlar.cend(),
                       [&](const K &k) { return !ayni(ekran, m_ekran, k); });
}

template <typename K>
void AnlikOf<K>::sonra(const PlanOf<K> &plan, bool yazildi, const Map &ekran, const Map &dosya)
{
    Map yeni = ekran;
    // Unwritten changes go back to their old starting value, or to having none, so degisti still
    // reports them and the next save tries them again.
    if (!yazildi) {
        for (auto it = plan.yazilacak.cbegin(); it != plan.yazilacak.cend(); ++it) {
            if (m_ekran.contains(it.key()))
                yeni.insert(it.key(), m_ekran.value(it.key()));
            else
                yeni.remove(it.key());
        }
    }
    m_ekran = yeni;
    m_dosya = dosya;
}

// The member templates are defined only in this source, so a further key type needs its own
// instantiation here.
template class AnlikOf<int>;
template class AnlikOf<Anahtar>;

QString CakismaMesaji(const QList<CakisanAyar> &ayarlar, const QString &neler)
{
    QString satirlar;
    for (const CakisanAyar &a : ayarlar)
        satirlar += u"\n"_s + a.ad + u": dosyada \""_s + a.dosyada + u"\", sizin seçiminiz \""_s + a.ekranda
                    + u"\""_s;
    return u"Bu pencere açıldıktan sonra "_s + (neler.isEmpty() ? u"sınavın şu ayarları"_s : neler)
           + u" başka bir yerden değiştirilmiş:\n"_s + satirlar
           + u"\n\nHiçbir değişiklik kaydedilmedi. Bunlarda ekranda artık dosyadaki değerler görünüyor; "
             u"diğer "
             u"değişiklikleriniz ekranda duruyor. Lütfen kontrol edip tekrar kaydediniz."_s;
}

} // namespace AyarKaydi
