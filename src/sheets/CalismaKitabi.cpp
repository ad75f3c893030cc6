/*
 * Turns a key file into rows of cell text, along one of two paths chosen by the file's extension.
 * CSV bytes are parsed in this process; an xls file goes to a separate reader process whose output
 * is collected under a time and a size limit and then checked record by record. Both paths fill a
 * Sayfa, and the xls path hands it over only when the whole output has parsed. The reader's path
 * and time limit sit in one static object that setXlsOkuyucu replaces and later xls reads consult.
 */
#include "sheets/CalismaKitabi.h"

#include "core/Cp1254.h"
#include "core/Format.h"
#include "sheets/XlsCerceve.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace CalismaKitabi {

QString Sayfa::hucre(int satir, int sutun) const
{
    // Rows differ in length, so the column is tested against its own row: column 6 of a row with
    // four cells gives an empty string.
    if (satir < 1 || satir > satirlar.size())
        return {};
    const QStringList &s = satirlar.at(satir - 1);
    if (sutun < 1 || sutun > s.size())
        return {};
    return s.at(sutun - 1);
}

Sayfa CsvCoz(QByteArrayView bytes, const QString &ad)
{
    Sayfa sayfa;
    sayfa.ad = ad;
    QString metin;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        metin = QString::fromUtf8(bytes.sliced(3));
    else
        metin = Cp1254::decode(bytes);

    // The separator is the one the first row uses (outside quotes); "," when it has neither.
    QChar ayirici = u',';
    {
        // The scan stops at the first separator or line end outside quotes, so a first row of
        // `"a,b";c` selects ";" although a comma comes earlier.
        bool tirnak = false;
        for (const QChar c : std::as_const(metin)) {
            if (c == u'"')
                tirnak = !tirnak;
            else if (!tirnak && (c == u'\n' || c == u'\r'))
                break;
            else if (!tirnak && c == u';') {
                ayirici = u';';
                break;
            } else if (!tirnak && c == u',')
                break;
        }
    }

    QStringList satir;
    QString alan;
    bool tirnak = false;
    // Tells that the row has begun even when its text is empty: a last line holding only `""`
    // becomes a row through this flag alone.
    bool alanVar = false;
    auto alanBitir = [&] {
        // A cell past the limit is dropped, but the text is still cleared so that it cannot run
        // into the next field.
        if (satir.size() < EN_COK_SUTUN)
            satir.append(alan);
        alan.clear();
    };
    auto satirBitir = [&] {
        // An empty line becomes a row with one empty cell, so later rows keep their numbers.
        alanBitir();
        if (sayfa.satirlar.size() < EN_COK_SATIR)
            sayfa.satirlar.append(satir);
        satir.clear();
        alanVar = false;
    };
    const qsizetype n = metin.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = metin.at(i);
        if (tirnak) {
            if (c == u'"') {
                // Inside quotes a doubled quote stands for one: `"a""b"` gives a"b.
                if (i + 1 < n && metin.at(i + 1) == u'"') {
                    alan.append(u'"');
                    ++i;
                } else {
                    tirnak = false;
                }
            } else {
                alan.append(c);
            }
            continue;
        }
        if (c == u'"') {
            tirnak = true;
            alanVar = true;
        } else if (c == ayirici) {
            alanBitir();
            alanVar = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as one line end; otherwise an empty row would follow each real one.
            if (c == u'\r' && i + 1 < n && metin.at(i + 1) == u'\n')
                ++i;
            satirBitir();
        } else {
            alan.append(c);
            alanVar = true;
        }
    }
    // Closes a last row that has no line end; after a final line end nothing is pending and no
    // extra row appears.
    if (alanVar || !alan.isEmpty() || !satir.isEmpty())
        satirBitir();
    return sayfa;
}

namespace {

// Output beyond this is no key workbook's: the reader is stopped and the file refused.
constexpr qsizetype EN_COK_CIKTI = 64 * 1024 * 1024;

struct Okuyucu
{
    QString program;
    int sureMs = 20000;
};

Okuyucu &okuyucu()
{
    static Okuyucu o;
    return o;
}

// A whole number of at most nine plain digits.
bool rakamlar(QByteArrayView b, int &deger)
{
    // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow.
    if (b.isEmpty() || b.size() > 9)
        return false;
    deger = 0;
    for (const char c : b) {
        if (c < '0' || c > '9')
            return false;
        deger = deger * 10 + (c - '0');
    }
    return true;
}

Okuma xlsOku(const QString &path, Sayfa &sayfa)
{
    const QFileInfo dosya(path);
    if (!dosya.isFile())
        return Okuma::Okunamadi;
    const Okuyucu &o = okuyucu();
    const QString program = xlsOkuyucu();
    if (!QFileInfo(program).isExecutable())
        return Okuma::OkuyucuYok;
    QProcess p;
    p.setProgram(program);
    p.setArguments({dosya.absoluteFilePath()});
    // With no input to wait for and its error text discarded, the child leaves just one stream to
    // read.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted(10000))
        return Okuma::OkuyucuYok;
    // The time limit starts once the program runs, so a slow start does not use it up.
    const QDeadlineTimer son(o.sureMs);
    QByteArray cikti;
    bool durduruldu = false;
    while (p.state() != QProcess::NotRunning) {
        if (son.hasExpired() || cikti.size() > EN_COK_CIKTI) {
            durduruldu = true;
            break;
        }
        // Waiting at most 250 ms at a time lets both limits be tested again soon; the lower bound
        // keeps out a negative value, which Qt takes as no limit.
        p.waitForReadyRead(int(std::clamp<qint64>(son.remainingTime(), 1, 250)));
        cikti += p.readAllStandardOutput();
    }
    if (durduruldu) {
        p.kill();
        p.waitForFinished(5000);
        return Okuma::Bozuk;
    }
    // Picks up what arrived between the last read and the exit, or the closing records could be
    // lost.
    cikti += p.readAllStandardOutput();
    // The exit code has a meaning only after a normal exit, so this test comes first.
    if (p.exitStatus() != QProcess::NormalExit)
        return Okuma::Bozuk;
    if (p.exitCode() == XlsCerceve::CIKIS_OKUNAMADI)
        return Okuma::Okunamadi;
    if (p.exitCode() != XlsCerceve::CIKIS_TAMAM || !XlsCiktisiniCoz(cikti, sayfa))
        return Okuma::Bozuk;
    return Okuma::Tamam;
}

} // namespace

void setXlsOkuyucu(const QString &program, int sureMs)
{
    okuyucu() = {program, sureMs};
}

QString xlsOkuyucu()
{
    const QString &p = okuyucu().program;
    return p.isEmpty() ? QCoreApplication::applicationDirPath() + u"/korven-xls"_s : p;
}

bool XlsCiktisiniCoz(QByteArrayView b, Sayfa &sayfa)
{
    sayfa = Sayfa{};
    qsizetype i = 0;
    // The next line without its line end.
    auto satir = [&](QByteArrayView &l) {
        const qsizetype j = b.indexOf('\n', i);
        if (j < 0)
            return false;
        l = b.sliced(i, j - i);
        i = j + 1;
        return true;
    };
    // `n` bytes and the line end after them.
    auto veri = [&](int n, QByteArrayView &v) {
        // The text and its line end must both fit: with 6 bytes left, `n` may be at most 5. This
        // also keeps the at() call in range.
        if (n > b.size() - i - 1 || b.at(i + n) != '\n')
            return false;
        v = b.sliced(i, n);
        i += n + 1;
        return true;
    };
    const QByteArrayView baslik(XlsCerceve::BASLIK);
    if (!b.startsWith(baslik))
        return false;
    i = baslik.size();
    QByteArrayView l, v;
    int n = 0;
    if (!satir(l) || !l.startsWith(QByteArrayView("S ")) || !rakamlar(l.sliced(2), n) || !veri(n, v))
        return false;
    Sayfa s;
    s.ad = QString::fromUtf8(v);
    int sonSatir = -1, sonSutun = -1;
    for (;;) {
        if (!satir(l))
            return false;
        if (l == QByteArrayView("E")) {
            // The end record must be the last thing in the output; bytes after it refuse the
            // whole.
            if (i != b.size())
                return false;
            break;
        }
        // C <row> <col> <kind> <bytes>
        const QList<QByteArray> p = l.toByteArray().split(' ');
        int r = 0, c = 0;
        // Cells must come in strictly rising order, counted from 0: after row 2, column 3, the
        // cells (2,4) and (3,0) pass, while (2,3) and (1,9) are refused. veri comes last because
        // it moves the read position.
        if (p.size() != 5 || p[0] != QByteArrayView("C") || !rakamlar(p[1], r) || !rakamlar(p[2], c)
            || p[3].size() != 1 || !rakamlar(p[4], n) || r >= EN_COK_SATIR || c >= EN_COK_SUTUN
            || (r < sonSatir || (r == sonSatir && c <= sonSutun)) || !veri(n, v))
            return false;
        sonSatir = r;
        sonSutun = c;
        QString metin;
        bool ok = true;
        switch (p[3].front()) {
        case 'I': metin = QString::number(v.toLongLong(&ok)); break;
        case 'D': {
            const double d = v.toDouble(&ok);
            ok = ok && std::isfinite(d);
            metin = numberText(d);
            break;
        }
        case 'T': metin = QString::fromUtf8(v); break;
        default: ok = false;
        }
        if (!ok)
            return false;
        while (s.satirlar.size() <= r)
            s.satirlar.append(QStringList());
        QStringList &hucreler = s.satirlar[r];
        // Gaps are filled with empty cells. As the order only rises, the row never holds more than
        // `c` cells here, and the append lands exactly at index `c`.
        while (hucreler.size() < c)
            hucreler.append(QString());
        hucreler.append(metin);
    }
    sayfa = std::move(s);
    return true;
}

Okuma IlkSayfayiOku(const QString &path, Sayfa &sayfa)
{
    sayfa = Sayfa{};
    const QFileInfo fi(path);
    const QString uzanti = fi.suffix().toLower();
    if (uzanti == u"xls"_s)
        return xlsOku(path, sayfa);
    if (uzanti == u"csv"_s) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return Okuma::Okunamadi;
        if (f.size() > EN_COK_CSV_BAYT)
            return Okuma::CokBuyuk;
        const QByteArray bytes = f.readAll();
        sayfa = CsvCoz(bytes, fi.completeBaseName());
        sayfa.csv = true;
        return Okuma::Tamam;
    }
    return Okuma::Okunamadi;
}

} // namespace CalismaKitabi
