#include "core/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installQtTranslations()
{
    auto *ceviri = new QTranslator(QCoreApplication::instance());
    if (!ceviri->load(QStringLiteral("qtbase_tr"), qtTranslationsFolder())) {
        delete ceviri;
        return false;
    }
    QCoreApplication::installTranslator(ceviri);
    return true;
}
