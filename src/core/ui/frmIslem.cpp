/*
 * Shows a run's progress and collects the request to stop it. The stop button, Escape and a close
 * from outside all lead to CmdDurdur_Click, which only raises bDurdur; the run goes on until
 * clsIslem::setBitenIslem copies the flag and the caller reads it. The window really closes only
 * through kapat. clsIslem writes straight into the labels and the bar built here.
 */
#include "core/ui/frmIslem.h"

#include "core/ui/DuzCubuk.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/RunGate.h"
#include "core/ui/WindowHelpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frmIslem::frmIslem(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmIslem"));
    // The window of a run's progress is its stop, the one thing that acts while the run works.
    RunGate::markStop(this);
    // 5055 x 2895 twips at 15 twips a pixel.
    setFixedSize(337, 193);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(frame);

    lblBaslik = new QLabel(QStringLiteral("İşlem Yapılıyor"), frame);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    QFont titleFont = lblBaslik->font();
    titleFont.setBold(true);
    titleFont.setPointSize(12);
    lblBaslik->setFont(titleFont);

    lblAciklama = new QLabel(QStringLiteral("Yapılan İşlemin Açıklaması"), frame);
    lblAciklama->setObjectName(QStringLiteral("lblAciklama"));
    lblAciklama->setWordWrap(true);
    // Keeps room for three lines, so that the layout of the fixed-size window does not squeeze a
    // description that wraps.
    lblAciklama->setMinimumHeight(lblAciklama->fontMetrics().height() * 3);
    lblAciklama->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblIslemYuzdesi = new QLabel(QStringLiteral("İşlem Yüzdesi"), frame);
    lblIslemYuzdesi->setObjectName(QStringLiteral("lblIslemYuzdesi"));
    QFont bold = lblIslemYuzdesi->font();
    bold.setBold(true);
    lblIslemYuzdesi->setFont(bold);

    ProgressBar1 = new QProgressBar(frame);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Only a starting range: clsIslem::setToplamIslem replaces it with the step count, or with 0
    // to 0 for a bar that moves on its own.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // Read by the caption over it, which the run's figures replace later.
    WindowHelpers::etiketle(lblIslemYuzdesi, ProgressBar1);
    DuzCubuk::uygula(ProgressBar1);

    CmdDurdur = new QPushButton(QStringLiteral("Durdur"), frame);
    CmdDurdur->setObjectName(QStringLiteral("CmdDurdur"));

    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(lblBaslik);
    layout->addWidget(lblAciklama, 1);
    layout->addWidget(lblIslemYuzdesi);
    layout->addWidget(ProgressBar1);
    layout->addWidget(CmdDurdur, 0, Qt::AlignHCenter);

    connect(CmdDurdur, &QPushButton::clicked, this, &frmIslem::CmdDurdur_Click);
    // The label already has this text; the call gives the window title the same.
    basligiYaz(lblBaslik->text());
    KorvenModule::FormuOrtala(this);
}

frmIslem::~frmIslem() = default;

void frmIslem::basligiYaz(const QString &baslik)
{
    lblBaslik->setText(baslik);
    setWindowTitle(baslik);
}

void frmIslem::kapat()
{
    // Raised before close(), which runs closeEvent before it returns; the other way round the
    // event would be ignored and count as a stop.
    m_kapanabilir = true;
    close();
}

void frmIslem::closeEvent(QCloseEvent *event)
{
    if (m_kapanabilir) {
        QWidget::closeEvent(event);
        return;
    }
    // Alt+F4, or any close but the owner's: the run goes on under it, so it is the run's stop.
    event->ignore();
    // click() does nothing on a disabled button, so during a step that cannot be stopped this
    // close has no effect.
    CmdDurdur->click();
}

void frmIslem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CmdDurdur->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmIslem::CmdDurdur_Click()
{
    bDurdur = true;
}

void frmIslem::standingStop()
{
    const QWidgetList pencereler = QApplication::topLevelWidgets();
    // A form exists hidden from the first write until Goster, hence the visibility test. click()
    // runs the slot at once, so the flags are up on return.
    for (QWidget *w : pencereler)
        if (auto *f = qobject_cast<frmIslem *>(w); f && f->isVisible() && f->CmdDurdur->isEnabled())
            f->CmdDurdur->click();
}
