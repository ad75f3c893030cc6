// Averages over the exams of a year: 20 YGS exam files of 2 000 students each (6 score types,
// 12 subjects, 20 classes), every exam and class ticked; average scores and average nets over
// all 20, each with its averaging and sort; the average scores once more under the name key
// (every student's own name, one pair of namesakes in every hundred).
//
// A course's year as the officer has it (BM_OrtalamaPuanKurs): 8 exams of some 2 550 students
// out of 3 000, each student missing from about one exam in seven, names in Turkish letters
// (one or two first names), in every exam one name in ten typed in capitals and one in ten
// without Turkish letters, one surname in fifty blank, one identity number in twenty missing,
// namesakes as they come; average scores sorted by class and name. Both keys, without a progress
// window (pencere 0) and with the progress window (1).

#include "QtBenchMain.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "core/SpreadModel.h"
#include "history/PuanOrtalama.h"
#include "core/RunProgress.h"
#include "core/ui/IslemIlerlemesi.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// The year goes into both the file path each exam is written under and the Sinav entry that asks
// for it, so the two must stay the same value.
constexpr int kYil = 2011;
constexpr int kSinavlar = 20;
constexpr int kOgrenciler = 2000;
// These ids serve three times: as the Cevaplar rows written for a student, as the lessons asked of
// the net average, and as the source of its column codes. Twelve ids for 2000 students make 24000
// answer rows an exam.
const QList<int> kDersler{1, 2, 201, 202, 203, 3, 301, 302, 4, 401, 402, 403};

// A progress that shows nothing and never asks to stop, so a run goes to its end and its time
// holds no window work.
class SessizIlerleme : public RunProgress
{
public:
    void begin(const QString &, const QString &, int) override {}
    void setDone(int) override {}
    bool stopRequested() const override { return false; }
    void end() override {}
};

// A random score of each of the six score types for the student.
bool puanlariYaz(Db &db, int ogrenciID, std::mt19937 &rng)
{
    // A draw modulo 400000, divided by 1000 and added to 100, gives scores from 100.000 to
    // 499.999; a remainder of 250500 becomes 350.5. The first failed insert ends the loop with
    // false, which the exam writers pass on.
    for (int t = 1; t <= 6; ++t)
        if (!db.exec(QStringLiteral("INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, ?, ?)"),
                     {ogrenciID, t, 100.0 + double(rng() % 400000) / 1000.0}))
            return false;
    return true;
}

// Every class of grades 9-12, branches A-E, the six score types and every student ticked.
void siniflarVePuanTipleri(PuanOrtalama::Girdi &girdi)
{
    // The 4 grades by 5 branches must cover the classes the exam writers hand out (9 to 12, A to
    // E), or students would fall outside the ticked classes.
    for (int s = 9; s <= 12; ++s)
        for (int b = 0; b < 5; ++b)
            girdi.siniflar.append(SinifListesi::Sinif{QString::number(s), QString(QChar(u'A' + b)), 0});
    girdi.puanTipleri = {1, 2, 3, 4, 5, 6};
    girdi.tumOgrenciler = [] { return true; };
}

// Writes one exam file: the schema first, then all rows inside a single write call. Student s has
// the same number, name, class and identity number in every exam, so either key can join the
// exams; only scores and answers are drawn.
bool sinavYaz(int sinavID, std::mt19937 &rng)
{
    Db db;
    if (!db.open(KorvenModule::SinavMDBYolu(sinavID, kYil), Db::OpenMode::ReadWriteCreate)
        || !Schema::createExamTables(db))
        return false;
    return db.write([&] {
        for (int s = 1; s <= kOgrenciler; ++s) {
            // Student 1 is named Ad2 and student 101 Ad102, the name of the next student, which
            // makes one pair of namesakes a hundred; their identity numbers still differ. Grade
            // and branch run through all 20 classes every 20 students: s = 5 gives grade 10 (9 + 5
            // % 4) and branch B ((5 / 4) % 5 = 1), so a class holds 100 students.
            if (!db.exec(QStringLiteral("INSERT INTO Ogrenciler (OgrenciID, Numara, Ad, Soyad, Sinif, Sube, "
                                        "TCKimlikNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {s, s, QStringLiteral("Ad%1").arg(s % 100 == 1 ? s + 1 : s), QStringLiteral("Soyad"),
                          QString::number(9 + s % 4), QString(QChar(u'A' + (s / 4) % 5)),
                          QString::number(10000000000LL + s)}))
                return false;
            if (!puanlariYaz(db, s, rng))
                return false;
            for (int d : kDersler) {
                const int dogru = int(rng() % 30);
                const int yanlis = int(rng() % 10);
                // Four wrong answers take away one right one: 20 right and 6 wrong give 18.5. The
                // divisor is a double so that quarters survive, and the net can go below zero (0
                // right, 9 wrong: -2.25).
                if (!db.exec(QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Yanlis, Net) "
                                            "VALUES (?, ?, ?, ?, ?)"),
                             {s, d, dogru, yanlis, dogru - yanlis / 4.0}))
                    return false;
            }
        }
        return true;
    });
}

// The generated year, built whole in the constructor and shared by the score and net benches. The
// temporary folder is a member because its files must last as long as the benches read them.
struct Yil
{
    QTemporaryDir klasor;
    PuanOrtalama::Girdi girdi;
    QStringList kodlar;
    bool hazir = false;

    Yil()
    {
        gProgramYolu = klasor.path();
        // One generator with a fixed seed runs through all exams, so every run measures the same
        // data. An added or removed draw shifts all the values after it.
        std::mt19937 rng(11);
        for (int id = 1; id <= kSinavlar; ++id) {
            if (!sinavYaz(id, rng))
                return;
            // An exam enters the list only after its file is written; a failure returns early and
            // leaves hazir false, on which the benches skip.
            girdi.sinavlar.append(PuanOrtalama::Sinav{kYil, QStringLiteral("Deneme %1").arg(id), {}, id});
        }
        siniflarVePuanTipleri(girdi);
        girdi.dersler = kDersler;
        girdi.esleme = [] { return PuanOrtalama::Esleme::TcKimlik; };
        // The codes follow the order of kDersler (D1, D2, D201 and so on), one for each lesson in
        // girdi.dersler.
        for (int d : kDersler)
            kodlar << QStringLiteral("D%1").arg(d);
        hazir = true;
    }
};

Yil &yil()
{
    // Built at the first call and kept, so the exams are written once for all runs. The benches
    // call this before their timed loop, which keeps the building out of the figures.
    static Yil y;
    return y;
}

void BM_OrtalamaPuan(benchmark::State &state)
{
    Yil &y = yil();
    // The key is captured by value because the function stays in the shared girdi after this run
    // and its state are gone.
    y.girdi.esleme = [esleme = PuanOrtalama::Esleme(state.range(0))] { return esleme; };
    if (!y.hazir) {
        state.SkipWithError("could not build the exams");
        return;
    }
    SessizIlerleme ilerleme;
    // The same table takes the result of every round, and the row counter after the loop tells the
    // last round's size.
    SpreadModel g;
    for (auto _ : state) {
        PuanOrtalama::OrtalamaPuanHesapla(y.girdi, ilerleme, g);
        PuanOrtalama::PuanListesiniSirala(
            g, PuanOrtalama::Siralama{true, PuanOrtalama::SiraSecenegi::Puan, 1, 0});
        benchmark::DoNotOptimize(g.MaxRows());
    }
    state.counters["rows"] = g.MaxRows();
}
BENCHMARK(BM_OrtalamaPuan)
    ->ArgName("esleme")
    ->Arg(int(PuanOrtalama::Esleme::TcKimlik))
    ->Arg(int(PuanOrtalama::Esleme::AdSoyad))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_OrtalamaNet(benchmark::State &state)
{
    Yil &y = yil();
    if (!y.hazir) {
        state.SkipWithError("could not build the exams");
        return;
    }
    // The input is shared with BM_OrtalamaPuan, which leaves its last key in it, so the key is set
    // again here.
    y.girdi.esleme = [] { return PuanOrtalama::Esleme::TcKimlik; };
    SessizIlerleme ilerleme;
    SpreadModel g;
    for (auto _ : state) {
        PuanOrtalama::OrtalamaNetHesapla(y.girdi, y.kodlar, ilerleme, g);
        PuanOrtalama::NetListesiniSirala(
            g, PuanOrtalama::Siralama{false, PuanOrtalama::SiraSecenegi::Net, 0, 1});
        benchmark::DoNotOptimize(g.MaxRows());
    }
    state.counters["rows"] = g.MaxRows();
}
BENCHMARK(BM_OrtalamaNet)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- A course's year ---------------------------------------------------------------------------

constexpr int kKursSinavlar = 8;
constexpr int kKursOgrenciler = 3000;

// The strings are read up to their terminating zero by QString::fromUtf16, and the draws take the
// length from std::size, so a list can grow without other edits, though the drawn students then
// change.
const char16_t *const kAdlar[] = {
    u"Ali",     u"Ayşe",  u"Mehmet", u"Şule",  u"İsmail", u"Çağla", u"Gökhan", u"Ömer", u"Ümit",  u"Işıl",
    u"Zeynep",  u"Emre",  u"Büşra",  u"Oğuz",  u"Selin",  u"Burak", u"Elif",   u"Can",  u"Deniz", u"Ece",
    u"Hüseyin", u"Irmak", u"Kerem",  u"Merve", u"Nur",    u"Özge",  u"Pınar",  u"Rıza", u"Sinan", u"Tuğba"};
const char16_t *const kSoyadlar[] = {
    u"Yılmaz", u"Kaya",    u"Demir",  u"Şahin",  u"Çelik", u"Yıldız", u"Yıldırım", u"Öztürk",
    u"Aydın",  u"Özdemir", u"Arslan", u"Doğan",  u"Kılıç", u"Aslan",  u"Çetin",    u"Kara",
    u"Koç",    u"Kurt",    u"Özkan",  u"Şimşek", u"Polat", u"Öz",     u"Güneş",    u"Erdoğan",
    u"Akın",   u"Bulut",   u"Tekin",  u"Ünal",   u"Işık",  u"Uçar",   u"Gür",      u"Sarı",
    u"Ateş",   u"Başaran", u"Taş",    u"Eren",   u"Aksoy", u"Türk",   u"Kalkan",   u"Ekinci"};

// Capitals by the Turkish rule (i → İ, ı → I).
QString buyukHarf(const QString &s)
{
    // QChar::toUpper knows no locale and would turn i into a plain I, hence the case before it:
    // "Elif" becomes "ELİF" and "Işıl" becomes "IŞIL".
    QString o;
    for (QChar c : s)
        o += c == u'i' ? QChar(u'İ') : c == u'ı' ? QChar(u'I') : c.toUpper();
    return o;
}

QString turkceHarfsiz(QString s)
{
    // The two strings are paired by position and must keep equal length, since latin is indexed by
    // the places of turkce. "Çağla" becomes "Cagla".
    const QString turkce = QStringLiteral("çğıöşüÇĞİÖŞÜ");
    const QString latin = QStringLiteral("cgiosuCGIOSU");
    for (int i = 0; i < turkce.size(); ++i)
        s.replace(turkce[i], latin[i]);
    return s;
}

struct KursOgrencisi
{
    QString ad, soyad, sinif, sube;
};

// Writes one exam of the course from the fixed student list. Misspellings and gaps are made on
// copies, so a student starts from the same true name in the next exam.
bool kursSinaviYaz(int sinavID, const QList<KursOgrencisi> &ogrenciler, std::mt19937 &rng)
{
    Db db;
    if (!db.open(KorvenModule::SinavMDBYolu(sinavID, kYil), Db::OpenMode::ReadWriteCreate)
        || !Schema::createExamTables(db))
        return false;
    return db.write([&] {
        int id = 0;
        for (int o = 0; o < ogrenciler.size(); ++o) {
            if (rng() % 100 < 15)
                continue; // away from this exam
            const KursOgrencisi &k = ogrenciler[o];
            QString ad = k.ad, soyad = k.soyad;
            // One draw decides the spelling, so the two variants exclude each other: 0 to 9
            // capitals, 10 to 19 no Turkish letters, 20 to 99 as listed.
            const unsigned yazim = rng() % 100;
            if (yazim < 10) {
                ad = buyukHarf(ad);
                soyad = buyukHarf(soyad);
            } else if (yazim < 20) {
                ad = turkceHarfsiz(ad);
                soyad = turkceHarfsiz(soyad);
            }
            if (rng() % 100 < 2)
                soyad.clear();
            // The number derives from the place in the list, not from the row id, so it stays the
            // student's own across exams: place 3 gives 20000023757. An empty QVariant stands for
            // the missing one.
            const QVariant tc =
                rng() % 100 < 5 ? QVariant() : QVariant(QString::number(20000000000LL + 7919LL * o));
            // Only students present are counted, so the same student can have another OgrenciID in
            // another exam, while Numara (100 + o) stays.
            ++id;
            if (!db.exec(QStringLiteral("INSERT INTO Ogrenciler (OgrenciID, Numara, Ad, Soyad, Sinif, Sube, "
                                        "TCKimlikNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {id, 100 + o, ad, soyad, k.sinif, k.sube, tc}))
                return false;
            if (!puanlariYaz(db, id, rng))
                return false;
        }
        return true;
    });
}

// The course's counterpart of Yil: students are drawn once, then each exam is written from that
// list. hazir turns true only when all exams are written.
struct Kurs
{
    QTemporaryDir klasor;
    PuanOrtalama::Girdi girdi;
    bool hazir = false;

    Kurs()
    {
        gProgramYolu = klasor.path();
        std::mt19937 rng(23);
        QList<KursOgrencisi> ogrenciler;
        const auto ad = [&rng] { return QString::fromUtf16(kAdlar[rng() % std::size(kAdlar)]); };
        for (int o = 0; o < kKursOgrenciler; ++o) {
            KursOgrencisi k;
            // An odd draw gives one first name, an even one two, which may be the same name twice.
            k.ad = rng() % 2 ? ad() : ad() + u' ' + ad();
            k.soyad = QString::fromUtf16(kSoyadlar[rng() % std::size(kSoyadlar)]);
            k.sinif = QString::number(9 + rng() % 4);
            k.sube = QString(QChar(u'A' + int(rng() % 5)));
            ogrenciler.append(k);
        }
        for (int id = 1; id <= kKursSinavlar; ++id) {
            if (!kursSinaviYaz(id, ogrenciler, rng))
                return;
            girdi.sinavlar.append(PuanOrtalama::Sinav{kYil, QStringLiteral("Deneme %1").arg(id), {}, id});
        }
        siniflarVePuanTipleri(girdi);
        hazir = true;
    }
};

Kurs &kurs()
{
    static Kurs k;
    return k;
}

void BM_OrtalamaPuanKurs(benchmark::State &state)
{
    Kurs &k = kurs();
    if (!k.hazir) {
        state.SkipWithError("could not build the exams");
        return;
    }
    // Yil and Kurs both set the global folder, but only when first built; setting it before the
    // loop makes this run read the course's files.
    gProgramYolu = k.klasor.path();
    k.girdi.esleme = [esleme = PuanOrtalama::Esleme(state.range(0))] { return esleme; };
    SpreadModel g;
    for (auto _ : state) {
        // The progress is made and destroyed inside the loop, so the cost of opening and closing
        // the window counts in the time.
        std::unique_ptr<RunProgress> ilerleme;
        if (state.range(1) == 0)
            ilerleme = std::make_unique<SessizIlerleme>();
        else
            ilerleme = std::make_unique<IslemIlerlemesi>();
        PuanOrtalama::OrtalamaPuanHesapla(k.girdi, *ilerleme, g);
        PuanOrtalama::PuanListesiniSirala(
            g, PuanOrtalama::Siralama{true, PuanOrtalama::SiraSecenegi::OgrenciAd, 0, 0});
        benchmark::DoNotOptimize(g.MaxRows());
    }
    state.counters["rows"] = g.MaxRows();
}
// The product gives four runs, both keys with and without the window, of one round each.
BENCHMARK(BM_OrtalamaPuanKurs)
    ->ArgNames({"esleme", "pencere"})
    ->ArgsProduct({{int(PuanOrtalama::Esleme::TcKimlik), int(PuanOrtalama::Esleme::AdSoyad)}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // The progress window needs a full QApplication; a QCoreApplication could not show it.
    return qtBenchMain<QApplication>(argc, argv);
}
