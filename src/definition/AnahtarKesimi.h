#pragma once

// The key questions a lower question count deletes, and the officer's word before any save
// deletes one. A save that lowers a subject's, a sub-subject's or a group's count deletes the key
// rows beyond it in every booklet (SinavTanimlari::SorulariKirp); no save deletes a question the
// officer was not shown first and agreed to lose, and none asks about a cut the key's places rule
// refuses (the refusal comes first). The list is read inside the save's transaction, before it
// writes, so a question another desk entered meanwhile is never cut on an answer given before it
// was there: a save that finds one not agreed writes nothing and asks again.
//
// The one rule of that list and of its question; every save that cuts the key asks through it
// (a subject's save and its standard values, a sub-subject's save, its group's count).

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Db;

namespace AnahtarKesimi {

// A question of one booklet that a lower count deletes.
struct Soru
{
    int dersID = 0;
    QString dersAd;
    int kitapcik = 0;
    double sira = 0; // its place in the booklet (its open-ended row's where it has one)
    qint64 soruID = 0;
    qint64 numara = 0; // its number within the subject (the SoruID where it is not of the subject's form)
    QString altDersAd; // the sub-subject its place falls in (core/AltDersAraligi); "" for none
    int altDers = -1;  // that sub-subject's order among its subject's (DersID order); -1 for none
};

// A subject's count as a save would write it.
struct Sayi
{
    int sinavTuru = 0;
    int dersID = 0;
    int soruSayisi = 0;
};

// The questions the counts `sayilar` delete, as the file holds them now (asked before the counts
// are written, so a place falls in the sub-subjects as they stand), by subject, booklet and
// question; nothing when the file cannot be read.
std::optional<QList<Soru>> Kesilecekler(Db &db, const QList<Sayi> &sayilar);

// The officer's question (Evet/Hayır, "DİKKAT"), as short as naming every question allows: by
// subject and the sub-subject their places fall in, each booklet's questions as runs of numbers
// and their places as runs ("Kitapçık A: 37–40. sorular (37–40. sıralar)"), booklets that lose the
// same questions at the same places on one line, questions without a place named apart.
QString Sorusu(const QList<Soru> &sorular);

// Put to the officer with Sorusu's text; true: he agreed.
using Onay = std::function<bool(const QString &soru)>;

// The order of a save that cuts the key, inside its transaction, so that a count the places rule
// refuses is refused by name before any question of its cut: the questions the counts `sayilar`
// delete are read as the file holds them (Kesilecekler, beside `onaylanan`), then `yaz` writes the counts,
// cuts the key and asks the places rule (SinavTanimlari::YerleriDenetle), filling `reddi` with its
// refusal. True when the save may stand: written, not refused, each question it deletes agreed.
// Else nothing of it may stand: `sorulacak` holds the questions to ask, empty on a refusal (`reddi`)
// or where the file could not be read or written.
bool Yaz(Db &db, const QList<Sayi> &sayilar, const QList<Soru> &onaylanan, QList<Soru> &sorulacak,
         QString &reddi, const std::function<bool(QString &reddi)> &yaz);

// Runs `kaydet` (a save in a transaction of its own, given the questions agreed so far, that
// fills `sorulacak` through Yaz when it stopped to ask) until it stops no more: each list it
// stops on is put to `onay` first. False when the officer said no (or no question is set): the
// last run wrote nothing.
bool Sorarak(const Onay &onay,
             const std::function<void(const QList<Soru> &onaylanan, QList<Soru> &sorulacak)> &kaydet);

} // namespace AnahtarKesimi
