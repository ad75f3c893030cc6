#pragma once

// Sub-subjects of a grouped subject (Dersler rows with a parent), the group's count as their sum,
// and the trimming of the answer key when a question count goes down.

#include <QList>
#include <QString>

class Db;

namespace GrupDersleri {

struct AltDers
{
    int dersID = 0;
    QString dersKod;
    QString dersAd;
    QString soruSayisi; // as stored, trimmed
};

// The sub-subjects of a parent, by DersID.
QList<AltDers> AltDersleriOku(Db &db, int ustDersID);

// The stored form of a typed subject code: folded to plain letters, then Turkish upper case.
QString DersKoduDuzenle(const QString &kod);

// What the question-count box keeps of a typed text: the number of its leading part
// ("12a" -> "12", "abc" -> "0"); "" when that number is below 0.
QString SoruAdetMetni(const QString &metin);

// The highest question number that stays: exam type, DersID as "00" and the count as "000"
// read as one number (YGS, 201, 15 -> 1201015).
qint64 SoruIDSiniri(int sinavTuru, int dersID, int soruSayisi);

enum class Sonuc { Tamam, KodBos, AdBos, SoruSayisiYok, Hata, Reddedildi };

// Checks and writes code, name and count of the sub-subject `dersID`, and deletes its key rows
// beyond the new count in every booklet, in one transaction. A changed count moves the group's in
// that transaction: the parent takes the sum of its sub-subjects' counts as UstDersSoruSayisiYaz
// writes it, so a count the group's key cannot take refuses the whole save (Reddedildi, named in
// `yerReddi`; nothing written). Like every save of what a scoring run reads (SonucDurumu::Kaydet),
// `sonuclarEskidi` tells whether it made the exam's results old; so for the parent's count below.
[[nodiscard]] Sonuc AltDersKaydet(Db &db, int sinavTuru, int dersID, const QString &kod, const QString &ad,
                                  const QString &soruAdet, bool *sonuclarEskidi = nullptr,
                                  QString *yerReddi = nullptr);

// The refusal's text; Reddedildi's is the one AltDersKaydet gives.
QString Mesaj(Sonuc sonuc);

// Sets the parent's question count. Where it changes, the parent's key rows beyond it go in every
// booklet (SinavTanimlari::SorulariKirp) and its key is asked (SinavTanimlari::YerleriDenetle): a
// question kept whose place is beyond the new count refuses the write (false, nothing written,
// `yerReddi` names it). One transaction.
[[nodiscard]] bool UstDersSoruSayisiYaz(Db &db, int sinavTuru, int ustDersID, int toplam,
                                        bool *sonuclarEskidi = nullptr, QString *yerReddi = nullptr);

} // namespace GrupDersleri
