// Long runs in their real windows with a screen reader's client asking, against the same runs
// without one, in one program and in the same round (each first every other round). Runs
// offscreen.
//   BM_PuanHesaplaOkuyucuyla/20000, /100000: "Hesapla" of the score screen on a generated exam of
//     that many students (a rerun), from the press to the list laid anew; progress_shown_ms, the
//     longest time from a press to the run's first progress window shown (within 200 ms)
//   BM_PuanHesaplaIlkOkuyucuyla/20000, /100000: the same press at the exam's first scoring (its
//     results deleted before each round, untimed), with the client asking throughout
//   BM_AktarimOkuyucuyla/20000, /100000: the import wizard's run of a reader file of that many lines into
//     its exam, the students deleted first ("Aktarım Başlamadan Önce Tüm Öğrenci Bilgileri
//     Silinsin"), from the press to its closing box
//   BM_AktarimSorulariOkuyucuyla/20000, /100000: the waits around the same run's questions, with the
//     client asking only there: from "Evet" to the wizard's question whether to save its list of
//     files to its second step shown (save_wait_max_ms), and from the run's closing box to its
//     question whether to score (question_wait_max_ms). Each within 500 ms.
// The client (reader_client.h) lives on a thread of its own, as a reader's bus does: every 10 ms
// it queues a call for the window thread and waits for the answer before it asks again.
// Counters: wait_max_ms (the longest any call waited, over every round), calls (answered per
// round), and reader_s, plain_s, ratio (the run with the client over the one
// without) with each round's ratio's median, least and greatest (ratio_median, ...), and the same
// on processor time (cpu_ratio). No call may wait more than 500 ms, and the ratio stays within
// 1.2.

#include "QtBenchMain.h"
#include "import_lines.h"
#include "progress_shown.h"
#include "reader_client.h"
#include "scoring_exam.h"
#include "side_by_side.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"
#include "import/DatListeleri.h"
#include "import/ui/frmDataCevrim.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring/ui/frmPuanHesaplama.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// Every box the runs show is answered at once, as an officer would: OK, Yes, and No to the
// question whether to score after an import (the scoring is timed on its own). Counted.
struct Kutular
{
    int sayi = 0;
    MsgBoxPresenter onceki;
    Kutular()
    {
        onceki = setMsgBoxPresenter([this](const MsgBoxRequest &r) {
            ++sayi;
            if (r.buttons() != vb::YesNo)
                return vb::OK;
            return r.text.contains(QStringLiteral("hesaplanmasını istiyor musunuz")) ? vb::No : vb::Yes;
        });
    }
    ~Kutular() { setMsgBoxPresenter(onceki); }
};

// The program folder with its catalog: the scoring's exam and the import's.
struct Klasor
{
    QTemporaryDir dizin;
    int puanSinavi = 0, aktarimSinavi = 0;
    QString dosya;
    bool hazir = false;
    bool dosyaListede = false;

    Klasor()
    {
        gProgramYolu = dizin.path();
        if (!KorvenModule::OpenSabitMDB() || !KorvenModule::LoadSabitler())
            return;
        Db &ana = *gAnaVeritabani;
        const QVariant sabitId = ana.scalar(QStringLiteral("SELECT SabitID FROM SabitBilgiler LIMIT 1"));
        gYil = ana.scalar(QStringLiteral("SELECT Yil FROM SabitBilgiler LIMIT 1")).toInt();
        for (int *id : {&puanSinavi, &aktarimSinavi}) {
            if (!ana.exec(QStringLiteral("INSERT INTO Sinavlar (SabitID, SinavKod, SinavAd, SinavTarih, "
                                         "SinavTuru) VALUES (?, ?, 'Deneme', '2012-10-01', 1)"),
                          {sabitId, QString::number(id == &puanSinavi ? 1 : 2)}))
                return;
            *id = int(ana.lastInsertId());
        }
        hazir = true;
    }
};

Klasor &klasor()
{
    static Klasor k;
    return k;
}

// The score screen on a generated exam of state.range(0) students, scored once (`puanli`) or never.
template <class F> void puanEkraninda(benchmark::State &state, bool puanli, F &&olc)
{
    const int ogrenciler = int(state.range(0));
    Klasor &k = klasor();
    if (!k.hazir || !KorvenModule::SinavAktifEt(k.puanSinavi)) {
        state.SkipWithError("no program folder");
        return;
    }
    {
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
        if (!db || !ScoringExam::generate(*db, ogrenciler)
            || (puanli && PuanHesabiModule::PuanHesapla(*db) != PuanHesabiModule::RunStatus::Done)) {
            state.SkipWithError("could not build the exam");
            return;
        }
    }
    Kutular kutular;
    frmPuanHesaplama w;
    YazmaYetkisi::Ver(&w, true);
    w.show();
    QCoreApplication::processEvents();
    olc(kutular, w);
}

void BM_PuanHesaplaOkuyucuyla(benchmark::State &state)
{
    puanEkraninda(state, true, [&](Kutular &kutular, frmPuanHesaplama &w) {
        YanYana turlar;
        OkuyucuBeklemeleri beklemeler;
        IlerlemeGorunusu gorunus;
        for (auto _ : state) {
            const int once = kutular.sayi;
            turlar.tur([&] { beklemeler.olc(&w, [&] { gorunus.olc([&] { w.cmdHesapla->click(); }); }); },
                       [&] { gorunus.olc([&] { w.cmdHesapla->click(); }); });
            if (kutular.sayi != once + 2 || w.sprBilgiler->MaxRows() != int(state.range(0))) {
                state.SkipWithError("a run did not end as done");
                return;
            }
        }
        turlar.yaz(state, "reader", "plain", "ratio");
        beklemeler.yaz(state);
        state.counters["progress_shown_ms"] = gorunus.enUzunMs();
    });
}

// An exam's first scoring: every round meets the exam with no results (deleted, untimed).
void BM_PuanHesaplaIlkOkuyucuyla(benchmark::State &state)
{
    puanEkraninda(state, false, [&](Kutular &kutular, frmPuanHesaplama &w) {
        OkuyucuBeklemeleri beklemeler;
        for (auto _ : state) {
            state.PauseTiming();
            {
                std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
                if (!db || !db->write([&] {
                        return db->exec(QStringLiteral("DELETE FROM Cevaplar"))
                               && db->exec(QStringLiteral("DELETE FROM CevaplarAU"))
                               && db->exec(QStringLiteral("DELETE FROM Puanlar"));
                    })) {
                    state.SkipWithError("could not delete the results");
                    return;
                }
            }
            const int once = kutular.sayi;
            state.ResumeTiming();
            beklemeler.olc(&w, [&] { w.cmdHesapla->click(); });
            if (kutular.sayi == once || w.sprBilgiler->MaxRows() != int(state.range(0))) {
                state.SkipWithError("a run did not end as done");
                return;
            }
        }
        beklemeler.yaz(state);
    });
}

// The wizard on the import's exam at its last step, the reader file ticked, every student deleted
// before the run (each round meets the same exam).
std::unique_ptr<frmDataCevrim> sihirbaz()
{
    auto w = std::make_unique<frmDataCevrim>();
    YazmaYetkisi::Ver(w.get(), true);
    w->show();
    w->findChild<SpreadGrid *>(QStringLiteral("sprDatlar"))->SetChecked(1, 13, true);
    w->cmdParametreler_Click();
    w->findChild<QCheckBox *>(QStringLiteral("ChkSil"))->setChecked(true);
    QCoreApplication::processEvents();
    return w;
}

// The import's exam made active, with a reader file of `satirlar` lines in its list of files.
bool aktarimSinavi(benchmark::State &state, int satirlar)
{
    Klasor &k = klasor();
    if (!k.hazir || !KorvenModule::SinavAktifEt(k.aktarimSinavi)) {
        state.SkipWithError("no program folder");
        return false;
    }
    const QString dosya = k.dizin.filePath(QStringLiteral("aktarim.dat"));
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    QList<DatListeleri::Dosya> liste{{0, dosya, {}, 0, false}};
    // Listed once: the wizard refuses a second row of the same file.
    if (!ImportLines::dosyaYaz(dosya, satirlar) || !db
        || (!k.dosyaListede && !DatListeleri::DatDosyalariKaydet(*db, gKurumID, liste))) {
        state.SkipWithError("could not write the file");
        return false;
    }
    k.dosyaListede = true;
    return true;
}

void BM_AktarimOkuyucuyla(benchmark::State &state)
{
    const int satirlar = int(state.range(0));
    if (!aktarimSinavi(state, satirlar))
        return;
    Kutular kutular;
    const auto ogrenciSayisi = [] {
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
        return db ? db->scalar(QStringLiteral("SELECT COUNT(*) FROM Ogrenciler")).toInt() : -1;
    };
    // A first run, so that every round deletes as many students as it writes.
    sihirbaz()->cmdAktarimBaslat_Click();
    YanYana turlar;
    OkuyucuBeklemeleri beklemeler;
    for (auto _ : state) {
        std::unique_ptr<frmDataCevrim> okuyuculu = sihirbaz(), duz = sihirbaz();
        turlar.tur([&] { beklemeler.olc(okuyuculu.get(), [&] { okuyuculu->cmdAktarimBaslat_Click(); }); },
                   [&] { duz->cmdAktarimBaslat_Click(); });
        if (okuyuculu->isVisible() || duz->isVisible() || ogrenciSayisi() != satirlar) {
            state.SkipWithError("a run did not end as done");
            return;
        }
    }
    turlar.yaz(state, "reader", "plain", "ratio");
    beklemeler.yaz(state);
}

// The client asks only between two boxes (or a box and the end of a press); the rest of the run
// is measured above.
void BM_AktarimSorulariOkuyucuyla(benchmark::State &state)
{
    const int satirlar = int(state.range(0));
    if (!aktarimSinavi(state, satirlar))
        return;
    std::unique_ptr<frmDataCevrim> w;
    OkuyucuBeklemeleri kayit, soru;
    int kayitSorusu = 0, kapanis = 0, hesapSorusu = 0;
    const MsgBoxPresenter onceki = setMsgBoxPresenter([&](const MsgBoxRequest &r) {
        if (r.text.contains(QStringLiteral("kaydetmek ister misiniz"))) {
            ++kayitSorusu;
            kayit.basla(w.get());
            return vb::Yes;
        }
        if (r.title == QStringLiteral("Açıklama")) {
            ++kapanis;
            soru.basla(w.get());
            return vb::OK;
        }
        if (r.text.contains(QStringLiteral("hesaplanmasını istiyor musunuz"))) {
            ++hesapSorusu;
            soru.bitir();
            return vb::No;
        }
        return r.buttons() == vb::YesNo ? vb::Yes : vb::OK;
    });
    for (auto _ : state) {
        w = std::make_unique<frmDataCevrim>();
        YazmaYetkisi::Ver(w.get(), true);
        w->show();
        w->findChild<SpreadGrid *>(QStringLiteral("sprDatlar"))->SetChecked(1, 13, true);
        QCoreApplication::processEvents();
        w->cmdParametreler_Click();
        kayit.bitir();
        w->findChild<QCheckBox *>(QStringLiteral("ChkSil"))->setChecked(true);
        w->cmdAktarimBaslat_Click();
        w.reset();
    }
    setMsgBoxPresenter(onceki);
    const int turlar = int(state.iterations());
    if (kayitSorusu != turlar || kapanis != turlar || hesapSorusu != turlar) {
        const std::string neden =
            QStringLiteral("of %1 rounds: %2 save questions, %3 closing boxes, %4 score questions")
                .arg(turlar)
                .arg(kayitSorusu)
                .arg(kapanis)
                .arg(hesapSorusu)
                .toStdString();
        state.SkipWithError(neden.c_str());
    }
    state.counters["save_wait_max_ms"] = kayit.enUzunMs();
    state.counters["question_wait_max_ms"] = soru.enUzunMs();
}

} // namespace

BENCHMARK(BM_PuanHesaplaOkuyucuyla)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PuanHesaplaIlkOkuyucuyla)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AktarimOkuyucuyla)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AktarimSorulariOkuyucuyla)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return qtBenchMain<QApplication>(argc, argv);
}
