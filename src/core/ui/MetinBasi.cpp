#include "core/ui/MetinBasi.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace MetinBasi {

namespace {

constexpr char kIzlenen[] = "korvenMetinBasi";

// Every line edit, once polished, keeps its cursor at the start while it has no focus: a text set
// then shows from its first letter (one set before it was polished, too).
class Izleyici : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Polish)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || edit->property(kIzlenen).toBool())
            return false;
        edit->setProperty(kIzlenen, true);
        basaAl(edit);
        // A text set anew, even the same text again, puts the cursor at its end.
        connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit] { basaAl(edit); });
        return false;
    }

private:
    static void basaAl(QLineEdit *edit)
    {
        if (!edit->hasFocus() && edit->cursorPosition() != 0)
            edit->setCursorPosition(0);
    }
};

} // namespace

void install()
{
    static QPointer<Izleyici> izleyici;
    if (izleyici || !qApp)
        return;
    izleyici = new Izleyici(qApp);
    qApp->installEventFilter(izleyici);
}

} // namespace MetinBasi
