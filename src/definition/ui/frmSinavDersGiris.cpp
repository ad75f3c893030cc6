/*
 * Edits one subject in a modal window. The opener sets the public fields and calls Yukle(), which
 * copies them into the boxes, before the dialog is shown. Tamam gathers the box texts into a
 * DersKayit, hands it to SinavTanimlari::DersKaydet and closes the window only on an accepted
 * result. SORU_ADET must stay the count last known to be stored, not the one being typed, because
 * it goes along with the save for comparison.
 */
#include "definition/ui/frmSinavDersGiris.h"

#include "core/ui/SonucDenetimi.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SinavTanimlari.h"
#include "definition/ui/DefinitionUi.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmSinavDersGiris::frmSinavDersGiris(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(u"frmSinavDersGiris"_s);
    setWindowTitle(u"Yeni Kayıt"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Yeni Ders Ekle"_s);
    const auto box = [this](const QString &name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        WindowHelpers::TumunuSec(e);
        return e;
    };
    txtKod = box(u"txtKod"_s);
    txtAd = box(u"txtAd"_s);
    txtSoruAdet = box(u"txtSoruAdet"_s);
    ColumnLimits::limit(txtKod, u"Dersler"_s, u"DersKod"_s);
    ColumnLimits::limit(txtAd, u"Dersler"_s, u"DersAd"_s);
    fraOrtalama1 = new QGroupBox(this);
    fraOrtalama1->setObjectName(u"fraOrtalama1"_s);
    fraOrtalama2 = new QGroupBox(this);
    fraOrtalama2->setObjectName(u"fraOrtalama2"_s);
    mskAOrt = WindowHelpers::MaskeliKutu(fraOrtalama1, u"mskAOrt"_s, 3, 3);
    mskSSap = WindowHelpers::MaskeliKutu(fraOrtalama1, u"mskSSap"_s, 3, 3);
    mskAOrt2 = WindowHelpers::MaskeliKutu(fraOrtalama2, u"mskAOrt2"_s, 3, 3);
    mskSSap2 = WindowHelpers::MaskeliKutu(fraOrtalama2, u"mskSSap2"_s, 3, 3);
    auto *f1 = new QFormLayout(fraOrtalama1);
    f1->addRow(u"Art. Ort. :"_s, mskAOrt);
    f1->addRow(u"Std. Sapma :"_s, mskSSap);
    auto *f2 = new QFormLayout(fraOrtalama2);
    f2->addRow(u"Art. Ort. :"_s, mskAOrt2);
    f2->addRow(u"Std. Sapma :"_s, mskSSap2);
    cmdTamam = WindowHelpers::Dugme(this, u"cmdTamam"_s, u"Tamam"_s);
    cmdIptal = WindowHelpers::Dugme(this, u"cmdIptal"_s, u"İptal"_s);

    auto *form = new QFormLayout;
    form->addRow(u"Ders Kodu :"_s, txtKod);
    form->addRow(u"Ders Adı :"_s, txtAd);
    form->addRow(u"Soru Sayısı :"_s, txtSoruAdet);
    auto *pairs = new QHBoxLayout;
    pairs->addWidget(fraOrtalama1);
    pairs->addWidget(fraOrtalama2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdTamam);
    buttons->addWidget(cmdIptal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBaslik);
    layout->addLayout(form);
    layout->addLayout(pairs);
    layout->addLayout(buttons);

    using WindowHelpers::EnterIleGec;
    // dolu captures the pointer itself, so the test it returns outlives the constructor and reads
    // the box's text at the time it is asked.
    const auto dolu = [](QLineEdit *e) { return [e] { return !e->text().trimmed().isEmpty(); }; };
    const auto her = [] { return true; };
    EnterIleGec(txtKod, dolu(txtKod), [this] { return txtAd; });
    // Yukle() disables the count box of a subject that has sub-subjects, and a disabled box cannot
    // take the focus, so Enter skips to the mean.
    EnterIleGec(txtAd, dolu(txtAd), [this]() -> QWidget * {
        return txtSoruAdet->isEnabled() ? static_cast<QWidget *>(txtSoruAdet) : mskAOrt;
    });
    EnterIleGec(
        txtSoruAdet, [this] { return Val(txtSoruAdet->text()) >= 0; }, [this] { return mskAOrt; });
    // The first pair's boxes test the name, not their own text, so an empty mean or deviation does
    // not hold Enter back.
    EnterIleGec(mskAOrt, dolu(txtAd), [this] { return mskSSap; });
    // Yukle() hides fraOrtalama2 for a test without a second pair, and Enter then goes from the
    // deviation straight to Tamam.
    EnterIleGec(mskSSap, dolu(txtAd), [this]() -> QWidget * {
        return fraOrtalama2->isVisibleTo(this) ? static_cast<QWidget *>(mskAOrt2) : cmdTamam;
    });
    EnterIleGec(mskAOrt2, her, [this] { return mskSSap2; });
    EnterIleGec(mskSSap2, her, [this] { return cmdTamam; });

    connect(txtSoruAdet, &QLineEdit::textChanged, this, &frmSinavDersGiris::txtSoruAdet_Change);
    connect(cmdTamam, &QPushButton::clicked, this, &frmSinavDersGiris::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSinavDersGiris::Yukle()
{
    KorvenModule::FormuOrtala(this);
    fraOrtalama1->setTitle(SinavTanimlari::BirinciCiftBasligi(TestID));
    fraOrtalama2->setTitle(SinavTanimlari::IkinciCiftBasligi(TestID));
    fraOrtalama2->setVisible(SinavTanimlari::IkinciCiftVar(TestID));
    // Two pairs shown together are read apart by the score type each is for.
    const auto adlandir = [](QWidget *aort, QWidget *ssap, const QString &baslik) {
        aort->setAccessibleName(QString(u"Art. Ort. "_s + baslik).trimmed());
        ssap->setAccessibleName(QString(u"Std. Sapma "_s + baslik).trimmed());
    };
    adlandir(mskAOrt, mskSSap, fraOrtalama1->title());
    adlandir(mskAOrt2, mskSSap2, fraOrtalama2->title());
    // With ID 0 the boxes stay empty and the constructor's captions for a new record stand.
    if (ID > 0) {
        setWindowTitle(u"Ders Düzenleme"_s);
        lblBaslik->setText(u"Ders Bilgisini Düzenleme"_s);
        txtKod->setText(Kod);
        txtAd->setText(Ad);
        txtSoruAdet->setText(QString::number(SORU_ADET));
        // Format() pads with zeros on both sides: 12.5 gets 012 before the separator and 500 after
        // it.
        mskAOrt->setText(Format(AORT, u"000.000"));
        mskSSap->setText(Format(SSAP, u"000.000"));
        mskAOrt2->setText(Format(AORT2, u"000.000"));
        mskSSap2->setText(Format(SSAP2, u"000.000"));
        // A parent's count is the sum of its sub-subjects, kept by their window.
        txtSoruAdet->setEnabled(GrupDersSayisi < 1);
    }
}

void frmSinavDersGiris::txtSoruAdet_Change()
{
    // The box always holds a whole number of 0 or more.
    const double v = Val(txtSoruAdet->text());
    // The cast drops a fraction and leading zeros go too: 12.7 becomes 12, 007 becomes 7, and an
    // emptied box turns to 0. A negative number empties the box instead.
    const QString text = v < 0 ? QString() : QString::number(qint64(v));
    if (text != txtSoruAdet->text()) {
        // Without the block setText() would run this slot again, and a box just emptied for a
        // negative number would turn to 0.
        const QSignalBlocker block(txtSoruAdet);
        txtSoruAdet->setText(text);
    }
}

void frmSinavDersGiris::cmdTamam_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    std::unique_ptr<Db> db = DefinitionUi::SinavDbAc();
    if (!db)
        return;
    SinavTanimlari::DersKayit k;
    k.dersID = ID;
    k.testID = TestID;
    k.kod = txtKod->text();
    k.ad = txtAd->text();
    k.soruSayisi = txtSoruAdet->text();
    // displayText() passes on what the box shows; under an input mask text() would leave out the
    // blanks.
    k.aort = mskAOrt->displayText();
    k.ssap = mskSSap->displayText();
    k.aort2 = mskAOrt2->displayText();
    k.ssap2 = mskSSap2->displayText();
    // The count as loaded, not as typed, lets the save notice that another desk changed it
    // meanwhile.
    k.yuklenenSoruSayisi = SORU_ADET;
    bool eskidi = false;
    const SinavTanimlari::Sonuc s =
        SinavTanimlari::DersKaydet(*db, k, gSinavTuru, &eskidi, DefinitionUi::KesimeEvet);
    EskidiyseSoyle(eskidi);
    if (!s.ok) {
        // A count another desk saved meanwhile is what the box shows from now on (the refusal
        // named it), and what the next save compares with.
        if (const std::optional<int> sayi = SinavTanimlari::SoruSayisi(*db, ID); sayi && *sayi != SORU_ADET) {
            // Loaded with 40 while another desk stored 35, the box now shows 35 in place of the
            // typed count, and the next Tamam sends 35 as the loaded one.
            SORU_ADET = *sayi;
            txtSoruAdet->setText(QString::number(SORU_ADET));
        }
    }
    // Accepted is also what tells the subjects window to rebuild its grid.
    if (DefinitionUi::KabulEdildi(this, s))
        accept();
}
