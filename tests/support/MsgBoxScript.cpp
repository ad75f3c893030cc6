#include "MsgBoxScript.h"

#include "core/Genel_Ayarlar.h"
#include "core/ProgramEnd.h"
#ifdef KORVEN_TEST_WIDGETS
#include "core/ui/HataKutusu.h"
#include "core/ui/MetinBasi.h"
#include "core/ui/RunGate.h"
#include "core/ui/YazmaYetkisi.h"
#endif

#include <gtest/gtest.h>

MsgBoxScript::MsgBoxScript()
{
    m_previous = setMsgBoxPresenter([this](const MsgBoxRequest &r) { return present(r); });
}

MsgBoxScript::~MsgBoxScript()
{
    setMsgBoxPresenter(std::move(m_previous));
    for (const Expectation &e : std::as_const(m_queue))
        ADD_FAILURE() << "expected message box never shown: " << e.textPart.toStdString();
}

MsgBoxScript &MsgBoxScript::expect(const QString &textPart, int answer)
{
    m_queue.append({textPart, answer});
    return *this;
}

MsgBoxScript &MsgBoxScript::allowAny(int answer)
{
    m_anyAnswer = answer;
    return *this;
}

QStringList MsgBoxScript::texts() const
{
    QStringList out;
    for (const MsgBoxRequest &r : m_shown)
        out << r.text;
    return out;
}

QStringList MsgBoxScript::titles() const
{
    QStringList out;
    for (const MsgBoxRequest &r : m_shown)
        out << r.title;
    return out;
}

int MsgBoxScript::present(const MsgBoxRequest &request)
{
    m_shown.append(request);
    if (!m_queue.isEmpty()) {
        const Expectation e = m_queue.takeFirst();
        EXPECT_TRUE(e.textPart.isEmpty() || request.text.contains(e.textPart))
            << "message box text: " << request.text.toStdString()
            << "\nexpected to contain: " << e.textPart.toStdString();
        return e.answer;
    }
    if (m_anyAnswer)
        return *m_anyAnswer;
    ADD_FAILURE() << "unexpected message box [" << request.title.toStdString()
                  << "]: " << request.text.toStdString();
    return request.defaultAnswer();
}

ProgramEndCatcher::ProgramEndCatcher()
{
    m_previous = setProgramEndHandler([this] { ++m_count; });
}

ProgramEndCatcher::~ProgramEndCatcher()
{
    setProgramEndHandler(std::move(m_previous));
}

void installTestSeams()
{
    setMsgBoxPresenter([](const MsgBoxRequest &r) {
        ADD_FAILURE() << "unexpected message box [" << r.title.toStdString() << "]: " << r.text.toStdString();
        return r.defaultAnswer();
    });
    setProgramEndHandler([] { ADD_FAILURE() << "the program would have ended here"; });
    // Errors logic reports show as the program shows them; without the window layer a stand-in
    // puts up the same general error box and notice boxes.
#ifdef KORVEN_TEST_WIDGETS
    installHataKutusu();
    // Inside a run's turn nothing but its stop takes input, as in the program.
    RunGate::install();
    // A line edit shows a text the program sets from its first letter, as in the program.
    MetinBasi::install();
    // Window tests build their window on its own, outside the command tree; the tests of the
    // write right tag their windows, or open them through the main window's commands.
    YazmaYetkisi::setKomutsuz(true);
#else
    Genel_Ayarlar::setHataPresenter([](const Genel_Ayarlar::GenelHata &e) {
        const int answer = MsgBox(Genel_Ayarlar::HataMetni(e.numara, e.metin, e.rutin),
                                  vb::OKCancel | vb::Critical, QStringLiteral("Genel HATA"));
        if (!e.devam || answer == vb::Cancel)
            ProgramEnd();
    });
    Genel_Ayarlar::setUyariPresenter(
        [](const Genel_Ayarlar::Uyari &u) { MsgBox(u.metin, u.stil, u.baslik); });
#endif
}
