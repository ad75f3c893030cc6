/*
 * Makes GUID text from a random QUuid, braced and upper-cased.
 */
#include "core/GUID.h"

#include <QUuid>

QString GUID::YeniGUID()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}
