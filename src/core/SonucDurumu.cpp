#include "core/SonucDurumu.h"

#include "core/Db.h"
#include "core/FileStamp.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/SonucGirdileri.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <vector>

using namespace Qt::StringLiterals;

namespace SonucDurumu {

namespace {

// Whether the program's fixed YGS scores file is there: every run decides by it.
bool sabitPuanDosyasiVar();

// A file's state as the digests stamp it (core/FileStamp).
QByteArray dosyaDamgasi(const QString &yol, sqlite3 *baglanti = nullptr)
{
    return FileStamp::of(yol, baglanti);
}

// What a digest kept of a file outside the exam rests on besides that file: a linked exam's
// current nets rest on its own file and on everything its results' state reads, the catalog that
// holds its type, whether the fixed YGS scores file is there, and the files its own sources are.
// Each is kept with the state it was read in (a file's stamp, or whether the fixed scores file
// was there), and the digest stands only while all of them do.
struct Dayanak
{
    QString yol;
    bool varlik = false; // only whether the file is there, not its content
    QByteArray damga;
};
// The digests being taken, innermost last: each collects what the ones it reads rest on.
thread_local std::vector<QList<Dayanak> *> t_dayanakToplayanlar;

// The check's steps of runs on the thread, innermost last (DenetimAdimi).
thread_local DenetimAdimi *t_adim = nullptr;
// The innermost step is being asked: a turn it gives serves nothing of the check.
thread_local bool t_adimSoruluyor = false;

QByteArray dayanakDamgasi(const QString &yol, bool varlik)
{
    if (varlik)
        return GenelModule::DosyaVarmi(yol) ? QByteArrayLiteral("var") : QByteArrayLiteral("yok");
    return dosyaDamgasi(yol);
}

void dayanakEkle(const Dayanak &d)
{
    for (QList<Dayanak> *liste : t_dayanakToplayanlar) {
        const bool var = std::any_of(liste->cbegin(), liste->cend(), [&](const Dayanak &o) {
            return o.varlik == d.varlik && o.yol == d.yol;
        });
        if (!var)
            liste->append(d);
    }
}

bool dayanaklarDuruyor(const QList<Dayanak> &liste)
{
    return std::all_of(liste.cbegin(), liste.cend(),
                       [](const Dayanak &d) { return dayanakDamgasi(d.yol, d.varlik) == d.damga; });
}

// What one connection knows of its own writes: where it stood at its last commit or rollback,
// and the digest it gave last with what the file and the connection had done by then.
struct Baglanti
{
    sqlite3 *h = nullptr;
    sqlite3_int64 temiz = 0; // total changes at the last commit or rollback
    quint64 geriAlma = 0;    // savepoints and transactions rolled back
    bool sonVar = false;
    unsigned int sonSurum = 0; // the file's data version (other connections' commits)
    sqlite3_int64 sonDegisim = 0;
    quint64 sonGeriAlma = 0;
    bool sonSabitPuanDosyasi = false;
    QString sonOzet;
    // The students that are not current as the windows' read last took them, with what the file
    // and the connection had done by then and whether the results stood.
    bool listeVar = false;
    unsigned int listeSurum = 0;
    sqlite3_int64 listeDegisim = 0;
    quint64 listeGeriAlma = 0;
    bool listeDuruyor = false;
    QList<Ogrenci> liste;
};
std::mutex g_baglantiKilidi;
QHash<sqlite3 *, Baglanti *> &baglantilar()
{
    static QHash<sqlite3 *, Baglanti *> b;
    return b;
}

// The digests of committed files, by file and its state: every window opens a connection of its
// own, and the first statement of each would otherwise read the whole exam again.
struct GirdiKaydi
{
    QByteArray damga;
    QString ozet;
};
thread_local QHash<QString, GirdiKaydi> t_girdiler;

// The digest as the connection sees the exam, from the file's digest while nothing of its own is
// uncommitted.
std::optional<QString> girdiOzetiOku(Baglanti &b, sqlite3 *h, sqlite3_int64 degisim, bool sabitPuanDosyasi)
{
    if (degisim != b.temiz)
        return SonucGirdileri::Oku(h, sabitPuanDosyasi);
    const char *dosya = sqlite3_db_filename(h, "main");
    const QString yol = dosya && *dosya ? QString::fromUtf8(dosya) : QString();
    QByteArray damga = yol.isEmpty() ? QByteArray() : dosyaDamgasi(yol, h);
    if (damga.isEmpty())
        return SonucGirdileri::Oku(h, sabitPuanDosyasi);
    damga += sabitPuanDosyasi ? "/s" : "/-";
    if (const auto it = t_girdiler.constFind(yol); it != t_girdiler.cend() && it->damga == damga)
        return it->ozet;
    const std::optional<QString> ozet = SonucGirdileri::Oku(h, sabitPuanDosyasi);
    if (ozet && dosyaDamgasi(yol, h) + (sabitPuanDosyasi ? "/s" : "/-") == damga)
        t_girdiler.insert(yol, {damga, *ozet});
    return ozet;
}

// Every statement that reads results asks: while neither another connection's commit, nor a write
// or rollback of its own, came since the last answer, and the fixed scores file is there as it
// was, that answer stands (no other file is looked at).
std::optional<QString> girdiOzeti(Baglanti &b, sqlite3 *h)
{
    const sqlite3_int64 degisim = sqlite3_total_changes64(h);
    unsigned int surum = 0;
    const bool surumVar = sqlite3_file_control(h, "main", SQLITE_FCNTL_DATA_VERSION, &surum) == SQLITE_OK;
    const bool sabitPuanDosyasi = sabitPuanDosyasiVar();
    if (surumVar && b.sonVar && b.sonSurum == surum && b.sonDegisim == degisim && b.sonGeriAlma == b.geriAlma
        && b.sonSabitPuanDosyasi == sabitPuanDosyasi)
        return b.sonOzet;
    const std::optional<QString> ozet = girdiOzetiOku(b, h, degisim, sabitPuanDosyasi);
    b.sonVar = surumVar && ozet.has_value();
    b.sonSurum = surum;
    b.sonDegisim = degisim;
    b.sonGeriAlma = b.geriAlma;
    b.sonSabitPuanDosyasi = sabitPuanDosyasi;
    b.sonOzet = ozet.value_or(QString());
    return ozet;
}

// GIRDI_OZETI(): the digest of what a run reads of the exam, as it is now.
void sqlGirdiOzeti(sqlite3_context *ctx, int, sqlite3_value **)
{
    try {
        auto *b = static_cast<Baglanti *>(sqlite3_user_data(ctx));
        sqlite3 *h = sqlite3_context_db_handle(ctx);
        const std::optional<QString> ozet = girdiOzeti(*b, h);
        if (!ozet) {
            // SQLite's own failure of the reading (a damaged page, a lock) is the statement's, so
            // the caller names its cause as of any other statement.
            const int kod = sqlite3_errcode(h);
            if (kod == SQLITE_OK || kod == SQLITE_ROW || kod == SQLITE_DONE) {
                sqlite3_result_error(ctx, "GIRDI_OZETI okunamadı", -1);
                return;
            }
            sqlite3_result_error(ctx, sqlite3_errmsg(h), -1);
            sqlite3_result_error_code(ctx, sqlite3_extended_errcode(h));
            return;
        }
        sqlite3_result_text16(ctx, ozet->utf16(), int(ozet->size() * 2), SQLITE_TRANSIENT);
    } catch (...) {
        sqlite3_result_error(ctx, "GIRDI_OZETI okunamadı", -1);
    }
}

int commitHook(void *veri)
{
    // A commit that fails after the hook is rolled back (Transaction), which the other hook sees.
    auto *b = static_cast<Baglanti *>(veri);
    b->temiz = sqlite3_total_changes64(b->h);
    return 0;
}

void rollbackHook(void *veri)
{
    auto *b = static_cast<Baglanti *>(veri);
    b->temiz = sqlite3_total_changes64(b->h);
    ++b->geriAlma;
}

void baglantiBitti(void *veri)
{
    auto *b = static_cast<Baglanti *>(veri);
    {
        const std::lock_guard<std::mutex> kilit(g_baglantiKilidi);
        for (auto it = baglantilar().begin(); it != baglantilar().end();) {
            if (it.value() == b)
                it = baglantilar().erase(it);
            else
                ++it;
        }
    }
    delete b;
}

// The name of the mark a stopped run leaves; earlier versions wrote the mark as "Sonuçlar Eski".
QString yarimKaldiAdi()
{
    return u"Puan Hesaplama Durduruldu"_s;
}

// The SQL of the exam's half of the rule: score rows, no legacy mark, the digest of what the last
// run read of the exam as the exam is now, and every outside source as its run read it.
QString sinavKosulu()
{
    return u"EXISTS (SELECT 1 FROM Puanlar AS GuncelP) AND NOT EXISTS (SELECT 1 FROM GenelDegerler AS "
           u"GuncelG "
           u"WHERE GuncelG.AlanID = "_s
           + QString::number(kEskiSonucAyari)
           + u") AND EXISTS (SELECT 1 FROM GenelDegerler AS GuncelO WHERE GuncelO.AlanID = "_s
           + QString::number(kGirdiAyari)
           + u" AND GuncelO.AlanDeger = GIRDI_OZETI()) AND NOT EXISTS (SELECT 1 FROM GenelDegerler AS "
             u"GuncelK "
             u"WHERE GuncelK.AlanID BETWEEN "_s
           + QString::number(kKaynakAyari) + u" AND "_s + QString::number(kSonKaynakAyari)
           + u" AND GuncelK.AlanDeger IS NOT KAYNAK_OZETI(GuncelK.AlanID, GuncelK.AlanAd))"_s;
}

// A row of the student the correlated name GuncelC stands for that the run fills and has no net
// for: a second row of a student's subject (an older file can hold one) is none the run fills,
// and has no say.
QString netsizSatir()
{
    return u"GuncelC.Net IS NULL AND NOT EXISTS (SELECT 1 FROM Cevaplar AS GuncelI WHERE GuncelI.OgrenciID = "
           u"GuncelC.OgrenciID AND GuncelI.DersID = GuncelC.DersID AND GuncelI.rowid < GuncelC.rowid)"_s;
}

// ---- What an LYS exam's run reads outside the exam ------------------------------------------

constexpr int kSabitPuanAyari = kKaynakAyari;    // the program's fixed YGS scores file
constexpr int kHavuzAyari = kKaynakAyari + 1;    // the year's national-results pool
constexpr int kIlkSinavAyari = kKaynakAyari + 2; // the linked YGS exams, one row each

const QString &sabitPuanAdi()
{
    static const QString ad = u"YGS_puan.ini"_s;
    return ad;
}
// Whether the program's fixed YGS scores file is there as the run asks it: a run of any exam type
// takes the fixed scores while it is.
bool sabitPuanDosyasiVar()
{
    const QString yol = QDir(gProgramYolu).filePath(sabitPuanAdi());
    const bool var = GenelModule::DosyaVarmi(yol);
    dayanakEkle({yol, true, var ? QByteArrayLiteral("var") : QByteArrayLiteral("yok")});
    return var;
}

const QString &havuzAdi()
{
    static const QString ad = u"YgsSonuc.Mdb"_s;
    return ad;
}

// What the run reads of a linked exam: its students' key the LYS exam's matching takes (by
// identity number, by number, by number and names; the first of a key) and their current YGS
// nets. What it reads of the pool: every row the search by identity or number may find.
QStringList sinavSorgulari(int eslestirme)
{
    const QString anahtar = eslestirme == 1   ? u"Numara"_s
                            : eslestirme == 2 ? u"Numara, Ad, Soyad"_s
                                              : u"TCKimlikNo"_s;
    return {u"SELECT OgrenciID, "_s + anahtar + u" FROM Ogrenciler ORDER BY rowid"_s,
            u"SELECT OgrenciID, DersID, Net FROM Cevaplar WHERE DersID IN (1, 2, 3, 4) AND "_s
                + GuncelKosulu(u"Cevaplar.OgrenciID"_s) + u" ORDER BY rowid"_s};
}
QStringList havuzSorgulari()
{
    return {u"SELECT TcKimlikNo, TrkDogru, TrkYanlis, SosDogru, SosYanlis, MatDogru, MatYanlis, FenDogru, "
            u"FenYanlis FROM YgsSonuc ORDER BY rowid"_s};
}

// The digests already taken, by file and its state and what they rest on: readers ask for them
// in every statement.
struct OnbellekKaydi
{
    QByteArray damga;
    QString ozet;
    QList<Dayanak> dayanaklar;
};
thread_local QHash<QString, OnbellekKaydi> t_onbellek;
// The files whose digest is being taken: an exam that (through others) reads itself ends the
// walk there.
thread_local QSet<QString> t_okunan;

// The digest of a database file outside the exam, by the statements the run reads it with; a
// missing file, one that cannot be read and one that is read have digests of their own.
QString dosyaOzeti(const QString &yol, const QStringList &sorgular)
{
    const QString anahtar = QFileInfo(yol).absoluteFilePath();
    // The program's folder holds the catalog and the fixed scores file the digest rests on.
    const QString onbellekAnahtari =
        anahtar + u'\x1f' + sorgular.join(u'\x1f') + u'\x1f' + QFileInfo(gProgramYolu).absoluteFilePath();
    const QByteArray damga = dosyaDamgasi(anahtar);
    dayanakEkle({anahtar, false, damga});
    if (damga.isEmpty())
        return u"yok"_s;
    if (const auto it = t_onbellek.constFind(onbellekAnahtari);
        it != t_onbellek.cend() && it->damga == damga && dayanaklarDuruyor(it->dayanaklar)) {
        for (const Dayanak &d : it->dayanaklar)
            dayanakEkle(d);
        return it->ozet;
    }
    if (t_okunan.contains(anahtar))
        return u"döngü"_s;
    QString sonuc = u"okunamadı"_s;
    QList<Dayanak> dayanaklar;
    {
        // Whatever ends the read, the walk and the collection end with it.
        struct Okunuyor
        {
            const QString &anahtar;
            QList<Dayanak> *dayanaklar;
            Okunuyor(const QString &a, QList<Dayanak> *d)
                : anahtar(a)
                , dayanaklar(d)
            {
                t_okunan.insert(anahtar);
                t_dayanakToplayanlar.push_back(dayanaklar);
            }
            ~Okunuyor()
            {
                t_dayanakToplayanlar.pop_back();
                t_okunan.remove(anahtar);
            }
            Q_DISABLE_COPY_MOVE(Okunuyor)
        } okunuyor(anahtar, &dayanaklar);
        Db db;
        if (db.open(anahtar, Db::OpenMode::ReadOnly)) {
            if (const std::optional<QString> ozet = SonucGirdileri::SorgularinOzeti(db.handle(), sorgular))
                sonuc = *ozet;
        }
    }
    for (const Dayanak &d : std::as_const(dayanaklar))
        dayanakEkle(d);
    // A file that changed while it was read is read again next time, as is one a stop cut short.
    if (!DenetimAdimi::durdu() && dosyaDamgasi(anahtar) == damga && dayanaklarDuruyor(dayanaklar))
        t_onbellek.insert(onbellekAnahtari, {damga, sonuc, dayanaklar});
    return sonuc;
}

// The catalog's types read last, by file and exam, with the file's state they were read in.
struct TurKaydi
{
    QByteArray damga;
    std::optional<int> tur;
};
thread_local QHash<QString, TurKaydi> t_turler;

// The linked exam a setting row names; 0 when the name is not an exam's number.
int kaynakSinavi(const QString &ad)
{
    bool ok = false;
    const int id = ad.toInt(&ok);
    return ok ? id : 0;
}

QString sinavDosyaAdi(int sinavId)
{
    return u"SINAV%1.MDB"_s.arg(sinavId, 3, 10, QLatin1Char('0'));
}

// The folder of the exam the connection holds.
QString sinavKlasoru(sqlite3 *baglanti)
{
    const char *dosya = baglanti ? sqlite3_db_filename(baglanti, "main") : nullptr;
    if (!dosya || !*dosya)
        return {};
    return QFileInfo(QString::fromUtf8(dosya)).absolutePath();
}

// The digest of one source as it is now, for the exam the connection holds.
QString kaynakOzeti(sqlite3 *h, int alanId, const QString &ad)
{
    const QString klasor = sinavKlasoru(h);
    if (alanId == kSabitPuanAyari)
        return sabitPuanDosyasiVar() ? u"var"_s : u"yok"_s;
    if (alanId == kHavuzAyari)
        return dosyaOzeti(QDir(klasor).filePath(havuzAdi()), havuzSorgulari());
    if (alanId == kTurAyari) {
        const int id = kaynakSinavi(ad);
        const std::optional<int> tur = id > 0 ? SinavTuru(id) : std::nullopt;
        return tur ? QString::number(*tur) : u"yok"_s;
    }
    if (alanId >= kIlkSinavAyari && alanId <= kSonKaynakAyari) {
        // Only an exam's number names a file: a row that says anything else reads as changed.
        const int id = kaynakSinavi(ad);
        if (id <= 0)
            return u"geçersiz"_s;
        return dosyaOzeti(QDir(klasor).filePath(sinavDosyaAdi(id)),
                          sinavSorgulari(SonucGirdileri::Ayar(h, SonucGirdileri::kEslestirmeAyari)));
    }
    return u"geçersiz"_s;
}

// KAYNAK_OZETI(AlanID, AlanAd): the digest of the source the setting row names, as it is now.
void sqlKaynakOzeti(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 2) {
        sqlite3_result_error(ctx, "KAYNAK_OZETI iki değer alır", -1);
        return;
    }
    try {
        const int alanId = sqlite3_value_int(argv[0]);
        const auto *metin = static_cast<const char16_t *>(sqlite3_value_text16(argv[1]));
        const QString ad = metin ? QString::fromUtf16(metin).trimmed() : QString();
        const QString ozet = kaynakOzeti(sqlite3_context_db_handle(ctx), alanId, ad);
        sqlite3_result_text16(ctx, ozet.utf16(), int(ozet.size() * 2), SQLITE_TRANSIENT);
    } catch (...) {
        sqlite3_result_error(ctx, "KAYNAK_OZETI okunamadı", -1);
    }
}

// An exam type as the boxes name it; none for what the catalog could not give.
QString turAdi(const QString &tur)
{
    return tur == u"1"_s ? u"YGS"_s : tur == u"2"_s ? u"LYS"_s : QString();
}

// A type the catalog could not give (no catalog, no row) has no name: the change is named alone.
QString turDegisimi(const QString &eski, const QString &yeni)
{
    if (turAdi(eski).isEmpty() || turAdi(yeni).isEmpty())
        return u"sınavın türü (YGS/LYS)"_s;
    return u"sınavın türü ("_s + turAdi(eski) + u" iken "_s + turAdi(yeni) + u" yapıldı)"_s;
}

// The name of a source in a box, as what it is and how it changed (`simdi`, what it is now, and
// `okunan`, what the run read, as kaynakOzeti gives them).
QString kaynakAdi(int alanId, const QString &ad, const QString &simdi, const QString &okunan)
{
    // The file's presence is what a run reads of it: it is there now, or it was then.
    if (alanId == kSabitPuanAyari)
        return u"sabit YGS puanları dosyası ("_s + sabitPuanAdi() + u") "_s
               + (simdi == u"var"_s ? u"eklendi"_s : u"kaldırıldı"_s);
    if (alanId == kTurAyari)
        return turDegisimi(okunan, simdi);
    if (alanId == kHavuzAyari)
        return u"ÖSYM tarafından açıklanan YGS sonuçları ("_s + havuzAdi() + u')';
    const int id = kaynakSinavi(ad);
    QString sinav;
    if (id > 0 && gAnaVeritabani && gAnaVeritabani->isOpen()) {
        // The box names the exam as the catalog holds it now: the state rests on that too.
        const QString katalog = QFileInfo(gAnaVeritabani->path()).absoluteFilePath();
        dayanakEkle({katalog, false, dosyaDamgasi(katalog)});
        const DbRows r =
            gAnaVeritabani->query(u"SELECT SinavKod, SinavAd FROM Sinavlar WHERE SinavID = ?"_s, {id});
        if (!r.isEmpty())
            sinav = QString(INFRA::N_NULL(r.first().value(0)) + u" - "_s + INFRA::N_NULL(r.first().value(1)))
                        .trimmed();
    }
    if (sinav.isEmpty())
        sinav = id > 0 ? sinavDosyaAdi(id) : ad;
    return u"\""_s + sinav + u"\" YGS sınavının sonuçları"_s;
}

// The exam's file in the state its commits left, for a connection with nothing of its own
// uncommitted (outside a transaction every write is committed when its statement ends, so what it
// reads then is what the file holds); empty otherwise, or when the exam is no file.
QByteArray sinavDamgasi(sqlite3 *h, QString *yol)
{
    if (!h || !sqlite3_get_autocommit(h))
        return {};
    const char *dosya = sqlite3_db_filename(h, "main");
    if (!dosya || !*dosya)
        return {};
    *yol = QFileInfo(QString::fromUtf8(dosya)).absoluteFilePath();
    return dosyaDamgasi(*yol, h);
}

// The exam's state as read last, by file (and program folder, which holds the files outside the
// exam it reads): with the file's state it was read in and every file outside it the reading
// rested on, each in the state it was read in. It stands while all of them do.
struct DurumKaydi
{
    QByteArray damga;
    QList<Dayanak> dayanaklar;
    Durum durum;
};
thread_local QHash<QString, DurumKaydi> t_durumlar;

QString durumAnahtari(const QString &yol)
{
    return yol + u'\x1f' + QFileInfo(gProgramYolu).absoluteFilePath();
}

// The record of the exam the connection holds while it stands, else none; `damga` and `anahtar`
// get the file's state and the record's key (an empty state: no record can stand).
const DurumKaydi *duranKayit(sqlite3 *h, QByteArray &damga, QString &anahtar)
{
    QString yol;
    damga = sinavDamgasi(h, &yol);
    if (damga.isEmpty())
        return nullptr;
    anahtar = durumAnahtari(yol);
    const auto it = t_durumlar.constFind(anahtar);
    if (it == t_durumlar.cend() || it->damga != damga || !dayanaklarDuruyor(it->dayanaklar))
        return nullptr;
    return &*it;
}

std::optional<Durum> durumuOku(Db &db);

} // namespace

QString GuncelKosulu(const QString &ogrenciID)
{
    // The exam's half is computed once per statement, and first: on results that do not stand no
    // student's rows are looked at.
    return u"("_s + sinavKosulu()
           + u" AND NOT EXISTS (SELECT 1 FROM Cevaplar AS GuncelC WHERE GuncelC.OgrenciID = "_s + ogrenciID
           + u" AND "_s + netsizSatir() + u"))"_s;
}

std::optional<Durum> Oku(Db &db)
{
    QByteArray damga;
    QString anahtar;
    if (const DurumKaydi *k = duranKayit(db.handle(), damga, anahtar)) {
        // A digest being taken that reads this state rests on what it rests on.
        for (const Dayanak &d : k->dayanaklar)
            dayanakEkle(d);
        return k->durum;
    }
    QList<Dayanak> dayanaklar;
    std::optional<Durum> d;
    {
        // Whatever ends the read, the collection ends with it.
        struct Toplaniyor
        {
            explicit Toplaniyor(QList<Dayanak> *l) { t_dayanakToplayanlar.push_back(l); }
            ~Toplaniyor() { t_dayanakToplayanlar.pop_back(); }
            Q_DISABLE_COPY_MOVE(Toplaniyor)
        } toplaniyor(&dayanaklar);
        d = durumuOku(db);
    }
    for (const Dayanak &o : std::as_const(dayanaklar))
        dayanakEkle(o);
    // A reading a run's stop cut short stands for nothing.
    if (DenetimAdimi::durdu())
        return std::nullopt;
    // Kept only when nothing it rests on changed while it was read.
    QString yol;
    if (d && !damga.isEmpty() && sinavDamgasi(db.handle(), &yol) == damga && dayanaklarDuruyor(dayanaklar))
        t_durumlar.insert(anahtar, {damga, dayanaklar, *d});
    return d;
}

DenetimAdimi::DenetimAdimi(std::function<bool()> adim)
    : m_adim(std::move(adim))
    , m_dis(t_adim)
{
    t_adim = this;
}

DenetimAdimi::~DenetimAdimi()
{
    t_adim = m_dis;
}

bool DenetimAdimi::devam()
{
    DenetimAdimi *a = t_adim;
    if (!a)
        return true;
    if (a->m_durdu || t_adimSoruluyor)
        return !a->m_durdu;
    // A row of the check takes a microsecond or so: the step is asked every few rows, its window
    // pacing itself as a run's progress does.
    if ((a->m_sayac++ & 63U) != 0 || !a->m_adim)
        return true;
    t_adimSoruluyor = true;
    const bool dur = a->m_adim();
    t_adimSoruluyor = false;
    a->m_durdu = dur;
    return !dur;
}

bool DenetimAdimi::durdu()
{
    return t_adim && t_adim->m_durdu;
}

QByteArray Damga(Db &db)
{
    QByteArray damga;
    QString anahtar;
    const DurumKaydi *k = duranKayit(db.handle(), damga, anahtar);
    if (!k && !damga.isEmpty() && Oku(db))
        k = duranKayit(db.handle(), damga, anahtar);
    if (!k)
        return {};
    QByteArray s = damga;
    for (const Dayanak &d : k->dayanaklar)
        s += '\x1e' + QFile::encodeName(d.yol) + (d.varlik ? '?' : '=') + d.damga;
    return s;
}

bool DamgaHazir(Db &db)
{
    QByteArray damga;
    QString anahtar;
    return duranKayit(db.handle(), damga, anahtar) != nullptr;
}

namespace {

std::optional<Durum> durumuOku(Db &db)
{
    Durum d;
    const std::optional<bool> puanli = PuanSatiriVar(db);
    if (!puanli)
        return std::nullopt;
    // Whether the exam's results stand as a whole; while they do not, no student is current.
    bool duruyor = false;
    if (*puanli) {
        const std::optional<bool> guncel = SonuclarGuncel(db);
        if (!guncel)
            return std::nullopt;
        duruyor = *guncel;
        d.eskimis = !*guncel;
        const QVariant kayitli =
            db.scalar(u"SELECT EXISTS (SELECT 1 FROM GenelDegerler WHERE AlanID = ?)"_s, {kGirdiAyari});
        if (!db.ok())
            return std::nullopt;
        d.kayitsiz = kayitli.toInt() == 0;
        const QVariant yarim = db.scalar(u"SELECT EXISTS (SELECT 1 FROM GenelDegerler WHERE AlanID = ? AND "
                                         u"AlanAd = ?)"_s,
                                         {kEskiSonucAyari, yarimKaldiAdi()});
        if (!db.ok())
            return std::nullopt;
        d.yarimKaldi = yarim.toInt() != 0;
        const DbRows kaynaklar =
            db.query(u"SELECT AlanID, TRIM(COALESCE(AlanAd, '')), AlanDeger FROM GenelDegerler "
                     u"WHERE AlanID BETWEEN ? AND ? ORDER BY AlanID"_s,
                     {kKaynakAyari, kSonKaynakAyari});
        if (!db.ok())
            return std::nullopt;
        for (const DbRow &r : kaynaklar) {
            if (!DenetimAdimi::devam())
                return std::nullopt;
            const int alanId = r.value(0).toInt();
            const QString ad = r.value(1).toString();
            const QString simdi = kaynakOzeti(db.handle(), alanId, ad);
            if (simdi != r.value(2).toString())
                d.degisenKaynaklar.append(kaynakAdi(alanId, ad, simdi, r.value(2).toString()));
        }
    }
    // Some student with results is current: the first one found ends the look.
    if (duruyor) {
        const QVariant var = db.scalar(u"SELECT EXISTS (SELECT 1 FROM Ogrenciler WHERE (EXISTS (SELECT 1 "
                                       u"FROM Cevaplar C WHERE C.OgrenciID = "
                                       u"Ogrenciler.OgrenciID) OR EXISTS (SELECT 1 FROM Puanlar P WHERE "
                                       u"P.OgrenciID = Ogrenciler.OgrenciID)) "
                                       u"AND "_s
                                       + GuncelKosulu() + u")"_s);
        if (!db.ok())
            return std::nullopt;
        d.puanlanmis = var.toInt() != 0;
    }
    // GuncelKosulu over every student at once: on standing results, the students with a row the
    // run fills and has no net for, taken in one pass over the rows (not one look per student).
    // The net is looked at first: almost every row has one.
    const QString netsizler = u"SELECT GuncelC.OgrenciID FROM Cevaplar AS GuncelC WHERE "_s + netsizSatir()
                              + u" AND GuncelC.OgrenciID IS NOT NULL"_s;
    struct Satir
    {
        Ogrenci o;
        QString sube;
        QVariant numara;
    };
    // The list stands while neither the file nor the connection's own writes changed since it was
    // taken, and the results stand or not as they did.
    unsigned int surum = 0;
    const bool surumVar =
        sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_DATA_VERSION, &surum) == SQLITE_OK;
    const sqlite3_int64 degisim = sqlite3_total_changes64(db.handle());
    {
        const std::lock_guard<std::mutex> kilit(g_baglantiKilidi);
        if (const Baglanti *b = baglantilar().value(db.handle());
            b && surumVar && b->listeVar && b->listeSurum == surum && b->listeDegisim == degisim
            && b->listeGeriAlma == b->geriAlma && b->listeDuruyor == duruyor) {
            d.guncelOlmayanlar = b->liste;
            return d;
        }
    }
    quint64 geriAlma = 0;
    {
        const std::lock_guard<std::mutex> kilit(g_baglantiKilidi);
        if (const Baglanti *b = baglantilar().value(db.handle()))
            geriAlma = b->geriAlma;
    }
    std::vector<Satir> satirlar;
    // Thousands of rows: each value is taken as a row would give it, without the row around it.
    const bool okundu = db.forEachStatement(
        u"SELECT OgrenciID, Numara, Ad, Soyad, TRIM(COALESCE(Sinif, '')), TRIM(COALESCE(Sube, '')) FROM "
        u"Ogrenciler"_s
            + (duruyor ? u" WHERE OgrenciID IN ("_s + netsizler + u')' : QString()),
        {}, [&](sqlite3_stmt *st) {
            if (!DenetimAdimi::devam())
                return false;
            QVariant numara = Db::columnValue(st, 1);
            satirlar.push_back({{Db::columnValue(st, 0).toLongLong(), INFRA::N_NULL(numara),
                                 INFRA::N_NULL(Db::columnValue(st, 2)), INFRA::N_NULL(Db::columnValue(st, 3)),
                                 Db::columnValue(st, 4).toString()},
                                Db::columnValue(st, 5).toString(),
                                std::move(numara)});
            return true;
        });
    if (!okundu || !db.ok() || DenetimAdimi::durdu())
        return std::nullopt;
    // By class and branch in the Turkish alphabet, then number (as SQLite orders values: none,
    // numbers, texts) and record. An exam has a few classes and branches for thousands of students:
    // each distinct text is placed in the alphabet once, and the rows are sorted by those places.
    auto siralar = [&](auto metin) {
        QHash<QString, int> yer;
        for (const Satir &r : satirlar)
            yer.insert(metin(r), 0);
        QStringList farkli = yer.keys();
        std::sort(farkli.begin(), farkli.end(),
                  [](const QString &a, const QString &b) { return turkishCompare(a, b) < 0; });
        int sira = 0;
        for (qsizetype i = 0; i < farkli.size(); ++i) {
            if (i > 0 && turkishCompare(farkli.at(i - 1), farkli.at(i)) != 0)
                ++sira;
            yer[farkli.at(i)] = sira;
        }
        return yer;
    };
    const QHash<QString, int> sinifYeri = siralar([](const Satir &r) { return r.o.sinif; });
    const QHash<QString, int> subeYeri = siralar([](const Satir &r) { return r.sube; });
    struct Anahtar
    {
        int sinif;
        int sube;
        int tur; // none, number, text, other
        double sayi;
        QByteArray bayt;
        qint64 id;
        size_t satir;
    };
    std::vector<Anahtar> anahtarlar;
    anahtarlar.reserve(satirlar.size());
    for (size_t i = 0; i < satirlar.size(); ++i) {
        const Satir &r = satirlar[i];
        Anahtar a{sinifYeri.value(r.o.sinif), subeYeri.value(r.sube), 3, 0.0, {}, r.o.id, i};
        if (r.numara.isNull())
            a.tur = 0;
        else if (r.numara.typeId() == QMetaType::LongLong || r.numara.typeId() == QMetaType::Double) {
            a.tur = 1;
            a.sayi = r.numara.toDouble();
        } else if (r.numara.typeId() == QMetaType::QString) {
            a.tur = 2;
            a.bayt = r.numara.toString().toUtf8();
        } else
            a.bayt = r.numara.toByteArray();
        anahtarlar.push_back(std::move(a));
    }
    std::sort(anahtarlar.begin(), anahtarlar.end(), [](const Anahtar &x, const Anahtar &y) {
        if (x.sinif != y.sinif)
            return x.sinif < y.sinif;
        if (x.sube != y.sube)
            return x.sube < y.sube;
        if (x.tur != y.tur)
            return x.tur < y.tur;
        if (x.tur == 1 && x.sayi != y.sayi)
            return x.sayi < y.sayi;
        if (x.tur >= 2 && x.bayt != y.bayt)
            return x.bayt < y.bayt;
        return x.id < y.id;
    });
    d.guncelOlmayanlar.reserve(qsizetype(satirlar.size()));
    for (const Anahtar &a : anahtarlar) {
        Satir &r = satirlar[a.satir];
        r.o.sinif += r.sube;
        d.guncelOlmayanlar.append(std::move(r.o));
    }
    {
        const std::lock_guard<std::mutex> kilit(g_baglantiKilidi);
        if (Baglanti *b = baglantilar().value(db.handle())) {
            b->listeVar = surumVar;
            b->listeSurum = surum;
            b->listeDegisim = degisim;
            b->listeGeriAlma = geriAlma;
            b->listeDuruyor = duruyor;
            b->liste = d.guncelOlmayanlar;
        }
    }
    return d;
}

} // namespace

std::optional<bool> Guncel(Db &db, qint64 ogrenciID)
{
    const QVariant var = db.scalar(u"SELECT "_s + GuncelKosulu(u"?"_s), {ogrenciID});
    if (!db.ok())
        return std::nullopt;
    return var.toInt() != 0;
}

std::optional<QString> GirdiOzeti(Db &db)
{
    const QVariant var = db.scalar(u"SELECT GIRDI_OZETI()"_s);
    if (!db.ok())
        return std::nullopt;
    return var.toString();
}

std::optional<bool> SonuclarGuncel(Db &db)
{
    if (!db.tableExists(u"Puanlar"_s))
        return false; // a file without the table holds no results
    const QVariant var = db.scalar(u"SELECT "_s + sinavKosulu());
    if (!db.ok())
        return std::nullopt;
    return var.toInt() != 0;
}

bool Eskidi(Db &db, bool onceGuncel, bool *eskidi)
{
    if (eskidi)
        *eskidi = false;
    if (!onceGuncel)
        return true;
    const std::optional<bool> guncel = SonuclarGuncel(db);
    if (!guncel)
        return false;
    if (eskidi)
        *eskidi = !*guncel;
    return true;
}

bool Kaydet(Db &db, const std::function<bool()> &yaz, bool *eskidi)
{
    bool eski = false;
    const bool tamam = db.write([&] {
        const std::optional<bool> once = SonuclarGuncel(db);
        return once && yaz() && Eskidi(db, *once, &eski);
    });
    if (eskidi)
        *eskidi = tamam && eski;
    return tamam;
}

QList<KaynakOzeti> KaynaklariOzetle(Db &db, const Kaynaklar &kaynaklar)
{
    QList<KaynakOzeti> ozetler;
    auto ekle = [&](int alanId, const QString &ad) {
        ozetler.append({alanId, ad, kaynakOzeti(db.handle(), alanId, ad)});
    };
    // Every run, whatever the exam's type, takes the fixed scores while the file is there.
    ekle(kSabitPuanAyari, sabitPuanAdi());
    if (kaynaklar.havuz)
        ekle(kHavuzAyari, havuzAdi());
    int alanId = kIlkSinavAyari;
    QSet<int> gorulen;
    for (int id : kaynaklar.sinavlar) {
        if (alanId >= kTurAyari)
            break;
        if (id <= 0 || gorulen.contains(id))
            continue; // no exam's file: the run reads nothing there
        gorulen.insert(id);
        ekle(alanId++, QString::number(id));
    }
    // The type as the run took it, not as it reads now: the two are compared from then on.
    if (kaynaklar.sinavId > 0 && kaynaklar.sinavTuru > 0)
        ozetler.append({kTurAyari, QString::number(kaynaklar.sinavId), QString::number(kaynaklar.sinavTuru)});
    return ozetler;
}

bool SonuclariKaydet(Db &db, const QString &girdi, const QList<KaynakOzeti> &ozetler)
{
    if (!db.exec(u"DELETE FROM GenelDegerler WHERE AlanID IN (?, ?) OR AlanID BETWEEN ? AND ?"_s,
                 {kEskiSonucAyari, kGirdiAyari, kKaynakAyari, kSonKaynakAyari})
        || !db.exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (?, ?, ?)"_s,
                    {kGirdiAyari, u"Girdi Özeti"_s, girdi}))
        return false;
    for (const KaynakOzeti &k : ozetler)
        if (!db.exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (?, ?, ?)"_s,
                     {k.alanId, k.ad, k.ozet}))
            return false;
    return true;
}

bool YarimKaldi(Db &db)
{
    return db.exec(u"DELETE FROM GenelDegerler WHERE AlanID = ?"_s, {kEskiSonucAyari})
           && db.exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (?, ?, '-1')"_s,
                      {kEskiSonucAyari, yarimKaldiAdi()});
}

void BaglantiyaTanit(sqlite3 *baglanti)
{
    auto *b = new Baglanti;
    b->h = baglanti;
    b->temiz = sqlite3_total_changes64(baglanti);
    {
        const std::lock_guard<std::mutex> kilit(g_baglantiKilidi);
        baglantilar().insert(baglanti, b);
    }
    // The connection owns its record: the function's end (the connection's close) deletes it.
    sqlite3_create_function_v2(baglanti, "GIRDI_OZETI", 0, SQLITE_UTF8, b, sqlGirdiOzeti, nullptr, nullptr,
                               baglantiBitti);
    sqlite3_commit_hook(baglanti, commitHook, b);
    sqlite3_rollback_hook(baglanti, rollbackHook, b);
    sqlite3_create_function_v2(baglanti, "KAYNAK_OZETI", 2, SQLITE_UTF8, nullptr, sqlKaynakOzeti, nullptr,
                               nullptr, nullptr);
}

void GeriAlindi(sqlite3 *baglanti)
{
    const std::lock_guard<std::mutex> kilit(g_baglantiKilidi);
    if (Baglanti *b = baglantilar().value(baglanti))
        ++b->geriAlma;
}

std::optional<int> SinavTuru(int sinavId)
{
    if (sinavId <= 0)
        return std::nullopt;
    const QString yol = QFileInfo(QDir(gProgramYolu).filePath(u"Sabit.mdb"_s)).absoluteFilePath();
    const QByteArray damga = dosyaDamgasi(yol);
    dayanakEkle({yol, false, damga});
    if (damga.isEmpty())
        return std::nullopt;
    const QString anahtar = yol + u'\x1f' + QString::number(sinavId);
    if (const auto it = t_turler.constFind(anahtar); it != t_turler.cend() && it->damga == damga)
        return it->tur;
    std::optional<int> tur;
    bool okundu = false;
    {
        Db db;
        if (db.open(yol, Db::OpenMode::ReadOnly)) {
            const DbRows r = db.query(u"SELECT SinavTuru FROM Sinavlar WHERE SinavID = ?"_s, {sinavId});
            okundu = db.ok();
            // Whatever is not YGS is LYS, as the exam's activation takes it.
            if (okundu && !r.isEmpty())
                tur = r.first().value(0).toInt() == SINAV_TURU_YGS ? SINAV_TURU_YGS : SINAV_TURU_LYS;
        }
    }
    if (okundu && dosyaDamgasi(yol) == damga)
        t_turler.insert(anahtar, {damga, tur});
    return tur;
}

std::optional<bool> PuanSatiriVar(Db &db)
{
    if (!db.tableExists(u"Puanlar"_s))
        return false; // a file without the table holds no results
    const QVariant var = db.scalar(u"SELECT EXISTS (SELECT 1 FROM Puanlar)"_s);
    if (!db.ok())
        return std::nullopt;
    return var.toInt() != 0;
}

QString TurDegisimi(int eski, int yeni)
{
    return turDegisimi(QString::number(eski), QString::number(yeni));
}

} // namespace SonucDurumu
