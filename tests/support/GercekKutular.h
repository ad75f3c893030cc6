#pragma once

// The program's real message boxes (core/ui/MsgBoxPresenter) while it lives, in place of the
// script: each box is answered from inside its own event loop, as the officer would, by pressing
// the button of the caption given, and what it showed is recorded as the screen held it.

#include "core/Genel_Ayarlar.h"
#include "core/MsgBox.h"
#include "core/ui/MsgBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMap>
#include <QMessageBox>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>

class GercekKutular
{
public:
    struct Kutu
    {
        QString metin;
        QRect cerceve; // the box with its frame, on the screen
        QMap<QString, QRect>
            dugmeler;          // each button's caption ("Evet") and place on the screen; empty: hidden
        bool kaydirir = false; // its text scrolls within it

        // What of the box stands beyond its screen's available area: "" when the box and each of
        // the buttons `adlar` stand shown within it.
        QString ekranDisi(const QStringList &adlar) const
        {
            const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
            const auto yazi = [](const QRect &r) {
                return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            };
            QStringList disarida;
            if (!ekran.contains(cerceve))
                disarida << QStringLiteral("kutu ") + yazi(cerceve) + QStringLiteral(" ekran ") + yazi(ekran);
            for (const QString &ad : adlar) {
                const QRect r = dugmeler.value(ad);
                if (r.isEmpty() || !ekran.contains(r) || !cerceve.contains(r))
                    disarida << ad + u' ' + yazi(r);
            }
            return disarida.join(QStringLiteral("; "));
        }
    };

    explicit GercekKutular(const QString &yanit)
        : m_onceki(setMsgBoxPresenter({}))
    {
        installWidgetMsgBox();
        m_yanitlayan.setInterval(20); // the box waits, its loop idle, before it is answered
        QObject::connect(&m_yanitlayan, &QTimer::timeout, [this, yanit] {
            auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!kutu)
                return;
            Kutu k{kutu->text(), kutu->frameGeometry(), {}, false};
            QAbstractButton *basilan = nullptr;
            const auto dugmeler = kutu->buttons();
            for (QAbstractButton *b : dugmeler) {
                const QString ad = b->text().remove(u'&');
                k.dugmeler.insert(ad,
                                  b->isVisible() ? QRect(b->mapToGlobal(QPoint(0, 0)), b->size()) : QRect());
                if (ad == yanit)
                    basilan = b;
            }
            const auto alanlar = kutu->findChildren<QScrollArea *>();
            for (const QScrollArea *a : alanlar)
                k.kaydirir = k.kaydirir || (a->isVisible() && a->verticalScrollBar()->maximum() > 0);
            m_kutular.append(k);
            if (basilan)
                basilan->click();
            else
                kutu->reject();
        });
        m_yanitlayan.start();
    }
    ~GercekKutular()
    {
        m_yanitlayan.stop();
        setMsgBoxPresenter(std::move(m_onceki));
        Genel_Ayarlar::setBeepHandler({});
    }
    GercekKutular(const GercekKutular &) = delete;
    GercekKutular &operator=(const GercekKutular &) = delete;

    const QList<Kutu> &kutular() const { return m_kutular; }

private:
    MsgBoxPresenter m_onceki;
    QTimer m_yanitlayan;
    QList<Kutu> m_kutular;
};
