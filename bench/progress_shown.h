#pragma once

// How long after a press a run's first progress window ("frmIslem") comes on the screen: the
// longest of the presses timed. A press that showed none counts its whole time, and is counted.
// And how long, from a press to its box, the screen stood with no progress window at all; and how
// long it stood with nothing of the progress moving (IlerlemeDuraklari).

#include "core/MsgBox.h"
#include "core/ui/frmIslem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

class IlerlemeGorunusu : public QObject
{
public:
    IlerlemeGorunusu() { qApp->installEventFilter(this); }
    ~IlerlemeGorunusu() override { qApp->removeEventFilter(this); }
    IlerlemeGorunusu(const IlerlemeGorunusu &) = delete;
    IlerlemeGorunusu &operator=(const IlerlemeGorunusu &) = delete;

    template <class F> void olc(F &&bas)
    {
        m_ilkMs = -1;
        m_saat.start();
        bas();
        if (m_ilkMs < 0)
            ++m_gelmeyen;
        m_enUzunMs = std::max(m_enUzunMs, m_ilkMs < 0 ? m_saat.nsecsElapsed() / 1e6 : m_ilkMs);
    }
    double enUzunMs() const { return m_enUzunMs; }

    // The counters `ad`_ms (the longest time to the progress) and `ad`_none (the presses that
    // showed none).
    void yaz(benchmark::State &state, const std::string &ad) const
    {
        state.counters[ad + "_ms"] = m_enUzunMs;
        state.counters[ad + "_none"] = m_gelmeyen;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && m_ilkMs < 0 && qobject_cast<frmIslem *>(o))
            m_ilkMs = m_saat.nsecsElapsed() / 1e6;
        return false;
    }

private:
    QElapsedTimer m_saat;
    double m_ilkMs = -1;
    double m_enUzunMs = 0;
    int m_gelmeyen = 0;
};

// A measure that watches the application's events and ends a press at the first box it puts up
// (the box then shown by the presenter there before).
class KutudaBitenOlcum : public QObject
{
public:
    KutudaBitenOlcum()
    {
        qApp->installEventFilter(this);
        m_onceki = setMsgBoxPresenter([this](const MsgBoxRequest &r) {
            bitir();
            return m_onceki ? m_onceki(r) : int(vb::OK);
        });
    }
    ~KutudaBitenOlcum() override
    {
        qApp->removeEventFilter(this);
        setMsgBoxPresenter(m_onceki);
    }
    KutudaBitenOlcum(const KutudaBitenOlcum &) = delete;
    KutudaBitenOlcum &operator=(const KutudaBitenOlcum &) = delete;

    // The press ends here.
    virtual void bitir() = 0;

private:
    MsgBoxPresenter m_onceki;
};

// The longest time from a press to its closing box with no progress window on the screen: from the
// press to the first window, between a window gone and the next one shown, and from the last one
// gone to the box (the first box the press puts up, or the press's end when it puts up none).
class IlerlemeBosluklari : public KutudaBitenOlcum
{
public:
    template <class F> void olc(F &&bas)
    {
        m_bitti = false;
        m_bosBas = 0;
        m_saat.start();
        bas();
        bitir();
    }
    double enUzunMs() const { return m_enUzunMs; }

    // The counter `ad`_gap_ms: the longest time with no progress window, over every press.
    void yaz(benchmark::State &state, const std::string &ad) const
    {
        state.counters[ad + "_gap_ms"] = m_enUzunMs;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *f = qobject_cast<frmIslem *>(o);
        if (!f || m_bitti)
            return false;
        if (e->type() == QEvent::Show && m_bosBas >= 0) {
            m_enUzunMs = std::max(m_enUzunMs, simdi() - m_bosBas);
            m_bosBas = -1;
        } else if (e->type() == QEvent::Hide && m_bosBas < 0 && !baskaPencere(f)) {
            m_bosBas = simdi();
        }
        return false;
    }

private:
    double simdi() const { return m_saat.nsecsElapsed() / 1e6; }
    static bool baskaPencere(const QObject *disinda)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmIslem *>(w) && w != disinda && w->isVisible())
                return true;
        return false;
    }
    void bitir() override
    {
        if (m_bitti)
            return;
        m_bitti = true;
        if (m_bosBas >= 0)
            m_enUzunMs = std::max(m_enUzunMs, simdi() - m_bosBas);
    }

    QElapsedTimer m_saat;
    double m_bosBas = -1; // when the screen was last left with no progress window; -1 while one stands
    double m_enUzunMs = 0;
    bool m_bitti = true;
};

// The longest time from a press to its closing box in which the progress window's title, count and
// bar stood as they were (a step working with nothing told, the window standing between steps, or
// none on the screen): each change is seen as the window is drawn, a bar of a count not known
// moving at each drawing. `bitir` ends a press that puts up no box where it ends (a preview
// opened).
class IlerlemeDuraklari : public KutudaBitenOlcum
{
public:
    template <class F> void olc(F &&bas)
    {
        m_bitti = false;
        m_sonDegisim = 0;
        m_durum.clear();
        m_saat.start();
        bas();
        bitir();
    }
    void bitir() override
    {
        if (m_bitti)
            return;
        m_bitti = true;
        degisti();
    }

    // The counter `ad`_still_ms: the longest such time, over every press.
    void yaz(benchmark::State &state, const std::string &ad) const
    {
        state.counters[ad + "_still_ms"] = m_enUzunMs;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (m_bitti || e->type() != QEvent::Paint)
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        auto *f = w ? qobject_cast<frmIslem *>(w->window()) : nullptr;
        if (!f)
            return false;
        QString durum = f->lblBaslik->text() + u'|' + f->lblIslemYuzdesi->text() + u'|'
                        + QString::number(f->ProgressBar1->value());
        // A step of a count not known moves its bar on its own: each drawing of it is a move.
        if (durum != m_durum || (o == f->ProgressBar1 && f->ProgressBar1->maximum() == 0)) {
            m_durum = std::move(durum);
            degisti();
        }
        return false;
    }

private:
    void degisti()
    {
        const double simdi = m_saat.nsecsElapsed() / 1e6;
        if (qEnvironmentVariableIsSet("DURAK_YAZ") && simdi - m_sonDegisim > 150)
            fprintf(stderr, "still %.0f ms at %.0f after [%s]\n", simdi - m_sonDegisim, m_sonDegisim,
                    qPrintable(m_durumOnce));
        m_durumOnce = m_durum;
        m_enUzunMs = std::max(m_enUzunMs, simdi - m_sonDegisim);
        m_sonDegisim = simdi;
    }

    QElapsedTimer m_saat;
    QString m_durum;
    QString m_durumOnce;
    double m_sonDegisim = 0;
    double m_enUzunMs = 0;
    bool m_bitti = true;
};
