#pragma once

// The general error box (title "Genel HATA", OK and Cancel): windows show it directly, logic
// reports through Genel_Ayarlar::HataBildir (and its notices through UyariBildir), whose
// presenters installHataKutusu installs (at start-up, and in every test program).

#include <QString>

namespace Genel_Ayarlar {

// Cancel ends the program; OK ends it too unless the caller passes the continue flag (only its
// presence counts).
void HataGoster(long errorNumber, const QString &text, const QString &routine);
void HataGoster(long errorNumber, const QString &text, const QString &routine, bool continueFlag);

} // namespace Genel_Ayarlar

// Shows what logic reports through Genel_Ayarlar::HataBildir in the general error box, and its
// notices (Genel_Ayarlar::UyariBildir) as boxes of their own text, style and title.
void installHataKutusu();
