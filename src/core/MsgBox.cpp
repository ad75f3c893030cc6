/*
 * Turns a message box call into a request and hands it to the installed presenter; with none
 * installed, the request's own default answer comes back at once. The presenter and the count of
 * open boxes live in function-local statics that the functions here share.
 */
#include "core/MsgBox.h"

namespace {
MsgBoxPresenter &presenter()
{
    static MsgBoxPresenter p;
    return p;
}

int &showing()
{
    static int boxes = 0;
    return boxes;
}

QList<int> answersOf(int buttons)
{
    switch (buttons) {
    case vb::OKCancel: return {vb::OK, vb::Cancel};
    case vb::AbortRetryIgnore: return {vb::Abort, vb::Retry, vb::Ignore};
    case vb::YesNoCancel: return {vb::Yes, vb::No, vb::Cancel};
    case vb::YesNo: return {vb::Yes, vb::No};
    case vb::RetryCancel: return {vb::Retry, vb::Cancel};
    default: return {vb::OK};
    }
}
} // namespace

int MsgBoxRequest::defaultAnswer() const
{
    const QList<int> answers = answersOf(buttons());
    const int i = defaultButtonIndex();
    // An index past the last button falls back to the first: YesNo with DefaultButton3 gives index
    // 2 among 2 answers, so Yes.
    return i < answers.size() ? answers.at(i) : answers.first();
}

int MsgBoxRequest::cancelAnswer() const
{
    const QList<int> answers = answersOf(buttons());
    if (answers.contains(vb::Cancel))
        return vb::Cancel;
    if (buttons() == vb::OKOnly)
        return vb::OK;
    if (buttons() == vb::YesNo)
        return vb::No;
    // AbortRetryIgnore ends here with Ignore, an unlisted button value with OK.
    return answers.last();
}

int MsgBox(const QString &text, int style, const QString &title)
{
    MsgBoxRequest request{text, style, title.isEmpty() ? kProgramTitle : title};
    if (!presenter())
        return request.defaultAnswer();
    // A scope guard, so the count falls again even when the presenter throws.
    struct Showing
    {
        Showing() { ++showing(); }
        ~Showing() { --showing(); }
    } up;
    return presenter()(request);
}

bool MsgBoxShowing()
{
    return showing() > 0;
}

MsgBoxPresenter setMsgBoxPresenter(MsgBoxPresenter p)
{
    MsgBoxPresenter old = std::move(presenter());
    presenter() = std::move(p);
    return old;
}
