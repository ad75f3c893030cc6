#pragma once

// The web-result files of the topic analysis: the per-student topic results ("KorvenKonular")
// and the answer key by topic ("KorvenCevaplar"), written as Windows-1254 text with CR LF into
// the year's data folder, named with the course program's folder number and the exam's number
// there. The line builders are pure; `DosyalariYaz` walks the grids with a progress and a stop.

#include <QString>
#include <QStringList>

class RunProgress;
class SpreadModel;

namespace WebSonuc {

// The course-management program's data-folder segment looked for in its data path (upper case,
// between backslashes).
inline const QString KurumProgramiKlasoru = QStringLiteral("\\KURUMYONETIM\\");

inline const QString IlerlemeBasligi = QStringLiteral("Öğrenci Konu Analizleri");
inline const QString CevapIlerlemeBasligi = QStringLiteral("Öğrenci Cevapları");
inline const QString IlerlemeAciklamasi =
    QStringLiteral("WebSonuç için bilgiler hazırlanıyor. Lütfen işlemin bitmesini bekleyiniz!");

// Every apostrophe turned into a grave accent.
QString TirnakDegistir(const QString &metin);
// The folder number NN of the course program's data path: the number at the start of its
// next-to-last folder name; 0 without the program's segment or without a leading digit.
// "/" and "\" both separate folders.
int KlasorNumarasiBul(const QString &kurumDataYolu);

// "<on ek>NN-NNN.Txt", NN two digits and NNN three.
QString DosyaAdi(const QString &onEk, int nn, int nnn);
inline QString KonularDosyaAdi(int nn, int nnn)
{
    return DosyaAdi(QStringLiteral("KorvenKonular"), nn, nnn);
}
inline QString CevaplarDosyaAdi(int nn, int nnn)
{
    return DosyaAdi(QStringLiteral("KorvenCevaplar"), nn, nnn);
}
// The year's data folder: <program folder>/Data/<year>.
QString Klasor(const QString &programYolu, int yil);
// The file's path in the folder; empty when the name would lead out of it.
QString KlasordekiYol(const QString &klasor, const QString &dosyaAdi);

// The per-student result grid in file order: student id, subject id (numbers), topic name.
void Sirala(SpreadModel &spKonuOrt);
// The start of a student's line from a result row: NNN, number, name and the booklet "A".
QString KonuSatiriBasi(const SpreadModel &spKonuOrt, int satir, int nnn);
// A topic group "ders_konu_d_y_b_net_yuzde$" of a result row; empty when the row has no
// question (column 3 not above 0).
QString KonuGrubu(const SpreadModel &spKonuOrt, int satir);
// One line per student of a sorted result grid, the groups in grid order, each line closed by "'".
// With a progress: one step per row, and a stop ends the walk after the current student's line.
QStringList KonuSatirlari(const SpreadModel &spKonuOrt, int nnn, RunProgress *ilerleme = nullptr);
// The answers-file line of a key-grid row: at least four booklet pairs, the missing ones
// repeating booklet A's place with an empty key; an empty place is written as 0.
QString CevapSatiri(const SpreadModel &spCevap, int satir, int kitapcikSayisi);

enum class Sonuc { Tamam, Durduruldu, Hata };

struct Girdi
{
    QString klasor; // the year's data folder
    int nn = 0;
    int nnn = 0;
    int kitapcikSayisi = 1;
};

// Writes both files from a sorted result grid and the key grid. A stop or a failure leaves
// neither file (also not one of an earlier run); `hata` then says what failed.
Sonuc DosyalariYaz(const Girdi &girdi, const SpreadModel &spKonuOrt, const SpreadModel &spCevap,
                   RunProgress &ilerleme, QString *hata = nullptr);

} // namespace WebSonuc
