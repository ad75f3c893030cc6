#include "core/ui/clsIslem.h"

#include "core/Format.h"
#include "core/RunPacing.h"
#include "core/ui/frmIslem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegion>
#include <QWindow>

#include <algorithm>
#include <climits>

clsIslem::clsIslem() = default;

clsIslem::~clsIslem()
{
    if (m_form)
        Kapat();
}

QString clsIslem::YuzdeMetni(long biten, long toplam)
{
    const double p = double(biten) / double(toplam) * 100.0;
    return QStringLiteral("İşlem Yüzdesi :  %") + Format(p, u"##0") + QStringLiteral("  (")
           + QString::number(biten) + QStringLiteral(" / ") + QString::number(toplam) + QStringLiteral(")");
}

frmIslem *clsIslem::form()
{
    if (!m_form && !m_closed) {
        m_form = std::make_unique<frmIslem>();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    return m_form.get();
}

void clsIslem::repaintNow()
{
    if (m_form && m_form->isVisible())
        m_form->repaint();
}

void clsIslem::setBaslik(const QString &baslik)
{
    sBaslik = baslik;
    if (frmIslem *f = form())
        f->basligiYaz(baslik);
    repaintNow();
}

void clsIslem::setAciklama(const QString &aciklama)
{
    sAciklama = aciklama;
    if (frmIslem *f = form())
        f->lblAciklama->setText(aciklama);
    repaintNow();
}

void clsIslem::setToplamIslem(long toplam)
{
    lToplamIslem = toplam;
    // A step whose count is not known (yet) moves its bar on its own instead of standing empty.
    if (frmIslem *f = form())
        f->ProgressBar1->setRange(0, toplam > 0 ? int(std::min(toplam, long(INT_MAX))) : 0);
    repaintNow();
}

void clsIslem::setBitenIslem(long biten)
{
    RunPacing::wholeTurn();
    lBitenIslem = biten;
    frmIslem *f = form();
    if (!f)
        return;
    if (lToplamIslem > 0)
        f->lblIslemYuzdesi->setText(YuzdeMetni(biten, lToplamIslem));
    // A count outside the bar's range (a step more than announced) shows a full or empty bar
    // instead of stopping the operation.
    f->ProgressBar1->setValue(int(std::clamp<long>(biten, 0, f->ProgressBar1->maximum())));
    bDurdur = f->bDurdur;
    repaintNow();
}

void clsIslem::Goster()
{
    if (frmIslem *f = form()) {
        // Over a modal window (a report's preview writing its file) the progress window belongs
        // to it, or the modal window would keep every click, "Durdur"'s too, from reaching it.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->windowHandle()) {
            f->winId();
            f->windowHandle()->setTransientParent(modal->windowHandle());
        }
        f->show();
        f->raise();
        f->activateWindow();
        f->repaint();
    }
}

void clsIslem::Kapat()
{
    m_closed = true;
    if (!m_form)
        return;
    const bool gorunurdu = m_form->isVisible();
    const QRect alan = m_form->frameGeometry();
    m_form->kapat();
    m_form.reset();
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (!gorunurdu)
        return;
    // The window system shows what lay under the window only once those windows paint it, at the
    // event loop's next turn; a run that works on meanwhile would leave the closed window's
    // picture standing (a bar stopped at its end, "Durdur" still on it). They paint it now.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || qobject_cast<frmIslem *>(w) || !w->frameGeometry().intersects(alan))
            continue;
        w->repaint(QRegion(alan.translated(-w->geometry().topLeft())));
    }
}

void clsIslem::yeniAdim()
{
    bDurdur = false;
    if (frmIslem *f = form()) {
        f->bDurdur = false;
        // The last step's count goes: a step without one shows none.
        f->lblIslemYuzdesi->setText(QStringLiteral("İşlem Yüzdesi"));
    }
    setDurdurulabilir(true);
}

void clsIslem::setDurdurulabilir(bool durdurulabilir)
{
    if (frmIslem *f = form(); f && f->CmdDurdur->isEnabled() != durdurulabilir) {
        f->CmdDurdur->setEnabled(durdurulabilir);
        repaintNow();
    }
}

void clsIslem::adimArasi()
{
    frmIslem *f = form();
    if (!f)
        return;
    sAciklama = QStringLiteral("İşlem sürüyor. Lütfen işlemin bitmesini bekleyiniz.");
    f->lblAciklama->setText(sAciklama);
    f->lblIslemYuzdesi->clear();
    // No count: the bar shows work going on, not a step stopped at its end.
    f->ProgressBar1->setRange(0, 0);
    f->CmdDurdur->setEnabled(false);
    repaintNow();
}
