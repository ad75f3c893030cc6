/*
 * Turns a text and the phone numbers of a grid row into queue rows, one per SMS and number.
 * SmsKuyrugaEkle joins the steps: it brings the numbers into form with GsmNumaraDuzenle, cuts the
 * text with SmsParcala and appends to a queue such as YeniKuyruk makes. It does not call
 * SmsMetinDuzenle, so a caller who wants plain letters folds the text beforehand. Digit counts and
 * the country code are globals and must be set before numbers are read.
 */
#include "messaging/Module_SMSPN.h"

#include "core/Clock.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"

#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace Module_SMSPN {

std::unique_ptr<SpreadModel> YeniKuyruk()
{
    // Row 0 carries the headers, so a new queue has no data rows and its first message lands in
    // row 1.
    auto kuyruk = std::make_unique<SpreadModel>(0, kSutunSayisi);
    const QStringList basliklar{u"Öğr. No."_s, u"Adı"_s,   u"Soyadı"_s, u"Sınıf"_s,     u"Veli Status"_s,
                                u"GSM"_s,      u"Mesaj"_s, u"Durum"_s,  u"Active Row"_s};
    for (int c = 1; c <= kSutunSayisi; ++c)
        kuyruk->SetText(0, c, basliklar.at(c - 1));
    return kuyruk;
}

QString GsmNumaraDuzenle(const QString &numara)
{
    const int n = gSmsNumaraHane;
    const int p = gSmsOnekHane;
    if (numara.startsWith(u'*') || numara.isEmpty() || n <= 0 || p <= 0)
        return {};
    // With a prefix of 3 digits, a number of 7 and the country code 90, "0 (500) 123 45 67" leaves
    // 05001234567 here; its last ten digits make "00905001234567".
    QString rakamlar;
    for (const QChar ch : numara) {
        if (ch >= u'0' && ch <= u'9')
            rakamlar.append(ch);
    }
    if (rakamlar.size() < n + p)
        return {};
    return u"00"_s + gSmsUlkeKodu + rakamlar.right(n + p);
}

QString SmsMetinDuzenle(QString &metin)
{
    // CR LF shrinks to one blank, so folding can shorten a text and belongs before the cutting
    // into parts.
    static const QList<std::pair<QString, QString>> adimlar{
        {u"Ş"_s, u"S"_s},    {u"ş"_s, u"s"_s}, {u"Ğ"_s, u"G"_s}, {u"ğ"_s, u"g"_s},
        {u"Ü"_s, u"U"_s},    {u"ü"_s, u"u"_s}, {u"İ"_s, u"I"_s}, {u"ı"_s, u"i"_s},
        {u"ç"_s, u"c"_s},    {u"Ç"_s, u"C"_s}, {u"Ö"_s, u"O"_s}, {u"ö"_s, u"o"_s},
        {u"\r\n"_s, u" "_s}, {u"'"_s, u" "_s}, {u"~"_s, u" "_s}, {u"\\"_s, u"/"_s}};
    for (const auto &[bul, yeni] : adimlar)
        metin.replace(bul, yeni);
    return metin;
}

namespace {

// How many characters from `p` make the next part. A blank among the part's last ten characters
// ends it there. Failing that, a part that would end inside a word or a number ends at its last
// blank instead: a parent must never read "103.04" and "3" for a score of 103.043. Only a part
// without any blank is cut where it is full.
qsizetype parcaBoyu(const QString &metin, qsizetype p, qsizetype enFazla)
{
    // In a full part of 155 characters with its last blank at index 150, j is 4 and the part takes
    // 151 characters, the blank included.
    const QString parca = metin.mid(p, enFazla);
    for (qsizetype j = 0; j < 10 && j < parca.size(); ++j) {
        if (parca.at(parca.size() - 1 - j) == u' ')
            return enFazla - j;
    }
    const qsizetype son = p + parca.size();
    if (son >= metin.size() || metin.at(son) == u' ')
        return parca.size(); // the text ends here, or a blank follows: no word is cut
    // Blanks that only lead the part separate no words.
    const qsizetype bosluk = parca.lastIndexOf(u' ');
    const bool kelimeArasi = bosluk > 0 && !QStringView(parca).left(bosluk).trimmed().isEmpty();
    // With the last separating blank at index 120 the part takes 121 characters, and the word
    // after it opens the next part.
    return kelimeArasi ? bosluk + 1 : parca.size();
}

} // namespace

QStringList SmsParcala(const QString &metin)
{
    constexpr int kTekSms = 160;
    constexpr int kParca = 155;
    QStringList parcalar;
    if (metin.size() <= kTekSms) {
        parcalar.append(metin);
    } else {
        // The step is the untrimmed length of the part, which is why trimming waits until after
        // the loop: trimmed lengths would shift the next start. 300 characters without a blank
        // give parts of 155 and 145.
        qsizetype p = 0;
        while (p < metin.size()) {
            parcalar.append(metin.mid(p, parcaBoyu(metin, p, kParca)));
            p += parcalar.last().size();
        }
    }
    const qsizetype n = parcalar.size();
    for (qsizetype k = 0; k < n; ++k) {
        parcalar[k] = parcalar[k].trimmed();
        if (n > 1)
            parcalar[k] += u' ' + QString::number(k + 1) + u'/' + QString::number(n);
    }
    return parcalar;
}

void SmsKuyrugaEkle(SpreadModel &kuyruk, const SpreadModel &grid, int mode, int row, int veliSutun,
                    int ogrenciSutun, int ucuncuSutun, long ogrNo, const QString &ad, const QString &soyad,
                    const QString &sinif, const QString &metin)
{
    // Brought into one form first, so that the same number written in two ways compares equal
    // below.
    const QString veli = GsmNumaraDuzenle(grid.GetText(row, veliSutun));
    QString ogrenci = GsmNumaraDuzenle(grid.GetText(row, ogrenciSutun));
    QString ucuncu = GsmNumaraDuzenle(grid.GetText(row, ucuncuSutun));

    QString v, o, a;
    switch (mode) {
    case Veli: v = veli; break;
    case Ogrenci: o = ogrenci; break;
    case Herhangi:
        if (!veli.isEmpty())
            v = veli;
        else if (!ogrenci.isEmpty())
            o = ogrenci;
        else
            a = ucuncu;
        break;
    case Hepsi:
        v = veli;
        o = ogrenci;
        a = ucuncu;
        if (!v.isEmpty()) {
            if (o == v)
                o.clear();
            if (a == v)
                a.clear();
        }
        break;
    default: break;
    }

    const QStringList parcalar = SmsParcala(metin);
    const auto ekle = [&](const QString &statu, const QString &numara) {
        if (numara.isEmpty())
            return;
        // The parts for one number go into consecutive rows in order; SmsGonderim::Mesajlar relies
        // on this to put them together again.
        for (const QString &parca : parcalar) {
            const int r = kuyruk.MaxRows() + 1;
            kuyruk.SetMaxRows(r);
            kuyruk.SetText(r, kOgrNo, QString::number(ogrNo));
            kuyruk.SetText(r, kAd, ad);
            kuyruk.SetText(r, kSoyad, soyad);
            kuyruk.SetText(r, kSinif, sinif);
            kuyruk.SetText(r, kVeliStatu, statu);
            kuyruk.SetText(r, kGsm, numara);
            kuyruk.SetText(r, kMesaj, parca);
            kuyruk.SetText(r, kAktifSatir, QString::number(row));
        }
    };
    ekle(u"V"_s, v);
    ekle(u"A"_s, a);
    ekle(u"O"_s, o);
}

QString YeniKayitID()
{
    static QElapsedTimer sayac;
    if (!sayac.isValid())
        sayac.start();
    // Starts below any tick, so a first tick of 0 stands. Two calls in millisecond 12 give 12 and
    // 13.
    static qint64 son = -1;
    qint64 tik = sayac.elapsed();
    if (tik <= son)
        tik = son + 1; // two runs within a millisecond still get their own ids
    son = tik;
    return Clock::now().toString(u"yyyyMMddHHmmss"_s) + QString::number(qint32(tik));
}

} // namespace Module_SMSPN
