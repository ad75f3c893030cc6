#pragma once

// What an option's text (OptionText) and a frame's title (FrameTitle) share as they wrap onto
// two lines: a follower of one widget that settles its least width and its lines at every change
// of the widget's size, font, style or contents and whenever its text is set anew (which reaches
// the widget as a repaint only), and draws the widget itself while the text shows on several
// lines. It lives as the widget's child, so one widget has one follower of a kind.

#include <QObject>
#include <QString>
#include <QWidget>

class WrappedText : public QObject
{
public:
    // Whether the text shows on more than one line now.
    bool wrapped() const { return !m_lines.isEmpty(); }

    // The widget followed by a `T` from now on: once, however often asked.
    template <class T, class W> static void follow(W *widget)
    {
        if (widget && !of<T>(widget))
            new T(widget);
    }

    // Whether the widget's `T` shows its text on more than one line now.
    template <class T> static bool wraps(const QWidget *widget)
    {
        const T *w = of<T>(widget);
        return w && w->wrapped();
    }

    // The widget's follower of kind `T`, or none.
    template <class T> static T *of(const QWidget *widget)
    {
        if (!widget)
            return nullptr;
        for (QObject *child : widget->children()) {
            if (auto *w = dynamic_cast<T *>(child))
                return w;
        }
        return nullptr;
    }

protected:
    explicit WrappedText(QWidget *widget);

    // The widget's text as it stands now.
    virtual QString text() const = 0;
    // The least width and the lines for the widget's width now; sets m_text and m_lines.
    virtual void settle() = 0;
    // Draws the widget with its text on m_lines.
    virtual void paint() = 0;

    bool eventFilter(QObject *, QEvent *event) override;

    QString m_text;  // the text the lines were settled for
    QString m_lines; // the text as shown on several lines; empty while it shows on one
};
