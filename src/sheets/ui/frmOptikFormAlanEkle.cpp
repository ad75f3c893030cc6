/*
 * Adds fields to the form held by an frmOptikFormEkle editor, or changes one of them; the editor's
 * form object and grid are updated directly. Setup waits for the first show, when the mode and the
 * field are known. "Tamam" writes the name and columns into the shared field object, lets the form
 * rearrange its fields and has the editor refill its grid. When adding, the dialog then stays open
 * for the next field; when changing, it closes.
 */
#include "sheets/ui/frmOptikFormAlanEkle.h"

#include "core/ui/KorvenModuleUi.h"
#include "core/ui/WindowHelpers.h"
#include "sheets/OptikFormIslemleri.h"
#include "sheets/ui/frmOptikFormEkle.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

// The editor must be there with its cOptikForm set for as long as the dialog is used, since the
// name list and "Tamam" both go through it.
frmOptikFormAlanEkle::frmOptikFormAlanEkle(frmOptikFormEkle *editor, QWidget *parent)
    : QDialog(parent)
    , m_editor(editor)
{
    setObjectName(u"frmOptikFormAlanEkle"_s);
    setWindowTitle(u"Optik Forma Alan Ekleme"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Optik Forma Alan Ekleme"_s);
    lblAlanAd = named(new QLabel(u"Alan Adı :"_s, this), u"lblAlanAd"_s);
    cmbAlanAd = named(new QComboBox(this), u"cmbAlanAd"_s);
    lblBaslama = named(new QLabel(u"Başlama :"_s, this), u"lblBaslama"_s);
    txtBaslama = named(new QLineEdit(this), u"txtBaslama"_s);
    lblBitis = named(new QLabel(u"Bitiş :"_s, this), u"lblBitis"_s);
    txtBitis = named(new QLineEdit(this), u"txtBitis"_s);
    cmdTamam = WindowHelpers::Dugme(this, u"cmdTamam"_s, u"Tamam"_s);
    cmdIptal = WindowHelpers::Dugme(this, u"cmdIptal"_s, u"İptal"_s);
    for (QLineEdit *kutu : {txtBaslama, txtBitis}) {
        kutu->setMaxLength(3); // columns 0 to 999
        WindowHelpers::TumunuSec(kutu);
        connect(kutu, &QLineEdit::textChanged, this, [this, kutu] { SutunKutusu_Change(kutu); });
    }

    auto *form = new QFormLayout;
    form->addRow(lblAlanAd, cmbAlanAd);
    form->addRow(lblBaslama, txtBaslama);
    form->addRow(lblBitis, txtBitis);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(cmdTamam);
    dugmeler->addWidget(cmdIptal);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addLayout(form);
    v->addLayout(dugmeler);

    auto her = [] { return true; };
    WindowHelpers::EnterIleGec(cmbAlanAd, her, [this] { return txtBaslama; });
    WindowHelpers::EnterIleGec(txtBaslama, her, [this] { return txtBitis; });
    WindowHelpers::EnterIleGec(txtBitis, her, [this] { return cmdTamam; });
    connect(cmdTamam, &QPushButton::clicked, this, &frmOptikFormAlanEkle::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOptikFormAlanEkle::showEvent(QShowEvent *event)
{
    // The members are set after construction: the dialog sets itself up when it appears.
    if (!m_yuklendi) {
        // A dialog can be shown more than once; without this flag a later show would run the setup
        // again and overwrite what was typed.
        m_yuklendi = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmOptikFormAlanEkle::Form_Load()
{
    // Adding starts from an empty field object, and so does a change for which no field was given.
    // Otherwise the given object itself is edited.
    if (bYeniAlanEkleniyor || !cOptikFormAlan) {
        cOptikFormAlan = std::make_shared<clsOptikFormAlan>();
    } else {
        // A changed field opens with its own columns, so that "Tamam" alone keeps them.
        txtBaslama->setText(QString::number(cOptikFormAlan->Baslangic));
        txtBitis->setText(QString::number(cOptikFormAlan->Bitis));
    }
    KorvenModule::FormuOrtala(this);
    // Comes last because the list of names depends on the field settled above.
    AlanAdlariniDoldur();
}

void frmOptikFormAlanEkle::AlanAdlariniDoldur()
{
    const OptikFormIslemleri::AlanAdListesi liste = OptikFormIslemleri::SunulanAlanAdlari(
        *m_editor->cOptikForm, bYeniAlanEkleniyor, cOptikFormAlan.get());
    cmbAlanAd->clear();
    cmbAlanAd->addItems(liste.adlar);
    cmbAlanAd->setCurrentIndex(liste.secili);
}

void frmOptikFormAlanEkle::SutunKutusu_Change(QLineEdit *kutu)
{
    const QString yeni = OptikFormIslemleri::SutunMetni(kutu->text());
    // setText raises textChanged again and re-enters this method. The comparison ends that round,
    // provided SutunMetni leaves its own result unchanged.
    if (yeni != kutu->text())
        kutu->setText(yeni);
}

void frmOptikFormAlanEkle::cmdTamam_Click()
{
    const QString ad = cmbAlanAd->currentText().trimmed();
    if (ad.isEmpty())
        return; // every name is taken
    clsOptikForm &form = *m_editor->cOptikForm;
    cOptikFormAlan->Ad = ad;
    cOptikFormAlan->Baslangic = OptikFormIslemleri::SutunDegeri(txtBaslama->text());
    cOptikFormAlan->Bitis = OptikFormIslemleri::SutunDegeri(txtBitis->text());
    // A changed field is written through its shared pointer, so only a new one has to be handed to
    // the form. Both are complete before the form arranges its fields and the grid is refilled.
    if (bYeniAlanEkleniyor)
        form.AlanEkle(cOptikFormAlan);
    form.AlanlariDuzenle();
    m_editor->OptikFormuSpreadeDoldur();
    if (!bYeniAlanEkleniyor) {
        accept();
        return;
    }
    // The form now has one more field, so the offered names are worked out again.
    AlanAdlariniDoldur();
    txtBaslama->clear();
    txtBitis->clear();
    // The form was given the previous object; writing the next field into that one could alter the
    // field just added.
    cOptikFormAlan = std::make_shared<clsOptikFormAlan>();
    cmbAlanAd->setFocus();
}
