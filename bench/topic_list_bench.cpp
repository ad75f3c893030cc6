// The topic list over several exams ("Göster" of FrmGecmisSivanlarKonuAnalizListesi): the run in
// its window, shown, beside the same run on plain grids without a window, in one program and in
// the same round (each first every other round, so neither always meets a warmer machine), with a
// screen reader on (QAccessible active) or not. Runs offscreen.
//   liste 0: one exam of 300 students, 16 topics ticked (4 800 result rows)
//   liste 1: two exams of 2 000 and 300 students, all 24 topics ticked (55 200 result rows)
//   reader 0/1: a screen reader off or on
// Counters: window_s and plain_s (the rounds' mean waits), window_cpu_s and plain_cpu_s (processor
// time), ratio and cpu_ratio (the window's total over the plain run's) with each round's ratio's
// median, least and greatest (ratio_median, ...).
// The window's wait must stay within 1.2 times the run without it, with or without a reader.
// BM_KonuAnalizListesiOkuyucuIle: the run in its window with a screen reader on, with its
// client asking the window thread every 10 ms (reader_client.h), beside the same run in the
// window without the client. Counters: longest_wait_ms (the longest a call waited, over the
// rounds; must stay within 500), calls, and the side-by-side counters (asked_s, quiet_s, ratio:
// must stay within 1.2).
// BM_KonuAnalizListesiSinavTik/20000, /100000: the tick of a second exam of that many students in
// the window's exam list, the first (as large) ticked before, timed from the tick to the lists
// brought up to it, with a screen reader's client asking meanwhile. Counters: tick_ms (the
// longest tick), wait_max_ms (within 250), calls, progress_ms (from the tick to its progress
// window on the screen, within 200; a tick that showed none counts whole) and progress_none, and
// students (the student list's rows after the tick). close_wait_max_ms: the longest call of the
// client while the window is then closed and goes (its "Kapat"), within 250.
// BM_KonuAnalizListesiSinavCikar/20000, /100000: the tick taken off that second exam again:
// untick_ms (the longest), wait_max_ms and calls, students (the rows left), close_wait_max_ms.

#include "QtBenchMain.h"
#include "progress_shown.h"
#include "reader_client.h"
#include "side_by_side.h"
#include "topic_list_exam.h"

#include "core/DigerSinavlar.h"
#include "core/KorvenModule.h"
#include "core/SpreadModel.h"
#include "core/ui/SpreadGrid.h"
#include "history/GecmisKonuToplami.h"
#include "history/ui/FrmGecmisSivanlarKonuAnalizListesi.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace K = GecmisKonuToplami;

namespace {

// A program folder of generated exams; the one a benchmark uses is the program's while it runs.
struct Klasor
{
    QTemporaryDir dizin;
    bool hazir = false;
    explicit Klasor(const QList<TopicListExam::Sinav> &sinavlar)
    {
        hazir = TopicListExam::programKlasoru(dizin.path(), sinavlar, 24);
    }
    void kullan()
    {
        if (gProgramYolu == dizin.path())
            return;
        KorvenModule::CloseSabitMDB();
        gProgramYolu = dizin.path();
        hazir = hazir && KorvenModule::OpenSabitMDB();
    }
};

// Exams 1 and 2 for the large list, exam 3 for the small one.
Klasor &klasor()
{
    static Klasor k({{1, 2000}, {2, 300}, {3, 300}});
    k.kullan();
    return k;
}

// Two exams (numbers 1 and 2) of `ogrenci` students each.
Klasor &ikiSinav(int ogrenci)
{
    static std::map<int, std::unique_ptr<Klasor>> klasorler;
    std::unique_ptr<Klasor> &k = klasorler[ogrenci];
    if (!k)
        k = std::make_unique<Klasor>(QList<TopicListExam::Sinav>{{1, ogrenci}, {2, ogrenci}});
    k->kullan();
    return *k;
}

QList<int> sinavKodlari(int liste)
{
    return liste == 0 ? QList<int>{3} : QList<int>{1, 2};
}

int konuSayisi(int liste)
{
    return liste == 0 ? 16 : 24;
}

struct Okuyucu
{
    explicit Okuyucu(bool acik) { QAccessible::setActive(acik); }
    ~Okuyucu() { QAccessible::setActive(false); }
};

// The three lists as the window fills them, on plain grids.
struct Listeler
{
    SpreadModel sinavlar, konular, ogrenciler;

    bool doldur(int liste)
    {
        K::SinavKolonlariKur(sinavlar);
        K::KonuKolonlariKur(konular);
        K::OgrenciKolonlariKur(ogrenciler);
        if (!K::SinavlariListele(*gAnaVeritabani, gSinavTuru, sinavlar))
            return false;
        for (int r = 1; r <= sinavlar.MaxRows(); ++r) {
            if (!sinavKodlari(liste).contains(sinavlar.GetText(r, K::SinavSutunKod).toInt()))
                continue;
            sinavlar.SetText(r, K::SinavSutunSec, QStringLiteral("1"));
            if (!K::SinavKonulariniGuncelle(sinavlar, r, konular)
                || !K::SinavOgrencileriniGuncelle(sinavlar, r, ogrenciler, GecmisSinavlar::Anahtar::TCKimlik))
                return false;
            K::KonulariSirala(konular);
        }
        for (int r = 1; r <= konuSayisi(liste) && r <= konular.MaxRows(); ++r)
            konular.SetText(r, K::KonuSutunSec, QStringLiteral("1"));
        ogrenciler.SetText(-1, K::OgrenciSutunSec, QStringLiteral("1"));
        return true;
    }
};

// The window shown, the list's exams and topics ticked as an officer ticks them, its students
// listed.
void pencereyiHazirla(FrmGecmisSivanlarKonuAnalizListesi &f, int liste)
{
    f.show();
    QCoreApplication::processEvents();
    for (int r = 1; r <= f.SpSinavlar->MaxRows(); ++r) {
        if (!sinavKodlari(liste).contains(f.SpSinavlar->GetText(r, K::SinavSutunKod).toInt()))
            continue;
        f.SpSinavlar->SetText(r, K::SinavSutunSec, QStringLiteral("1"));
        emit f.SpSinavlar->ButtonClicked(r, K::SinavSutunSec, 1);
    }
    for (int r = 1; r <= konuSayisi(liste) && r <= f.SpDerslerKonular->MaxRows(); ++r)
        f.SpDerslerKonular->SetText(r, K::KonuSutunSec, QStringLiteral("1"));
    f.Command1->click();
    QCoreApplication::processEvents();
}

void BM_KonuAnalizListesi(benchmark::State &state)
{
    const int liste = int(state.range(0));
    Klasor &k = klasor();
    if (!k.hazir) {
        state.SkipWithError("could not build the exams");
        return;
    }
    Okuyucu okuyucu(state.range(1) != 0);

    // Without the window: the lists filled as the window fills them.
    Listeler l;
    if (!l.doldur(liste)) {
        state.SkipWithError("lists failed");
        return;
    }
    int mesajlar = 0;
    const K::Izleyici izleyici{[](const QString &) {}, [] { return false; },
                               [&mesajlar](const QString &) { ++mesajlar; }};

    // The window, shown, its exams and topics ticked as an officer ticks them.
    FrmGecmisSivanlarKonuAnalizListesi f;
    pencereyiHazirla(f, liste);

    YanYana turlar;
    int pencereSatir = 0, duzSatir = 0;
    for (auto _ : state) {
        SpreadModel sonuc;
        K::SonucKolonlariKur(sonuc);
        DigerSinavlar::Okuma okuma;
        turlar.tur([&] { f.CmdGoster->click(); },
                   [&] {
                       K::Topla(l.sinavlar, l.konular, l.ogrenciler, QStringLiteral("4"), sonuc, izleyici,
                                &okuma);
                   });
        pencereSatir = f.SpYazdir->MaxRows();
        duzSatir = sonuc.MaxRows();
        f.CmdYazdirKapat->click();
        QCoreApplication::processEvents();
        // The window would show a box for either: the run would not be the same.
        if (mesajlar > 0 || !okuma.Metin().isEmpty()) {
            state.SkipWithError("the exams are not read whole");
            return;
        }
        if (pencereSatir != duzSatir) {
            state.SkipWithError("the window and the plain run listed other rows");
            return;
        }
    }
    state.counters["satir"] = duzSatir;
    turlar.yaz(state, "window", "plain", "ratio");
}

void BM_KonuAnalizListesiOkuyucuIle(benchmark::State &state)
{
    const int liste = int(state.range(0));
    Klasor &k = klasor();
    if (!k.hazir) {
        state.SkipWithError("could not build the exams");
        return;
    }
    Okuyucu okuyucu(true);
    FrmGecmisSivanlarKonuAnalizListesi f;
    pencereyiHazirla(f, liste);
    OkuyucuIstemcisi istemci;
    YanYana turlar;
    double enUzun = 0;
    int cagrilar = 0;
    QList<int> satirlar;
    const auto goster = [&] {
        f.CmdGoster->click();
        satirlar.append(f.SpYazdir->MaxRows());
        f.CmdYazdirKapat->click();
        QCoreApplication::processEvents();
    };
    for (auto _ : state) {
        turlar.tur(
            [&] {
                istemci.basla(&f);
                goster();
                istemci.bitir();
                enUzun = std::max(enUzun, istemci.enUzunBeklemeMs());
                cagrilar += istemci.cagriSayisi();
            },
            goster);
    }
    if (satirlar.isEmpty() || satirlar.count(satirlar.front()) != satirlar.size() || satirlar.front() == 0) {
        state.SkipWithError("the runs listed other rows");
        return;
    }
    state.counters["satir"] = satirlar.front();
    state.counters["longest_wait_ms"] = enUzun;
    state.counters["calls"] = cagrilar;
    turlar.yaz(state, "asked", "quiet", "ratio");
}

// The exam row of the window's exam list with exam number `kod`; 0 when none.
int sinavSatiri(FrmGecmisSivanlarKonuAnalizListesi &f, int kod)
{
    for (int r = 1; r <= f.SpSinavlar->MaxRows(); ++r)
        if (f.SpSinavlar->GetText(r, K::SinavSutunKod).toInt() == kod)
            return r;
    return 0;
}

// A tick of the exam's box as an officer ticks it (or takes it off).
void tikle(FrmGecmisSivanlarKonuAnalizListesi &f, int satir, bool tik = true)
{
    f.SpSinavlar->SetText(satir, K::SinavSutunSec, tik ? QStringLiteral("1") : QStringLiteral("0"));
    emit f.SpSinavlar->ButtonClicked(satir, K::SinavSutunSec, 1);
}

// The second exam's box in a window where the first (as large) is ticked: ticked (`cikar` false),
// or, where both are ticked, its tick taken off again.
void ikinciSinavKutusu(benchmark::State &state, bool cikar)
{
    const int ogrenci = int(state.range(0));
    Klasor &k = ikiSinav(ogrenci);
    if (!k.hazir) {
        state.SkipWithError("could not build the exams");
        return;
    }
    Okuyucu okuyucu(true);
    IlerlemeGorunusu ilerleme;
    OkuyucuBeklemeleri beklemeler, kapatma;
    double enUzunMs = 0;
    int satir = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<FrmGecmisSivanlarKonuAnalizListesi>();
        f->show();
        QCoreApplication::processEvents();
        const int birinci = sinavSatiri(*f, 1), ikinci = sinavSatiri(*f, 2);
        if (birinci == 0 || ikinci == 0) {
            state.SkipWithError("the exams are not listed");
            return;
        }
        tikle(*f, birinci);
        if (cikar)
            tikle(*f, ikinci);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer saat;
        saat.start();
        if (cikar)
            beklemeler.olc(f.get(), [&] { tikle(*f, ikinci, false); });
        else
            ilerleme.olc([&] { beklemeler.olc(f.get(), [&] { tikle(*f, ikinci); }); });
        enUzunMs = std::max(enUzunMs, saat.nsecsElapsed() / 1e6);
        state.PauseTiming();
        satir = f->SpOgrenciler->MaxRows();
        // The window closed over both exams' students ("Kapat"), the client asking meanwhile.
        kapatma.olc(f.get(), [&] {
            f->close();
            f.reset();
            QCoreApplication::processEvents();
        });
        state.ResumeTiming();
        if (satir != (cikar ? ogrenci : 2 * ogrenci)) {
            state.SkipWithError(cikar ? "the second exam's students are still listed"
                                      : "the second exam's students were not listed");
            return;
        }
    }
    state.counters[cikar ? "untick_ms" : "tick_ms"] = enUzunMs;
    state.counters["students"] = satir;
    beklemeler.yaz(state);
    state.counters["close_wait_max_ms"] = kapatma.enUzunMs();
    if (!cikar)
        ilerleme.yaz(state, "progress");
}

void BM_KonuAnalizListesiSinavTik(benchmark::State &state)
{
    ikinciSinavKutusu(state, false);
}

// The tick taken off the second exam again, both ticked before: its students leave the list.
void BM_KonuAnalizListesiSinavCikar(benchmark::State &state)
{
    ikinciSinavKutusu(state, true);
}

} // namespace

BENCHMARK(BM_KonuAnalizListesiSinavTik)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KonuAnalizListesiSinavCikar)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KonuAnalizListesiOkuyucuIle)
    ->ArgName("liste")
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KonuAnalizListesi)
    ->ArgNames({"liste", "reader"})
    ->ArgsProduct({{0}, {0, 1}})
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KonuAnalizListesi)
    ->ArgNames({"liste", "reader"})
    ->ArgsProduct({{1}, {0, 1}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return qtBenchMain<QApplication>(argc, argv);
}
