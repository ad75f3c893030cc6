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

// Every line edit, once polished, keeps its cursor at the start while it has no focus: a text set
// then shows from its first letter (one set before it was polished, too). A key or an input
// method's text reaching it finds the cursor where Qt left it, and typing moves the cursor after
// the text changed (textEdited comes first), so what is typed goes where it always went. The
// editor of a grid's cell, which shows only while it is typed in, is left alone.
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
        if (type == QEvent::FocusIn) { // the focus places the cursor (or selects the text) itself
            edit->setProperty(kYeri, QVariant());
            return false;
        }
        if (type != QEvent::Polish) {
            const QVariant yeri = edit->property(kYeri);
            if (yeri.isValid() && !edit->hasFocus()) {
                edit->setProperty(kYeri, QVariant());
                edit->setProperty(kYazildi, true);
                edit->setCursorPosition(yeri.toInt());
            }
            return false;
        }
        if (edit->property(kIzlenen).toBool())
            return false;
        edit->setProperty(kIzlenen, true);
        if (const QWidget *p = edit->parentWidget();
            p && qobject_cast<QAbstractItemView *>(p->parentWidget()))
            return false;
        basaAl(edit);
        connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setProperty(kYazildi, true); });
        // A text set anew, even the same text again, puts the cursor at its end.
        connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit] {
            if (edit->property(kYazildi).toBool())
                edit->setProperty(kYazildi, false);
            else
                basaAl(edit);
        });
        return false;
    }

private:
    static void basaAl(QLineEdit *edit)
    {
        if (edit->hasFocus() || edit->cursorPosition() == 0)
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
