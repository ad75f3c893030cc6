#include "core/KimlikNo.h"

#include "core/INFRA.h"

#include <algorithm>

namespace KimlikNo {

bool Gercek(QStringView tcKimlikNo, const QVariant &numara)
{
    const QStringView tc = tcKimlikNo.trimmed();
    if (tc.size() != 11 || tc.front() == u'0'
        || !std::all_of(tc.cbegin(), tc.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    return numara.isNull() || tc != QStringView(INFRA::N_NULL(numara)).trimmed();
}

} // namespace KimlikNo
