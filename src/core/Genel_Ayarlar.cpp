/*
 * Takes errors from the rest of the program to the user and into an error log. HataBildir and
 * UyariBildir pass them to presenters set from outside; HataCevir turns an error number into
 * advice, logs it through HataKaydet and shows it as a warning; the VeritabaniHatasi functions log
 * a database failure and answer a Turkish sentence for it. Both log paths end in logYaz and share
 * one flag in TranslatorState that stops a failing log from calling itself. The hourglass lives
 * here too, as an error releases the cursor before its message. State sits in function-local
 * statics without locks.
 */
#include "core/Genel_Ayarlar.h"

#include "core/Clock.h"
#include "core/Db.h"
#include "core/DbFailure.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ProgramEnd.h"
#include "core/RunPacing.h"
#include "core/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QWindow>

#include <utility>

namespace Genel_Ayarlar {

namespace {
// The last error and the two presenters, one set for the whole program. Either presenter may be
// empty: HataBildir then ends the program for an error that may not continue, and UyariBildir
// drops the warning.
struct Bildirim
{
    GenelHata son;
    HataPresenter hataPresenter;
    UyariPresenter uyariPresenter;
};

Bildirim &bildirim()
{
    static Bildirim b;
    return b;
}
} // namespace

void ImleciBirak()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // Override cursors form a stack and each restore takes one off, so all are popped until
        // the normal cursor is back. Without a GUI application there is none to release.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}

QString HataMetni(long errorNumber, const QString &text, const QString &routine)
{
    // Only the last extension is dropped: "prog.v2.exe" gives "prog.v2".
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral(" HATA OLUSAN ") + crlf + crlf + QStringLiteral(" Program Adi    : ") + programName
           + crlf + QStringLiteral(" Rutin Adi      : ") + routine + crlf
           + QStringLiteral(" Hata Kodu      : ") + QString::number(errorNumber) + crlf
           + QStringLiteral(" Hata Aciklamasi: ") + crlf + text + crlf;
}

void HataBildir(long errorNumber, const QString &text, const QString &routine, bool devam)
{
    ImleciBirak();
    Bildirim &b = bildirim();
    // Stored before the presenter runs, so SonHata already answers this error while it is being
    // shown.
    b.son = GenelHata{errorNumber, text, routine, devam};
    // With a presenter set the program is not ended here even when devam is false; the presenter
    // gets the flag in son and has to act on it.
    if (b.hataPresenter)
        b.hataPresenter(b.son);
    else if (!devam)
        ProgramEnd();
}

GenelHata SonHata()
{
    return bildirim().son;
}

HataPresenter setHataPresenter(HataPresenter gosterici)
{
    return std::exchange(bildirim().hataPresenter, std::move(gosterici));
}

void UyariBildir(const Uyari &uyari)
{
    if (bildirim().uyariPresenter)
        bildirim().uyariPresenter(uyari);
}

UyariPresenter setUyariPresenter(UyariPresenter gosterici)
{
    return std::exchange(bildirim().uyariPresenter, std::move(gosterici));
}

// ---- Hourglass ----------------------------------------------------------------------------

namespace {
bool haveGui()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

int &guardDepth()
{
    static int depth = 0;
    return depth;
}
} // namespace

void KumSaatiAc()
{
    if (haveGui()) {
        const QCursor *current = QGuiApplication::overrideCursor();
        // Pushed only when the top cursor is not already the wait cursor, so repeated calls do not
        // pile up.
        if (!current || current->shape() != Qt::WaitCursor)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    RunPacing::wholeTurn();
}

void KumSaatiKapat()
{
    ImleciBirak();
    RunPacing::wholeTurn();
}

KumSaati::KumSaati()
{
    // Only the outermost guard touches the cursor: for two nested ones the depth goes 0, 1, 2 and
    // back, and KumSaatiAc and KumSaatiKapat run once each. The counter is a plain int, so guards
    // belong on one thread.
    if (guardDepth()++ == 0)
        KumSaatiAc();
}

KumSaati::~KumSaati()
{
    // A KumSaatiKapat called in between, as HataCevir does, clears the cursor but leaves the
    // depth, so guards nested after it do not show the hourglass again.
    if (--guardDepth() == 0)
        KumSaatiKapat();
}

// ---- Error translator and error log -------------------------------------------------------

namespace {

// What the translator and the log writer hand each other. sonHataNo and sonHataSatiri are set
// before logYaz, which reads them for its row. logYaziliyor is up while a log write runs;
// logHatasiBildirildi, once set, stays so, which keeps HataKaydet to one message about a failing
// log per run. beep and aktifPencere are optional hooks.
struct TranslatorState
{
    QString calismaDizini; // the working folder shown in the 3044 advice
    QString sonHataNo;     // the last number, as text, for the log writer
    QString sonHataSatiri; // the last error-line value
    bool logYaziliyor = false;
    bool logHatasiBildirildi = false;
    std::function<void()> beep;
    std::function<QPair<QString, QString>()> aktifPencere;
};

TranslatorState &state()
{
    static TranslatorState s;
    return s;
}

// Capitalises a letter at the start or after a blank: "optik izle" gives "Optik İzle", the i
// taking its Turkish dotted capital, which toUpper would not give. A word that starts with a digit
// stays lower-case.
QString properCase(const QString &text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar &ch : out) {
        if (start && ch.isLetter())
            ch = ch == u'i' ? QChar(u'İ') : ch.toUpper();
        start = ch.isSpace();
    }
    return out;
}

QString productName()
{
    return properCase(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("KORVEN")
                                                                    : QCoreApplication::applicationName());
}

void beep(int times)
{
    if (!state().beep)
        return;
    for (int i = 0; i < times; ++i)
        state().beep();
}

QPair<QString, QString> activeWindowInfo()
{
    if (state().aktifPencere)
        return state().aktifPencere();
    QString caption, control;
    if (haveGui()) {
        if (QWindow *w = QGuiApplication::focusWindow())
            caption = w->title();
        if (QObject *o = QGuiApplication::focusObject())
            control = o->objectName();
    }
    return {caption, control};
}

QString fit(const QString &text, int width)
{
    return text.left(width);
}

// Writes one row to the HATALAR table, making the file and the table when they are missing. The
// caller raises logYaziliyor and sets sonHataNo and sonHataSatiri first; on false, error holds the
// reason, so it must not be a null pointer.
bool logYaz(const QString &description, QString *error)
{
    const QString folder = gProgramYolu;
    state().calismaDizini = folder;
    // The write check of the program folder: a folder that is missing cannot take the log.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        *error = QStringLiteral("Path not found");
        return false;
    }
    QDir dir(folder);
    if (dir.mkdir(QStringLiteral("MSG")))
        dir.rmdir(QStringLiteral("MSG"));
    else
        dir.rmdir(QStringLiteral("MSG")); // an empty left-over goes; a full one stays

    const QString path = QDir(folder).filePath(QStringLiteral("HATALAR.MDB"));
    Db db;
    if (!db.open(path, Db::OpenMode::ReadWriteCreate)) {
        *error = VeritabaniHataMetni(db.lastError());
        return false;
    }
    if (!db.tableExists(QStringLiteral("HATALAR"))
        && !db.exec(
            QStringLiteral("CREATE TABLE HATALAR (MAKINEADI TEXT(30), KULLANICI TEXT(20), MODUL TEXT, "
                           "OBJE TEXT, HATA_KODU TEXT(10), HATA_SATIRI TEXT(10), ACIKLAMA TEXT, "
                           "ZAMAN DATETIME)"))) {
        *error = VeritabaniHataMetni(db.lastError());
        return false;
    }
    // This fills the global itself, not a copy, so later readers of the user name see it too.
    if (gKullaniciAdi.isEmpty())
        gKullaniciAdi = QStringLiteral("bilinmiyor");
    const QPair<QString, QString> info = activeWindowInfo();
    const QString modul = info.first.isEmpty() ? QStringLiteral(" ") : info.first.left(20);
    const QString obje = info.second.isEmpty() ? QStringLiteral(" ") : info.second;
    // The text columns have their widths; a longer value is cut rather than losing the row.
    if (!db.exec(
            QStringLiteral("INSERT INTO HATALAR (MAKINEADI, KULLANICI, MODUL, OBJE, HATA_KODU, HATA_SATIRI, "
                           "ACIKLAMA, ZAMAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {fit(GenelModule::MakineAdi(), 30), fit(gKullaniciAdi, 20), modul, obje,
             fit(state().sonHataNo, 10), fit(state().sonHataSatiri, 10), description, Clock::now()})) {
        *error = VeritabaniHataMetni(db.lastError());
        return false;
    }
    return true;
}

} // namespace

void setBeepHandler(std::function<void()> handler)
{
    state().beep = std::move(handler);
}

void setAktifPencereSaglayici(std::function<QPair<QString, QString>()> provider)
{
    state().aktifPencere = std::move(provider);
}

// Only builds the advice and shows nothing; HataCevir acts on it. A case gives its lines, a title
// and a beep count, and the lines are joined with carriage returns. Numbers without a case fall to
// the default, which names the number, the line and the description.
HataTavsiyesi HataTavsiyesiBul(long errorNumber, const QString &errorLine, const QString &description)
{
    const QString cr = QStringLiteral("\r");
    const QString product = productName();
    auto advice = [&](const QStringList &lines, const QString &title = QString(), int beeps = 20) {
        return HataTavsiyesi{lines.join(cr), title, beeps, false, false};
    };
    switch (errorNumber) {
    case 52:
        return advice({QStringLiteral("Dataların Yükleneceği Dizin Bulunamadı"),
                       QStringLiteral("Lütfen Dizinin Doğruluğunu Kontrol Ediniz.")},
                      product);
    case 91:
        return advice({QStringLiteral("Programda İçsel Bir Hata Oluştu"),
                       QStringLiteral("Lütfen Bu Hatanın Oluştuğu Modulu ve Şekli Not Edip Bildiriniz."),
                       QStringLiteral("Lütfen Bulunduğunuz Modülden Çıkıp Tekrar Girmeyi Deneyiniz.")},
                      product);
    case 67:
        return advice({QStringLiteral("Windows'un Arka Planında Çok Fazla Dosya Var"),
                       QStringLiteral("Lütfen Arka Plandaki Dosyaları Kapatınız")},
                      product);
    case 61:
        return advice({QStringLiteral("Dataların Saklanacağı Disk Dolmuş Olabilir."),
                       QStringLiteral("Lütfen Dataların Saklandığı Diski Boşaltınız.")},
                      product);
    case 70:
    case 76:
        return advice({QStringLiteral("Tanımlanmış Bulunan Data Yolu Hatalı"),
                       QStringLiteral("Lütfen Dataların Saklanacağı Dizini Yeniden Belirtiniz.")},
                      product);
    case 6:
        return advice({QStringLiteral("Bir Bilgiyi Değerinden Çok Fazla Girdiniz."),
                       QStringLiteral("Lütfen Veri Girişlerinizi Kontrol Ediniz.")},
                      product);
    case 7:
        return advice(
            {QStringLiteral("Bilgisayarınızın  Belleği Doldu"),
             QStringLiteral("Lütfen Windows'un Arka Planda Çalışan Dosyalarını Kapatın Ve Yeniden Deneyin")},
            product);
    case 53:
        return advice({QStringLiteral("Belirtilen Dizinde Dosya Bulunamadı"),
                       QStringLiteral("Lütfen Dizinin Doğruluğunu Kontrol Ediniz.")},
                      product);
    case 48:
    case 49:
        return advice({QStringLiteral("Kullanmakta Olduğunuz DLL Dosyaları Bozulmuş"),
                       QStringLiteral("Lütfen Yeni Dosyaları Kopyalayınız.")},
                      product);
    case 3075:
        return advice(
            {QStringLiteral("Sorgulama Biçiniz Yanlış."), QStringLiteral("Lütfen Sorgulamanızı Düzeltiniz.")},
            product);
    case 3061:
        return advice({QStringLiteral("Şu an Kullanmakta Olduğunuz Data Yapısı Yanlış"),
                       QStringLiteral("Lütfen Data Yolunuzu Değiştiriniz.")},
                      product);
    case 340: return advice({QStringLiteral("Programda İçsel Bir Hata Oluştu")}, QStringLiteral("Klasik"));
    // The one advice that ends the program. Its eight lines have seven breaks between them, which
    // the replace below doubles to fourteen; a carriage return inside description is doubled as
    // well.
    case 3044: {
        HataTavsiyesi a =
            advice({QStringLiteral("Çalışma Dizininiz Hatalıdır."),
                    QStringLiteral("Çalışma Dizini :") + state().calismaDizini + QStringLiteral("\\"),
                    QStringLiteral("Bu Dizinde Size Dosya Açma Yetkisi Verilmemiş."),
                    QStringLiteral("Hard Diskiniz Dolmuş Olabilir."),
                    QStringLiteral("Lütfen Sistem Yetkilisine Danışın"),
                    QStringLiteral("Hata Kodu      : ") + QString::number(errorNumber),
                    QStringLiteral("Hata Açıklaması: ") + description,
                    QStringLiteral("Lütfen Dizin Düzeltme Programını Çalıştırınız.")},
                   product, 200);
        a.metin = a.metin.replace(cr, cr + cr);
        a.programiBitir = true;
        return a;
    }
    case 3024: {
        HataTavsiyesi a = advice(
            {QStringLiteral("Bu Modul ile İlgili Dosya Bulunamadı Lütfen Sistem Yetkilisine Danışınız.")});
        a.calismaAlaniniKapat = true;
        return a;
    }
    default:
        return advice({QStringLiteral("Programda Hata Oluştu"),
                       QStringLiteral("Hata Kodu: ") + QString::number(errorNumber),
                       QStringLiteral("Hata Satırı ") + errorLine,
                       QStringLiteral("Hata Açıklaması: ") + description},
                      QString(), 50);
    }
}

void HataCevir(long errorNumber, const QVariant &errorLine, const QVariant &description)
{
    RunPacing::wholeTurn();
    // The hourglass goes before anything is shown. A call with number 0 clears it and returns.
    KumSaatiKapat();
    if (errorNumber == 0)
        return;
    const QString line = errorLine.toString();
    const QString desc = description.toString();
    state().sonHataNo = QString::number(errorNumber);
    state().sonHataSatiri = line;
    if (state().calismaDizini.isEmpty())
        state().calismaDizini = gProgramYolu;
    // 52 is translated and shown but leaves no row in the log.
    if (errorNumber != 52) {
        RunPacing::wholeTurn();
        // A first log failure comes back into HataCevir with 76 or 3051 before this returns. That
        // inner call finds logYaziliyor up, so it writes nothing and the nesting stops at one
        // level.
        HataKaydet(desc + u' ');
        // The log writer may have reported its own failure through here; the number of the
        // error being translated is the one to show.
        state().sonHataNo = QString::number(errorNumber);
        state().sonHataSatiri = line;
    }
    const HataTavsiyesi advice = HataTavsiyesiBul(errorNumber, line, desc);
    // Sound and message come before the two flags are acted on, so the reason is shown before the
    // program ends.
    beep(advice.bipSayisi);
    UyariBildir({advice.metin, vb::OKOnly, advice.baslik});
    if (advice.calismaAlaniniKapat)
        CalismaAlaniniKapat();
    if (advice.programiBitir)
        ProgramEnd();
}

void HataKaydet(const QString &description)
{
    TranslatorState &s = state();
    if (s.logYaziliyor)
        return; // a failure inside the log writer is not logged again
    s.logYaziliyor = true;
    QString error;
    const bool ok = logYaz(description, &error);
    const bool folderMissing = !ok && (gProgramYolu.isEmpty() || !QFileInfo(gProgramYolu).isDir());
    if (!ok && !s.logHatasiBildirildi) {
        s.logHatasiBildirildi = true;
        // 76: the program folder is gone; 3051: the log file could not be opened or written.
        HataCevir(folderMissing ? 76 : 3051, 0, error);
    }
    // Lowered only after HataCevir has shown the failure, so that call does not try the log a
    // second time.
    s.logYaziliyor = false;
    if (folderMissing)
        ProgramEnd();
}

// Column names are looked up in lower case, so "SinavKod" finds "Sınav Kodu" and each key in the
// table must be written in lower case. A column not listed is answered as it came.
QString AlanAdi(const QString &column)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("sinavkod"), QStringLiteral("Sınav Kodu")},
        {QStringLiteral("sinavad"), QStringLiteral("Sınav Adı")},
        {QStringLiteral("sinavtarih"), QStringLiteral("Sınav Tarihi")},
        {QStringLiteral("testkod"), QStringLiteral("Test Kodu")},
        {QStringLiteral("testad"), QStringLiteral("Test Adı")},
        {QStringLiteral("derskod"), QStringLiteral("Ders Kodu")},
        {QStringLiteral("dersad"), QStringLiteral("Ders Adı")},
        {QStringLiteral("puantipkod"), QStringLiteral("Puan Tip Kodu")},
        {QStringLiteral("puantipad"), QStringLiteral("Puan Tip Adı")},
        {QStringLiteral("konukod"), QStringLiteral("Konu Kodu")},
        {QStringLiteral("konuad"), QStringLiteral("Konu Adı")},
        {QStringLiteral("soruturkod"), QStringLiteral("Soru Türü Kodu")},
        {QStringLiteral("soruturad"), QStringLiteral("Soru Türü Adı")},
        {QStringLiteral("kurumkod"), QStringLiteral("Kurum Kodu")},
        {QStringLiteral("kurumad"), QStringLiteral("Kurum Adı")},
        {QStringLiteral("mudur"), QStringLiteral("Kurum Müdürü")},
        {QStringLiteral("muduryardimci"), QStringLiteral("Kurum Müd. Yrd.")},
        {QStringLiteral("adres"), QStringLiteral("Kurum Adresi")},
        {QStringLiteral("sms_user"), QStringLiteral("Kullanıcı Adı")},
        {QStringLiteral("sms_password"), QStringLiteral("Kullanıcı Şifre")},
        {QStringLiteral("ulke_kodu"), QStringLiteral("Ülke Kodu")},
        {QStringLiteral("kullaniciadi"), QStringLiteral("Kullanıcı Adı")},
        {QStringLiteral("kullanicisifre"), QStringLiteral("Şifre")},
        {QStringLiteral("alandeger"), QStringLiteral("Ayar Değeri")},
        {QStringLiteral("optikdosyayol"), QStringLiteral("Dosya Yolu")},
    };
    return captions.value(column.toLower(), column);
}

// Words a database failure for the user by searching the engine's message. The order counts: the
// checks for length, empty, duplicate and linked records come before the plain "constraint
// failed", which their messages contain too and which would otherwise swallow them. Text that fits
// nothing gets the last, general sentence.
QString VeritabaniHataMetni(const QString &detail)
{
    const QString d = detail.toLower();
    // CHECK (length(Column) <= n) or CHECK (length(Column) BETWEEN 1 AND n): the message of
    // the engine repeats the expression.
    static const QRegularExpression width(
        QStringLiteral("check constraint failed: length\\((\\w+)\\)\\s*(<=|between 1 and)\\s*(\\d+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = width.match(detail);
    // "CHECK constraint failed: length(SinavAd) <= 50" gives "Sınav Adı en fazla 50 karakter
    // olabilir."; with "BETWEEN 1 AND 50" the second sentence is used, as the column may not be
    // empty either.
    if (m.hasMatch()) {
        const QString field = AlanAdi(m.captured(1));
        if (m.captured(2).startsWith(u'<'))
            return QStringLiteral("%1 en fazla %2 karakter olabilir.").arg(field, m.captured(3));
        return QStringLiteral("%1 boş bırakılamaz ve en fazla %2 karakter olabilir.")
            .arg(field, m.captured(3));
    }
    // The table name before the dot is skipped: "NOT NULL constraint failed: Sinavlar.SinavAd"
    // captures SinavAd and answers "Sınav Adı boş bırakılamaz."
    static const QRegularExpression notNull(QStringLiteral("not null constraint failed: (?:\\w+\\.)?(\\w+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch n = notNull.match(detail);
    if (n.hasMatch())
        return QStringLiteral("%1 boş bırakılamaz.").arg(AlanAdi(n.captured(1)));
    if (d.contains(u"unique constraint failed") || d.contains(u"primary key"))
        return QStringLiteral("Bu bilgiler başka bir kayıtta zaten var.");
    if (d.contains(u"foreign key constraint failed"))
        return QStringLiteral("Kayıt başka kayıtlarla bağlantılı olduğu için bu işlem yapılamadı.");
    if (d.contains(u"constraint failed"))
        return QStringLiteral(
            "Girilen bilgiler kayıt kurallarına uymuyor. Lütfen Veri Girişlerinizi Kontrol Ediniz.");
    if (d.contains(u"database is locked") || d.contains(u"database table is locked") || d.contains(u"busy"))
        return DbFailure::busySentence();
    if (d.contains(u"readonly") || d.contains(u"read-only"))
        return QStringLiteral("Veritabanı dosyasına yazılamıyor. Dosyanın yazma iznini kontrol ediniz.");
    if (d.contains(u"disk is full"))
        return QStringLiteral("Dataların Saklanacağı Disk Dolmuş Olabilir. Lütfen Dataların Saklandığı Diski "
                              "Boşaltınız.");
    if (d.contains(u"disk i/o"))
        return QStringLiteral("Veritabanı dosyası diskten okunurken ya da diske yazılırken hata oluştu.");
    if (d.contains(u"not a database") || d.contains(u"malformed") || d.contains(u"corrupt"))
        return DbFailure::damagedSentence();
    if (d.contains(u"unable to open") || d.startsWith(u"dosya bulunamadı"))
        return QStringLiteral("Veritabanı dosyası açılamadı.");
    return QStringLiteral("Veritabanı işlemi yapılamadı.");
}

long VeritabaniHataKodu(const Db &db)
{
    return db.lastErrorCode() != 0 ? db.lastErrorCode() : DbFailure::code(db.lastError());
}

void VeritabaniHatasiGoster(const Db &db, const QString &routine, bool devam)
{
    const long kod = VeritabaniHataKodu(db);
    // VeritabaniHatasi is evaluated first, so the failure has gone to the log before HataBildir
    // shows it or ends the program. HataBildir itself logs nothing.
    HataBildir(kod, VeritabaniHatasi(db, routine), routine, devam);
}

void VeritabaniHatasiGoster(const QString &detail, const QString &routine, bool devam)
{
    const long kod = DbFailure::code(detail);
    // Here the number derived from the text goes to both the log and the message; the connection
    // overload logs lastErrorCode, which leaves the column empty when it is 0.
    HataBildir(kod, VeritabaniHatasi(detail, routine, kod), routine, devam);
}

QString VeritabaniHatasi(const Db &db, const QString &routine)
{
    // Runs first in every case, so the raw error text goes to the log even when the sentence for
    // the cause replaces metin below.
    const QString metin = VeritabaniHatasi(db.lastError(), routine, db.lastErrorCode());
    const QString neden = DbFailure::causeSentence(db);
    if (neden.isEmpty())
        return metin;
    // Busy, damaged or moved by SQLite's own code, whatever words the statement's failure came
    // with. The rest of the press leaves a busy or damaged file alone; a moved one is the archive's
    // file now, which opens as any other.
    if (!db.path().isEmpty() && DbFailure::cause(db.lastErrorCode()) != DbFailure::Cause::Moved)
        DbFailure::named(db.path());
    return neden;
}

QString VeritabaniHatasi(const QString &detail, const QString &routine, long errorNumber)
{
    // The user is told by the caller's box; a log that cannot be written shows nothing more and
    // ends nothing (it is reported on the developer's channel only).
    TranslatorState &s = state();
    // While a log write is under way this one is skipped, and the sentence is still answered.
    if (!s.logYaziliyor) {
        s.logYaziliyor = true;
        s.sonHataNo = errorNumber ? QString::number(errorNumber) : QString();
        // Cleared so the row does not carry the line of an earlier error.
        s.sonHataSatiri.clear();
        QString error;
        // The raw detail is logged, with the routine in front when given ("Kaydet: disk I/O
        // error"), not the sentence the user sees.
        if (!logYaz(routine.isEmpty() ? detail : routine + QStringLiteral(": ") + detail, &error))
            qWarning("error log not written: %s", qUtf8Printable(error));
        s.logYaziliyor = false;
    }
    const QString metin = VeritabaniHataMetni(detail);
    // A busy or damaged file is recognised by its sentence, so VeritabaniHataMetni must keep
    // answering with these two DbFailure texts.
    if (metin == DbFailure::busySentence() || metin == DbFailure::damagedSentence())
        DbFailure::counted();
    return metin;
}

void CalismaAlaniniKapat()
{
    // Every connection is its own; there is no shared workspace to close, and the open
    // databases must stay usable.
}

void BelgeAc(const QString &pathOrUrl)
{
    Shell::openDocument(pathOrUrl);
}

} // namespace Genel_Ayarlar
