// The long steps of the results windows as a person and a screen reader meet them, in the real
// windows on a generated scored exam (cards_exam.h), with a reader's client asking every 10 ms
// (reader_client.h) and the accessibility on. Runs offscreen. The same file builds on an older
// tree, so two builds can be timed side by side, round after round.
//   BM_ExcelAktarimi/20000, /100000: "Excel" of "Excel Dosyasına Bilgi Aktar" (every class ticked),
//     from the press to the written file handed to the desktop. Where the tree has the sheet
//     writer, each round also writes the same cells with libxlsxwriter alone (the cells read
//     beforehand, outside the timing), after one untimed round of both: ratio (the export over
//     the raw writer) must stay within 1.5.
//   BM_PuanHesaplama/20000, /100000: "Hesapla" of "Puan Hesaplama", from the press to its closing
//     box (the scores, the ranks and the rows written back, the list laid anew).
//   BM_SmsOgrenciGetir/20000, /100000: "Öğrenci Getir" of the results SMS window, every class
//     ticked, to the first student's message shown.
//   BM_SonucBelgeleriOgrencileri/20000, /100000: "Öğrencileri Göster" of "Sınav Sonuç Belgeleri".
//   BM_SonucListeleriGoster/20000, /100000: "Öğrencileri Göster" of "Sınav Sonuç Listeleri".
//   The student lists are timed until their window has settled (the turns of the event loop after
//   the press, where a window lays itself out for what it now lists, are counted with the press).
//   BM_OrtalamaHesapla/20000, /100000: "Hesapla" of "Sınavların Puan Ortalamaları" over the exam's
//     average scores, every class ticked, from the press to its closing box.
// Counters: wait_max_ms (the longest any call of the client waited; within 250), calls (answered
// per round), progress_ms (the longest time from a press to the run's progress window on the
// screen, within 200; a press that showed none counts whole), progress_none (such presses),
// progress_gap_ms (the longest time from the press to its box, or to the list settled, with no
// progress window on the screen, within 200) and, for the student lists and the averages,
// progress_still_ms (the longest time in that span in which nothing of the progress moved, the
// window settling after the run's end counted; within 200).

#include "QtBenchMain.h"
#include "progress_shown.h"
#include "reader_client.h"
#include "results_windows.h"
#include "side_by_side.h"

#include "cards/ui/frmSinavSonucBelgeleri.h"
#include "core/Shell.h"
#include "history/ui/frmGecmisSinavlarPuanOrtalama.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/YazmaYetkisi.h"
#include "core/ui/SpreadGrid.h"
#include "lists/ui/FrmExceleBilgiAktar.h"
#include "messaging/ui/frm_SMS_SinavSonuc.h"
#include "reports/ui/frmSinavSonucListeleri.h"
#include "scoring/ui/frmPuanHesaplama.h"

#if __has_include("core/XlsxSayfasi.h")
#include "core/Db.h"
#include "core/Globals.h"
#include "core/HeapSettings.h"
#include "core/KorvenModule.h"
#include "core/SinifListesi.h"
#include "lists/SonucTablosu.h"
#include "scoring/PuanHesabiModule.h"

#include <xlsxwriter.h>
#define KORVEN_HAM_YAZICI 1
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using ResultsWindows::hepsiniIsaretle;
using ResultsWindows::karneSinavinda;
using ResultsWindows::Kutular;
using ResultsWindows::yerlessin;

#ifdef KORVEN_HAM_YAZICI
// The sheet's cells read beforehand, and written with libxlsxwriter alone: the heading row in
// bold, numbers with the format of their decimals, texts as they are.
struct HamSayfa
{
    QStringList basliklar;
    std::vector<int> ondaliklar; // by column from 1; -1 a text
    std::vector<QList<SonucTablosu::Hucre>> satirlar;

    bool oku()
    {
        const auto db = KorvenModule::OpenSinavMDB(gSinavID);
        if (!db)
            return false;
        const auto ayarlar = PuanHesabiModule::HesapAyarlariniOku(*db);
        QList<SinifListesi::Sinif> siniflar;
        SonucTablosu::Model model;
        QList<SonucTablosu::Ogrenci> ogrenciler;
        if (!ayarlar || !SinifListesi::Oku(*db, siniflar)
            || !SonucTablosu::ModeliOku(*db, ayarlar->sinavTuru, ayarlar->kitapcikSayisi, model)
            || !SonucTablosu::OgrencileriOku(*db, siniflar, ogrenciler))
            return false;
        SonucTablosu::Sirala(ogrenciler, false, SonucSiralama::Numara);
        basliklar = SonucTablosu::Basliklar(model);
        ondaliklar.assign(size_t(model.kolonSayisi()) + 1, -1);
        for (int c = 1; c <= model.kolonSayisi(); ++c)
            if (const SonucTablosu::KolonBicimi b = SonucTablosu::Bicim(model, c); b.sayi)
                ondaliklar[size_t(c)] = b.ondalik;
        satirlar.resize(size_t(ogrenciler.size()));
        for (qsizetype i = 0; i < ogrenciler.size(); ++i)
            if (!SonucTablosu::SatirOku(*db, model, ogrenciler[i], satirlar[size_t(i)]))
                return false;
        return true;
    }

    bool yaz(const QString &yol) const
    {
        lxw_workbook *wb = workbook_new(yol.toLocal8Bit().constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, "KORVEN");
        lxw_format *kalin = workbook_add_format(wb);
        format_set_bold(kalin);
        std::vector<lxw_format *> bicimler;
        for (const char *desen : {"0", "0.0", "0.00", "0.000"}) {
            bicimler.push_back(workbook_add_format(wb));
            format_set_num_format(bicimler.back(), desen);
        }
        for (qsizetype c = 0; c < basliklar.size(); ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), basliklar[c].toUtf8().constData(), kalin);
        for (size_t r = 0; r < satirlar.size(); ++r) {
            const QList<SonucTablosu::Hucre> &satir = satirlar[r];
            for (qsizetype c = 1; c < satir.size(); ++c) {
                const SonucTablosu::Hucre &h = satir[c];
                if (h.tur == SonucTablosu::Hucre::Sayi)
                    worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c - 1), h.sayi,
                                           bicimler[size_t(ondaliklar[size_t(c)])]);
                else if (h.tur == SonucTablosu::Hucre::Metin)
                    worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c - 1),
                                           h.metin.toUtf8().constData(), nullptr);
            }
        }
        return workbook_close(wb) == LXW_NO_ERROR;
    }
};
#endif

void BM_ExcelAktarimi(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &klasor) {
        FrmExceleBilgiAktar w;
        w.show();
        QApplication::processEvents();
        const QString yol = klasor.filePath(QStringLiteral("sonuclar.xlsx"));
        int acilan = 0;
        Shell::setHandler([&](const Shell::Request &) {
            ++acilan;
            return true;
        });
        IlerlemeGorunusu ilerleme;
        OkuyucuBeklemeleri beklemeler;
        YanYana turlar;
#ifdef KORVEN_HAM_YAZICI
        HamSayfa ham;
        if (!ham.oku()) {
            state.SkipWithError("the cells could not be read");
            return;
        }
        const QString hamYol = klasor.filePath(QStringLiteral("ham.xlsx"));
#endif
        IlerlemeBosluklari bosluklar;
        const auto aktar = [&] {
            FileDialogs::setNextSaveFile(yol);
            bosluklar.olc([&] { ilerleme.olc([&] { beklemeler.olc(&w, [&] { w.CmdExcel->click(); }); }); });
        };
#ifdef KORVEN_HAM_YAZICI
        // A process's heap grows at its first round, whichever of the two goes first (about a
        // third more time for the export or the raw writer alike): one round of both, untimed
        // beside each other, so the timed rounds compare like with like. Its press still counts
        // for the progress window and a reader's waits.
        aktar();
        if (!ham.yaz(hamYol)) {
            state.SkipWithError("the raw writer failed");
            return;
        }
        HeapSettings::giveBack();
#endif
        for (auto _ : state) {
            QFile::remove(yol);
            const int once = acilan;
#ifdef KORVEN_HAM_YAZICI
            bool yazildi = true;
            // The raw writer frees its cells on the window thread and leaves their blocks for the
            // heap to sort at the next larger one asked for, which would be the next export's
            // press: they go back between the two, untimed, as the export's own go back with its
            // sheet.
            turlar.tur(
                aktar, [&] { yazildi = ham.yaz(hamYol); }, [] { HeapSettings::giveBack(); });
            if (!yazildi) {
                state.SkipWithError("the raw writer failed");
                return;
            }
#else
            aktar();
#endif
            QApplication::processEvents();
            if (acilan != once + 1 || !QFile::exists(yol) || kutular.sayi != 0) {
                state.SkipWithError("the file was not written");
                return;
            }
        }
        state.counters["file_mb"] = double(QFileInfo(yol).size()) / 1e6;
        turlar.yaz(state, "export", "raw", "ratio");
        beklemeler.yaz(state);
        ilerleme.yaz(state, "progress");
        bosluklar.yaz(state, "progress");
        Shell::setHandler({});
    });
}

void BM_PuanHesaplama(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &) {
        frmPuanHesaplama w;
        YazmaYetkisi::Ver(&w, true);
        w.show();
        yerlessin();
        IlerlemeGorunusu ilerleme;
        IlerlemeBosluklari bosluklar;
        OkuyucuBeklemeleri beklemeler;
        for (auto _ : state) {
            const int once = kutular.sayi;
            bosluklar.olc([&] { ilerleme.olc([&] { beklemeler.olc(&w, [&] { w.cmdHesapla->click(); }); }); });
            if (kutular.sayi != once + 1 || w.sprBilgiler->MaxRows() != int(state.range(0))) {
                state.SkipWithError("the run did not end with its box and its list");
                return;
            }
            yerlessin();
        }
        beklemeler.yaz(state);
        ilerleme.yaz(state, "progress");
        bosluklar.yaz(state, "progress");
    });
}

// A press of `dugme` in `w` that lists the exam's students, timed until the window has settled,
// round after round; `listelendi` says whether the round listed them (every box counted too).
template <class Listelendi>
void listeAdimi(benchmark::State &state, QWidget &w, QAbstractButton *dugme, const Kutular &kutular,
                Listelendi &&listelendi)
{
    IlerlemeGorunusu ilerleme;
    IlerlemeBosluklari bosluklar;
    IlerlemeDuraklari duraklar;
    OkuyucuBeklemeleri beklemeler;
    for (auto _ : state) {
        duraklar.olc([&] {
            bosluklar.olc([&] {
                ilerleme.olc([&] {
                    beklemeler.olc(&w, [&] {
                        dugme->click();
                        yerlessin();
                    });
                });
            });
        });
        if (!listelendi() || kutular.sayi != 0) {
            state.SkipWithError("the students were not listed");
            return;
        }
    }
    beklemeler.yaz(state);
    ilerleme.yaz(state, "progress");
    bosluklar.yaz(state, "progress");
    duraklar.yaz(state, "progress");
}

void BM_SmsOgrenciGetir(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &) {
        frm_SMS_SinavSonuc w(nullptr);
        w.show();
        hepsiniIsaretle(w.spr1, 1);
        QApplication::processEvents();
        listeAdimi(state, w, w.Command5, kutular, [&] {
            return w.SprOgrenci->MaxRows() == int(state.range(0)) && !w.mesajtxt->toPlainText().isEmpty();
        });
    });
}

void BM_SonucBelgeleriOgrencileri(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &) {
        frmSinavSonucBelgeleri w;
        w.show();
        QApplication::processEvents();
        listeAdimi(state, w, w.CmdGoster, kutular, [] { return true; });
    });
}

void BM_SonucListeleriGoster(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &) {
        frmSinavSonucListeleri w(nullptr);
        w.show();
        QApplication::processEvents();
        hepsiniIsaretle(w.SpSinif, 1);
        listeAdimi(state, w, w.CmdGoster, kutular,
                   [&] { return w.SpOgrenci->MaxRows() == int(state.range(0)); });
    });
}

void BM_OrtalamaHesapla(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &) {
        frmGecmisSinavlarPuanOrtalama w;
        w.show();
        yerlessin();
        // The exam itself (the active one, listed first) and every class.
        w.SpSinavlar->SetText(1, 4, QStringLiteral("1"));
        hepsiniIsaretle(w.SpSinif, 1);
        w.OpOrtalamaPuan->setChecked(true);
        IlerlemeGorunusu ilerleme;
        IlerlemeBosluklari bosluklar;
        IlerlemeDuraklari duraklar;
        OkuyucuBeklemeleri beklemeler;
        double toplamMs = 0;
        for (auto _ : state) {
            const int once = kutular.sayi;
            QElapsedTimer saat;
            saat.start();
            duraklar.olc([&] {
                bosluklar.olc(
                    [&] { ilerleme.olc([&] { beklemeler.olc(&w, [&] { w.cmdHesapla->click(); }); }); });
            });
            toplamMs += saat.nsecsElapsed() / 1e6;
            if (kutular.sayi != once + 1 || w.SpOgrenci->MaxRows() != int(state.range(0))) {
                state.SkipWithError("the run did not end with its box and its table");
                return;
            }
            yerlessin();
        }
        state.counters["run_ms"] = toplamMs / double(state.iterations());
        beklemeler.yaz(state);
        ilerleme.yaz(state, "progress");
        bosluklar.yaz(state, "progress");
        duraklar.yaz(state, "progress");
    });
}

} // namespace

BENCHMARK(BM_ExcelAktarimi)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PuanHesaplama)->Arg(20000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmsOgrenciGetir)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SonucBelgeleriOgrencileri)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SonucListeleriGoster)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrtalamaHesapla)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return qtBenchMain<QApplication>(argc, argv);
}
