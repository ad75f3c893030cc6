/*
 * Prepares the exam database before each window test, so that a window created in the test body
 * finds an institution, a subject and a key to work with. Tests first add students with
 * kayitliOgrenci, then create the window and press its buttons. To stop a run midway, a
 * PuanlamayiDurduran is put on the stack around the press of "Hesapla", and kDurduruldu is the
 * text its closing box is checked against.
 */
#pragma once

// The score screen's and the student window's tests: an exam with an institution, one test and
// a four-question Turkish key, and its students as the windows list them.

#include "scoring/ui/frmEkrandanPuanHesaplama.h"
#include "scoring/ui/frmOgrenciGirisi.h"
#include "core/ui/ColumnFit.h"
#include "scoring/ui/frmPuanHesaplama.h"

#include "../SinavFixture.h"
#include "KursDosyalari.h"
#include "MsgBoxScript.h"
#include "SqlSaati.h"
#include "SinavSecimiAdimi.h"

#include "core/Globals.h"
#include "core/SinavBaglami.h"
#include "core/SonucDurumu.h"
#include "core/ui/ElidingLabel.h"
#include "core/ui/SinavDegisimi.h"
#include "core/ui/frmIslem.h"
#include "core/ui/SpreadGrid.h"
#include "definition/SinavAyarlari.h"
#include "scoring/OgrenciIslemleri.h"
#include "scoring/PuanHesabiModule.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

class PencereTest : public SinavTest
{
protected:
    void SetUp() override
    {
        SinavTest::SetUp();
        // These ids must match the rows inserted below: institution 7 lies in district 3, which
        // lies in province 34.
        gKurumID = 7;
        gIlceID = 3;
        gIlID = 34;
        gCevapSecenekSayisi = 5;
        ASSERT_TRUE(m_db->exec(u"INSERT INTO Iller (IlID, IlAd) VALUES (34, 'İstanbul')"_s));
        ASSERT_TRUE(m_db->exec(u"INSERT INTO Ilceler (IlceID, IlID, IlceAd) VALUES (3, 34, 'Kadıköy')"_s));
        ASSERT_TRUE(m_db->exec(
            u"INSERT INTO Kurumlar (KurumID, KurumAd, IlceID) VALUES (7, 'Deneme Dershanesi', 3)"_s));
        ASSERT_TRUE(m_db->exec(u"INSERT INTO Testler (TestID, TestAd, SinavTuru) VALUES (1, 'YGS', 1)"_s));
        ders(1, 1, 0, u"Türkçe"_s, 4);
        anahtar(1, 1, u"ABCD"_s);
    }
    int kayitliOgrenci(const QString &ad, int numara, const QString &sinif = u"10"_s)
    {
        const int id = ogrenci(sinif, u"A"_s, 7, u"111"_s, numara);
        // The name is set in a second step on the row just made. EXPECT is used because ASSERT
        // needs a function returning void.
        EXPECT_TRUE(
            m_db->exec(u"UPDATE Ogrenciler SET Ad = ?, Soyad = 'Kaya' WHERE OgrenciID = ?"_s, {ad, id}));
        return id;
    }
};

// Presses "Durdur" in the scoring's progress window as soon as it shows.
class PuanlamayiDurduran
{
public:
    PuanlamayiDurduran()
    {
        // A zero interval fires whenever events are processed, so the press comes from inside the
        // run. Create the object before the run; its timer dies with it.
        m_zamanlayici.setInterval(0);
        QObject::connect(&m_zamanlayici, &QTimer::timeout, [this] {
            for (QWidget *p : QApplication::topLevelWidgets()) {
                auto *f = qobject_cast<frmIslem *>(p);
                if (!basildi && f && f->isVisible()
                    && f->lblBaslik->text() == u"Öğrenci Puanlarının Hesaplanması") {
                    f->CmdDurdur->click();
                    basildi = true;
                }
            }
        });
        m_zamanlayici.start();
    }
    bool basildi = false;

private:
    QTimer m_zamanlayici;
};

// The 3 is fixed, so tests using this need exactly three students. The text ends before the number
// scored, which depends on when the stop lands.
inline const QString kDurduruldu =
    u"Puan hesaplama işlemi durduruldu.\r\n\r\nSınavdaki 3 öğrenciden yalnızca "_s;
