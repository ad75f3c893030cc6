#include "core/AyarKaydi.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace AyarKaydi {

namespace {

// A key one side holds and the other does not differs from it, whatever the text.
bool ayni(const Degerler &a, const Degerler &b, int k)
{
    return a.contains(k) == b.contains(k) && a.value(k) == b.value(k);
}

} // namespace

void Anlik::doldu(const Degerler &ekran, const Degerler &dosya)
{
    m_ekran = ekran;
    m_dosya = dosya;
}

Plan Anlik::karsilastir(const Degerler &ekran, const Degerler &dosya) const
{
    QList<int> anahtarlar = ekran.keys() + dosya.keys() + m_dosya.keys();
    std::sort(anahtarlar.begin(), anahtarlar.end());
    anahtarlar.erase(std::unique(anahtarlar.begin(), anahtarlar.end()), anahtarlar.end());
    Plan plan;
    for (int k : anahtarlar) {
        const bool ekrandaDegisti = ekran.contains(k) && !ayni(ekran, m_ekran, k);
        const bool dosyadaDegisti = !ayni(dosya, m_dosya, k);
        if (ekrandaDegisti && !dosyadaDegisti)
            plan.yazilacak.insert(k, ekran.value(k));
        else if (ekrandaDegisti && !ayni(ekran, dosya, k))
            plan.cakisanlar.append(k);
        else if (dosyadaDegisti)
            plan.dosyadan.append(k);
    }
    return plan;
}

bool Anlik::degisti(const Degerler &ekran) const
{
    const QList<int> anahtarlar = ekran.keys();
    return std::any_of(anahtarlar.cbegin(), anahtarlar.cend(),
                       [&](int k) { return !ayni(ekran, m_ekran, k); });
}

void Anlik::sonra(const Plan &plan, bool yazildi, const Degerler &ekran, const Degerler &dosya)
{
    Degerler yeni = ekran;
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

QString CakismaMesaji(const QList<CakisanAyar> &ayarlar)
{
    QString satirlar;
    for (const CakisanAyar &a : ayarlar)
        satirlar += u"\n"_s + a.ad + u": dosyada \""_s + a.dosyada + u"\", sizin seçiminiz \""_s + a.ekranda
                    + u"\""_s;
    return u"Bu pencere açıldıktan sonra sınavın şu ayarları başka bir yerden değiştirilmiş:\n"_s + satirlar
           + u"\n\nHiçbir ayar kaydedilmedi. Bu ayarlarda ekranda artık dosyadaki değerler görünüyor; diğer "
             u"değişiklikleriniz ekranda duruyor. Lütfen ayarları kontrol edip tekrar kaydediniz."_s;
}

} // namespace AyarKaydi
