// What a scoring run would go without, found before it writes anything: keys with no answer
// for subjects the students marked, and the linked YGS exams of an LYS exam.

#include "scoring/PuanHesabiModule.h"

#include "core/AnahtarYerleri.h"
#include "core/Db.h"
#include "core/ExamCatalog.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "scoring/KurumProgrami.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace PuanHesabiModule {

namespace {

const QString kSatir = u"\r\n"_s;

QString kitapcikAdi(qint64 kitapcik)
{
    return QString(QChar(char16_t(64 + kitapcik))) + u" Kitapçığı"_s;
}

void anahtarsizlariBul(Db &db, int kitapcikSayisi, HesapEksikleri &e)
{
    // A (subject, booklet) pair that some student marked, of a subject with questions, whose key
    // rows give no answer at any position of the subject. The pairs without a key are found
    // first, from the key alone; only for those (none, once the keys are in) are the answer rows
    // searched, so a complete exam is not read through before every run.
    const DbRows satirlar = db.query(
        u"WITH RECURSIVE K(Kitapcik) AS (SELECT 1 WHERE ? >= 1 "
        u"UNION ALL SELECT Kitapcik + 1 FROM K WHERE Kitapcik < ?) "
        u"SELECT D.DersID, D.DersAd, K.Kitapcik FROM Dersler AS D, K "
        u"WHERE D.DersID BETWEEN 1 AND 15 AND IFNULL(D.SoruSayisi, 0) >= 1 "
        u"AND NOT EXISTS (SELECT 1 FROM Sorular AS S WHERE S.DersID = D.DersID AND S.Kitapcik = K.Kitapcik "
        u"AND S.SiraNo BETWEEN 1 AND D.SoruSayisi AND TRIM(IFNULL(S.Cevap, '')) <> '') "
        u"AND EXISTS (SELECT 1 FROM Cevaplar AS C WHERE C.DersID = D.DersID AND C.Kitapcik = K.Kitapcik "
        u"AND TRIM(IFNULL(C.Cevaplar, '')) <> '' AND C.OgrenciID IN (SELECT OgrenciID FROM Ogrenciler)) "
        u"ORDER BY D.DersID, K.Kitapcik"_s,
        {qBound(0, kitapcikSayisi, 26), qBound(0, kitapcikSayisi, 26)});
    if (!db.ok())
        throw std::runtime_error(db.lastError().toStdString());
    for (const DbRow &r : satirlar)
        e.anahtarsiz.append(INFRA::N_NULL(r.value(1)) + u" - "_s + kitapcikAdi(r.value(2).toLongLong()));
}

// How a linked exam is named: "<code> - <name> (<date>)", its file when the catalog lacks it.
QString bagliSinavAdi(int sinavId)
{
    if (gAnaVeritabani)
        for (const ExamCatalog::Exam &s : ExamCatalog::yilinSinavlari(*gAnaVeritabani, gYil))
            if (s.sinavID == sinavId)
                return s.kod + u" - "_s + s.ad + u" ("_s + formatDate(s.tarih) + u')';
    return KorvenModule::SinavMDBYolu(sinavId, gYil);
}

void bagliSinavlariBul(Db &db, const HesapAyarlari &ayarlar, HesapEksikleri &e)
{
    if (ayarlar.sinavTuru != SINAV_TURU_LYS || ayarlar.ygsBaglantiSekli != 2)
        return;
    bool herhangi = false;
    for (const int sinavId : BagliSinavlar(db)) {
        if (sinavId < 1)
            continue;
        herhangi = true;
        const std::unique_ptr<Db> bagli = KorvenModule::SinavMDBOku(sinavId, gYil);
        if (!bagli) {
            e.bagliSinavDosyasiYok.append(bagliSinavAdi(sinavId));
            continue;
        }
        // The YGS nets are that exam's results: only while they are current. An exam that cannot
        // be read fails the run's own reading, with its reason.
        const DigerSinavlar::Durum durum = e.bagliSinavlar.Oku(*bagli, gYil, sinavId, bagliSinavAdi(sinavId));
        if (durum == DigerSinavlar::Durum::Eskimis || durum == DigerSinavlar::Durum::Puanlanmamis)
            e.bagliSinavGuncelDegil = true;
    }
    e.bagliSinavYok = !herhangi;
}

} // namespace

// Every booklet the run marks by holds each question of a main subject alone at a place from 1 to
// its count (core/AnahtarYerleri): by a key with two questions at one place the run would mark one
// of them on every sheet and none at the place left over, and say nothing. Named before the run
// writes anything; a file that cannot be read throws.
Result<void> AnahtarYerleriniKontrolEt(Db &db, int kitapcikSayisi)
{
    AnahtarYerleri::Kapsam kapsam;
    for (int d = 1; d <= 15; ++d) // the main subjects, DersID 1 to 15
        kapsam.dersler.append(d);
    for (int b = 1; b <= kitapcikSayisi; ++b)
        kapsam.kitapciklar.append(b);
    if (kapsam.kitapciklar.isEmpty())
        return {};
    const std::optional<QList<AnahtarYerleri::Hata>> hatalar = AnahtarYerleri::Oku(db, kapsam);
    if (!hatalar)
        throw std::runtime_error(db.lastError().toStdString());
    if (hatalar->isEmpty())
        return {};
    return Failure{
        QStringLiteral("Aşağıdaki sorun/sorunlar nedeniyle hesaplama yapılamıyor;\r\ncevap anahtarında "
                       "bir kitapçıkta aynı sırada iki soru ya da dersin soru sayısı dışında bir sıra "
                       "var:\r\n")
        + AnahtarYerleri::Adlandir(*hatalar).replace(u'\n', QStringLiteral("\r\n"))
        + QStringLiteral("\r\n\r\nLütfen 'Cevap Anahtarı Girişi' ekranından düzeltiniz.")};
}

QString HesapEksikleri::aciklama() const
{
    QString metin;
    if (!anahtarsiz.isEmpty())
        metin += u"Aşağıdaki derslerin cevap anahtarı girilmemiş; bu derslerde öğrencilerin doğru ve yanlış "
                 u"sayıları 0 olarak hesaplanacaktır:"_s
                 + kSatir + KurumProgrami::AdListesi(anahtarsiz, 1000);
    if (!bagliSinavDosyasiYok.isEmpty()) {
        if (!metin.isEmpty())
            metin += kSatir;
        metin += u"Aşağıdaki bağlı YGS sınavlarının dosyası bulunamadı; bu sınavlardaki YGS netleri "
                 u"hesaba katılmayacaktır:"_s
                 + kSatir + KurumProgrami::AdListesi(bagliSinavDosyasiYok, 1000);
    }
    return metin;
}

HesapEksikleri EksikleriBul(Db &db)
{
    return EksikleriBul(db, AktifSinavAyarlari());
}

HesapEksikleri EksikleriBul(Db &db, const HesapAyarlari &ayarlar)
{
    HesapEksikleri e;
    anahtarsizlariBul(db, ayarlar.kitapcikSayisi, e);
    bagliSinavlariBul(db, ayarlar, e);
    return e;
}

QString EksikSorusu(const HesapEksikleri &eksik)
{
    return eksik.aciklama() + kSatir + u"Puanlar yine de hesaplansın mı?"_s;
}

QString BagliSinavGuncelDegilMesaji(const HesapEksikleri &eksik)
{
    return DigerSinavlar::ReddiMesaji(eksik.bagliSinavlar, u"bağlı YGS sınavlarının"_s);
}

QString BagliSinavYokMesaji()
{
    return u"Sınavın YGS netleri bağlı YGS sınavlarından alınacak, ancak bağlı YGS sınavı seçilmemiş. "
           u"Puan hesaplanamıyor."_s
           + kSatir + u"Lütfen 'YGS Bağlantısı' ekranından bağlı YGS sınavlarını seçiniz."_s;
}

QString YenidenHesaplamaSorusu(const QString &soru)
{
    // What a whole school lacks is read between a run's closing box and the question: a screen
    // reader's calls are served within it.
    const RunPacing::RunCalls cagrilar;
    const std::unique_ptr<Db> db = SinavAc();
    if (!db)
        return soru;
    try {
        const HesapEksikleri e = EksikleriBul(*db);
        if (e.sorulur())
            return e.aciklama() + kSatir + soru;
    } catch (const std::exception &) {
        // The run itself reads the same rows and reports a failure in its own box.
    }
    return soru;
}

namespace {

QString ygsNetiYokNotu(const HesapRaporu &rapor)
{
    if (rapor.ygsNetiYok.isEmpty())
        return QString();
    return kSatir + kSatir + QString::number(rapor.ygsNetiYok.size())
           + u" öğrencinin YGS netleri bağlı YGS sınavlarında veya YGS sonuçlarında bulunamadı; bu "
             u"öğrencilerin puanları YGS netleri 0 alınarak hesaplandı:"_s
           + kSatir + KurumProgrami::AdListesi(rapor.ygsNetiYok);
}

} // namespace

QString TamamlandiMesaji(const HesapRaporu &rapor)
{
    return u"Puan hesaplama ve sıralama işlemleri tamamlanmıştır."_s + ygsNetiYokNotu(rapor);
}

QString DurdurulduMesaji(const HesapRaporu &rapor)
{
    QString metin = u"Puan hesaplama işlemi durduruldu."_s + kSatir + kSatir;
    const QString n = QString::number(rapor.ogrenciSayisi);
    const QString m = QString::number(rapor.puanlanan);
    if (rapor.siraEksik) {
        // The ranking stopped on rows that had no rank before: they have none at all.
        if (rapor.puanlanan < rapor.ogrenciSayisi)
            metin += u"Sınavdaki "_s + n + u" öğrenciden yalnızca "_s + m + u" öğrencinin puanı hesaplandı"_s;
        else
            metin += u"Sınavdaki "_s + n + u" öğrencinin tümünün puanı hesaplandı"_s;
        metin += rapor.ilkHesaplama
                     ? u", ancak sıralama tamamlanmadı. Sınavın puanları ilk kez hesaplandığı için "
                       u"öğrencilerin önceki sıraları da yok"_s
                     : u", ancak sıralama tamamlanmadı ve sırası bulunamayan öğrencilerin önceki "
                       u"sıraları da yok"_s;
        metin += u": bütün öğrencilerin puanları ve sıraları hesaplanana kadar sonuçlar gösterilmeyecek, "
                 u"yazdırılmayacak ve gönderilmeyecek."_s;
    } else if (rapor.sonuclarEski && rapor.ilkHesaplama) {
        // A first run stopped anywhere: the students it did not reach have no scores to take part
        // in the ranks with.
        if (rapor.puanlanan < rapor.ogrenciSayisi)
            metin +=
                u"Sınavdaki "_s + n + u" öğrenciden yalnızca "_s + m + u" öğrencinin puanı hesaplandı. "_s;
        else
            metin += u"Sınavdaki "_s + n
                     + u" öğrencinin tümünün puanı hesaplandı, ancak sıralama tamamlanmadı. "_s;
        metin += u"Sınavın puanları ilk kez hesaplandığı için bütün öğrencilerin puanları ve sıraları "
                 u"hesaplanana kadar sonuçlar gösterilmeyecek, yazdırılmayacak ve gönderilmeyecek."_s;
    } else if (rapor.sonuclarEski) {
        if (rapor.puanlanan < rapor.ogrenciSayisi)
            metin +=
                u"Sınavdaki "_s + n + u" öğrenciden yalnızca "_s + m + u" öğrencinin puanı hesaplandı. "_s;
        metin += u"Sınavın sonuçları bu hesaplamadan önce de güncel değildi: bütün öğrencilerin puanları "
                 u"hesaplanana kadar sonuçlar gösterilmeyecek, yazdırılmayacak ve gönderilmeyecek."_s;
    } else if (rapor.puanlanan >= rapor.ogrenciSayisi) {
        metin += u"Sınavdaki "_s + n
                 + u" öğrencinin tümünün puanı hesaplandı, ancak sıralama tamamlanmadı: sırası bulunamayan "
                   u"öğrenciler önceki sıralarını korur."_s;
    } else {
        // Results stay current after a stop only where every student's stood: the students it did
        // not reach take part with their earlier scores.
        metin += u"Sınavdaki "_s + n + u" öğrenciden yalnızca "_s + m + u" öğrencinin puanı hesaplandı. "_s;
        metin += u"Puanı hesaplanmayan öğrencilerden "_s + QString::number(rapor.eskiPuanli)
                 + u" tanesi sıralamalarda ve listelerde önceki hesaplamanın puanlarıyla yer alır"_s;
        metin += rapor.kurumAktarimi
                     ? u"; ZENTA VOSKEL programına aktarım yalnızca puanı hesaplanan öğrencileri içerir."_s
                     : u"."_s;
    }
    metin += u" Bütün öğrencilerin puanları ve sıraları için puan hesaplamayı yeniden başlatınız."_s;
    return metin + ygsNetiYokNotu(rapor);
}

std::optional<Genel_Ayarlar::Uyari> KapanisKutusu(RunStatus durum, const HesapRaporu &rapor)
{
    switch (durum) {
    case RunStatus::Done:
        return Genel_Ayarlar::Uyari{TamamlandiMesaji(rapor), vb::Information, u"Açıklama"_s};
    case RunStatus::Stopped:
        return Genel_Ayarlar::Uyari{DurdurulduMesaji(rapor), vb::Exclamation, u"DİKKAT"_s};
    case RunStatus::Refused:
    case RunStatus::Failed: break;
    }
    return std::nullopt;
}

} // namespace PuanHesabiModule
