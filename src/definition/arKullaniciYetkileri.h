#pragma once

// The printout of the users window: the rights of one user, one line per command of the
// rights grid, with the group lines in bold.

#include "reportengine/Report.h"

#include <QList>
#include <QString>

class arKullaniciYetkileri : public Report
{
public:
    struct Satir
    {
        QString baslik; // "Program Adı"
        bool grup = false;
        bool okuma = false;
        bool yazma = false;
        bool gizli = false;
    };

    arKullaniciYetkileri(const QString &kullanici, const QList<Satir> &satirlar);

protected:
    void ReportStart() override;

private:
    QString m_kullanici;
    QList<Satir> m_satirlar;
    Control *fldProgram = nullptr;
};
