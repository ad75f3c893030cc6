/*
 * Edits one score type: its code, its name and its highest and lowest score. The owner sets the
 * members, calls Yukle() and then shows the dialog; an ID above 0 means an existing record, whose
 * values are also kept as a snapshot. On confirmation cmdTamam_Click() passes the boxes and that
 * snapshot to the save. If the file was changed elsewhere in the meantime, the boxes take the
 * file's values and the dialog stays open for another try, otherwise it closes once the result is
 * accepted.
 */
#include "definition/ui/frmSinavPuanTipGiris.h"

#include "core/ui/SonucDenetimi.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/MsgBox.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SinavTanimlari.h"
#include "definition/ui/DefinitionUi.h"

#include <QFormLayout>
#include <QMap>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmSinavPuanTipGiris::frmSinavPuanTipGiris(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(u"frmSinavPuanTipGiris"_s);
    setWindowTitle(u"Yeni Kayıt"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Yeni Puan Tip Ekle"_s);
    txtKod = new QLineEdit(this);
    txtKod->setObjectName(u"txtKod"_s);
    WindowHelpers::TumunuSec(txtKod);
    txtAd = new QLineEdit(this);
    txtAd->setObjectName(u"txtAd"_s);
    WindowHelpers::TumunuSec(txtAd);
    // The limits are tied to the table columns the two texts are stored in, so a renamed column
    // has to be changed here too.
    ColumnLimits::limit(txtKod, u"PuanTipler"_s, u"PuanTipKod"_s);
    ColumnLimits::limit(txtAd, u"PuanTipler"_s, u"PuanTipAd"_s);
    // The 3 and 5 agree with the 000.00000 pattern used to fill the boxes: three digits before the
    // decimal sign and five after it.
    mskEnBuyukPuan = WindowHelpers::MaskeliKutu(this, u"mskEnBuyukPuan"_s, 3, 5);
    mskEnKucukPuan = WindowHelpers::MaskeliKutu(this, u"mskEnKucukPuan"_s, 3, 5);
    cmdTamam = WindowHelpers::Dugme(this, u"cmdTamam"_s, u"Tamam"_s);
    cmdIptal = WindowHelpers::Dugme(this, u"cmdIptal"_s, u"İptal"_s);

    auto *form = new QFormLayout;
    form->addRow(u"Puan Tip Kodu :"_s, txtKod);
    form->addRow(u"Puan Tip Adı :"_s, txtAd);
    form->addRow(u"En Büyük Puan :"_s, mskEnBuyukPuan);
    form->addRow(u"En Küçük Puan :"_s, mskEnKucukPuan);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdTamam);
    buttons->addWidget(cmdIptal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBaslik);
    layout->addLayout(form);
    layout->addLayout(buttons);

    using WindowHelpers::EnterIleGec;
    // Shared by two steps of the Enter chain: the highest-score box looks at the code again, not
    // at its own content. The lowest-score box has no condition and leads to the OK button.
    const auto kodDolu = [this] { return !txtKod->text().trimmed().isEmpty(); };
    EnterIleGec(txtKod, kodDolu, [this] { return txtAd; });
    EnterIleGec(
        txtAd, [this] { return !txtAd->text().trimmed().isEmpty(); }, [this] { return mskEnBuyukPuan; });
    EnterIleGec(mskEnBuyukPuan, kodDolu, [this] { return mskEnKucukPuan; });
    EnterIleGec(
        mskEnKucukPuan, [] { return true; }, [this] { return cmdTamam; });
    connect(cmdTamam, &QPushButton::clicked, this, &frmSinavPuanTipGiris::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSinavPuanTipGiris::Yukle()
{
    KorvenModule::FormuOrtala(this);
    // With ID 0 the captions for a new record stay, the boxes stay empty and m_dolu stays false.
    if (ID > 0) {
        setWindowTitle(u"Puan Tipi Düzenleme"_s);
        lblBaslik->setText(u"Puan Tipi Bilgilerini Düzenleme"_s);
        txtKod->setText(Kod);
        txtAd->setText(Ad);
        // The pattern pads on both sides, so 95.5 gets 095 before the decimal sign and 50000 after
        // it, filling all the places of the box.
        mskEnBuyukPuan->setText(Format(EnBuyukPuan, u"000.00000"));
        mskEnKucukPuan->setText(Format(EnKucukPuan, u"000.00000"));
        // The snapshot is built from the members and not from the boxes. The same values serve as
        // the screen side and the file side, since the dialog does not read the file itself.
        const AyarKaydi::Hucreler dolu =
            SinavTanimlari::PuanTipDegerleri({ID, Kod, Ad, EnBuyukPuan, EnKucukPuan});
        m_anlik.doldu(dolu, dolu);
        m_dolu = true;
    }
}

void frmSinavPuanTipGiris::cmdTamam_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    std::unique_ptr<Db> db = DefinitionUi::SinavDbAc();
    if (!db)
        return;
    bool eskidi = false;
    AyarKaydi::HucreKaydi kayit;
    // displayText() gives the scores as the box shows them, including blank places of an input
    // mask that text() would drop. A new record has no snapshot, so a null pointer is passed in
    // its place.
    const SinavTanimlari::Sonuc s = SinavTanimlari::PuanTipKaydet(
        *db, ID, txtKod->text(), txtAd->text(), mskEnBuyukPuan->displayText(), mskEnKucukPuan->displayText(),
        &eskidi, m_dolu ? &m_anlik : nullptr, &kayit);
    if (kayit.sonuc == AyarKaydi::HucreKaydi::Sonuc::Cakisti) {
        // Nothing was written: the boxes show the file's values where another desk changed them.
        db.reset();
        // The keys are the column names that arrive in k.sutun. Both maps need an entry for each
        // column the snapshot covers, because the box found here is used without a null test.
        const QMap<QString, QLineEdit *> kutular = {{u"PuanTipKod"_s, txtKod},
                                                    {u"PuanTipAd"_s, txtAd},
                                                    {u"EnBuyukPuan"_s, mskEnBuyukPuan},
                                                    {u"EnKucukPuan"_s, mskEnKucukPuan}};
        const QMap<QString, QString> adlar = {{u"PuanTipKod"_s, u"Puan Tip Kodu"_s},
                                              {u"PuanTipAd"_s, u"Puan Tip Adı"_s},
                                              {u"EnBuyukPuan"_s, u"En Büyük Puan"_s},
                                              {u"EnKucukPuan"_s, u"En Küçük Puan"_s}};
        QList<AyarKaydi::CakisanAyar> cakisanlar;
        for (const AyarKaydi::Anahtar &k : kayit.plan.dosyadan + kayit.plan.cakisanlar) {
            QLineEdit *kutu = kutular.value(k.sutun);
            // Read before the box is overwritten, as the message sets the typed value beside the
            // file's.
            const QString onceki = kutu->displayText();
            const QString deger = kayit.dosya.value(k);
            // The prefix En picks out the two score columns, which go through a number to regain
            // their padding; code and name are put in as they are. A new text column starting with
            // En would wrongly be taken for a number.
            kutu->setText(k.sutun.startsWith(u"En") ? Format(CDbl(deger), u"000.00000") : deger);
            if (kayit.plan.cakisanlar.contains(k))
                cakisanlar.append({adlar.value(k.sutun), kutu->displayText(), onceki});
        }
        // The false says that nothing was written. The boxes are read after their update, so
        // pressing OK again compares against the values now on screen.
        m_anlik.sonra(kayit.plan, false,
                      SinavTanimlari::PuanTipDegerleri(ID, txtKod->text(), txtAd->text(),
                                                       mskEnBuyukPuan->displayText(),
                                                       mskEnKucukPuan->displayText()),
                      kayit.dosya);
        MsgBox(AyarKaydi::CakismaMesaji(cakisanlar, u"puan tipinin şu bilgileri"_s), vb::Exclamation,
               u"DİKKAT"_s);
        return;
    }
    EskidiyseSoyle(eskidi);
    // A result that is not accepted leaves the dialog open with its entries; accept() is what
    // makes the owner refill its list.
    if (DefinitionUi::KabulEdildi(this, s))
        accept();
}
