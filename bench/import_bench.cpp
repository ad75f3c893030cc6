// The transfer run on reader files in the standard YGS layout (identity number, class, branch,
// number, name, booklet and four subjects of 40 questions), imported into a fresh exam:
// reading, checking every line, and writing students and answer rows in one transaction.
//
// BM_ImportAgainstRawInsert: 100 000 lines, and in the same iteration the same rows (student
// values and answer strings taken from the file beforehand) inserted straight into a fresh
// exam with prepared statements in one transaction, the least SQLite needs. The counters
// import_s and raw_insert_s are the two times, ratio the first over the second. In the same
// iteration again the plain import of the file (SadeAktarim, the engine's own limit: bytes read in
// large blocks, the fixed columns cut by their offsets and bound as UTF-8 to statements prepared on
// a bare SQLite connection, in one transaction, nothing of the program's import; raw_import_s,
// ratio_import the import's time over it). The processor time of the import and of the plain
// import (user and system) are import_cpu_s and raw_import_cpu_s, cpu_ratio_import the first over
// the second. After each round the bench checks that the import and the plain import stored the
// same rows, value for value.
//
// BM_ImportAsTheOfficerWaits: the same 100 000 lines as the wizard runs them, from the first
// reading of the file to its closing box (DataAktarimi::Aktar: the look at what scoring reads
// before and after the run, every pass over the file, the writing, and the closing box's text),
// beside the plain import of the same file in the same iteration, each first every other round
// (wait_s, raw_import_s, ratio_wait; processor time wait_cpu_s, raw_import_cpu_s,
// cpu_ratio_wait; the rounds' median, least and greatest ratio as *_median, *_min, *_max).
//
// BM_Import1M: 1 000 000 lines; the counter peak_rss_mb is the process's peak resident memory
// (it runs first, so no other benchmark's peak is counted).

#include "core/Cp1254.h"
#include "core/Db.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "import/DataAktarimi.h"
#include "import/DatSatiri.h"
#include "import/OptikDuzen.h"
#include "scoring/SqlAdimi.h"
#include "import_lines.h"
#include "side_by_side.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ImportLines::dosyaYaz;

bool sinavHazirla(Db &db, const QString &yol)
{
    QFile::remove(yol);
    if (!db.open(yol, Db::OpenMode::ReadWriteCreate) || !Schema::createExamTables(db)
        || !Schema::createExamActivationTables(db) || !KorvenModule::VarsayilanOptikFormlar(db, 1))
        return false;
    for (int d = 1; d <= 4; ++d)
        if (!db.exec(QStringLiteral(
                         "INSERT INTO Dersler (DersID, TestID, DersAd, SoruSayisi) VALUES (?, 1, ?, 40)"),
                     {d, QString::number(d)}))
            return false;
    return true;
}

DataAktarimi::Istek istekYap(const QList<OptikDuzen::Satir> &duzen, const QString &dosya)
{
    DataAktarimi::Istek istek;
    istek.duzen = duzen;
    istek.dosyalar = {{dosya, 0, {}}};
    istek.sinavTuru = 1;
    istek.kitapcikSayisi = 2;
    istek.kurumId = 1;
    // The wizard always asks about booklets the exam does not have.
    istek.kitapcikOnayi = [](const QString &) { return true; };
    return istek;
}

// The baseline: the import's rows, as plain values, inserted the plainest way.
class HamYazici
{
public:
    explicit HamYazici(Db &db)
        : m_db(db)
        , m_e(db.prepare(QStringLiteral("INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube, "
                                        "TCKimlikNo, Cinsiyet, CepTelefon, OkulAd, VeliCepTelefon) VALUES "
                                        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
              db)
        , m_c(db.prepare(
                  QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Dogru, Yanlis, Bos, "
                                 "Net, NetYuzde, Kitapcik, KitapcikYok) VALUES (?, ?, ?, 0, 0, 0, 0, 0, "
                                 "?, ?)")),
              db)
    {}

    void ekle(const DatSatiri::Degerler &d)
    {
        m_e.bagla(1, qint64(1));
        m_e.bagla(2, d.Numara);
        m_e.bagla(3, d.Ad);
        m_e.bagla(4, d.Soyad);
        m_e.bagla(5, d.Sinif);
        m_e.bagla(6, d.Sube);
        m_e.bagla(7, d.TCKimlikNo);
        m_e.bagla(8, d.Cinsiyet);
        m_e.bagla(9, d.CepTelefon);
        m_e.bagla(10, d.OkulAd);
        m_e.bagla(11, d.VeliCepTelefon);
        m_e.calistir();
        const qint64 id = sqlite3_last_insert_rowid(m_db.handle());
        for (const DatSatiri::DersCevabi &cevap : d.cevaplar) {
            m_c.bagla(1, id);
            m_c.bagla(2, qint64(cevap.dersId));
            m_c.bagla(3, cevap.cevaplar);
            m_c.bagla(4, qint64(d.kitapcik));
            m_c.bagla(5, DatSatiri::KitapcikYokDegeri(d.kitapcikYok));
            m_c.calistir();
        }
    }

private:
    Db &m_db;
    SqlAdimi m_e;
    SqlAdimi m_c;
};

bool hamEkle(Db &db, const QList<DatSatiri::Degerler> &satirlar)
{
    Transaction t(db);
    if (!t.isActive())
        return false;
    try {
        HamYazici yazici(db);
        for (const DatSatiri::Degerler &d : satirlar)
            yazici.ekle(d);
    } catch (const std::exception &) {
        return false;
    }
    return t.commit();
}

// The engine's own limit, the plain import: the file's bytes read in large blocks, each line's
// fixed columns (the standard YGS layout's) cut by their offsets and bound as UTF-8 to two
// statements prepared on a bare SQLite connection, in one transaction. Nothing of the program's
// import: it stores what the import stores for these lines by the plainest means (a byte to UTF-8
// through a table, the reader's digits 1 to 6 in a name to Turkish letters, the class letter to its
// level, the branch without blanks), and the bench checks that both leave the same rows.
// Where the plain import cuts a line: the exam layout's columns, taken from its rows before any
// timing (start and end from 1, both included; 0 when the layout has no such field).
struct SadeSutunlar
{
    struct Aralik
    {
        size_t bas = 0, son = 0;
    };
    Aralik tc, sinif, sube, numara, adSoyad, kitapcik, cinsiyet;
    struct Ders
    {
        size_t bas = 0, son = 0;
        int ders = 0;
    };
    std::vector<Ders> dersler;

    explicit SadeSutunlar(const QList<OptikDuzen::Satir> &duzen)
    {
        const std::pair<const char16_t *, Aralik *> adlar[] = {
            {u"TC KİMLİK NO", &tc},   {u"SINIF", &sinif},        {u"ŞUBE", &sube},
            {u"ÖĞRENCİ NO", &numara}, {u"ADI SOYADI", &adSoyad}, {u"KİTAPÇIK", &kitapcik},
            {u"CİNSİYET", &cinsiyet}};
        for (const OptikDuzen::Satir &s : duzen) {
            const Aralik a{size_t(s.baslama.toInt()), size_t(s.bitis.toInt())};
            if (s.dersId > 0)
                dersler.push_back({a.bas, a.son, s.dersId});
            for (const auto &[ad, alan] : adlar)
                if (s.ad == QStringView(ad))
                    *alan = a;
        }
    }
};

class SadeAktarim
{
public:
    explicit SadeAktarim(const SadeSutunlar &sutunlar)
        : m_s(sutunlar)
    {
        tablolariKur();
    }
    ~SadeAktarim() { kapat(); }
    SadeAktarim(const SadeAktarim &) = delete;
    SadeAktarim &operator=(const SadeAktarim &) = delete;

    // Opens the exam and prepares the two statements (before the timing, as the import's Db is).
    bool ac(const QString &sinav)
    {
        kapat();
        if (sqlite3_open_v2(QFile::encodeName(sinav).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK)
            return false;
        return sqlite3_prepare_v2(
                   m_db,
                   "INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo, "
                   "Cinsiyet, CepTelefon, OkulAd, VeliCepTelefon) VALUES (1, ?, ?, ?, ?, ?, ?, ?, "
                   "'', '', '')",
                   -1, &m_ogrenci, nullptr)
                   == SQLITE_OK
               && sqlite3_prepare_v2(
                      m_db,
                      "INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Dogru, Yanlis, Bos, Net, "
                      "NetYuzde, Kitapcik, KitapcikYok) VALUES (?, ?, ?, NULL, NULL, NULL, NULL, "
                      "NULL, ?, ?)",
                      -1, &m_cevap, nullptr)
                      == SQLITE_OK;
    }

    bool aktar(const QString &dosya, int kitapcikSayisi)
    {
        m_kitapcikSayisi = kitapcikSayisi;
        FILE *f = std::fopen(QFile::encodeName(dosya).constData(), "rb");
        if (!f)
            return false;
        bool tamam = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        std::vector<char> tampon(size_t(1) << 20);
        size_t dolu = 0;
        while (tamam) {
            const size_t okunan = std::fread(tampon.data() + dolu, 1, tampon.size() - dolu, f);
            dolu += okunan;
            size_t bas = 0;
            while (tamam) {
                const auto *e = static_cast<const char *>(std::memchr(tampon.data() + bas, '\n', dolu - bas));
                if (!e)
                    break;
                tamam = satir(tampon.data() + bas, size_t(e - tampon.data()) - bas);
                bas = size_t(e - tampon.data()) + 1;
            }
            if (okunan == 0) {
                if (bas < dolu)
                    tamam = tamam && satir(tampon.data() + bas, dolu - bas);
                break;
            }
            std::memmove(tampon.data(), tampon.data() + bas, dolu - bas);
            dolu -= bas;
            if (dolu == tampon.size())
                tampon.resize(tampon.size() * 2);
        }
        tamam = tamam && !std::ferror(f);
        std::fclose(f);
        return sqlite3_exec(m_db, tamam ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK
               && tamam;
    }

private:
    void kapat()
    {
        sqlite3_finalize(m_ogrenci);
        sqlite3_finalize(m_cevap);
        sqlite3_close(m_db);
        m_ogrenci = m_cevap = nullptr;
        m_db = nullptr;
    }

    // Windows-1254 bytes to UTF-8 (the code page itself from core/Cp1254, read once); a name's
    // table turns the reader's digits into Turkish letters and drops apostrophes.
    void tablolariKur()
    {
        char tum[256];
        for (int b = 0; b < 256; ++b)
            tum[b] = char(b);
        const QString harfler = Cp1254::decode(QByteArrayView(tum, 256));
        for (int b = 0; b < 256; ++b) {
            m_utf8[size_t(b)] = QString(harfler.at(b)).toStdString();
            m_ad[size_t(b)] = m_utf8[size_t(b)];
        }
        const char *const rakamlar[] = {"Ç", "Ğ", "İ", "Ö", "Ş", "Ü"};
        for (int r = 0; r < 6; ++r)
            m_ad[size_t('1' + r)] = rakamlar[r];
        m_ad[size_t('\'')].clear();
    }

    static bool ascii(std::string_view v)
    {
        for (const char c : v)
            if (uchar(c) >= 0x80)
                return false;
        return true;
    }

    static std::string_view kirp(std::string_view v)
    {
        while (!v.empty() && v.front() == ' ')
            v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ')
            v.remove_suffix(1);
        return v;
    }

    void metinBagla(sqlite3_stmt *s, int i, std::string_view v, std::string &tampon,
                    const std::array<std::string, 256> &tablo)
    {
        if (tablo.data() == m_utf8.data() && ascii(v)) {
            sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_STATIC);
            return;
        }
        tampon.clear();
        for (const char c : v)
            tampon += tablo[uchar(c)];
        sqlite3_bind_text(s, i, tampon.data(), int(tampon.size()), SQLITE_STATIC);
    }

    bool satir(const char *p, size_t n)
    {
        if (n > 0 && p[n - 1] == '\r')
            --n;
        if (n == 0)
            return true;
        // Columns from 1, both ends included; a line that ends inside gives what it holds.
        const auto alan = [&](SadeSutunlar::Aralik a) {
            return a.bas < 1 || a.bas > n ? std::string_view()
                                          : std::string_view(p + a.bas - 1, std::min(a.son, n) - a.bas + 1);
        };
        qint64 numara = 0;
        for (const char c : alan(m_s.numara))
            if (c >= '0' && c <= '9')
                numara = numara * 10 + (c - '0');
        std::string_view tc = kirp(alan(m_s.tc));
        char numaraMetni[24];
        if (tc.empty()) {
            const auto [son, hata] = std::to_chars(numaraMetni, numaraMetni + sizeof numaraMetni, numara);
            Q_UNUSED(hata);
            tc = std::string_view(numaraMetni, size_t(son - numaraMetni));
        }
        std::string_view sinif = kirp(alan(m_s.sinif));
        if (sinif == "A")
            sinif = "10";
        else if (sinif == "B")
            sinif = "11";
        else if (sinif == "C")
            sinif = "12";
        m_sube.clear();
        for (const char c : alan(m_s.sube))
            if (c != ' ')
                m_sube += c;
        // Given names up to the name's last blank, the surname after it.
        const std::string_view adSoyad = kirp(alan(m_s.adSoyad));
        const size_t bosluk = adSoyad.rfind(' ');
        const std::string_view ad =
            bosluk == std::string_view::npos ? adSoyad : kirp(adSoyad.substr(0, bosluk));
        const std::string_view soyad =
            bosluk == std::string_view::npos ? adSoyad : kirp(adSoyad.substr(bosluk + 1));
        const std::string_view kitapcik = alan(m_s.kitapcik);
        const int harf = kitapcik.empty() ? 0 : kitapcik.front() - 'A' + 1;
        const bool kitapcikVar = harf >= 1 && harf <= m_kitapcikSayisi;

        sqlite3_bind_int64(m_ogrenci, 1, numara);
        metinBagla(m_ogrenci, 2, ad, m_adTampon, m_ad);
        metinBagla(m_ogrenci, 3, soyad, m_soyadTampon, m_ad);
        metinBagla(m_ogrenci, 4, sinif, m_tampon[0], m_utf8);
        metinBagla(m_ogrenci, 5, m_sube, m_tampon[1], m_utf8);
        metinBagla(m_ogrenci, 6, tc, m_tampon[2], m_utf8);
        metinBagla(m_ogrenci, 7, alan(m_s.cinsiyet), m_tampon[3], m_utf8);
        if (sqlite3_step(m_ogrenci) != SQLITE_DONE || sqlite3_reset(m_ogrenci) != SQLITE_OK)
            return false;
        const sqlite3_int64 id = sqlite3_last_insert_rowid(m_db);
        for (const SadeSutunlar::Ders &d : m_s.dersler) {
            std::string_view cevap = alan({d.bas, d.son});
            const size_t uzunluk = d.son - d.bas + 1;
            if (cevap.size() < uzunluk) {
                m_cevapTampon.assign(cevap);
                m_cevapTampon.resize(uzunluk, ' ');
                cevap = m_cevapTampon;
            }
            sqlite3_bind_int64(m_cevap, 1, id);
            sqlite3_bind_int(m_cevap, 2, d.ders);
            metinBagla(m_cevap, 3, cevap, m_tampon[4], m_utf8);
            sqlite3_bind_int(m_cevap, 4, kitapcikVar ? harf : 1);
            sqlite3_bind_int(m_cevap, 5, kitapcikVar ? 0 : -1);
            if (sqlite3_step(m_cevap) != SQLITE_DONE || sqlite3_reset(m_cevap) != SQLITE_OK)
                return false;
        }
        return true;
    }

    const SadeSutunlar &m_s;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_ogrenci = nullptr;
    sqlite3_stmt *m_cevap = nullptr;
    int m_kitapcikSayisi = 1;
    std::array<std::string, 256> m_utf8, m_ad;
    std::string m_adTampon, m_soyadTampon, m_cevapTampon, m_sube;
    std::array<std::string, 5> m_tampon;
};

// Empty when the two exams hold the same students and answer rows, value for value (types too);
// otherwise what differs.
QString ayniSatirlar(const QString &sinav, const QString &sade)
{
    Db db;
    if (!db.open(sinav, Db::OpenMode::ReadOnly)
        || !db.exec(QStringLiteral("ATTACH DATABASE ? AS sade"), {sade}))
        return QStringLiteral("the exams could not be opened");
    const QString ogrenci = QStringLiteral("SELECT OgrenciID, KurumID, Numara, Ad, Soyad, Sinif, Sube, "
                                           "TCKimlikNo, Cinsiyet, CepTelefon, OkulAd, "
                                           "VeliCepTelefon, KagitNumara, KagitTCKimlikNo FROM %1Ogrenciler");
    const QString cevap =
        QStringLiteral("SELECT OgrenciID, DersID, Cevaplar, Dogru, Yanlis, Bos, Net, NetYuzde, "
                       "Kitapcik, KitapcikYok FROM %1Cevaplar");
    for (const QString &sorgu : {ogrenci, cevap}) {
        const QString a = sorgu.arg(QString()), b = sorgu.arg(QStringLiteral("sade."));
        const QVariant fark =
            db.scalar(QStringLiteral("SELECT (SELECT count(*) FROM (") + a + QStringLiteral(" EXCEPT ") + b
                      + QStringLiteral(")) + (SELECT count(*) FROM (") + b + QStringLiteral(" EXCEPT ") + a
                      + QStringLiteral("))"));
        const QVariant sayi =
            db.scalar(QStringLiteral("SELECT (SELECT count(*) FROM (") + a
                      + QStringLiteral(")) - (SELECT count(*) FROM (") + b + QStringLiteral("))"));
        if (!fark.isValid() || fark.toLongLong() != 0 || sayi.toLongLong() != 0)
            return QStringLiteral("the plain import stored other rows: ") + a + QStringLiteral(" differs by ")
                   + fark.toString() + QStringLiteral(" rows");
    }
    return {};
}

// A fresh exam for the plain import, opened on its own connection.
bool sadeHazirla(const QString &yol, SadeAktarim &sade)
{
    {
        Db db;
        if (!sinavHazirla(db, yol))
            return false;
    }
    return sade.ac(yol);
}

void BM_ImportAgainstRawInsert(benchmark::State &state)
{
    constexpr int kSatir = 100000;
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("ygs.dat"));
    if (!dosyaYaz(dosya, kSatir)) {
        state.SkipWithError("the reader file could not be written");
        return;
    }
    const QString sinav = dir.filePath(QStringLiteral("SINAV001.MDB"));
    const QString ham = dir.filePath(QStringLiteral("SINAV002.MDB"));
    const QString hamAktarim = dir.filePath(QStringLiteral("SINAV003.MDB"));
    double importToplam = 0, hamToplam = 0, hamAktarimToplam = 0;
    double importCpu = 0, hamAktarimCpu = 0;
    std::vector<double> turOranlari, turCpuOranlari; // each round's ratio to the plain import
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<Db>();
        auto hdb = std::make_unique<Db>();
        QList<OptikDuzen::Satir> duzen;
        if (!sinavHazirla(*db, sinav) || !sinavHazirla(*hdb, ham)
            || !OptikDuzen::ParametreleriYukle(*db, 1, duzen)) {
            state.SkipWithError("the exam could not be prepared");
            return;
        }
        const SadeSutunlar sutunlar(duzen);
        auto sade = std::make_unique<SadeAktarim>(sutunlar);
        if (!sadeHazirla(hamAktarim, *sade)) {
            state.SkipWithError("the exam could not be prepared");
            return;
        }
        QList<DatSatiri::Degerler> satirlar;
        {
            QStringList metin;
            if (!Cp1254::readLines(dosya, metin)) {
                state.SkipWithError("the reader file could not be read");
                return;
            }
            const OptikDuzen::Duzen d(duzen);
            for (const QString &s : metin)
                satirlar.append(DatSatiri::SatiriCoz(s, d, {1, 2, 0, {}}));
        }
        state.ResumeTiming();

        DataAktarimi::Sonuc sonuc;
        bool hamTamam = false, hamAktarimTamam = false;
        const Olcum import = olc([&] { sonuc = DataAktarimi::Calistir(*db, istekYap(duzen, dosya)); });
        const Olcum ekleme = olc([&] { hamTamam = hamEkle(*hdb, satirlar); });
        const Olcum sadeOlcum = olc([&] { hamAktarimTamam = sade->aktar(dosya, 2); });
        const double importSn = import.sn, importCpuSn = import.cpu, hamSn = ekleme.sn;
        const double hamAktarimSn = sadeOlcum.sn, hamAktarimCpuSn = sadeOlcum.cpu;

        state.PauseTiming();
        if (sonuc.durum != DataAktarimi::Durum::Tamam || sonuc.ogrenci != kSatir || !hamTamam
            || !hamAktarimTamam) {
            state.SkipWithError("the import or the baseline did not complete");
            return;
        }
        sade.reset();
        db.reset();
        if (const QString fark = ayniSatirlar(sinav, hamAktarim); !fark.isEmpty()) {
            state.SkipWithError(fark.toStdString().c_str());
            return;
        }
        importToplam += importSn;
        hamToplam += hamSn;
        hamAktarimToplam += hamAktarimSn;
        importCpu += importCpuSn;
        hamAktarimCpu += hamAktarimCpuSn;
        turOranlari.push_back(importSn / hamAktarimSn);
        turCpuOranlari.push_back(importCpuSn / hamAktarimCpuSn);
        hdb.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["import_s"] = importToplam / n;
    state.counters["raw_insert_s"] = hamToplam / n;
    state.counters["ratio"] = hamToplam > 0 ? importToplam / hamToplam : 0;
    state.counters["raw_import_s"] = hamAktarimToplam / n;
    state.counters["ratio_import"] = hamAktarimToplam > 0 ? importToplam / hamAktarimToplam : 0;
    state.counters["import_cpu_s"] = importCpu / n;
    state.counters["raw_import_cpu_s"] = hamAktarimCpu / n;
    state.counters["cpu_ratio_import"] = hamAktarimCpu > 0 ? importCpu / hamAktarimCpu : 0;
    oranlariYaz(state, "ratio_import", turOranlari);
    oranlariYaz(state, "cpu_ratio_import", turCpuOranlari);
    state.SetItemsProcessed(state.iterations() * kSatir);
}

void BM_ImportAsTheOfficerWaits(benchmark::State &state)
{
    const int kSatir = int(state.range(0));
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("ygs.dat"));
    if (!dosyaYaz(dosya, kSatir)) {
        state.SkipWithError("the reader file could not be written");
        return;
    }
    const QString sinav = dir.filePath(QStringLiteral("SINAV001.MDB"));
    const QString hamAktarim = dir.filePath(QStringLiteral("SINAV003.MDB"));
    YanYana turlar;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<Db>();
        QList<OptikDuzen::Satir> duzen;
        if (!sinavHazirla(*db, sinav) || !OptikDuzen::ParametreleriYukle(*db, 1, duzen)) {
            state.SkipWithError("the exam could not be prepared");
            return;
        }
        const SadeSutunlar sutunlar(duzen);
        auto sade = std::make_unique<SadeAktarim>(sutunlar);
        if (!sadeHazirla(hamAktarim, *sade)) {
            state.SkipWithError("the exam could not be prepared");
            return;
        }
        state.ResumeTiming();

        // Side by side, each first every other round, so neither always meets a warmer machine.
        DataAktarimi::SihirbazSonucu sonuc;
        QString kapanis;
        bool hamTamam = false;
        turlar.tur(
            [&] {
                sonuc = DataAktarimi::Aktar(*db, istekYap(duzen, dosya));
                kapanis = DataAktarimi::KapanisMetni(sonuc.sonuc);
            },
            [&] { hamTamam = sade->aktar(dosya, 2); });

        state.PauseTiming();
        if (sonuc.sonuc.durum != DataAktarimi::Durum::Tamam || sonuc.sonuc.ogrenci != kSatir
            || !sonuc.hesaplamaSorulsun || kapanis.isEmpty() || !hamTamam) {
            state.SkipWithError("the import or the baseline did not complete");
            return;
        }
        sade.reset();
        db.reset();
        if (const QString fark = ayniSatirlar(sinav, hamAktarim); !fark.isEmpty()) {
            state.SkipWithError(fark.toStdString().c_str());
            return;
        }
        state.ResumeTiming();
    }
    turlar.yaz(state, "wait", "raw_import", "ratio_wait");
    state.SetItemsProcessed(state.iterations() * kSatir);
}

void BM_Import1M(benchmark::State &state)
{
    constexpr int kSatir = 1000000;
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("ygs1m.dat"));
    if (!dosyaYaz(dosya, kSatir)) {
        state.SkipWithError("the reader file could not be written");
        return;
    }
    const QString sinav = dir.filePath(QStringLiteral("SINAV001.MDB"));
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<Db>();
        QList<OptikDuzen::Satir> duzen;
        if (!sinavHazirla(*db, sinav) || !OptikDuzen::ParametreleriYukle(*db, 1, duzen)) {
            state.SkipWithError("the exam could not be prepared");
            return;
        }
        state.ResumeTiming();
        const DataAktarimi::Sonuc sonuc = DataAktarimi::Calistir(*db, istekYap(duzen, dosya));
        state.PauseTiming();
        if (sonuc.durum != DataAktarimi::Durum::Tamam || sonuc.ogrenci != kSatir) {
            state.SkipWithError("the import did not complete");
            return;
        }
        db.reset();
        QFile::remove(sinav);
        state.ResumeTiming();
    }
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    state.counters["peak_rss_mb"] = double(r.ru_maxrss) / 1024.0;
    state.SetItemsProcessed(state.iterations() * kSatir);
}

} // namespace

// The million lines first, so the peak it reports is its own.
BENCHMARK(BM_Import1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportAgainstRawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportAsTheOfficerWaits)->Unit(benchmark::kMillisecond)->Arg(100000)->Iterations(9);
// One round of 20 000 lines, small enough to count instructions under callgrind (selected with
// --benchmark_filter=BM_ImportAsTheOfficerWaits/20000).
BENCHMARK(BM_ImportAsTheOfficerWaits)->Unit(benchmark::kMillisecond)->Arg(20000)->Iterations(1);

BENCHMARK_MAIN();
