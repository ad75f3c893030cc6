#include "core/ui/AnaForm.h"

#include <QCoreApplication>

AnaForm::AnaForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("AnaForm"));
    setWindowTitle(QStringLiteral("Zenta KORVEN Test Programı") + QString(6, u' ') + versionText());
    resize(1000, 700);
}

AnaForm::~AnaForm() = default;

QString AnaForm::versionText()
{
    return QStringLiteral("Ver.: ") + QCoreApplication::applicationVersion();
}
