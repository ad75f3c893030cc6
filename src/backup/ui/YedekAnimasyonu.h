#pragma once

// The moving picture both backup windows show in place of a clip while a backup or a restore
// runs: pages leave a folder, fly over and drop into an archive. It is drawn here with QPainter
// and moves on a timer. The runs work in the window's own thread and yield to the event loop at
// every progress step, which is when the timer is served: the picture advances with the run, and
// stands still (hidden) when the run has ended.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class YedekAnimasyonu : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(YedekAnimasyonu)

public:
    explicit YedekAnimasyonu(QWidget *parent = nullptr);

    // Shown and moving, from its first picture.
    void baslat();
    // Still and hidden.
    void durdur();
    bool oynuyor() const { return m_zamanlayici.isActive(); }
    // The picture shown, counted from the start of the run (it follows the time, so a run that
    // yields seldom still shows how long it has been going); 0 while still.
    int kare() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_zamanlayici;
    QElapsedTimer m_sure;
};
