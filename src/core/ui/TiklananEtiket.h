#pragma once

// A label that acts when clicked (the main window's "Sınavı Değiştir" and "ÇIKIŞ" under their
// pictures). A screen reader presses it through its "Press" action as a click acts: the press goes
// through AccessibleActions (not under a waiting dialog, at the next turn of the event loop), and
// the label reads as a label by its text.

#include <QLabel>

class TiklananEtiket : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TiklananEtiket)

public:
    explicit TiklananEtiket(const QString &text, QWidget *parent = nullptr);

signals:
    // A click on the label, or a reader's press.
    void tiklandi();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
