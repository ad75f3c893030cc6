#include "core/ui/clsIslem.h"

#include "core/Format.h"
#include "core/RunPacing.h"
#include "core/ui/frmIslem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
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
    if (frmIslem *f = form())
        f->ProgressBar1->setMaximum(int(std::max(1L, std::min(toplam, long(INT_MAX)))));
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
    m_form->close();
    m_form.reset();
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
