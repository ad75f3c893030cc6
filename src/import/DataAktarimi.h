#pragma once
// The transfer run of the import wizard: the layout's positions, the optional deletion of all
// student data, every ticked reader file and the open-ended step, written in one transaction.
//
// The files are read as streams, never whole: first each one is looked at (its encoding, its
// end and its lines) without writing anything, then its lines are mapped, checked and written
// in one transaction. A line of blanks is no sheet and is passed over; a run whose files hold no
// sheet at all is refused before anything is written or deleted.
//
// A sheet meets a stored student only when it is his: the same real identity number (core/KimlikNo),
// or, without one, the same stand-in, student number, name, class and branch. So an LYS candidate's
// sheets of the exam groups LYS-1 to LYS-5 meet in one student. One run never puts two sheets of one
// exam group into one student (a YGS exam has one group): a sheet whose identity number an earlier
// sheet of its group in the run carries, or whose stand-in or placeholder is another child's, becomes
// a new student, and the run's result names it. Only what clashed is replaced: the identity number by
// the student number, and the student number, when another student carries it too, by a substitute
// number (its file is read once more for its highest student number, from which those numbers start).
// The student keeps what the sheet carried (KagitNumara, KagitTCKimlikNo), so a later sheet, in this
// run or another, meets him by it as by his own. A sheet that fits several students meets nobody,
// unless it is the sheet one of them holds already. A sheet that is a student's sheet of that group
// stored before the run again (the same file imported twice) updates that student, and before anything
// is kept the run asks once whether to go on, naming those lines. A line whose
// values cannot be stored stops the writing; the rest is still checked, and the run ends with the list of
// faulty lines and nothing changed. A stop, a database error or a failing hook rolls everything back, the
// deletion too. The exam's type, booklets and institution are taken once, in the request.
#include "import/DatListeleri.h"
#include "import/DatSatiri.h"
#include "import/OptikDuzen.h"
#include "core/RunProgress.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class Db;

namespace DataAktarimi {

// What the wizard shows during a run. While the files are read, before anything is written,
// okunuyor() hears the lines read so far and how far the reading has come, in thousandths.
// Then RunProgress::begin gets the total number of lines and setDone the lines done so far;
// before each setDone, aktarilan() hears the students written so far, each once, and the sheets
// the run writes (the lines but those left out for naming another exam group and the blank lines
// met so far); dosya() the files handed to the import so far against the number of files the run
// imports (the ticked ones; the grid's empty entry row is no file). A stop is heard from the
// first line on.
class Gosterge : public RunProgress
{
public:
    virtual void okunuyor(qint64 /*satir*/, int /*binde*/) {}
    virtual void aktarilan(int /*ogrenci*/, int /*kagit*/) {}
    virtual void dosya(int bitti, int toplam) = 0;
};

// A sheet's student fields as a line is matched with a stored student. A field its layout does
// not carry is left out (std::nullopt); a stored student carries them all.
struct KagitKimligi
{
    std::optional<QString> tcKimlikNo; // the identity number, or the stand-in of a sheet without one
    std::optional<qint64> numara;
    std::optional<QString> ad;    // given names, read as the reader line gives them
    std::optional<QString> soyad; // with ad: both or neither
    std::optional<QString> sinif;
    std::optional<QString> sube;
};

// True when the sheet carries a real identity number (core/KimlikNo::Gercek, against its student
// number when it carries one): it is the student of that number.
bool GercekKimlikli(const KagitKimligi &kagit);

// True when a sheet without a real identity number is the stored student's: every field the sheet
// carries is his (the stand-in and the class and branch trimmed, the names as core/OgrenciEsleme
// compares them). The one rule by which a reader line and an open-ended line meet a stored student;
// a student stored with what his sheet carried in place of a number that clashed (kagittaki) is met
// by those values as well as by his own.
bool AyniKagit(const KagitKimligi &kagit, const KagitKimligi &kayitli);

// A stored student as a sheet meets him: his own fields, and, when the import stored him under a
// substitute, the same fields with the number and identity number his sheet carried instead. Nothing
// when he has no such sheet.
std::optional<KagitKimligi> Kagittaki(const KagitKimligi &kayitli, const QVariant &kagitNumara,
                                      const QVariant &kagitTCKimlikNo);

// The exam groups a file's sheets name other than its row's, each with how many, counted sheet
// by sheet: the reader files and the open-ended files go by the same rule.
struct BaskaGrupDosyasi
{
    QString yol;
    int dosyaTesti = 0;
    QList<QPair<int, int>> gruplar; // (test, sheets), by test
    bool grubundaKagitVar = false;  // a sheet of the row's group, or one naming none

    // One sheet, or `kagit` alike: `test` is the other group it names, 0 when it is of the row's
    // group or names none.
    void say(int test, int kagit = 1);
    // After the last sheet: none of them is of the row's group and some name another (a file
    // chosen under the wrong group), refused whole.
    bool baskaGrubun() const { return !grubundaKagitVar && !gruplar.isEmpty(); }
};

// A file of the wizard's lists the run did not read, and why: not ticked; an open-ended file of an
// exam without an open-ended key (the wizard reads none then); an open-ended file passed over
// because no region of the open-ended form is a student key.
struct OkunmayanDosya
{
    enum class Neden { Secilmedi, AcikUcluAnahtarYok, OgrenciAlaniYok };
    QString yol;
    bool acikUclu = false; // a file of the open-ended list
    Neden neden = Neden::Secilmedi;
};

// The open-ended step, run inside the transaction after the reader files. The default does
// nothing. A hook that answers false rolls the run back; `hata` says why.
class AcikUcluAdim
{
public:
    // A line of an open-ended file whose student key matches no student of the exam.
    struct Eslesmeyen
    {
        QString dosya;
        int satir = 0;
        QString anahtar;        // the key as the line carries it, with its name
        bool birdenCok = false; // it meets more than one student, none of whom is taken
    };
    // A line of an open-ended file left out because its "SINAV GRUBU" region names another exam
    // group than its file's row.
    struct BaskaGruptaki
    {
        QString dosya;
        int satir = 0;
        QString anahtar; // the student key as the line carries it, with its name
        int test = 0;    // the group the line names
        int dosyaTesti = 0;
    };

    virtual ~AcikUcluAdim() = default;
    // Checked before anything is read or written: why the step's files cannot be imported
    // (a file not there); empty when they can. A fault refuses the whole run.
    virtual QString dosyaHatasi() const { return {}; }
    // Checked with the reader files, before anything is written: the files none of whose lines is
    // of their row's exam group, by their "SINAV GRUBU" region. One refuses the whole run.
    // `hata` is set when a file cannot be read.
    virtual QList<BaskaGrupDosyasi> baskaGrupDosyalari(QString * /*hata*/) const { return {}; }
    // After the step: the lines left out for naming another group (at most kGosterilenHata) and
    // their number.
    virtual QList<BaskaGruptaki> baskaGruptakiler() const { return {}; }
    virtual int baskaGruptakiSayisi() const { return 0; }
    // After the step: the paragraph of the closing box naming the regions of the form that were
    // read as nothing (neither a student field nor a subject's answer); empty when there are none.
    virtual QString okunmayanBolgeler() const { return {}; }
    // After the step: the paragraph naming the subjects whose regions do not pair one to one with
    // their open-ended questions; empty when every subject's do.
    virtual QString uyumsuzDersler() const { return {}; }
    // After the step: the files it was given and did not read.
    virtual QList<OkunmayanDosya> okunmayanDosyalar() const { return {}; }
    // After the step: the lines that matched nobody (at most kGosterilenHata) and their number.
    virtual QList<Eslesmeyen> eslesmeyenler() const { return {}; }
    virtual int eslesmeyenSayisi() const { return 0; }
    // Saves the open-ended layout edited in step 2.
    [[nodiscard]] virtual bool AUKaydet(Db & /*db*/, QString * /*hata*/) { return true; }
    // Imports the ticked open-ended files.
    virtual bool DatDosyasiAktarAU(Db & /*db*/, bool /*tumunuSil*/, QString * /*hata*/) { return true; }
};

// The course program's student data, looked up per line when the exam takes its students
// from there, while the files are read and before the lines are checked: a course value that
// does not fit its column makes a faulty line. The default finds nobody, so the sheet's values
// stand.
class KursVerisi
{
public:
    virtual ~KursVerisi() = default;
    // Before a file's lines; false stops the run before anything is written (`hata` says why;
    // empty when the user chose to stop).
    virtual bool hazirla(QString * /*hata*/) { return true; }
    // Replaces the line's values with the student's record when it finds one; false stops the
    // run as above.
    virtual bool bul(DatSatiri::Degerler & /*degerler*/, QString * /*hata*/) { return true; }
    // After a file's lines.
    virtual void kapat() {}
};

struct Dosya
{
    QString yol;
    int sinavGrubu = 0;
    QString sinif; // the row's class, "" = each sheet's own
};

struct Istek
{
    // Asked once, after the files are read and before anything is written, when sheets are
    // marked with a booklet the exam does not have (KitapcikSorusu): such a sheet is stored with
    // booklet A and the missing-booklet flag. True goes on, false ends the run with nothing done.
    // Empty: the files are not looked at for it and the run goes on.
    std::function<bool(const QString &soru)> kitapcikOnayi;
    QList<OptikDuzen::Satir> duzen; // the layout grid as the user left it
    QList<Dosya> dosyalar;          // the ticked rows, in grid order
    // The files the wizard lists and does not hand to the run, each with why (OkunmayanDosyalar);
    // the closing box names them.
    QList<OkunmayanDosya> okunmayanDosyalar;
    bool tumunuSil = false;
    int sinavTuru = 1;
    bool yDilSinavi = false; // an LYS exam holds the foreign-language test: its lists offer LYS-5
    int kitapcikSayisi = 1;
    int kurumId = 0;
    AcikUcluAdim *acikUclu = nullptr; // null: nothing to do
    KursVerisi *kurs = nullptr;       // null: the sheet's values stand
    // Asked once, after the lines are written and before anything is kept, when lines are sheets
    // students stored before the run hold already: they carry answers of the line's subjects
    // (KayitliKimlikSorusu). True goes on, false takes the whole run back. Empty: the run goes on.
    std::function<bool(const QString &soru)> kayitliKimlikOnayi;
};

// OgrenciSatiriYok: the ticked files hold no sheet; nothing was written or deleted.
// BaskaGrupDosyasi: every sheet of a file names another exam group than its row (a file chosen
// under the wrong group); refused before anything is written.
// DersAlaniYok: the layout reads no subject of a file's exam group; refused before anything is read.
// CevapSatiriYok: the lines would be students without a single answer; nothing was kept.
enum class Durum {
    Tamam,
    Reddedildi,
    DersAlaniYok,
    CevapSatiriYok,
    OgrenciSatiriYok,
    BaskaGrupDosyasi,
    DosyaOkunamadi,
    HataliSatirlar,
    Durduruldu,
    Vazgecildi,
    Hata
};

struct SatirHatasi
{
    QString dosya;
    int satir = 0;
    QString alan;
    QString neden;
};

// A stored student as the question names him.
struct KayitliOgrenci
{
    qint64 numara = 0;
    QString ad;    // given names and surname
    QString sinif; // class and branch ("10A")
};

// A line the result or the question names.
struct SatirKaydi
{
    QString dosya;
    int satir = 0;
    qint64 numara = 0;     // the sheet's student number
    QString ad;            // given names and surname
    qint64 yeniNumara = 0; // the student number it was stored under (a substitute, or the sheet's own)
    QString sinif;         // the sheet's class and branch (the question's and the substitutes' lines)
    // The stored student the line would update, when his number, name or class differ from the
    // line's (a real identity number: the same child, written otherwise before).
    std::optional<KayitliOgrenci> kayitli;
    QString yeniTCKimlikNo; // the stand-in it was stored under in place of the identity number
};

// A line left out because its sheet names, in its "SINAV GRUBU" field, another exam group than
// its file's row: read with the row's subjects it would store another test's answers as them.
struct BaskaGrupSatiri
{
    SatirKaydi satir;   // the file, the line and the sheet's student (number, name, class)
    int test = 0;       // the group the sheet names (DatSatiri::GrupAdi)
    int dosyaTesti = 0; // the group of its file's row
    // The exam's file lists offer no row of that group (YGS in an LYS exam, LYS-5 without the
    // foreign-language test): the file cannot be imported under a row of it.
    bool sinavdaYok = false;
};

struct Sonuc
{
    Durum durum = Durum::Hata;
    int sinavTuru = 1;          // the exam's, as the request gave it
    bool yDilSinavi = false;    // and whether it holds the foreign-language test
    QString mesaj;              // the text to show; empty after a complete run
    QList<SatirHatasi> hatalar; // the first faults found, at most kGosterilenHata
    int hataSayisi = 0;         // every fault found
    int toplamSatir = 0;
    int kagit = 0;              // sheets read and written (the lines that are not blank)
    int ogrenci = 0;            // students the sheets were written into, each once: new ones and updated ones
    int guncellenenOgrenci = 0; // of them, students stored before the run
    // The memory the run's identity table held after the lines (slots, entries and keys): it
    // follows the sheets and the students stored before, not the blank lines.
    qint64 kimlikTablosuBayt = 0;
    // Sheets stored as new students under a substitute number, at most kGosterilenHata.
    QList<SatirKaydi> yedekNumaralilar;
    int yedekNumaraliSayisi = 0;
    // Lines that end before the last field read from them (kept, the missing fields blank),
    // at most kGosterilenHata.
    QList<SatirKaydi> kisaSatirlar;
    int kisaSatirSayisi = 0;
    // Lines left out because their sheet names another exam group than their file's row, at most
    // kGosterilenHata; they are neither sheets read nor students written.
    QList<BaskaGrupSatiri> baskaGruptakiler;
    int baskaGruptakiSayisi = 0;
    // Of them, those naming a group the exam's lists do not offer, and those groups (1 << test).
    int sinavdaOlmayanSayisi = 0;
    quint8 sinavdaOlmayanGruplar = 0;
    // Lines of the open-ended files that matched no student, at most kGosterilenHata.
    QList<AcikUcluAdim::Eslesmeyen> acikUcluEslesmeyenler;
    int acikUcluEslesmeyenSayisi = 0;
    // Lines of the open-ended files left out for naming another exam group, at most kGosterilenHata.
    QList<AcikUcluAdim::BaskaGruptaki> acikUcluBaskaGruptakiler;
    int acikUcluBaskaGruptakiSayisi = 0;
    // The paragraph naming the open-ended form's regions read as nothing (AcikUcluAdim).
    QString acikUcluOkunmayanBolgeler;
    // The paragraph naming the subjects whose regions do not pair with their open-ended questions.
    QString acikUcluUyumsuzDersler;
    // The listed files the run did not read: the request's, then the open-ended step's.
    QList<OkunmayanDosya> okunmayanDosyalar;
};

// At most this many faults are kept and listed in the message.
constexpr int kGosterilenHata = 20;
// A line longer than the layout's last position by more than this is a faulty line.
constexpr int kSatirPayi = 1000;

// The question of kayitliKimlikOnayi: `kimlikli` lines carry the real identity number of a
// student stored before the run, `kimliksiz` lines without one the student number, name, class and
// branch of such a student; `satirlar` are the first of those lines (at most kGosterilenHata), in
// file order, each with the file, line, number, name and class.
QString KayitliKimlikSorusu(int kimlikli, int kimliksiz, const QList<SatirKaydi> &satirlar);

// The question of kitapcikOnayi: `satir` sheets are marked with booklets the exam does not have
// (their letters, "B, C"); the exam has `kitapcikSayisi` booklets.
QString KitapcikSorusu(int satir, const QString &harfler, int kitapcikSayisi);

// The files of the wizard's two lists that a run given the ticked ones does not read: every row
// holding a path and not ticked, and, when `acikUcluOkunur` is false (the exam has no open-ended
// key), every open-ended file.
QList<OkunmayanDosya> OkunmayanDosyalar(const QList<DatListeleri::Dosya> &okuyucu,
                                        const QList<DatListeleri::Dosya> &acikUclu, bool acikUcluOkunur);

// The closing box of a complete run: the students transferred (how many of them were stored
// before, when any), the sheets read, the listed files not read and why, the sheets stored under a substitute
// number, the short lines, the lines left out for naming another exam group (how to import them) and the
// open-ended lines that matched nobody or named another group.
QString KapanisMetni(const Sonuc &sonuc);

// The box of a run refused because no sheet of the files in `dosyalar` (reader or open-ended
// files) is of the exam group of the file's row: each names another. What to do depends on
// whether the exam (`sinavTuru`, `yDilSinavi`) offers rows of the groups the sheets name.
QString BaskaGrupDosyasiMetni(const QList<BaskaGrupDosyasi> &dosyalar, int sinavTuru, bool yDilSinavi);

// The box of a run refused with "delete all" ticked because files in `yollar` hold no sheet.
QString OgrenciSatiriYokMetni(const Istek &istek, const QStringList &yollar);

// The box of a run refused because lines cannot be written: the first `hatalar` of
// `hataSayisi` faulty fields, each with its file, line, field and reason.
QString HataListesi(const QList<SatirHatasi> &hatalar, int hataSayisi);

// Runs the transfer on the exam database. Refused while another import or a scoring run is
// going on, and, before anything is read or written, when the files fail the wizard's rule
// (DatListeleri::DatSecimiDenetle: none given, one not there, one given twice) or the open-ended
// step's files are not there, and when the layout's ticked subject fields cover none of the
// subjects of a file's exam group (the message names the layout, the file and the subjects). With
// "delete all" ticked, a file without a sheet refuses the run as well, naming it. Lines that would
// store students without a single answer row end the run with nothing kept.
Sonuc Calistir(Db &db, const Istek &istek, Gosterge *gosterge = nullptr);

// The run as the wizard runs it, from the first reading of the files to its closing box: before
// the run whether a scoring run scored the exam and what scoring reads of it, after a complete
// run whether to ask to score it now: always an exam without a score row, a scored one when the
// run changed what scoring reads and the results do not stand after it.
struct SihirbazSonucu
{
    Sonuc sonuc;
    bool dahaOncePuanlandi = true; // the question says "again"
    bool hesaplamaSorulsun = false;
};
SihirbazSonucu Aktar(Db &db, const Istek &istek, Gosterge *gosterge = nullptr);

// True while a transfer runs.
bool AktarimSuruyor();

} // namespace DataAktarimi
