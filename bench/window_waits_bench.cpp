// The waits of a screen reader's calls outside the long runs: a window's fill and the reading at a
// press, in the real windows on a generated scored exam (cards_exam.h), with a reader's client
// asking every 10 ms (reader_client.h) and the accessibility on. Runs offscreen.
//   BM_SmsSatiriTiklama/100000: a click on a row of the results SMS window ("Sınav ve Devamsızlık
//     Mesajı Gönderme", every class's students got), which shows that row's message after the
//     check that the results are as they were when the list was got. Time a click; must stay
//     within 100 ms, and no call within 500 ms.
//   BM_OgrenciGirisiListesi/2000, /20000: "Öğrencileri Göster" of "Öğrenci Girişi" (every class
//     ticked) beside "Öğrencileri Göster" of "Sınav Sonuç Listeleri" filling the same students, in
//     every round (side_by_side.h): ratio (the student window over the result list) must stay
//     within 1.2; results_wait_max_ms, the longest call during the result list's fill, within 500.
//   The step above is timed until its windows have settled (the turns of the event loop after
//   the press, where a window lays itself out for what it now lists, are counted with the press).
//   BM_KarneYazdirBasisi/20000, /100000: "Yazdır" of "Sınav Sonuç Belgeleri" (every student ticked,
//     the first press since the list was got, so the results are read for the cards) until the
//     preview opens (not run). progress_ms, the longest time from the press to a progress window
//     on the screen (within 200; progress_none, the presses that showed none); preview_ms, the
//     mean time from the press to the preview; wait_max_ms within 500; again_ms, the mean time to
//     the preview of the same press made again at once, the results as they were read.
//   BM_DuranPencereler/20000: "Sınav Kazanım Analizi", "Konu Analizi", "Test Bazında Net
//     Listeleri" opened and "Öğrenci Girişi" after "Öğrencileri Göster", each standing for two
//     seconds once settled: idle_cpu_pct, the processor time they took meanwhile (must be 0).
//   BM_PuanHesaplamaAcilisi/100000: "Puan Hesaplama" opened (its list of the first score type laid).
//   BM_OgrenciGirisiAcilisi/20000, /100000: "Öğrenci Girişi" opened (its classes listed, its first
//     student's form emptied), until it has settled.
//   BM_DersNetListesiYazdir/20000, /100000: "Yazdır" of "Ders Bazında Net Listeleri" (the student
//     list of the whole school, every test ticked) until its preview opens (not run): progress_ms,
//     the longest time from the press to a progress window (within 200); progress_gap_ms, the
//     longest time from the press to the preview with no progress window on the screen (within
//     200); progress_still_ms, the longest time in which nothing of the progress moved (within
//     200); preview_fit_ms, the longest the preview's columns take to be shared as its run starts,
//     where no reader is answered; preview_ms, the mean time from the press to the preview;
//     wait_max_ms within 250.
//   BM_DersNetListesiKapanisi/20000, /100000: the same press, its preview run to its last page and
//     closed: close_wait_max_ms, the longest call from the close to the window settled after it
//     (within 250); close_ms, the mean time that took; pages.
//   BM_TopluEMailBasarisiz/1688: "E-Mail Gönder " of the bulk e-mail window, a row for each of the
//     students, every send failing (a stand-in server on this machine refusing every recipient):
//     send_ms, the mean time from the press to its closing line; first_line_ms and last_line_ms,
//     the mean time a mail took among the first and the last tenth of the rows (the same: a line
//     costs the same however long the list of sends has grown); wait_max_ms within 250.
//   BM_TopluEMailGonderim/1700: the same press, every mail taken by the stand-in server: send_ms;
//     wait_max_ms within 250.
//   BM_TopluEMailDenetimi/20000, /100000: the same press with one row after a commit since the
//     cards were made, which reads the exam's results again: progress_ms (within 200), send_ms,
//     wait_max_ms within 250.
// Counters: wait_max_ms (the longest any call of the client waited, over every round; within 500),
// calls (answered per round).

#include "FakeSmtpServer.h"
#include "QtBenchMain.h"
#include "progress_shown.h"
#include "results_windows.h"
#include "reader_client.h"
#include "side_by_side.h"

#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"
#include "analysis/ui/frmKonuAnalizi.h"
#include "cards/KarneTasarimlari.h"
#include "cards/ui/frmSinavSonucBelgeleri.h"
#include "core/ui/ShowModal.h"
#include "lists/ui/frmDersNetListesi.h"
#include "lists/ui/frmTestNetListesi.h"
#include "messaging/EMailAyarlari.h"
#include "messaging/clsSendMAilTLS.h"
#include "messaging/ui/Frm_TopluEMail.h"
#include "messaging/ui/frm_SMS_SinavSonuc.h"
#include "outcomes/ui/frmKazanimAnalizi.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/frmSinavSonucListeleri.h"
#include "reportengine/ReportFit.h"
#include "scoring/ui/frmOgrenciGirisi.h"
#include "scoring/ui/frmPuanHesaplama.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QSettings>
#include <QToolButton>
#include <QTreeWidget>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using ResultsWindows::hepsiniIsaretle;
using ResultsWindows::karneSinavinda;
using ResultsWindows::Kutular;
using ResultsWindows::yerlessin;

void BM_SmsSatiriTiklama(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &) {
        frm_SMS_SinavSonuc w(nullptr);
        w.show();
        hepsiniIsaretle(w.spr1, 1);
        w.Command5->click();
        QApplication::processEvents();
        const int satirlar = w.SprOgrenci->MaxRows();
        if (satirlar != int(state.range(0)) || kutular.sayi != 0) {
            state.SkipWithError("the students were not got");
            return;
        }
        OkuyucuBeklemeleri beklemeler;
        int satir = 1;
        double enUzunMs = 0;
        for (auto _ : state) {
            satir = satir % 50 + 2;
            w.mesajtxt->clear();
            QElapsedTimer saat;
            saat.start();
            // As a click moves the grid's current cell.
            beklemeler.olc(
                &w, [&] { w.SprOgrenci->setCurrentIndex(w.SprOgrenci->model()->index(satir - 1, 1)); });
            enUzunMs = std::max(enUzunMs, saat.nsecsElapsed() / 1e6);
            if (w.mesajtxt->toPlainText().isEmpty() || kutular.sayi != 0) {
                state.SkipWithError("no message shown");
                return;
            }
        }
        state.counters["click_max_ms"] = enUzunMs;
        beklemeler.yaz(state);
    });
}

void BM_OgrenciGirisiListesi(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &) {
        frmOgrenciGirisi giris(nullptr);
        frmSinavSonucListeleri liste(nullptr);
        YazmaYetkisi::Ver(&giris, true);
        giris.show();
        liste.show();
        QApplication::processEvents();
        hepsiniIsaretle(giris.sprSiniflar, 1);
        hepsiniIsaretle(liste.SpSinif, 1);
        const int ogrenciler = int(state.range(0));
        YanYana turlar;
        OkuyucuBeklemeleri beklemeler, listeBeklemeleri;
        for (auto _ : state) {
            turlar.tur(
                [&] {
                    beklemeler.olc(&giris, [&] {
                        giris.cmdOgrenciler->click();
                        yerlessin();
                    });
                },
                [&] {
                    listeBeklemeleri.olc(&liste, [&] {
                        liste.CmdGoster->click();
                        yerlessin();
                    });
                });
            QApplication::processEvents();
            if (giris.sprOgrenciler->MaxRows() != ogrenciler || liste.SpOgrenci->MaxRows() != ogrenciler
                || kutular.sayi != 0) {
                state.SkipWithError("the windows did not list every student");
                return;
            }
        }
        turlar.yaz(state, "students", "results", "ratio");
        beklemeler.yaz(state);
        state.counters["results_wait_max_ms"] = listeBeklemeleri.enUzunMs();
    });
}

void BM_KarneYazdirBasisi(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &, const QTemporaryDir &) {
        Karne::kartTasarimlariniKaydet(); // as the program does at its start
        frmSinavSonucBelgeleri w;
        w.show();
        w.OpSonucDuzKonuluTest->click();
        yerlessin();
        QElapsedTimer saat;
        double onizlemeMs = -1;
        const ModalHandler onceki = setModalHandler([&](QDialog *) {
            onizlemeMs = saat.nsecsElapsed() / 1e6;
            return 0;
        });
        IlerlemeGorunusu ilerleme;
        OkuyucuBeklemeleri beklemeler;
        double toplamMs = 0, tekrarMs = 0;
        bool tamam = true;
        int surum = 0;
        for (auto _ : state) {
            state.PauseTiming();
            {
                // A commit since (the file's user version: nothing a result rests on), then the list
                // got again: the press reads the results for the cards afresh, as the first press
                // after a start does.
                const auto db = KorvenModule::OpenSinavMDB(gSinavID);
                tamam = db && db->exec(QStringLiteral("PRAGMA user_version = %1").arg(++surum)) && tamam;
            }
            w.CmdGoster->click();
            yerlessin();
            tamam = w.SpOgrenci().MaxRows() == int(state.range(0)) && tamam;
            state.ResumeTiming();
            onizlemeMs = -1;
            ilerleme.olc([&] {
                beklemeler.olc(&w, [&] {
                    saat.start();
                    w.cmdYazdir->click();
                });
            });
            tamam = onizlemeMs >= 0 && tamam;
            toplamMs += onizlemeMs;
            // The press again, the results as they were read: the check alone.
            onizlemeMs = -1;
            saat.start();
            w.cmdYazdir->click();
            tamam = onizlemeMs >= 0 && tamam;
            tekrarMs += onizlemeMs;
        }
        setModalHandler(onceki);
        if (!tamam) {
            state.SkipWithError("the preview did not open over every student");
            return;
        }
        ilerleme.yaz(state, "progress");
        state.counters["preview_ms"] = toplamMs / double(state.iterations());
        state.counters["again_ms"] = tekrarMs / double(state.iterations());
        beklemeler.yaz(state);
    });
}

// The net list's window shown, every subject and class ticked, the first list chosen.
void netListesiniKur(frmDersNetListesi &w)
{
    w.show();
    yerlessin();
    hepsiniIsaretle(w.SpDers, 1);
    w.picSelectAllSinif->click();
    w.OpListe[0]->setChecked(true);
}

void BM_DersNetListesiYazdir(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &) {
        frmDersNetListesi w;
        netListesiniKur(w);
        QElapsedTimer saat;
        double onizlemeMs = -1;
        int satirlar = 0;
        IlerlemeDuraklari duraklar;
        double olcumMs = 0;
        const ModalHandler onceki = setModalHandler([&](QDialog *d) {
            onizlemeMs = saat.nsecsElapsed() / 1e6;
            satirlar = w.SpSonuc->MaxRows();
            duraklar.bitir();
            // What the preview does first as its run starts, where no reader is answered: the
            // list's columns shared by their texts.
            if (auto *p = qobject_cast<ReportPreview *>(d)) {
                QElapsedTimer olcum;
                olcum.start();
                {
                    const ReportFit::DesignedPlaces ikiSatir = ReportFit::overTwoLines(*p->report());
                    const ReportFit::DesignedPlaces paylasim = ReportFit::shareColumns(*p->report());
                }
                olcumMs = std::max(olcumMs, olcum.nsecsElapsed() / 1e6);
            }
            return 0;
        });
        IlerlemeGorunusu ilerleme;
        IlerlemeBosluklari bosluklar;
        OkuyucuBeklemeleri beklemeler;
        double toplamMs = 0;
        bool tamam = true;
        for (auto _ : state) {
            onizlemeMs = -1;
            duraklar.olc([&] {
                bosluklar.olc([&] {
                    ilerleme.olc([&] {
                        beklemeler.olc(&w, [&] {
                            saat.start();
                            w.liste_al->click();
                        });
                    });
                });
            });
            tamam = onizlemeMs >= 0 && satirlar >= int(state.range(0)) && kutular.sayi == 0 && tamam;
            toplamMs += onizlemeMs;
        }
        setModalHandler(onceki);
        if (!tamam) {
            state.SkipWithError("the preview did not open over every student");
            return;
        }
        ilerleme.yaz(state, "progress");
        bosluklar.yaz(state, "progress");
        duraklar.yaz(state, "progress");
        state.counters["preview_fit_ms"] = olcumMs;
        state.counters["preview_ms"] = toplamMs / double(state.iterations());
        state.counters["rows"] = satirlar;
        beklemeler.yaz(state);
    });
}

// The same list's preview run to its end, then closed: close_wait_max_ms, the longest call of the
// client from the close to the settled window (within 250); close_ms, the mean time from the close
// to the settled window; pages, the preview's pages.
void BM_DersNetListesiKapanisi(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &) {
        frmDersNetListesi w;
        netListesiniKur(w);
        OkuyucuBeklemeleri beklemeler;
        QElapsedTimer saat;
        int sayfalar = 0;
        const ModalHandler onceki = setModalHandler([&](QDialog *d) {
            auto *p = qobject_cast<ReportPreview *>(d);
            if (!p)
                return 0;
            p->show();
            p->ensureRun();
            while (p->report()->isRunning())
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            sayfalar = int(p->report()->pages().count());
            yerlessin();
            // The close: from here to the settled window after it.
            beklemeler.basla(&w);
            saat.start();
            return 0;
        });
        double toplamMs = 0;
        for (auto _ : state) {
            sayfalar = 0;
            w.liste_al->click();
            yerlessin();
            toplamMs += saat.nsecsElapsed() / 1e6;
            beklemeler.bitir();
        }
        setModalHandler(onceki);
        if (sayfalar < 1 || kutular.sayi != 0) {
            state.SkipWithError("the preview did not run");
            return;
        }
        state.counters["close_ms"] = toplamMs / double(state.iterations());
        state.counters["pages"] = sayfalar;
        beklemeler.yaz(state, "close_wait_max_ms");
    });
}

// The bulk e-mail window over `satirSayisi` rows of one card, its settings a stand-in server on
// this machine (`ayar`: one that takes every mail, or refuses every recipient).
template <class F>
void topluEMailde(benchmark::State &state, int satirSayisi, const FakeSmtpServer::Ayar &ayar, F &&olc)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &klasor) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           klasor.filePath(QStringLiteral("ayarlar")));
        FakeSmtpServer sunucu(ayar);
        const int port = sunucu.port();
        EMailAyarlari::Ayarlar a;
        a.smtp = QStringLiteral("127.0.0.1");
        a.port = QString::number(port);
        a.adSoyad = QStringLiteral("Deneme Dershanesi");
        a.eMail = QStringLiteral("okul@example.com");
        const QString kart = klasor.filePath(QStringLiteral("kart.pdf"));
        QFile f(kart);
        if (port == 0 || !EMailAyarlari::yaz(a).isEmpty() || !f.open(QIODevice::WriteOnly)
            || f.write("%PDF") != 4) {
            state.SkipWithError("no settings or card");
            return;
        }
        f.close();
        QList<EMailSatiri> satirlar;
        for (int i = 0; i < satirSayisi; ++i)
            satirlar.append({QStringLiteral("Veli %1").arg(i), QStringLiteral("veli%1@example.com").arg(i),
                             kart, QStringLiteral("YGS Sınav Sonucu")});
        olc(kutular, satirlar);
    });
}

FakeSmtpServer::Ayar aliciReddi()
{
    FakeSmtpServer::Ayar ayar;
    ayar.rcptYaniti = "550 5.1.1 User unknown";
    return ayar;
}

void BM_TopluEMailBasarisiz(benchmark::State &state)
{
    topluEMailde(state, int(state.range(0)), aliciReddi(),
                 [&](Kutular &kutular, const QList<EMailSatiri> &satirlar) {
                     OkuyucuBeklemeleri beklemeler;
                     double toplamMs = 0, ilkMs = 0, sonMs = 0;
                     bool tamam = true;
                     const int onda = std::max<int>(1, int(satirlar.size()) / 10);
                     for (auto _ : state) {
                         Frm_TopluEMail w;
                         w.Hazirla(satirlar, DigerSinavlar::Okuma());
                         w.show();
                         yerlessin();
                         // When each mail failed, in the order they went.
                         QList<double> satirMs;
                         QElapsedTimer saat;
                         QObject::connect(w.poSendMail, &clsSendMAilTLS::SendFailed, &w,
                                          [&] { satirMs.append(saat.nsecsElapsed() / 1e6); });
                         beklemeler.olc(&w, [&] {
                             saat.start();
                             w.Command2->click();
                         });
                         toplamMs += saat.nsecsElapsed() / 1e6;
                         tamam = w.gonderilen() == 0 && satirMs.size() == satirlar.size() && kutular.sayi == 0
                                 && tamam;
                         if (satirMs.size() > 2 * onda) {
                             ilkMs += (satirMs[onda] - satirMs[0]) / onda;
                             sonMs += (satirMs.last() - satirMs[satirMs.size() - 1 - onda]) / onda;
                         }
                     }
                     if (!tamam) {
                         state.SkipWithError("a mail went, or a row was not tried");
                         return;
                     }
                     const double n = double(state.iterations());
                     state.counters["send_ms"] = toplamMs / n;
                     state.counters["first_line_ms"] = ilkMs / n;
                     state.counters["last_line_ms"] = sonMs / n;
                     beklemeler.yaz(state);
                 });
}

void BM_TopluEMailGonderim(benchmark::State &state)
{
    topluEMailde(state, int(state.range(0)), {}, [&](Kutular &kutular, const QList<EMailSatiri> &satirlar) {
        OkuyucuBeklemeleri beklemeler;
        double toplamMs = 0;
        bool tamam = true;
        for (auto _ : state) {
            Frm_TopluEMail w;
            w.Hazirla(satirlar, DigerSinavlar::Okuma());
            w.show();
            yerlessin();
            QElapsedTimer saat;
            beklemeler.olc(&w, [&] {
                saat.start();
                w.Command2->click();
            });
            toplamMs += saat.nsecsElapsed() / 1e6;
            tamam = w.gonderilen() == int(satirlar.size()) && kutular.sayi == 0 && tamam;
        }
        if (!tamam) {
            state.SkipWithError("a mail did not go");
            return;
        }
        state.counters["send_ms"] = toplamMs / double(state.iterations());
        beklemeler.yaz(state);
    });
}

void BM_TopluEMailDenetimi(benchmark::State &state)
{
    topluEMailde(state, 1, {}, [&](Kutular &kutular, const QList<EMailSatiri> &satirlar) {
        IlerlemeGorunusu ilerleme;
        OkuyucuBeklemeleri beklemeler;
        double toplamMs = 0;
        bool tamam = true;
        int surum = 0;
        for (auto _ : state) {
            state.PauseTiming();
            Frm_TopluEMail w;
            {
                const auto db = KorvenModule::OpenSinavMDB(gSinavID);
                tamam = db != nullptr && tamam;
                if (db) {
                    w.Hazirla(satirlar, DigerSinavlar::EtkinSinav(*db));
                    // A commit since the cards were made, of nothing a result rests on.
                    tamam = db->exec(QStringLiteral("PRAGMA user_version = %1").arg(++surum)) && tamam;
                }
            }
            w.show();
            yerlessin();
            state.ResumeTiming();
            QElapsedTimer saat;
            ilerleme.olc([&] {
                beklemeler.olc(&w, [&] {
                    saat.start();
                    w.Command2->click();
                });
            });
            toplamMs += saat.nsecsElapsed() / 1e6;
            tamam = w.toplam() == 1 && kutular.sayi == 0 && tamam;
        }
        if (!tamam) {
            state.SkipWithError("the send did not go past its check");
            return;
        }
        ilerleme.yaz(state, "progress");
        state.counters["send_ms"] = toplamMs / double(state.iterations());
        beklemeler.yaz(state);
    });
}

// A window opened by `ac` (made, shown, its first turns of the event loop taken) while the client
// reads the main window, round after round.
template <class Ac> void acilis(benchmark::State &state, Ac &&ac)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &) {
        // The main window the reader reads while the window opens.
        QWidget ana;
        ana.setAccessibleName(QStringLiteral("Ana Pencere"));
        ana.show();
        QApplication::processEvents();
        OkuyucuBeklemeleri beklemeler;
        for (auto _ : state) {
            beklemeler.olc(&ana, ac);
            if (kutular.sayi != 0) {
                state.SkipWithError("a box was shown");
                return;
            }
        }
        beklemeler.yaz(state);
    });
}

void BM_PuanHesaplamaAcilisi(benchmark::State &state)
{
    acilis(state, [] {
        frmPuanHesaplama w;
        YazmaYetkisi::Ver(&w, true);
        w.show();
        QApplication::processEvents();
    });
}

void BM_OgrenciGirisiAcilisi(benchmark::State &state)
{
    acilis(state, [] {
        frmOgrenciGirisi w(nullptr);
        YazmaYetkisi::Ver(&w, true);
        w.show();
        yerlessin();
    });
}

// The processor time, in per cent of the wall time, a window takes standing two seconds once it
// has settled.
double duruyorkenIslemci(QWidget &w)
{
    w.show();
    yerlessin();
    QEventLoop bekle;
    QTimer::singleShot(500, &bekle, &QEventLoop::quit); // what it does on showing, done
    bekle.exec();
    const Olcum duran = olc([] {
        QEventLoop dongu;
        QTimer::singleShot(2000, &dongu, &QEventLoop::quit);
        dongu.exec();
    });
    w.hide();
    return duran.sn > 0 ? 100 * duran.cpu / duran.sn : 0;
}

void BM_DuranPencereler(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &) {
        for (auto _ : state) {
            {
                frmKazanimAnalizi w;
                state.counters["kazanim_idle_cpu_pct"] = duruyorkenIslemci(w);
            }
            {
                frmKonuAnalizi w;
                state.counters["konu_idle_cpu_pct"] = duruyorkenIslemci(w);
            }
            {
                frmTestNetListesi w;
                state.counters["test_net_idle_cpu_pct"] = duruyorkenIslemci(w);
            }
            {
                frmOgrenciGirisi w(nullptr);
                YazmaYetkisi::Ver(&w, true);
                w.show();
                yerlessin();
                hepsiniIsaretle(w.sprSiniflar, 1);
                w.cmdOgrenciler->click();
                state.counters["ogrenci_girisi_idle_cpu_pct"] = duruyorkenIslemci(w);
            }
            if (kutular.sayi != 0) {
                state.SkipWithError("a box was shown");
                return;
            }
        }
    });
}

} // namespace

BENCHMARK(BM_SmsSatiriTiklama)->Arg(100000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OgrenciGirisiListesi)->Arg(2000)->Arg(20000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PuanHesaplamaAcilisi)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OgrenciGirisiAcilisi)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_KarneYazdirBasisi)->Arg(20000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_DersNetListesiYazdir)->Arg(20000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DersNetListesiKapanisi)->Arg(20000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopluEMailBasarisiz)->Arg(1688)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopluEMailGonderim)->Arg(1700)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopluEMailDenetimi)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_DuranPencereler)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return qtBenchMain<QApplication>(argc, argv);
}
