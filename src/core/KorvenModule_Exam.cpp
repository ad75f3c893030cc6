// Institution loading and exam activation: the exam context.

#include "core/KorvenModule.h"

#include "core/Cp1254.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/Schema.h"
#include "core/SinavBaglami.h"

#include <sqlite3.h>

namespace KorvenModule {

namespace {

// Both hooks start empty, and the code below tests each one before calling it, so institution
// loading and exam activation also work where no window has registered. They are process-wide
// state, set through the two setters below.
std::function<void()> g_anaEkranDuzenle;
OptikFormOnayi g_optikFormOnayi;

// The standard layout of the exam's type, when the stored layout serves the other type and the
// database holds that standard layout; 0 otherwise. The names of both go to the question.
struct OptikFormOnerisi
{
    int formId = 0;
    QString kayitliAd;
    QString standartAd;
};

OptikFormOnerisi optikFormOnerisi(Db &db, int sinavTuru, int kayitliFormId)
{
    OptikFormOnerisi o;
    const DbRows kayitli = db.query(
        QStringLiteral("SELECT FormAd, SinavTuru FROM OptikFormlar WHERE FormID = ?"), {kayitliFormId});
    // An unknown FormID gives no row and so no proposal. A stored type that is Null reads as 0,
    // matches neither type and is treated as a layout of the other type.
    if (kayitli.isEmpty() || kayitli[0].value(1).toInt() == sinavTuru)
        return o;
    const int standart = StandartOptikFormID(sinavTuru);
    const DbRows s =
        db.query(QStringLiteral("SELECT FormAd FROM OptikFormlar WHERE FormID = ? AND SinavTuru = ?"),
                 {standart, sinavTuru});
    // The standard layout must exist under both its number and this type, since a proposal the
    // database cannot fulfil would point the exam at a missing or wrong layout.
    if (s.isEmpty())
        return o;
    o.formId = standart;
    o.kayitliAd = INFRA::N_NULL(kayitli[0].value(0)).trimmed();
    o.standartAd = INFRA::N_NULL(s[0].value(0)).trimmed();
    return o;
}

void refreshMainWindow()
{
    if (g_anaEkranDuzenle)
        g_anaEkranDuzenle();
}

long errorNumber(const Db *db)
{
    return db && db->handle() ? sqlite3_extended_errcode(db->handle()) : 0;
}

// Shifts every character's code by its position; empty when a code leaves 0..255.
QString shifted(const QString &text, int direction)
{
    // The shift works on Cp1254 codes, not on UTF-16 units, so a position counts encoded bytes.
    const QByteArray bytes = Cp1254::encode(text);
    QByteArray out(bytes.size(), '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int pos = int(i) + 1;
        // The offset starts at 29 and falls by 2 per position, turning negative from position 16.
        // Encoding "AB" gives 65 + 29 = 94 and 66 + 27 = 93; direction -1 subtracts the same
        // offsets and restores 65 and 66. From position 144 the offset is beyond 255 in size, so a
        // longer text always comes back empty.
        const int code = int(quint8(bytes[i])) + direction * (31 - 2 * pos);
        if (code < 0 || code > 255)
            return QString();
        out[i] = char(code);
    }
    return Cp1254::decode(out);
}

int number(const QVariant &v)
{
    // The program's number rules: "1,250" is 1250, not a failed conversion.
    return int(CDbl(INFRA::N_TVAL(v).toString()));
}

} // namespace

void setAnaEkranDuzenleHook(std::function<void()> hook)
{
    g_anaEkranDuzenle = std::move(hook);
}

// Installs the new callback and hands back the one it replaces, so a caller can put the earlier
// one back afterwards.
OptikFormOnayi setOptikFormOnayi(OptikFormOnayi onay)
{
    std::swap(g_optikFormOnayi, onay);
    return onay;
}

// Only builds the text and changes nothing. Any type other than YGS is worded as LYS, matching how
// activation classifies types.
QString OptikFormSorusu(int sinavTuru, const QString &kayitliForm, const QString &standartForm)
{
    const QString tur = sinavTuru == SINAV_TURU_YGS ? QStringLiteral("YGS") : QStringLiteral("LYS");
    const QString diger = sinavTuru == SINAV_TURU_YGS ? QStringLiteral("LYS") : QStringLiteral("YGS");
    return QStringLiteral("Bu ") + tur + QStringLiteral(" sınavının optik formu \"") + kayitliForm
           + QStringLiteral("\" bir ") + diger
           + QStringLiteral(" formudur; bu formla sınavın optik "
                            "dosyalarındaki cevaplar okunamaz.\n\n")
           + tur + QStringLiteral(" sınavlarının standart optik formu \"") + standartForm
           + QStringLiteral("\" seçilsin mi?\n\n(Optik form daha sonra Sınav Ayarları ekranından da "
                            "değiştirilebilir.)");
}

QString SifreKodla(const QString &text)
{
    return shifted(text, 1);
}

QString SifreCoz(const QString &text)
{
    return shifted(text, -1);
}

bool LoadSabitler()
{
    const QString tag = QStringLiteral("Load Sabitler");
    // Taken before the row below overwrites gYil, because the notification at the end depends on
    // whether the year changed.
    const int oncekiYil = gYil;
    // A re-opening that fails has shown its box; the connection held before still serves.
    if (!OpenSabitMDB() && (!gAnaVeritabani || !gAnaVeritabani->isOpen()))
        return false;
    Db &db = *gAnaVeritabani;
    const QString join = QStringLiteral(
        "SELECT SabitBilgiler.Yil, Kurumlar.KurumID, Kurumlar.KurumAd, Iller.IlID, Ilceler.IlceID, "
        "Kurumlar.KurumKod, SabitBilgiler.Ulke_Kodu, SabitBilgiler.GSM_Number, SabitBilgiler.GSM_Prefix, "
        "SabitBilgiler.SMS_User, SabitBilgiler.SMS_Password, SabitBilgiler.SMS_Paket "
        "FROM SabitBilgiler INNER JOIN Kurumlar ON SabitBilgiler.KurumID = Kurumlar.KurumID "
        "LEFT JOIN Ilceler ON Kurumlar.IlceID = Ilceler.IlceID LEFT JOIN Iller ON Ilceler.IlID = "
        "Iller.IlID ");
    // With a year already chosen, the same year and institution are read again; with gYil at 0,
    // the row of the highest year is taken, and the lowest SabitID among equals.
    const DbRows rows =
        gYil != 0 ? db.query(join
                                 + QStringLiteral("WHERE SabitBilgiler.Yil = ? AND SabitBilgiler.KurumID = ? "
                                                  "ORDER BY SabitBilgiler.SabitID LIMIT 1"),
                             {QString::number(gYil), gKurumID})
                  : db.query(join
                             + QStringLiteral("ORDER BY SabitBilgiler.Yil DESC, SabitBilgiler.SabitID "
                                              "LIMIT 1"));
    if (!db.ok()) {
        Genel_Ayarlar::HataBildir(errorNumber(&db), Genel_Ayarlar::VeritabaniHatasi(db, tag), tag, true);
        return false;
    }
    // An empty result is not a failure: the globals keep their values, the main window is still
    // refreshed and the result is true.
    if (!rows.isEmpty()) {
        const DbRow &r = rows[0];
        const QString yil = INFRA::N_NULL(r.value(0));
        // Checked before the first global is assigned, so a bad year leaves the loaded institution
        // whole instead of half replaced.
        if (!IsNumeric(yil)) {
            Genel_Ayarlar::HataBildir(13, QStringLiteral("Tür uyuşmazlığı: Yil"), tag, true);
            return false;
        }
        gYil = int(Val(yil));
        gKurumID = number(r.value(1));
        gKurumAd = INFRA::N_NULL(r.value(2));
        gIlID = number(r.value(3));
        gIlceID = number(r.value(4));
        gKurumKod = INFRA::N_NULL(r.value(5));
        const int ulke = number(r.value(6));
        // A zero in these SMS fields means not set and takes the default: country code 90, 7
        // number digits, 3 prefix digits and a package of 100.
        gSmsUlkeKodu = QString::number(ulke == 0 ? 90 : ulke);
        gSmsNumaraHane = number(r.value(7)) == 0 ? 7 : number(r.value(7));
        gSmsOnekHane = number(r.value(8)) == 0 ? 3 : number(r.value(8));
        gSmsKullanici = SifreCoz(INFRA::N_NULL(r.value(9)));
        gSmsSifre = SifreCoz(INFRA::N_NULL(r.value(10)));
        gSmsPaket = number(r.value(11)) == 0 ? 100 : number(r.value(11));
    }
    refreshMainWindow();
    if (gYil != oncekiYil)
        SinavBaglami::instance().bildir();
    return true;
}

// Works in two stages: first everything that can fail, on the exam's own connection, then the
// globals. A false return therefore leaves the previously active exam in place.
bool SinavAktifEt(int SinavID)
{
    const QString tag = QStringLiteral("SinavAktifEt");
    if (!gAnaVeritabani || !gAnaVeritabani->isOpen())
        return false;
    const DbRows rows = gAnaVeritabani->query(
        QStringLiteral("SELECT Sinavlar.SinavID, SabitBilgiler.Yil, Sinavlar.SinavKod, Sinavlar.SinavAd, "
                       "Sinavlar.SinavTuru, Sinavlar.SinavTarih FROM Sinavlar INNER JOIN SabitBilgiler "
                       "ON Sinavlar.SabitID = SabitBilgiler.SabitID WHERE Sinavlar.SinavID = ?"),
        {SinavID});
    if (!gAnaVeritabani->ok()) {
        Genel_Ayarlar::HataBildir(errorNumber(gAnaVeritabani),
                                  Genel_Ayarlar::VeritabaniHatasi(*gAnaVeritabani, tag), tag, true);
        return false;
    }
    // A missing exam returns false without a box, unlike the failed query above.
    if (rows.isEmpty())
        return false;
    const DbRow &r = rows[0];
    const int yil = number(r.value(1));
    // Every value other than YGS counts as LYS, the same rule examInfo applies when the opener
    // creates or upgrades the file.
    const int turu = number(r.value(4)) == SINAV_TURU_YGS ? SINAV_TURU_YGS : SINAV_TURU_LYS;

    // The exam's database is opened in the exam's own year; the opener knows its type.
    std::unique_ptr<Db> db = OpenSinavMDB(SinavID, yil);
    if (!db)
        return false;
    ExamSettings settings;
    if (!readExamSettings(*db, settings)) {
        Genel_Ayarlar::HataBildir(errorNumber(db.get()), Genel_Ayarlar::VeritabaniHatasi(*db, tag), tag,
                                  true);
        return false;
    }
    // A layout of the other type is never kept without a word, nor replaced without one.
    const OptikFormOnerisi oneri = optikFormOnerisi(*db, turu, settings.optikFormID);
    // Asked before the transaction begins, so no write lock is held while the user decides. With
    // no callback registered the stored layout stays.
    const bool formDegissin = oneri.formId > 0 && g_optikFormOnayi
                              && g_optikFormOnayi(OptikFormSorusu(turu, oneri.kayitliAd, oneri.standartAd));
    {
        Transaction tx(*db);
        // Each later step runs only while ok holds, so the institution's data, the layout choice
        // and the activation tables are committed together or not at all. The institution code is
        // written as a plain number, so "0123" is stored as "123".
        bool ok =
            tx.isActive()
            && db->exec(
                QStringLiteral("UPDATE Kurumlar SET IlceID = ?, KurumKod = ?, KurumAd = ? WHERE KurumID = ?"),
                {gIlceID, QString::number(qint64(Val(gKurumKod))), gKurumAd, gKurumID});
        if (formDegissin) {
            ok = ok && GenelDegerYaz(3, oneri.formId, db.get());
            // The settings were read before this write, so the copy in memory must follow, or
            // applyExamSettings would put the old layout back into use.
            settings.optikFormID = oneri.formId;
        }
        for (const QString &table : Schema::examActivationTables())
            ok = ok && TabloOlustur(*db, table);
        if (!ok || !tx.commit()) {
            Genel_Ayarlar::HataBildir(errorNumber(db.get()), Genel_Ayarlar::VeritabaniHatasi(*db, tag), tag,
                                      true);
            return false;
        }
    }
    // Closed before the windows are notified, so this connection is no longer open on the file
    // when they react.
    db.reset();

    // The exam active already, activated again (picked again, read again after a restore), is no
    // change for the windows unless its layout was replaced: they keep what they hold.
    const bool baskaSinav = gSinavID != number(r.value(0)) || gYil != yil || formDegissin;
    gSinavID = number(r.value(0));
    // Activation also moves the program to the exam's year, which the overloads without a year
    // argument and the next LoadSabitler then use.
    gYil = yil;
    gSinavKod = int(Val(INFRA::N_NULL(r.value(2))));
    gSinavAd = INFRA::N_NULL(r.value(3));
    gSinavTuru = turu;
    const QString tarih = INFRA::N_NULL(r.value(5));
    // ISO text such as "2014-03-23" is tried first; parseDate handles other spellings.
    gSinavTarih = QDate::fromString(tarih, Qt::ISODate);
    if (!gSinavTarih.isValid())
        gSinavTarih = parseDate(tarih);
    applyExamSettings(settings);
    // Comes last, so listeners find the exam's identity and its settings already in place.
    if (baskaSinav)
        SinavBaglami::instance().bildir();
    return true;
}

// Clears the exam but keeps gYil and the institution, so work goes on in the same year. Unlike
// activation, it notifies even when no exam was active.
void SinavBirak()
{
    gSinavID = 0;
    gSinavKod = 0;
    gSinavAd.clear();
    gSinavTarih = QDate();
    gSinavTuru = 0;
    SinavBaglami::instance().bildir();
}

} // namespace KorvenModule
