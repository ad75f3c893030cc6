// The bulk e-mail window's run as a user meets it: its list of sends, laid out at a pace however
// long it grows; a server that takes the connection and never answers; a server that cannot be
// reached; its stop, wherever it comes; a second run.

#include "EMailPencereFixture.h"

#include "../FakeSmtpServer.h"
#include "MsgBoxScript.h"

#include "core/FreedElsewhere.h"
#include "core/KarneDosyalari.h"
#include "core/RunPacing.h"
#include "core/ui/SpreadGrid.h"
#include "messaging/EMailAyarlari.h"
#include "messaging/TopluEMail.h"
#include "messaging/clsSendMAilTLS.h"
#include "messaging/ui/Frm_TopluEMail.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QScopeGuard>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QProgressBar>
#include <QScreen>
#include <QTcpServer>
#include <QStyle>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;

// Every mail failing (a server not reached), the list of sends grows by a line or two a mail. Each
// line is measured a few times however long the list has grown (a list that measured every line
// again at each line added stood seconds a line at a school's thousands of parents), and once the
// run has ended the list stands at its last line.
TEST_F(EMailPencereTest, AFailedRunsListOfSendsCostsTheSameForEveryLine)
{
    sahteTransport();
    ayarlar(u"25"_s);
    // Counts the measures of the list's lines, each made by the list's own measure.
    struct Olcumler : QStyledItemDelegate
    {
        explicit Olcumler(QAbstractItemView *liste)
            : QStyledItemDelegate(liste)
            , asil(liste->itemDelegate())
        {}
        QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
        {
            ++sayi;
            return asil->sizeHint(o, i);
        }
        void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
        {
            asil->paint(p, o, i);
        }
        QAbstractItemDelegate *asil;
        mutable int sayi = 0;
    };
    for (const int veli : {20, 200}) {
        SCOPED_TRACE(veli);
        kayit->gonderilen.clear();
        kayit->yanitlar =
            QStringList(veli, u"Timeout occurred: The SMTP Host did not respond to the request"_s);
        // The window deletes its cards as it closes.
        const QString a = kart(u"a.pdf"_s, "A");
        QList<EMailSatiri> satirlar;
        for (int i = 0; i < veli; ++i)
            satirlar.append(satir(u"Veli %1"_s.arg(i), u"veli%1@example.com"_s.arg(i), a));
        int olcum = 0, satirSayisi = 0;
        bool sonuGorunur = false;
        topluAc(satirlar, [&](Frm_TopluEMail &f) {
            f.show();
            QApplication::processEvents();
            auto *olcumler = new Olcumler(f.Lst_Status);
            f.Lst_Status->setItemDelegate(olcumler);
            f.Command2->click();
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            olcum = olcumler->sayi;
            satirSayisi = f.Lst_Status->model()->rowCount();
            const QModelIndex son = f.Lst_Status->model()->index(satirSayisi - 1, 0);
            sonuGorunur = f.Lst_Status->viewport()->rect().intersects(f.Lst_Status->visualRect(son));
        });
        EXPECT_EQ(kayit->gonderilen.size(), veli);
        ASSERT_GT(satirSayisi, veli);
        EXPECT_LE(olcum, 10 * satirSayisi) << olcum << " measures of " << satirSayisi << " lines";
        EXPECT_TRUE(sonuGorunur);
    }
}

// A line of the list of sends longer than the list is wide (a run's closing line, a server's
// refusal) wraps at the list's width, whole, as it did in a list: none stands on one line cut
// short. A change of the list's width lays its lines out again at the new width.
TEST_F(EMailPencereTest, LongLinesOfTheListOfSendsWrapAtItsWidth)
{
    sahteTransport();
    ayarlar(u"25"_s);
    kayit->yanitlar = {u"Timeout occurred: The SMTP Host did not respond to the request"_s};
    const QString a = kart(u"a.pdf"_s, "A");
    const int genislikler[] = {320, 4000, 320};
    QList<int> yukseklikler, satirlar;
    QString son;
    int yaziYuksekligi = 0;
    topluAc({satir(u"Ali"_s, u"a@example.com"_s, a)}, [&](Frm_TopluEMail &f) {
        f.show();
        // Room for the widest list asked.
        f.setWindowState(Qt::WindowNoState);
        f.resize(4200, 700);
        f.Command2->click();
        QTreeWidget &liste = *f.Lst_Status;
        // The closing line: why the row failed and how to send it again.
        QTreeWidgetItem *kapanis = liste.topLevelItem(liste.topLevelItemCount() - 1);
        ASSERT_NE(kapanis, nullptr);
        son = kapanis->text(0);
        yaziYuksekligi = liste.fontMetrics().height();
        // The lines the text takes wrapped at the list's width, less the item's margins.
        const int kenar = liste.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &liste) + 1;
        auto sariliSatirlar = [&](int en) {
            QTextLayout dizgi(son, liste.font());
            QTextOption secenek;
            secenek.setWrapMode(QTextOption::WordWrap);
            dizgi.setTextOption(secenek);
            int n = 0;
            dizgi.beginLayout();
            for (QTextLine l = dizgi.createLine(); l.isValid(); l = dizgi.createLine(), ++n)
                l.setLineWidth(en);
            dizgi.endLayout();
            return n;
        };
        for (const int genislik : genislikler) {
            liste.setFixedWidth(genislik);
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            liste.scrollToItem(kapanis);
            satirlar << sariliSatirlar(liste.viewport()->width() - 2 * kenar);
            yukseklikler << liste.visualItemRect(kapanis).height();
        }
    });
    ASSERT_TRUE(son.startsWith(u"Gönderim bitti: 0 / 1 e-mail gönderildi."_s)) << son.toStdString();
    ASSERT_EQ(yukseklikler.size(), 3);
    // Narrow, the line takes several lines, each whole; wide, one.
    EXPECT_GE(satirlar[0], 3);
    EXPECT_EQ(satirlar[1], 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(yukseklikler[i], satirlar[i] * yaziYuksekligi) << "width " << genislikler[i];
    EXPECT_LT(yukseklikler[1], 2 * yaziYuksekligi);
}

// A screen reader reads the list of sends by its name, its hidden column's header too (the first
// of its items), never by a number, then its lines.
TEST_F(EMailPencereTest, TheListOfSendsReadsByItsName)
{
    sahteTransport();
    ayarlar(u"25"_s);
    const QString a = kart(u"a.pdf"_s, "A");
    QStringList okunan;
    topluAc({satir(u"Ali"_s, u"a@example.com"_s, a)}, [&](Frm_TopluEMail &f) {
        f.show();
        f.Command2->click();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        QAccessibleInterface *liste = QAccessible::queryAccessibleInterface(f.Lst_Status);
        ASSERT_NE(liste, nullptr);
        okunan << liste->text(QAccessible::Name);
        for (int i = 0; i < liste->childCount(); ++i)
            okunan << liste->child(i)->text(QAccessible::Name);
        ASSERT_GE(liste->childCount(), 2);
        EXPECT_EQ(liste->child(0)->role(), QAccessible::ColumnHeader);
    });
    ASSERT_GE(okunan.size(), 3);
    EXPECT_EQ(okunan[0], u"Gönderim Durumu"_s);
    EXPECT_EQ(okunan[1], u"Gönderim Durumu"_s);
    EXPECT_TRUE(okunan.last().startsWith(u"Gönderim bitti: 1 / 1 e-mail gönderildi."_s))
        << okunan.join(u" | "_s).toStdString() << okunan.last().toStdString();
}

// A run's report lines reach the status list together, at the pace of a progress window: at every
// row where rows come 30 ms apart, at the first and last only where they come at once (each
// insertion lays the list out and repaints it, which cost a fast run most of its time). Every
// line is there at the run's end, in the order of the rows.
TEST_F(EMailPencereTest, ARunsLinesReachTheListAtTheProgressPace)
{
    sahteTransport();
    ayarlar(u"25"_s);
    const int veli = 40;
    const struct
    {
        qint64 adimMs; // the time a mail takes
        int enCok;     // the insertions into the list at most, the closing line's among them
    } haller[] = {{30, veli + 1}, {0, 3}};
    for (const auto &d : haller) {
        SCOPED_TRACE(d.adimMs);
        qint64 saat = 1000;
        RunPacing::setClock([&saat] { return saat; });
        kayit->gonderilen.clear();
        kayit->yanitlar.clear();
        for (int i = 0; i < veli; ++i)
            kayit->yanitlar << u"Alıcı reddedildi: veli%1@example.com"_s.arg(i);
        kayit->gonderince = [&] { saat += d.adimMs; };
        const QString a = kart(u"a.pdf"_s, "A");
        QList<EMailSatiri> satirlar;
        for (int i = 0; i < veli; ++i)
            satirlar.append(satir(u"Veli %1"_s.arg(i), u"veli%1@example.com"_s.arg(i), a));
        int eklemeler = 0;
        QStringList liste;
        topluAc(satirlar, [&](Frm_TopluEMail &f) {
            QObject::connect(f.Lst_Status->model(), &QAbstractItemModel::rowsInserted, &f,
                             [&] { ++eklemeler; });
            f.Command2->click();
            liste = durumlar(f);
        });
        kayit->gonderince = {};
        RunPacing::setClock({});
        EXPECT_EQ(kayit->gonderilen.size(), veli);
        EXPECT_LE(eklemeler, d.enCok);
        if (d.adimMs > 0) {
            EXPECT_GE(eklemeler, veli);
        }
        ASSERT_EQ(liste.size(), 2 * veli + 1) << liste.join(u" | "_s).toStdString();
        for (int i = 0; i < veli; ++i)
            EXPECT_TRUE(liste[2 * i + 1].endsWith(u"Alıcı reddedildi: veli%1@example.com"_s.arg(i)))
                << i << ": " << liste[2 * i + 1].toStdString();
        EXPECT_TRUE(liste.last().startsWith(u"Gönderim bitti: 0 / %1 e-mail gönderildi."_s.arg(veli)));
    }
}

// A server that takes the connection and never answers: the mail's exchange runs off the window
// thread, so while it waits the window takes turns of its event loop, shows the row's line so
// far, stands within the screen with its status and buttons in sight, and takes its close box or
// Esc. Either stops the run at once (the exchange under way broken off, not after the server's
// time-out of a minute): no further mail is tried, the window closes, and the rows not sent stay
// marked with no picture.
TEST_F(EMailPencereTest, TheCloseBoxOrEscStopsASendToASilentServerAtOnce)
{
    const struct
    {
        const char *ad;
        std::function<void(Frm_TopluEMail &)> kapat;
    } haller[] = {
        {"close box", [](Frm_TopluEMail &f) { f.close(); }},
        {"Esc", [](Frm_TopluEMail &f) { QTest::keyClick(&f, Qt::Key_Escape); }},
    };
    for (const auto &d : haller) {
        SCOPED_TRACE(d.ad);
        FakeSmtpServer::Ayar ayar;
        ayar.sessiz = true;
        FakeSmtpServer sunucu(ayar);
        ayarlar(QString::number(sunucu.port()));
        QList<EMailSatiri> satirlar;
        for (const QString &ad : {u"Ali"_s, u"Can"_s})
            satirlar.append(satir(ad, ad.toLower() + u"@example.com"_s, kart(ad + u".pdf"_s, "%PDF")));
        bool kapandi = false;
        bool beklerken = false;  // the window turned while the server held the mail
        bool ekrandaydi = false; // the window and its controls within the screen meanwhile
        bool baglaniyor = false; // the row's line so far in the list meanwhile
        QList<int> resimler;
        QStringList isaretler;
        topluAc(satirlar, [&](Frm_TopluEMail &f) {
            f.show();
            QApplication::processEvents();
            QObject::connect(&f, &QDialog::finished, [&] { kapandi = true; });
            QTimer bak;
            bak.setInterval(5);
            QObject::connect(&bak, &QTimer::timeout, [&] {
                if (sunucu.kabulEdilen() == 0 || f.resim(1) != Frm_TopluEMail::Gonderiliyor)
                    return;
                bak.stop();
                beklerken = true;
                baglaniyor = durumlar(f).contains(u"Sunucuya Bağlanılıyor..."_s);
                const QRect ekran = f.screen()->availableGeometry();
                ekrandaydi = ekran.contains(f.frameGeometry());
                for (QWidget *w : QList<QWidget *>{f.Command1, f.Command2, f.Lst_Status, f.ProgressBar1}) {
                    const QRect yer(w->mapTo(&f, QPoint(0, 0)), w->size());
                    ekrandaydi = ekrandaydi && w->isVisible() && f.rect().contains(yer);
                }
                d.kapat(f);
            });
            bak.start();
            f.Command2->click();
            satirlariOku(f, 2, resimler, isaretler);
        });
        EXPECT_TRUE(beklerken);
        EXPECT_TRUE(baglaniyor);
        EXPECT_TRUE(ekrandaydi);
        EXPECT_TRUE(kapandi);
        EXPECT_EQ(sunucu.kabulEdilen(), 1); // the second mail was never tried
        EXPECT_EQ(resimler, (QList<int>{0, 0}));
        EXPECT_EQ(isaretler, (QStringList{u"1"_s, u"1"_s}));
    }
}

// A server that cannot be reached, or that does not answer within the time-out: every further mail
// would wait as long and fail alike, so the run stops at the first. The box names the server and
// what to check, and how many went, failed and were left, adding up to the rows ticked; the row
// tried is marked failed and counted, the rest stay marked to be sent again, and the closing line
// names the stop. A parent whose address the rule refused before it fails on its own and is
// counted with the failed. A server that took the whole mail and then stood silent may still
// deliver it: its row is the server's, as at a stop, unmarked with its own picture, named on a
// line and counted apart, so the next press does not send it again.
TEST_F(EMailPencereTest, AServerThatCannotBeReachedStopsTheRunAtItsFirstFailure)
{
    int kapali = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost));
        kapali = s.serverPort();
    }
    const QString zamanAsimi =
        u"Zaman Aşımı. SMTP Yanıt Vermedi: mail sunucusu (127.0.0.1, port 25) 60 saniye içinde cevap "
        u"vermedi. E-Mail ayarlarında sunucu adını, port numarasını kontrol ediniz."_s;
    const struct
    {
        const char *ad;
        bool sahte;       // a transport whose server did not answer in time
        bool govdeUlasti; // ... after it took the whole mail
        QString ilkAdres; // the first parent's
        QStringList kutuda;
        QList<int> resimler;
        QStringList isaretler;
        QStringList sayaclar; // sent, failed, the bar
        QString sonSatir;
    } haller[] = {
        {"nothing listens",
         false,
         false,
         u"ali@example.com"_s,
         {u"Gönderim durduruldu: 0 e-mail gönderildi, 1 e-mail gönderilemedi, kalan 2 e-mail gönderilmedi"_s,
          u"(127.0.0.1, port %1)"_s.arg(kapali), u"port numarasını"_s},
         {Frm_TopluEMail::Gonderilemedi, 0, 0},
         {u"1"_s, u"1"_s, u"1"_s},
         {u"0"_s, u"1"_s, u"1/3"_s},
         u"Gönderim durduruldu: 0 / 3 e-mail gönderildi, 1 e-mail gönderilemedi; mail sunucusuna "
         u"ulaşılamadığı "
         u"için kalan 2 e-mail gönderilmedi."_s},
        {"no answer in time",
         true,
         false,
         u"ali@example.com"_s,
         {u"Gönderim durduruldu: 0 e-mail gönderildi, 1 e-mail gönderilemedi, kalan 2 e-mail gönderilmedi"_s,
          u"Zaman Aşımı. SMTP Yanıt Vermedi: mail sunucusu (127.0.0.1, port 25)"_s, u"sunucu adını"_s},
         {Frm_TopluEMail::Gonderilemedi, 0, 0},
         {u"1"_s, u"1"_s, u"1"_s},
         {u"0"_s, u"1"_s, u"1/3"_s},
         u"Gönderim durduruldu: 0 / 3 e-mail gönderildi, 1 e-mail gönderilemedi; mail sunucusuna "
         u"ulaşılamadığı "
         u"için kalan 2 e-mail gönderilmedi."_s},
        {"no answer in time after a refused address",
         true,
         false,
         u"ali@okul"_s,
         {u"Gönderim durduruldu: 0 e-mail gönderildi, 2 e-mail gönderilemedi, kalan 1 e-mail gönderilmedi"_s},
         {Frm_TopluEMail::Gonderilemedi, Frm_TopluEMail::Gonderilemedi, 0},
         {u"1"_s, u"1"_s, u"1"_s},
         {u"0"_s, u"2"_s, u"2/3"_s},
         u"Gönderim durduruldu: 0 / 3 e-mail gönderildi, 2 e-mail gönderilemedi; mail sunucusuna "
         u"ulaşılamadığı "
         u"için kalan 1 e-mail gönderilmedi."_s},
        {"no answer in time after the whole mail",
         true,
         true,
         u"ali@example.com"_s,
         {u"Gönderim durduruldu: 0 e-mail gönderildi, 1 e-mail sunucuya ulaştı ama cevabı gelmedi (satırı "
          u"işaretsiz bırakıldı), kalan 2 e-mail gönderilmedi"_s,
          u"Zaman Aşımı. SMTP Yanıt Vermedi: mail sunucusu (127.0.0.1, port 25)"_s},
         {Frm_TopluEMail::SunucuyaUlasti, 0, 0},
         {u"0"_s, u"1"_s, u"1"_s},
         {u"0"_s, u"0"_s, u"1/3"_s},
         u"Gönderim durduruldu: 0 / 3 e-mail gönderildi; 1 e-mail sunucuya ulaştı, cevabı gelmedi, satırı "
         u"işaretsiz bırakıldı; mail sunucusuna ulaşılamadığı için kalan 2 e-mail gönderilmedi."_s},
        {"no answer in time after the whole mail, after a refused address",
         true,
         true,
         u"ali@okul"_s,
         {u"Gönderim durduruldu: 0 e-mail gönderildi, 1 e-mail gönderilemedi, 1 e-mail sunucuya ulaştı ama "
          u"cevabı gelmedi (satırı işaretsiz bırakıldı), kalan 1 e-mail gönderilmedi"_s},
         {Frm_TopluEMail::Gonderilemedi, Frm_TopluEMail::SunucuyaUlasti, 0},
         {u"1"_s, u"0"_s, u"1"_s},
         {u"0"_s, u"1"_s, u"2/3"_s},
         u"Gönderim durduruldu: 0 / 3 e-mail gönderildi, 1 e-mail gönderilemedi; 1 e-mail sunucuya ulaştı, "
         u"cevabı gelmedi, satırı işaretsiz bırakıldı; mail sunucusuna ulaşılamadığı için kalan 1 e-mail "
         u"gönderilmedi."_s},
    };
    for (const auto &d : haller) {
        SCOPED_TRACE(d.ad);
        if (d.sahte) {
            sahteTransport();
            ayarlar(u"25"_s);
            kayit->gonderilen.clear();
            kayit->ulasilamadi = true;
            kayit->govdeUlasti = d.govdeUlasti;
            kayit->yanitlar = QStringList(3, zamanAsimi);
        } else {
            ayarlar(QString::number(kapali));
        }
        QList<EMailSatiri> satirlar;
        for (const QString &ad : {u"Ali"_s, u"Can"_s, u"Ece"_s})
            satirlar.append(satir(ad, ad.toLower() + u"@example.com"_s, kart(ad + u".pdf"_s, "%PDF")));
        satirlar[0].adres = d.ilkAdres;
        MsgBoxScript kutular;
        kutular.expect(d.kutuda.front());
        QList<int> resimler;
        QStringList isaretler, liste, sayaclar, ikinci;
        qsizetype denenen = 0; // mails the transport took
        topluAc(satirlar, [&](Frm_TopluEMail &f) {
            f.Command2->click();
            satirlariOku(f, 3, resimler, isaretler);
            liste = durumlar(f);
            sayaclar = {f.Label2->text(), f.Lbl_Gonderilemeyen->text(),
                        u"%1/%2"_s.arg(f.ProgressBar1->value()).arg(f.ProgressBar1->maximum())};
            if (d.sahte)
                denenen = kayit->gonderilen.size();
            if (!d.govdeUlasti)
                return;
            // The server answers again: the next press sends the rows still marked, not the one
            // the server may hold.
            kayit->yanitlar.clear();
            kayit->gonderilen.clear();
            f.Command2->click();
            for (const auto &[s, m] : std::as_const(kayit->gonderilen))
                ikinci << m.alici;
        });
        EXPECT_FALSE(kutular.pending());
        ASSERT_EQ(kutular.count(), 1);
        for (const QString &parca : d.kutuda)
            EXPECT_TRUE(kutular.texts().front().contains(parca)) << kutular.texts().front().toStdString();
        if (d.sahte) {
            EXPECT_EQ(denenen, 1);
        }
        EXPECT_EQ(resimler, d.resimler);
        EXPECT_EQ(isaretler, d.isaretler);
        EXPECT_EQ(sayaclar, d.sayaclar);
        EXPECT_TRUE(liste.value(liste.size() - 1).startsWith(d.sonSatir))
            << liste.join(u" | "_s).toStdString();
        const int tutulan = int(d.resimler.indexOf(Frm_TopluEMail::SunucuyaUlasti));
        if (tutulan >= 0) {
            const QString ad = satirlar[tutulan].adSoyad;
            EXPECT_TRUE(liste.contains(
                u"%1 (%2): sunucuya ulaştı, cevabı gelmedi."_s.arg(ad, satirlar[tutulan].adres)))
                << liste.join(u" | "_s).toStdString();
            EXPECT_EQ(liste.filter(TopluEMail::kHataBasligi).size(), tutulan) << "the held row did not fail";
            EXPECT_EQ(ikinci, (QStringList{u"can@example.com"_s, u"ece@example.com"_s}).mid(tutulan));
        }
    }
}

// The last row's mail taken whole by a server that then stood silent: nothing was left to send, so
// no box; the row is the server's all the same, and the closing line counts it apart, not with
// rows still marked to be sent again.
TEST_F(EMailPencereTest, TheLastRowsMailASilentServerTookClosesTheRunWithoutABox)
{
    sahteTransport();
    ayarlar(u"25"_s);
    kayit->ulasilamadi = true;
    kayit->govdeUlasti = true;
    kayit->yanitlar = {
        u"Zaman Aşımı. SMTP Yanıt Vermedi: mail sunucusu (127.0.0.1, port 25) 60 saniye içinde "
        u"cevap vermedi."_s};
    MsgBoxScript kutular;
    QList<int> resimler;
    QStringList isaretler, liste, sayaclar;
    topluAc({satir(u"Ali"_s, u"ali@example.com"_s, kart(u"Ali.pdf"_s, "%PDF"))}, [&](Frm_TopluEMail &f) {
        f.Command2->click();
        satirlariOku(f, 1, resimler, isaretler);
        liste = durumlar(f);
        sayaclar = {f.Label2->text(), f.Lbl_Gonderilemeyen->text(), f.Label3->text()};
    });
    EXPECT_EQ(kutular.count(), 0);
    EXPECT_EQ(resimler, QList<int>{Frm_TopluEMail::SunucuyaUlasti});
    EXPECT_EQ(isaretler, QStringList{u"0"_s});
    EXPECT_EQ(sayaclar, (QStringList{u"0"_s, u"0"_s, u"1"_s}));
    EXPECT_TRUE(liste.contains(u"Ali (ali@example.com): sunucuya ulaştı, cevabı gelmedi."_s))
        << liste.join(u" | "_s).toStdString();
    EXPECT_EQ(liste.value(liste.size() - 1),
              u"Gönderim bitti: 0 / 1 e-mail gönderildi; 1 e-mail sunucuya ulaştı, cevabı gelmedi, satırı "
              u"işaretsiz bırakıldı. Karne dosyaları pencere kapanınca silinir."_s);
}

// The sender and the server's settings are checked once, at the press, before the first mail: a
// sender the address rule refuses, or a port no server has, stops the run in one box that names it
// and what to set; no mail goes, no row is marked or counted, and the list holds no failure. A
// sender at one of the newer top-level names goes.
TEST_F(EMailPencereTest, TheSettingsAreCheckedOnceBeforeTheFirstMail)
{
    sahteTransport();
    const struct
    {
        const char *ad;
        QString gonderen;
        QString port;
        QStringList kutuda; // empty: the mails go
    } haller[] = {
        {"a sender with no top-level name",
         u"olcme@ataturkal"_s,
         u"25"_s,
         {u"Gönderen e-mail adresi \"olcme@ataturkal\" geçerli bir e-mail adresi değil"_s,
          u"\"E-Mail Ayarları\" penceresinde \"E-Mail Adresi\""_s, u"Hiçbir e-mail gönderilmedi."_s}},
        {"a sender of two addresses",
         u"olcme@okul.example;mudur@okul.example"_s,
         u"25"_s,
         {u"\"olcme@okul.example;mudur@okul.example\""_s}},
        {"a port no server has",
         u"olcme@ataturkal.example"_s,
         u"70000"_s,
         {u"Mail sunucusunun portu \"70000\" geçersiz"_s, u"\"SMTP Port\""_s}},
        {"a sender at a newer top-level name", u"olcme@ataturkal.istanbul"_s, u"25"_s, {}},
    };
    for (const auto &d : haller) {
        SCOPED_TRACE(d.ad);
        EMailAyarlari::Ayarlar a;
        a.smtp = u"127.0.0.1"_s;
        a.port = d.port;
        a.adSoyad = u"Deneme Dershanesi"_s;
        a.eMail = d.gonderen;
        ASSERT_EQ(EMailAyarlari::yaz(a), QString());
        kayit->gonderilen.clear();
        kayit->yanitlar.clear();
        QList<EMailSatiri> satirlar;
        for (const QString &ad : {u"Ali"_s, u"Can"_s, u"Ece"_s})
            satirlar.append(satir(ad, ad.toLower() + u"@example.com"_s, kart(ad + u".pdf"_s, "%PDF")));
        MsgBoxScript kutular;
        if (!d.kutuda.isEmpty())
            kutular.expect(d.kutuda.front());
        QList<int> resimler;
        QStringList isaretler, liste;
        int gonderilemeyen = -1;
        topluAc(satirlar, [&](Frm_TopluEMail &f) {
            f.Command2->click();
            satirlariOku(f, 3, resimler, isaretler);
            liste = durumlar(f);
            gonderilemeyen = f.gonderilemeyen();
        });
        EXPECT_FALSE(kutular.pending());
        if (d.kutuda.isEmpty()) {
            EXPECT_EQ(kutular.count(), 0);
            EXPECT_EQ(kayit->gonderilen.size(), 3);
            EXPECT_EQ(resimler, (QList<int>{Frm_TopluEMail::Gonderildi, Frm_TopluEMail::Gonderildi,
                                            Frm_TopluEMail::Gonderildi}));
            continue;
        }
        ASSERT_EQ(kutular.count(), 1);
        for (const QString &parca : d.kutuda)
            EXPECT_TRUE(kutular.texts().front().contains(parca)) << kutular.texts().front().toStdString();
        EXPECT_TRUE(kayit->gonderilen.isEmpty());
        EXPECT_EQ(resimler, (QList<int>{0, 0, 0}));
        EXPECT_EQ(isaretler, (QStringList{u"1"_s, u"1"_s, u"1"_s}));
        EXPECT_EQ(gonderilemeyen, 0);
        EXPECT_TRUE(liste.filter(TopluEMail::kHataBasligi).isEmpty()) << liste.join(u" | "_s).toStdString();
    }
}

// A parent's address the rule refuses fails that row alone, and its line names the address; the
// sender's settings are not blamed.
TEST_F(EMailPencereTest, ARefusedParentsAddressIsNamedOnItsLine)
{
    sahteTransport();
    ayarlar(u"25"_s);
    QStringList liste;
    QList<int> resimler;
    topluAc({satir(u"Ali"_s, u"ali@okul"_s, kart(u"ali.pdf"_s, "%PDF")),
             satir(u"Can"_s, u"can@okul.k12.tr"_s, kart(u"can.pdf"_s, "%PDF"))},
            [&](Frm_TopluEMail &f) {
                f.Command2->click();
                liste = durumlar(f);
                resimler = {f.resim(1), f.resim(2)};
            });
    EXPECT_EQ(resimler, (QList<int>{Frm_TopluEMail::Gonderilemedi, Frm_TopluEMail::Gonderildi}));
    ASSERT_EQ(kayit->gonderilen.size(), 1);
    const QStringList hatalar = liste.filter(TopluEMail::kHataBasligi);
    ASSERT_EQ(hatalar.size(), 1) << liste.join(u" | "_s).toStdString();
    EXPECT_TRUE(
        hatalar.front().contains(u"Öğrencinin veli e-mail adresi \"ali@okul\" geçerli bir e-mail adresi "
                                 u"değil"_s))
        << hatalar.front().toStdString();
    EXPECT_FALSE(hatalar.front().contains(u"gönderen"_s)) << hatalar.front().toStdString();
}

// The cards are deleted as the window closes on a thread of their own: the window thread goes on
// at once (a school's cards took seconds to delete one by one on it, a screen reader waiting
// meanwhile). Here the deletion waits until the window thread has gone on, which it could not if
// the deletion held it; then the run's cards are gone and a file outside the card folder stays.
TEST_F(EMailPencereTest, TheCardsAreDeletedOffTheWindowThreadAsItCloses)
{
    sahteTransport();
    ayarlar(u"25"_s);
    QList<EMailSatiri> satirlar;
    QStringList kartlar;
    for (int i = 0; i < 50; ++i) {
        kartlar << kart(u"%1_15.03.2011_12.PDF"_s.arg(i + 1), "%PDF");
        satirlar.append(satir(u"Veli %1"_s.arg(i), u"veli%1@example.com"_s.arg(i), kartlar.last()));
    }
    writeFile(u"kalir.PDF"_s, "x");
    satirlar.append(satir(u"Dışarıda"_s, u"disarida@example.com"_s, path(u"kalir.PDF"_s)));

    std::promise<void> gecti; // the window thread went on past the close
    std::shared_future<void> gectiMi = gecti.get_future().share();
    std::atomic<bool> beklemedenGecti{false};
    std::thread::id silen;
    KarneDosyalari::setSilmeOncesi([&, gectiMi] {
        silen = std::this_thread::get_id();
        beklemedenGecti = gectiMi.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    });
    const auto temizle = qScopeGuard([] { KarneDosyalari::setSilmeOncesi({}); });
    topluAc(satirlar, [&](Frm_TopluEMail &f) { f.Command2->click(); });
    gecti.set_value();
    FreedElsewhere::waitForAll();
    EXPECT_TRUE(beklemedenGecti);
    EXPECT_NE(silen, std::this_thread::get_id());
    for (const QString &k : kartlar)
        EXPECT_FALSE(QFile::exists(k)) << k.toStdString();
    EXPECT_TRUE(QFile::exists(path(u"kalir.PDF"_s)));
}

// While the cards go, "Durdur" is the one button that takes a press (a mouse user's stop; the
// close box and Esc stop and close the window). It ends the send at once in every phase of a mail's
// exchange: waiting for a silent server's greeting, or for the answer to a whole mail the server
// took (libcurl waits there on its own, then a QUIT would wait for the time-out of a minute). The
// status says at once that the send stops, no further mail begins, the window stays, and its
// closing line says how many went. A mail the server took whole and had not answered is not left
// marked to go again unasked: its row is unmarked with a picture of its own and a line names the
// parent; a mail broken off before stays marked with no picture.
TEST_F(EMailPencereTest, DurdurEndsTheSendAtOnceInEveryPhaseOfTheExchange)
{
    const struct
    {
        const char *ad;
        bool sessiz; // silent from the greeting, else after the body
    } haller[] = {
        {"server silent at the greeting", true},
        {"server silent after the body", false},
    };
    for (const auto &d : haller) {
        SCOPED_TRACE(d.ad);
        FakeSmtpServer::Ayar ayar;
        ayar.sessiz = d.sessiz;
        ayar.govdedenSonraSessiz = !d.sessiz;
        FakeSmtpServer sunucu(ayar);
        ayarlar(QString::number(sunucu.port()));
        QList<EMailSatiri> satirlar;
        for (const QString &ad : {u"Ali"_s, u"Can"_s, u"Ece"_s})
            satirlar.append(satir(ad, ad.toLower() + u"@example.com"_s, kart(ad + u".pdf"_s, "%PDF")));
        bool kapandi = false;
        bool basilabilirdi = false; // "Durdur" took the press, the others grey
        bool hemenDendi = false;    // the status said at once that the send stops
        std::chrono::steady_clock::duration sure{};
        QList<int> resimler;
        QStringList isaretler, liste, sayaclar;
        topluAc(satirlar, [&](Frm_TopluEMail &f) {
            f.show();
            QApplication::processEvents();
            EXPECT_FALSE(f.Cmd_Durdur->isEnabled()) << "no run to stop yet";
            QObject::connect(&f, &QDialog::finished, [&] { kapandi = true; });
            std::chrono::steady_clock::time_point basildi;
            QTimer bak;
            bak.setInterval(5);
            QObject::connect(&bak, &QTimer::timeout, [&] {
                if ((d.sessiz ? sunucu.kabulEdilen() : sunucu.alinanGovde()) == 0
                    || f.resim(1) != Frm_TopluEMail::Gonderiliyor)
                    return;
                bak.stop();
                basilabilirdi =
                    f.Cmd_Durdur->isEnabled() && !f.Command1->isEnabled() && !f.Command2->isEnabled();
                basildi = std::chrono::steady_clock::now();
                QTest::mouseClick(f.Cmd_Durdur, Qt::LeftButton);
                hemenDendi = durumlar(f).contains(u"Gönderim durduruluyor..."_s);
            });
            bak.start();
            f.Command2->click();
            sure = std::chrono::steady_clock::now() - basildi;
            satirlariOku(f, 3, resimler, isaretler);
            liste = durumlar(f);
            sayaclar = {f.Label2->text(), f.Lbl_Gonderilemeyen->text(), f.Label3->text()};
            EXPECT_FALSE(f.Cmd_Durdur->isEnabled());
        });
        EXPECT_TRUE(basilabilirdi);
        EXPECT_TRUE(hemenDendi);
        // Far under the server's time-out the exchange would otherwise wait for (and under the
        // stand-in server's own patience of 10 s).
        EXPECT_LT(sure, std::chrono::seconds(8));
        EXPECT_FALSE(kapandi) << "the window stays with what went";
        EXPECT_EQ(sunucu.kabulEdilen(), 1) << "no mail began after the stop";
        EXPECT_EQ(sayaclar, (QStringList{u"0"_s, u"0"_s, u"3"_s}));
        const QString ulasti = u"Ali (ali@example.com): sunucuya ulaştı, cevabı beklenmeden durduruldu."_s;
        if (d.sessiz) {
            EXPECT_EQ(resimler, (QList<int>{0, 0, 0}));
            EXPECT_EQ(isaretler, (QStringList{u"1"_s, u"1"_s, u"1"_s}));
            EXPECT_FALSE(liste.contains(ulasti));
            EXPECT_TRUE(liste.value(liste.size() - 1)
                            .startsWith(u"Gönderim durduruldu: 0 / 3 e-mail gönderildi; kalan 3 e-mail "
                                        u"gönderilmedi, satırları işaretli kaldı."_s))
                << liste.join(u" | "_s).toStdString();
        } else {
            const QList<FakeSmtpServer::Islem> islemler = sunucu.islemler();
            ASSERT_EQ(islemler.size(), 1);
            EXPECT_EQ(islemler[0].komutlar.last(), QByteArray("DATA"))
                << "nothing went after the mail, a QUIT neither";
            EXPECT_EQ(resimler, (QList<int>{Frm_TopluEMail::SunucuyaUlasti, 0, 0}));
            EXPECT_EQ(isaretler, (QStringList{u"0"_s, u"1"_s, u"1"_s}));
            EXPECT_TRUE(liste.contains(ulasti)) << liste.join(u" | "_s).toStdString();
            EXPECT_TRUE(liste.value(liste.size() - 1)
                            .startsWith(u"Gönderim durduruldu: 0 / 3 e-mail gönderildi; 1 e-mail sunucuya "
                                        u"ulaştı, cevabı beklenmeden durduruldu, satırı işaretsiz bırakıldı; "
                                        u"kalan 2 e-mail gönderilmedi, satırları işaretli kaldı."_s))
                << liste.join(u" | "_s).toStdString();
        }
    }
}

// A stop that comes as the next mail begins (pressed once the last mail was done, before the next
// one's connection) is taken before that connection: no mail begins after it. The exchange's own
// turns come only once it is under way, too late for a quick server.
TEST_F(EMailPencereTest, AStopAsTheNextMailBeginsIsTakenBeforeItsConnection)
{
    sahteTransport();
    // The exchanges on the run's thread, as the program runs them.
    clsSendMAilTLS::setBekleyici({});
    ayarlar(u"25"_s);
    const struct
    {
        const char *ad;
        bool kapat; // the close box, else "Durdur"
    } haller[] = {{"Durdur", false}, {"the close box", true}};
    for (const auto &d : haller) {
        SCOPED_TRACE(d.ad);
        kayit->gonderilen.clear();
        // The window deletes its cards as it closes.
        QList<EMailSatiri> satirlar;
        for (const QString &ad : {u"Ali"_s, u"Can"_s, u"Ece"_s})
            satirlar.append(satir(ad, ad.toLower() + u"@example.com"_s, kart(ad + u".pdf"_s, "%PDF")));
        bool kapandi = false;
        topluAc(satirlar, [&](Frm_TopluEMail &f) {
            f.show();
            QApplication::processEvents();
            QObject::connect(&f, &QDialog::finished, [&] { kapandi = true; });
            // The second row is about to go: the press reaches the window now, to be read at its
            // next turn.
            bool basildi = false;
            QObject::connect(f.vaSpread1->sheet(), &QAbstractItemModel::dataChanged, &f, [&] {
                if (basildi || f.resim(2) != Frm_TopluEMail::Gonderiliyor)
                    return;
                basildi = true;
                if (d.kapat) {
                    auto *kapat = new QCloseEvent;
                    QSpontaneKeyEvent::setSpontaneous(kapat);
                    QCoreApplication::postEvent(f.windowHandle(), kapat);
                } else
                    QMetaObject::invokeMethod(f.Cmd_Durdur, &QPushButton::click, Qt::QueuedConnection);
            });
            f.Command2->click();
            EXPECT_TRUE(basildi);
        });
        EXPECT_EQ(kayit->gonderilen.size(), 1);
        EXPECT_EQ(kapandi, d.kapat);
    }
}

// Each press of "E-Mail Gönder" starts from nothing: the last run's counters, bar, lines and the
// rows' pictures are gone before the first mail of the new one.
TEST_F(EMailPencereTest, ANewRunStartsFromEmptyCountersLinesAndPictures)
{
    sahteTransport();
    ayarlar(u"25"_s);
    QList<EMailSatiri> satirlar;
    for (const QString &ad : {u"Ali"_s, u"Can"_s})
        satirlar.append(satir(ad, ad.toLower() + u"@example.com"_s, kart(ad + u".pdf"_s, "%PDF")));
    QStringList ilkListe, ikinciBasta;
    QList<int> resimlerBasta;
    QString sayaclarBasta;
    topluAc(satirlar, [&](Frm_TopluEMail &f) {
        f.Command2->click();
        ilkListe = durumlar(f);
        // Both again, on purpose.
        f.Command3_0->click();
        kayit->gonderilen.clear();
        kayit->gonderince = [&] {
            if (kayit->gonderilen.size() != 1)
                return;
            ikinciBasta = durumlar(f);
            resimlerBasta = {f.resim(1), f.resim(2)};
            sayaclarBasta = u"%1 %2 %3"_s.arg(f.Label2->text(), f.Lbl_Gonderilemeyen->text())
                                .arg(f.ProgressBar1->value());
        };
        f.Command2->click();
    });
    kayit->gonderince = {};
    ASSERT_TRUE(ilkListe.value(ilkListe.size() - 1).startsWith(u"Gönderim bitti: 2 / 2"_s));
    EXPECT_EQ(kayit->gonderilen.size(), 2);
    for (const QString &satir : ikinciBasta)
        EXPECT_FALSE(satir.startsWith(u"Gönderim bitti"_s)) << satir.toStdString();
    EXPECT_EQ(resimlerBasta, (QList<int>{Frm_TopluEMail::Gonderiliyor, 0}));
    EXPECT_EQ(sayaclarBasta, u"0 0 0"_s);
}
