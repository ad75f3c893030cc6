#include "core/ui/MetinBasi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace MetinBasi {

namespace {

constexpr char kIzlenen[] = "korvenMetinBasi";
constexpr char kYazildi[] = "korvenMetinBasiYazildi"; // the cursor moves with what was just typed
constexpr char kYeri[] = "korvenMetinBasiYeri";       // where Qt left the cursor that was put back

// Every line edit, once polished, shows a text set while it has no focus from its first letter
// (one set before it was polished, too): the cursor Qt puts at the end of a new text, or of the
// same text set again, goes to the start. A cursor the program places elsewhere (a reader
// inserting text), a selection, the box that has the focus (or gets it when its window is active
// again) and what is typed (textEdited comes first) stay as they are; a key
// or an input method's text reaching the box finds the cursor where Qt left it; the focus places
// it itself. An editor inside a grid or list, which shows only while it is typed in, is left alone.
class Izleyici : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::KeyPress && type != QEvent::InputMethod
            && type != QEvent::FocusIn)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit)
            return false;
        if (type == QEvent::FocusIn) {
            edit->setProperty(kYeri, QVariant());
            return false;
        }
        if (type != QEvent::Polish) {
            const QVariant yeri = edit->property(kYeri);
            edit->setProperty(kYeri, QVariant());
            // Unless the program placed the cursor or a selection since.
            if (yeri.isValid() && !odakta(edit) && edit->cursorPosition() == 0 && !edit->hasSelectedText()) {
                edit->setProperty(kYazildi, true);
                edit->setCursorPosition(yeri.toInt());
            }
            return false;
        }
        if (edit->property(kIzlenen).toBool())
            return false;
        edit->setProperty(kIzlenen, true);
        for (const QWidget *w = edit->parentWidget(); w; w = w->parentWidget()) {
            if (qobject_cast<const QAbstractItemView *>(w))
                return false;
        }
        basaAl(edit);
        connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setProperty(kYazildi, true); });
        connect(edit, &QLineEdit::textChanged, edit, [edit] {
            if (!edit->property(kYazildi).toBool())
                basaAl(edit);
        });
        connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit](int, int yeni) {
            if (edit->property(kYazildi).toBool())
                edit->setProperty(kYazildi, false);
            else if (yeni == edit->text().size())
                basaAl(edit);
        });
        return false;
    }

private:
    // The box has the focus, or gets it when its window is active again.
    static bool odakta(const QLineEdit *edit)
    {
        return edit->hasFocus() || edit->window()->focusWidget() == edit;
    }

    static void basaAl(QLineEdit *edit)
    {
        if (odakta(edit) || edit->cursorPosition() == 0 || edit->hasSelectedText())
            return;
        edit->setProperty(kYeri, edit->cursorPosition());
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
