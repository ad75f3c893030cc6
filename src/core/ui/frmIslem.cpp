#include "core/ui/frmIslem.h"

#include "core/ui/KorvenModuleUi.h"
#include "core/ui/RunGate.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The progress bar drawn as flat rectangles: its groove, then the part done or, for a step
// whose count is not known yet (its range 0 to 0), a block that moves along the groove a step at
// each repaint (the run repaints it at every turn it gives the window). The style's own contents
// are slanted stripes over the bar, moving, which the painting draws in pieces on threads of its
// own and waits for: on a machine busy with other work each of those waits is a turn of the
// system's scheduler, tens of milliseconds at every repaint of a run's window, the better part of
// the run's time where its turns come every 0.2 s. A rectangle is filled where it is drawn.
class DuzCubuk : public QProxyStyle
{
public:
    // The block's steps from one end of the groove to the other.
    static constexpr int Adimlar = 20;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *cubuk = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
        if (!cubuk || (element != CE_ProgressBar && element != CE_ProgressBarContents)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionProgressBar parca = *cubuk;
        if (element == CE_ProgressBar) {
            // The whole bar where the style lays out its groove (its text is never shown): the
            // groove's ground and its frame, one pixel wide, filled as rectangles too.
            parca.rect = subElementRect(SE_ProgressBarGroove, cubuk, widget);
            const QRect r = parca.rect;
            painter->fillRect(r, parca.palette.base());
            const QBrush cerceve = parca.palette.mid();
            painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), cerceve);
            painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), cerceve);
            painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), cerceve);
            painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), cerceve);
        }
        const QRect oluk = parca.rect.adjusted(1, 1, -1, -1);
        QRect dolu;
        if (parca.minimum == 0 && parca.maximum == 0) {
            const int blok = std::max(oluk.width() / 4, 1);
            const int x = oluk.left() + (oluk.width() - blok) * (m_adim++ % (Adimlar + 1)) / Adimlar;
            dolu = QRect(x, oluk.top(), blok, oluk.height());
        } else {
            const qint64 aralik = qint64(parca.maximum) - parca.minimum;
            const qint64 biten = std::clamp<qint64>(qint64(parca.progress) - parca.minimum, 0, aralik);
            const int en = aralik > 0 ? int(oluk.width() * biten / aralik) : oluk.width();
            dolu = QStyle::visualRect(parca.direction, oluk, QRect(oluk.topLeft(), QSize(en, oluk.height())));
        }
        if (!dolu.isEmpty())
            painter->fillRect(dolu, parca.palette.highlight());
    }

private:
    mutable int m_adim = 0;
};

} // namespace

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
    lblAciklama->setMinimumHeight(lblAciklama->fontMetrics().height() * 3);
    lblAciklama->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblIslemYuzdesi = new QLabel(QStringLiteral("İşlem Yüzdesi"), frame);
    lblIslemYuzdesi->setObjectName(QStringLiteral("lblIslemYuzdesi"));
    QFont bold = lblIslemYuzdesi->font();
    bold.setBold(true);
    lblIslemYuzdesi->setFont(bold);

    ProgressBar1 = new QProgressBar(frame);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    auto *cubukStili = new DuzCubuk;
    cubukStili->setParent(ProgressBar1);
    ProgressBar1->setStyle(cubukStili);

    CmdDurdur = new QPushButton(QStringLiteral("Durdur"), frame);
    CmdDurdur->setObjectName(QStringLiteral("CmdDurdur"));

    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(lblBaslik);
    layout->addWidget(lblAciklama, 1);
    layout->addWidget(lblIslemYuzdesi);
    layout->addWidget(ProgressBar1);
    layout->addWidget(CmdDurdur, 0, Qt::AlignHCenter);

    connect(CmdDurdur, &QPushButton::clicked, this, &frmIslem::CmdDurdur_Click);
    basligiYaz(lblBaslik->text());
    KorvenModule::FormuOrtala(this);
}

frmIslem::~frmIslem() = default;

void frmIslem::basligiYaz(const QString &baslik)
{
    lblBaslik->setText(baslik);
    setWindowTitle(baslik);
}

void frmIslem::CmdDurdur_Click()
{
    bDurdur = true;
}
