#pragma once

// The subject lists of an exam type, as the subject grids of the lists and analyses show them:
// the top-level subjects (no parent) or the leaves (subjects that are nobody's parent: top-level
// subjects without sub-subjects, and every sub-subject), ordered by DersID × 100 for a top-level
// subject and DersID for a sub-subject, so every sub-subject follows its parent's place (YGS
// leaves: 1, 201, 202, 203, 301, 302, 401, 402, 403). The exam type is bound.

#include <QList>
#include <QString>

class Db;

namespace DersSirasi {

struct Ders
{
    int dersID = 0;
    QString ad;
    int soruSayisi = 0;
    int ustDersID = 0; // 0 for a top-level subject
};

// The condition on Dersler D that picks the kind, and the order key (both over the alias D).
QString Filtre(bool yapraklar);
QString Sira();

// The subjects of the exam type's tests, of the kind, in list order. False (the list empty)
// when the query failed; db.lastError() says why.
bool Oku(Db &db, int sinavTuru, bool yapraklar, QList<Ders> &dersler);

} // namespace DersSirasi
