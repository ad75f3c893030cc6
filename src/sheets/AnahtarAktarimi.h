#pragma once

// Answer keys that come from elsewhere: a workbook's rows into the key grid, and another exam's
// whole key into the active exam's database.

#include "core/Result.h"
#include "sheets/CalismaKitabi.h"

#include <QList>
#include <QString>
#include <QVariant>

class Db;
class SpreadModel;

namespace AnahtarIzgarasi {

class Izgara;

// A main subject of the exam's type, as the workbook lists it.
struct KitapDersi
{
    int dersID = 0;
    int testID = 0;
    QString dersAd;
    int soruSayisi = 0;
};

// The main subjects of the exam's type in DersID order: test 1 for a YGS exam (type 1), the
// tests after it otherwise. False when the database cannot be read.
bool KitapDersleri(Db &db, int sinavTuru, QList<KitapDersi> &dersler);

// Is the first worksheet named as a key workbook must be?
bool SayfaAdiUygunMu(const QString &ad);

// May the sheet be taken as a key? A workbook's first worksheet must be named as above; a
// `.csv` file holds one table whatever the file is called.
bool SayfaUygunMu(const CalismaKitabi::Sayfa &sayfa);

// Do the workbook's rows from row 2 list every subject, in order, with as many rows as its
// question count (column A equal to the subject's name)?
bool KitapDerslereUyuyorMu(const CalismaKitabi::Sayfa &sayfa, const QList<KitapDersi> &dersler);

// Does every cell of the shown test's block that the save keeps fit where it keeps it (the
// topic name, an answer by the question's kind, a position of at most nine characters; a panel
// that shows no booklet is not kept)? A failure names the first cell that does not, so that a
// damaged workbook never reaches the save.
Result<void> KitapHucreleriniDenetle(const CalismaKitabi::Sayfa &sayfa, const QList<KitapDersi> &dersler,
                                     int testID, const Izgara &izgara);

// Writes the block of the shown test's subjects into the grid's question rows: the topic (B),
// the first panel's position and answer (C, D) and the second panel's (E, F). Rows of other
// tests' subjects and rows past the grid's last question row are not written. Returns the
// number of grid rows written.
int KitaptanYaz(const CalismaKitabi::Sayfa &sayfa, const QList<KitapDersi> &dersler, int testID,
                SpreadModel &model);

// Replaces the active exam's key with the source exam's, in one transaction: every question row
// of the source, the source's topics merged by KonuID, the question counts of the subjects
// both have. Open-ended answers stay. False leaves `hedef` as it was; `hata` then holds the
// database's detail. Through SonucDurumu::Kaydet: `sonuclarEskidi` tells whether the copy
// made the exam's results old. A key that would then place two questions of a subject at one
// place of a booklet, or one outside 1 to the subject's count (YerleriDenetle: the source's
// rows beside the open-ended rows that stay), is refused: nothing is written, `yerReddi` names
// them and `hata` is empty.
bool AnahtariKopyala(Db &hedef, Db &kaynak, QString *hata = nullptr, bool *sonuclarEskidi = nullptr,
                     QString *yerReddi = nullptr);

// A test of the exam's type whose key can be shown, in TestID order.
struct AnahtarTesti
{
    int testID = 0;
    QString testAd;
};
QList<AnahtarTesti> AnahtarTestleri(Db &sinav, int sinavTuru);

// Another exam of the same type and year whose key can be copied, in date order: the label
// reads "<date> <code> - <name>".
struct KopyaKaynagi
{
    int sinavID = 0;
    QVariant sinavTarih;
    QString sinavKod;
    QString sinavAd;
};
QList<KopyaKaynagi> KopyaKaynaklari(Db &ana, int sinavTuru, int sinavID, int yil);

} // namespace AnahtarIzgarasi
