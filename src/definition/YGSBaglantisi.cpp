/*
 * Turns the link window's state into setting values and back, and saves it to places that must
 * agree: the exam's settings, LYSSabitPuan, YGS_puan.ini and two globals. Yukle and the conflict
 * check both read through DosyaDegerleri. Both public saves run through the internal kaydet, which
 * refuses first, then writes the rows, then the file, then commits, and sets the globals last.
 * Manual mode shares its stored number with the mode without a link, so on loading only
 * YGS_puan.ini tells the two apart.
 */
#include "definition/YGSBaglantisi.h"

#include "core/SonucDurumu.h"
#include "core/Cp1254.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "definition/SinavAyarlari.h"
#include "definition/SinavTanimlari.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace YGSBaglantisi {

namespace {

int sayi(const QVariant &v)
{
    // The cast cuts any fraction towards zero.
    return int(CDbl(INFRA::N_TVAL(v).toString()));
}

} // namespace

QString ModMetni(int mod)
{
    switch (mod) {
    case ModYok: return u"YGS Sonuçlarını Dahil Etme"_s;
    case ModSabitNet: return u"Sabit YGS Değerleri Kullan"_s;
    case ModSinavlar: return u"Yapılan YGS Sınavlarının Değerlerini Kullan"_s;
    case ModHavuz: return u"ÖSYM Tarafından Açıklanan Sonuçları Kullan"_s;
    case ModElle: return u"Elle girilen YGS Puanlarını Kullan"_s;
    default: return {};
    }
}

int ModDegeri(int mod)
{
    // Manual mode has no number of its own in setting 17: 4 becomes YGSBAGLANTI_YOK, while 0 to 3
    // are stored as they are.
    return mod == ModElle ? YGSBAGLANTI_YOK : mod;
}

QList<YgsSinavi> SinavlariYukle(Db &ana, int yil)
{
    QList<YgsSinavi> list;
    // The WHERE conditions on S drop the SabitBilgiler rows that have no exam, so the LEFT JOIN
    // works like an inner one here.
    const DbRows rows =
        ana.query(u"SELECT S.SinavID, S.SinavKod, S.SinavTarih, S.SinavAd FROM SabitBilgiler SB"
                  " LEFT JOIN Sinavlar S ON SB.SabitID = S.SabitID"
                  " WHERE S.SinavTuru = 1 AND SB.Yil = ? AND S.SinavID > 0"
                  " ORDER BY S.SinavTarih DESC, S.SinavID DESC"_s,
                  {QString::number(yil)});
    for (const DbRow &r : rows) {
        // Only the first ten characters are parsed, so a time after the date does no harm. A date
        // that cannot be parsed leaves the brackets empty: "KOD () - Ad".
        const QDate tarih = QDate::fromString(r[u"SinavTarih"].toString().left(10), u"yyyy-MM-dd"_s);
        const QString metin = INFRA::N_NULL(r[u"SinavKod"]) + u" ("_s
                              + (tarih.isValid() ? formatDate(tarih) : QString()) + u") - "_s
                              + INFRA::N_NULL(r[u"SinavAd"]);
        list.append({sayi(r[u"SinavID"]), metin});
    }
    return list;
}

QString NetMetni(const QString &maskeMetni)
{
    return Format(SinavTanimlari::MaskeDegeri(maskeMetni), u"000.00");
}

QString YgsPuanDosyasi()
{
    return QDir(gProgramYolu).filePath(u"YGS_puan.ini"_s);
}

namespace {

// Kayit::netler is matched to these by index, so the order must stay Türkçe, Matematik, Sosyal,
// Fen.
const int kNetAlanlari[] = {GD_YGS_NET_TURKCE, GD_YGS_NET_MATEMATIK, GD_YGS_NET_SOSYAL, GD_YGS_NET_FEN};

QString sayiMetni(const QString &ayar)
{
    // Read as a number and written back as text, so that the value has the same form as the one
    // KayitDegerleri gives.
    return QString::number(KorvenModule::AyarTamSayisi(ayar));
}

} // namespace

AyarKaydi::Degerler KayitDegerleri(const Kayit &kayit)
{
    AyarKaydi::Degerler d;
    // The window's own mode, 4 for manual, and not ModDegeri's number: a comparison must be able
    // to tell manual mode from no link. kaydet converts it when it writes the row.
    d.insert(GD_YGS_BAGLANTI_SEKLI, QString::number(kayit.mod));
    // Outside the exam mode the matching is set to ESLESTIRME_TC, whatever kayit.eslestirme holds.
    d.insert(GD_YGS_ESLESTIRME, QString::number(kayit.mod == ModSinavlar ? kayit.eslestirme : ESLESTIRME_TC));
    if (kayit.mod == ModSabitNet) {
        for (int i = 0; i < 4; ++i)
            d.insert(kNetAlanlari[i], NetMetni(i < kayit.netler.size() ? kayit.netler.at(i) : QString()));
    } else if (kayit.mod == ModSinavlar) {
        QStringList idler;
        // Joined in list order, so the marked exams 12 and 7 become "12,7"; Yukle splits the text
        // at the same comma.
        for (int id : kayit.isaretliSinavlar)
            idler.append(QString::number(id));
        d.insert(GD_YGS_SINAVLARI, idler.join(u','));
    } else if (kayit.mod == ModElle) {
        // Exactly six lines come out: further texts are cut and missing ones become empty, the
        // same shape DosyaDegerleri gives the file's lines.
        QStringList puanlar = kayit.sabitPuanlar.mid(0, 6);
        while (puanlar.size() < 6)
            puanlar.append(QString());
        d.insert(ElleGirilenPuanlar, puanlar.join(u'\n'));
    }
    return d;
}

AyarKaydi::Degerler DosyaDegerleri(Db &db, bool *ok)
{
    // Gathers the outcome of all reads: one failure makes it false for good, while the remaining
    // values are still collected.
    bool okundu = true;
    auto oku = [&](int alan) {
        bool bu = true;
        const QString v = KorvenModule::GenelDegerOku(alan, &db, &bu);
        okundu = okundu && bu;
        return v;
    };
    AyarKaydi::Degerler d;
    const int baglanti = KorvenModule::AyarTamSayisi(oku(GD_YGS_BAGLANTI_SEKLI));
    d.insert(GD_YGS_ESLESTIRME, sayiMetni(oku(GD_YGS_ESLESTIRME)));
    // Only the values of the stored mode get a key. kaydet relies on this: a missing key tells it
    // that the file has left that mode.
    if (baglanti == YGSBAGLANTI_SABIT_NET) {
        // Brought to the form NetMetni gives, so a stored 7 reads as "007.00" and does not differ
        // from the screen by spelling alone.
        for (int alan : kNetAlanlari)
            d.insert(alan, Format(CDbl(INFRA::N_TVAL(oku(alan)).toString()), u"000.00"));
    } else if (baglanti == YGSBAGLANTI_SINAVLAR) {
        d.insert(GD_YGS_SINAVLARI, oku(GD_YGS_SINAVLARI));
    }
    const QString dosya = YgsPuanDosyasi();
    QStringList satirlar;
    const bool elle = QFile::exists(dosya) && Cp1254::readLines(dosya, satirlar);
    if (elle) {
        // A short file repeats its last line in the remaining boxes.
        QStringList puanlar;
        QString son;
        // The lines "a" and "b" give a, b, b, b, b, b; a file without lines gives six empty texts.
        for (int i = 0; i < 6; ++i) {
            if (i < satirlar.size())
                son = satirlar.at(i);
            puanlar.append(son);
        }
        d.insert(ElleGirilenPuanlar, puanlar.join(u'\n'));
    }
    // A YGS_puan.ini that was read wins over setting 17: the mode is then 4, otherwise the stored
    // number.
    d.insert(GD_YGS_BAGLANTI_SEKLI, QString::number(elle ? int(ModElle) : baglanti));
    if (ok)
        *ok = okundu;
    return d;
}

Yukleme Yukle(Db *db)
{
    Yukleme y;
    // Memory's settings are the fallback; they are replaced only when the exam's file could be
    // read.
    KorvenModule::ExamSettings ayarlar = KorvenModule::currentExamSettings();
    if (db) {
        KorvenModule::ExamSettings dosyada;
        if (KorvenModule::readExamSettings(*db, dosyada))
            ayarlar = dosyada;
    }
    y.baglanti = ayarlar.ygsBaglantiSekli;
    y.eslestirme = ayarlar.ygsEslestirmeSekli;
    // 0 to 3 are also the positions in the window's list. Any other stored number leaves mod at
    // -1, and 4 can come only from YGS_puan.ini below.
    if (y.baglanti >= 0 && y.baglanti <= 3)
        y.mod = y.baglanti;
    if (db) {
        y.dosya = DosyaDegerleri(*db);
        for (int alan : kNetAlanlari)
            if (y.dosya.contains(alan))
                y.netler.append(y.dosya.value(alan));
        if (y.dosya.contains(GD_YGS_SINAVLARI)) {
            // split keeps empty parts, so an empty setting still adds one entry to the list.
            for (const QString &p : y.dosya.value(GD_YGS_SINAVLARI).split(u','))
                y.isaretliSinavlar.append(int(Val(p)));
        }
        // Comes last so that manual mode replaces the mode taken from setting 17. Nets or marked
        // exams collected above stay in the result.
        if (y.dosya.contains(ElleGirilenPuanlar)) {
            y.mod = ModElle;
            y.sabitPuanlar = y.dosya.value(ElleGirilenPuanlar).split(u'\n');
        }
    }
    return y;
}

bool ElleGirilenPuanlariKaydet(Db &db, const QStringList &puanlar)
{
    // Built once, as each student's row gets the same six texts; missing ones are stored empty.
    QVariantList p;
    for (int i = 0; i < 6; ++i)
        p.append(i < puanlar.size() ? puanlar.at(i) : QString());
    // Deletion and inserts belong together, and any failing statement ends the work with false.
    // kaydet calls this while its own transaction is open.
    return db.write([&] {
        if (!db.exec(u"DELETE FROM LYSSabitPuan"_s))
            return false;
        const DbRows ogrenciler = db.query(u"SELECT OgrenciID, TCKimlikNo FROM Ogrenciler"_s);
        // A failed query must not pass for a school without students: the table would stay empty
        // and the save would count as done.
        if (!db.ok())
            return false;
        for (const DbRow &r : ogrenciler) {
            // The two student columns come first, then the six scores, in the order of the eight
            // placeholders.
            QVariantList params = {r[u"OgrenciID"], r[u"TCKimlikNo"]};
            params.append(p);
            if (!db.exec(u"INSERT INTO LYSSabitPuan (ogrenciID, TcKimlikNo, Puan1, Puan2, Puan3, Puan4, "
                         u"Puan5, Puan6)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                         params))
                return false;
        }
        return true;
    });
}

namespace {

// Settings 17 and 18 as the file holds them.
std::optional<QPair<int, int>> baglantiVeEslestirme(Db &db)
{
    bool ok17 = false;
    bool ok18 = false;
    const QString baglanti = KorvenModule::GenelDegerOku(GD_YGS_BAGLANTI_SEKLI, &db, &ok17);
    const QString eslestirme = KorvenModule::GenelDegerOku(GD_YGS_ESLESTIRME, &db, &ok18);
    // Both or nothing, so that a caller never sets the two globals from half a pair.
    if (!ok17 || !ok18)
        return std::nullopt;
    return QPair<int, int>{KorvenModule::AyarTamSayisi(baglanti), KorvenModule::AyarTamSayisi(eslestirme)};
}

// The save of what the screen holds (KayitDegerleri); with `anlik`, only of what changed since it
// was taken, and nothing on a conflict.
Sonuc kaydet(Db *db, const Kayit &kayit, const AyarKaydi::Anlik *anlik, Degisiklik *degisiklik,
             bool *sonuclarEskidi)
{
    // Every refusal comes before the first change.
    if (kayit.mod == ModSinavlar && kayit.isaretliSinavlar.isEmpty())
        return Sonuc::SinavSecilmedi;
    // The width of Puan1 stands for all six columns, and the check covers every text in the list,
    // also those past the sixth.
    if (kayit.mod == ModElle) {
        for (const QString &p : kayit.sabitPuanlar)
            if (p.size() > Schema::columnWidth(u"LYSSabitPuan", u"Puan1"))
                return Sonuc::PuanCokUzun;
    }

    // The exam's rows are written first and kept only when the file follows them, so that the
    // file never says "fixed scores" over a table that still holds the earlier ones.
    std::optional<Transaction> tr;
    std::optional<bool> once;
    const AyarKaydi::Degerler ekran = KayitDegerleri(kayit);
    AyarKaydi::Plan plan;
    // Without a snapshot everything the screen holds is written; with one, the comparison below
    // replaces this plan.
    plan.yazilacak = ekran;
    const int mod = ModDegeri(kayit.mod);
    auto yaz = [&](int alan) {
        return KorvenModule::GenelDegerYaz(alan, plan.yazilacak.value(alan), db, QString());
    };
    if (db) {
        tr.emplace(*db);
        if (!tr->isActive())
            return Sonuc::Hata;
        // Taken before the first write and kept for Eskidi, which needs the earlier state after
        // the commit.
        once = SonucDurumu::SonuclarGuncel(*db);
        if (!once)
            return Sonuc::Hata;
        if (anlik) {
            // Read in the save's own transaction, so that no other desk's save falls between the
            // comparison and the writes.
            bool okundu = false;
            const AyarKaydi::Degerler dosya = DosyaDegerleri(*db, &okundu);
            if (!okundu)
                return Sonuc::Hata;
            // Three sides meet here: the snapshot, the screen and the file as just read.
            plan = anlik->karsilastir(ekran, dosya);
            // A value of the screen's mode that the file no longer holds: the file left that mode
            // meanwhile, and the mode is what the two sides disagree on.
            QList<int> cakisanlar;
            for (int alan : std::as_const(plan.cakisanlar))
                cakisanlar.append(dosya.contains(alan) ? alan : GD_YGS_BAGLANTI_SEKLI);
            // A setting in conflict must not also be listed as taken over from the file.
            if (cakisanlar.contains(GD_YGS_BAGLANTI_SEKLI))
                plan.dosyadan.removeAll(GD_YGS_BAGLANTI_SEKLI);
            // Several lost values can map to the same setting: when the file left the fixed nets,
            // four conflicts may all become setting 17. unique drops only neighbours, so the sort
            // has to come first.
            std::sort(cakisanlar.begin(), cakisanlar.end());
            cakisanlar.erase(std::unique(cakisanlar.begin(), cakisanlar.end()), cakisanlar.end());
            plan.cakisanlar = cakisanlar;
            if (!plan.yazilabilir()) {
                // degisiklik is used without a test, so whoever passes `anlik` must pass it too.
                // No write has happened at this point.
                degisiklik->plan = plan;
                degisiklik->dosya = dosya;
                return Sonuc::Cakisti;
            }
        }
    }
    // The manual scores go with their mode: the table and the file are written when either changed.
    const bool elle =
        kayit.mod == ModElle
        && (plan.yazilacak.contains(GD_YGS_BAGLANTI_SEKLI) || plan.yazilacak.contains(ElleGirilenPuanlar));
    if (db) {
        if (elle && !ElleGirilenPuanlariKaydet(*db, kayit.sabitPuanlar))
            return Sonuc::Hata;
        // In a save without a snapshot the plan holds only the current mode's values, so the rows
        // of the other modes keep what they had.
        for (int alan : {GD_YGS_SINAVLARI, GD_YGS_NET_TURKCE, GD_YGS_NET_MATEMATIK, GD_YGS_NET_SOSYAL,
                         GD_YGS_NET_FEN, GD_YGS_ESLESTIRME}) {
            if (plan.yazilacak.contains(alan) && !yaz(alan))
                return Sonuc::Hata;
        }
        // Not through yaz: the plan holds the screen's mode, 4 for manual, while the row takes the
        // number from ModDegeri.
        if (plan.yazilacak.contains(GD_YGS_BAGLANTI_SEKLI)
            && !KorvenModule::GenelDegerYaz(GD_YGS_BAGLANTI_SEKLI, QString::number(mod), db, QString()))
            return Sonuc::Hata;
    }

    const QString dosya = YgsPuanDosyasi();
    if (elle) {
        QStringList satirlar = kayit.sabitPuanlar;
        while (satirlar.size() < 6)
            satirlar.append(QString());
        // A failure returns before the commit, so the rows written above are not kept.
        if (!Cp1254::writeLines(dosya, satirlar.mid(0, 6)))
            return Sonuc::DosyaYazilamadi;
    } else if (kayit.mod != ModElle && plan.yazilacak.contains(GD_YGS_BAGLANTI_SEKLI) && QFile::exists(dosya)
               && !QFile::remove(dosya)) {
        // The old file could not be removed and would still load as manual mode, so the new mode
        // is not committed either.
        return Sonuc::DosyaYazilamadi;
    }
    // Without a database the file was the only thing to handle, and the globals stay as they are.
    if (!db)
        return Sonuc::Tamam;
    // The globals follow the file as the save leaves it, another desk's link included.
    bool okundu = true;
    // Read before the commit but on the same connection, so this save's own writes are included.
    const std::optional<QPair<int, int>> baglanti = baglantiVeEslestirme(*db);
    if (degisiklik) {
        degisiklik->plan = plan;
        degisiklik->dosya = DosyaDegerleri(*db, &okundu);
    }
    if (!baglanti || !okundu || !tr->commit())
        return Sonuc::Hata;
    // Read once YGS_puan.ini is as the save left it: its coming or going changes the LYS scores
    // too. A state that cannot be read tells nothing; the save stands.
    static_cast<void>(SonucDurumu::Eskidi(*db, *once, sonuclarEskidi));
    // Set only after the commit; on a failure before it, memory keeps the earlier link.
    gYgsBaglantiSekli = baglanti->first;
    gYgsEslestirmeSekli = baglanti->second;
    return Sonuc::Tamam;
}

} // namespace

Sonuc Kaydet(Db *db, const Kayit &kayit, bool *sonuclarEskidi)
{
    // No snapshot means no comparison: all values of the screen's mode are written over whatever
    // the file holds, and Cakisti cannot come back.
    return kaydet(db, kayit, nullptr, nullptr, sonuclarEskidi);
}

Sonuc DegisenleriKaydet(Db &db, const Kayit &kayit, const AyarKaydi::Anlik &anlik, Degisiklik &degisiklik,
                        bool *sonuclarEskidi)
{
    const Sonuc s = kaydet(&db, kayit, &anlik, &degisiklik, sonuclarEskidi);
    // kaydet has returned, so its transaction is over and this is a fresh read.
    if (s == Sonuc::Cakisti) {
        // Nothing was written: memory goes by the file all the same.
        if (const std::optional<QPair<int, int>> baglanti = baglantiVeEslestirme(db)) {
            gYgsBaglantiSekli = baglanti->first;
            gYgsEslestirmeSekli = baglanti->second;
        }
    }
    return s;
}

QString Mesaj(Sonuc sonuc)
{
    switch (sonuc) {
    case Sonuc::SinavSecilmedi: return u"Lütfen puan hesabında kullanılacak YGS sınav/sınavlarını seçiniz."_s;
    case Sonuc::PuanCokUzun:
        // The 10 is written out here, while kaydet checks against the width of Puan1 in the
        // schema; a change of that width has to be carried over to this text.
        return u"YGS puanları en fazla 10 karakter olabilir. Lütfen puanları kontrol ediniz!"_s;
    case Sonuc::DosyaYazilamadi: return u"YGS_puan.ini dosyası yazılamadı veya silinemedi!"_s;
    case Sonuc::Hata: return u"YGS bağlantısı kaydedilemedi!"_s;
    case Sonuc::Tamam:
    case Sonuc::Cakisti: break; // the window names the settings (AyarKaydi::CakismaMesaji)
    }
    return {};
}

} // namespace YGSBaglantisi
