#include "reports/RaporParametreModule.h"

#include "core/INFRA.h"

namespace RaporParametreModule {

QString KontrolAdiYap(const QString &caption)
{
    QString s = INFRA::TurkceBuyukHarf(caption);
    for (QChar c : {u' ', u'-', u',', u'.', u':', u'*'})
        s.remove(c);
    return INFRA::TurkceHarfCevir(s);
}

} // namespace RaporParametreModule
