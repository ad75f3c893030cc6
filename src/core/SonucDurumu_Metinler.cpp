/*
 * Builds the texts as plain QString values from the arguments alone: nothing here queries the exam
 * or opens a box, so the caller reads the state first and decides where the words appear. Where a
 * text can name a cause, an overload takes it and falls back to the general wording when there is
 * none to name. The student question is put together line by line from the list it is given.
 */
#include "core/SonucDurumu.h"

// The words of the results' state: the boxes that say results are not scored, old or made old,
// and the questions put before a run or before going on without some students.

using namespace Qt::StringLiterals;

namespace SonucDurumu {

namespace {

// How many students the question names before it only counts the rest.
constexpr int kAdlandirilan = 20;

} // namespace

QString PuanlanmamisMesaji()
{
    return u"Sınavın puanları henüz hesaplanmamış. Lütfen önce 'Puan Hesaplama' ekranından puanları "
           u"hesaplayınız."_s;
}

QString EskimisMesaji()
{
    return u"Cevap anahtarı veya puan hesaplamasının okuduğu sınav bilgileri son puan hesaplamasından sonra "
           u"değiştiği için sınavın sonuçları güncel değil. Lütfen önce 'Puan Hesaplama' ekranından puanları "
           u"yeniden hesaplayınız."_s;
}

// The first cause that matches wins, so the order of the tests is part of the result.
// durum.eskimis is not looked at: a Durum whose results stand would still get the general text, so
// call this only for old results.
QString EskimisMesaji(const Durum &durum)
{
    // A stopped run leaves what it scored without a record: the stop, not an earlier version, is
    // why.
    if (durum.yarimKaldi)
        return u"Son puan hesaplaması bütün öğrencilerin puanları ve sıraları hesaplanmadan durdurulduğu "
               u"için sınavın sonuçları güncel değil. Lütfen önce 'Puan Hesaplama' ekranından puanları "
               u"yeniden hesaplayınız."_s;
    // Comes before the sources: with this flag set, a filled degisenKaynaklar is not named.
    if (durum.kayitsiz)
        return u"Sınavın sonuçları, hangi bilgilerden hesaplandıklarını kaydetmeyen önceki bir sürümle "
               u"hesaplandığı için güncel sayılmıyor. Lütfen önce 'Puan Hesaplama' ekranından puanları "
               u"yeniden "
               u"hesaplayınız."_s;
    if (durum.degisenKaynaklar.isEmpty())
        return EskimisMesaji();
    return u"Puan hesaplamasının okuduğu bilgiler son puan hesaplamasından sonra değiştiği için sınavın "
           u"sonuçları güncel değil. Değişen: "_s
           + durum.degisenKaynaklar.join(u"; "_s)
           + u". Lütfen önce 'Puan Hesaplama' ekranından puanları yeniden hesaplayınız."_s;
}

QString EskidiMesaji()
{
    return u"Bu değişiklik puan hesaplamasının okuduğu bilgileri değiştirdi: sınavın sonuçları artık güncel "
           u"değil. Sonuçlar 'Puan Hesaplama' ekranından puanlar yeniden hesaplanana kadar gösterilmeyecek, "
           u"yazdırılmayacak ve gönderilmeyecek."_s;
}

QString EskidiMesaji(const QString &degisen)
{
    // Without this test an empty name would leave "(değişen: )" in the text.
    if (degisen.isEmpty())
        return EskidiMesaji();
    return u"Bu değişiklik puan hesaplamasının okuduğu bilgileri değiştirdi (değişen: "_s + degisen
           + u"): sınavın sonuçları artık güncel değil. Sonuçlar 'Puan Hesaplama' ekranından puanlar yeniden "
             u"hesaplanana kadar gösterilmeyecek, yazdırılmayacak ve gönderilmeyecek."_s;
}

QString HesaplamaSorusu(bool dahaOncePuanlandi)
{
    return dahaOncePuanlandi ? u"Puanların tekrar hesaplanmasını istiyor musunuz?"_s
                             : u"Puanların hesaplanmasını istiyor musunuz?"_s;
}

// An empty list is not caught here and would give the question without a single name.
QString GuncelOlmayanlarSorusu(const QList<Ogrenci> &ogrenciler)
{
    QStringList adlar;
    // Names follow the order of the list, so the caller's sorting decides who is named.
    for (qsizetype i = 0; i < ogrenciler.size() && i < kAdlandirilan; ++i) {
        const Ogrenci &o = ogrenciler[i];
        // simplified() drops the gaps that empty fields leave: "12", "" and "Kaya" give "12 Kaya".
        QString satir = QString(o.numara + u' ' + o.ad + u' ' + o.soyad).simplified();
        if (!o.sinif.isEmpty())
            satir += u" ("_s + o.sinif + u')';
        adlar.append(satir);
    }
    // With 23 students, 20 are named and this adds "ve 3 öğrenci daha"; with exactly 20 it adds
    // nothing.
    if (ogrenciler.size() > kAdlandirilan)
        adlar.append(u"ve "_s + QString::number(ogrenciler.size() - kAdlandirilan) + u" öğrenci daha"_s);
    return u"Aşağıdaki öğrencilerin sonuçları güncel değil (puanları henüz hesaplanmadı ya da cevapları son "
           u"puan hesaplamasından sonra değişti); bu öğrenciler sonuçlara katılmayacak:\r\n"_s
           + adlar.join(u"\r\n"_s)
           + u"\r\n\r\nBu öğrenciler olmadan devam etmek istiyor musunuz? (Bütün öğrencilerin sonuçları için "
             u"önce "
             u"'Puan Hesaplama' ekranından puanları yeniden hesaplayınız.)"_s;
}

} // namespace SonucDurumu
