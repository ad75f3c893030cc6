/*
 * Lets a results query go ahead only when nothing stands in its way, and otherwise asks for the
 * service address in a loop. The obstacle is kept as text in neden, and an empty text ends the
 * loop with success. A missing write right, a declined question or a cancelled input ends it with
 * failure.
 */
#include "national/ui/SonucServisiAdresi.h"

#include "core/MsgBox.h"
#include "core/ui/ShowModal.h"
#include "core/ui/YazmaYetkisi.h"
#include "national/OsymSorgusu.h"

#include <QInputDialog>

using namespace Qt::StringLiterals;

bool sonucServisiHazir(QWidget *parent)
{
    using YgsSonucModule::HttpsNationalResultsQuery;
    QString neden = YgsSonucModule::SorguHazirDegil();
    while (!neden.isEmpty()) {
        QInputDialog giris(parent);
        // Every later query, whoever runs it, sends identity numbers and exam passwords to this
        // address: it belongs to the national results command, whichever window asks for it.
        YazmaYetkisi::KomutaAit(&giris, u"S11");
        if (!YazmaYetkisi::Oku(&giris)) {
            MsgBox(neden
                       + u"\r\n\r\nAdresi yalnızca \"ÖSYM YGS Sonuçları\" bölümünde değişiklik yapma yetkisi "
                         "olan bir kullanıcı girebilir. Lütfen adresi yetkili bir kullanıcıya girdiriniz."_s,
                   vb::Exclamation, u"Uyarı"_s);
            return false;
        }
        if (MsgBox(neden + u"\r\n\r\nAdres şimdi girilsin mi?"_s, vb::Exclamation | vb::YesNo, u"Açıklama"_s)
            != vb::Yes)
            return false;
        giris.setObjectName(u"dlgSonucServisiAdresi"_s);
        giris.setWindowTitle(u"Sonuç Servisinin Adresi"_s);
        giris.setLabelText(u"Sonuç servisinin adresi (https://…):"_s);
        giris.setTextValue(HttpsNationalResultsQuery::configuredUrl());
        giris.resize(520, giris.sizeHint().height());
        if (showModal(&giris) != QDialog::Accepted)
            return false;
        // When storing fails, neden stays filled and the loop asks again. After a successful store
        // the readiness is tested anew, because a stored address alone does not prove that a query
        // can run.
        if (HttpsNationalResultsQuery::adresiKaydet(giris.textValue(), &neden))
            neden = YgsSonucModule::SorguHazirDegil();
    }
    return true;
}
