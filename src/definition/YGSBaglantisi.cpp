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

#include <optional>

using namespace Qt::StringLiterals;

namespace YGSBaglantisi {

namespace {

int sayi(const QVariant &v)
{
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
    return mod == ModElle ? YGSBAGLANTI_YOK : mod;
}

QList<YgsSinavi> SinavlariYukle(Db &ana, int yil)
{
    QList<YgsSinavi> list;
    const DbRows rows =
        ana.query(u"SELECT S.SinavID, S.SinavKod, S.SinavTarih, S.SinavAd FROM SabitBilgiler SB"
                  " LEFT JOIN Sinavlar S ON SB.SabitID = S.SabitID"
                  " WHERE S.SinavTuru = 1 AND SB.Yil = ? AND S.SinavID > 0"
                  " ORDER BY S.SinavTarih DESC, S.SinavID DESC"_s,
                  {QString::number(yil)});
    for (const DbRow &r : rows) {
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

Yukleme Yukle(Db *db)
{
    Yukleme y;
    KorvenModule::ExamSettings ayarlar = KorvenModule::currentExamSettings();
    if (db) {
        KorvenModule::ExamSettings dosyada;
        if (KorvenModule::readExamSettings(*db, dosyada))
            ayarlar = dosyada;
    }
    y.baglanti = ayarlar.ygsBaglantiSekli;
    y.eslestirme = ayarlar.ygsEslestirmeSekli;
    if (y.baglanti >= 0 && y.baglanti <= 3)
        y.mod = y.baglanti;
    if (db) {
        if (y.baglanti == YGSBAGLANTI_SABIT_NET) {
            for (int alan : {GD_YGS_NET_TURKCE, GD_YGS_NET_MATEMATIK, GD_YGS_NET_SOSYAL, GD_YGS_NET_FEN})
                y.netler.append(
                    Format(CDbl(INFRA::N_TVAL(KorvenModule::GenelDegerOku(alan, db)).toString()), u"000.00"));
        } else if (y.baglanti == YGSBAGLANTI_SINAVLAR) {
            const QStringList parcalar = KorvenModule::GenelDegerOku(GD_YGS_SINAVLARI, db).split(u',');
            for (const QString &p : parcalar)
                y.isaretliSinavlar.append(int(Val(p)));
        }
        const QString dosya = YgsPuanDosyasi();
        QStringList satirlar;
        if (QFile::exists(dosya) && Cp1254::readLines(dosya, satirlar)) {
            y.mod = ModElle;
            // A short file repeats its last line in the remaining boxes.
            QString son;
            for (int i = 0; i < 6; ++i) {
                if (i < satirlar.size())
                    son = satirlar.at(i);
                y.sabitPuanlar.append(son);
            }
        }
    }
    return y;
}

bool ElleGirilenPuanlariKaydet(Db &db, const QStringList &puanlar)
{
    QVariantList p;
    for (int i = 0; i < 6; ++i)
        p.append(i < puanlar.size() ? puanlar.at(i) : QString());
    return db.write([&] {
        if (!db.exec(u"DELETE FROM LYSSabitPuan"_s))
            return false;
        const DbRows ogrenciler = db.query(u"SELECT OgrenciID, TCKimlikNo FROM Ogrenciler"_s);
        if (!db.ok())
            return false;
        for (const DbRow &r : ogrenciler) {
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

Sonuc Kaydet(Db *db, const Kayit &kayit, bool *sonuclarEskidi)
{
    // Every refusal comes before the first change.
    if (kayit.mod == ModSinavlar && kayit.isaretliSinavlar.isEmpty())
        return Sonuc::SinavSecilmedi;
    if (kayit.mod == ModElle) {
        for (const QString &p : kayit.sabitPuanlar)
            if (p.size() > Schema::columnWidth(u"LYSSabitPuan", u"Puan1"))
                return Sonuc::PuanCokUzun;
    }

    // The exam's rows are written first and kept only when the file follows them, so that the
    // file never says "fixed scores" over a table that still holds the earlier ones.
    std::optional<Transaction> tr;
    std::optional<bool> once;
    int eslestirme = ESLESTIRME_TC;
    const int mod = ModDegeri(kayit.mod);
    if (db) {
        tr.emplace(*db);
        if (!tr->isActive())
            return Sonuc::Hata;
        once = SonucDurumu::SonuclarGuncel(*db);
        if (!once)
            return Sonuc::Hata;
        if (kayit.mod == ModElle && !ElleGirilenPuanlariKaydet(*db, kayit.sabitPuanlar))
            return Sonuc::Hata;
        if (kayit.mod == ModSinavlar) {
            QStringList idler;
            for (int id : kayit.isaretliSinavlar)
                idler.append(QString::number(id));
            if (!KorvenModule::GenelDegerYaz(GD_YGS_SINAVLARI, idler.join(u','), db, QString()))
                return Sonuc::Hata;
            eslestirme = kayit.eslestirme;
        } else if (kayit.mod == ModSabitNet) {
            const int alanlar[] = {GD_YGS_NET_TURKCE, GD_YGS_NET_MATEMATIK, GD_YGS_NET_SOSYAL,
                                   GD_YGS_NET_FEN};
            for (int i = 0; i < 4; ++i) {
                const QString net = NetMetni(i < kayit.netler.size() ? kayit.netler.at(i) : QString());
                if (!KorvenModule::GenelDegerYaz(alanlar[i], net, db, QString()))
                    return Sonuc::Hata;
            }
        }
        if (!KorvenModule::GenelDegerYaz(GD_YGS_BAGLANTI_SEKLI, QString::number(mod), db, QString())
            || !KorvenModule::GenelDegerYaz(GD_YGS_ESLESTIRME, QString::number(eslestirme), db, QString()))
            return Sonuc::Hata;
    }

    const QString dosya = YgsPuanDosyasi();
    if (kayit.mod == ModElle) {
        QStringList satirlar = kayit.sabitPuanlar;
        while (satirlar.size() < 6)
            satirlar.append(QString());
        if (!Cp1254::writeLines(dosya, satirlar.mid(0, 6)))
            return Sonuc::DosyaYazilamadi;
    } else if (QFile::exists(dosya) && !QFile::remove(dosya)) {
        return Sonuc::DosyaYazilamadi;
    }
    if (!db)
        return Sonuc::Tamam;
    if (!tr->commit())
        return Sonuc::Hata;
    // Read once YGS_puan.ini is as the save left it: its coming or going changes the LYS scores
    // too. A state that cannot be read tells nothing; the save stands.
    static_cast<void>(SonucDurumu::Eskidi(*db, *once, sonuclarEskidi));
    gYgsEslestirmeSekli = eslestirme;
    gYgsBaglantiSekli = mod;
    return Sonuc::Tamam;
}

QString Mesaj(Sonuc sonuc)
{
    switch (sonuc) {
    case Sonuc::SinavSecilmedi: return u"Lütfen puan hesabında kullanılacak YGS sınav/sınavlarını seçiniz."_s;
    case Sonuc::PuanCokUzun:
        return u"YGS puanları en fazla 10 karakter olabilir. Lütfen puanları kontrol ediniz!"_s;
    case Sonuc::DosyaYazilamadi: return u"YGS_puan.ini dosyası yazılamadı veya silinemedi!"_s;
    case Sonuc::Hata: return u"YGS bağlantısı kaydedilemedi!"_s;
    case Sonuc::Tamam: break;
    }
    return {};
}

} // namespace YGSBaglantisi
