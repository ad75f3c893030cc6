#pragma once

// The open-ended answer import: the open-ended reader line cut by the regions of the exam's
// open-ended form, and the step of the transfer run that stores one answer text per student and
// subject in CevaplarAU.
//
// A region yields its stretch of the line exactly (blanks kept; a short line gives what is
// there). The first region named "TC KİMLİK NO" or "ÖĞRENCİ NO" (upper-cased) is the student
// key; the first region of each of those names, "ADI SOYADI" (or "SOYADI ADI"), "SINIF" and "ŞUBE"
// is a field the line's student is known by. The first region named "SINAV GRUBU" is the exam group
// the sheet says it is of (as on a reader line). A region named "KİTAPÇIK" is the booklet letter, a region
// named after a subject or sub-subject (core/AcikUcluAlanlari, the rule the form editor offers its names
// by) one answer of its main subject; a region of any other name adds nothing, and one that is no student
// field either is named after the run, as is a region of a subject the exam does not have (its answers are
// not stored). A subject's text holds one answer per open-ended question of the key the line's booklet is
// marked by, in the key's order, each followed by "@": a region named for a sub-subject answers that
// sub-subject's questions, the regions named for the subject the rest, in grid order
// (AcikUcluAlanlari::Yerlestir); a question no region answers is blank, and the answer of a region left
// without a question follows the questions'. A subject whose regions and questions do not pair one to one
// is named after the run.

#include "core/AcikUcluAlanlari.h"
#include "import/DataAktarimi.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class Db;

namespace AcikUcluAktarim {

struct Bolge
{
    QString ad;
    int baslama = 0;
    int bitis = 0;
};

// Characters baslama to bitis (1-based, both included) of the line, as they stand.
QString BolgeMetni(const QString &satir, int baslama, int bitis);

enum class Anahtar { Yok, TcKimlikNo, OgrenciNo };

// The answers a line's regions of one subject hold, in grid order, each with the sub-subject its
// region names (0: the subject itself).
struct DersCevaplari
{
    int dersID = 0;
    QList<QPair<int, QString>> bolgeler; // (sub-subject, text)
};

struct KesilmisSatir
{
    Anahtar anahtar = Anahtar::Yok;
    QString anahtarMetni;          // as cut, untrimmed
    QStringList kitapcikMetinleri; // the texts of the "KİTAPÇIK" regions, in grid order
    QList<DersCevaplari> dersler;  // every subject with a region, DersID order
    // The student fields, as cut; a field the regions do not carry is absent.
    std::optional<QString> tcKimlikNo, numara, adSoyad, sinif, sube, sinavGrubu;
    bool soyadOnce = false; // the names region is "SOYADI ADI"
};

// `adlar` tells the subject a region's name answers.
KesilmisSatir SatiriKes(const QString &satir, const QList<Bolge> &bolgeler,
                        const AcikUcluAlanlari::Adlar &adlar);

// A region that is neither a student field, the booklet nor a subject's answer: its row in the
// grid (1-based) and the region.
struct OkunmayanBolge
{
    int satir = 0;
    Bolge bolge;
};
QList<OkunmayanBolge> OkunmayanBolgeler(const QList<Bolge> &bolgeler, const AcikUcluAlanlari::Adlar &adlar);
// The closing box's paragraph naming them; empty when there are none.
QString OkunmayanBolgelerMetni(const QList<OkunmayanBolge> &okunmayanlar);
// The regions named for a subject the exam of type `sinavTuru` does not have (AcikUcluAlanlari::
// Adlar::SinavTuru): their answers are not stored.
QList<OkunmayanBolge> SinavdaOlmayanBolgeler(const QList<Bolge> &bolgeler,
                                             const AcikUcluAlanlari::Adlar &adlar, int sinavTuru);
QString SinavdaOlmayanBolgelerMetni(const QList<OkunmayanBolge> &bolgeler);

// The text a subject's answers make: one per question of `yerlesim` (blank where no region answers
// it), then the answers of regions left without a question, each followed by "@".
QString CevapMetni(const DersCevaplari &cevaplar, const AcikUcluAlanlari::Yerlesim &yerlesim);

// A subject whose regions do not pair one to one with its open-ended questions in a booklet's key.
struct Uyumsuzluk
{
    int dersID = 0;
    int kitapcik = 1;
    int soruSayisi = 0;
    int bolgeSayisi = 0;
    int cevapsizSoru = 0;            // questions no region answers
    QList<QPair<int, int>> fazlalar; // (sub-subject, 0 the subject; regions of it left without a question)
};
// Nothing when they pair one to one.
std::optional<Uyumsuzluk> Uyumsuz(int dersID, int kitapcik, const QList<int> &bolgeler,
                                  const AcikUcluAlanlari::Yerlesim &yerlesim);
// The closing box's paragraph naming them (`adlar`: subjects' names by DersID); empty when none.
QString UyumsuzluklarMetni(const QList<Uyumsuzluk> &uyumsuzluklar, const QHash<int, QString> &adlar);

// The student fields of a cut line as a reader line's are read (DatSatiri), to be matched by the
// import's rule (DataAktarimi::AyniKagit). A blank identity number stands for the student number,
// as on a reader line. Nothing when the line carries no identity number or stand-in and no student
// number that is a whole number: such a line meets nobody.
std::optional<DataAktarimi::KagitKimligi> Kimlik(const KesilmisSatir &k);

// The student an open-ended line is: the one stored student who carries its real identity number,
// or, without one, every field the line carries (DataAktarimi::AyniKagit). A student the reader
// import stored under a substitute counts with the number and identity number his sheet carried as
// well (DataAktarimi::Kagittaki), so a line that carries them may be that child as well as the one
// whose numbers they are. A line that more than one student fits is nobody's (birdenCok); `ok` is
// false when the database could not be read.
struct Bulunan
{
    qint64 ogrenciId = 0; // 0: nobody
    bool birdenCok = false;
    bool ok = true;
};
Bulunan OgrenciBul(Db &db, const DataAktarimi::KagitKimligi &kagit);

// The booklet of a line: the student's booklet from the main import when it is not 0;
// otherwise the first "KİTAPÇIK" text (blank read as "A") whose letter is one of the exam's
// booklets A..kitapcikSayisi; 0 when none is.
int KitapcikNo(int mevcut, const QStringList &kitapcikMetinleri, int kitapcikSayisi);

// What stops a run before anything is written: a region whose start is below 1 or whose end
// lies before its start, or a subject whose regions (by `adlar`) can make a text longer than the
// answer column. Empty when the regions are sound.
QString Denetle(const QList<Bolge> &bolgeler, const AcikUcluAlanlari::Adlar &adlar);

// A region of the exam's open-ended form as the wizard's step-2 grid shows it.
struct FormBolgesi
{
    QString ad;
    int baslama = 0;
    int bitis = 0;
    int formID = 0;
    int dersID = 0;
};

// The regions of the open-ended form linked to the layout, in stored order. `seciliAUID` takes
// the layout's link when the layout row exists and is kept otherwise.
QList<FormBolgesi> FormBolgeleri(Db &db, int optikFormID, int &seciliAUID);

// The first line of a file (Windows-1254); empty when it cannot be read.
QString IlkSatir(const QString &yol);

// The step of the transfer run.
class Adim : public DataAktarimi::AcikUcluAdim
{
public:
    Adim(QList<Bolge> bolgeler, QStringList dosyalar, int kitapcikSayisi);

    // Reads the subject each region's name answers from the exam (core/AcikUcluAlanlari) and
    // checks the regions (Denetle); stored regions keep their positions: the run uses the grid's.
    [[nodiscard]] bool AUKaydet(Db &db, QString *hata) override;
    // Imports every listed file; a file that is not there or cannot be read fails the run. A
    // line that finds no student, or more than one (OgrenciBul), is written to nobody, counted and
    // named (blank lines are no sheets).
    bool DatDosyasiAktarAU(Db &db, bool tumunuSil, QString *hata) override;
    // A listed file that is not there, by the wizard's rule (DatListeleri::AUBulunamayanSatir).
    QString dosyaHatasi() const override;
    // The exam group of each listed file's row (the index of its "Sınav Grubu" item, in list
    // order) and the exam's type. Without them every line is of its file's group and every subject
    // the regions name is the exam's.
    void gruplariAyarla(int sinavTuru, QList<int> sinavGruplari);
    // With a "SINAV GRUBU" region: the files none of whose lines is of their row's group.
    QList<DataAktarimi::BaskaGrupDosyasi> baskaGrupDosyalari(QString *hata) const override;
    QList<BaskaGruptaki> baskaGruptakiler() const override { return m_baskaGruptakiler; }
    int baskaGruptakiSayisi() const override { return m_baskaGruptakiSayisi; }
    QString okunmayanBolgeler() const override;
    QString uyumsuzDersler() const override { return UyumsuzluklarMetni(m_uyumsuzluklar, m_dersAdlari); }
    QList<DataAktarimi::OkunmayanDosya> okunmayanDosyalar() const override;
    QList<Eslesmeyen> eslesmeyenler() const override { return m_eslesmeyenler; }
    int eslesmeyenSayisi() const override { return m_eslesmeyenSayisi; }

    // Files that were skipped because no region is a student key (one message each).
    int anahtarsizDosya() const { return m_anahtarsiz; }

private:
    // The group a cut line of the file at `dosya` (list index) names when it is not its row's; 0
    // when it names none or the row's.
    int baskaGrup(const KesilmisSatir &k, qsizetype dosya) const;
    // Whether a subject's answers are stored: the exam's own when its type is known.
    bool sinavinDersi(int dersID) const;
    // How a subject's regions answer the questions of a booklet's key (cached); false when the key
    // could not be read.
    bool yerlesim(Db &db, int dersID, int kitapcik, AcikUcluAlanlari::Yerlesim &y);
    void baskaGrupSatiriEkle(const QString &yol, int satirNo, const KesilmisSatir &k, int test,
                             qsizetype dosya);

    QList<Bolge> m_bolgeler;
    AcikUcluAlanlari::Adlar m_adlar = AcikUcluAlanlari::Adlar::Standart();
    QList<OkunmayanBolge> m_okunmayanlar;
    QList<OkunmayanBolge> m_sinavdaOlmayanlar;
    // The sub-subject each region of a subject names, in grid order, by subject.
    QMap<int, QList<int>> m_dersBolgeleri;
    // A main subject's sub-subjects with their question counts, in DersID order.
    QHash<int, QList<QPair<int, int>>> m_altDersler;
    QHash<int, QString> m_dersAdlari;
    QHash<QPair<int, int>, AcikUcluAlanlari::Yerlesim> m_yerlesimler;
    QList<Uyumsuzluk> m_uyumsuzluklar;
    QStringList m_anahtarsizDosyalar;
    int m_sinavTuru = 0; // 0: the groups are not known
    QList<int> m_sinavGruplari;
    QList<BaskaGruptaki> m_baskaGruptakiler;
    int m_baskaGruptakiSayisi = 0;
    QStringList m_dosyalar;
    int m_kitapcikSayisi = 1;
    int m_anahtarsiz = 0;
    QList<Eslesmeyen> m_eslesmeyenler;
    int m_eslesmeyenSayisi = 0;
};

// The message shown once for every file skipped for want of a student key.
QString AnahtarYokMesaji();

// Does the exam have an open-ended answer key (any row in AcikUcluCevaplar)? The import window
// shows its open-ended step only then.
bool AcikUcluAnahtarVar(Db &sinav);

} // namespace AcikUcluAktarim
