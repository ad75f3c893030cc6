/*
 * Builds a small menu window with three numbered steps, each a button beside a text that explains
 * it, and a button that closes the window. The constructor creates the widgets, lays them out and
 * connects the clicks. Each of the three step slots opens its own definition dialog modally over
 * this window. No data passes between the window and its dialogs, and the order of the steps is
 * advice in the texts that the code does not enforce.
 */
#include "definition/ui/frmHesaplamaBilgileri.h"

#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/WindowHelpers.h"
#include "definition/ui/DefinitionUi.h"
#include "definition/ui/frmSinavKatsayiTanimlama.h"
#include "definition/ui/frmSinavPuanTipTanimlama.h"
#include "definition/ui/frmSinavTestTanimlama.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Qt::Window makes this a window of its own even when an owner is given; without the flag a widget
// with a parent would be drawn inside that parent.
frmHesaplamaBilgileri::frmHesaplamaBilgileri(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(u"frmHesaplamaBilgileri"_s);
    setWindowTitle(u"Sınav Hesaplama Bilgileri"_s);

    lblBaslik = new QLabel(u"Sınav Hesaplama Bilgileri"_s, this);
    lblBaslik->setObjectName(u"lblBaslik"_s);
    QFont f = lblBaslik->font();
    f.setBold(true);
    // Scales the heading from the inherited font, so a 10 point default gives 14 points.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    lblBaslik->setFont(f);

    cmdBolumGirisi = WindowHelpers::Dugme(this, u"cmdBolumGirisi"_s, u"Test Girişi"_s);
    cmdPuanTipGirisi = WindowHelpers::Dugme(this, u"cmdPuanTipGirisi"_s, u"Puan Tip Girişi"_s);
    cmdKatsayiGirisi = WindowHelpers::Dugme(this, u"cmdKatsayiGirisi"_s, u"Katsayı Girişi"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);

    const auto label = [this](const QString &name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setWordWrap(true);
        return l;
    };
    auto *grid = new QGridLayout;
    grid->addWidget(cmdBolumGirisi, 0, 0);
    // The unprefixed literal on the following source line joins the first one and shares its u
    // prefix and _s suffix, so the whole text is one QString.
    grid->addWidget(label(u"lblAdim1"_s,
                          u"Bu bölümde sınavda var olan testleri tanımlayabilirsiniz. Ayrıca her test "
                          "için ilgili dersleri de buradan tanımlayabilirsiniz."_s),
                    0, 1);
    grid->addWidget(cmdPuanTipGirisi, 1, 0);
    grid->addWidget(label(u"lblAdim2"_s,
                          u"Bu bölümde her bölümün altında var olan puan tiplerini girebilirsiniz. "
                          "(Ör: YGS1, MF1, TM1, vs.)"_s),
                    1, 1);
    grid->addWidget(cmdKatsayiGirisi, 2, 0);
    grid->addWidget(label(u"lblAdim3"_s,
                          u"Bölümler altındaki testler ve puan tipleri girildikten sonra, bu bölümde "
                          "sınavın çarpım katsayılarını girebilirsiniz."_s),
                    2, 1);
    // The text column takes all the spare width, so the buttons keep their own size while the
    // wrapped texts widen with the window.
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBaslik);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(cmdCikis, 0, Qt::AlignRight);
    resize(520, 300);
    KorvenModule::FormuOrtala(this);

    connect(cmdBolumGirisi, &QPushButton::clicked, this, &frmHesaplamaBilgileri::cmdBolumGirisi_Click);
    connect(cmdPuanTipGirisi, &QPushButton::clicked, this, &frmHesaplamaBilgileri::cmdPuanTipGirisi_Click);
    connect(cmdKatsayiGirisi, &QPushButton::clicked, this, &frmHesaplamaBilgileri::cmdKatsayiGirisi_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QWidget::close);
}

// The dialog is a local object, so it is destroyed when the slot returns, and a second click
// starts with a fresh one. The other two slots work the same way.
void frmHesaplamaBilgileri::cmdBolumGirisi_Click()
{
    frmSinavTestTanimlama dialog(this);
    showModal(&dialog);
}

void frmHesaplamaBilgileri::cmdPuanTipGirisi_Click()
{
    frmSinavPuanTipTanimlama dialog(this);
    showModal(&dialog);
}

void frmHesaplamaBilgileri::cmdKatsayiGirisi_Click()
{
    frmSinavKatsayiTanimlama dialog(this);
    showModal(&dialog);
}
