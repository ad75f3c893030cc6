/*
 * Runs the file, folder, INI and program-start helpers against real files in a test folder, and
 * also checks GUID text, error reporting and rotated drawing. A typical test lays out files, calls
 * a helper and then inspects the disk, since several helpers return the same value whether or not
 * they succeeded. Message boxes, the end of the program, program starts and the error presenter
 * are process-wide, so tests put a recorder in place before the call. The shell handler and the
 * presenter are handed back before the results are checked, because their replacements refer to
 * local variables.
 */
#include "core/Clock.h"
#include "core/Cp1254.h"
#include "core/GUID.h"
#include "core/Genel_Ayarlar.h"
#include "core/Rotate.h"
#include "core/GenelModule.h"
#include "core/Shell.h"

#include "MsgBoxScript.h"
#include "ProgramFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Gives the tests that need a folder a suite name of their own. The framework does not allow TEST
// and TEST_F under one suite name, which is why tests without files use GenelModule instead.
class GenelModuleTest : public ProgramFolderTest
{
};

// A chain of folders deeper than a full path may be long: nothing below a certain level can be
// reached by its path, whoever runs the test. Made and removed level by level, relative to
// the level above.
class DerinKlasor
{
public:
    // Goes down by descriptor, so each call passes a single 200-character name and the limit on
    // path length never applies. A failure is not reported: the loop stops, and seviye() tells how
    // far it got.
    DerinKlasor(const QString &kok, int seviye)
        : m_kok(QFile::encodeName(kok).toStdString())
    {
        int fd = ::open(m_kok.c_str(), O_RDONLY | O_DIRECTORY);
        for (int i = 0; i < seviye && fd >= 0; ++i) {
            if (::mkdirat(fd, m_ad.c_str(), 0755) != 0)
                break;
            // The new level has to be opened before its parent is closed, as the name is looked up
            // relative to the parent.
            const int alt = ::openat(fd, m_ad.c_str(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = alt;
            // Counted even if opening the new level failed: the folder exists by then and the
            // destructor has to remove it.
            ++m_seviye;
        }
        if (fd >= 0)
            ::close(fd);
    }
    // Opens the chain again from the top and keeps the descriptors, one more than there are
    // levels, because the way back up cannot use paths either. If a level does not open, the -1 at
    // the end of the list stops the descent and what lies above it is still removed.
    ~DerinKlasor()
    {
        std::vector<int> fds{::open(m_kok.c_str(), O_RDONLY | O_DIRECTORY)};
        for (int i = 0; i < m_seviye && fds.back() >= 0; ++i)
            fds.push_back(::openat(fds.back(), m_ad.c_str(), O_RDONLY | O_DIRECTORY));
        // Deepest first, since a folder must be empty to be removed. With two levels fds holds
        // root, first and second: i = 2 removes the second through fds[1], i = 1 the first through
        // fds[0]. The list has at least one entry, so size() - 1 cannot wrap round.
        for (size_t i = fds.size() - 1; i > 0; --i) {
            if (fds[i] >= 0)
                ::close(fds[i]);
            if (fds[i - 1] >= 0)
                ::unlinkat(fds[i - 1], m_ad.c_str(), AT_REMOVEDIR);
        }
        if (fds.front() >= 0)
            ::close(fds.front());
    }
    // A copy would remove the same chain a second time from its own destructor.
    DerinKlasor(const DerinKlasor &) = delete;
    DerinKlasor &operator=(const DerinKlasor &) = delete;
    // The number of levels really made, which may be less than asked for; a test has to compare it
    // before relying on the depth.
    int seviye() const { return m_seviye; }

private:
    std::string m_kok;
    // Short enough for one file name on common file systems, while 30 levels with their separators
    // come to 6030 characters, beyond the 4096 that Linux accepts in a path.
    std::string m_ad = std::string(200, 'd');
    int m_seviye = 0;
};

// Without the flag a folder does not count as found; with it, both files and folders do. An empty
// path is simply not found.
TEST_F(GenelModuleTest, DosyaVarmi)
{
    writeFile(QStringLiteral("a.txt"), "x");
    QDir().mkpath(path(QStringLiteral("klasor")));
    EXPECT_TRUE(GenelModule::DosyaVarmi(path(QStringLiteral("a.txt"))));
    EXPECT_FALSE(GenelModule::DosyaVarmi(path(QStringLiteral("klasor"))));
    EXPECT_TRUE(GenelModule::DosyaVarmi(path(QStringLiteral("klasor")), true));
    EXPECT_TRUE(GenelModule::DosyaVarmi(path(QStringLiteral("a.txt")), true));
    EXPECT_FALSE(GenelModule::DosyaVarmi(path(QStringLiteral("yok.txt"))));
    EXPECT_FALSE(GenelModule::DosyaVarmi(QString()));
}

// The text is replaced in a single pass and inserted text is not searched again, otherwise a to aa
// would never end. Case matters, and an empty search text leaves the input alone.
TEST(GenelModule, Degistir)
{
    EXPECT_EQ(GenelModule::Degistir(QStringLiteral("1,5,0"), QStringLiteral(","), QStringLiteral(".")),
              QStringLiteral("1.5.0"));
    EXPECT_EQ(GenelModule::Degistir(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")),
              QStringLiteral("aaaaaa"));
    EXPECT_EQ(GenelModule::Degistir(QStringLiteral("Aa"), QStringLiteral("a"), QStringLiteral("b")),
              QStringLiteral("Ab"));
    EXPECT_EQ(GenelModule::Degistir(QStringLiteral("abc"), QString(), QStringLiteral("x")),
              QStringLiteral("abc"));
}

// Errors arrive in the same string that carries a value after GET, so a caller can tell them apart
// just by their wording. The last call leaves out the value to be written.
TEST_F(GenelModuleTest, IniErrorsComeBackAsTexts)
{
    const QString ini = path(QStringLiteral("Korven.ini"));
    EXPECT_EQ(GenelModule::IniOkuYaz(QString(), ini, QStringLiteral("S"), QStringLiteral("K")),
              QStringLiteral("Mode Hatası"));
    EXPECT_EQ(GenelModule::IniOkuYaz(QStringLiteral("GET"), ini, QString(), QStringLiteral("K")),
              QStringLiteral("Secname Hatası"));
    EXPECT_EQ(GenelModule::IniOkuYaz(QStringLiteral("GET"), ini, QStringLiteral("S"), QString()),
              QStringLiteral("Keyname Hatası"));
    EXPECT_EQ(GenelModule::IniOkuYaz(QStringLiteral("WRITE"), ini, QStringLiteral("S"), QStringLiteral("K")),
              QStringLiteral("ERROR KeyValue"));
    // A refused call must not create the file either.
    EXPECT_FALSE(QFileInfo::exists(ini));
}

// Mode, section and key are matched without regard to case, and a mode that is neither GET nor
// WRITE gives empty text, not an error. GET on a missing file or key is empty too, so the two
// cannot be told apart.
TEST_F(GenelModuleTest, IniWriteAndGet)
{
    const QString ini = path(QStringLiteral("emailsmtp.ini"));
    EXPECT_EQ(
        GenelModule::IniOkuYaz(QStringLiteral("GET"), ini, QStringLiteral("MAIL"), QStringLiteral("Host")),
        QString());
    EXPECT_EQ(GenelModule::IniOkuYaz(QStringLiteral("WRITE"), ini, QStringLiteral("MAIL"),
                                     QStringLiteral("Host"), QStringLiteral("smtp.örnek.com")),
              QString());
    // The number goes in as a variant and is stored as its text, 587.
    GenelModule::IniOkuYaz(QStringLiteral("write"), ini, QStringLiteral("MAIL"), QStringLiteral("Port"), 587);
    GenelModule::IniOkuYaz(QStringLiteral("WRITE"), ini, QStringLiteral("SMS"), QStringLiteral("Tip"), 3);
    GenelModule::IniOkuYaz(QStringLiteral("WRITE"), ini, QStringLiteral("MAIL"), QStringLiteral("host"),
                           QStringLiteral("smtp.yeni.com"));
    // an empty value leaves the entry as it was
    EXPECT_EQ(GenelModule::IniOkuYaz(QStringLiteral("WRITE"), ini, QStringLiteral("MAIL"),
                                     QStringLiteral("Port"), QString()),
              QStringLiteral("ERROR KeyValue"));

    // Writing host over Host replaced the line where it stood, ahead of Port, and took over the
    // new spelling of the key. Port still holds 587 because the empty value was refused.
    QStringList lines;
    ASSERT_TRUE(Cp1254::readLines(ini, lines));
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("[MAIL]"), QStringLiteral("host=smtp.yeni.com"),
                           QStringLiteral("Port=587"), QStringLiteral("[SMS]"), QStringLiteral("Tip=3")}));
    EXPECT_EQ(
        GenelModule::IniOkuYaz(QStringLiteral("get"), ini, QStringLiteral("mail"), QStringLiteral("PORT")),
        QStringLiteral("587"));
    EXPECT_EQ(
        GenelModule::IniOkuYaz(QStringLiteral("READ"), ini, QStringLiteral("MAIL"), QStringLiteral("Port")),
        QString());
    EXPECT_EQ(
        GenelModule::IniOkuYaz(QStringLiteral("GET"), ini, QStringLiteral("SMS"), QStringLiteral("Yok")),
        QString());
}

// What GET returns may differ from what was written: 300 characters come back as 254, and the
// value "Failed once" comes back as empty text.
TEST_F(GenelModuleTest, IniGetCutsLongValuesAndHidesFailed)
{
    const QString ini = path(QStringLiteral("a.ini"));
    GenelModule::IniOkuYaz(QStringLiteral("WRITE"), ini, QStringLiteral("S"), QStringLiteral("Uzun"),
                           QString(300, u'x'));
    GenelModule::IniOkuYaz(QStringLiteral("WRITE"), ini, QStringLiteral("S"), QStringLiteral("F"),
                           QStringLiteral("Failed once"));
    EXPECT_EQ(GenelModule::IniOkuYaz(QStringLiteral("GET"), ini, QStringLiteral("S"), QStringLiteral("Uzun")),
              QString(254, u'x'));
    EXPECT_EQ(GenelModule::IniOkuYaz(QStringLiteral("GET"), ini, QStringLiteral("S"), QStringLiteral("F")),
              QString());
}

// A list cannot be turned into text, which is treated as a fatal error: one box, then the end of
// the program. The catcher has to exist before the call; it counts the end and lets the test go on
// to its checks.
TEST_F(GenelModuleTest, IniValueWithoutTextFormEndsTheProgram)
{
    MsgBoxScript boxes;
    boxes.expect(QString());
    ProgramEndCatcher end;
    GenelModule::IniOkuYaz(QStringLiteral("WRITE"), path(QStringLiteral("a.ini")), QStringLiteral("S"),
                           QStringLiteral("K"), QVariant(QVariantList{1, 2}));
    EXPECT_EQ(end.count(), 1);
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("KORVEN")});
}

TEST_F(GenelModuleTest, FolderUtilities)
{
    writeFile(QStringLiteral("kaynak/a.txt"), "a");
    writeFile(QStringLiteral("kaynak/alt/b.txt"), "b");
    writeFile(QStringLiteral("kaynak/alt/.gizli"), "c");
    // Read-only on purpose: the second copy has to replace a protected file, and emptying the
    // source has to delete one.
    QFile::setPermissions(path(QStringLiteral("kaynak/alt/b.txt")), QFile::ReadOwner);

    // Neither hedef nor hedef/x exists yet, so the copy has to create the whole way to its target.
    GenelModule::CopySubDirectory(path(QStringLiteral("kaynak")), path(QStringLiteral("hedef/x/y")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("hedef/x/y/alt/b.txt"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("hedef/x/y/alt/.gizli"))));
    // copying again replaces the read-only copy rather than failing
    GenelModule::CopySubDirectory(path(QStringLiteral("kaynak")), path(QStringLiteral("hedef/x/y")));

    // The contents go, the folder itself stays, as the next two checks show.
    EXPECT_TRUE(GenelModule::KlasorIceriginiSil(path(QStringLiteral("kaynak"))));
    EXPECT_TRUE(QDir(path(QStringLiteral("kaynak"))).exists());
    // Hidden has to be among the filters, or a .gizli left behind would go unnoticed and the
    // folder would pass as empty.
    EXPECT_TRUE(
        QDir(path(QStringLiteral("kaynak"))).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(GenelModule::KlasorIceriginiSil(path(QStringLiteral("yok")))); // nothing happens

    EXPECT_TRUE(GenelModule::KlasorOlustur(path(QStringLiteral("d1/d2/d3/"))));
    EXPECT_TRUE(QDir(path(QStringLiteral("d1/d2/d3"))).exists());
    writeFile(QStringLiteral("dosya"), "x");
    EXPECT_TRUE(GenelModule::KlasorOlustur(path(QStringLiteral("dosya/alt")))); // true even when it fails

    writeFile(QStringLiteral("ro.txt"), "x");
    QFile::setPermissions(path(QStringLiteral("ro.txt")), QFile::ReadOwner);
    GenelModule::DosyaSil(path(QStringLiteral("ro.txt")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("ro.txt"))));
    // Deleting a file that does not exist passes silently; the test needs no more than that the
    // call returns.
    GenelModule::DosyaSil(path(QStringLiteral("yok.txt")));
}

TEST_F(GenelModuleTest, IniWriteRefusesWhatWouldBreakOtherEntries)
{
    const QString ini = path(QStringLiteral("Ayarlar.ini"));
    writeFile(QStringLiteral("Ayarlar.ini"), "[S]\r\nK=1\r\n[T]\r\nY=2\r\n");
    // Hands back the error text, which names the argument that was refused: KeyValue, Keyname or
    // Secname.
    const auto write = [&](const QString &section, const QString &key, const QString &value) {
        return GenelModule::IniOkuYaz(QStringLiteral("WRITE"), ini, section, key, value);
    };
    // Written as it is, this value would add a second [T] section with Y=9 to the file. A bare
    // line feed, as in the next call, is enough to start a new entry as well.
    EXPECT_EQ(write(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2\r\n[T]\r\nY=9")),
              QStringLiteral("ERROR KeyValue"));
    EXPECT_EQ(write(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2\nY=9")),
              QStringLiteral("ERROR KeyValue"));
    EXPECT_EQ(write(QStringLiteral("S"), QStringLiteral("Y=9\r\nK"), QStringLiteral("2")),
              QStringLiteral("Keyname Hatası"));
    // The line would read K=Y=2 and be found again under the key K, changing an entry that was not
    // meant.
    EXPECT_EQ(write(QStringLiteral("S"), QStringLiteral("K=Y"), QStringLiteral("2")),
              QStringLiteral("Keyname Hatası"));
    // The bracket and line break would close one section header and open another.
    EXPECT_EQ(write(QStringLiteral("T]\r\n[S"), QStringLiteral("K"), QStringLiteral("2")),
              QStringLiteral("Secname Hatası"));
    QStringList lines;
    ASSERT_TRUE(Cp1254::readLines(ini, lines));
    // After five refused writes the file must hold the same four lines as at the start.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("[S]"), QStringLiteral("K=1"), QStringLiteral("[T]"),
                                  QStringLiteral("Y=2")}));
    EXPECT_EQ(GenelModule::IniOkuYaz(QStringLiteral("GET"), ini, QStringLiteral("T"), QStringLiteral("Y")),
              QStringLiteral("2"));
}

// A folder where the settings file should be cannot be read, whoever runs the program: the
// write leaves it as it is (no file put in its place, nothing left beside it) and a read finds
// nothing.
TEST_F(GenelModuleTest, IniWriteKeepsAFileItCannotRead)
{
    // Writing a file below this path turns Ayarlar.ini itself into a folder.
    const QString ini = path(QStringLiteral("Ayarlar.ini"));
    writeFile(QStringLiteral("Ayarlar.ini/icerik.txt"), "[S]\r\nK=1\r\n");
    // Taken once the folder exists, so that a file the write leaves beside it shows up as a
    // difference at the end.
    const QStringList before = QDir(path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The result is empty text, just as after a write that worked, so the proof lies in the checks
    // on the disk below.
    EXPECT_EQ(GenelModule::IniOkuYaz(QStringLiteral("WRITE"), ini, QStringLiteral("S"), QStringLiteral("K"),
                                     QStringLiteral("3")),
              QString());
    EXPECT_TRUE(QFileInfo(ini).isDir());
    EXPECT_EQ(QDir(ini).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("icerik.txt")});
    QStringList lines;
    ASSERT_TRUE(Cp1254::readLines(path(QStringLiteral("Ayarlar.ini/icerik.txt")), lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("[S]"), QStringLiteral("K=1")}));
    EXPECT_EQ(QDir(path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(GenelModule::IniOkuYaz(QStringLiteral("GET"), ini, QStringLiteral("S"), QStringLiteral("K")),
              QString());
}

TEST_F(GenelModuleTest, FolderCopyNeverEntersItsTargetOrALinkBackAgain)
{
    writeFile(QStringLiteral("kaynak/a.txt"), "a");
    writeFile(QStringLiteral("kaynak/alt/b.txt"), "b");
    // The link leads from inside the tree back to its top; a copy that followed it would go round
    // in circles.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("kaynak")), path(QStringLiteral("kaynak/alt/geri"))));

    // Into a folder of its own: the copy holds everything once and does not copy itself.
    GenelModule::CopySubDirectory(path(QStringLiteral("kaynak")), path(QStringLiteral("kaynak/yedek")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("kaynak/yedek/a.txt"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("kaynak/yedek/alt/b.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("kaynak/yedek/yedek"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("kaynak/yedek/alt/geri"))));

    // Emptying a folder removes a link to a file without touching the file behind it.
    writeFile(QStringLiteral("disari/ro.txt"), "x");
    QFile::setPermissions(path(QStringLiteral("disari/ro.txt")), QFile::ReadOwner);
    ASSERT_TRUE(QFile::link(path(QStringLiteral("disari/ro.txt")), path(QStringLiteral("kaynak/bag"))));
    EXPECT_TRUE(GenelModule::KlasorIceriginiSil(path(QStringLiteral("kaynak"))));
    // System brings broken links into the listing, which would otherwise be left out and make the
    // folder look empty.
    EXPECT_TRUE(QDir(path(QStringLiteral("kaynak")))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    // Changing permissions through a link acts on the file behind it. A deletion that first makes
    // the entry writable would therefore show here as an added write bit.
    EXPECT_EQ(QFile::permissions(path(QStringLiteral("disari/ro.txt"))) & QFile::WriteOwner,
              QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("disari/ro.txt"))));
}

// Entries are removed in name order, and the first one that cannot be removed ends the run with
// false. So a is gone, while the ddd… folder and z are still there.
TEST_F(GenelModuleTest, EmptyingAFolderReportsAnEntryItCannotRemove)
{
    writeFile(QStringLiteral("kaynak/a/a.txt"), "a");
    writeFile(QStringLiteral("kaynak/z/z.txt"), "z");
    // "ddd…" between "a" and "z", 30 levels of 201 characters: past any path.
    DerinKlasor derin(path(QStringLiteral("kaynak")), 30);
    // The constructor stops quietly when a level cannot be made, and a shorter chain might be
    // removable, which would defeat the test.
    ASSERT_EQ(derin.seviye(), 30);
    EXPECT_FALSE(GenelModule::KlasorIceriginiSil(path(QStringLiteral("kaynak"))));
    // Entries before it are gone, it and the ones after it stay.
    EXPECT_EQ(QDir(path(QStringLiteral("kaynak"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QString(200, u'd'), QStringLiteral("z")}));
    // The file as well as the folder: z must not have been entered at all.
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("kaynak/z/z.txt"))));
}

// Three things are checked at once: the failure at b.txt skips the rest of alt, the neighbouring
// folder z is still copied, and the old b.txt in the target survives with its contents.
TEST_F(GenelModuleTest, FolderCopyStopsAFolderAtAFileItCannotReadAndKeepsTheOldCopy)
{
    writeFile(QStringLiteral("kaynak/alt/a.txt"), "yeni a");
    // A file that cannot be read (a link whose file is gone stands in for a locked one).
    ASSERT_TRUE(
        QFile::link(path(QStringLiteral("kaynak/yok.dat")), path(QStringLiteral("kaynak/alt/b.txt"))));
    writeFile(QStringLiteral("kaynak/alt/c.txt"), "yeni c");
    writeFile(QStringLiteral("kaynak/z/d.txt"), "yeni d");
    writeFile(QStringLiteral("hedef/alt/b.txt"), "eski b");

    MsgBoxScript boxes;
    // Answered with OK, after which the copy goes on with the next folder.
    boxes.expect(QStringLiteral(" Rutin Adi      : CopySubDirectory"), vb::OK);
    GenelModule::CopySubDirectory(path(QStringLiteral("kaynak")), path(QStringLiteral("hedef")));

    // One failed file gives one box; the skipped c.txt does not raise another.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Genel HATA")});
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("hedef/alt/a.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("hedef/alt/c.txt")))); // after the failure: skipped
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("hedef/z/d.txt"))));    // the next folder goes on
    // Reading the contents matters here: a copy that opened the target for writing first would
    // have left the file in place but emptied it.
    QFile old(path(QStringLiteral("hedef/alt/b.txt")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("eski b")); // the failed copy did not cost the old file
    // The two are a.txt and the old b.txt. Hidden files are counted too, so a temporary file under
    // a dotted name would make it three.
    EXPECT_EQ(QDir(path(QStringLiteral("hedef/alt"))).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "no half-made copy is left behind";

    // A file that is there is replaced by the new one.
    GenelModule::CopySubDirectory(path(QStringLiteral("kaynak/z")), path(QStringLiteral("hedef/alt")));
    writeFile(QStringLiteral("kaynak/z/d.txt"), "daha yeni d");
    GenelModule::CopySubDirectory(path(QStringLiteral("kaynak/z")), path(QStringLiteral("hedef/alt")));
    QFile replaced(path(QStringLiteral("hedef/alt/d.txt")));
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(replaced.readAll(), QByteArray("daha yeni d"));
}

TEST_F(GenelModuleTest, ProgramBekleStartsAndWaits)
{
    QStringList seen;
    // Stands in for starting a real program and answers true just for StartAndWait. Joining the
    // arguments with a bar shows where one ends: "iki kelime" has to arrive as a single argument,
    // without its quotes.
    auto previous = Shell::setHandler([&](const Shell::Request &r) {
        seen << r.target + u' ' + r.arguments.join(u'|');
        return r.action == Shell::Action::StartAndWait;
    });
    GenelModule::ProgramBekle(QStringLiteral("\"/opt/a b/run\" -x \"iki kelime\""), 0);
    // Put back before the check, since the handler refers to seen, which ends with this test.
    Shell::setHandler(std::move(previous));
    // A list with one entry also proves that the program was started once.
    EXPECT_EQ(seen, QStringList{QStringLiteral("/opt/a b/run -x|iki kelime")});
}

TEST_F(GenelModuleTest, MakineAdi)
{
    EXPECT_EQ(GenelModule::MakineAdi(), QStringLiteral("TESTPC"));
    ComputerName::setOverride(QString());
    EXPECT_EQ(GenelModule::MakineAdi(), QStringLiteral("????"));
}

TEST(GUID, YeniGUIDIs38UpperCaseCharactersInBraces)
{
    static const QRegularExpression re(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QString a = GUID::YeniGUID();
    // 32 hexadecimal digits, 4 hyphens and 2 braces.
    EXPECT_EQ(a.size(), 38);
    EXPECT_TRUE(re.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, GUID::YeniGUID());
}

TEST(Genel_Ayarlar, HataGosterLinesAndEnding)
{
    const QString text =
        Genel_Ayarlar::HataMetni(-3, QStringLiteral("Açıklama"), QStringLiteral("Open SinavMDB"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Guards the fixed indexes 0 to 6 below; more lines may follow them.
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral(" HATA OLUSAN "));
    EXPECT_EQ(lines[1], QString());
    // Just the label is compared, as the program name depends on what is running. The description,
    // by contrast, has a line to itself after its label.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral(" Program Adi    : ")));
    EXPECT_EQ(lines[3], QStringLiteral(" Rutin Adi      : Open SinavMDB"));
    EXPECT_EQ(lines[4], QStringLiteral(" Hata Kodu      : -3"));
    EXPECT_EQ(lines[5], QStringLiteral(" Hata Aciklamasi: "));
    EXPECT_EQ(lines[6], QStringLiteral("Açıklama"));

    struct Case
    {
        bool continueFlag;
        int answer;
        int ends;
    };
    // The program goes on in one of the four cases: the error allows it and the user answers OK. A
    // fatal error ends it whatever the answer.
    for (const Case c : {Case{true, vb::OK, 0}, Case{true, vb::Cancel, 1}, Case{false, vb::OK, 1},
                         Case{false, vb::Cancel, 1}}) {
        // Box script and catcher are made anew for each case, so their counts start from zero.
        MsgBoxScript boxes;
        boxes.expect(QStringLiteral(" Rutin Adi      : T"), c.answer);
        ProgramEndCatcher end;
        Genel_Ayarlar::HataBildir(0, QString(), QStringLiteral("T"), c.continueFlag);
        EXPECT_EQ(end.count(), c.ends);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Genel HATA"));
        // The fatal case shows the same two buttons, although its answer changes nothing.
        EXPECT_EQ(boxes.shown()[0].style, vb::OKCancel | vb::Critical);
    }
}

// Logic shows no box of its own: a reported error is kept, and with no presenter only a fatal
// one ends the program.
TEST(Genel_Ayarlar, HataBildirKeepsTheErrorForThePresenter)
{
    struct Case
    {
        bool devam;
        int ends;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        QList<Genel_Ayarlar::GenelHata> shown;
        // An empty presenter takes the current one out; it is kept in previous and put back below.
        const Genel_Ayarlar::HataPresenter previous = Genel_Ayarlar::setHataPresenter({});
        ProgramEndCatcher end;
        // Reported with no presenter in place. With devam set nothing ends, without it the program
        // ends once.
        Genel_Ayarlar::HataBildir(75, QStringLiteral("Erişim engellendi"), QStringLiteral("Kopya"), c.devam);
        EXPECT_EQ(end.count(), c.ends);
        // The lambda refers to shown, which lives for one turn of the loop, so it has to be
        // replaced before the turn is over. That happens ahead of the first ASSERT, which could
        // leave the test early.
        Genel_Ayarlar::setHataPresenter([&](const Genel_Ayarlar::GenelHata &e) { shown.append(e); });
        Genel_Ayarlar::HataBildir(3, QStringLiteral("ikinci"), QStringLiteral("R"), c.devam);
        Genel_Ayarlar::setHataPresenter(previous);

        EXPECT_EQ(end.count(), c.ends); // the presenter decides about the end
        // One entry, the error with number 3: the earlier 75 is not passed on to a presenter that
        // is set later.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].numara, 3);
        EXPECT_EQ(shown[0].metin, QStringLiteral("ikinci"));
        EXPECT_EQ(shown[0].rutin, QStringLiteral("R"));
        EXPECT_EQ(shown[0].devam, c.devam);
        // The latest error replaces the one before it, so 75 is gone here as well.
        const Genel_Ayarlar::GenelHata son = Genel_Ayarlar::SonHata();
        EXPECT_EQ(son.numara, 3);
        EXPECT_EQ(son.metin, QStringLiteral("ikinci"));
    }
}

} // namespace

namespace {

TEST(Rotate, FontDescriptionAndDrawingAtAnAngle)
{
    Rotate r;
    EXPECT_EQ(r.height(), 10);
    EXPECT_EQ(r.weight(), 700);
    r.setAngle(90);
    // Kept in tenths of a degree, hence 900 for 90 degrees.
    EXPECT_EQ(r.escapement(), 900);
    // Halves go to the even number when the size is rounded: 10.5 gives 10 and 11.5 gives 12.
    r.setPointSize(10.5f);
    EXPECT_EQ(r.height(), 10);
    r.setPointSize(11.5f);
    EXPECT_EQ(r.height(), 12);
    r.setFontName(QStringLiteral("  Liberation Sans  "));
    EXPECT_EQ(r.faceName(), QStringLiteral("Liberation Sans"));

    // A word turned by 90 degrees stands taller than it is wide.
    auto inkBox = [](const Rotate &rot) {
        QImage img(200, 200, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(Qt::black);
        const QFont before = p.font();
        rot.dispText(&p, QStringLiteral("MMMMMM"), 100.f, 100.f);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // rectangle.
        EXPECT_EQ(p.font(), before); // the painter's font is given back
        p.end();
        // Starts as a null rectangle, which adds nothing when united with another. It stays empty
        // if nothing was drawn, and the two ASSERT_FALSE checks catch that. Pixels lighter than
        // middle grey are left out, so soft edges do not widen the box.
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    // Measured while the angle is still 90; the same object is then set to 0 for the flat word.
    const QRect turned = inkBox(r);
    r.setAngle(0);
    const QRect flat = inkBox(r);
    ASSERT_FALSE(turned.isEmpty());
    ASSERT_FALSE(flat.isEmpty());
    EXPECT_GT(flat.width(), flat.height());
    EXPECT_GT(turned.height(), turned.width());
    // Rows are counted downwards from the top and the text starts at row 100, so ink that rises
    // ends there, with one row to spare. A clockwise turn would reach far below it.
    EXPECT_LE(turned.bottom(), 101); // counter-clockwise: the word rises from the point
}

} // namespace
