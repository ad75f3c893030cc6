// Reading `.xls` workbooks through the reader program: what it writes, what the program makes of
// it, and that a damaged file or a dying, hanging or lying reader is reported, never fatal.

#include "sheets/CalismaKitabi.h"

#include "XlsYazici.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

using namespace Qt::StringLiterals;
using CalismaKitabi::Okuma;
using CalismaKitabi::Sayfa;

namespace {

// Turns a result into its name, so that a failed EXPECT_STREQ prints words instead of a number and
// the damage test can count results by name.
const char *adi(Okuma o)
{
    switch (o) {
    case Okuma::Tamam: return "Tamam";
    case Okuma::Okunamadi: return "Okunamadi";
    case Okuma::Bozuk: return "Bozuk";
    case Okuma::OkuyucuYok: return "OkuyucuYok";
    case Okuma::CokBuyuk: return "CokBuyuk";
    }
    return "?";
}

// A reader program set for one test; the one of the build comes back afterwards.
class OkuyucuDegistir
{
public:
    // The previous program is saved in the initialiser list, before the body replaces it; the
    // other way round the destructor would restore the test's own script.
    OkuyucuDegistir(const QString &program, int sureMs)
        : m_onceki(CalismaKitabi::xlsOkuyucu())
    {
        CalismaKitabi::setXlsOkuyucu(program, sureMs);
    }
    ~OkuyucuDegistir() { CalismaKitabi::setXlsOkuyucu(m_onceki); }
    // A copy would restore the previous program a second time, perhaps while another test script
    // is still set.
    Q_DISABLE_COPY_MOVE(OkuyucuDegistir)

private:
    QString m_onceki;
};

// Truncating lets callers write the same path again and again without remains of a longer earlier
// file. The path is returned so that the call can stand as an argument.
QString dosyaYaz(const QString &path, const QByteArray &bytes, bool calistirilir = false)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // Closing writes out the buffered bytes, and it has to come before a script is run: Linux
    // refuses to execute a file that is still open for writing.
    f.close();
    if (calistirilir)
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    return path;
}

// A key workbook of a few subjects: text, whole and decimal numbers, Turkish letters.
QList<QStringList> anahtarSatirlari()
{
    // One heading row and 3 x 20 rows of data, 61 in all. The A answer cycles with n % 5, so n = 5
    // gives A and n = 7 gives C; row 7 of each subject has the one decimal number, 2.5.
    QList<QStringList> l{{u"Ders"_s, u"Konu"_s, u"A Sıra"_s, u"A Cevap"_s, u"B Sıra"_s, u"B Cevap"_s}};
    const QStringList dersler{u"Türkçe"_s, u"Sosyal Bilgiler"_s, u"Temel Matematik"_s};
    for (int d = 0; d < dersler.size(); ++d)
        for (int n = 1; n <= 20; ++n)
            l.append({dersler[d], u"Konu %1 ığüşöç"_s.arg(n), QString::number(n), u"ABCDE"_s.mid(n % 5, 1),
                      QString::number(21 - n), n == 7 ? u"2.5"_s : u"E"_s});
    return l;
}

// ---- The reader program's output --------------------------------------------------------------

TEST(XlsCiktisi, AWellFormedOutputBecomesTheSheet)
{
    // A cell record holds row and column counted from 0, a kind and a length in bytes, then the
    // content on the next line. The sheet name has 13 letters but length 14, since ı takes two
    // bytes in UTF-8. The last cell is itself a line break, so the length, not the line end, must
    // decide where content stops.
    const QByteArray cikti = "KORVEN-XLS 1\nS 14\nSinavKonular\xC4\xB1\n"
                             "C 0 0 T 4\nDers\nC 0 2 I 2\n12\n"
                             "C 2 1 D 3\n2.5\nC 2 3 D 19\n0.30000000000000004\nC 2 4 T 1\n\n\n"
                             "E\n"_ba;
    Sayfa s;
    ASSERT_TRUE(CalismaKitabi::XlsCiktisiniCoz(cikti, s));
    EXPECT_EQ(s.ad, u"SinavKonuları"_s);
    EXPECT_FALSE(s.csv);
    // Rows and cells between those written are empty; a number reads as a person reads it.
    EXPECT_EQ(s.satirlar, (QList<QStringList>{
                              {u"Ders"_s, u""_s, u"12"_s}, {}, {u""_s, u"2.5"_s, u""_s, u"0.3"_s, u"\n"_s}}));
}

TEST(XlsCiktisi, AnythingButAWholeWellFormedOutputIsRefused)
{
    // A valid beginning that lacks just the end record. The cases built on it add one defect each,
    // so a refusal can be traced to that defect.
    const QByteArray bas = "KORVEN-XLS 1\nS 6\nSheet1\n"_ba;
    const QList<std::pair<const char *, QByteArray>> durumlar = {
        {"nothing", {}},
        {"another first line", "KORVEN-XLS 2\nS 6\nSheet1\nE\n"_ba},
        {"no sheet name", "KORVEN-XLS 1\nE\n"_ba},
        {"sheet name longer than the output", "KORVEN-XLS 1\nS 60\nSheet1\nE\n"_ba},
        {"no end", bas},
        {"cut inside a cell", bas + "C 0 0 T 10\nDers"},
        {"length that does not end at a line end", bas + "C 0 0 T 2\nDers\nE\n"},
        {"negative length", bas + "C 0 0 T -1\n\nE\n"},
        {"length beyond the output", bas + "C 0 0 T 999999999\nx\nE\n"},
        {"row past the last row read", bas + "C 65536 0 T 1\nx\nE\n"},
        {"column past the last column read", bas + "C 0 256 T 1\nx\nE\n"},
        {"a cell twice", bas + "C 1 1 T 1\nx\nC 1 1 T 1\ny\nE\n"},
        {"cells out of order", bas + "C 2 0 T 1\nx\nC 1 5 T 1\ny\nE\n"},
        {"unknown kind", bas + "C 0 0 Z 1\nx\nE\n"},
        {"whole number that is none", bas + "C 0 0 I 3\n1x2\nE\n"},
        {"number that is not finite", bas + "C 0 0 D 3\ninf\nE\n"},
        {"number that is not a number", bas + "C 0 0 D 3\nnan\nE\n"},
        {"a field too many", bas + "C 0 0 T 1 1\nx\nE\n"},
        {"blank inside a number", bas + "C 0 0 T 1 \nx\nE\n"},
        {"anything after the end", bas + "E\nC 0 0 T 1\nx\n"},
    };
    for (const auto &[ad, cikti] : durumlar) {
        Sayfa s;
        // Filled beforehand to show that a refused output also clears what the sheet held, rather
        // than leaving old or half-read content.
        s.ad = u"önce"_s;
        EXPECT_FALSE(CalismaKitabi::XlsCiktisiniCoz(cikti, s)) << ad;
        EXPECT_TRUE(s.ad.isEmpty()) << ad;
        EXPECT_TRUE(s.satirlar.isEmpty()) << ad;
    }
    Sayfa s;
    // The last row and column still accepted, the counterpart of the refused 65536 and 256 above.
    // Output counts from 0 and hucre() from 1, hence 65536 and 256 in the check.
    EXPECT_TRUE(CalismaKitabi::XlsCiktisiniCoz(QByteArray(bas + "C 65535 255 T 1\nx\nE\n"), s));
    EXPECT_EQ(s.hucre(65536, 256), u"x"_s);
}

// ---- The reader program ------------------------------------------------------------------------

TEST(XlsOkuyucu, ReadsAWorkbookAsTheProgramDidInItsOwnProcess)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString yol = dir.filePath(u"Anahtar.xls"_s);
    const QList<QStringList> satirlar = anahtarSatirlari();
    ASSERT_TRUE(XlsYazici::yaz(yol, u"Sayfa1"_s, satirlar));
    Sayfa s;
    ASSERT_EQ(CalismaKitabi::IlkSayfayiOku(yol, s), Okuma::Tamam);
    EXPECT_EQ(s.ad, u"Sayfa1"_s);
    EXPECT_FALSE(s.csv);
    // Cells come back as text, so the numbers of the key must read exactly as they were given: 20
    // as "20" and 2.5 as "2.5".
    EXPECT_EQ(s.satirlar, satirlar);
}

TEST(XlsOkuyucu, AReaderThatDiesHangsLiesOrIsMissingIsReportedNotFatal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString xls = dir.filePath(u"Anahtar.xls"_s);
    ASSERT_TRUE(XlsYazici::yaz(xls, u"Sayfa1"_s, anahtarSatirlari()));
    struct Durum
    {
        const char *ad;
        QByteArray betik;
        Okuma beklenen;
    };
    // Exit code 2 means the file was refused, while a crash, a timeout or exit code 1 counts as
    // Bozuk, even after a whole sheet was written. exec puts sleep and cat in the place of the
    // shell, so stopping the reader stops them too and leaves no child behind.
    const QList<Durum> durumlar = {
        {"killed by a crash", "#!/bin/sh\nkill -SEGV $$\n", Okuma::Bozuk},
        {"aborts", "#!/bin/sh\nkill -ABRT $$\n", Okuma::Bozuk},
        {"never ends", "#!/bin/sh\nexec sleep 60\n", Okuma::Bozuk},
        {"ends without its end record", "#!/bin/sh\nprintf 'KORVEN-XLS 1\\nS 6\\nSheet1\\n'\n", Okuma::Bozuk},
        {"writes a whole sheet but fails", "#!/bin/sh\nprintf 'KORVEN-XLS 1\\nS 6\\nSheet1\\nE\\n'\nexit 1\n",
         Okuma::Bozuk},
        {"writes without end", "#!/bin/sh\nexec cat /dev/zero\n", Okuma::Bozuk},
        {"refuses the file", "#!/bin/sh\nexit 2\n", Okuma::Okunamadi},
        {"reads it", "#!/bin/sh\nprintf 'KORVEN-XLS 1\\nS 6\\nSheet1\\nC 1 0 T 1\\nx\\nE\\n'\n",
         Okuma::Tamam},
    };
    for (const Durum &d : durumlar) {
        const QString betik = dosyaYaz(dir.filePath(u"okuyucu.sh"_s), d.betik, true);
        // Declared inside the loop, so the former reader is back before the next script is
        // written. The 500 ms limit is what ends the script that sleeps.
        const OkuyucuDegistir degistir(betik, 500);
        Sayfa s;
        // Far above the 500 ms limit, to allow for a slow machine, yet below the 60 s sleep, so
        // waiting for that script to finish by itself would fail here.
        const QDeadlineTimer sure(30000);
        EXPECT_STREQ(adi(CalismaKitabi::IlkSayfayiOku(xls, s)), adi(d.beklenen)) << d.ad;
        EXPECT_FALSE(sure.hasExpired()) << d.ad;
        // The script writes its cell at row 1, column 0 counted from 0, which is hucre(2, 1).
        if (d.beklenen == Okuma::Tamam)
            EXPECT_EQ(s.hucre(2, 1), u"x"_s);
        else
            EXPECT_TRUE(s.satirlar.isEmpty() && s.ad.isEmpty()) << d.ad;
    }
    {
        // No file exists at this path. The setter keeps it all the same, and the lack shows up
        // when a workbook is read.
        const OkuyucuDegistir degistir(dir.filePath(u"yok"_s), 500);
        Sayfa s;
        EXPECT_STREQ(adi(CalismaKitabi::IlkSayfayiOku(xls, s)), "OkuyucuYok");
        EXPECT_EQ(CalismaKitabi::xlsOkuyucu(), dir.filePath(u"yok"_s));
        // A .csv key needs no reader program.
        EXPECT_STREQ(adi(CalismaKitabi::IlkSayfayiOku(dosyaYaz(dir.filePath(u"a.csv"_s), "a;b\n"), s)),
                     "Tamam");
    }
}

// Damaged copies of a real workbook: one to four bytes changed, or the file cut short, at places
// chosen by a fixed seed. Each copy either reads or is reported unreadable or broken; the test's
// own process reads every one of them.
TEST(XlsOkuyucu, DamagedWorkbooksReadOrAreReportedBroken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString asil = dir.filePath(u"asil.xls"_s);
    ASSERT_TRUE(XlsYazici::yaz(asil, u"SinavKonulari"_s, anahtarSatirlari()));
    QFile f(asil);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // A workbook of real size is needed for the damage to mean something, and the remainders below
    // would divide by zero on an empty one.
    ASSERT_GT(bytes.size(), 1024);

    const QString yol = dir.filePath(u"bozuk.xls"_s);
    // One changed byte on which FreeXL itself crashes: only the reader dies.
    {
        // The copy shares its data with bytes until the first write detaches it, so the original
        // stays whole for the next damaged copy.
        QByteArray b = bytes;
        b[2996] = char(13);
        dosyaYaz(yol, b);
        Sayfa s;
        EXPECT_STREQ(adi(CalismaKitabi::IlkSayfayiOku(yol, s)), "Bozuk");
    }

    // The standard fixes the sequence of mt19937 for a given seed, so the same workbook is damaged
    // in the same way on each run and a failing i can be repeated.
    std::mt19937 rng(20261212u);
    QMap<QString, int> sonuclar;
    for (int i = 0; i < 200; ++i) {
        QByteArray b = bytes;
        // Holds for i = 19, 39 and so on up to 199: 10 copies are cut, to a length from 0 to one
        // byte less than the whole, and 190 have bytes changed.
        if (i % 20 == 19) {
            b.truncate(qsizetype(rng() % quint32(b.size())));
        } else {
            // Gives 1 to 4 writes. Two may hit the same place, or a byte may receive the value it
            // had, so fewer bytes can differ in the end.
            const int n = 1 + int(rng() % 4);
            for (int k = 0; k < n; ++k)
                b[qsizetype(rng() % quint32(b.size()))] = char(rng() & 0xFF);
        }
        dosyaYaz(yol, b);
        Sayfa s;
        const Okuma o = CalismaKitabi::IlkSayfayiOku(yol, s);
        ++sonuclar[QString::fromLatin1(adi(o))];
        // Stops the test at once: without a reader program no copy would be read, and the
        // remaining rounds would show nothing.
        ASSERT_NE(o, Okuma::OkuyucuYok) << i;
        if (o != Okuma::Tamam) {
            EXPECT_TRUE(s.satirlar.isEmpty()) << i;
            continue;
        }
        // A damaged file can claim any size, so whatever is accepted must still keep within the
        // row and column limits.
        EXPECT_LE(s.satirlar.size(), CalismaKitabi::EN_COK_SATIR) << i;
        for (const QStringList &r : std::as_const(s.satirlar))
            EXPECT_LE(r.size(), CalismaKitabi::EN_COK_SUTUN) << i;
    }
    // Guards the test itself: if all copies read, or none did, the loop would have covered one
    // outcome only. value() gives 0 for a result that did not occur.
    EXPECT_GT(sonuclar.value(u"Tamam"_s), 0);
    EXPECT_GT(sonuclar.value(u"Okunamadi"_s) + sonuclar.value(u"Bozuk"_s), 0);
    std::string ozet;
    for (auto it = sonuclar.cbegin(); it != sonuclar.cend(); ++it)
        ozet += it.key().toStdString() + ": " + std::to_string(it.value()) + "  ";
    // The blank tag has the width of GoogleTest's own, so the tally lines up with the rest of the
    // test output.
    std::cout << "[          ] " << ozet << '\n';
}

} // namespace
