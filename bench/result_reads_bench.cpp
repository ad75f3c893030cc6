// The presses that read every stored result of an exam again after a commit (its state and the
// digest of its results, a whole school's rows), in the real windows on a generated scored exam
// (cards_exam.h), with a reader's client asking every 10 ms (reader_client.h) and the
// accessibility on. Before every round another commit changes nothing a result rests on (the
// file's user version), so each press reads the results afresh, as the first press after another
// desk's commit does. Runs offscreen.
//   BM_OrtalamaHesapla/20000, /100000: "Hesapla" of "Yapılan Sınavların Ortalamalarına Göre
//     Karşılaştırma" (the exam and every class ticked, average scores) until its closing box.
//   BM_GecmisSinavHesapla/20000, /100000: "Hesapla" of "Geçmiş Sınavların Karşılaştırılması-Öğrenci"
//     (the first student of the first class) until the press has returned.
//   BM_SmsGonderDenetimi/20000, /100000: "SMS Gönder" of the results SMS window (every class's
//     students got, the first ticked) until the send window or its refusal comes.
// Counters: progress_ms, the longest time from a press to a progress window on the screen (within
// 200; progress_none, the presses that showed none); progress_still_ms, the longest time in which
// nothing of the progress moved (progress_shown.h: within 200); result_ms, the mean time from the press to
// its result; wait_max_ms, the longest any call of the client waited over every round (within 250); calls,
// answered per round.

#include "QtBenchMain.h"
#include "progress_shown.h"
#include "reader_client.h"
#include "results_windows.h"

#include "core/KorvenModule.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "history/ui/frmGecmisSinavlar.h"
#include "history/ui/frmGecmisSinavlarPuanOrtalama.h"
#include "messaging/ui/frm_SMS_SinavSonuc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

using ResultsWindows::hepsiniIsaretle;
using ResultsWindows::karneSinavinda;
using ResultsWindows::Kutular;
using ResultsWindows::yerlessin;

// A commit that changes nothing a result rests on: the press reads the results afresh.
bool baskaBirYazim()
{
    static int surum = 0;
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    return db && db->exec(QStringLiteral("PRAGMA user_version = %1").arg(++surum));
}

// Rounds of `bas` (a press on `pencere`), each after another commit, timed from the press to
// `sonuc` (the time it noted, in ms from the press; < 0 when the press came to none).
template <class Bas>
void turlar(benchmark::State &state, QWidget *pencere, QElapsedTimer &saat, double &sonuc, Bas &&bas)
{
    IlerlemeGorunusu ilerleme;
    IlerlemeDuraklari duraklar;
    OkuyucuBeklemeleri beklemeler;
    double toplamMs = 0;
    bool tamam = true;
    for (auto _ : state) {
        state.PauseTiming();
        tamam = baskaBirYazim() && tamam;
        yerlessin();
        state.ResumeTiming();
        sonuc = -1;
        duraklar.olc([&] {
            ilerleme.olc([&] {
                beklemeler.olc(pencere, [&] {
                    saat.start();
                    bas();
                    if (sonuc < 0)
                        sonuc = saat.nsecsElapsed() / 1e6;
                });
            });
        });
        toplamMs += sonuc;
    }
    if (!tamam) {
        state.SkipWithError("the exam could not be written");
        return;
    }
    ilerleme.yaz(state, "progress");
    duraklar.yaz(state, "progress");
    state.counters["result_ms"] = toplamMs / double(state.iterations());
    beklemeler.yaz(state);
}

// The time of the first box a press shows, from `saat`'s start, into `sonuc`.
struct KutuSaati
{
    KutuSaati(QElapsedTimer &saat, double &sonuc)
    {
        onceki = setMsgBoxPresenter([&saat, &sonuc](const MsgBoxRequest &) {
            if (sonuc < 0)
                sonuc = saat.nsecsElapsed() / 1e6;
            return int(vb::OK);
        });
    }
    ~KutuSaati() { setMsgBoxPresenter(onceki); }
    KutuSaati(const KutuSaati &) = delete;
    KutuSaati &operator=(const KutuSaati &) = delete;
    MsgBoxPresenter onceki;
};

void BM_OrtalamaHesapla(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &, const QTemporaryDir &) {
        frmGecmisSinavlarPuanOrtalama w;
        w.show();
        w.picSelectAll->click();
        w.picSelectAllSinif->click();
        yerlessin();
        QElapsedTimer saat;
        double sonuc = -1;
        const KutuSaati kutu(saat, sonuc);
        turlar(state, &w, saat, sonuc, [&] { w.cmdHesapla->click(); });
        if (w.SpOgrenci->MaxRows() != int(state.range(0)))
            state.SkipWithError("the averages did not list every student");
    });
}

void BM_GecmisSinavHesapla(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &, const QTemporaryDir &) {
        frmGecmisSinavlar w;
        w.show();
        w.SpSinif->SetText(1, 1, QStringLiteral("1"));
        emit w.SpSinif->ButtonClicked(1, 1, 1);
        yerlessin();
        if (w.SpOgrenci->MaxRows() < 1) {
            state.SkipWithError("no student listed");
            return;
        }
        QElapsedTimer saat;
        double sonuc = -1;
        const KutuSaati kutu(saat, sonuc);
        turlar(state, &w, saat, sonuc, [&] { w.cmdHesapla->click(); });
        if (w.SpPuan->MaxRows() != 1)
            state.SkipWithError("the student's row was not laid");
    });
}

void BM_SmsGonderDenetimi(benchmark::State &state)
{
    karneSinavinda(state, [&](Kutular &kutular, const QTemporaryDir &) {
        frm_SMS_SinavSonuc w(nullptr);
        w.show();
        hepsiniIsaretle(w.spr1, 1);
        w.Command5->click();
        yerlessin();
        if (w.SprOgrenci->MaxRows() != int(state.range(0)) || kutular.sayi != 0) {
            state.SkipWithError("the students were not got");
            return;
        }
        w.SprOgrenci->SetText(1, 1, QStringLiteral("1"));
        QElapsedTimer saat;
        double sonuc = -1;
        const KutuSaati kutu(saat, sonuc);
        const ModalHandler onceki = setModalHandler([&](QDialog *) {
            if (sonuc < 0)
                sonuc = saat.nsecsElapsed() / 1e6;
            return 0;
        });
        turlar(state, &w, saat, sonuc, [&] { w.Command2->click(); });
        setModalHandler(onceki);
        if (w.SprOgrenci->MaxRows() != int(state.range(0)))
            state.SkipWithError("the list was emptied");
    });
}

} // namespace

BENCHMARK(BM_OrtalamaHesapla)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GecmisSinavHesapla)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmsGonderDenetimi)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return qtBenchMain<QApplication>(argc, argv);
}
