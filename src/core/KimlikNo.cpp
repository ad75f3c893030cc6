/*
 * Checks an identity number by its digits alone in Gecerli; Gercek then compares a passing number
 * with the student number.
 */
#include "core/KimlikNo.h"

#include "core/INFRA.h"

namespace KimlikNo {

bool Gecerli(QStringView tcKimlikNo)
{
    const QStringView tc = tcKimlikNo.trimmed();
    if (tc.size() != 11)
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i) {
        const QChar c = tc[i];
        if (c < u'0' || c > u'9')
            return false;
        d[i] = c.unicode() - u'0';
    }
    if (d[0] == 0)
        return false;
    const int tekler = d[0] + d[2] + d[4] + d[6] + d[8];
    const int ciftler = d[1] + d[3] + d[5] + d[7];
    // The % operator keeps the sign of a negative difference, so 10 is added: tekler 1 and ciftler
    // 9 give 7 - 9 = -2, which becomes 8.
    const int onuncu = ((tekler * 7 - ciftler) % 10 + 10) % 10;
    const int onbirinci = (tekler + ciftler + d[9]) % 10;
    return d[9] == onuncu && d[10] == onbirinci;
}

bool Gercek(QStringView tcKimlikNo, const QVariant &numara)
{
    if (!Gecerli(tcKimlikNo))
        return false;
    return numara.isNull() || tcKimlikNo.trimmed() != QStringView(INFRA::N_NULL(numara)).trimmed();
}

} // namespace KimlikNo
