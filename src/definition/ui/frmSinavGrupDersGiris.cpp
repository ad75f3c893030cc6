/*
 * Saves one sub-subject typed into the boxes that CodeNameEntryDialog builds. The public fields
 * reach the boxes in showEvent(), and Tamam passes the texts to GrupDersleri::AltDersKaydet. On
 * success the sub-subjects window is told first and rebuilds its grid, and then the dialog closes;
 * without such a window that step is left out.
 */
#include "definition/ui/frmSinavGrupDersGiris.h"

#include "core/ui/SonucDenetimi.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/GrupDersleri.h"
#include "definition/ui/DefinitionUi.h"
#include "definition/ui/frmSinavGrupDersleriTanimlama.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// The base class builds the boxes first, so box(2), the third of the list counted from 0, already
// exists when txtSoruAdet takes it.
frmSinavGrupDersGiris::frmSinavGrupDersGiris(frmSinavGrupDersleriTanimlama *pencere, QWidget *parent)
    : CodeNameEntryDialog(parent, u"frmSinavGrupDersGiris"_s, u"Yeni Kayıt"_s, u"Yeni Ders Ekle"_s,
                          {{u"txtKod"_s, u"Ders Kodu :"_s, u"Dersler"_s, u"DersKod"_s},
                           {u"txtAd"_s, u"Ders Adı :"_s, u"Dersler"_s, u"DersAd"_s},
                           {u"txtSoruAdet"_s, u"Soru Sayısı :"_s}})
    , txtSoruAdet(box(2))
    , m_pencere(pencere)
{
    // An empty count reads as 0, which the save accepts: Enter moves on from it too (this rule
    // is installed last, so it answers before the common one of the boxes).
    WindowHelpers::EnterIleGec(
        txtSoruAdet, [this] { return Val(txtSoruAdet->text()) >= 0; }, [this] { return cmdTamam; });
    // textEdited fires for the user's typing but not for setText(), so neither the fill in
    // showEvent() nor the slot's own correction calls the slot again.
    connect(txtSoruAdet, &QLineEdit::textEdited, this, &frmSinavGrupDersGiris::txtSoruAdet_Change);
    connect(cmdTamam, &QPushButton::clicked, this, &frmSinavGrupDersGiris::cmdTamam_Click);
}

void frmSinavGrupDersGiris::showEvent(QShowEvent *event)
{
    KorvenModule::FormuOrtala(this);
    // Filled here and not in the constructor, because the public fields are set only after
    // construction.
    if (ID > 0) {
        setWindowTitle(u"Ders Düzenleme"_s);
        lblBaslik->setText(u"Ders Bilgisini Düzenleme"_s);
        txtKod->setText(Kod);
        txtAd->setText(Ad);
        txtSoruAdet->setText(QString::number(SORU_ADET));
    }
    QDialog::showEvent(event);
}

void frmSinavGrupDersGiris::txtSoruAdet_Change()
{
    const QString yeni = GrupDersleri::SoruAdetMetni(txtSoruAdet->text());
    // An empty box is left empty so that a new count can be typed. Unchanged text is not set
    // again, since setText() would move the cursor to the end.
    if (txtSoruAdet->text().isEmpty() || yeni == txtSoruAdet->text())
        return;
    txtSoruAdet->setText(yeni);
}

void frmSinavGrupDersGiris::cmdTamam_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    bool eskidi = false;
    QString reddi;
    const GrupDersleri::Sonuc s = GrupDersleri::AltDersKaydet(
        *db, gSinavTuru, ID, txtKod->text(), txtAd->text(), txtSoruAdet->text(), &eskidi, &reddi,
        DefinitionUi::KesimeEvet, m_pencere ? &m_pencere->pencere() : nullptr);
    EskidiyseSoyle(eskidi);
    if (s != GrupDersleri::Sonuc::Tamam) {
        // A No to the questions the count cuts leaves the entry as typed, without a box.
        if (s != GrupDersleri::Sonuc::Vazgecildi)
            MsgBox(s == GrupDersleri::Sonuc::Reddedildi ? reddi : GrupDersleri::Mesaj(s),
                   vb::Critical | vb::OKOnly, u"DİKKAT"_s);
        // The grid takes what another desk saved meanwhile, and the next save compares with it.
        if (s == GrupDersleri::Sonuc::Reddedildi && m_pencere)
            m_pencere->DersleriSpreadeYaz();
        // Refusals other than an empty code or name, a No included, lead back to the count.
        QLineEdit *odak = s == GrupDersleri::Sonuc::KodBos  ? txtKod
                          : s == GrupDersleri::Sonuc::AdBos ? txtAd
                                                            : txtSoruAdet;
        odak->setFocus();
        return;
    }
    // Closes this connection before the window starts its own work on the saved data.
    db.reset();
    if (m_pencere) {
        m_pencere->altDersKaydedildi();
        m_pencere->DersleriSpreadeYaz();
    }
    accept();
}
