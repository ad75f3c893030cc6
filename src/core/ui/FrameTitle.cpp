#include "core/ui/FrameTitle.h"

#include "core/ui/ColumnFit.h"
#include "core/ui/WrappedText.h"

#include <QGroupBox>
#include <QLayout>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>

namespace {

// The frame's drawing as the frame itself would draw it.
QStyleOptionGroupBox drawing(const QGroupBox *frame)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(frame);
    opt.text = frame->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = frame->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!opt.text.isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (frame->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    QStyle *style = frame->style();
    opt.textAlignment |=
        Qt::Alignment(style->styleHint(QStyle::SH_GroupBox_TextLabelVerticalAlignment, &opt, frame));
    opt.textColor = QColor::fromRgba(QRgb(style->styleHint(QStyle::SH_GroupBox_TextLabelColor, &opt, frame)));
    return opt;
}

// Follows one frame: its least width and, while its title wraps, its contents' top and its drawing.
class Wrapper : public WrappedText
{
public:
    explicit Wrapper(QGroupBox *frame)
        : WrappedText(frame)
        , m_frame(frame)
        , m_ownLeast(frame->minimumWidth())
    {
        settle();
    }

private:
    QString text() const override { return m_frame->title(); }

    void settle() override
    {
        m_text = m_frame->title();
        const QFontMetrics fm = m_frame->fontMetrics();
        const QStyleOptionGroupBox opt = drawing(m_frame);
        // The title as the frame measures it on one line, and what the frame puts beside it.
        const int oneLine = fm.horizontalAdvance(m_text) + fm.horizontalAdvance(u' ');
        const int needs =
            m_frame->style()
                ->sizeFromContents(QStyle::CT_GroupBox, &opt, QSize(oneLine, fm.height()), m_frame)
                .width();
        const int beside = needs - oneLine;
        const bool may = !m_text.isEmpty() && !m_frame->isCheckable();
        if (m_ownLeast == 0) {
            const int contents = m_frame->layout() ? m_frame->layout()->totalMinimumSize().width() : 0;
            const int least =
                std::max(beside + fm.horizontalAdvance(u' ') + ColumnFit::twoLineWidth(fm, m_text), contents);
            m_frame->setMinimumWidth(may && least < needs ? least : 0);
        }
        // Before it is shown a frame has not been laid out: the width it has then says nothing.
        QString lines;
        if (may && m_frame->isVisible() && m_frame->width() < needs) {
            lines =
                ColumnFit::wrapCaption(fm, m_text, m_frame->width() - beside - fm.horizontalAdvance(u' '));
            if (!lines.contains(u'\n'))
                lines.clear();
        }
        if (lines == m_lines)
            return;
        m_lines = lines;
        // The contents move down by the lines the title took more.
        if (QLayout *l = m_frame->layout()) {
            QMargins m = l->contentsMargins();
            if (m_ownTop < 0)
                m_ownTop = m.top();
            m.setTop(m_ownTop + fm.lineSpacing() * int(m_lines.count(u'\n')));
            l->setContentsMargins(m);
        }
        m_frame->update();
    }

    // Drawn as the frame draws itself, its title's last line where the frame puts its title,
    // moved down by the lines above it, which stand where the title begins.
    void paint() override
    {
        QStylePainter p(m_frame);
        const QStyleOptionGroupBox opt = drawing(m_frame);
        const QStringList lines = m_lines.split(u'\n');
        const int above = m_frame->fontMetrics().lineSpacing() * int(lines.size() - 1);
        QStyle *style = m_frame->style();
        const QRect label =
            style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, m_frame);
        // Moved as a whole: a style may place the title at the top of the frame's widget, not of
        // the rectangle it is given.
        QStyleOptionGroupBox last = opt;
        last.text = lines.last();
        last.rect.setHeight(opt.rect.height() - above);
        p.save();
        p.translate(0, above);
        p.drawComplexControl(QStyle::CC_GroupBox, last);
        p.restore();
        if (opt.textColor.isValid())
            p.setPen(opt.textColor);
        const int lineSpacing = m_frame->fontMetrics().lineSpacing();
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QRect r(label.left(), label.top() + int(i) * lineSpacing, m_frame->width() - label.left(),
                          label.height());
            style->drawItemText(&p, r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, opt.palette,
                                m_frame->isEnabled(), lines.at(i), QPalette::WindowText);
        }
    }

    QGroupBox *const m_frame; // the follower's parent: gone with it
    const int m_ownLeast;
    int m_ownTop = -1; // the layout's own top margin, before a wrapped title moved it
};

} // namespace

namespace FrameTitle {

void wrap(QGroupBox *frame)
{
    WrappedText::follow<Wrapper>(frame);
}

void wrapAll(QWidget *window)
{
    if (!window)
        return;
    const auto frames = window->findChildren<QGroupBox *>();
    for (QGroupBox *frame : frames) {
        if (frame->window() == window)
            wrap(frame);
    }
}

bool wrapped(const QGroupBox *frame)
{
    return WrappedText::wraps<Wrapper>(frame);
}

} // namespace FrameTitle
