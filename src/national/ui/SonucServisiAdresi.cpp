#include "national/ui/SonucServisiAdresi.h"

#include "core/MsgBox.h"
#include "core/ui/ShowModal.h"
#include "national/OsymSorgusu.h"

#include <QInputDialog>

using namespace Qt::StringLiterals;

bool sonucServisiHazir(QWidget *parent)
{
    using YgsSonucModule::HttpsNationalResultsQuery;
    QString neden = YgsSonucModule::SorguHazirDegil();
    while (!neden.isEmpty()) {
        if (MsgBox(neden + u"\r\n\r\nAdres şimdi girilsin mi?"_s, vb::Exclamation | vb::YesNo, u"Açıklama"_s)
            != vb::Yes)
            return false;
        QInputDialog giris(parent);
        giris.setObjectName(u"dlgSonucServisiAdresi"_s);
        giris.setWindowTitle(u"Sonuç Servisinin Adresi"_s);
        giris.setLabelText(u"Sonuç servisinin adresi (https://…):"_s);
        giris.setTextValue(HttpsNationalResultsQuery::configuredUrl());
        giris.resize(520, giris.sizeHint().height());
        if (showModal(&giris) != QDialog::Accepted)
            return false;
        if (HttpsNationalResultsQuery::adresiKaydet(giris.textValue(), &neden))
            neden = YgsSonucModule::SorguHazirDegil();
    }
    return true;
}
