#pragma once

// Every message box of the program goes through MsgBox. The window layer installs the
// presenter that shows a real box; tests install a script (tests/support/MsgBoxScript.h).
// Styles and answers are numbered flags (vb::), buttons + icon + default button:
//   MsgBox(u"Lütfen Test Adını giriniz!"_s, vb::Critical, u"DİKKAT"_s)

#include <QString>

#include <functional>

namespace vb {
// Buttons
constexpr int OKOnly = 0;
constexpr int OKCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
// Icons
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
// Default button
constexpr int DefaultButton1 = 0;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;
// Answers
constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace vb

// The program's own title, used when a box passes none.
inline const QString kProgramTitle = QStringLiteral("KORVEN");

struct MsgBoxRequest
{
    QString text;
    int style = vb::OKOnly;
    QString title; // already resolved: never empty

    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0xF0; }
    int defaultButtonIndex() const { return (style & 0xF00) >> 8; } // 0-based
    // The answer given by pressing Enter on the box.
    int defaultAnswer() const;
    // The answer of Esc / closing the box.
    int cancelAnswer() const;
};

using MsgBoxPresenter = std::function<int(const MsgBoxRequest &)>;

// Shows a box and returns the answer (vb::OK, vb::Yes, ...).
int MsgBox(const QString &text, int style = vb::OKOnly, const QString &title = {});

// Whether a box is up now (its answer not yet given).
bool MsgBoxShowing();

// Installs the presenter; returns the previous one. With none installed a box answers its
// default button (headless logic runs).
MsgBoxPresenter setMsgBoxPresenter(MsgBoxPresenter presenter);
