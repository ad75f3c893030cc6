/*
 * Narrows a subject list to those with a Dersler row, reading the ids once into a set.
 */
#include "core/SinavDersleri.h"

#include "core/Db.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace SinavDersleri {

bool Olanlar(Db &db, const QList<int> &yerler, QList<int> &olanlar)
{
    olanlar.clear();
    QSet<int> var;
    if (!db.forEach(u"SELECT DersID FROM Dersler"_s, {}, [&](const DbRow &r) {
            var.insert(r.value(0).toInt());
            return true;
        }))
        return false;
    // Walking `yerler` rather than the set keeps its order and repeats.
    for (int id : yerler)
        if (var.contains(id))
            olanlar.append(id);
    return true;
}

} // namespace SinavDersleri
