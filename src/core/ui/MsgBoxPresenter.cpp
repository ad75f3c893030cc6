#include "core/ui/MsgBoxPresenter.h"

#include "core/Genel_Ayarlar.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/WindowPlacement.h"
#include "core/MsgBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

struct BoxButton
{
    int answer;
    QMessageBox::StandardButton button;
    const char *caption;
};

QList<BoxButton> buttonsOf(int buttons)
{
    const BoxButton ok{vb::OK, QMessageBox::Ok, "Tamam"};
    const BoxButton cancel{vb::Cancel, QMessageBox::Cancel, "İptal"};
    const BoxButton yes{vb::Yes, QMessageBox::Yes, "&Evet"};
    const BoxButton no{vb::No, QMessageBox::No, "&Hayır"};
    const BoxButton abort{vb::Abort, QMessageBox::Abort, "&Durdur"};
    const BoxButton retry{vb::Retry, QMessageBox::Retry, "&Yeniden Dene"};
    const BoxButton ignore{vb::Ignore, QMessageBox::Ignore, "&Yoksay"};
    switch (buttons) {
    case vb::OKCancel: return {ok, cancel};
    case vb::AbortRetryIgnore: return {abort, retry, ignore};
    case vb::YesNoCancel: return {yes, no, cancel};
    case vb::YesNo: return {yes, no};
    case vb::RetryCancel: return {retry, cancel};
    default: return {ok};
    }
}

// A box within its screen whatever its text: QMessageBox sizes itself to its whole text when it
// shows, however tall; a text taller than the screen allows moves into a scroll area of its own
// (the label and its words as they were), the box taking the screen's height with its buttons in
// sight below the text. A box the window system would place partly off its screen comes back
// inside, about its owner's centre.
class ScreenBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        fitToScreen();
    }

private:
    void fitToScreen()
    {
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!s)
            return;
        const QRect area = s->availableGeometry();
        const QMargins frame = windowFrame(this);
        const QSize room = area.size().shrunkBy(frame);
        if (height() > room.height() && !m_textArea) {
            auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            auto *grid = qobject_cast<QGridLayout *>(layout());
            const int index = label && grid ? grid->indexOf(label) : -1;
            if (index >= 0) {
                // The box lays itself out again on every change of its layout, from its own
                // label: that label stands aside, and a label of the same text, wrapped at the
                // width the box gave it, scrolls in its place.
                const int textWidth = label->width();
                int row = 0, column = 0, rows = 1, columns = 1;
                grid->getItemPosition(index, &row, &column, &rows, &columns);
                auto *text = new QLabel(label->text());
                text->setObjectName(QStringLiteral("korvenBoxText"));
                text->setTextFormat(label->textFormat());
                text->setTextInteractionFlags(label->textInteractionFlags());
                text->setOpenExternalLinks(label->openExternalLinks());
                text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
                text->setWordWrap(true);
                m_textArea = new QScrollArea;
                m_textArea->setFrameShape(QFrame::NoFrame);
                m_textArea->setWidgetResizable(true);
                m_textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                m_textArea->setWidget(text);
                const int bar = m_textArea->verticalScrollBar()->sizeHint().width();
                m_textArea->setMinimumWidth(textWidth + bar);
                const int rest = height() - label->height();
                label->hide();
                grid->addWidget(m_textArea, row, column, rows, columns);
                m_textArea->setMinimumHeight(qMax(text->fontMetrics().height(), room.height() - rest));
                m_textArea->show();
                setFixedSize(qMin(width() + bar, room.width()), room.height());
            }
        }
        QRect outer = geometry().marginsAdded(frame);
        if (area.contains(outer))
            return;
        const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        outer.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : area.center());
        outer.moveLeft(qMax(area.left(), qMin(outer.left(), area.right() + 1 - outer.width())));
        outer.moveTop(qMax(area.top(), qMin(outer.top(), area.bottom() + 1 - outer.height())));
        moveFrameTo(this, outer.topLeft());
    }

    QScrollArea *m_textArea = nullptr;
};

int showBox(const MsgBoxRequest &request)
{
    // The box takes over from a progress window left standing between a run's steps.
    IslemIlerlemesi::araPencereyiKapat();
    ScreenBox box(QApplication::activeWindow());
    box.setWindowTitle(request.title);
    box.setText(
        QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    switch (request.icon()) {
    case vb::Critical: box.setIcon(QMessageBox::Critical); break;
    case vb::Question: box.setIcon(QMessageBox::Question); break;
    case vb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case vb::Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const QList<BoxButton> choices = buttonsOf(request.buttons());
    QHash<QAbstractButton *, int> answers;
    QPushButton *defaultButton = nullptr;
    for (int i = 0; i < choices.size(); ++i) {
        QPushButton *b = box.addButton(choices[i].button);
        b->setText(QString::fromUtf8(choices[i].caption));
        answers.insert(b, choices[i].answer);
        if (i == request.defaultButtonIndex() || !defaultButton)
            defaultButton = b;
    }
    box.setDefaultButton(defaultButton);
    // A progress window stays above the other windows; a box that comes up while it is shown
    // (an error in the middle of a long run) must not open hidden behind it.
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::any_of(windows.cbegin(), windows.cend(), [&box](const QWidget *w) {
            return w != &box && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        }))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    return clicked ? answers.value(clicked, request.cancelAnswer()) : request.cancelAnswer();
}

} // namespace

void installWidgetMsgBox()
{
    setMsgBoxPresenter(showBox);
    installHataKutusu();
    // The error translator's advice boxes beep before they show.
    Genel_Ayarlar::setBeepHandler([] { QApplication::beep(); });
}
