#pragma once

// The import window's tests: the wizard opened on a stored reader list in an active exam, and
// reader lines of numbered students.

#include "import/ui/frmDataCevrim.h"

#include "../ImportFixture.h"
#include "core/Globals.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/SpreadGrid.h"
#include "import/DatListeleri.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

class SihirbazTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        FileDialogs::clearQueuedAnswers();
    }
    void TearDown() override
    {
        m_pencere.reset();
        EXPECT_FALSE(FileDialogs::hasQueuedAnswers());
        ImportTest::TearDown();
    }
    // Stores the reader list and opens the wizard on it.
    frmDataCevrim &ac(const QList<DatListeleri::Dosya> &liste = {})
    {
        QList<DatListeleri::Dosya> l = liste;
        EXPECT_TRUE(DatListeleri::DatDosyalariKaydet(*m_db, gKurumID, l));
        m_pencere = std::make_unique<frmDataCevrim>();
        m_pencere->show();
        return *m_pencere;
    }
    SpreadGrid *grid(const QString &ad) { return m_pencere->findChild<SpreadGrid *>(ad); }
    QString label(const QString &ad) { return m_pencere->findChild<QLabel *>(ad)->text(); }
    int satirOf(const QString &alan)
    {
        SpreadGrid *g = grid(u"sprParametreler"_s);
        for (int r = 1; r <= g->MaxRows(); ++r)
            if (g->GetText(r, 2) == alan)
                return r;
        ADD_FAILURE() << alan.toStdString();
        return 1;
    }
    QString konumlar()
    {
        return m_db
            ->scalar(u"SELECT group_concat(AlanBaslama || '-' || AlanBitis, ',') FROM OptikFormAlanlar"_s)
            .toString();
    }
    std::unique_ptr<frmDataCevrim> m_pencere;
};

// Reader lines of `adet` students numbered from `ilk`.
inline QStringList satirlar(int adet, int ilk)
{
    QStringList out;
    for (int i = 0; i < adet; ++i)
        out << ogrenciSatiri(kimlikNo(u"7000"_s + QString::number(ilk + i).rightJustified(5, u'0')),
                             QString::number(ilk + i), u"ALİ VELİ 5AH3N"_s);
    return out;
}
