/*
 * Edits the code and name of one test on top of a ready-made dialog with two text boxes. The
 * caller sets the members, calls Yukle() and shows the window, and the save closes it only when
 * its result is accepted.
 */
#include "definition/ui/frmSinavTestGiris.h"

#include "core/Db.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SinavTanimlari.h"
#include "definition/ui/DefinitionUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

frmSinavTestGiris::frmSinavTestGiris(QWidget *owner)
    : CodeNameEntryDialog(owner, u"frmSinavTestGiris"_s, u"Yeni Kayıt"_s, u"Yeni Test Ekle"_s,
                          {{u"txtKod"_s, u"Test Kodu :"_s, u"Testler"_s, u"TestKod"_s},
                           {u"txtAd"_s, u"Test Adı :"_s, u"Testler"_s, u"TestAd"_s}})
{
    KorvenModule::FormuOrtala(this);
    connect(cmdTamam, &QPushButton::clicked, this, &frmSinavTestGiris::cmdTamam_Click);
}

void frmSinavTestGiris::Yukle()
{
    // With ID 0 the captions given to the base class stay, and so do the empty boxes.
    if (ID > 0) {
        setWindowTitle(u"Test Düzenleme"_s);
        lblBaslik->setText(u"Test Bilgilerini Düzenleme"_s);
        txtKod->setText(Kod);
        txtAd->setText(Ad);
    }
}

void frmSinavTestGiris::cmdTamam_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    std::unique_ptr<Db> db = DefinitionUi::SinavDbAc();
    if (!db)
        return;
    // The id goes along with the texts; a refused result leaves the dialog open with what was
    // typed.
    const SinavTanimlari::Sonuc s = SinavTanimlari::TestKaydet(*db, ID, txtKod->text(), txtAd->text());
    if (DefinitionUi::KabulEdildi(this, s))
        accept();
}
