#pragma once

// The general error box and the hourglass.

#include <QString>

namespace Genel_Ayarlar {

// The general error box (title "Genel HATA", OK and Cancel). Cancel ends the program; OK ends
// it too unless the caller passes the continue flag (only its presence counts).
void HataGoster(long errorNumber, const QString &text, const QString &routine);
void HataGoster(long errorNumber, const QString &text, const QString &routine, bool continueFlag);

// The message of the box, line by line as the system writes it.
QString HataMetni(long errorNumber, const QString &text, const QString &routine);

} // namespace Genel_Ayarlar
