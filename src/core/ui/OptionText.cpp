#include "core/ui/OptionText.h"

#include "core/ui/ColumnFit.h"
#include "core/ui/WrappedText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Follows one option: its least width and, while its text wraps, its height and its drawing.
class Wrapper : public WrappedText
{
public:
    explicit Wrapper(QAbstractButton *option)
        : WrappedText(option)
        , m_option(option)
        , m_ownLeast(option->minimumSize())
    {
        settle();
    }

private:
    QString text() const override { return m_option->text(); }

    // The least width from the text broken onto two lines, and the lines the width given holds.
    // Both measure the text alike (a shortcut's '&' with it), so the least width never breaks it
    // onto three.
    void settle() override
    {
        m_text = m_option->text();
        const QFontMetrics fm = m_option->fontMetrics();
        const QSize hint = m_option->sizeHint();
        const int oneLine = fm.size(Qt::TextShowMnemonic, m_text).width();
        const int beside = hint.width() - oneLine; // the indicator, an icon and the spacing
        if (m_ownLeast.width() == 0) {
            const int least = beside + ColumnFit::twoLineWidth(fm, m_text);
            m_option->setMinimumWidth(least < hint.width() ? least : 0);
        }
        // Before it is shown an option has not been laid out: the width it has then says nothing.
        QString lines;
        if (m_option->isVisible() && m_option->width() < hint.width()) {
            lines = ColumnFit::wrapCaption(fm, m_text, m_option->width() - beside);
            if (!lines.contains(u'\n'))
                lines.clear();
        }
        const bool redraw = lines != m_lines;
        m_lines = lines;
        const int tall =
            m_lines.isEmpty()
                ? m_ownLeast.height()
                : std::max(m_ownLeast.height(),
                           hint.height() - fm.height() + fm.size(Qt::TextShowMnemonic, m_lines).height());
        m_option->setMinimumHeight(tall);
        if (redraw)
            m_option->update();
    }

    // Drawn as the option draws itself, with its text on the lines it takes.
    void paint() override
    {
        QStylePainter p(m_option);
        QStyleOptionButton opt;
        opt.initFrom(m_option);
        opt.state |= m_option->isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        const auto *box = qobject_cast<QCheckBox *>(m_option);
        if (box && box->checkState() == Qt::PartiallyChecked)
            opt.state |= QStyle::State_NoChange;
        else
            opt.state |= m_option->isChecked() ? QStyle::State_On : QStyle::State_Off;
        opt.text = m_lines;
        opt.icon = m_option->icon();
        opt.iconSize = m_option->iconSize();
        p.drawControl(box ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, opt);
    }

    QAbstractButton *const m_option; // the follower's parent: gone with it
    const QSize m_ownLeast;
};

} // namespace

namespace OptionText {

void wrap(QAbstractButton *option)
{
    WrappedText::follow<Wrapper>(option);
}

void wrapAll(QWidget *window)
{
    if (!window)
        return;
    const auto options = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *option : options) {
        if ((qobject_cast<QRadioButton *>(option) || qobject_cast<QCheckBox *>(option))
            && option->window() == window)
            wrap(option);
    }
}

bool wrapped(const QAbstractButton *option)
{
    return WrappedText::wraps<Wrapper>(option);
}

} // namespace OptionText
