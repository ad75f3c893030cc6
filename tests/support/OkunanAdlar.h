#pragma once

// What a screen reader hears of a window: the window read as a window (a dialog or a frame), and
// each control of it read by a name (its caption or label, never its value), the hidden ones
// too, so that no two controls shown together are heard alike. For window tests only (it needs
// Widgets).

#include <QAccessible>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QWidget>

namespace OkunanAdlar {

struct Denetim
{
    QString yol; // objectNames from the window down, to tell which control it is
    QAccessible::Role rol;
    QString ad;
    QString deger;
    bool gorunur; // shown with the window (not on a hidden step or page)
};

// Shown whenever the window is: neither the control nor a holder of it is hidden.
inline bool gorunur(QAccessibleInterface *i)
{
    for (QAccessibleInterface *p = i; p; p = p->parent()) {
        auto *w = qobject_cast<QWidget *>(p->object());
        if (w && w->isWindow())
            return true;
        if (w && w->isHidden())
            return false;
    }
    return true;
}

// The controls a reader can reach and work, the hidden ones too (a reader is told of those as
// well); the items of a list, a tree, a grid or a combo box are read under their control.
inline void topla(QAccessibleInterface *i, const QString &yol, QList<Denetim> &l)
{
    for (int c = 0; c < i->childCount(); ++c) {
        QAccessibleInterface *ch = i->child(c);
        if (!ch)
            continue;
        QString adi = ch->object() ? ch->object()->objectName() : QString();
        if (adi.isEmpty())
            adi = ch->object() ? QString::fromLatin1(ch->object()->metaObject()->className())
                               : QStringLiteral("?");
        const QString chYol = yol + u'/' + adi;
        switch (ch->role()) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::List:
        case QAccessible::PageTab:
            l.append(
                {chYol, ch->role(), ch->text(QAccessible::Name), ch->text(QAccessible::Value), gorunur(ch)});
            break;
        case QAccessible::Grouping:
            // A frame that only lays controls out has no caption; one with a caption is heard.
            if (!ch->text(QAccessible::Name).isEmpty())
                l.append({chYol, ch->role(), ch->text(QAccessible::Name), {}, gorunur(ch)});
            break;
        default: break;
        }
        switch (ch->role()) {
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::List:
        case QAccessible::ScrollBar: break;
        default: topla(ch, chYol, l);
        }
    }
}

// What is wrong in what a reader hears of the window, a line a fault; empty when nothing is.
inline QStringList hatalar(QWidget *pencere)
{
    QStringList h;
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(pencere);
    if (i->role() != QAccessible::Dialog && i->role() != QAccessible::Window)
        h << QStringLiteral("the window reads as role %1").arg(int(i->role()));
    QList<Denetim> l;
    topla(i, pencere->objectName(), l);
    // Two controls shown together are told apart by their names; a frame from the others among
    // frames (a reader says "grouping" with its name, and a control inside a frame is named by
    // the frame's caption, as a box by its label).
    QMap<std::pair<bool, QString>, QStringList> adlar;
    for (const Denetim &d : std::as_const(l)) {
        if (d.ad.trimmed().isEmpty())
            h << d.yol + QStringLiteral(" has no name");
        else if (d.ad == d.deger
                 && (d.rol == QAccessible::ComboBox || d.rol == QAccessible::EditableText
                     || d.rol == QAccessible::SpinBox))
            h << d.yol + QStringLiteral(" is named by its value \"") + d.ad + u'"';
        else if (d.gorunur)
            adlar[{d.rol == QAccessible::Grouping, d.ad}] << d.yol;
    }
    for (auto it = adlar.cbegin(); it != adlar.cend(); ++it)
        if (it.value().size() > 1)
            h << u'"' + it.key().second + QStringLiteral("\" names ") + it.value().join(QStringLiteral(", "));
    return h;
}

} // namespace OkunanAdlar
