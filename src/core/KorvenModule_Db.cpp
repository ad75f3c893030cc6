// Database files and openers: the common database, the exam databases with their template,
// layout reset and schema upgrade, the learning-outcome bank.

#include "core/KorvenModule.h"

#include "core/DAOModule.h"
#include "core/Db.h"
#include "core/DbFailure.h"
#include "core/Format.h"
#include "core/GenelModule.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Schema.h"
#include "core/SinavKapisi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>

#include <sqlite3.h>

namespace KorvenModule {

namespace {

std::unique_ptr<Db> g_sabit;   // owner of gAnaVeritabani
std::unique_ptr<Db> g_kazanim; // owner of gKazanimBaglanti
int g_kazanimTutan = 0;        // holders of gKazanimBaglanti

const QString kCrLf = QStringLiteral("\r\n");

// The program's own connections close with the application. Qt's register of SQL connections is
// torn down at exit before the program's statics are: a connection still open there (the common
// database of a start cut short at its login, the outcome bank) would close on a register that is
// gone.
void uygulamaBitiyor()
{
    CloseSabitMDB();
    if (gKazanimBaglanti == g_kazanim.get())
        gKazanimBaglanti = nullptr;
    g_kazanim.reset();
    g_kazanimTutan = 0;
}

void uygulamaylaKapansin()
{
    // Each routine is called once, at the end of the application that stands now.
    static QPointer<QCoreApplication> kayitli;
    if (QCoreApplication *app = QCoreApplication::instance(); app && kayitli != app) {
        kayitli = app;
        qAddPostRoutine(&uygulamaBitiyor);
    }
}

long errorNumber(const Db &db)
{
    return db.handle() ? sqlite3_extended_errcode(db.handle()) : 0;
}

void missingTemplateBox(const QString &templatePath)
{
    Genel_Ayarlar::UyariBildir(
        {QStringLiteral("Dosya Yolu : ") + templatePath + kCrLf + QStringLiteral("dosyası bulunamadı.!"),
         vb::Critical, QString()});
}

// SQLite reads a file lazily: a damaged file shows itself only at the first statement, so an
// opener reads the schema once to report it where it is opened.
bool readable(Db &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).isValid();
}

// Why the file at an exam's path cannot be its database, as a sentence; "" when it can. A
// database with tables is taken, however old: the opening brings it up to date. A file another
// connection keeps locked past the wait is named busy, never damaged: an officer told it is
// damaged might put a backup over good data.
QString examFileFault(Db &db, const QString &path, bool opened)
{
    if (QFileInfo(path).isFile() && QFileInfo(path).size() == 0)
        return DbFailure::emptySentence();
    if (!opened || !readable(db))
        return DbFailure::fileSentence(db, path);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")).toInt() == 0)
        return QStringLiteral("Dosyada hiç tablo yok; bu programın bir sınav veritabanı değil.");
    return {};
}

QString programFile(const QString &name)
{
    return gProgramYolu + u'/' + name;
}

QString examFileName(int SinavID)
{
    return QStringLiteral("SINAV") + QStringLiteral("%1").arg(SinavID, 3, 10, QLatin1Char('0'))
           + QStringLiteral(".MDB");
}

QString yearFolder(int yil)
{
    return gProgramYolu + QStringLiteral("/Data/") + QString::number(yil);
}

// The exam's type and year from the common database; turu 0 when there is no such exam.
struct ExamInfo
{
    int turu = 0;
    int yil = 0;
};

ExamInfo examInfo(int SinavID)
{
    ExamInfo info;
    if (!gAnaVeritabani || !gAnaVeritabani->isOpen() || SinavID <= 0)
        return info;
    const DbRows rows = gAnaVeritabani->query(
        QStringLiteral("SELECT Sinavlar.SinavTuru, SabitBilgiler.Yil FROM Sinavlar INNER JOIN SabitBilgiler "
                       "ON Sinavlar.SabitID = SabitBilgiler.SabitID WHERE Sinavlar.SinavID = ?"),
        {SinavID});
    if (rows.isEmpty())
        return info;
    info.turu = rows[0].value(0).toInt() == SINAV_TURU_YGS ? SINAV_TURU_YGS : SINAV_TURU_LYS;
    info.yil = int(Val(rows[0].value(1).toString().trimmed()));
    return info;
}

// What a new exam of the type starts with beyond the template's rows: its own type's standard
// layout as its layout (the template's setting names layout 1, which cannot read an LYS file),
// and group subjects that count their sub-subjects' questions (a template written by an earlier
// version gave Felsefe Grubu 32 against three sub-subjects of 10, which no run could score).
bool newExamSettings(Db &db, int sinavTuru)
{
    const int formId = StandartOptikFormID(sinavTuru);
    return db.write([&] {
        const bool formVar =
            db.scalar(QStringLiteral("SELECT 1 FROM OptikFormlar WHERE FormID = ? AND SinavTuru = ?"),
                      {formId, sinavTuru})
                .isValid();
        if (!db.ok() || (formVar && !GenelDegerYaz(3, formId, &db)))
            return false;
        if (!DAOModule::AlanVarmi(&db, QStringLiteral("Dersler"), QStringLiteral("UstDersID")))
            return true;
        return db.exec(QStringLiteral(
            "UPDATE Dersler SET SoruSayisi = (SELECT SUM(a.SoruSayisi) FROM Dersler a WHERE a.UstDersID = "
            "Dersler.DersID) WHERE EXISTS (SELECT 1 FROM Dersler a WHERE a.UstDersID = Dersler.DersID) "
            "AND SoruSayisi IS NOT (SELECT SUM(a.SoruSayisi) FROM Dersler a WHERE a.UstDersID = "
            "Dersler.DersID)"));
    });
}

// A new exam database: the template copied under a work name of its own, its standard layouts
// reset and the new exam's settings made in the copy, then moved into place, so a failure never
// leaves a half-made file and a second copy of the program creating the same exam at the same
// moment never works on this copy; whichever finishes first provides the file and the other one
// opens it.
bool createExamFile(const QString &path, int sinavTuru)
{
    const QString templatePath = programFile(QStringLiteral("Sinav.mdx"));
    if (!QFileInfo(templatePath).isFile())
        SinavSablonuHazirla();
    if (!QFileInfo(templatePath).isFile()) {
        missingTemplateBox(templatePath);
        return false;
    }
    const QString tmp = path + u'.' + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".yeni");
    if (!QFile::copy(templatePath, tmp)) {
        Genel_Ayarlar::HataBildir(0, QStringLiteral("Şablon kopyalanamadı: ") + path,
                                  QStringLiteral("Open SinavMDB"), true);
        return false;
    }
    QFile::setPermissions(tmp, QFile::permissions(tmp) | QFileDevice::WriteOwner);
    bool ok = false;
    QString why;
    long number = 0;
    {
        Db db;
        ok = db.open(tmp, Db::OpenMode::ReadWrite) && VarsayilanOptikFormlar(db, SINAV_TURU_YGS)
             && VarsayilanOptikFormlar(db, SINAV_TURU_LYS) && newExamSettings(db, sinavTuru);
        why = db.lastError();
        number = errorNumber(db);
    }
    if (ok && !QFile::rename(tmp, path))
        ok = QFileInfo(path).isFile(); // made meanwhile by another copy of the program
    QFile::remove(tmp);
    if (!ok)
        Genel_Ayarlar::HataBildir(
            number,
            why.isEmpty() ? path : Genel_Ayarlar::VeritabaniHatasi(why, QStringLiteral("Open SinavMDB")),
            QStringLiteral("Open SinavMDB"), true);
    return ok;
}

} // namespace

QString SinavMDBYolu(int SinavID)
{
    return SinavMDBYolu(SinavID, gYil);
}

QString SinavMDBYolu(int SinavID, int yil)
{
    GenelModule::KlasorOlustur(yearFolder(yil));
    return SinavMDBDosyasi(SinavID, yil);
}

QString SinavMDBDosyasi(int SinavID, int yil)
{
    return yearFolder(yil) + u'/' + examFileName(SinavID);
}

bool SabitSablonuHazirla()
{
    const QString path = programFile(QStringLiteral("Sabit.mdx"));
    return QFileInfo(path).isFile() || Schema::writeCommonTemplate(path);
}

bool SinavSablonuHazirla()
{
    const QString path = programFile(QStringLiteral("Sinav.mdx"));
    return QFileInfo(path).isFile() || Schema::writeExamTemplate(path);
}

bool OpenSabitMDB()
{
    const QString path = programFile(QStringLiteral("Sabit.mdb"));
    if (!QFileInfo::exists(path)) {
        const QString templatePath = programFile(QStringLiteral("Sabit.mdx"));
        if (!QFileInfo(templatePath).isFile())
            SabitSablonuHazirla();
        if (!QFileInfo(templatePath).isFile()) {
            missingTemplateBox(templatePath);
            return false;
        }
        // A copy that fails because another copy of the program has just made the file is no failure.
        if (!QFile::copy(templatePath, path) && !QFileInfo(path).isFile()) {
            Genel_Ayarlar::HataBildir(0, QStringLiteral("Şablon kopyalanamadı: ") + path,
                                      QStringLiteral("Open SabitMDB (ZOV Module)"), true);
            return false;
        }
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    }
    auto db = std::make_unique<Db>();
    if (!db->open(path, Db::OpenMode::ReadWrite) || !readable(*db)) {
        const QString tag = QStringLiteral("Open SabitMDB (ZOV Module)");
        Genel_Ayarlar::HataBildir(errorNumber(*db), Genel_Ayarlar::VeritabaniHatasi(*db, tag), tag, true);
        return false;
    }
    // Re-opened in place: windows that keep a reference to the common connection stay valid.
    if (g_sabit) {
        db.reset();
        g_sabit->open(path, Db::OpenMode::ReadWrite);
    } else {
        g_sabit = std::move(db);
    }
    gAnaVeritabani = g_sabit.get();
    uygulamaylaKapansin();
    return true;
}

void CloseSabitMDB()
{
    if (gAnaVeritabani == g_sabit.get())
        gAnaVeritabani = nullptr;
    g_sabit.reset();
}

std::unique_ptr<Db> OpenSinavMDB(int SinavID)
{
    return OpenSinavMDB(SinavID, gYil);
}

std::unique_ptr<Db> OpenSinavMDB(int SinavID, int yil)
{
    // A restore still waiting to put exam files back keeps them closed to writing. The reason
    // goes to the window layer's notice box, as every refusal of the openers does.
    const QString kapali = SinavKapisi::kapaliNedeni();
    if (!kapali.isEmpty()) {
        Genel_Ayarlar::UyariBildir({kapali, vb::Exclamation, QStringLiteral("DİKKAT")});
        return nullptr;
    }
    const QString path = SinavMDBYolu(SinavID, yil);
    // Named once in this press or opening: its later parts neither wait for the file again nor
    // name it again.
    if (DbFailure::namedInThisPress(path))
        return nullptr;
    if (!QFileInfo::exists(path)) {
        // Only a real exam of that year gets a file; anything else is simply not there.
        const ExamInfo info = examInfo(SinavID);
        if (info.turu == 0 || info.yil != yil || !createExamFile(path, info.turu))
            return nullptr;
    }
    auto db = std::make_unique<Db>();
    const bool opened = db->open(path, Db::OpenMode::ReadWrite);
    // A file that is not an exam database (empty, another program's, damaged) is named with the
    // reason and left as it is: nothing is written into it.
    const QString fault = examFileFault(*db, path, opened);
    if (!fault.isEmpty()) {
        // Remembered before the box shows: whatever runs while it waits is part of this press.
        DbFailure::named(path);
        Genel_Ayarlar::UyariBildir({QStringLiteral("Sınavın veritabanı dosyası açılamadı:") + kCrLf
                                        + QDir::toNativeSeparators(path) + kCrLf + kCrLf + fault,
                                    vb::Critical, QStringLiteral("DİKKAT")});
        return nullptr;
    }
    int turu = examInfo(SinavID).turu;
    if (turu == 0)
        turu = gSinavTuru == SINAV_TURU_LYS ? SINAV_TURU_LYS : SINAV_TURU_YGS;
    if (!SemaGuncelle(*db, turu))
        Genel_Ayarlar::HataBildir(errorNumber(*db),
                                  Genel_Ayarlar::VeritabaniHatasi(*db, QStringLiteral("Open SinavMDB")),
                                  QStringLiteral("Open SinavMDB"), true);
    return db;
}

std::unique_ptr<Db> SinavMDBOku(int SinavID, int yil)
{
    auto db = std::make_unique<Db>();
    if (!db->open(yearFolder(yil) + u'/' + examFileName(SinavID), Db::OpenMode::ReadOnly))
        return nullptr;
    return db;
}

int StandartOptikFormID(int sinavTuru)
{
    return sinavTuru == SINAV_TURU_YGS ? 1 : 2;
}

bool VarsayilanOptikFormlar(Db &db, int sinavTuru, UcuncuOptikForm ucuncu)
{
    const int layout = StandartOptikFormID(sinavTuru);
    const int turu = layout;
    const QString denseName = Schema::denseLayoutName(turu);
    return db.write([&] {
        if (!db.exec(QStringLiteral("UPDATE OptikFormlar SET FormAd = ?, SinavTuru = ? WHERE FormID = ?"),
                     {Schema::standardLayoutName(turu), turu, layout}))
            return false;
        for (const Schema::LayoutField &f : Schema::standardLayoutFields(layout))
            if (!db.exec(
                    QStringLiteral("UPDATE OptikFormAlanlar SET FormID = ?, AlanAd = ?, AlanBaslama = ?, "
                                   "AlanBitis = ?, AlanSira = ?, DersID = ? WHERE AlanID = ?"),
                    {layout, f.AlanAd, f.AlanBaslama, f.AlanBitis, f.AlanSira, f.DersID, f.AlanID}))
                return false;
        // The layout of the type's own name first, then one under the earlier name.
        const QVariant dense = db.scalar(
            QStringLiteral(
                "SELECT FormID FROM OptikFormlar WHERE SinavTuru = ? AND (FormAd = ? OR FormAd = ?) "
                "ORDER BY FormAd = ? DESC, FormID LIMIT 1"),
            {turu, denseName, Schema::earlierDenseLayoutName(), denseName});
        if (!db.ok())
            return false;
        qint64 formId = 0;
        if (dense.isValid()) {
            formId = dense.toLongLong();
            if (!db.exec(QStringLiteral("UPDATE OptikFormlar SET FormAd = ? WHERE FormID = ?"),
                         {denseName, formId}))
                return false;
            if (ucuncu == UcuncuOptikForm::Koru)
                return true;
            if (!db.exec(QStringLiteral("DELETE FROM OptikFormAlanlar WHERE FormID = ?"), {formId}))
                return false;
        } else {
            // Only the columns every template has: the reset runs before the copy is upgraded, and a
            // template of an earlier version has no SeciliAUID yet (no open-ended form reads as Null).
            if (!db.exec(QStringLiteral("INSERT INTO OptikFormlar (FormAd, SinavTuru) VALUES (?, ?)"),
                         {denseName, turu}))
                return false;
            formId = db.lastInsertId();
        }
        for (const Schema::LayoutField &f : Schema::standardLayoutFields(layout + 2))
            if (!db.exec(
                    QStringLiteral("INSERT INTO OptikFormAlanlar (FormID, AlanAd, AlanBaslama, AlanBitis, "
                                   "AlanSira, DersID) VALUES (?, ?, ?, ?, ?, ?)"),
                    {formId, f.AlanAd, f.AlanBaslama, f.AlanBitis, f.AlanSira, f.DersID}))
                return false;
        return true;
    });
}

bool VarsayilanOptikFormlar(const QString &path, int sinavTuru)
{
    Db db;
    return db.open(path, Db::OpenMode::ReadWrite) && VarsayilanOptikFormlar(db, sinavTuru);
}

bool SorulariNumarala(Db *db, int sinavTuru)
{
    if (!db || !db->isOpen())
        return false;
    if (!db->scalar(QStringLiteral("SELECT 1 FROM Sorular WHERE SoruID < 100000 LIMIT 1")).isValid())
        return false;
    const DbRows subjects = db->query(QStringLiteral(
        "SELECT Dersler.DersID FROM Testler INNER JOIN Dersler ON Dersler.TestID = Testler.TestID "
        "ORDER BY Testler.TestID, Dersler.DersID"));
    for (const DbRow &s : subjects) {
        const int dersId = s.value(0).toInt();
        const DbRows first = db->query(
            QStringLiteral("SELECT SoruID FROM Sorular WHERE DersID = ? ORDER BY SoruID LIMIT 1"), {dersId});
        if (first.isEmpty())
            continue;
        const QString digits = QString::number(sinavTuru)
                               + QStringLiteral("%1").arg(dersId, 2, 10, QLatin1Char('0'))
                               + QStringLiteral("001");
        const qint64 base = digits.toLongLong();
        const qint64 offset = base - first[0].value(0).toLongLong(); // a Null reads as 0
        if (offset != 0
            && !db->exec(QStringLiteral("UPDATE Sorular SET SoruID = SoruID + ? WHERE DersID = ?"),
                         {offset, dersId}))
            return false;
    }
    return true;
}

namespace {

// The steps of the upgrade; each tests its own condition and works inside the savepoint
// SemaGuncelle gives it. False with db.lastError() on failure.
bool answerKeyIndex(Db &db, int sinavTuru, bool &renumbered)
{
    if (DAOModule::IndeksVarmi(&db, QStringLiteral("Sorular"), QStringLiteral("SoruIDKitapcik")))
        return true;
    renumbered = SorulariNumarala(&db, sinavTuru);
    return db.ok()
           && db.exec(QStringLiteral("CREATE UNIQUE INDEX SoruIDKitapcik ON Sorular (SoruID, Kitapcik)"));
}

bool settingsKey(Db &db)
{
    const QString genel = QStringLiteral("GenelDegerler");
    if (!DAOModule::IndeksVarmi(&db, genel, QStringLiteral("PrimaryKey")))
        return true;
    for (const DbIndexInfo &i : db.indexes(genel))
        if (i.name.compare(u"PrimaryKey", Qt::CaseInsensitive) == 0
            && !db.exec(QStringLiteral("DROP INDEX \"") + i.name + u'"'))
            return false;
    if (!DAOModule::AlanEkle(&db, genel, QStringLiteral("AlanIDnew"), DAOModule::dbLong, 1, false, false))
        return false;
    if (!DAOModule::AlanDegerKopyala(&db, genel, QStringLiteral("AlanID"), QStringLiteral("AlanIDnew")))
        return false;
    DAOModule::AlanSil(&db, genel, QStringLiteral("AlanID"));
    DAOModule::AlanAdiDegistir(&db, genel, QStringLiteral("AlanIDnew"), QStringLiteral("AlanID"));
    if (DAOModule::AlanVarmi(&db, genel, QStringLiteral("AlanIDnew"))) {
        db.setLastError(QStringLiteral("GenelDegerler.AlanID değiştirilemedi"));
        return false;
    }
    return db.exec(QStringLiteral("CREATE UNIQUE INDEX PrimaryIndex ON GenelDegerler (AlanID)"));
}

// The column helpers swallow their own errors: a column that could not be made is simply
// missing afterwards and the next opening tries again.
bool newerColumns(Db &db)
{
    const QString ogrenci = QStringLiteral("Ogrenciler");
    if (!DAOModule::AlanVarmi(&db, ogrenci, QStringLiteral("OsymSifre")))
        DAOModule::AlanEkle(&db, ogrenci, QStringLiteral("OsymSifre"), DAOModule::dbText, 20, true, false);
    if (DAOModule::AlanVarmi(&db, ogrenci, QStringLiteral("OsymSifre"))
        && !DAOModule::AlanBoyutuUygunmu(&db, ogrenci, QStringLiteral("OsymSifre"), 20))
        DAOModule::AlanTipiDegistir(&db, ogrenci, QStringLiteral("OsymSifre"), DAOModule::dbText, 20, true);
    if (!DAOModule::AlanVarmi(&db, ogrenci, QStringLiteral("VeliEmail")))
        DAOModule::AlanEkle(&db, ogrenci, QStringLiteral("VeliEmail"), DAOModule::dbText, 100, true, false);
    if (!DAOModule::AlanVarmi(&db, QStringLiteral("OptikFormlar"), QStringLiteral("SeciliAUID")))
        DAOModule::AlanEkle(&db, QStringLiteral("OptikFormlar"), QStringLiteral("SeciliAUID"),
                            DAOModule::dbLong, 1, false, false);
    // The number and identity number a sheet carried when the import stored it under a substitute.
    if (!DAOModule::AlanVarmi(&db, ogrenci, QStringLiteral("KagitNumara")))
        DAOModule::AlanEkle(&db, ogrenci, QStringLiteral("KagitNumara"), DAOModule::dbLong, 1, false, false);
    if (!DAOModule::AlanVarmi(&db, ogrenci, QStringLiteral("KagitTCKimlikNo")))
        DAOModule::AlanEkle(&db, ogrenci, QStringLiteral("KagitTCKimlikNo"), DAOModule::dbText, 20, true,
                            false);
    return true;
}

bool subSubjects(Db &db)
{
    if (DAOModule::AlanVarmi(&db, QStringLiteral("Dersler"), QStringLiteral("UstDersID")))
        return true;
    if (!db.exec(QStringLiteral("ALTER TABLE Dersler ADD COLUMN UstDersID INTEGER CONSTRAINT "
                                "FK_Dersler_DersID_Dersler_UstDersID REFERENCES Dersler (DersID)")))
        return false;
    for (const Schema::StandardSubject &s : Schema::standardSubjects()) {
        if (s.UstDersID == 0)
            continue;
        // A sub-subject whose number exists already stays as it is.
        if (!db.exec(QStringLiteral(
                         "INSERT INTO Dersler (DersID, TestID, DersKod, DersAd, SoruSayisi, DersAOrt, "
                         "DersSSap, DersAOrt2, DersSSap2, UstDersID) SELECT ?, ?, ?, ?, ?, 0, 0, 0, 0, ? "
                         "WHERE NOT EXISTS (SELECT 1 FROM Dersler WHERE DersID = ?)"),
                     {s.DersID, s.TestID, s.DersKod, s.DersAd, s.SoruSayisi, s.UstDersID, s.DersID}))
            return false;
    }
    return true;
}

// Open-ended regions were stored without a key of their own (SQLite's rowid, which a VACUUM may
// renumber and a new row may take again). The table is made anew with `BolgeID`, each region
// keeping its rowid as its number, so their stored order stays.
bool regionKey(Db &db)
{
    const QString bolgeler = QStringLiteral("AcikUcluSorular");
    if (!db.tableExists(bolgeler) || DAOModule::AlanVarmi(&db, bolgeler, QStringLiteral("BolgeID")))
        return true;
    const QString eski = QStringLiteral("korven_eski_AcikUcluSorular");
    QStringList eskiSutunlar;
    for (const DbColumnInfo &c : db.columns(bolgeler))
        eskiSutunlar << c.name;
    if (!db.exec(QStringLiteral("ALTER TABLE AcikUcluSorular RENAME TO ") + eski)
        || !Schema::createExamActivationTable(db, bolgeler))
        return false;
    QStringList sutunlar;
    for (const DbColumnInfo &c : db.columns(bolgeler))
        if (eskiSutunlar.contains(c.name, Qt::CaseInsensitive))
            sutunlar << u'"' + c.name + u'"';
    const QString liste = sutunlar.join(QStringLiteral(", "));
    return db.exec(QStringLiteral("INSERT INTO AcikUcluSorular (BolgeID, ") + liste
                   + QStringLiteral(") SELECT rowid, ") + liste + QStringLiteral(" FROM ") + eski
                   + QStringLiteral(" ORDER BY rowid"))
           && db.exec(QStringLiteral("DROP TABLE ") + eski);
}

// Whether any step has work to do; the tests are the steps' own conditions and only read.
bool upgradeNeeded(Db &db)
{
    const QString ogrenci = QStringLiteral("Ogrenciler");
    return !DAOModule::IndeksVarmi(&db, QStringLiteral("Sorular"), QStringLiteral("SoruIDKitapcik"))
           || DAOModule::IndeksVarmi(&db, QStringLiteral("GenelDegerler"), QStringLiteral("PrimaryKey"))
           || !DAOModule::AlanBoyutuUygunmu(&db, ogrenci, QStringLiteral("OsymSifre"), 20)
           || !DAOModule::AlanVarmi(&db, ogrenci, QStringLiteral("VeliEmail"))
           || !DAOModule::AlanVarmi(&db, ogrenci, QStringLiteral("KagitNumara"))
           || !DAOModule::AlanVarmi(&db, ogrenci, QStringLiteral("KagitTCKimlikNo"))
           || !DAOModule::AlanVarmi(&db, QStringLiteral("OptikFormlar"), QStringLiteral("SeciliAUID"))
           || !DAOModule::AlanVarmi(&db, QStringLiteral("Dersler"), QStringLiteral("UstDersID"))
           || (db.tableExists(QStringLiteral("AcikUcluSorular"))
               && !DAOModule::AlanVarmi(&db, QStringLiteral("AcikUcluSorular"), QStringLiteral("BolgeID")));
}

} // namespace

bool SemaGuncelle(Db &db, int sinavTuru)
{
    // An up-to-date database is left without taking the write lock: another connection of
    // this program may be in the middle of its own transaction on the same file, and an
    // opening that only reads must neither wait for it nor fail because of it.
    if (!upgradeNeeded(db))
        return true;
    // Each step runs in a savepoint of one outer transaction: a failing step is undone alone,
    // the steps before it are kept, and the file is synced once instead of once per step.
    Transaction outer(db);
    if (!outer.isActive())
        return false;
    bool renumbered = false;
    bool ok = true;
    const std::function<bool()> steps[] = {
        [&] { return answerKeyIndex(db, sinavTuru, renumbered); },
        [&] { return settingsKey(db); },
        [&] { return newerColumns(db); },
        [&] { return subSubjects(db); },
        [&] { return regionKey(db); },
    };
    for (std::size_t i = 0; i < std::size(steps) && ok; ++i) {
        Transaction tx(db);
        if (!tx.isActive() || !steps[i]() || !tx.commit()) {
            if (i == 0)
                renumbered = false; // the renumbering was undone with its step
            ok = false;
        }
    }
    const QString error = db.lastError();
    if (!outer.commit())
        return false;
    db.setLastError(ok ? QString() : error);
    if (renumbered)
        Genel_Ayarlar::UyariBildir(
            {QStringLiteral("Cevap Anahtarınız güncellendi. Lütfen cevap anahtarınızı kontrol ediniz."),
             vb::OKOnly | vb::Information, QStringLiteral("UYARI")});
    return ok;
}

bool TabloOlustur(Db &db, const QString &table)
{
    return Schema::createExamActivationTable(db, table);
}

namespace {
bool createInFile(const QString &path, const QString &table)
{
    Db db;
    return db.open(path, Db::OpenMode::ReadWrite) && TabloOlustur(db, table);
}
} // namespace

bool TabloOlusturLYSSabitPuan(const QString &path)
{
    return createInFile(path, QStringLiteral("LYSSabitPuan"));
}

bool TabloOlusturAcikUcluSorular(const QString &path)
{
    return createInFile(path, QStringLiteral("AcikUcluSorular"));
}

bool TabloOlusturAcikUcluCevaplar(const QString &path)
{
    return createInFile(path, QStringLiteral("AcikUcluCevaplar"));
}

bool TabloOlusturOptikDosyalarAU(const QString &path)
{
    return createInFile(path, QStringLiteral("OptikDosyalarAU"));
}

bool TabloOlusturCevaplarAU(const QString &path)
{
    return createInFile(path, QStringLiteral("CevaplarAU"));
}

bool TabloOlusturFormlarAU(const QString &path)
{
    return createInFile(path, QStringLiteral("FormlarAU"));
}

QString KazanimMDBYolu()
{
    return gKazanimYolu.isEmpty() ? programFile(QStringLiteral("KAZANIM.MDB")) : gKazanimYolu;
}

// The bank is one connection for the whole program, held by a count of leases: the editor, the
// picker and every analysis run each hold one, so one window closing never takes the connection
// from another.
bool OpenKazanimMdb()
{
    if (g_kazanim && gKazanimBaglanti == g_kazanim.get()) {
        ++g_kazanimTutan;
        return true;
    }
    const QString path = KazanimMDBYolu();
    if (!QFileInfo::exists(path)) {
        const QString templatePath = programFile(QStringLiteral("KAZANIM.MDX"));
        QString why;
        if (!QFileInfo(templatePath).isFile() && !Schema::writeOutcomeTemplate(templatePath, &why))
            Genel_Ayarlar::VeritabaniHatasi(why, QStringLiteral("OpenKazanimMdb"));
        if (!QFileInfo(templatePath).isFile()) {
            missingTemplateBox(templatePath);
            return false;
        }
        if (!QFile::copy(templatePath, path)) {
            Genel_Ayarlar::HataBildir(0, QStringLiteral("Şablon kopyalanamadı: ") + path,
                                      QStringLiteral("OpenKazanimMdb"), true);
            return false;
        }
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    }
    auto db = std::make_unique<Db>();
    if (!db->open(path, Db::OpenMode::ReadWrite) || !readable(*db)) {
        Genel_Ayarlar::HataBildir(errorNumber(*db),
                                  Genel_Ayarlar::VeritabaniHatasi(*db, QStringLiteral("OpenKazanimMdb")),
                                  QStringLiteral("OpenKazanimMdb"), true);
        return false;
    }
    g_kazanim = std::move(db);
    gKazanimBaglanti = g_kazanim.get();
    g_kazanimTutan = 1;
    uygulamaylaKapansin();
    return true;
}

void CloseKazanimMdb()
{
    if (g_kazanimTutan <= 0)
        return;
    if (--g_kazanimTutan > 0)
        return;
    if (gKazanimBaglanti == g_kazanim.get())
        gKazanimBaglanti = nullptr;
    g_kazanim.reset();
}

int KazanimBaglantiTutanSayisi()
{
    return g_kazanimTutan;
}

KazanimBaglantisi::KazanimBaglantisi()
    : m_acik(OpenKazanimMdb())
{}

KazanimBaglantisi::~KazanimBaglantisi()
{
    if (m_acik)
        CloseKazanimMdb();
}

bool DosyaAcilabilir(const QString &DosyaYolu)
{
    if (DosyaYolu.trimmed().isEmpty() || !QFileInfo(DosyaYolu).isFile())
        return false;
    QFile f(DosyaYolu);
    return f.open(QIODevice::ReadOnly);
}

} // namespace KorvenModule
