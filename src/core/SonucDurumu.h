#pragma once

// Which students of an exam have current results: the one rule every place that shows, prints,
// exports or sends results reads by.
//
// A student's results are his counts and nets in Cevaplar and his rows in Puanlar. The import
// writes a student's answer rows without results; only the scoring run fills them. Results are
// current only while everything the run that computed them read holds what it read: the key and
// the exam's settings, every sheet, the fields of every record the run, the ranks or the matching
// read, and (for an LYS exam) the sources outside the exam. The run stores a digest of what it
// read of the exam (GirdiOzeti) and of each outside source beside its results; the state compares
// them with what the exam and the sources hold now. So no writer has to know what scoring reads:
// a change through any window, import or tool makes the results old, and saving the same values
// makes nothing old. Results that carry no digest (scored by an earlier version) read old until
// one complete run.
//
// A student is current when the exam's results stand and none of his answer rows lacks a net (a
// run stopped by the user leaves the students it did not reach without); an exam with answer
// rows and not a single score row was never scored.
//
// Readers take only current students (GuncelKosulu); the window names the others, or says that
// the exam is not scored or that its results are old, before its run (core/ui/SonucDenetimi).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Db;
struct sqlite3;

namespace SonucDurumu {

// The condition that the student whose OgrenciID the SQL expression `ogrenciID` gives has
// current results (a correlated subquery, no bound values).
QString GuncelKosulu(const QString &ogrenciID = QStringLiteral("Ogrenciler.OgrenciID"));

struct Ogrenci
{
    qint64 id = 0;
    QString numara;
    QString ad;
    QString soyad;
    QString sinif; // level and branch ("10A")
};

struct Durum
{
    // Some student with results (answer or score rows) has current ones.
    bool puanlanmis = false;
    // The exam holds results that do not stand: something their run read holds something else
    // now, or they carry no record of what they were computed from.
    bool eskimis = false;
    // Of those: the results carry no record of what their run read (scored by an earlier version).
    bool kayitsiz = false;
    // Of those: the last run was stopped before every student's results stood (YarimKaldi).
    bool yarimKaldi = false;
    // What the last run read outside the exam and holds something else now, as the officer knows
    // it ("YGS sınavı 3 - Deneme").
    QStringList degisenKaynaklar;
    // The students whose results are not current, by class and number.
    QList<Ogrenci> guncelOlmayanlar;
};

// The exam's state; nothing when a query fails (db.lastError()) or a run's stop ended the reading
// (DenetimAdimi). Read again only when Damga moved since it was read last.
std::optional<Durum> Oku(Db &db);

// The check read as a step of a run. While one lives on the thread, the check's loops (the digest
// of what the scoring run read, of each source outside the exam, the students that are not
// current, the stamp of the stored results) call `adim` as a run's other steps give their
// progress an item: it gives the run's window its turns at the run's pace and answers whether
// the run's stop was asked. A stop ends the check where its loop stands: what it was reading
// answers nothing, nothing of it is kept for the next reading, and `durduruldu` says so (the
// caller ends the run without a box). Steps nest; the innermost one is asked.
class DenetimAdimi
{
public:
    explicit DenetimAdimi(std::function<bool()> adim);
    ~DenetimAdimi();
    DenetimAdimi(const DenetimAdimi &) = delete;
    DenetimAdimi &operator=(const DenetimAdimi &) = delete;

    bool durduruldu() const { return m_durdu; }

    // At an item of the check's loops: false once the innermost step's stop was asked (and from
    // then on); true outside every step. Asks the step every few items.
    static bool devam();
    // The innermost step's stop was asked; false outside every step.
    static bool durdu();

private:
    std::function<bool()> m_adim;
    DenetimAdimi *m_dis;
    unsigned m_sayac = 0;
    bool m_durdu = false;
};

// A stamp of everything the exam's state reads, as it is now: the exam's file as its commits leave
// it (which file it is, its size, times and header, whose change counter every commit moves), and each file
// outside it the state was read from (whether YGS_puan.ini is there, the catalog holding the exam's type, the
// pool, the linked exams and what their own results rest on). Every commit of any connection and every change
// of such a file moves it, so two equal stamps mean that nothing the state or the exam's stored results hold
// changed between them: what was read under one stands under the other. Empty when no stamp stands (the
// connection's own writes not yet committed, an exam that is no file, a query that failed): the caller reads
// afresh. Cheap while the state read last stands; otherwise the state is read first.
QByteArray Damga(Db &db);
// Whether Damga answers now without reading the state (the state read last stands): a press that
// must know whether what it holds stands asks this before a school's rows are read outside its run.
bool DamgaHazir(Db &db);
// Whether one student's results are current; nothing when the query fails.
std::optional<bool> Guncel(Db &db, qint64 ogrenciID);

// The digest of everything a scoring run reads of the exam (the key, the settings, the records'
// fields and the sheets it reads), as it is now; nothing when a query fails. Kept per file until
// the file (or the connection's own uncommitted writes) changes.
std::optional<QString> GirdiOzeti(Db &db);
// Whether the exam's results stand as a whole: it has score rows, and everything its last run
// read, inside the exam and outside, holds what it read. Nothing when a query fails.
std::optional<bool> SonuclarGuncel(Db &db);

// The setting row that marks an exam's results old whatever its digests say: earlier versions
// wrote it, and a run the user stopped on results that did not stand writes it (the students it
// scored were computed from other inputs than the others, so no digest fits them all). A run that
// stores what it read takes it away.
inline constexpr int kEskiSonucAyari = 3001;
// The setting row that holds the digest of what the last run read of the exam.
inline constexpr int kGirdiAyari = 3002;

// Runs `yaz` (a save) in one transaction. True when it committed; `eskidi` (when given) tells
// whether the save made results that stood before it old.
[[nodiscard]] bool Kaydet(Db &db, const std::function<bool()> &yaz, bool *eskidi = nullptr);
// The same for a save that holds its own transaction: SonuclarGuncel taken before the writes,
// then, after them, `eskidi` (when given) told whether they made results that stood old. False
// when a query failed.
[[nodiscard]] bool Eskidi(Db &db, bool onceGuncel, bool *eskidi);

// Whether the exam has score rows: a scoring run has scored some of its students. Nothing when
// the query fails.
std::optional<bool> PuanSatiriVar(Db &db);

// What a scoring run reads outside the exam besides the program's fixed YGS scores file, whose
// presence every run reads and KaynaklariOzetle always takes.
struct Kaynaklar
{
    bool havuz = false;  // the year's national-results pool
    QList<int> sinavlar; // the linked YGS exams of the year
    // The exam's type as the run took it from the catalog (SinavTuru), with the exam's number;
    // 0 when the catalog had none to give.
    int sinavId = 0;
    int sinavTuru = 0;
};
// One of them as a run stores it: the setting row (from kKaynakAyari on), the name it is found
// by and the digest of what it holds.
struct KaynakOzeti
{
    int alanId = 0;
    QString ad;
    QString ozet;
};
// The setting rows that hold them.
inline constexpr int kKaynakAyari = 3100;
inline constexpr int kSonKaynakAyari = 3199;
// The last of them holds the exam's type the run scored by (the linked exams stop before it).
inline constexpr int kTurAyari = kSonKaynakAyari;
// The type of an exam (1 YGS, 2 LYS) as the catalog in the program's folder holds it now;
// nothing when the catalog is not there, cannot be read or lacks the exam. Kept per file state.
std::optional<int> SinavTuru(int sinavId);
// The digests of the sources as they are now, taken before the run reads them (a source that
// changes meanwhile leaves the results old). The exam's own folder holds the exams and the pool.
QList<KaynakOzeti> KaynaklariOzetle(Db &db, const Kaynaklar &kaynaklar);
// A run stores what it read (`girdi`, the exam's digest taken before it read, and the outside
// sources' digests) beside its results, in its transaction, replacing what an earlier run stored.
// False when a statement failed.
[[nodiscard]] bool SonuclariKaydet(Db &db, const QString &girdi, const QList<KaynakOzeti> &ozetler);
// A run stopped on results that did not stand: they stay old until a run stores what it read,
// whatever is written meanwhile (kEskiSonucAyari), in the run's transaction. False when a
// statement failed.
[[nodiscard]] bool YarimKaldi(Db &db);
// Registers on a new connection the SQL functions GuncelKosulu compares the stored digests by.
void BaglantiyaTanit(sqlite3 *baglanti);
// A savepoint of the connection was rolled back: what it read of its own writes is gone.
void GeriAlindi(sqlite3 *baglanti);

// The box before a run on an exam that is not scored.
QString PuanlanmamisMesaji();
// The box before a run on an exam whose results are old.
QString EskimisMesaji();
// The same for the state read: names what changed outside the exam when that made it old.
QString EskimisMesaji(const Durum &durum);
// What a window says after a save that made the exam's results old.
QString EskidiMesaji();
// The same naming what the save changed (`degisen`, e.g. TurDegisimi).
QString EskidiMesaji(const QString &degisen);
// A change of the exam's type (1 YGS, 2 LYS) as the boxes name it.
QString TurDegisimi(int eski, int yeni);
// The question whether to score the exam now, after an import or a save: "again" only on an
// exam a scoring run has scored before.
QString HesaplamaSorusu(bool dahaOncePuanlandi);
// The question before a run when some students' results are not current: names them (up to a
// limit, then how many more) and asks whether to go on without them.
QString GuncelOlmayanlarSorusu(const QList<Ogrenci> &ogrenciler);

} // namespace SonucDurumu
