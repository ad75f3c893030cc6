/*
 * Builds the tables of the program's SQLite databases from definitions held in code, and writes
 * new database files with their starting rows. Lists of TableDef go to createAll, which turns them
 * into CREATE statements. The template writers hand writeTemplate a fill function that creates the
 * tables before it inserts rows, and the finished file is then moved into place. The same column
 * texts are read back by buildWidths to answer columnWidth, so the way textColumn writes a column
 * and the pattern that reads it must change together.
 */
#include "core/Schema.h"

#include "core/Clock.h"
#include "core/Db.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace Schema {

namespace {

// AUTOINCREMENT makes SQLite never hand out a number again, even after the row with the highest
// one is deleted.
QString autoKey(const QString &name)
{
    return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
}

// For tables whose rows are normally inserted with their number. If an insert leaves it out,
// SQLite takes the highest number present plus one, so the number of a deleted last row can come
// back.
QString fixedKey(const QString &name)
{
    return name + QStringLiteral(" INTEGER PRIMARY KEY");
}

// INTEGER is an affinity in SQLite, not a check: a 2.75 written here stays 2.75, and text that is
// no number stays text.
QString intCol(const QString &name)
{
    return name + QStringLiteral(" INTEGER");
}

QString realCol(const QString &name)
{
    return name + QStringLiteral(" REAL");
}

// IF NOT EXISTS leaves a table that is already there as it stands, so a column added to a
// definition does not reach existing databases this way. Names go into the SQL unquoted; one that
// needs quoting must bring its own.
QString tableSql(const QString &table, const QStringList &columns)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table + QStringLiteral(" (")
           + columns.join(QStringLiteral(", ")) + QStringLiteral(")");
}

struct TableDef
{
    QString name;
    // Each entry is the column's name, its type and its constraints, in table order. examTables
    // replaces an entry by its position, and buildWidths reads the name and width from the start
    // of the text.
    QStringList columns;
    QStringList indexes; // full CREATE INDEX statements
};

// Tables are created in list order, each followed by its own indexes, and the first statement that
// fails ends the work with false. The template fill functions reach this from inside
// writeTemplate's db.write, so the write here may be a nested one.
bool createAll(Db &db, const QList<TableDef> &defs)
{
    return db.write([&] {
        for (const TableDef &def : defs) {
            if (!db.exec(tableSql(def.name, def.columns)))
                return false;
            for (const QString &index : def.indexes)
                if (!db.exec(index))
                    return false;
        }
        return true;
    });
}

// The Kurumlar entry must keep KurumKod as its second column, because examTables swaps that
// position for a text column. placeTables picks three of these tables by name, so a change to one
// of them here also changes new exam databases.
QList<TableDef> commonTables()
{
    return {
        {QStringLiteral("SabitBilgiler"),
         {autoKey(u"SabitID"_s), textColumn(u"Yil"_s, 10), intCol(u"KurumID"_s), textColumn(u"Mudur"_s, 100),
          textColumn(u"MudurYardimci"_s, 100), textColumn(u"Adres"_s, 255), textColumn(u"SMS_User"_s, 100),
          textColumn(u"SMS_Password"_s, 100), textColumn(u"Ulke_Kodu"_s, 10), intCol(u"GSM_Prefix"_s),
          intCol(u"GSM_Number"_s), intCol(u"SMS_Paket"_s)},
         {}},
        {QStringLiteral("Kurumlar"),
         {fixedKey(u"KurumID"_s), intCol(u"KurumKod"_s), textColumn(u"KurumAd"_s, 150), intCol(u"IlceID"_s)},
         {}},
        {QStringLiteral("Iller"), {fixedKey(u"IlID"_s), intCol(u"IlKod"_s), textColumn(u"IlAd"_s, 50)}, {}},
        {QStringLiteral("Ilceler"),
         {fixedKey(u"IlceID"_s), intCol(u"IlID"_s), textColumn(u"IlceAd"_s, 50)},
         {}},
        {QStringLiteral("Sinavlar"),
         {autoKey(u"SinavID"_s), intCol(u"SabitID"_s), textColumn(u"SinavKod"_s, 10),
          textColumn(u"SinavAd"_s, 100), textColumn(u"SinavTarih"_s, 10), intCol(u"SinavTuru"_s)},
         {}},
        {QStringLiteral("Kullanici"),
         {textColumn(u"KullaniciAdi"_s, 50), textColumn(u"KullaniciSifre"_s, 255),
          textColumn(u"KullaniciProgram"_s, 100), textColumn(u"KullaniciProgramKodu"_s, 10),
          intCol(u"KullaniciOkuma"_s), intCol(u"KullaniciYazma"_s), intCol(u"KullaniciGizli"_s)},
         {}},
        {QStringLiteral("SoruTurleri"),
         {autoKey(u"SoruTurID"_s), textColumn(u"SoruTurKod"_s, 20), textColumn(u"SoruTurAd"_s, 100)},
         {}},
        {QStringLiteral("RaporDegerler"),
         {textColumn(u"RaporAd"_s, 100), textColumn(u"BilgisayarAd"_s, 100), realCol(u"SolBosluk"_s),
          realCol(u"SagBosluk"_s), realCol(u"UstBosluk"_s), realCol(u"AltBosluk"_s)},
         {}},
        {QStringLiteral("SMSLog"),
         {textColumn(u"KayitID"_s, 50), textColumn(u"SessionID"_s, 100), textColumn(u"MesajTuru"_s, 20),
          intCol(u"MesajMethod"_s), textColumn(u"Tarih"_s, 19), intCol(u"MesajSayisi"_s),
          intCol(u"ProgramKodu"_s), textColumn(u"AktifKurum"_s, 20), intCol(u"AktifDonem"_s),
          textColumn(u"Sonuc"_s, 10)},
         {}},
        {QStringLiteral("SMSDetay"),
         {textColumn(u"SessionID"_s, 100), textColumn(u"OgrNo"_s, 20), textColumn(u"Ad"_s, 50),
          textColumn(u"Soyad"_s, 50), textColumn(u"Sinif"_s, 20), textColumn(u"VeliStatu"_s, 20),
          textColumn(u"Telefon"_s, 20), textColumn(u"Mesaj"_s, 255), textColumn(u"Sonuc"_s, 10)},
         {}},
    };
}

// Institution, province and district tables are the same in both databases.
QList<TableDef> placeTables()
{
    const QList<TableDef> all = commonTables();
    QList<TableDef> out;
    // The names are compared exactly. A table renamed in commonTables but not here would drop out
    // of the exam database without an error.
    for (const TableDef &def : all)
        if (def.name == u"Kurumlar" || def.name == u"Iller" || def.name == u"Ilceler")
            out.append(def);
    return out;
}

// The optional tables of activationTables are not part of this list; they are created by calls of
// their own.
QList<TableDef> examTables()
{
    QList<TableDef> defs;
    // The table has no primary key; the unique index is what keeps one row for each setting
    // number, and it makes an insert of a number already present fail.
    defs.append(
        {QStringLiteral("GenelDegerler"),
         {intCol(u"AlanID"_s), textColumn(u"AlanAd"_s, 100), textColumn(u"AlanDeger"_s, 255)},
         {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS PrimaryIndex ON GenelDegerler (AlanID)")}});
    // The exam's copy of the institution keeps its code as text (digits), as the import and
    // the institution form write it; province and district tables are the common ones.
    for (TableDef def : placeTables()) {
        // Position 1 is KurumKod in commonTables. The loop variable is a copy, so the common
        // definition keeps its number column.
        if (def.name == u"Kurumlar")
            def.columns[1] = textColumn(u"KurumKod"_s, 20);
        defs.append(def);
    }
    defs.append({QStringLiteral("Testler"),
                 {fixedKey(u"TestID"_s), textColumn(u"TestKod"_s, 20), textColumn(u"TestAd"_s, 100),
                  intCol(u"SinavTuru"_s)},
                 {}});
    // UstDersID points to another row of the same table. A subject without a parent holds NULL
    // there, which satisfies the reference.
    defs.append(
        {QStringLiteral("Dersler"),
         {fixedKey(u"DersID"_s), intCol(u"TestID"_s),
          QStringLiteral("UstDersID INTEGER CONSTRAINT FK_Dersler_DersID_Dersler_UstDersID "
                         "REFERENCES Dersler (DersID)"),
          textColumn(u"DersKod"_s, 20), textColumn(u"DersAd"_s, 100), intCol(u"SoruSayisi"_s),
          realCol(u"DersAOrt"_s), realCol(u"DersSSap"_s), realCol(u"DersAOrt2"_s), realCol(u"DersSSap2"_s)},
         {}});
    defs.append({QStringLiteral("PuanTipler"),
                 {fixedKey(u"PuanTipID"_s), textColumn(u"PuanTipKod"_s, 20), textColumn(u"PuanTipAd"_s, 100),
                  intCol(u"SinavTuru"_s), realCol(u"TabanPuan"_s), realCol(u"EnBuyukPuan"_s),
                  realCol(u"EnKucukPuan"_s)},
                 {}});
    defs.append({QStringLiteral("Katsayilar"),
                 {autoKey(u"KatsayiID"_s), intCol(u"PuanTipID"_s), intCol(u"DersID"_s), realCol(u"Deger"_s)},
                 {}});
    defs.append({QStringLiteral("OptikFormlar"),
                 {autoKey(u"FormID"_s), textColumn(u"FormAd"_s, 100), intCol(u"SinavTuru"_s),
                  intCol(u"SeciliAUID"_s)},
                 {}});
    defs.append(
        {QStringLiteral("OptikFormAlanlar"),
         {autoKey(u"AlanID"_s), intCol(u"FormID"_s), textColumn(u"AlanAd"_s, 100), intCol(u"AlanBaslama"_s),
          intCol(u"AlanBitis"_s), intCol(u"AlanSira"_s), intCol(u"DersID"_s)},
         {}});
    defs.append(
        {QStringLiteral("OptikDosyalar"),
         {fixedKey(u"OptikDosyaID"_s), textColumn(u"OptikDosyaYol"_s, 255), intCol(u"IlID"_s),
          intCol(u"IlceID"_s), intCol(u"KurumID"_s), textColumn(u"Sinif"_s, 20), intCol(u"SinavGrubu"_s)},
         {}});
    defs.append({QStringLiteral("Konular"),
                 {autoKey(u"KonuID"_s), intCol(u"DersID"_s), textColumn(u"KonuKod"_s, 30),
                  textColumn(u"KonuAd"_s, 255)},
                 {}});
    // The unique index lets a SoruID appear once in each booklet: (5, 1) and (5, 2) can stand
    // together, a second (5, 1) is refused. CevapID is the row's own key although it is declared
    // last.
    defs.append(
        {QStringLiteral("Sorular"),
         {intCol(u"SoruID"_s), intCol(u"Kitapcik"_s), intCol(u"DersID"_s), intCol(u"SiraNo"_s),
          textColumn(u"Cevap"_s, 5), intCol(u"KonuID"_s), intCol(u"SoruTurID"_s),
          textColumn(u"KazanimlarIDs"_s, 255), autoKey(u"CevapID"_s)},
         {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS SoruIDKitapcik ON Sorular (SoruID, Kitapcik)")}});
    defs.append(
        {QStringLiteral("Ogrenciler"),
         {autoKey(u"OgrenciID"_s), intCol(u"KurumID"_s), intCol(u"Numara"_s), textColumn(u"Ad"_s, 50),
          textColumn(u"Soyad"_s, 50), textColumn(u"Sinif"_s, 10), textColumn(u"Sube"_s, 10),
          textColumn(u"TCKimlikNo"_s, 20), textColumn(u"Cinsiyet"_s, 5), textColumn(u"CepTelefon"_s, 20),
          textColumn(u"VeliCepTelefon"_s, 20), textColumn(u"OkulAd"_s, 100), textColumn(u"VeliEmail"_s, 100),
          textColumn(u"OsymSifre"_s, 20), intCol(u"KagitNumara"_s), textColumn(u"KagitTCKimlikNo"_s, 20)},
         {}});
    // The index speeds up finding a student's answers in a subject, but it is not unique: the
    // table itself accepts two rows for the same student and subject, so whoever writes here must
    // replace the old row.
    defs.append(
        {QStringLiteral("Cevaplar"),
         {intCol(u"OgrenciID"_s), intCol(u"DersID"_s), textColumn(u"Cevaplar"_s, 255), intCol(u"Kitapcik"_s),
          intCol(u"KitapcikYok"_s), intCol(u"Dogru"_s), intCol(u"Yanlis"_s), intCol(u"Bos"_s),
          realCol(u"Net"_s), realCol(u"NetYuzde"_s)},
         {QStringLiteral("CREATE INDEX IF NOT EXISTS OgrenciIDDersID ON Cevaplar (OgrenciID, DersID)")}});
    // As with Cevaplar, the index does not stop a second row for the same student and score type.
    defs.append({QStringLiteral("Puanlar"),
                 {intCol(u"OgrenciID"_s), intCol(u"PuanTipID"_s), realCol(u"Puan"_s), intCol(u"SiraSinif"_s),
                  intCol(u"SiraKurum"_s)},
                 {QStringLiteral(
                     "CREATE INDEX IF NOT EXISTS OgrenciIDPuanTipID ON Puanlar (OgrenciID, PuanTipID)")}});
    return defs;
}

// Tables an exam database gets apart from its template: fillExamTemplate does not create them. A
// table added, renamed or removed here needs the same change in examActivationTables, which lists
// the names by hand.
QList<TableDef> activationTables()
{
    return {
        {QStringLiteral("LYSSabitPuan"),
         {intCol(u"ogrenciID"_s), textColumn(u"TcKimlikNo"_s, 11), textColumn(u"Puan1"_s, 10),
          textColumn(u"Puan2"_s, 10), textColumn(u"Puan3"_s, 10), textColumn(u"Puan4"_s, 10),
          textColumn(u"Puan5"_s, 10), textColumn(u"Puan6"_s, 10)},
         {}},
        // A region keeps its number for good (never handed out again), so that a save that changes
        // one region finds it whatever another desk did to the form meanwhile.
        {QStringLiteral("AcikUcluSorular"),
         {autoKey(u"BolgeID"_s), intCol(u"DersID"_s), intCol(u"TestID"_s), intCol(u"FormID"_s),
          textColumn(u"DersAd"_s, 100), intCol(u"AlanBaslama"_s), intCol(u"AlanBitis"_s)},
         {}},
        {QStringLiteral("AcikUcluCevaplar"),
         {intCol(u"CevapID"_s), intCol(u"DersID"_s), intCol(u"SoruID"_s), intCol(u"KonuID"_s),
          intCol(u"Kitapcik"_s), intCol(u"SiraNo"_s), textColumn(u"Cevap"_s, 50), intCol(u"SoruTurID"_s),
          intCol(u"KazanimID"_s)},
         {}},
        {QStringLiteral("OptikDosyalarAU"),
         {intCol(u"optikDosyaID"_s), textColumn(u"optikDosyaYol"_s, 255), intCol(u"IlID"_s),
          intCol(u"IlceID"_s), intCol(u"KurumID"_s), textColumn(u"Sinif"_s, 10), intCol(u"SinavGrubu"_s)},
         {}},
        {QStringLiteral("CevaplarAU"),
         {intCol(u"CevapID"_s), intCol(u"OgrenciID"_s), intCol(u"DersID"_s), textColumn(u"Cevaplar"_s, 255),
          intCol(u"Dogru"_s), intCol(u"Yanlis"_s), intCol(u"Bos"_s), intCol(u"Net"_s), intCol(u"NetYuzde"_s),
          intCol(u"Kitapcik"_s), textColumn(u"KitapcikYok"_s, 1)},
         {}},
        {QStringLiteral("FormlarAU"), {intCol(u"FormID"_s), textColumn(u"FormAdi"_s, 50)}, {}},
    };
}

// Fills the province and district tables and adds one institution, for the common and the exam
// template alike. The tables must exist already. A province's plate number serves as both its key
// and its code.
bool insertPlaces(Db &db)
{
    // Districts are numbered in one run across all provinces: if the first province has 3, they
    // get 1 to 3 and the next province starts at 4. The numbers therefore depend on the order of
    // provinces(); a district put in the middle shifts all later ones, and a database written
    // before the change would no longer agree with a new one.
    int ilceId = 0;
    for (const Province &p : provinces()) {
        if (!db.exec(QStringLiteral("INSERT INTO Iller (IlID, IlKod, IlAd) VALUES (?, ?, ?)"),
                     {p.plate, p.plate, p.name}))
            return false;
        for (const QString &d : p.districts)
            if (!db.exec(QStringLiteral("INSERT INTO Ilceler (IlceID, IlID, IlceAd) VALUES (?, ?, ?)"),
                         {++ilceId, p.plate, d}))
                return false;
    }
    // The institution starts in the capital's central district; the institution form changes it.
    const QVariant ilce =
        db.scalar(QStringLiteral("SELECT IlceID FROM Ilceler WHERE IlID = 6 AND IlceAd = ?"),
                  {QStringLiteral("Çankaya")});
    // The institution gets number 1, which the SabitBilgiler row of the common template refers to.
    // Its code 0 is kept as a number in the common database and becomes the text '0' in the exam's
    // text column. If the district query gave no valid answer, district 1 is used.
    return db.exec(
        QStringLiteral("INSERT INTO Kurumlar (KurumID, KurumKod, KurumAd, IlceID) VALUES (1, 0, ?, ?)"),
        {QStringLiteral("KURUM ADI"), ilce.isValid() ? ilce.toInt() : 1});
}

// Its result is false in every case, so a caller can set the message and return in one statement.
// A null error pointer is accepted and the message is then dropped.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Builds a database at a temporary name and moves it into place.
bool writeTemplate(const QString &path, QString *error, const std::function<bool(Db &)> &fill)
{
    // The temporary file lies beside the target, so the final rename stays within one folder.
    const QString tmp = path + QStringLiteral(".yeni");
    // A file left by an interrupted attempt would already hold tables and rows, and the inserts
    // with fixed numbers would collide with them.
    QFile::remove(tmp);
    {
        // The enclosing block ends the Db object's life before the file is renamed.
        Db db;
        if (!db.open(tmp, Db::OpenMode::ReadWriteCreate))
            return fail(error, db.lastError());
        if (!db.write([&] { return fill(db); })) {
            // The message is copied before the connection is closed, so it does not depend on what
            // closing does to the last error.
            const QString why = db.lastError();
            db.close();
            QFile::remove(tmp);
            return fail(error, why);
        }
    }
    // QFile::rename does not overwrite, so an existing file has to go first. This point is reached
    // only after the fill has succeeded; a failure while filling leaves the earlier file as it
    // was.
    QFile::remove(path);
    if (!QFile::rename(tmp, path)) {
        QFile::remove(tmp);
        return fail(error, QStringLiteral("Dosya yazılamadı: %1").arg(path));
    }
    return true;
}

// Gives the label stored beside a setting's number. The numbers have gaps (12, and everything
// between 19 and 1001), and a number without a case gets an empty label, so a new entry in
// fillExamTemplate's list needs one here too.
QString settingName(int id)
{
    switch (id) {
    case 1: return QStringLiteral("Sınıf Seviyesi");
    case 2: return QStringLiteral("Kitapçık Sayısı");
    case 3: return QStringLiteral("Optik Form");
    case 4: return QStringLiteral("Cevap Seçeneği");
    case 5: return QStringLiteral("Kaç yanlış bir doğru götürür");
    case 6: return QStringLiteral("Kurum Data Yolu");
    case 7: return QStringLiteral("Hesaplama Şekli");
    case 8: return QStringLiteral("A.Ort. ve S.Sapma Hesapla");
    case 9: return QStringLiteral("En Büyük ve En Küçük Puan Hesapla");
    case 10: return QStringLiteral("Puanların Gösterilmesi");
    case 11: return QStringLiteral("Yabancı Dil Sınavı");
    case 13: return QStringLiteral("Öğrencileri getirme şekli");
    case 14: return QStringLiteral("Kurum Eşleştirme Şekli");
    case 15: return QStringLiteral("Sonuçları Kuruma aktar");
    case 16: return QStringLiteral("Aktarılacak Sınav No");
    case 17: return QStringLiteral("YGS Bağlantı Şekli");
    case 18: return QStringLiteral("YGS Eşleştirme Şekli");
    case 19: return QStringLiteral("Seçili Açık Uçlu Form");
    case 1001: return QStringLiteral("Sınıf Karşılaştırma En Az Puan Değeri");
    case 1002: return QStringLiteral("CevapOptikDosyaYolu");
    case 1003: return QStringLiteral("Net Karşılaştırma Yüzde Değeri");
    case 1004: return QStringLiteral("Değerlendirilecek Sınav Sayısı");
    default: return {};
    }
}

// Defaults of a new exam: one booklet, layout 1, five options, four wrong answers cancel one.
QString settingDefault(int id)
{
    switch (id) {
    case 2: return QStringLiteral("1");
    case 3: return QStringLiteral("1");
    case 4: return QStringLiteral("5");
    case 5: return QStringLiteral("4");
    // Settings 6 and 1002 have cases of their own so that they start empty; without them they
    // would fall to the "0" below.
    case 6: return QString();
    case 7: return QStringLiteral("1");
    case 8: return QStringLiteral("1");
    case 9: return QStringLiteral("1");
    case 15: return QStringLiteral("1");
    case 1001: return QStringLiteral("300");
    case 1002: return QString();
    case 1003: return QStringLiteral("50");
    case 1004: return QStringLiteral("99");
    // Settings without a case, such as 1, 10 or 13, start as "0".
    default: return QStringLiteral("0");
    }
}

// The layout number is used twice, as the form's key and as its SinavTuru, so form 1 belongs to
// type 1 and form 2 to type 2. Explicit numbers are allowed in an AUTOINCREMENT column; forms
// added later without a number go on from 3.
bool insertLayouts(Db &db)
{
    for (int layout = 1; layout <= 2; ++layout) {
        if (!db.exec(
                QStringLiteral(
                    "INSERT INTO OptikFormlar (FormID, FormAd, SinavTuru, SeciliAUID) VALUES (?, ?, ?, 0)"),
                {layout, standardLayoutName(layout), layout}))
            return false;
        // AlanID is the table's primary key and comes from the standard list, so the fields of the
        // two layouts must not share a number: a repeat would make the insert fail and with it the
        // whole template.
        for (const LayoutField &f : standardLayoutFields(layout))
            if (!db.exec(QStringLiteral(
                             "INSERT INTO OptikFormAlanlar (AlanID, FormID, AlanAd, AlanBaslama, AlanBitis, "
                             "AlanSira, DersID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {f.AlanID, layout, f.AlanAd, f.AlanBaslama, f.AlanBitis, f.AlanSira, f.DersID}))
                return false;
    }
    return true;
}

// Each step returns false at its first failed insert, on which writeTemplate removes the temporary
// file; a half-filled template never reaches the target path.
bool fillExamTemplate(Db &db)
{
    if (!createExamTables(db) || !insertPlaces(db))
        return false;
    // Number 12 is left out, as in settingName. Each number may stand here once, since the index
    // on AlanID refuses a repeat.
    static const int settings[] = {1,  2,  3,  4,  5,  6,  7,  8,    9,    10,   11,
                                   13, 14, 15, 16, 17, 18, 19, 1001, 1002, 1003, 1004};
    for (int id : settings)
        if (!db.exec(QStringLiteral("INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (?, ?, ?)"),
                     {id, settingName(id), settingDefault(id)}))
            return false;
    // The two arrays run in parallel and are read at t - 1, so both need an entry for each test
    // number.
    static const char16_t *const testKod[] = {u"YGS", u"LYS1", u"LYS2", u"LYS3", u"LYS4", u"LYS5"};
    static const char16_t *const testAd[] = {u"YGS", u"LYS-1", u"LYS-2", u"LYS-3", u"LYS-4", u"LYS-5"};
    // Test 1 is YGS with SinavTuru 1; the others get 2. For t = 2 the row is (2, LYS1, LYS-1, 2).
    for (int t = 1; t <= 6; ++t)
        if (!db.exec(
                QStringLiteral(
                    "INSERT INTO Testler (TestID, TestKod, TestAd, SinavTuru) VALUES (?, ?, ?, ?)"),
                {t, QString::fromUtf16(testKod[t - 1]), QString::fromUtf16(testAd[t - 1]), t == 1 ? 1 : 2}))
            return false;
    // A UstDersID of 0 means no parent and is written as NULL, since a 0 would point to a subject
    // numbered 0. Where SQLite enforces foreign keys, a parent has to come before its children in
    // standardSubjects().
    for (const StandardSubject &s : standardSubjects())
        if (!db.exec(QStringLiteral(
                         "INSERT INTO Dersler (DersID, TestID, UstDersID, DersKod, DersAd, SoruSayisi, "
                         "DersAOrt, DersSSap, DersAOrt2, DersSSap2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {s.DersID, s.TestID, s.UstDersID ? QVariant(s.UstDersID) : QVariant(), s.DersKod,
                      s.DersAd, s.SoruSayisi, s.DersAOrt, s.DersSSap, s.DersAOrt2, s.DersSSap2}))
            return false;
    // The code is written as the name too, and TabanPuan starts at 0.
    for (const StandardScoreType &p : standardScoreTypes())
        if (!db.exec(QStringLiteral(
                         "INSERT INTO PuanTipler (PuanTipID, PuanTipKod, PuanTipAd, SinavTuru, TabanPuan, "
                         "EnBuyukPuan, EnKucukPuan) VALUES (?, ?, ?, ?, 0, ?, ?)"),
                     {p.PuanTipID, p.PuanTipKod, p.PuanTipKod, p.SinavTuru, p.EnBuyukPuan, p.EnKucukPuan}))
            return false;
    // KatsayiID is left out, so SQLite numbers the weights in the order of the list.
    for (const StandardWeight &w : standardWeights())
        if (!db.exec(QStringLiteral("INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (?, ?, ?)"),
                     {w.PuanTipID, w.DersID, w.Deger}))
            return false;
    return insertLayouts(db);
}

bool fillCommonTemplate(Db &db)
{
    // insertPlaces also creates institution 1, which the SabitBilgiler row at the end names.
    if (!createCommonTables(db) || !insertPlaces(db))
        return false;
    // The usual levels of a question, so that the answer key can be tagged from the first day.
    static const char16_t *const soruTurleri[][2] = {
        {u"BLG", u"Bilgi"}, {u"KVR", u"Kavrama"}, {u"UYG", u"Uygulama"}, {u"ANL", u"Analiz"}};
    for (const auto &t : soruTurleri)
        if (!db.exec(QStringLiteral("INSERT INTO SoruTurleri (SoruTurKod, SoruTurAd) VALUES (?, ?)"),
                     {QString::fromUtf16(t[0]), QString::fromUtf16(t[1])}))
            return false;
    // The year the template is made in; the new-exam dialog adds later years.
    return db.exec(
        QStringLiteral("INSERT INTO SabitBilgiler (Yil, KurumID, GSM_Prefix, GSM_Number, SMS_Paket, "
                       "Ulke_Kodu) VALUES (?, 1, 3, 7, 100, '90')"),
        {QString::number(schoolYearOf(Clock::today()))});
}

} // namespace

// SQLite ignores the width in TEXT(n), so the CHECK enforces it, counting characters. For
// ("OsymSifre", 14, false) the result is "OsymSifre TEXT(14) CHECK (length(OsymSifre) BETWEEN 1
// AND 14)". NULL passes either form, because a CHECK fails only when it is false; a column that
// must have a value needs NOT NULL as well. buildWidths relies on the "Name TEXT(n)" start.
QString textColumn(const QString &name, int width, bool allowZeroLength)
{
    const QString w = QString::number(width);
    if (allowZeroLength)
        return name + QStringLiteral(" TEXT(") + w + QStringLiteral(") CHECK (length(") + name
               + QStringLiteral(") <= ") + w + u')';
    return name + QStringLiteral(" TEXT(") + w + QStringLiteral(") CHECK (length(") + name
           + QStringLiteral(") BETWEEN 1 AND ") + w + u')';
}

// Can be run on a database that already has some of the tables: those stay untouched and the
// absent ones are added.
bool createCommonTables(Db &db)
{
    return createAll(db, commonTables());
}

bool createExamTables(Db &db)
{
    return createAll(db, examTables());
}

bool createExamActivationTables(Db &db)
{
    return createAll(db, activationTables());
}

// The names repeat those in activationTables, in the same order. A name that stands only here
// would make createExamActivationTable fail for it.
const QStringList &examActivationTables()
{
    static const QStringList names = {QStringLiteral("LYSSabitPuan"),     QStringLiteral("AcikUcluSorular"),
                                      QStringLiteral("AcikUcluCevaplar"), QStringLiteral("OptikDosyalarAU"),
                                      QStringLiteral("CevaplarAU"),       QStringLiteral("FormlarAU")};
    return names;
}

// Creates one of the optional tables with its indexes. The name must match the definition exactly,
// upper and lower case included.
bool createExamActivationTable(Db &db, const QString &table)
{
    for (const TableDef &def : activationTables())
        if (def.name == table)
            return createAll(db, {def});
    // No statement has run at this point, so the error text is set by hand for callers that read
    // lastError after a false.
    db.setLastError(QStringLiteral("Bilinmeyen tablo: %1").arg(table));
    return false;
}

namespace {
// The learning-outcome bank (KAZANIM.MDB): six levels, each row found again by its GUID and
// linked to its parents by their numbers.
QString guidCol()
{
    // UNIQUE brings an index of its own, so finding a row by GUID needs no linkIndex. Rows whose
    // GUID is NULL do not clash with each other.
    return textColumn(u"GUID"_s, 38) + QStringLiteral(" UNIQUE");
}

// Index names are shared by the whole database, so the table's name is put in front: BankaNo is
// indexed in both OD_Bankalar and OD_Uniteler, giving OD_Bankalar_BankaNo and OD_Uniteler_BankaNo.
// With the column name alone, IF NOT EXISTS would skip the second index without an error.
QString linkIndex(const QString &table, const QString &column)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2 ON %1 (%2)").arg(table, column);
}

// The links between levels are plain indexed numbers, not declared foreign keys, and the number
// columns are not unique. The database therefore accepts a row whose parent is absent; keeping the
// links whole is up to the code that writes them.
QList<TableDef> outcomeTables()
{
    const QString ver = textColumn(u"DB_VER"_s, 20);
    // Square brackets quote the column name in the SQL; the column itself is called No, as its
    // index writes it.
    return {
        {QStringLiteral("OD_Seviyeler"),
         {ver, intCol(u"[No]"_s), textColumn(u"Kodu"_s, 50), guidCol(), textColumn(u"Adi"_s, 100)},
         {linkIndex(u"OD_Seviyeler"_s, u"No"_s)}},
        {QStringLiteral("OD_Bankalar"),
         {ver, intCol(u"ID"_s), intCol(u"Sira"_s), intCol(u"SeviyeNo"_s), intCol(u"BankaNo"_s), guidCol(),
          textColumn(u"Adi"_s, 128)},
         {linkIndex(u"OD_Bankalar"_s, u"SeviyeNo"_s), linkIndex(u"OD_Bankalar"_s, u"BankaNo"_s)}},
        {QStringLiteral("OD_Uniteler"),
         {ver, intCol(u"Unite_No"_s), intCol(u"BankaNo"_s), intCol(u"Unite_Kodu"_s), intCol(u"Sira"_s),
          guidCol(), textColumn(u"Adi"_s, 128)},
         {linkIndex(u"OD_Uniteler"_s, u"BankaNo"_s), linkIndex(u"OD_Uniteler"_s, u"Unite_No"_s)}},
        {QStringLiteral("OD_Konular"),
         {ver, intCol(u"ID"_s), intCol(u"BankaID"_s), intCol(u"Sira"_s), intCol(u"UniteNo"_s),
          intCol(u"SeviyeNo"_s), guidCol(), textColumn(u"Adi"_s, 128)},
         {linkIndex(u"OD_Konular"_s, u"ID"_s), linkIndex(u"OD_Konular"_s, u"BankaID"_s),
          linkIndex(u"OD_Konular"_s, u"UniteNo"_s), linkIndex(u"OD_Konular"_s, u"SeviyeNo"_s)}},
        {QStringLiteral("OD_AltKonu"),
         {ver, intCol(u"AltKonuNo"_s), intCol(u"KonuNo"_s), intCol(u"Sira"_s), guidCol(),
          textColumn(u"Adi"_s, 250)},
         {linkIndex(u"OD_AltKonu"_s, u"KonuNo"_s), linkIndex(u"OD_AltKonu"_s, u"AltKonuNo"_s)}},
        {QStringLiteral("OD_Kazanimlar"),
         {ver, intCol(u"KazanimID"_s), intCol(u"Konu"_s), intCol(u"Seviye"_s), intCol(u"Banka"_s),
          intCol(u"Unite"_s), intCol(u"AltKonu"_s), guidCol(), QStringLiteral("Kazanim TEXT")},
         {linkIndex(u"OD_Kazanimlar"_s, u"Konu"_s), linkIndex(u"OD_Kazanimlar"_s, u"Seviye"_s),
          linkIndex(u"OD_Kazanimlar"_s, u"Banka"_s), linkIndex(u"OD_Kazanimlar"_s, u"Unite"_s),
          linkIndex(u"OD_Kazanimlar"_s, u"AltKonu"_s)}},
    };
}
} // namespace

bool createOutcomeTables(Db &db)
{
    return createAll(db, outcomeTables());
}

// The fill step creates the tables only, so the new bank holds no rows.
bool writeOutcomeTemplate(const QString &path, QString *error)
{
    return writeTemplate(path, error, createOutcomeTables);
}

namespace {
// The pool is a Turkish-collated database: names compare and sort in the Turkish alphabet.
TableDef poolTable()
{
    // The identity number needs NOT NULL besides its length check, which a NULL would pass.
    // TURKISH is not one of SQLite's built-in collations, so it must be registered on a connection
    // that creates this table or compares these names.
    QStringList cols = {textColumn(u"TcKimlikNo"_s, 11, false) + QStringLiteral(" NOT NULL"),
                        textColumn(u"Adi"_s, 30) + QStringLiteral(" COLLATE TURKISH"),
                        textColumn(u"Soyadi"_s, 30) + QStringLiteral(" COLLATE TURKISH")};
    static const char16_t *const subjects[] = {u"Trk", u"Sos", u"Mat", u"Fen"};
    // Each subject adds three columns, for example TrkDogru, TrkYanlis and TrkNet.
    for (const char16_t *s : subjects) {
        const QString p = QString::fromUtf16(s);
        cols << intCol(p + u"Dogru"_s) << intCol(p + u"Yanlis"_s) << realCol(p + u"Net"_s);
    }
    // Adds a score and a rank for each of six types, Ygs1Puan and Ygs1Sira up to Ygs6Puan and
    // Ygs6Sira. With the subjects' 12, these 12, the three at the start and the one below, the
    // table has 28 columns.
    for (int i = 1; i <= 6; ++i) {
        const QString p = QStringLiteral("Ygs") + QString::number(i);
        cols << realCol(p + u"Puan"_s) << intCol(p + u"Sira"_s);
    }
    cols << textColumn(u"OsymSifre"_s, 14, false);
    // The index keeps one row for each identity number. It spells the column TCKimlikNo where the
    // definition has TcKimlikNo; SQLite matches column names without regard to case.
    return {QStringLiteral("YgsSonuc"),
            cols,
            {QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS YSIndex ON YgsSonuc (TCKimlikNo)")}};
}

// Both the building and the lookup of the widths go through this key, so callers may write names
// in any case. QString's toLower does not follow the system's language: "IlceAd" gives "ilcead" on
// a Turkish system too.
QString widthKey(QStringView table, QStringView column)
{
    return table.toString().toLower() + u'.' + column.toString().toLower();
}

// "Name TEXT(n) ..." -> (name, n) for every text column of the definitions; a table defined in
// both databases keeps the first text definition of a column (the exam's copy of the
// institution holds its code as text, the common one as a number).
QHash<QString, int> buildWidths()
{
    // Matches only at the start of a column text: "KurumAd TEXT(150) CHECK ..." gives KurumAd and
    // 150. Number columns do not match, nor does "Kazanim TEXT", which has no width.
    static const QRegularExpression textDef(QStringLiteral("^(\\w+) TEXT\\((\\d+)\\)"));
    QList<TableDef> defs = commonTables();
    // The order of the lists matters, since the first width found for a key stays. The common
    // tables come first and so decide for a column that is text in both databases.
    defs << examTables() << activationTables() << poolTable() << outcomeTables();
    QHash<QString, int> widths;
    for (const TableDef &def : defs) {
        for (const QString &column : def.columns) {
            const QRegularExpressionMatch m = textDef.match(column);
            if (!m.hasMatch())
                continue;
            const QString key = widthKey(def.name, m.capturedView(1));
            // Kurumlar.KurumKod is skipped above in its common form, a number, so the exam's
            // definition fills it in and its width is 20.
            if (!widths.contains(key))
                widths.insert(key, m.capturedView(2).toInt());
        }
    }
    return widths;
}
} // namespace

bool createPoolTable(Db &db)
{
    return createAll(db, {poolTable()});
}

// Returns 0 both for a column without a width and for an unknown table or column, so a caller must
// not take 0 as a limit. The map is built at the first call and kept for the rest of the program's
// run.
int columnWidth(QStringView table, QStringView column)
{
    static const QHash<QString, int> widths = buildWidths();
    return widths.value(widthKey(table, column), 0);
}

// A file already at the path is replaced once the new one is complete.
bool writeCommonTemplate(const QString &path, QString *error)
{
    return writeTemplate(path, error, fillCommonTemplate);
}

bool writeExamTemplate(const QString &path, QString *error)
{
    return writeTemplate(path, error, fillExamTemplate);
}

// A school year is named by the calendar year it starts in, with September as its first month: 1
// September 2024 gives 2024, 31 August 2024 gives 2023. An invalid date has month and year 0 and
// gives -1.
int schoolYearOf(const QDate &day)
{
    return day.month() >= 9 ? day.year() : day.year() - 1;
}

// Any type other than 1 gets the LYS name. insertLayouts stores this text as the form's name, so a
// change here reaches only templates written afterwards.
QString standardLayoutName(int sinavTuru)
{
    return sinavTuru == 1 ? QStringLiteral("KEV 120 YGS CEVAP KAĞIDI")
                          : QStringLiteral("KEV 120 LYS CEVAP KAĞIDI");
}

// Follows the same rule for the type; the names differ from the standard ones only by the "A"
// after 120.
QString denseLayoutName(int sinavTuru)
{
    return sinavTuru == 1 ? QStringLiteral("KEV 120A YGS CEVAP KAĞIDI")
                          : QStringLiteral("KEV 120A LYS CEVAP KAĞIDI");
}

QString earlierDenseLayoutName()
{
    return QStringLiteral("KEV 120A YGS CEVAP KAĞIDI");
}

} // namespace Schema
