#include "core/Genel_Ayarlar.h"

#include "core/MsgBox.h"
#include "core/ProgramEnd.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

namespace Genel_Ayarlar {

namespace {
void resetPointer()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}

int showBox(long errorNumber, const QString &text, const QString &routine)
{
    resetPointer();
    return MsgBox(HataMetni(errorNumber, text, routine), vb::OKCancel | vb::Critical | vb::DefaultButton1,
                  QStringLiteral("Genel HATA"));
}
} // namespace

QString HataMetni(long errorNumber, const QString &text, const QString &routine)
{
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral(" HATA OLUSAN ") + crlf + crlf + QStringLiteral(" Program Adi    : ") + programName
           + crlf + QStringLiteral(" Rutin Adi      : ") + routine + crlf + QStringLiteral(" Hata Kodu      : ")
           + QString::number(errorNumber) + crlf + QStringLiteral(" Hata Aciklamasi: ") + crlf + text + crlf;
}

void HataGoster(long errorNumber, const QString &text, const QString &routine)
{
    showBox(errorNumber, text, routine);
    ProgramEnd();
}

void HataGoster(long errorNumber, const QString &text, const QString &routine, bool)
{
    if (showBox(errorNumber, text, routine) == vb::Cancel)
        ProgramEnd();
}

} // namespace Genel_Ayarlar
