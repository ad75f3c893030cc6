/*
 * Exports the topic averages and the answer key as two text files of comma-separated, quoted
 * values. DosyalariYaz drives the work: KonuSatirlari turns the topic grid into one line per
 * student, CevapSatiri turns each key row into one line, and each list is written to its own file.
 * The topic grid must already be ordered by Sirala, because KonuSatirlari starts a new line
 * whenever the student id changes. If a step fails or the user stops, both files are deleted.
 */
#include "analysis/WebSonuc.h"

#include "analysis/KonuAnalizi.h"
#include "core/Cp1254.h"
#include "core/Format.h"
#include "core/SpreadModel.h"
#include "core/RunProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace WebSonuc {

namespace {

// A cell read as a number (an empty or non-numeric cell reads as 0).
double sayi(const SpreadModel &g, int satir, int kolon)
{
    return Val(g.GetText(satir, kolon));
}

QString tamSayi(const SpreadModel &g, int satir, int kolon)
{
    return QString::number(CLng(sayi(g, satir, kolon)));
}

QString ikiOndalik(const SpreadModel &g, int satir, int kolon)
{
    const QString t = g.GetText(satir, kolon);
    return IsNumeric(t) ? Format(CDbl(t), u"0.00") : u"0.00"_s;
}

// An empty path does not exist for QFileInfo, so DosyalariYaz may pass the empty result of
// KlasordekiYol here.
void sil(const QStringList &yollar)
{
    for (const QString &y : yollar)
        if (QFileInfo::exists(y))
            QFile::remove(y);
}

} // namespace

QString TirnakDegistir(const QString &metin)
{
    QString s = metin;
    return s.replace(u'\'', u'`');
}

int KlasorNumarasiBul(const QString &kurumDataYolu)
{
    QString yol = kurumDataYolu;
    yol.replace(u'/', u'\\');
    // The path is put in upper case for the comparison, so the constant must be in upper case to
    // match.
    if (!yol.toUpper().contains(KurumProgramiKlasoru))
        return 0;
    if (yol.endsWith(u'\\'))
        yol.chop(1);
    // Without a backslash lastIndexOf gives −1; the path then becomes empty and the function
    // returns 0 below.
    yol.truncate(std::max<qsizetype>(0, yol.lastIndexOf(u'\\')));
    const QString ad = yol.mid(yol.lastIndexOf(u'\\') + 1);
    if (ad.isEmpty() || !ad.at(0).isDigit())
        return 0;
    return CInt(Val(ad));
}

// Pads with zeros to at least two and three digits: 7 and 42 give 07-042 after the prefix.
QString DosyaAdi(const QString &onEk, int nn, int nnn)
{
    return onEk + Format(double(nn), u"00") + u"-"_s + Format(double(nnn), u"000") + u".Txt"_s;
}

QString Klasor(const QString &programYolu, int yil)
{
    return QDir::cleanPath(QDir(programYolu).filePath(u"Data/"_s + QString::number(yil)));
}

QString KlasordekiYol(const QString &klasor, const QString &dosyaAdi)
{
    const QString kok = QDir::cleanPath(QDir(klasor).absolutePath());
    const QString yol = QDir::cleanPath(QDir(kok).filePath(dosyaAdi));
    // A name of ".." contains no separator, so the resolved parent folder is compared too. The
    // empty result tells DosyalariYaz to give up before it creates a folder.
    if (dosyaAdi.contains(u'/') || dosyaAdi.contains(u'\\') || QFileInfo(yol).absolutePath() != kok)
        return {};
    return yol;
}

void Sirala(SpreadModel &spKonuOrt)
{
    using K = SpreadModel::SortKey;
    using O = SpreadModel::SortOrder;
    using A = SpreadModel::SortAs;
    spKonuOrt.Sort(1, spKonuOrt.MaxRows(),
                   {K{KonuAnalizi::SutunOgrenciID, O::Ascending, A::Number},
                    K{KonuAnalizi::SutunDersID, O::Ascending, A::Number},
                    K{KonuAnalizi::SutunKonuAd, O::Ascending, A::Text}});
}

// Ends with an opening quote: KonuGrubu's groups follow inside it, and KonuSatirlari adds the
// closing quote.
QString KonuSatiriBasi(const SpreadModel &g, int satir, int nnn)
{
    // The name stands inside a quoted script text: an apostrophe in it would end the text early.
    return QString::number(nnn) + u","_s + tamSayi(g, satir, KonuAnalizi::SutunNumara) + u",'"_s
           + TirnakDegistir(g.GetText(satir, KonuAnalizi::SutunAd) + u" "_s
                            + g.GetText(satir, KonuAnalizi::SutunSoyad))
           + u"','A','"_s;
}

// One topic as fields joined by "_" and ended by "$", for example 3_12_4_1_0_3.75_75.00$. A row
// without a positive topic id adds nothing, but its student still gets a line.
QString KonuGrubu(const SpreadModel &g, int satir)
{
    if (!(sayi(g, satir, KonuAnalizi::SutunKonuID) > 0))
        return {};
    QString s;
    for (int kolon : {KonuAnalizi::SutunDersID, KonuAnalizi::SutunKonuID, KonuAnalizi::SutunOrtDogru,
                      KonuAnalizi::SutunOrtYanlis, KonuAnalizi::SutunOrtBos})
        s += numberText(sayi(g, satir, kolon)) + u"_"_s;
    return s + ikiOndalik(g, satir, KonuAnalizi::SutunOrtNet) + u"_"_s
           + ikiOndalik(g, satir, KonuAnalizi::SutunYuzde) + u"$"_s;
}

QStringList KonuSatirlari(const SpreadModel &g, int nnn, RunProgress *ilerleme)
{
    QStringList satirlar;
    QString satir;
    double ogrenci = 0;
    bool acik = false;
    const int son = g.MaxRows();
    for (int m = 1; m <= son; ++m) {
        // acik forces a start on the first row, where comparing with the initial 0 alone would
        // miss an id that reads as 0.
        if (!acik || sayi(g, m, KonuAnalizi::SutunOgrenciID) != ogrenci) {
            ogrenci = sayi(g, m, KonuAnalizi::SutunOgrenciID);
            satir = KonuSatiriBasi(g, m, nnn);
            acik = true;
        }
        satir += KonuGrubu(g, m);
        // Closes the line when the next row belongs to another student. The last row has no next
        // one, so its line is closed after the loop: ids 5, 5, 8 close one line at row 2 and one
        // at the end.
        if (m < son && sayi(g, m + 1, KonuAnalizi::SutunOgrenciID) != ogrenci) {
            satirlar.append(satir + u"'"_s);
            acik = false;
        }
        if (ilerleme) {
            ilerleme->setDone(m);
            if (ilerleme->stopRequested())
                break;
        }
    }
    if (acik)
        satirlar.append(satir + u"'"_s);
    return satirlar;
}

QString CevapSatiri(const SpreadModel &g, int satir, int kitapcikSayisi)
{
    using namespace KonuAnalizi;
    const QString konuId = g.GetText(satir, AnahtarKonuID).trimmed();
    QString s = u"'"_s + g.GetText(satir, AnahtarDersAd) + u"',"_s + g.GetText(satir, AnahtarDersID) + u",'"_s
                + TirnakDegistir(g.GetText(satir, AnahtarKonuAd)) + u"',"_s
                + (IsNumeric(konuId) ? konuId : u"0"_s);
    for (int k = 1; k <= kitapcikSayisi; ++k)
        s += u","_s + tamSayi(g, satir, AnahtarSiraKolonu(k)) + u",'"_s
             + g.GetText(satir, AnahtarCevapKolonu(k)) + u"'"_s;
    // The line always has at least four booklet pairs. Unused ones repeat booklet 1's place with
    // an empty key; with two booklets this fills the third and fourth.
    for (int k = kitapcikSayisi + 1; k <= 4; ++k)
        s += u","_s + tamSayi(g, satir, AnahtarSiraKolonu(1)) + u",''"_s;
    return s;
}

Sonuc DosyalariYaz(const Girdi &girdi, const SpreadModel &spKonuOrt, const SpreadModel &spCevap,
                   RunProgress &ilerleme, QString *hata)
{
    const QString konular = KlasordekiYol(girdi.klasor, KonularDosyaAdi(girdi.nn, girdi.nnn));
    const QString cevaplar = KlasordekiYol(girdi.klasor, CevaplarDosyaAdi(girdi.nn, girdi.nnn));
    // Shared exit for every failure. It also ends the progress display, so it may be called only
    // between begin and end.
    const auto hataIle = [&](const QString &metin) {
        ilerleme.end();
        sil({konular, cevaplar});
        if (hata)
            *hata = metin;
        return Sonuc::Hata;
    };
    ilerleme.begin(IlerlemeBasligi, IlerlemeAciklamasi, spKonuOrt.MaxRows());
    if (konular.isEmpty() || cevaplar.isEmpty())
        return hataIle(u"Geçersiz dosya yolu."_s);
    if (!QDir().mkpath(QFileInfo(konular).absolutePath()))
        return hataIle(u"Klasör oluşturulamadı: "_s + QFileInfo(konular).absolutePath());
    const QStringList konuSatirlari = KonuSatirlari(spKonuOrt, girdi.nnn, &ilerleme);
    // KonuSatirlari returns a shortened list when stopped, so this test must come before the
    // write.
    if (ilerleme.stopRequested()) {
        ilerleme.end();
        sil({konular, cevaplar});
        return Sonuc::Durduruldu;
    }
    if (!Cp1254::writeLines(konular, konuSatirlari))
        return hataIle(u"Dosya yazılamadı: "_s + konular);
    ilerleme.end();

    ilerleme.begin(CevapIlerlemeBasligi, IlerlemeAciklamasi, spCevap.MaxRows());
    QStringList cevapSatirlari;
    for (int r = 1; r <= spCevap.MaxRows(); ++r) {
        cevapSatirlari.append(CevapSatiri(spCevap, r, girdi.kitapcikSayisi));
        ilerleme.setDone(r);
        // The topic file is already written at this point, so stopping here has to remove it as
        // well.
        if (ilerleme.stopRequested()) {
            ilerleme.end();
            sil({konular, cevaplar});
            return Sonuc::Durduruldu;
        }
    }
    if (!Cp1254::writeLines(cevaplar, cevapSatirlari))
        return hataIle(u"Dosya yazılamadı: "_s + cevaplar);
    ilerleme.end();
    return Sonuc::Tamam;
}

} // namespace WebSonuc
