// Another desk on a database file: a second process, for the tests of what two processes do to one
// file at the same moment. It never waits for a lock (a busy file answers at once), and prints
// what came of its one step on a line of its own:
//
//   korven_other_desk write <file>                one write transaction (the file's user version)
//   korven_other_desk settings <file> <what> <n>  the settings window's save of one setting of an
//                                                 exam ("ratio": wrong-to-right ratio, "display":
//                                                 the score display), changed to <n> on its screen
//   korven_other_desk key <file> <type> <booklets> <test> <question> <booklet> <answer>
//                                                 the answer-key grid's save of test <test> of an
//                                                 exam of <type> with <booklets> booklets (panels
//                                                 A and B), the answer of <question> (SoruID) in
//                                                 <booklet> (1: A, 2: B) changed to <answer>
//   korven_other_desk weight <file> <score type> <subject> <text>
//                                                 the weights window's save of one cell changed
//   korven_other_desk student <file> <exam type> <student> <column> <text>
//                                                 the student window's save of one field of a
//                                                 stored student (an Ogrenciler column) changed
//   korven_other_desk rights <file> <user> <command> <column> <0|1>
//                                                 the users window's save of one mark of a user's
//                                                 right (<column>: a Kullanici mark column) changed
//   korven_other_desk deleteuser <file> <user>    the users window's delete of a user
//   korven_other_desk outcome <file> <level> <guid> <name>
//                                                 the outcome bank's entry dialog renaming the row
//                                                 <guid> of <level> (0: level ... 5: outcome)
//   korven_other_desk deleteoutcome <file> <guid> the outcome bank's delete of an outcome
//   korven_other_desk pool <file> <key> <column> <text>
//                                                 the national pool's editor saving the record
//                                                 <key> with its <column> (Adi, Soyadi) changed
//   korven_other_desk deletepool <file> <key>     the national pool's delete of a record
//   korven_other_desk institution <file> <year> <institution> <exam> <field> <text>
//                                                 the institution window's save with <field>
//                                                 (KurumAd, Mudur, SinavAd, SMS_Password)
//                                                 changed to <text>
//   korven_other_desk layout <file> <field> <column> <n>
//                                                 the layouts window saving the field <field>
//                                                 (AlanID) with its <column> (AlanBaslama,
//                                                 AlanBitis) changed to <n>
//   korven_other_desk auform <file> <form> <region> <column> <text>
//                                                 the open-ended form editor saving the form
//                                                 <form> with the region <region> (BolgeID): its
//                                                 <column> (DersAd, AlanBaslama, AlanBitis)
//                                                 changed to <text>; a blank name removes it
//   korven_other_desk keepswriting <file>         a desk writing into the table T(v) of <file>
//                                                 whenever it can, as fast as it can, each write a
//                                                 new connection (the program's Db): write <n>
//                                                 inserts the row "<n>" in one transaction and
//                                                 answers "written <n>" or "failed <n> <code>"; a
//                                                 write that finds the file locked answers
//                                                 "waiting <n>" once and waits as the program does.
//                                                 Between two writes it reads orders on its input:
//                                                 "pause" ("paused", then it waits for the next
//                                                 order), "go" ("go <n>": its writes from <n> on
//                                                 begin after the order), "stop" ("stopped")
//   korven_other_desk common <folder>             a start of the program in <folder> cut short
//                                                 (its login cancelled): the common database
//                                                 opened, and the program ended from its main
//                                                 with it open ("opened")
//
// "written", "busy <code>", "clash" (the save refused a value the file changed) or
// "failed <code>", SQLite's code.

#include "core/Db.h"
#include "core/DbFailure.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SpreadModel.h"
#include "definition/KullaniciYetkileri.h"
#include "definition/SabitBilgilerKayit.h"
#include "definition/SinavAyarlari.h"
#include "definition/SinavKatsayilari.h"
#include "national/YgsHavuzu.h"
#include "outcomes/KazanimBankasi.h"
#include "scoring/OgrenciIslemleri.h"
#include "sheets/AcikUcluForm.h"
#include "sheets/CevapAnahtari.h"
#include "sheets/OptikFormIslemleri.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <cstdio>

#include <poll.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

int answer(const char *text, int code = -1)
{
    if (code < 0)
        std::printf("%s\n", text);
    else
        std::printf("%s %d\n", text, code);
    std::fflush(stdout);
    return 0;
}

int failure(int code)
{
    return answer(DbFailure::cause(code) == DbFailure::Cause::Busy ? "busy" : "failed", code);
}

int common(const QString &folder)
{
    gProgramYolu = folder;
    if (!KorvenModule::OpenSabitMDB())
        return answer("failed");
    return answer("opened");
}

int write(const char *file)
{
    sqlite3 *h = nullptr;
    int rc = sqlite3_open_v2(file, &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(h, 1);
        sqlite3_busy_timeout(h, 0);
        rc = sqlite3_exec(h, "BEGIN IMMEDIATE; PRAGMA user_version = 4242; COMMIT;", nullptr, nullptr,
                          nullptr);
        if (rc != SQLITE_OK)
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(h);
    return rc == SQLITE_OK ? answer("written") : failure(rc);
}

// A line of orders on the input: at once, "" when none is there; `wait` waits for one. The input's
// end is "stop".
QByteArray order(bool wait)
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (!wait && ::poll(&input, 1, 0) <= 0)
        return {};
    QByteArray line;
    char c = 0;
    ssize_t got = 0;
    while ((got = ::read(STDIN_FILENO, &c, 1)) == 1 && c != '\n')
        line += c;
    return got <= 0 && line.isEmpty() ? QByteArray("stop") : line;
}

// The program's wait for a lock, answering once that the write waits.
int waitsForTheLock(void *write, int count)
{
    if (count == 0)
        answer("waiting", *static_cast<const int *>(write));
    sqlite3_sleep(1);
    return count < 60000;
}

int keepsWriting(const QString &file)
{
    int n = 0;
    bool paused = false;
    for (;;) {
        const QByteArray o = order(paused);
        if (o == "stop")
            return answer("stopped");
        if (o == "pause") {
            paused = true;
            answer("paused");
            continue;
        }
        if (o == "go") {
            paused = false;
            answer("go", n + 1);
        }
        if (paused)
            continue;
        ++n;
        Db db;
        if (!db.open(file)) {
            std::printf("failed %d %d\n", n, db.lastErrorCode());
            std::fflush(stdout);
            continue;
        }
        sqlite3_busy_handler(db.handle(), waitsForTheLock, &n);
        const bool written =
            db.write([&] { return db.exec(u"INSERT INTO T (v) VALUES (?)"_s, {QString::number(n)}); });
        if (written)
            answer("written", n);
        else
            std::printf("failed %d %d\n", n, db.lastErrorCode());
        std::fflush(stdout);
    }
}

int settings(const QString &file, const QString &what, int value)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(file))
        return failure(db.lastErrorCode());
    KorvenModule::ExamSettings filled;
    if (!KorvenModule::readExamSettings(db, filled))
        return failure(db.lastErrorCode());
    AyarKaydi::Anlik anlik;
    anlik.doldu(SinavAyarlari::Degerler(filled), SinavAyarlari::Degerler(filled));
    KorvenModule::ExamSettings screen = filled;
    if (what == u"ratio")
        screen.yanlisDogruOrani = value;
    else if (what == u"display")
        screen.puanGorunumu = value;
    else
        return answer("failed", 0);
    const SinavAyarlari::Kayit k = SinavAyarlari::DegisenleriYaz(db, anlik, screen);
    switch (k.sonuc) {
    case SinavAyarlari::Kayit::Sonuc::Yazildi: return answer("written");
    case SinavAyarlari::Kayit::Sonuc::Cakisti: return answer("clash");
    case SinavAyarlari::Kayit::Sonuc::Hata: break;
    }
    return failure(db.lastErrorCode());
}

int key(const QStringList &a)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(a.at(2)))
        return failure(db.lastErrorCode());
    SpreadModel m;
    AnahtarIzgarasi::Izgara g(m, {a.at(3).toInt(), a.at(4).toInt(), 5});
    g.Duzenle();
    g.KitapcikBasliklariniHazirla();
    if (!g.SatirlariKur(db, nullptr, a.at(5).toInt()) || !g.Yukle(db))
        return failure(db.lastErrorCode());
    const int panel = a.at(7).toInt() == 1 ? AnahtarIzgarasi::SUT_CEVAP1 : AnahtarIzgarasi::SUT_CEVAP2;
    for (int r = AnahtarIzgarasi::ILK_SORU_SATIRI; r <= m.MaxRows(); ++r) {
        if (m.GetText(r, AnahtarIzgarasi::SUT_SORU_ID) == a.at(6))
            m.SetText(r, panel, a.at(8));
    }
    QString hata;
    QList<AyarKaydi::CakisanAyar> cakisanlar;
    if (g.Kaydet(db, a.at(5).toInt(), false, &hata, nullptr, &cakisanlar))
        return answer("written");
    return cakisanlar.isEmpty() ? failure(db.lastErrorCode()) : answer("clash");
}

int weight(const QStringList &a)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(a.at(2)))
        return failure(db.lastErrorCode());
    const SinavKatsayilari::KatsayiTablosu t = SinavKatsayilari::KatsayilariOku(db);
    QList<SinavKatsayilari::Hucre> screen;
    for (const SinavKatsayilari::PuanTipSatir &p : t.puanTipleri)
        for (const SinavKatsayilari::DersSutun &d : t.dersler)
            screen.append({p.puanTipID, d.dersID, t.hucreler.value({p.puanTipID, d.dersID})});
    AyarKaydi::HucreAnlik anlik;
    anlik.doldu(SinavKatsayilari::Degerler(screen), SinavKatsayilari::Degerler(t));
    for (SinavKatsayilari::Hucre &h : screen)
        if (h.puanTipID == a.at(3).toInt() && h.dersID == a.at(4).toInt())
            h.metin = a.at(5);
    const AyarKaydi::HucreKaydi k = SinavKatsayilari::DegisenleriKaydet(db, anlik, screen);
    switch (k.sonuc) {
    case AyarKaydi::HucreKaydi::Sonuc::Yazildi: return answer("written");
    case AyarKaydi::HucreKaydi::Sonuc::Cakisti: return answer("clash");
    case AyarKaydi::HucreKaydi::Sonuc::Hata: break;
    }
    return failure(db.lastErrorCode());
}

int student(const QStringList &a)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(a.at(2)))
        return failure(db.lastErrorCode());
    const int sinavTuru = a.at(3).toInt();
    int id = a.at(4).toInt();
    OgrenciIslemleri::OgrenciGorunumu shown;
    SpreadModel subjects;
    AyarKaydi::Hucreler file;
    if (!OgrenciIslemleri::OgrenciOku(db, id, sinavTuru, shown)
        || !OgrenciIslemleri::DersleriDoldur(db, id, sinavTuru, subjects)
        || !OgrenciIslemleri::DosyaDegerleri(db, id, false, subjects, file))
        return failure(db.lastErrorCode());
    OgrenciIslemleri::KayitGirdisi g;
    g.kurumSecili = true;
    g.kayit = shown.kayit;
    AyarKaydi::HucreAnlik anlik;
    anlik.doldu(OgrenciIslemleri::KayitDegerleri(id, g, subjects), file);
    OgrenciIslemleri::KayitAlaniAl(g.kayit, a.at(5), a.at(6));
    switch (OgrenciIslemleri::OgrenciKaydet(db, id, g, subjects, nullptr, nullptr, &anlik)) {
    case OgrenciIslemleri::KayitSonucu::Kaydedildi: return answer("written");
    case OgrenciIslemleri::KayitSonucu::Cakisti: return answer("clash");
    default: break;
    }
    return failure(db.lastErrorCode());
}

int rights(const QStringList &a)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(a.at(2)))
        return failure(db.lastErrorCode());
    const QString user = a.at(3);
    const QHash<QString, KullaniciYetkileri::Yetki> filled = KullaniciYetkileri::YetkileriOku(db, user);
    if (!db.ok())
        return failure(db.lastErrorCode());
    AyarKaydi::HucreAnlik anlik;
    anlik.doldu(KullaniciYetkileri::Degerler(user, filled), KullaniciYetkileri::Degerler(user, filled));
    QHash<QString, KullaniciYetkileri::Yetki> screen = filled;
    KullaniciYetkileri::Yetki &y = screen[a.at(4)];
    const bool mark = a.at(6) == u"1";
    if (a.at(5) == u"KullaniciOkuma")
        y.okuma = mark;
    else if (a.at(5) == u"KullaniciYazma")
        y.yazma = mark;
    else
        y.gizli = mark;
    switch (KullaniciYetkileri::Kaydet(db, {user, user, {}, screen}, &anlik)) {
    case KullaniciYetkileri::KayitSonucu::Kaydedildi: return answer("written");
    case KullaniciYetkileri::KayitSonucu::Cakisti: return answer("clash");
    default: break;
    }
    return failure(db.lastErrorCode());
}

int deleteUser(const QStringList &a)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(a.at(2)))
        return failure(db.lastErrorCode());
    if (KullaniciYetkileri::Sil(db, a.at(3), {}) == KullaniciYetkileri::SilmeSonucu::Silindi)
        return answer("written");
    return failure(db.lastErrorCode());
}

int outcome(const QStringList &a)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(a.at(2)))
        return failure(db.lastErrorCode());
    const auto level = KazanimBankasi::Duzey(a.at(3).toInt());
    const QString guid = a.at(4);
    const QString filled = db.scalar(u"SELECT "_s + KazanimBankasi::AdSutunu(level) + u" FROM "_s
                                         + KazanimBankasi::Tablo(level) + u" WHERE GUID = ?"_s,
                                     {guid})
                               .toString();
    if (!db.ok())
        return failure(db.lastErrorCode());
    AyarKaydi::HucreAnlik anlik;
    anlik.doldu(KazanimBankasi::AdDegeri(level, guid, filled), KazanimBankasi::AdDegeri(level, guid, filled));
    switch (KazanimBankasi::Kaydet(db, level, {}, guid, a.at(5), &anlik).durum) {
    case KazanimBankasi::KayitDurumu::Kaydedildi: return answer("written");
    case KazanimBankasi::KayitDurumu::Cakisti: return answer("clash");
    default: break;
    }
    return failure(db.lastErrorCode());
}

int deleteOutcome(const QStringList &a)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(a.at(2)))
        return failure(db.lastErrorCode());
    if (KazanimBankasi::KazanimSil(db, a.at(3)).durum == KazanimBankasi::SilmeDurumu::Silindi)
        return answer("written");
    return failure(db.lastErrorCode());
}

int pool(const QStringList &a)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(a.at(2)))
        return failure(db.lastErrorCode());
    const std::optional<DbRow> row = YgsSonucModule::kayitBul(db, a.at(3));
    if (!row)
        return failure(db.lastErrorCode());
    YgsSonucModule::HavuzKaydi k = YgsSonucModule::havuzKaydi(*row);
    AyarKaydi::HucreAnlik anlik;
    anlik.doldu(YgsSonucModule::Degerler(k), YgsSonucModule::Degerler(k));
    (a.at(4) == u"Adi" ? k.adi : k.soyadi) = a.at(5);
    switch (YgsSonucModule::kaydiYaz(db, a.at(3), k, &anlik)) {
    case YgsSonucModule::KayitSonucu::Yazildi: return answer("written");
    case YgsSonucModule::KayitSonucu::Cakisti: return answer("clash");
    default: break;
    }
    return failure(db.lastErrorCode());
}

int deletePool(const QStringList &a)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(a.at(2)))
        return failure(db.lastErrorCode());
    return YgsSonucModule::kayitSil(db, a.at(3)) ? answer("written") : failure(db.lastErrorCode());
}

int institution(const QStringList &a)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(a.at(2)))
        return failure(db.lastErrorCode());
    const int yil = a.at(3).toInt();
    const int kurumID = a.at(4).toInt();
    const int sinavID = a.at(5).toInt();
    const std::optional<SabitBilgilerKayit::Kayit> filled =
        SabitBilgilerKayit::Yukle(db, yil, kurumID, sinavID);
    if (!filled)
        return failure(db.lastErrorCode());
    AyarKaydi::HucreAnlik anlik;
    anlik.doldu(SabitBilgilerKayit::Degerler(*filled, kurumID, sinavID),
                SabitBilgilerKayit::Degerler(*filled, kurumID, sinavID));
    SabitBilgilerKayit::Kayit screen = *filled;
    const QString &field = a.at(6);
    if (field == u"KurumAd")
        screen.kurumAd = a.at(7);
    else if (field == u"Mudur")
        screen.mudur = a.at(7);
    else if (field == u"SinavAd")
        screen.sinavAd = a.at(7);
    else
        screen.smsSifreKaydi = KorvenModule::SifreKodla(a.at(7));
    const SabitBilgilerKayit::Sonuc s =
        SabitBilgilerKayit::Kaydet(db, nullptr, screen, yil, kurumID, sinavID, &anlik);
    if (s.kayit.sonuc == AyarKaydi::HucreKaydi::Sonuc::Cakisti)
        return answer("clash");
    return s.ok ? answer("written") : failure(db.lastErrorCode());
}

int layout(const QStringList &a)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(a.at(2)))
        return failure(db.lastErrorCode());
    const DbRows r =
        db.query(QStringLiteral("SELECT AlanBaslama, AlanBitis FROM OptikFormAlanlar WHERE AlanID = ?"),
                 {a.at(3).toInt()});
    if (r.isEmpty())
        return failure(db.lastErrorCode());
    OptikFormIslemleri::AlanSutunlari f{a.at(3).toInt(),
                                        r.first().value(QStringLiteral("AlanBaslama")).toInt(),
                                        r.first().value(QStringLiteral("AlanBitis")).toInt()};
    AyarKaydi::HucreAnlik anlik;
    anlik.doldu(OptikFormIslemleri::AlanDegerleri({f}), OptikFormIslemleri::AlanDegerleri({f}));
    (a.at(4) == u"AlanBaslama" ? f.baslama : f.bitis) = a.at(5).toInt();
    AyarKaydi::HucreKaydi kayit;
    if (OptikFormIslemleri::AlanlariKaydet(db, {f}, QString(), 0, &anlik, &kayit))
        return answer("written");
    return kayit.sonuc == AyarKaydi::HucreKaydi::Sonuc::Cakisti ? answer("clash")
                                                                : failure(db.lastErrorCode());
}

int auForm(const QStringList &a)
{
    Db::setDefaultBusyTimeout(0);
    Db db;
    if (!db.open(a.at(2)))
        return failure(db.lastErrorCode());
    QList<AcikUcluForm::Bolge> screen = AcikUcluForm::FormuYukle(db, a.at(3));
    if (!db.ok())
        return failure(db.lastErrorCode());
    AyarKaydi::HucreAnlik anlik;
    anlik.doldu(AcikUcluForm::BolgeDegerleri(screen), AcikUcluForm::BolgeDegerleri(screen));
    for (AcikUcluForm::Bolge &b : screen) {
        if (b.bolgeID != a.at(4).toLongLong())
            continue;
        (a.at(5) == u"DersAd" ? b.ad : a.at(5) == u"AlanBaslama" ? b.baslama : b.bitis) = a.at(6);
    }
    const AcikUcluForm::KayitSonucu s = AcikUcluForm::Kaydet(db, a.at(3), screen, &anlik);
    if (s.tamam)
        return answer("written");
    return s.cakisti() ? answer("clash") : failure(db.lastErrorCode());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args.at(1) == u"common")
        return common(args.at(2));
    if (args.size() == 3 && args.at(1) == u"write")
        return write(argv[2]);
    if (args.size() == 3 && args.at(1) == u"keepswriting")
        return keepsWriting(args.at(2));
    if (args.size() == 5 && args.at(1) == u"settings")
        return settings(args.at(2), args.at(3), args.at(4).toInt());
    if (args.size() == 9 && args.at(1) == u"key")
        return key(args);
    if (args.size() == 6 && args.at(1) == u"weight")
        return weight(args);
    if (args.size() == 7 && args.at(1) == u"student")
        return student(args);
    if (args.size() == 7 && args.at(1) == u"rights")
        return rights(args);
    if (args.size() == 4 && args.at(1) == u"deleteuser")
        return deleteUser(args);
    if (args.size() == 6 && args.at(1) == u"outcome")
        return outcome(args);
    if (args.size() == 4 && args.at(1) == u"deleteoutcome")
        return deleteOutcome(args);
    if (args.size() == 6 && args.at(1) == u"pool")
        return pool(args);
    if (args.size() == 4 && args.at(1) == u"deletepool")
        return deletePool(args);
    if (args.size() == 8 && args.at(1) == u"institution")
        return institution(args);
    if (args.size() == 6 && args.at(1) == u"layout")
        return layout(args);
    if (args.size() == 7 && args.at(1) == u"auform")
        return auForm(args);
    std::fprintf(
        stderr, "usage: korven_other_desk common <folder> | write <file> | keepswriting <file> | settings "
                "<file> ratio|display <n> "
                "| key <file> "
                "<type> <booklets> <test> <question> <booklet> <answer> | weight <file> <score type> "
                "<subject> <text> | "
                "student <file> <exam type> <student> <column> <text> | rights <file> <user> <command> "
                "<column> <0|1> | deleteuser <file> <user> | outcome <file> <level> <guid> <name> | "
                "deleteoutcome <file> <guid> | pool <file> <key> <column> <text> | deletepool <file> <key> | "
                "institution <file> <year> <institution> <exam> <field> <text> | "
                "layout <file> <field> <column> <n> | auform <file> <form> <region> <column> <text>\n");
    return 2;
}
