#pragma once

// The progress windows of a run as they come on the screen (a window, or a new title in the
// window a step took over), in order, each with the rows SQLite had given by then (every
// statement's row on a connection opened meanwhile, on any thread): a window that stands before a
// reading has no rows of it before it, one that comes after the reading has them all. Presses
// "Durdur" of the window whose title is given, the first time it is seen (at the run's first turn
// of the event loop with it on the screen).

#include "MsgBoxScript.h"

#include "core/ui/frmIslem.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <functional>

class IlerlemeSirasi
{
public:
    struct Pencere
    {
        QString baslik;
        qint64 satir = 0; // rows given before it was seen
    };

    explicit IlerlemeSirasi(QString durdurulacak = QString())
        : IlerlemeSirasi(durdurulacak, [](frmIslem &f) { f.CmdDurdur->click(); })
    {}
    // Does `gorunce` instead of pressing "Durdur" (the run's window closed while the step stands).
    IlerlemeSirasi(QString baslik, std::function<void(frmIslem &)> gorunce)
        : m_durdurulacak(std::move(baslik))
        , m_gorunce(std::move(gorunce))
    {
        satirlar() = 0;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&tanit));
        m_zamanlayici.setInterval(0);
        QObject::connect(&m_zamanlayici, &QTimer::timeout, [this] { bak(); });
        m_zamanlayici.start();
    }
    ~IlerlemeSirasi() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&tanit)); }
    IlerlemeSirasi(const IlerlemeSirasi &) = delete;
    IlerlemeSirasi &operator=(const IlerlemeSirasi &) = delete;

    // The rows given so far.
    static qint64 satir() { return satirlar(); }

    QList<Pencere> pencereler;

    QStringList basliklar() const
    {
        QStringList b;
        for (const Pencere &p : pencereler)
            b.append(p.baslik);
        return b;
    }

private:
    void bak()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *f = qobject_cast<frmIslem *>(w);
            // A step that takes over the window of the one before it is a new step too.
            if (!f || !f->isVisible() || (f == m_son && f->lblBaslik->text() == m_sonBaslik))
                continue;
            m_son = f;
            m_sonBaslik = f->lblBaslik->text();
            pencereler.append({f->lblBaslik->text(), satirlar()});
            if (!m_durdurulacak.isEmpty() && f->lblBaslik->text() == m_durdurulacak)
                m_gorunce(*f);
        }
    }

    // A thread of the run's own (the result spreadsheet's row makers) counts here too.
    static std::atomic<qint64> &satirlar()
    {
        static std::atomic<qint64> n{0};
        return n;
    }
    static int tanit(sqlite3 *db, const char **, const sqlite3_api_routines *)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_ROW, &say, nullptr);
        return SQLITE_OK;
    }
    static int say(unsigned, void *, void *, void *)
    {
        ++satirlar();
        return 0;
    }

    QString m_durdurulacak;
    std::function<void(frmIslem &)> m_gorunce;
    QTimer m_zamanlayici;
    QPointer<frmIslem> m_son;
    QString m_sonBaslik;
};

// A press whose run checks the results as its first step ("Sonuçların Denetlenmesi"), then lays
// its students ("Öğrenciler Yükleniyor"): "Durdur" within the check leaves the list empty with no
// box, else the list holds `ogrenci` rows. `bas` presses, `satirlar` counts the list's rows.
template <class Bas, class Satirlar>
void sonuclarIlkAdimdaDenetlenir(Bas &&bas, Satirlar &&satirlar, int ogrenci)
{
    const QString denetim = QStringLiteral("Sonuçların Denetlenmesi");
    for (const bool durdur : {true, false}) {
        SCOPED_TRACE(durdur ? "stopped in the check" : "not stopped");
        IlerlemeSirasi sira(durdur ? denetim : QString());
        MsgBoxScript kutular;
        bas();
        EXPECT_EQ(kutular.count(), 0);
        const QStringList adimlar =
            durdur ? QStringList{denetim} : QStringList{denetim, QStringLiteral("Öğrenciler Yükleniyor")};
        EXPECT_EQ(sira.basliklar(), adimlar);
        EXPECT_EQ(satirlar(), durdur ? 0 : ogrenci);
    }
}
