/*
 * Adds a question type or edits an existing one through a small code-and-name dialog. The caller
 * sets frmForm, ID, Kod and Ad before showing it, and showEvent turns a positive ID into editing
 * captions and filled boxes. The save slot passes both texts to SoruTuruIslemleri and then refills
 * the list window it was opened from.
 */
#include "definition/ui/frmSoruTuruGirisi.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SoruTuruIslemleri.h"
#include "definition/ui/frmSoruTuruTanimlama.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

frmSoruTuruGirisi::frmSoruTuruGirisi(QWidget *parent)
    : CodeNameEntryDialog(parent, u"frmSoruTuruGirisi"_s, u"Yeni Soru Türü Girişi"_s,
                          u"Yeni Soru Türü Ekle"_s,
                          {{u"txtKod"_s, u"Soru Türü Kodu :"_s, u"SoruTurleri"_s, u"SoruTurKod"_s, 10},
                           {u"txtAd"_s, u"Soru Türü Adı :"_s, u"SoruTurleri"_s, u"SoruTurAd"_s, 100}})
{
    connect(cmdTamam, &QPushButton::clicked, this, &frmSoruTuruGirisi::cmdTamam_Click);
}

// The caller sets ID, Kod and Ad after construction, so the constructor cannot use them yet and
// the boxes are filled here.
void frmSoruTuruGirisi::showEvent(QShowEvent *event)
{
    KorvenModule::FormuOrtala(this);
    if (ID > 0) {
        setWindowTitle(u"Soru Türü Düzenleme"_s);
        lblBaslik->setText(u"Soru Türü Bilgilerini Düzenleme"_s);
        txtKod->setText(Kod);
        txtAd->setText(Ad);
    }
    QDialog::showEvent(event);
}

void frmSoruTuruGirisi::cmdTamam_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (!gAnaVeritabani)
        return;
    const int eskiID = ID;
    int id = ID;
    const SoruTuruIslemleri::Sonuc s =
        SoruTuruIslemleri::SoruTuruKaydet(*gAnaVeritabani, id, txtKod->text(), txtAd->text());
    if (s != SoruTuruIslemleri::Sonuc::Tamam) {
        MsgBox(SoruTuruIslemleri::Mesaj(s, txtAd->text()), vb::Critical | vb::OKOnly, u"DİKKAT"_s);
        (s == SoruTuruIslemleri::Sonuc::KodBos ? txtKod : txtAd)->setFocus();
        return;
    }
    // The refill empties the grid, so the active row is read first; it is selected again only
    // after an edit.
    if (frmForm) {
        const int satir = frmForm->sprSoruTurleri->ActiveRow();
        frmForm->SoruTurleriSpreadeYaz();
        if (eskiID > 0 && satir > 0)
            frmForm->sprSoruTurleri->SetActiveCell(satir, frmSoruTuruTanimlama::kKod);
    }
    KaydedildiktenSonra(eskiID != 0);
}
