#pragma once

// A window standing idle does nothing of itself: no layout laid out again, no widget resized,
// moved, shown or hidden, no queued call, no work put off to the next whole turn. Counted over turns of the
// event loop (no timer is waited for: the turns take no time), so a window that lays itself out again and
// again (a scroll bar shown and hidden in turn, a growth asked at every turn) is caught whatever the
// machine's speed; a cursor's blink, which comes by the clock, is not counted.

#include "core/RunPacing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <algorithm>

class DuranPencere : public QObject
{
public:
    explicit DuranPencere(QObject *pencere)
        : m_pencere(pencere)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~DuranPencere() override { QCoreApplication::instance()->removeEventFilter(this); }

    // What happened in the window over `turlar` turns of the event loop, "type × count" by kind,
    // empty when it stood still.
    QStringList turlardaOlanlar(int turlar = 20)
    {
        m_sayilar.clear();
        m_sayiyor = true;
        for (int i = 0; i < turlar; ++i)
            QCoreApplication::processEvents();
        m_sayiyor = false;
        QStringList out;
        for (auto it = m_sayilar.cbegin(); it != m_sayilar.cend(); ++it)
            out << it.key() + QStringLiteral(" × ") + QString::number(it.value());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The window's events before it stands: processed until a whole round of turns brings none
    // (at most `enFazla` rounds).
    void dursun(int enFazla = 50)
    {
        for (int i = 0; i < enFazla && !turlardaOlanlar(5).isEmpty(); ++i) {
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_sayiyor || !m_pencere || !icinde(watched))
            return false;
        const char *ad = nullptr;
        switch (event->type()) {
        case QEvent::LayoutRequest: ad = "LayoutRequest"; break;
        case QEvent::Resize: ad = "Resize"; break;
        case QEvent::Move: ad = "Move"; break;
        case QEvent::Show: ad = "Show"; break;
        case QEvent::Hide: ad = "Hide"; break;
        case QEvent::MetaCall: ad = "MetaCall"; break;
        default: break;
        }
        if (event->type() == RunPacing::wholeTurnEvent())
            ad = "WholeTurnWork";
        if (ad)
            ++m_sayilar[watched->metaObject()->className() + QStringLiteral(" ") + QString::fromLatin1(ad)];
        return false;
    }

private:
    bool icinde(const QObject *o) const
    {
        for (; o; o = o->parent()) {
            if (o == m_pencere)
                return true;
        }
        return false;
    }

    QPointer<QObject> m_pencere;
    QHash<QString, int> m_sayilar;
    bool m_sayiyor = false;
};
