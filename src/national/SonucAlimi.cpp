/*
 * Fetches official results for a list of rows one after another and words the closing message.
 * SonuclariAl takes each key through an identity check, a query with that student's own password
 * and a write to the pool, and tallies the outcome in an AlimSonucu. A failed row does not end the
 * run; a stop request does. AlimOzeti then builds its text from those tallies alone.
 */
#include "national/SonucAlimi.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/KimlikNo.h"
#include "core/RunProgress.h"
#include "national/OsymSorgusu.h"
#include "national/YgsHavuzu.h"

using namespace Qt::StringLiterals;

namespace YgsSonucModule {

namespace {

// The student number of the active exam's student who carries the key (a sheet read without an
// identity number keeps the number in its place); Null when none does.
QVariant ogrenciNumarasi(Db *exam, const QString &tc)
{
    // Without an active exam there is no number to compare with, and the caller gets a Null.
    if (!exam)
        return {};
    return exam->scalar(
        u"SELECT Numara FROM Ogrenciler WHERE TRIM(TCKimlikNo) = ? ORDER BY OgrenciID LIMIT 1"_s,
        {tc.trimmed()});
}

// Groups equal reasons: A, B, A gives A with 2 and B with 1. The counts in nedenler therefore add
// up to alinamayan.
void nedenEkle(AlimSonucu &s, const QString &neden)
{
    ++s.alinamayan;
    for (auto &n : s.nedenler)
        if (n.first == neden) {
            ++n.second;
            return;
        }
    s.nedenler.append({neden, 1});
}

} // namespace

AlimSonucu SonuclariAl(Db &pool, Db *exam, const QList<AlinacakSatir> &satirlar, RunProgress &ilerleme,
                       const std::function<void(int satir, const QString &tc)> &yazildi)
{
    AlimSonucu s;
    ilerleme.begin(u"YGS Sonuçları"_s, u"YGS sonuçları internetten alınıyor. Lütfen bekleyiniz."_s,
                   int(satirlar.size()));
    int biten = 0;
    for (const AlinacakSatir &satir : satirlar) {
        // Checked before a row is started, so a row under way is finished. With 10 rows and a stop
        // after 4, yapilmayan is 6. Each row ends in exactly one of alinan, atlanan, alinamayan or
        // yapilmayan.
        if (ilerleme.stopRequested()) {
            s.durduruldu = true;
            s.yapilmayan = int(satirlar.size()) - biten;
            break;
        }
        const QString tc = satir.tc;
        if (!KimlikNo::Gercek(tc, ogrenciNumarasi(exam, tc))) {
            ++s.atlanan;
        } else {
            // Only this identity number's own password goes out with its query.
            OsymSonuc sonuc;
            QString neden;
            if (!OsymSonucGetir(tc, ogrenciOsymSifresi(exam, tc), sonuc, &neden)) {
                Genel_Ayarlar::VeritabaniHatasi(neden, u"InternettenYgsGetir"_s);
                nedenEkle(s, neden);
            } else if (!sonucYaz(pool, tc, sonuc)) {
                // The text returned by the pool's error call becomes the reason, so a failed write
                // is listed in the summary like a failed query.
                nedenEkle(s, Genel_Ayarlar::VeritabaniHatasi(pool, u"InternettenYgsGetir"_s));
            } else {
                ++s.alinan;
                if (yazildi)
                    yazildi(satir.satir, tc);
            }
        }
        // Skipped and failed rows advance the progress too, and biten also feeds the yapilmayan
        // sum above.
        ilerleme.setDone(++biten);
    }
    ilerleme.end();
    return s;
}

QString AlimOzeti(const AlimSonucu &s)
{
    QString metin;
    // The order matters: a stopped run gets its own heading even when no row failed, and the short
    // message without counts is returned only if nothing was stopped, skipped or failed.
    if (s.durduruldu)
        metin = u"YGS Sonuçlarının Internetten Alınması Durduruldu."_s;
    else if (s.alinamayan == 0 && s.atlanan == 0)
        return u"YGS Sonuçlarının Internetten Alınma İşlemi Tamamlandı."_s;
    else if (s.alinan == 0)
        metin = u"YGS Sonuçları Internetten Alınamadı."_s;
    else
        metin = u"YGS Sonuçlarının Internetten Alınma İşlemi Bitti; bazı öğrencilerin sonuçları alınamadı."_s;
    metin += u"\r\n\r\nAlınan: "_s + QString::number(s.alinan) + u" öğrenci"_s;
    if (s.alinamayan > 0)
        metin += u"\r\nAlınamayan: "_s + QString::number(s.alinamayan) + u" öğrenci"_s;
    if (s.atlanan > 0)
        metin += u"\r\nSorgulanmayan: "_s + QString::number(s.atlanan)
                 + u" öğrenci (T.C. Kimlik No yerine öğrenci numarası ya da geçersiz bir numara var)"_s;
    if (s.yapilmayan > 0)
        metin += u"\r\nDurdurulduğu için sorgulanmayan: "_s + QString::number(s.yapilmayan) + u" öğrenci"_s;
    if (!s.nedenler.isEmpty()) {
        metin += u"\r\n\r\nAlınamama nedeni:"_s;
        for (const auto &[neden, sayi] : s.nedenler)
            metin += u"\r\n- "_s + neden + u" ("_s + QString::number(sayi) + u" öğrenci)"_s;
    }
    return metin;
}

} // namespace YgsSonucModule
