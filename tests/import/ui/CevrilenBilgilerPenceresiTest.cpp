// The check window of imported records, driven through its controls: loading, moves, editing,
// saving, leaving, deleting, renumbering and a change of the active exam.

#include "import/ui/ImportWindows.h"
#include "import/ui/frmCevrilenBilgilerinKontrolu.h"

#include "../CevrilenFixture.h"
#include "MsgBoxScript.h"
#include "SinavSecimiAdimi.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/Forms.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/SpreadGridAccessible.h"
#include "scoring/PuanHesabiModule.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace CevrilenBilgiler;

namespace {

// Drives the real window against the exam built by CevrilenTest. A test first stores its students,
// then calls ac(), which creates and loads the window and sets g. Rows and columns of g count from
// 1, while plan().bloklar and hataKayitlari() count from 0, so row 3 is hataKayitlari()[2]. g
// belongs to the window and must not be used once kapandi() has returned true.
class CevrilenPencere : public CevrilenTest
{
protected:
    void TearDown() override
    {
        // The window goes before the base fixture takes down the exam it works on. If a test has
        // already closed it, the pointer is null and the delete does nothing.
        delete m_w.data();
        // Deletions asked for with deleteLater wait for an event loop that a test doesn't return
        // to, so they are delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CevrilenTest::TearDown();
    }
    // The exam's booklets: its file's count, which the window reads as the run does, and memory's.
    void kitapcikSayisi(int dosyada, int bellekte)
    {
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, dosyada, sinav().get()));
        gKitapcikSayisi = bellekte;
    }
    // For tests where file and memory agree; the form with two values lets them differ, to show
    // that the file's count is the one used.
    void kitapcikSayisi(int n) { kitapcikSayisi(n, n); }
    // The window as the register makes it, shown and loaded.
    frmCevrilenBilgilerinKontrolu *ac()
    {
        m_w = new frmCevrilenBilgilerinKontrolu;
        // Makes closing destroy the window, which is what kapandi() looks for.
        m_w->setAttribute(Qt::WA_DeleteOnClose);
        m_w->show();
        // Runs the event loop until the subject blocks have added their columns to those of the
        // student. The limit of 50 rounds ends the wait for an exam that gives no subjects.
        for (int i = 0; i < 50 && m_w->sprBilgiler->MaxCols() == kOgrenciSutunlari; ++i)
            QCoreApplication::processEvents();
        // Activates the window by hand in case the platform sent no activation. If it did, this
        // call is a later one and loads nothing again.
        m_w->Form_Activate();
        g = m_w->sprBilgiler;
        return m_w;
    }
    // The name is the button's object name; an unknown one gives a null pointer and a crash. A
    // disabled button ignores the click without any sign.
    void tikla(const QString &name) { m_w->findChild<QPushButton *>(name)->click(); }
    // What the user types into a cell: the grid reports it as a change.
    void yaz(int r, int c, const QString &metin)
    {
        // The model counts from 0, the grid from 1. Setting the value here passes by the editor
        // and its key filter, so tests of refused keys must send real key presses instead.
        SpreadModel *m = g->sheet();
        ASSERT_TRUE(m->setData(m->index(r - 1, c - 1), metin, Qt::EditRole));
    }
    bool kapandi()
    {
        // Closing only schedules the deletion. It has to be delivered before the guarded pointer
        // can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_w.isNull();
    }
    // Four students numbered 5, 0, 7, 7, each with a Türkçe answer row.
    void dortOgrenci()
    {
        // Row 1 is faultless, row 2 lacks its number because 0 counts as missing, and rows 3 and 4
        // are duplicates of each other.
        for (int n : {5, 0, 7, 7}) {
            OgrenciVerisi o;
            o.numara = n;
            cevapEkle(ogrenciEkle(o), 1, QString(40, u'A'), 1);
        }
    }
    QStringList numaralar()
    {
        QStringList l;
        for (int r = 1; r <= g->MaxRows(); ++r)
            l << g->GetText(r, kNumara);
        return l;
    }

    // A double-click on a cell, as the X server reports one: press, release, double-click, release.
    void ciftTikla(int row, int col)
    {
        QWidget *vp = g->viewport();
        const QModelIndex i = g->model()->index(row - 1, col - 1);
        // The cell must be scrolled into view first, or its rectangle may lie outside the viewport
        // and the click would miss it.
        g->scrollTo(i);
        const QPoint p = g->visualRect(i).center();
        // The left button is the cause of each event, but on a release it is no longer among the
        // buttons held down.
        const auto fare = [&](QEvent::Type t, Qt::MouseButtons buttons) {
            QMouseEvent e(t, p, vp->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(vp, &e);
        };
        fare(QEvent::MouseButtonPress, Qt::LeftButton);
        fare(QEvent::MouseButtonRelease, Qt::NoButton);
        fare(QEvent::MouseButtonDblClick, Qt::LeftButton);
        fare(QEvent::MouseButtonRelease, Qt::NoButton);
    }

    // A cell opened by a double-click, as the X server reports one (press, release, double-click,
    // release), takes what is typed and Return stores it like any other edit: a blank booklet, a
    // name and a number, each in its own row; "Kaydet" writes them.
    void ciftTiklaYazKaydet()
    {
        gCevapSecenekSayisi = 5;
        kitapcikSayisi(4);
        QList<qint64> ids;
        for (int n : {1, 2, 3}) {
            OgrenciVerisi o;
            o.numara = n;
            ids << ogrenciEkle(o);
            // The last argument marks the booklet as blank on the sheet, so the cell starts empty
            // although a booklet number 1 is stored.
            cevapEkle(ids.last(), 1, QString(40, u'A'), 1, true);
        }
        ac();
        m_w->activateWindow();
        // Without an active window QApplication::focusWidget() is null and the editor could not be
        // found.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_w));
        const int kitapcik = m_w->plan().bloklar.front().kitapcikSutunu();
        // One cell per row, so that the change mark checked below can come only from that row's
        // own edit. The booklet letter is stored in upper case, the other two values as typed.
        const struct
        {
            int row, col;
            QString yazilan, kalan;
        } durumlar[] = {
            {1, kitapcik, u"b"_s, u"B"_s}, {2, kAd, u"Veli"_s, u"Veli"_s}, {3, kNumara, u"555"_s, u"555"_s}};
        for (const auto &d : durumlar) {
            ciftTikla(d.row, d.col);
            ASSERT_TRUE(g->IsEditing(d.row, d.col)) << d.col;
            QWidget *editor = QApplication::focusWidget();
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, d.yazilan);
            QTest::keyClick(editor, Qt::Key_Return);
            // Lets notices queued by the edit go out before the cell is read, as they could still
            // disturb its value.
            QCoreApplication::processEvents();
            EXPECT_FALSE(g->IsEditing(d.row, d.col)) << d.col;
            EXPECT_EQ(g->GetText(d.row, d.col), d.kalan) << d.col;
            EXPECT_EQ(g->GetText(d.row, kDegisiklik), u"1") << d.col;
        }
        EXPECT_TRUE(m_w->degisiklikVar());
        tikla(u"cmdKaydet"_s);
        // Booklet B is stored as 2, and giving a letter also clears the mark of a blank booklet.
        EXPECT_EQ(
            deger(u"SELECT Kitapcik || '/' || KitapcikYok FROM Cevaplar WHERE OgrenciID = ?"_s, {ids[0]}),
            u"2/0");
        EXPECT_EQ(deger(u"SELECT Ad FROM Ogrenciler WHERE OgrenciID = ?"_s, {ids[1]}), u"Veli");
        EXPECT_EQ(deger(u"SELECT Numara FROM Ogrenciler WHERE OgrenciID = ?"_s, {ids[2]}), u"555");
    }

    // Turns null by itself when the window is destroyed, so it tells a closed window from an open
    // one.
    QPointer<frmCevrilenBilgilerinKontrolu> m_w;
    SpreadGrid *g = nullptr;
};

} // namespace

TEST_F(CevrilenPencere, LoadsAtFirstActivationWithItsControls)
{
    dortOgrenci();
    ac();
    EXPECT_EQ(m_w->windowTitle(), u"Çevirilen Bilgiler");
    ASSERT_EQ(g->MaxRows(), 4);
    const DersBlogu &t = m_w->plan().bloklar.front();
    // The first header row names the subject above its block; the second holds the caption of each
    // column.
    EXPECT_TRUE(g->GetHeaderText(1, t.ilkSutun).endsWith(u"    Türkçe"));
    EXPECT_EQ(g->GetHeaderText(2, t.kitapcikSutunu()), u"Kit. Türü");
    EXPECT_EQ(g->GetHeaderText(2, t.soruSutunu(40)), u"40");
    EXPECT_EQ(SpreadModel::colorToInt(g->GetBackColor(2, kNumara)), kRenkEksik);
    EXPECT_EQ(SpreadModel::colorToInt(g->GetBackColor(3, kNumara)), kRenkCift);
    // The list has an entry for each row, the faultless first one included, so that it can be
    // indexed by row.
    ASSERT_EQ(m_w->hataKayitlari().size(), 4);

    // The other tests press buttons by these object names, so a renamed button shows up here with
    // its name.
    const struct
    {
        const char16_t *ad, *baslik;
    } dugmeler[] = {{u"cmdSonrakiHata", u"Sonraki Hata"},
                    {u"cmdOncekiHata", u"Önceki Hata"},
                    {u"cmdBilgiSirala", u"Listeyi Düzenle"},
                    {u"cmdOgrenciNoEkle", u"Öğrenci No Ekle"},
                    {u"cmdSatirSil", u"Satır Sil"},
                    {u"cmdKaydet", u"Kaydet"},
                    {u"cmdCikis", u"Çıkış"},
                    {u"cmdKitapcik", u"Uygun Kitapçık Bul"},
                    {u"cmdSatirEkle", u"Satır Ekle"},
                    {u"cmdKurumKoduEkle", u"Otomatik Ekle"}};
    for (const auto &d : dugmeler) {
        auto *b = m_w->findChild<QPushButton *>(QString::fromUtf16(d.ad));
        ASSERT_NE(b, nullptr) << QString::fromUtf16(d.ad).toStdString();
        EXPECT_EQ(b->text(), QString::fromUtf16(d.baslik));
    }
    EXPECT_TRUE(m_w->cmdOgrenciNoEkle->isEnabled());
    EXPECT_TRUE(m_w->chkCepTelefonuBulma->isChecked());
    EXPECT_FALSE(m_w->chkSadeceCiftKayitBul->isChecked());

    // A later activation loads nothing again.
    ogrenciEkle({});
    m_w->Form_Activate();
    EXPECT_EQ(g->MaxRows(), 4);
}

TEST_F(CevrilenPencere, BookletHeaderShowsItsNote)
{
    ogrenciEkle({});
    ac();
    m_w->activateWindow();
    QHeaderView *baslik = g->horizontalHeader();
    const int k = m_w->plan().bloklar.front().kitapcikSutunu();
    // The section is addressed by its index from 0. Two pixels in from its left edge and four up
    // from the bottom of the header fall on the lower caption row of the booklet column.
    const QPoint yer(baslik->sectionViewportPosition(k - 1) + 2, baslik->height() - 4);
    QHelpEvent olay(QEvent::ToolTip, yer, baslik->viewport()->mapToGlobal(yer));
    // Sending the event directly avoids the hover delay, so the tip can be read at once.
    QCoreApplication::sendEvent(baslik->viewport(), &olay);
    EXPECT_EQ(QToolTip::text(), u"Kitapçık Türü");
    QToolTip::hideText();
}

TEST_F(CevrilenPencere, MovesBetweenFaultyRowsAndSaysWhenNoneIsLeft)
{
    OgrenciVerisi iyi;
    iyi.numara = 1;
    ogrenciEkle(iyi);
    OgrenciVerisi adsiz;
    adsiz.numara = 2;
    adsiz.ad = QString();
    ogrenciEkle(adsiz);
    // Two students with the fixture's default data share the number 345, which makes rows 3 and 4
    // duplicates.
    ogrenciEkle({});
    ogrenciEkle({});
    ac();
    tikla(u"cmdSonrakiHata"_s);
    EXPECT_EQ(g->ActiveRow(), 2);
    EXPECT_EQ(g->ActiveCol(), kAd); // the missing name itself
    tikla(u"cmdSonrakiHata"_s);
    tikla(u"cmdSonrakiHata"_s);
    EXPECT_EQ(g->ActiveRow(), 4);
    {
        MsgBoxScript boxes;
        // The answer must be scripted before the click, because the box opens and is answered
        // while the click is still running.
        boxes.expect(u"Başka hatalı kayıt kalmadı."_s);
        tikla(u"cmdSonrakiHata"_s);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown()[0].title, u"Dikkat");
        EXPECT_EQ(boxes.shown()[0].icon(), vb::Information);
        EXPECT_EQ(g->ActiveRow(), 4);
    }
    // With this box ticked only duplicates are visited. Going back from row 4 finds row 3, and
    // from there row 2, which merely lacks a name, is passed over.
    m_w->chkSadeceCiftKayitBul->setChecked(true);
    tikla(u"cmdOncekiHata"_s);
    EXPECT_EQ(g->ActiveRow(), 3);
    MsgBoxScript boxes;
    boxes.expect(u"Başka hatalı kayıt kalmadı."_s);
    tikla(u"cmdOncekiHata"_s);
    EXPECT_EQ(g->ActiveRow(), 3);
}

TEST_F(CevrilenPencere, BlankBookletAndUnknownClassAreVisitedMarkedAndSavedAsTyped)
{
    kitapcikSayisi(2);
    const auto ekle = [&](int numara, const QString &sinif, int kitapcik, bool yok) {
        OgrenciVerisi o;
        o.numara = numara;
        o.sinif = sinif;
        const qint64 id = ogrenciEkle(o);
        cevapEkle(id, 1, QString(40, u'B'), kitapcik, yok);
        return id;
    };
    ekle(1, u"12"_s, 1, false);
    // A blank booklet is a mark of its own beside the booklet number, which is 1 here just as in
    // the faultless first row.
    const qint64 kitapciksiz = ekle(2, u"12"_s, 1, true); // the sheet's booklet was blank
    ekle(3, u"H"_s, 2, false);
    const qint64 sinifX = ekle(4, u"X"_s, 2, false);
    ac();
    const int kitapcik = m_w->plan().bloklar.front().kitapcikSutunu();

    tikla(u"cmdSonrakiHata"_s);
    EXPECT_EQ(g->ActiveRow(), 2);
    EXPECT_EQ(g->GetText(2, kitapcik), u"");
    EXPECT_EQ(SpreadModel::colorToInt(g->GetBackColor(2, kitapcik)), kRenkKitapcikLejanti);
    tikla(u"cmdSonrakiHata"_s);
    EXPECT_EQ(g->ActiveRow(), 4);
    EXPECT_EQ(g->GetText(4, kSinif), u"X");
    EXPECT_EQ(SpreadModel::colorToInt(g->GetBackColor(4, kSinif)), kRenkEksik);
    // "H" is accepted as a class and stays white, unlike the "X" below it.
    EXPECT_EQ(SpreadModel::colorToInt(g->GetBackColor(3, kSinif)), kBeyaz);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Başka hatalı kayıt kalmadı."_s);
        tikla(u"cmdSonrakiHata"_s);
    }

    // Saved as they stand: the booklet stays missing, the class stays "X".
    yaz(2, kAd, u"AYŞE"_s);
    yaz(4, kAd, u"FATMA"_s);
    tikla(u"cmdKaydet"_s);
    EXPECT_FALSE(m_w->degisiklikVar());
    EXPECT_EQ(deger(u"SELECT Ad FROM Ogrenciler WHERE OgrenciID = ?"_s, {kitapciksiz}), u"AYŞE");
    // The empty cell must not be saved as booklet A: the number 1 stays, and so does the mark that
    // the sheet gave none.
    EXPECT_EQ(
        sayi(u"SELECT COUNT(*) FROM Cevaplar WHERE OgrenciID = ? AND Kitapcik = 1 AND KitapcikYok <> 0"_s,
             {kitapciksiz}),
        1);
    EXPECT_EQ(deger(u"SELECT Sinif || '/' || Ad FROM Ogrenciler WHERE OgrenciID = ?"_s, {sinifX}),
              u"X/FATMA");
    EXPECT_EQ(deger(u"SELECT Kitapcik || '/' || KitapcikYok FROM Cevaplar WHERE OgrenciID = ?"_s, {sinifX}),
              u"2/0");
}

// After "Kaydet" the colours and the moves follow the stored rows: the corrected cells, the
// untouched partner of a former duplicate and a booklet given its letter are no longer marked, a
// fault left in place still is, and with none left both moves say so.
TEST_F(CevrilenPencere, MarksFollowTheSavedRows)
{
    kitapcikSayisi(2);
    const auto ekle = [&](int numara, const QString &ad, bool kitapcikYok) {
        OgrenciVerisi o;
        o.numara = numara;
        o.ad = ad;
        const qint64 id = ogrenciEkle(o);
        cevapEkle(id, 1, QString(40, u'A'), 1, kitapcikYok);
        return id;
    };
    ekle(1, u"ALİ"_s, false);
    ekle(2, QString(), false); // no name
    ekle(3, u"CAN"_s, false);  // 3 and 3: duplicates
    ekle(3, u"EMRE"_s, false);
    const qint64 kitapciksiz = ekle(5, u"ECE"_s, true); // the sheet gave no booklet
    ac();
    const int kitapcik = m_w->plan().bloklar.front().kitapcikSutunu();
    const auto renk = [&](int r, int c) { return SpreadModel::colorToInt(g->GetBackColor(r, c)); };
    ASSERT_EQ(renk(2, kAd), kRenkEksik);
    ASSERT_EQ(renk(3, kNumara), kRenkCift);
    ASSERT_EQ(renk(5, kitapcik), kRenkKitapcikLejanti);

    yaz(2, kAd, u"AYŞE"_s);
    // Only row 4 is corrected. Row 3 is not edited, yet it stops being a duplicate and must lose
    // its marks too.
    yaz(4, kNumara, u"4"_s);
    tikla(u"cmdKaydet"_s);
    // A duplicate is marked in the institution code as well as in the number, so both cells of
    // rows 3 and 4 are checked. Row 5 keeps its fault and its colour.
    const struct
    {
        int row, col, color;
    } sonra[] = {{2, kAd, kBeyaz},     {3, kNumara, kBeyaz},   {3, kKurumKod, kBeyaz},
                 {4, kNumara, kBeyaz}, {4, kKurumKod, kBeyaz}, {5, kitapcik, kRenkKitapcikLejanti}};
    for (const auto &h : sonra)
        EXPECT_EQ(renk(h.row, h.col), h.color) << h.row << "," << h.col;
    ASSERT_EQ(m_w->hataKayitlari().size(), 5);
    EXPECT_FALSE(m_w->hataKayitlari()[2][CiftKayit]);
    EXPECT_TRUE(m_w->hataKayitlari()[4][KitapcikEksik]);
    // Starts at row 1, so the move has to pass over rows 2 to 4 before it stops at 5.
    g->SetActiveCell(1, kAd);
    tikla(u"cmdSonrakiHata"_s);
    EXPECT_EQ(g->ActiveRow(), 5);

    yaz(5, kitapcik, u"B"_s);
    tikla(u"cmdKaydet"_s);
    // A booklet cell without a fault goes back to the colour of its column, not to white.
    EXPECT_EQ(renk(5, kitapcik), kRenkKitapcikSutunu);
    EXPECT_EQ(
        deger(u"SELECT Kitapcik || '/' || KitapcikYok FROM Cevaplar WHERE OgrenciID = ?"_s, {kitapciksiz}),
        u"2/0");
    // Row 5 is the last row, so the move back has rows to search and the move on has none. Both
    // must say the same and leave the cursor where it is.
    for (const QString &dugme : {u"cmdOncekiHata"_s, u"cmdSonrakiHata"_s}) {
        MsgBoxScript boxes;
        boxes.expect(u"Başka hatalı kayıt kalmadı."_s);
        tikla(dugme);
        EXPECT_EQ(boxes.count(), 1) << dugme.toStdString();
        EXPECT_EQ(g->ActiveRow(), 5) << dugme.toStdString();
    }
}

// A row whose first booklet was corrected and saved still lacks the booklet of a subject far to
// the right: both moves select that very cell, scrolled into view, coloured as its legend.
TEST_F(CevrilenPencere, MovesSelectTheFaultyBookletFarRightInView)
{
    kitapcikSayisi(2);
    for (int numara : {1, 2, 3}) {
        OgrenciVerisi o;
        o.numara = numara;
        const qint64 id = ogrenciEkle(o);
        // Student 2 has booklet 0 in both subjects, which counts as missing even without the mark
        // for a blank one.
        const int kitapcik = numara == 2 ? 0 : 1;
        cevapEkle(id, 1, QString(40, u'A'), kitapcik);
        cevapEkle(id, 2, QString(10, u'B'), kitapcik);
    }
    ac();
    // Türkçe's 40 question columns stand before the second subject, so at this width its booklet
    // column lies outside the view.
    m_w->resize(1000, 600);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_w->plan().bloklar.size(), 2);
    const int turkce = m_w->plan().bloklar[0].kitapcikSutunu();
    const int sosyal = m_w->plan().bloklar[1].kitapcikSutunu();
    // After this the row's only fault is in the second subject. A move that stopped at the row's
    // first booklet cell would now select a correct one.
    yaz(2, turkce, u"A"_s);
    tikla(u"cmdKaydet"_s);
    ASSERT_TRUE(m_w->hataKayitlari()[1][KitapcikEksik]);

    const int renk = SpreadModel::colorToInt(g->GetBackColor(2, sosyal));
    EXPECT_EQ(renk, kRenkKitapcikLejanti);
    // The legend's label must carry the cell's colour, so a change to one of them needs the other.
    EXPECT_TRUE(
        m_w->findChild<QLabel *>(u"Label6"_s)->styleSheet().contains(SpreadModel::colorFromInt(renk).name()));

    // The next move starts above the faulty row and the previous move below it; both must end on
    // row 2.
    for (const auto &[dugme, baslangic] :
         {std::pair{u"cmdSonrakiHata"_s, 1}, std::pair{u"cmdOncekiHata"_s, 3}}) {
        SCOPED_TRACE(dugme.toStdString());
        g->SetActiveCell(baslangic, kAd);
        // Scrolls back to the first cell, or the second round would find the column still in view
        // from the first.
        g->scrollTo(g->model()->index(0, 0));
        tikla(dugme);
        EXPECT_EQ(g->ActiveRow(), 2);
        EXPECT_EQ(g->ActiveCol(), sosyal);
        const QRect hucre = g->visualRect(g->model()->index(1, sosyal - 1));
        EXPECT_TRUE(g->viewport()->rect().contains(hucre)) << hucre.x() << " " << g->viewport()->width();
    }
}

// A screen reader, or a tool driving the window through it, looks for "Çıkış" by walking the
// window's children in order, depth first: it finds the button without asking the grid for any
// cell, and the button's press action closes the window.
TEST_F(CevrilenPencere, ReaderFindsExitWithoutWalkingTheGridAndPressCloses)
{
    dortOgrenci();
    QAccessible::setActive(true);
    // Accessibility is a setting of the whole application. The guard resets it even when a failed
    // ASSERT leaves the test early.
    const auto okuyucuKapat = qScopeGuard([] { QAccessible::setActive(false); });
    ac();
    // Held in a std::function because the lambda calls itself, which an auto variable could not do
    // in its own initializer.
    std::function<QAccessibleInterface *(QAccessibleInterface *)> ara =
        [&](QAccessibleInterface *i) -> QAccessibleInterface * {
        if (i->role() == QAccessible::Button && i->text(QAccessible::Name) == u"Çıkış")
            return i;
        for (int k = 0; k < i->childCount(); ++k)
            if (QAccessibleInterface *c = i->child(k))
                if (QAccessibleInterface *bulunan = ara(c))
                    return bulunan;
        return nullptr;
    };
    QAccessibleInterface *cikis = ara(QAccessible::queryAccessibleInterface(m_w.data()));
    ASSERT_NE(cikis, nullptr);
    auto *tablo = dynamic_cast<SpreadGridAccessible *>(QAccessible::queryAccessibleInterface(g));
    ASSERT_NE(tablo, nullptr);
    // The count stays 0 only if the search ends before any cell is asked for. The order of the
    // window's children matters here, as the walk enters whatever stands before the button.
    EXPECT_EQ(tablo->cellObjectCount(), 0);

    ASSERT_NE(cikis->actionInterface(), nullptr);
    cikis->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press action may click the button only after a short delay, so the test waits up to two
    // seconds for the window to go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return kapandi(); }, 2000));
}

// At 1366 × 900 every caption of the grid shows whole.
TEST_F(CevrilenPencere, CaptionsReadWhole)
{
    dortOgrenci();
    ac();
    EXPECT_TRUE(ColumnFit::cutCaptions(g).isEmpty()) << ColumnFit::cutCaptions(g).join(u", "_s).toStdString();
    // The window must not gain its room for the captions by growing beyond the screen.
    EXPECT_TRUE(m_w->screen()->availableGeometry().contains(m_w->frameGeometry()));
}

TEST_F(CevrilenPencere, EditedRowIsSavedAndExitThenAsksNothing)
{
    const qint64 id = ogrenciEkle({});
    cevapEkle(id, 1, QString(40, u'A'), 1);
    ac();
    const DersBlogu &t = m_w->plan().bloklar.front();
    yaz(1, kAd, u"AYŞE"_s);
    yaz(1, t.soruSutunu(2), u""_s);
    EXPECT_TRUE(m_w->degisiklikVar());
    EXPECT_EQ(g->GetText(1, kDegisiklik), u"1");
    tikla(u"cmdKaydet"_s);
    EXPECT_FALSE(m_w->degisiklikVar());
    EXPECT_EQ(deger(u"SELECT Ad FROM Ogrenciler WHERE OgrenciID = ?"_s, {id}), u"AYŞE");
    // The deleted answer is kept as a blank in its place: "A", a blank and 38 more make 40
    // characters, so the later answers don't move to other questions.
    EXPECT_EQ(deger(u"SELECT Cevaplar FROM Cevaplar WHERE OgrenciID = ?"_s, {id}), u"A " + QString(38, u'A'));
    tikla(u"cmdCikis"_s);
    EXPECT_TRUE(kapandi());
}

TEST_F(CevrilenPencere, FailedSaveKeepsEverythingAndExitAsks)
{
    for (int n : {1, 2, 3}) {
        OgrenciVerisi o;
        o.numara = n;
        ogrenciEkle(o);
    }
    ac();
    for (int r = 1; r <= 3; ++r)
        yaz(r, kAd, u"YENİ"_s);
    // The trigger stops the third update, when rows 1 and 2 may already have been written. The
    // count of 0 below shows that the save takes effect for all rows or for none.
    ASSERT_TRUE(sinav()->exec(u"CREATE TRIGGER bozuk BEFORE UPDATE ON Ogrenciler WHEN NEW.Numara = 3 "
                              u"BEGIN SELECT RAISE(ABORT, 'x'); END"_s));
    {
        MsgBoxScript boxes;
        boxes.expect(u"Hiçbir bilgi kaydedilmedi."_s);
        tikla(u"cmdKaydet"_s);
    }
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE Ad = 'YENİ'"_s), 0);
    // The change marks must outlive a failed save, or the next try would find nothing to write.
    EXPECT_TRUE(m_w->degisiklikVar());
    EXPECT_EQ(g->GetText(1, kDegisiklik), u"1");

    MsgBoxScript boxes;
    boxes.expect(u"Çıkmadan önce bilgilerinizi kaydetmek ister misiniz?"_s, vb::Cancel);
    tikla(u"cmdCikis"_s);
    EXPECT_EQ(boxes.shown()[0].buttons(), vb::YesNoCancel);
    EXPECT_EQ(boxes.shown()[0].title, u"Dikkat");
    EXPECT_FALSE(kapandi());
    EXPECT_TRUE(m_w->degisiklikVar());

    // The close box asks the same; Yes tries the save, which fails again, so the window stays.
    boxes.expect(u"Çıkmadan önce"_s, vb::Yes).expect(u"Hiçbir bilgi kaydedilmedi."_s);
    m_w->close();
    EXPECT_FALSE(kapandi());
    boxes.expect(u"Çıkmadan önce"_s, vb::No);
    // Escape must lead to the same question as the button and the close box. No closes the window
    // and drops the corrections.
    QTest::keyClick(m_w, Qt::Key_Escape);
    EXPECT_TRUE(kapandi());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE Ad = 'YENİ'"_s), 0);
}

TEST_F(CevrilenPencere, MarkedRowWithoutNumberIsRefusedByRow)
{
    dortOgrenci();
    ac();
    yaz(1, kAd, u"YENİ"_s);
    // Row 2 has no number either, but it was not edited. The box names row 3, so only changed rows
    // are held to this rule, and the valid change in row 1 isn't saved alone.
    yaz(3, kNumara, u""_s);
    MsgBoxScript boxes;
    boxes.expect(u"3. satırdaki"_s);
    tikla(u"cmdKaydet"_s);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE Ad = 'YENİ'"_s), 0);
    EXPECT_TRUE(m_w->degisiklikVar());
}

TEST_F(CevrilenPencere, DeleteAsksThenRemovesStudentAndRow)
{
    const qint64 ali = ogrenciEkle({});
    OgrenciVerisi b;
    b.numara = 346;
    b.ad = u"AYŞE"_s;
    ogrenciEkle(b);
    cevapEkle(ali, 1, u"A"_s, 1);
    ac();
    g->SetActiveCell(1, kAd);
    {
        MsgBoxScript boxes;
        boxes.expect(u"345 numaralı ALİ VELİ öğrenciyi silmek istediğinizden emin misiniz?"_s, vb::No);
        // The Delete key goes to the grid and must ask the same question as the "Satır Sil"
        // button.
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Delete);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown()[0].title, u"Dikkat");
        EXPECT_EQ(boxes.shown()[0].icon(), vb::Question);
        EXPECT_EQ(boxes.shown()[0].buttons(), vb::YesNo);
        // Index 1 is the second button, No, so pressing Return without reading deletes nothing.
        EXPECT_EQ(boxes.shown()[0].defaultButtonIndex(), 1);
    }
    EXPECT_EQ(g->MaxRows(), 2);
    MsgBoxScript boxes;
    boxes.expect(u"345 numaralı"_s, vb::Yes);
    tikla(u"cmdSatirSil"_s);
    ASSERT_EQ(g->MaxRows(), 1);
    EXPECT_EQ(g->GetText(1, kAd), u"AYŞE");
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE OgrenciID = ?"_s, {ali}), 0);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar WHERE OgrenciID = ?"_s, {ali}), 0);
    // The fault list must shrink together with the grid, since its entries are found by row.
    EXPECT_EQ(m_w->hataKayitlari().size(), 1);
    // The deletion is written at once and leaves nothing for a later save.
    EXPECT_FALSE(m_w->degisiklikVar());
}

TEST_F(CevrilenPencere, RenumberedRowsAreSavedByTheNextSave)
{
    dortOgrenci();
    ac();
    tikla(u"cmdOgrenciNoEkle"_s);
    // New numbers go on from the highest one in use, 7. The missing number becomes 8 and both
    // duplicates change, to 9 and 10; the first 7 doesn't keep its number.
    EXPECT_EQ(numaralar(), (QStringList{u"5"_s, u"8"_s, u"9"_s, u"10"_s}));
    EXPECT_TRUE(m_w->degisiklikVar());
    EXPECT_FALSE(m_w->cmdOgrenciNoEkle->isEnabled());
    tikla(u"cmdKaydet"_s);
    QStringList kayitli;
    // Ordering by id gives the students in the order they were added, which is also the order of
    // the grid's rows.
    for (const DbRow &r : sinav()->query(u"SELECT Numara FROM Ogrenciler ORDER BY OgrenciID"_s))
        kayitli << r[0].toString();
    EXPECT_EQ(kayitli, (QStringList{u"5"_s, u"8"_s, u"9"_s, u"10"_s}));
}

TEST_F(CevrilenPencere, TypedKeysPassTheFilter)
{
    // With four choices the answers run from A to D, so the "e" below is refused.
    gCevapSecenekSayisi = 4;
    kitapcikSayisi(2, 1); // memory holds another copy's older count; the file's stands
    const qint64 id = ogrenciEkle({});
    cevapEkle(id, 1, QString(40, u'A'), 1);
    ac();
    const DersBlogu &t = m_w->plan().bloklar.front();
    // The cases build on each other: the refused "C" must leave the "B" typed just before it, and
    // the refused "x" must leave the "K".
    const struct
    {
        int col;
        QString yazilan, kalan;
    } durumlar[] = {{t.soruSutunu(1), u"c"_s, u"C"_s},    {t.soruSutunu(2), u"e"_s, u"A"_s},
                    {t.soruSutunu(3), u"1"_s, u"A"_s},    {t.kitapcikSutunu(), u"b"_s, u"B"_s},
                    {t.kitapcikSutunu(), u"C"_s, u"B"_s}, {kCinsiyet, u"k"_s, u"K"_s},
                    {kCinsiyet, u"x"_s, u"K"_s}};
    for (const auto &d : durumlar) {
        g->SetActiveCell(1, d.col);
        g->setFocus();
        MsgBoxScript boxes;
        // A booklet the exam does not have is refused with a word; other refused keys are not.
        if (d.col == t.kitapcikSutunu() && d.yazilan == u"C")
            boxes.expect(
                u"kitapçık sayısı 2 olduğu için \"C\" kitapçığı girilemez; girilebilecek kitapçık: A, B"_s);
        QTest::keyClicks(g, d.yazilan);
        // An accepted key has opened an editor that holds the focus, a refused one has not. Return
        // goes to whichever has it, or to the grid if nothing does.
        QWidget *odak = QApplication::focusWidget();
        QTest::keyClick(odak ? odak : g, Qt::Key_Return);
        EXPECT_EQ(g->GetText(1, d.col), d.kalan) << d.col << " " << d.yazilan.toStdString();
        // Counts boxes for every case, so a box on a plainly refused key fails as well.
        EXPECT_EQ(boxes.shown().size(), d.col == t.kitapcikSutunu() && d.yazilan == u"C" ? 1 : 0)
            << d.col << " " << d.yazilan.toStdString();
    }
}

// In an exam of one booklet a "B" typed into a blank booklet cell is not taken, whether the cell
// was opened by a double-click or by typing into it: the box says why and names the setting, and
// nothing is marked changed.
TEST_F(CevrilenPencere, ABookletTheExamDoesNotHaveIsRefusedWithAWord)
{
    gCevapSecenekSayisi = 5;
    kitapcikSayisi(1, 2); // memory holds another copy's count; the file's stands
    // Two students with blank booklets, one row for each way of opening the cell.
    for (int n : {1, 2})
        cevapEkle(ogrenciEkle({.numara = n}), 1, QString(40, u'A'), 1, true);
    ac();
    m_w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_w));
    const int kitapcik = m_w->plan().bloklar.front().kitapcikSutunu();
    for (const bool ciftTik : {true, false}) {
        const int row = ciftTik ? 1 : 2;
        if (ciftTik) {
            ciftTikla(row, kitapcik);
            ASSERT_TRUE(g->IsEditing(row, kitapcik));
        } else {
            g->SetActiveCell(row, kitapcik);
            g->setFocus();
        }
        // A script for each round, so that the count of one box holds for each way separately.
        MsgBoxScript boxes;
        boxes.expect(
            u"kitapçık sayısı 1 olduğu için \"B\" kitapçığı girilemez; girilebilecek kitapçık: A."_s);
        QWidget *odak = QApplication::focusWidget();
        QTest::keyClicks(odak ? odak : g, u"b"_s);
        // The focus is read again because typing may have opened or closed an editor since.
        odak = QApplication::focusWidget();
        QTest::keyClick(odak ? odak : g, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.shown().size(), 1) << ciftTik;
        EXPECT_TRUE(boxes.shown().value(0).text.contains(u"\"Kitapçık Sayısı\""_s)) << ciftTik;
        EXPECT_EQ(g->GetText(row, kitapcik), QString()) << ciftTik;
        // A refused letter must not mark the row, or the next save would write it and leaving
        // would ask about it.
        EXPECT_NE(g->GetText(row, kDegisiklik), u"1") << ciftTik;
    }
}

TEST_F(CevrilenPencere, DoubleClickedCellKeepsTypedValueAndSaveStoresIt)
{
    ciftTiklaYazKaydet();
}

// The same with a screen reader looking at the grid (its change notices go out from the event
// loop).
TEST_F(CevrilenPencere, DoubleClickedCellKeepsTypedValueWithReader)
{
    QAccessible::setActive(true);
    const auto okuyucuKapat = qScopeGuard([] { QAccessible::setActive(false); });
    ciftTiklaYazKaydet();
}

// Adds the user's answer as a parameter to the window fixture: cevap is the button pressed,
// degisir says whether the exam then changes.
class CevrilenSinavDegisimi : public CevrilenPencere, public testing::WithParamInterface<DegisimCevabi>
{
};

// Another exam chosen in the exam chooser: corrections not saved yet are asked about first, while
// their exam is still the active one. Yes stores them there, No leaves them (the window shows the
// new exam), Cancel keeps exam and corrections.
TEST_P(CevrilenSinavDegisimi, TheExamChooserAsksFirstWhetherTheCorrectionsAreSavedIntoTheirExam)
{
    const DegisimCevabi d = GetParam();
    // Kept because gSinavID itself moves to the second exam for some of the answers.
    const int ilk = gSinavID;
    ogrenciEkle({});
    const int ikinci = addExam(2011, 2);
    // Opens the second exam's file without making it the active one, so ac() below still loads the
    // first.
    ASSERT_TRUE(KorvenModule::OpenSinavMDB(ikinci, 2011));
    derslerVeKurumlar(ikinci);
    OgrenciVerisi yeni;
    yeni.ad = u"İKİNCİ"_s;
    cevapEkle(ogrenciEkle(yeni, ikinci), 1, QString(40, u'B'), 1, false, ikinci);

    ac();
    yaz(1, kAd, u"DEĞİŞTİ"_s);
    MsgBoxScript boxes;
    boxes.expect(degisimSorusu(u"Çevirilen Bilgiler"_s), d.cevap);
    // The question is asked and answered within this call, which returns whether the exam was
    // changed.
    EXPECT_EQ(sinavSecimindenSec(ikinci), d.degisir);
    EXPECT_FALSE(boxes.pending());
    EXPECT_EQ(boxes.count(), 1) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(gSinavID, d.degisir ? ikinci : ilk);
    ASSERT_EQ(g->MaxRows(), 1);
    EXPECT_EQ(g->GetText(1, kAd), d.degisir ? u"İKİNCİ"_s : u"DEĞİŞTİ"_s);
    // Whatever the answer, the rows shown must belong to the active exam, or a later save would go
    // to the wrong file.
    EXPECT_EQ(m_w->yukluSinavID(), gSinavID);
    EXPECT_EQ(m_w->degisiklikVar(), !d.degisir);
    // The first exam holds the new name only after Yes. No and Cancel both leave its file as it
    // was.
    EXPECT_EQ(deger(u"SELECT Ad FROM Ogrenciler"_s, {}, ilk) == u"DEĞİŞTİ"_s, d.cevap == vb::Yes);
    EXPECT_EQ(deger(u"SELECT Ad FROM Ogrenciler"_s, {}, ikinci), u"İKİNCİ"_s);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler"_s, {}, ikinci), 1);
}

// Runs the test once for each answer in kDegisimCevaplari and names each run after its answer.
INSTANTIATE_TEST_SUITE_P(Cevaplar, CevrilenSinavDegisimi, testing::ValuesIn(kDegisimCevaplari),
                         degisimCevabiAdi);

TEST_F(CevrilenPencere, ExamChangeReloadsOrRefusesToWriteIntoTheOtherExam)
{
    ogrenciEkle({});
    const int ikinci = addExam(2011, 2);
    ASSERT_TRUE(KorvenModule::OpenSinavMDB(ikinci, 2011));
    derslerVeKurumlar(ikinci);
    OgrenciVerisi yeni;
    yeni.ad = u"İKİNCİ"_s;
    cevapEkle(ogrenciEkle(yeni, ikinci), 1, QString(40, u'B'), 1, false, ikinci);
    // The third exam has no students, so a single row written there by mistake would show in the
    // counts below.
    const int ucuncu = addExam(2011, 3);
    ASSERT_TRUE(KorvenModule::OpenSinavMDB(ucuncu, 2011));
    derslerVeKurumlar(ucuncu);

    ac();
    // Without edits the window follows the new exam.
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ikinci));
    ASSERT_EQ(g->MaxRows(), 1);
    EXPECT_EQ(g->GetText(1, kAd), u"İKİNCİ");
    EXPECT_EQ(m_w->yukluSinavID(), ikinci);

    // With edits it writes nothing into the next one and offers to close.
    yaz(1, kAd, u"DEĞİŞTİ"_s);
    MsgBoxScript boxes;
    // The switch doesn't go through the chooser here, so the exam has already changed when the
    // window asks. After No it stays open with the rows of the second exam.
    boxes.expect(u"kapatılsın mı?"_s, vb::No);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ucuncu));
    EXPECT_EQ(g->GetText(1, kAd), u"DEĞİŞTİ");
    // One refusal each for saving, numbering and deleting, as all three would otherwise work on
    // rows of an exam that is no longer active.
    boxes.expect(u"Etkin sınav değişti"_s).expect(u"Etkin sınav değişti"_s).expect(u"Etkin sınav değişti"_s);
    tikla(u"cmdKaydet"_s);
    tikla(u"cmdOgrenciNoEkle"_s);
    g->SetActiveCell(1, kAd);
    tikla(u"cmdSatirSil"_s);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler"_s, {}, ucuncu), 0);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar"_s, {}, ucuncu), 0);
    EXPECT_EQ(deger(u"SELECT Ad FROM Ogrenciler"_s, {}, ikinci), u"İKİNCİ");
    EXPECT_TRUE(m_w->degisiklikVar());

    // Saving is no longer possible, so leaving offers only to drop the corrections.
    boxes.expect(u"kaydetmeden çıkmak"_s, vb::Yes);
    tikla(u"cmdCikis"_s);
    EXPECT_TRUE(kapandi());
}

TEST_F(CevrilenPencere, ExamThatDoesNotOpenGivesNoRows)
{
    ogrenciEkle({});
    // No exam has this number, so there is nothing to open. ac() then uses up all its rounds of
    // waiting, because the columns never grow.
    gSinavID = 999;
    ac();
    EXPECT_EQ(g->MaxRows(), 0);
    EXPECT_EQ(g->MaxCols(), kOgrenciSutunlari);
    EXPECT_TRUE(m_w->hataKayitlari().isEmpty());
    // The moves must also answer on an empty grid, where there is no row to start from.
    MsgBoxScript boxes;
    boxes.expect(u"Başka hatalı kayıt kalmadı."_s);
    tikla(u"cmdSonrakiHata"_s);
}

TEST_F(CevrilenPencere, CommandsAreOffWhileSaving)
{
    dortOgrenci();
    ac();
    yaz(2, kNumara, u"6"_s);
    bool acikti = true;
    bool denendi = false;
    // The timer can fire only while the save itself runs the event loop. denendi, checked right
    // after the click, proves that this happened during the save and not later.
    QTimer::singleShot(0, m_w, [&] {
        acikti = m_w->cmdKaydet->isEnabled() || m_w->cmdCikis->isEnabled() || g->isEnabled();
        denendi = true;
        EXPECT_FALSE(m_w->BilgileriKaydet()); // a second start is refused
        // This is also what Escape calls. During a save it must not close the window, whose code
        // is still running.
        m_w->reject();
    });
    tikla(u"cmdKaydet"_s);
    EXPECT_TRUE(denendi);
    EXPECT_FALSE(acikti);
    EXPECT_FALSE(kapandi());
    EXPECT_TRUE(m_w->cmdKaydet->isEnabled());
    EXPECT_FALSE(m_w->degisiklikVar());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE Numara = 6"_s), 1);
}

TEST_F(CevrilenPencere, NothingIsWrittenWhileAnImportRuns)
{
    dortOgrenci();
    ac();
    yaz(1, kAd, u"YENİ"_s);
    g->SetActiveCell(2, kAd);
    // The flag is shared by the whole program, not kept by the window. It has to be reset below,
    // or later tests would find an import still running.
    PuanHesabiModule::setAktarimSuruyor(true);
    {
        MsgBoxScript boxes;
        boxes.expect(u"aktarımı sürerken"_s).expect(u"aktarımı sürerken"_s);
        tikla(u"cmdKaydet"_s);
        tikla(u"cmdSatirSil"_s);
    }
    PuanHesabiModule::setAktarimSuruyor(false);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE Ad = 'YENİ'"_s), 0);
    EXPECT_EQ(g->MaxRows(), 4);
    EXPECT_TRUE(m_w->degisiklikVar());
    // The correction was kept through the refusal, so the same click now stores it.
    tikla(u"cmdKaydet"_s);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE Ad = 'YENİ'"_s), 1);
}

TEST(CevrilenKayit, WindowIsRegisteredUnderItsCommandName)
{
    registerImportWindows();
    EXPECT_TRUE(Forms::isRegistered(u"frmCevrilenBilgilerinKontrolu"_s));
    // Registrations are shared by all tests of the program, so they are cleared to leave none
    // behind.
    Forms::clearRegistrations();
}
