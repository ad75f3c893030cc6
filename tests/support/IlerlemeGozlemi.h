#pragma once

// The progress windows of one run, from its press to its closing box, as the screen shows them:
// every step's title as it comes (a new window or the same window taken over by the next step),
// and every moment before the box when the last progress window on the screen went (a gap). The
// run's boxes are answered OK here; the first one is its closing box, where the watch ends.

#include "core/MsgBox.h"
#include "core/ui/frmIslem.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>

#include <functional>

class IlerlemeGozlemi : public QObject
{
public:
    IlerlemeGozlemi()
    {
        qApp->installEventFilter(this);
        m_onceki = setMsgBoxPresenter([this](const MsgBoxRequest &r) {
            kutular.append(r.text);
            if (!m_kutuGeldi) {
                m_kutuGeldi = true;
                kutudaPencere = gorunenPencere(nullptr) != nullptr;
            }
            return int(vb::OK);
        });
    }
    ~IlerlemeGozlemi() override
    {
        qApp->removeEventFilter(this);
        setMsgBoxPresenter(m_onceki);
    }
    IlerlemeGozlemi(const IlerlemeGozlemi &) = delete;
    IlerlemeGozlemi &operator=(const IlerlemeGozlemi &) = delete;

    // A progress window on the screen other than `disinda`.
    static frmIslem *gorunenPencere(const QObject *disinda)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<frmIslem *>(w); f && f != disinda && f->isVisible())
                return f;
        return nullptr;
    }

    QStringList basliklar;      // the steps' titles, in the order they came on the screen
    QStringList aciklamalar;    // each step's description as it came
    QStringList bosluklar;      // the title last shown before each gap
    QStringList kutular;        // the boxes' texts
    bool kutudaPencere = false; // a progress window stood when the closing box came
    // Called with each step's title as it comes on the screen.
    std::function<void(const QString &)> adimGeldi;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *f = qobject_cast<frmIslem *>(o);
        if (!f || m_kutuGeldi)
            return false;
        if ((e->type() == QEvent::Show || e->type() == QEvent::WindowTitleChange) && f->isVisible()
            && (f != m_son || f->lblBaslik->text() != basliklar.value(basliklar.size() - 1))) {
            m_son = f;
            basliklar.append(f->lblBaslik->text());
            aciklamalar.append(f->lblAciklama->text());
            if (adimGeldi)
                adimGeldi(basliklar.last());
        } else if (e->type() == QEvent::Hide && !gorunenPencere(f)) {
            bosluklar.append(f->lblBaslik->text());
            m_son = nullptr;
        }
        return false;
    }

private:
    MsgBoxPresenter m_onceki;
    const frmIslem *m_son = nullptr;
    bool m_kutuGeldi = false;
};
