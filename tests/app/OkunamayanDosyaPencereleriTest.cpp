// The windows of a scored exam whose file cannot be read, opened and pressed as the officer does
// through the real window register: another program holds the file, or pages in its middle are
// damaged. Each names the cause once, in the program's words with SQLite's code and what to do;
// a window that could not read what it shows does not stand open empty.

#include "PencereKaydiFixture.h"
#include "UzunAdliSinav.h"
#include "VeritabaniArizasi.h"

#include "cards/ui/frmSinavSonucBelgeleri.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/ui/SpreadGrid.h"
#include "definition/ui/frmSinavKatsayiTanimlama.h"
#include "messaging/ui/frm_SMS_SinavSonuc.h"
#include "scoring/ui/frmPuanHesaplama.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

enum class Ariza { Mesgul, Bozuk };

class OkunamayanDosyaPencereleriTest : public PencereKaydiTest, public ::testing::WithParamInterface<Ariza>
{
protected:
    void SetUp() override
    {
        PencereKaydiTest::SetUp();
        UzunAdliSinav::hazirla(6);
        m_yol = KorvenModule::SinavMDBYolu(gSinavID);
    }
    void TearDown() override
    {
        Forms::closeAll();
        m_kilit.reset();
        PencereKaydiTest::TearDown();
    }

    // The file as the officer meets it: held by another program (the whole file, or its writing
    // alone for a press that writes), or its students' and their answers' pages damaged.
    void arizala(BaskaProgramKilidi::Kilit kilit = BaskaProgramKilidi::Tum)
    {
        if (GetParam() == Ariza::Mesgul)
            m_kilit = std::make_unique<BaskaProgramKilidi>(m_yol, kilit);
        else
            sayfalariBoz(m_yol, {u"Ogrenciler"_s, u"Cevaplar"_s});
    }
    const QString &neden() const { return GetParam() == Ariza::Mesgul ? kMesgulDosya : kBozukDosya; }
    int kod() const { return GetParam() == Ariza::Mesgul ? SQLITE_BUSY : SQLITE_CORRUPT; }

    // The one box of a press or an opening: it ends with the cause and what to do; the general
    // error box gives SQLite's code and a description; no word of SQLite's own reaches it.
    void tekKutu(const MsgBoxScript &kutular)
    {
        ASSERT_EQ(kutular.count(), 1) << kutular.texts().join(u"\n---\n"_s).toStdString();
        const QString metin = kutular.texts().first();
        SCOPED_TRACE(metin.toStdString());
        EXPECT_TRUE(metin.trimmed().endsWith(neden()));
        static const QRegularExpression ingilizce(
            u"database|malformed|locked|disk image|\\*\\*\\*|error code|SQL"_s,
            QRegularExpression::CaseInsensitiveOption);
        EXPECT_FALSE(metin.contains(ingilizce));
        if (kutular.titles().first() == u"Genel HATA"_s) {
            const QRegularExpressionMatch kodu =
                QRegularExpression(u" Hata Kodu      : (-?\\d+)\\r\\n"_s).match(metin);
            ASSERT_TRUE(kodu.hasMatch());
            EXPECT_EQ(kodu.captured(1).toInt() & 0xff, kod());
            const qsizetype aciklama = metin.indexOf(u" Hata Aciklamasi: "_s);
            ASSERT_GE(aciklama, 0);
            EXPECT_FALSE(metin.mid(aciklama + 18).trimmed().isEmpty());
        }
    }

    // An event loop runs until the loads a window left for its first turn have run and a closed
    // window is gone.
    static void olaylar()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString m_yol;
    std::unique_ptr<BaskaProgramKilidi> m_kilit;
};

// Opened on a file it cannot read, a window names the cause in one box and is not left open
// (the past exams' window read its classes without a word; the check of imported records stayed
// open empty after the box of the load it runs once it shows; the lists boxed "Hata Kodu : 0").
TEST_P(OkunamayanDosyaPencereleriTest, AnOpeningNamesTheCauseOnceAndLeavesNoWindowOpen)
{
    arizala();
    for (const QString &ad : {u"frmGecmisSinavlar"_s, u"frmCevrilenBilgilerinKontrolu"_s,
                              u"frmDersNetListesi"_s, u"frmKazanimAnalizi"_s, u"frmMaddeAnalizi"_s}) {
        SCOPED_TRACE(ad.toStdString());
        MsgBoxScript kutular;
        kutular.allowAny();
        QPointer<QWidget> w;
        basimda([&] {
            w = Forms::show(ad, nullptr);
            olaylar();
        });
        olaylar();
        tekKutu(kutular);
        EXPECT_TRUE(!w || !w->isVisible());
        EXPECT_FALSE(Forms::find(ad));
    }
}

// A press in a window that read the file while it could: one box naming the cause (the presses
// that check the exam's results, in the general error box with its code and description; the
// coefficients' save said only that it failed).
TEST_P(OkunamayanDosyaPencereleriTest, APressNamesTheCauseOnce)
{
    struct Basis
    {
        const char *ne;
        QString pencere;
        std::function<QPushButton *(QWidget *)> dugme;
        BaskaProgramKilidi::Kilit kilit = BaskaProgramKilidi::Tum;
    };
    const Basis basislar[] = {
        {"Hesapla", u"frmPuanHesaplama"_s,
         [](QWidget *w) { return qobject_cast<frmPuanHesaplama *>(w)->cmdHesapla; }},
        {"Öğrencileri Göster", u"frmSinavSonucBelgeleri"_s,
         [](QWidget *w) { return qobject_cast<frmSinavSonucBelgeleri *>(w)->CmdGoster; }},
        {"Öğrenci Getir", u"frm_SMS_SinavSonuc"_s,
         [](QWidget *w) {
             auto *p = qobject_cast<frm_SMS_SinavSonuc *>(w);
             for (int r = 1; r <= p->spr1->MaxRows(); ++r)
                 p->spr1->SetText(r, 1, u"1"_s);
             return p->Command5;
         }},
        {"Kaydet (katsayılar)", u"frmSinavKatsayiTanimlama"_s,
         [](QWidget *w) { return qobject_cast<frmSinavKatsayiTanimlama *>(w)->cmdKaydet; },
         BaskaProgramKilidi::Yazma},
    };
    QList<QPointer<QWidget>> pencereler;
    for (const Basis &b : basislar) {
        MsgBoxScript kutular;
        kutular.allowAny();
        pencereler << Forms::show(b.pencere, nullptr);
        ASSERT_TRUE(pencereler.last()) << b.ne << ": " << kutular.texts().join(u"\n"_s).toStdString();
    }
    if (GetParam() == Ariza::Bozuk)
        arizala();
    for (qsizetype i = 0; i < pencereler.size(); ++i) {
        const Basis &b = basislar[i];
        SCOPED_TRACE(b.ne);
        QPushButton *dugme = b.dugme(pencereler[i]);
        if (GetParam() == Ariza::Mesgul)
            arizala(b.kilit);
        MsgBoxScript kutular;
        kutular.allowAny();
        basimda([&] { dugme->click(); });
        tekKutu(kutular);
        m_kilit.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(, OkunamayanDosyaPencereleriTest, ::testing::Values(Ariza::Mesgul, Ariza::Bozuk),
                         [](const ::testing::TestParamInfo<Ariza> &i) {
                             return i.param == Ariza::Mesgul ? "Busy" : "Damaged";
                         });

} // namespace
