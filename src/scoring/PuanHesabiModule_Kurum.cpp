// Results of a scoring run to the course-management program: one Notlar and one NotlarDetay
// row per student found among the course program's students.

#include "core/Format.h"
#include "core/SonucDurumu.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "definition/SinavAyarlari.h"
#include "scoring/KurumProgrami.h"
#include "scoring/PuanHesabiModule.h"
#include "core/RunProgress.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace PuanHesabiModule {

namespace {

// Copies a finished run's counts, scores and ranks from the exam's database into the course
// program's. SonuclariKurumProgramaAktar checks the settings, the course file and the user's
// consent, then works in two passes. The first (sinaviOku) loads the students into a list without
// touching the course program. The second matches each listed student there and writes two rows
// through satirYaz, inside one transaction that is rolled back on a stop or an error. Both passes
// share one progress step, and database errors travel between them and the caller as exceptions.
constexpr int kDersSayisi = 15;
constexpr int kPuanTipi = 18;
const QString kRutin = u"PuanHesabiModule.SonuclariKurumProgramaAktar"_s;

// One student's results, held between the two passes. The arrays are indexed directly by DersID
// (1..15) and PuanTipID (1..18), so they have one extra element and index 0 stays unused.
// Everything starts at zero, so a subject or score type with no row in the exam is sent as 0.
struct OgrenciSonucu
{
    int OgrenciID = 0;
    int Numara = 0;
    QString TCKimlikNo;
    QString Ad;
    QString Soyad;
    std::array<qint16, kDersSayisi + 1> Dogru{};
    std::array<qint16, kDersSayisi + 1> Yanlis{};
    std::array<qint16, kDersSayisi + 1> Bos{};
    std::array<double, kPuanTipi + 1> Puan{};
    std::array<qint16, kPuanTipi + 1> SiraSinif{};
    std::array<qint16, kPuanTipi + 1> SiraKurum{};
};

// "0" followed by the value, as a 16-bit number: an empty value gives 0.
qint16 sayi16(const QVariant &v)
{
    return qint16(CInt(Val(QString(u"0"_s + INFRA::N_NULL(v)))));
}

// Turns the connection's last error into an exception. Both passes run under a try block in
// SonuclariKurumProgramaAktar, which in the second pass also rolls the course program back. The
// text goes out as UTF-8, which is why the handlers read it with fromUtf8.
[[noreturn]] void hataAt(const Db &db)
{
    throw std::runtime_error(db.lastError().toStdString());
}

// The head columns, then per subject _D, _Y (and _B in NotlarDetay), then per score type the
// score and its two ranks.
QStringList sutunlar(bool detay)
{
    // The order here must match degerler() item for item, because the statements bind by position.
    // A column added or moved in one has to be added or moved in the other. Notlar gets 9 + 15*2 +
    // 18*3 = 93 columns, NotlarDetay 9 + 15*3 + 18*3 = 108.
    QStringList s{u"N_Ogr_Numarasi"_s, u"N_Ogr_Ad"_s,      u"N_Ogr_Soyad"_s,
                  u"N_sinif"_s,        u"N_Ogr_SinavNo"_s, u"N_Ogr_sinav_cinsi"_s,
                  u"N_sinav_Tarihi"_s, u"Aciklama"_s,      u"SinavVersiyonu"_s};
    for (int j = 1; j <= kDersSayisi; ++j) {
        s << u"ders"_s + QString::number(j) + u"_D"_s << u"ders"_s + QString::number(j) + u"_Y"_s;
        if (detay)
            s << u"ders"_s + QString::number(j) + u"_B"_s;
    }
    for (int k = 1; k <= kPuanTipi; ++k)
        s << u"Puan"_s + QString::number(k) << u"Puan"_s + QString::number(k) + u"_SiraSinif"_s
          << u"Puan"_s + QString::number(k) + u"_SiraKurum"_s;
    return s;
}

// The values for the columns of sutunlar(), in the same order and with the same `detay`. Number,
// name and class come from the matched row of the course program, not from the exam, so the
// results carry the identity the course program itself holds.
QVariantList degerler(const OgrenciSonucu &o, const DbRow &kurs, int sinavNo, bool detay)
{
    QVariantList v{kurs.value(u"Ogr_Numarasi"),
                   kurs.value(u"Ogr_Ad"),
                   kurs.value(u"Ogr_Soyad"),
                   kurs.value(u"Ogr_Sinif"),
                   sinavNo,
                   gSinavTuru == 2 ? u"LYS"_s : u"YGS"_s,
                   gSinavTarih,
                   gSinavAd.left(50),
                   1};
    for (int j = 1; j <= kDersSayisi; ++j) {
        v << o.Dogru[size_t(j)] << o.Yanlis[size_t(j)];
        if (detay)
            v << o.Bos[size_t(j)];
    }
    // The score passes through Format, which gives it three decimals; the two ranks go as plain
    // numbers.
    for (int k = 1; k <= kPuanTipi; ++k)
        v << Format(o.Puan[size_t(k)], u"#0.000") << o.SiraSinif[size_t(k)] << o.SiraKurum[size_t(k)];
    return v;
}

// Writes the student's row of a course table: the row of (course number, exam number `sinavNo`)
// is updated when it exists, added otherwise.
void satirYaz(Db &kurs, const QString &tablo, const OgrenciSonucu &o, const DbRow &eslesen, int sinavNo,
              bool detay)
{
    // The column names don't depend on the student, so each list is built on the first call and
    // kept for all later rows.
    static const QStringList notlar = sutunlar(false);
    static const QStringList notlarDetay = sutunlar(true);
    const QStringList &s = detay ? notlarDetay : notlar;
    const QVariantList v = degerler(o, eslesen, sinavNo, detay);
    const QVariant no = eslesen.value(u"Ogr_Numarasi");
    // The rowid is fetched rather than a yes or no, so that the update below touches exactly one
    // row even if several share the course number and exam number.
    const QVariant rowid = kurs.scalar(u"SELECT rowid FROM "_s + tablo
                                           + u" WHERE N_Ogr_Numarasi = ? AND N_Ogr_SinavNo = ? LIMIT 1"_s,
                                       {no, sinavNo});
    // Tested before the rowid is looked at: a failed lookup must not pass for a missing row, which
    // would add a second row for the student.
    if (!kurs.ok())
        hataAt(kurs);
    bool tamam;
    if (rowid.isValid()) {
        QVariantList p = v;
        // The rowid is bound last because its placeholder, in the WHERE clause, follows those of
        // the SET list.
        p << rowid;
        tamam =
            kurs.exec(u"UPDATE "_s + tablo + u" SET "_s + s.join(u" = ?, "_s) + u" = ? WHERE rowid = ?"_s, p);
    } else {
        // One placeholder stands in the text and the rest are repeated: 93 columns give "?"
        // followed by 92 times ", ?".
        tamam = kurs.exec(u"INSERT INTO "_s + tablo + u" ("_s + s.join(u", "_s) + u") VALUES (?"_s
                              + QString(u", ?"_s).repeated(int(s.size()) - 1) + u")"_s,
                          v);
    }
    if (!tamam)
        hataAt(kurs);
}

// First pass: the exam's students with their counts and scores, in three queries.
// `puanlananlar`: only those students.
bool sinaviOku(Db &sinav, QList<OgrenciSonucu> &liste, RunProgress *progress, const QSet<int> *puanlananlar)
{
    // The result is false only when the user stopped. A failed query throws, and an exam with no
    // student to send gives true with `liste` left empty.
    DbRows ogrenciler =
        sinav.query(u"SELECT OgrenciID, Numara, TCKimlikNo, Ad, Soyad FROM Ogrenciler WHERE "_s
                    + SonucDurumu::GuncelKosulu() + u" ORDER BY OgrenciID"_s);
    if (!sinav.ok())
        hataAt(sinav);
    // A null set means no filter, while an empty set would remove every student.
    if (puanlananlar)
        ogrenciler.removeIf(
            [puanlananlar](const DbRow &r) { return !puanlananlar->contains(r.value(0).toInt()); });
    // Leaves before the progress step is begun. The caller relies on this: a non-empty `liste` is
    // its sign that there is a step to end.
    if (ogrenciler.isEmpty())
        return true;
    if (progress) {
        // The total is twice the number of students, one half for each pass. With 40 students it
        // is 80: this pass moves the bar to 40, the writing from 41 to 80.
        progress->begin(u"VOSKEL Programına Bilgi Aktarımı"_s,
                        u"Öğrenci sinav bilgileri ZENTA VOSKEL programına aktarılıyor. Lütfen işlemin "
                        u"bitmesini bekleyiniz."_s,
                        2 * int(ogrenciler.size()));
        progress->setDone(0);
    }
    // From OgrenciID to the position in `liste`, so that the two queries below can put their rows
    // in place in whatever order they arrive.
    QHash<int, qsizetype> sira;
    liste.resize(ogrenciler.size());
    for (qsizetype i = 0; i < ogrenciler.size(); ++i) {
        const DbRow &r = ogrenciler.at(i);
        OgrenciSonucu &o = liste[i];
        o.OgrenciID = r.value(0).toInt();
        o.Numara = CInt(INFRA::N_TVAL(r.value(1)).toDouble());
        o.TCKimlikNo = INFRA::N_NULL(r.value(2));
        o.Ad = INFRA::N_NULL(r.value(3));
        o.Soyad = INFRA::N_NULL(r.value(4));
        sira.insert(o.OgrenciID, i);
    }
    // Descending rowid makes the oldest row win when a student has a subject twice: of rowids 7
    // and 3, row 3 is read last and overwrites row 7. The scoring run also marks the first row of
    // a pair, so the counts sent are the ones it wrote. The range in the WHERE clause keeps the
    // array index within bounds and must follow kDersSayisi.
    const bool cevaplar = sinav.forEach(
        u"SELECT OgrenciID, DersID, Dogru, Yanlis, Bos FROM Cevaplar WHERE DersID BETWEEN 1 AND 15 "
        u"ORDER BY rowid DESC"_s,
        {}, [&](const DbRow &r) {
            const auto it = sira.constFind(r.value(0).toInt());
            // A row of a student who is not being sent is passed over; returning true goes on to
            // the next row.
            if (it == sira.cend())
                return true;
            OgrenciSonucu &o = liste[it.value()];
            const size_t j = size_t(r.value(1).toInt());
            o.Dogru[j] = sayi16(r.value(2));
            o.Yanlis[j] = sayi16(r.value(3));
            o.Bos[j] = sayi16(r.value(4));
            return true;
        });
    if (!cevaplar || !sinav.ok())
        hataAt(sinav);
    // Same scheme as for the counts: the lowest rowid stands among duplicates, and the range must
    // follow kPuanTipi.
    const bool puanlar = sinav.forEach(u"SELECT OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum FROM "
                                       u"Puanlar WHERE PuanTipID BETWEEN 1 AND 18 "
                                       u"ORDER BY rowid DESC"_s,
                                       {}, [&](const DbRow &r) {
                                           const auto it = sira.constFind(r.value(0).toInt());
                                           if (it == sira.cend())
                                               return true;
                                           OgrenciSonucu &o = liste[it.value()];
                                           const size_t k = size_t(r.value(1).toInt());
                                           const QString puan = INFRA::N_NULL(r.value(2));
                                           // An empty or non-numeric score is sent as 0.
                                           o.Puan[k] = IsNumeric(puan) ? r.value(2).toDouble() : 0.0;
                                           o.SiraSinif[k] = sayi16(r.value(3));
                                           o.SiraKurum[k] = sayi16(r.value(4));
                                           return true;
                                       });
    if (!puanlar || !sinav.ok())
        hataAt(sinav);
    // Everything is already in memory here. The loop moves the bar through its first half and
    // gives a stop the chance to take effect before the course program is written to.
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (!progress)
            continue;
        progress->setDone(int(i) + 1);
        if (progress->stopRequested()) {
            // Ended here because the caller only shows its message when this function returns
            // false.
            progress->end();
            return false;
        }
    }
    return true;
}

} // namespace

namespace {
// Holds the function that asks the user for consent. As a local static it is constructed on first
// use, so it can be set from other files' start-up code whatever the order of initialisation.
KurumAktarimOnayi &aktarimOnayi()
{
    static KurumAktarimOnayi onay;
    return onay;
}
} // namespace

// Hands back the previous function, so that a caller who replaces it for a while can put it back.
KurumAktarimOnayi setKurumAktarimOnayi(KurumAktarimOnayi onay)
{
    return std::exchange(aktarimOnayi(), std::move(onay));
}

// Called by PuanHesapla once the scoring is committed, so nothing that happens here undoes the
// exam's results. `progress` may be null; `puanlananlar` is null for a complete run and otherwise
// names the only students to send. There is no return value: apart from a closed gate and a
// declined question, which end it silently, the outcome is told in a message.
void SonuclariKurumProgramaAktar(Db &sinav, RunProgress *progress, const QSet<int> *puanlananlar)
{
    // The gate, the folder, the exam number and the matching as the exam's file holds them, as
    // the run read its settings; memory may hold another copy's older ones.
    KorvenModule::ExamSettings ayarlar;
    if (!KorvenModule::readExamSettings(sinav, ayarlar)) {
        Genel_Ayarlar::UyariBildir(
            {Genel_Ayarlar::VeritabaniHatasi(sinav, kRutin), vb::Critical, u"DİKKAT"_s});
        return;
    }
    // The gate: only an exam that takes its students from the course program, and only when
    // the course program's main file is there.
    if (ayarlar.ogrencilerGetirmeSekli != OGRENCI_KURUM_DATASINDAN)
        return;
    // An exam set to send its results back, with no course folder or file: said, with the
    // folder of the exam settings.
    if (ayarlar.kurumDataYolu.trimmed().isEmpty()) {
        Genel_Ayarlar::UyariBildir({KurumProgrami::YolYokMesaji(), vb::Exclamation, u"Kurum Data Yolu"_s});
        return;
    }
    const QString yol = KurumProgrami::DosyaYolu(ayarlar.kurumDataYolu, KurumProgrami::Dosya::Ana);
    if (yol.isEmpty()) {
        Genel_Ayarlar::UyariBildir(
            {KurumProgrami::DataYokMesaji(ayarlar.kurumDataYolu), vb::Exclamation, u"Kurum Data"_s});
        return;
    }
    Db kurs;
    QString hata;
    if (KurumProgrami::Ac(kurs, yol, true, &hata) != KurumProgrami::Acilis::Acildi) {
        Genel_Ayarlar::VeritabaniHatasi(hata, kRutin); // the engine's words go to the log only
        Genel_Ayarlar::UyariBildir({u"ZENTA VOSKEL programı verilerine ulaşılamadı. Lütfen 'Sabit Bilgiler' "
                                    u"bölümünden kontrol ediniz."_s,
                                    vb::Critical, u"UYARI"_s});
        return;
    }
    // A stopped scoring run sends only the students it scored, and says so before and after.
    int disarida = 0;
    QString soru = u"Öğrenci bilgilerini ZENTA VOSKEL programına aktarmak istiyor musunuz?"_s;
    if (puanlananlar) {
        const QVariant toplam = sinav.scalar(u"SELECT COUNT(*) FROM Ogrenciler"_s);
        // With 120 students in the exam and 45 scored, 75 stay out. The lower bound of 0 keeps a
        // negative number out of the messages when the count comes back smaller than the set.
        disarida = std::max(0, toplam.toInt() - int(puanlananlar->size()));
        soru = u"Puan hesaplama durduruldu; yalnızca puanı hesaplanan "_s
               + QString::number(puanlananlar->size())
               + u" öğrencinin sonuçları aktarılacak, puanı hesaplanmayan "_s + QString::number(disarida)
               + u" öğrenci aktarılmayacak.\r\n\r\n"_s + soru;
    }
    // With no function set, the transfer goes ahead without asking.
    if (aktarimOnayi() && !aktarimOnayi()(soru))
        return;
    // satirYaz names all 18 score columns in its statements, so a Notlar table without the last
    // two would make the first write fail. Finding out here gives the user a clear reason instead
    // of a database error.
    if (!kurs.columnExists(u"Notlar"_s, u"Puan17"_s) || !kurs.columnExists(u"Notlar"_s, u"Puan18"_s)) {
        Genel_Ayarlar::UyariBildir(
            {u"ZENTA VOSKEL programınızın sürümü eski, bu nedenle aktarım yapılamıyor."_s, vb::Critical,
             u"DİKKAT"_s});
        return;
    }

    // Shared by both passes: a stop in the first comes before any write, and one in the second is
    // rolled back, so the same words hold for either.
    const Genel_Ayarlar::Uyari durduruldu{
        u"Aktarım durduruldu; ZENTA VOSKEL programına hiçbir bilgi aktarılmadı."_s, vb::Exclamation,
        u"DİKKAT"_s};
    QList<OgrenciSonucu> liste;
    try {
        if (!sinaviOku(sinav, liste, progress, puanlananlar)) {
            Genel_Ayarlar::UyariBildir(durduruldu); // stopped in the first pass: nothing written
            return;
        }
    } catch (const std::exception &e) {
        // The list is filled only after the progress step has begun. If it is empty, the failure
        // came from the student query and there is no step to end.
        if (progress && !liste.isEmpty())
            progress->end();
        Genel_Ayarlar::UyariBildir({Genel_Ayarlar::VeritabaniHatasi(QString::fromUtf8(e.what()), kRutin),
                                    vb::Critical, u"DİKKAT"_s});
        return;
    }

    // Second pass: every row in one transaction. A stop or a database error takes them all back.
    Transaction t(kurs);
    // Collects a failed start, a failed write and a failed commit alike, so that the progress step
    // is closed and the error reported in one place after the loop. Empty means no error.
    QString dbHata;
    bool durdu = false;
    int yazilan = 0;
    QStringList bulunamayan;
    if (!t.isActive()) {
        dbHata = kurs.lastError();
    } else {
        try {
            for (qsizetype i = 0; i < liste.size(); ++i) {
                const OgrenciSonucu &o = liste.at(i);
                // Matching uses the exam's own data on the student together with the way of
                // matching chosen in the exam's settings.
                const KurumProgrami::Anahtar a{ayarlar.kurumEslestirmeSekli, o.Numara, o.TCKimlikNo, o.Ad,
                                               o.Soyad};
                if (const std::optional<DbRow> eslesen = KurumProgrami::OgrenciGenelBul(kurs, a)) {
                    satirYaz(kurs, u"Notlar"_s, o, *eslesen, ayarlar.aktarilacakSinavNo, false);
                    satirYaz(kurs, u"NotlarDetay"_s, o, *eslesen, ayarlar.aktarilacakSinavNo, true);
                    // Counts students, not rows: each one found gets a row in both tables.
                    ++yazilan;
                } else {
                    // A number of 0 stands for no number and is passed as an empty value.
                    bulunamayan.append(KurumProgrami::OgrenciAdi(
                        o.Numara == 0 ? QVariant() : QVariant(o.Numara), o.Ad, o.Soyad));
                }
                if (progress) {
                    // Goes on where the first pass ended: with 40 students, the first one here
                    // sets 41 and the last 80.
                    progress->setDone(int(liste.size() + i) + 1);
                    // Checked after the last student too, so a stop pressed at that point still
                    // takes everything back.
                    if (progress->stopRequested()) {
                        durdu = true;
                        break;
                    }
                }
            }
            if (durdu)
                t.rollback();
            else if (!t.commit())
                dbHata = kurs.lastError();
        } catch (const std::exception &e) {
            // Undoes the rows of the students already written as well, which is what lets the
            // message below say that nothing was transferred.
            t.rollback();
            dbHata = QString::fromUtf8(e.what());
        }
    }
    // Ended before any of the messages below, and only if the first pass began it.
    if (progress && !liste.isEmpty())
        progress->end();
    if (!dbHata.isEmpty()) {
        Genel_Ayarlar::UyariBildir({Genel_Ayarlar::VeritabaniHatasi(dbHata, kRutin)
                                        + u" ZENTA VOSKEL programına hiçbir bilgi aktarılmadı."_s,
                                    vb::Critical, u"DİKKAT"_s});
        return;
    }
    if (durdu) {
        Genel_Ayarlar::UyariBildir(durduruldu);
        return;
    }
    // Reached only after a successful commit. The text gives the number sent, then, where there
    // are any, those left unscored by a stopped run and those not found in the course program.
    // With an empty list it reports 0.
    QString metin = QString::number(yazilan) + u" öğrencinin sonuçları ZENTA VOSKEL programına aktarıldı."_s;
    if (disarida > 0)
        metin += u"\r\n\r\nPuan hesaplama durdurulduğu için puanı hesaplanmayan "_s
                 + QString::number(disarida) + u" öğrenci aktarılmadı."_s;
    if (!bulunamayan.isEmpty())
        metin += u"\r\n\r\n"_s + QString::number(bulunamayan.size())
                 + u" öğrenci ZENTA VOSKEL programında bulunamadığı için aktarılmadı:\r\n"_s
                 + KurumProgrami::AdListesi(bulunamayan);
    Genel_Ayarlar::UyariBildir({metin, vb::Information, u"Açıklama"_s});
}

} // namespace PuanHesabiModule
