#include "core/ui/MsgBoxPresenter.h"

#include "core/Genel_Ayarlar.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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

int showBox(const MsgBoxRequest &request)
{
    // The box takes over from a progress window left standing between a run's steps.
    IslemIlerlemesi::araPencereyiKapat();
    QMessageBox box(QApplication::activeWindow());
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
