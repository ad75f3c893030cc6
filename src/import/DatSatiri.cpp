#include "import/DatSatiri.h"

#include "core/Format.h"
#include "core/Schema.h"
#include "reports/RaporParametreModule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace DatSatiri {

namespace {
// The subjects of a file's exam group, first and last DersID; none (0, -1) outside them.
struct DersAraligi
{
    int ilk = 0;
    int son = -1;
};
DersAraligi dersAraligi(int sinavTuru, int sinavGrubu)
{
    static constexpr DersAraligi lys[] = {{5, 6}, {7, 9}, {10, 11}, {12, 14}, {15, 15}};
    if (sinavTuru == 1)
        return {1, 4};
    if (sinavTuru == 2 && sinavGrubu >= 0 && sinavGrubu <= 4)
        return lys[sinavGrubu];
    return {};
}
} // namespace

QList<int> AlinanDersler(int sinavTuru, int sinavGrubu)
{
    const DersAraligi a = dersAraligi(sinavTuru, sinavGrubu);
    QList<int> dersler;
    for (int d = a.ilk; d <= a.son; ++d)
        dersler.append(d);
    return dersler;
}

int SayfaninTesti(QStringView alan)
{
    bool sayi = false;
    const int v = alan.trimmed().toInt(&sayi);
    return sayi && v >= 1 && v <= 6 ? v : 0;
}

int DosyaninTesti(int sinavTuru, int sinavGrubu)
{
    if (sinavTuru == 1)
        return 1;
    return sinavTuru == 2 && sinavGrubu >= 0 && sinavGrubu <= 4 ? sinavGrubu + 2 : 0;
}

QString GrupAdi(int test)
{
    if (test == 1)
        return u"YGS"_s;
    return test >= 2 && test <= 6 ? u"LYS-"_s + QString::number(test - 1) : QString();
}

int BaskaGrubunTesti(QStringView satir, const OptikDuzen::Duzen &duzen, const Baglam &baglam)
{
    const int test = SayfaninTesti(duzen.BilgiGorunumu(satir, OptikDuzen::SinavGrubu));
    return test != 0 && test != DosyaninTesti(baglam.sinavTuru, baglam.sinavGrubu) ? test : 0;
}

bool NumaraOku(QStringView alan, qint64 &numara)
{
    // Digits and blanks only (every student number a reader writes): Val reads the digits as one
    // whole number, exact in a double up to 15 of them, so the number is theirs without Val's own
    // reading.
    qint64 rakamlar = 0;
    int rakam = 0;
    bool sade = true;
    for (const QChar c : alan) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            rakamlar = rakamlar * 10 + (u - u'0');
            if (++rakam > 15) {
                sade = false;
                break;
            }
        } else if (u != u' ' && u != u'\t' && u != u'\n' && u != u'\r') {
            sade = false;
            break;
        }
    }
    if (sade) {
        const bool aralikta = rakamlar <= 2147483647;
        numara = aralikta ? rakamlar : 0;
        return aralikta;
    }
    double v = Val(alan);
    // Val gives 0 for a number too large for a double ("1E9999"); such a number is out of range.
    std::string sayi;
    for (const QChar c : alan) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n' || u == u'\r')
            continue;
        if ((u >= u'0' && u <= u'9') || u == u'.' || u == u'+' || u == u'-')
            sayi.push_back(char(u));
        else if (u == u'e' || u == u'E' || u == u'd' || u == u'D')
            sayi.push_back('e');
        else
            break;
    }
    double tam = 0;
    const char *bas = sayi.data();
    if (!sayi.empty() && *bas == '+')
        ++bas;
    const auto [son, hata] = std::from_chars(bas, sayi.data() + sayi.size(), tam);
    Q_UNUSED(son);
    if (hata == std::errc::result_out_of_range)
        v = std::numeric_limits<double>::infinity();
    if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) {
        numara = 0;
        return false;
    }
    numara = CLng(v);
    return true;
}

namespace {

// AdSoyadParcala on a view of the field: the part as a view of it. The blank that divides the
// name is looked for in the name itself, the field trimmed: blanks before a name (a field
// filled from its right) move no letter out of either part.
QStringView adSoyadParcasi(QStringView text, int parca, bool soyadOnce)
{
    const QStringView ad = text.trimmed();
    const qsizetype p = soyadOnce ? ad.indexOf(u' ') : ad.lastIndexOf(u' ');
    if (p < 0)
        return text;
    const QStringView once = ad.left(p).trimmed();
    const QStringView sonra = ad.sliced(p + 1).trimmed();
    if (soyadOnce)
        return parca == 1 ? once : sonra;
    return parca == 0 ? once : sonra;
}

QString optikHarfleri(QStringView text)
{
    if (text.trimmed().isEmpty())
        return {};
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'1': *o++ = u'Ç'; break;
        case u'2': *o++ = u'Ğ'; break;
        case u'3': *o++ = u'İ'; break;
        case u'4': *o++ = u'Ö'; break;
        case u'5': *o++ = u'Ş'; break;
        case u'6': *o++ = u'Ü'; break;
        case u'\'': break;
        default: *o++ = c;
        }
    }
    out.truncate(o - out.constData());
    return out;
}

} // namespace

QString AdSoyadParcala(const QString &text, int parca, bool soyadOnce)
{
    const QStringView v = adSoyadParcasi(text, parca, soyadOnce);
    // A field without a blank is given whole, as it is.
    return v.data() == text.data() && v.size() == text.size() ? text : v.toString();
}

QString OptikCharToTurChar(const QString &text)
{
    return optikHarfleri(text);
}

QString SinifKoduCevir(const QString &text)
{
    const QString u = text.toUpper();
    if (u == u"H")
        return u"H"_s;
    if (u == u"A")
        return u"10"_s;
    if (u == u"B")
        return u"11"_s;
    if (u == u"C")
        return u"12"_s;
    return text;
}

namespace {
constexpr int kEnFazlaKitapcik = 10;

// The booklet number of the field's first character: 1 for "A" to 10 for "J"; 0 for anything else.
int kitapcikHarfi(QStringView alan)
{
    if (alan.isEmpty())
        return 0;
    const int harf = alan.at(0).unicode() - u'A' + 1;
    return harf >= 1 && harf <= kEnFazlaKitapcik ? harf : 0;
}
} // namespace

KitapcikBilgisi KitapcikOku(QStringView alan, int kitapcikSayisi)
{
    const int harf = kitapcikHarfi(alan);
    if (harf >= 1 && harf <= std::clamp(kitapcikSayisi, 0, kEnFazlaKitapcik))
        return {harf, false};
    return {};
}

QChar SinavdaOlmayanKitapcik(QStringView alan, int kitapcikSayisi)
{
    const int harf = kitapcikHarfi(alan);
    return harf > std::clamp(kitapcikSayisi, 0, kEnFazlaKitapcik) ? alan.at(0) : QChar();
}

bool BosSatir(QStringView satir)
{
    return std::all_of(satir.cbegin(), satir.cend(), [](QChar c) { return c == u' '; });
}

int SonAlanBaslangici(const OptikDuzen::Duzen &duzen, const Baglam &baglam)
{
    using namespace OptikDuzen;
    const QList<int> dersler = AlinanDersler(baglam.sinavTuru, baglam.sinavGrubu);
    int son = 0;
    for (const Satir &s : duzen.satirlar()) {
        const int bas = BasSayi(s.baslama);
        if (!s.aktif || bas < 1 || BasSayi(s.bitis) < bas)
            continue;
        if (s.dersId != 0 ? dersler.contains(s.dersId) : AlanNumarasiBul(s.ad) != Ders)
            son = std::max(son, bas);
    }
    return son;
}

void AdlariOku(QStringView alan, bool soyadOnce, QString &ad, QString &soyad)
{
    ad = optikHarfleri(adSoyadParcasi(alan, 0, soyadOnce));
    soyad = optikHarfleri(adSoyadParcasi(alan, 1, soyadOnce));
}

QString SinifOku(QStringView alan)
{
    return SinifKoduCevir(RaporParametreModule::KontrolAdiYap(alan));
}

QString SubeOku(QStringView alan)
{
    return RaporParametreModule::KontrolAdiYap(alan);
}

// Every field is cut as a view of the line: a line makes only the strings it stores.
Degerler SatiriCoz(QStringView satir, const OptikDuzen::Duzen &duzen, const Baglam &baglam)
{
    using namespace OptikDuzen;
    Degerler d;
    const QStringView numara = duzen.BilgiGorunumu(satir, OgrenciNo);
    d.numaraGecersiz = !NumaraOku(numara, d.Numara);
    if (d.numaraGecersiz)
        d.numaraAlani = numara.toString(); // only the report of an invalid number shows it

    const bool soyadOnce = duzen.SoyadAdAlaniVarmi();
    AdlariOku(duzen.BilgiGorunumu(satir, soyadOnce ? SoyadiAdi : AdiSoyadi), soyadOnce, d.Ad, d.Soyad);

    d.Sinif = SinifOku(duzen.BilgiGorunumu(satir, Sinif));
    d.Sube = SubeOku(duzen.BilgiGorunumu(satir, Sube));
    d.Cinsiyet = duzen.BilgiGorunumu(satir, Cinsiyet).toString();
    d.CepTelefon = duzen.BilgiGorunumu(satir, CepTelefonu).toString();

    const KitapcikBilgisi kitapcik =
        KitapcikOku(duzen.BilgiGorunumu(satir, OptikDuzen::Kitapcik), baglam.kitapcikSayisi);
    d.kitapcik = kitapcik.no;
    d.kitapcikYok = kitapcik.yok;

    const QStringView tc = duzen.BilgiGorunumu(satir, TCKimlikNo).trimmed();
    d.TCKimlikNo = tc.isEmpty() ? QString::number(d.Numara) : tc.toString();

    if (const QStringView sinif = QStringView(baglam.dosyaSinifi).trimmed(); !sinif.isEmpty())
        d.Sinif = sinif.toString();

    const DersAraligi dersler = dersAraligi(baglam.sinavTuru, baglam.sinavGrubu);
    d.cevaplar.reserve(duzen.cevapAlanlari().size());
    for (const Duzen::CevapAlani &a : duzen.cevapAlanlari()) {
        if (a.dersId < dersler.ilk || a.dersId > dersler.son)
            continue;
        const QStringView alan =
            a.bas <= satir.size() ? satir.mid(a.bas - 1, a.son - a.bas + 1) : QStringView();
        // The field, and blanks up to the subject's question count: made once, at its size.
        QString cevap(std::max<qsizetype>(alan.size(), a.enFazla), Qt::Uninitialized);
        std::copy(alan.begin(), alan.end(), cevap.begin());
        std::fill(cevap.begin() + alan.size(), cevap.end(), QChar(u' '));
        bool bulundu = false;
        for (DersCevabi &c : d.cevaplar)
            if (c.dersId == a.dersId) {
                c.cevaplar = cevap;
                bulundu = true;
            }
        if (!bulundu)
            d.cevaplar.append({a.dersId, std::move(cevap)});
    }
    return d;
}

namespace {

bool kontrolKarakteriVar(const QString &text)
{
    // Without an early exit: a value of the line has none, and the loop runs in wide steps (the
    // marks gathered in a character wide lane, which the compiler widens; a bool it does not).
    char16_t var = 0;
    const auto *p = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t u = p[i];
        var |= char16_t(u < 0x20) | char16_t(u == 0x7F) | char16_t(char16_t(u - 0x80) < 0x20);
    }
    return var != 0;
}

// dersId above 0 names the answer string of that subject.
void denetle(QList<Hata> &hatalar, int satirNo, const char16_t *sutun, int dersId, const QString &deger,
             int genislik)
{
    const bool kontrol = kontrolKarakteriVar(deger);
    const bool uzun = genislik > 0 && deger.size() > genislik;
    if (!kontrol && !uzun)
        return;
    QString alan = QString::fromUtf16(sutun);
    if (dersId > 0)
        alan += u" ("_s + QString::number(dersId) + u')';
    if (kontrol)
        hatalar.append({satirNo, alan, u"okunamayan (denetim) karakteri var"_s});
    if (uzun)
        hatalar.append({satirNo, alan,
                        QString::number(deger.size()) + u" karakter; en fazla "_s + QString::number(genislik)
                            + u" karakter olabilir"_s});
}

} // namespace

QList<Hata> DegerleriDenetle(const Degerler &d, int satirNo)
{
    QList<Hata> hatalar;
    if (d.numaraGecersiz)
        hatalar.append({satirNo, u"ÖĞRENCİ NO"_s,
                        u"\""_s + d.numaraAlani.trimmed() + u"\" geçerli bir öğrenci numarası değil"_s});
    struct Sutun
    {
        const char16_t *ad;
        QString Degerler::*deger;
        int genislik;
    };
    static const auto w = [](const char16_t *col) { return Schema::columnWidth(u"Ogrenciler", col); };
    static const Sutun sutunlar[] = {
        {u"Ad", &Degerler::Ad, w(u"Ad")},
        {u"Soyad", &Degerler::Soyad, w(u"Soyad")},
        {u"Sinif", &Degerler::Sinif, w(u"Sinif")},
        {u"Sube", &Degerler::Sube, w(u"Sube")},
        {u"TCKimlikNo", &Degerler::TCKimlikNo, w(u"TCKimlikNo")},
        {u"Cinsiyet", &Degerler::Cinsiyet, w(u"Cinsiyet")},
        {u"CepTelefon", &Degerler::CepTelefon, w(u"CepTelefon")},
        {u"OkulAd", &Degerler::OkulAd, w(u"OkulAd")},
        {u"VeliCepTelefon", &Degerler::VeliCepTelefon, w(u"VeliCepTelefon")},
    };
    for (const Sutun &s : sutunlar)
        denetle(hatalar, satirNo, s.ad, 0, d.*(s.deger), s.genislik);
    static const int cevapGenislik = Schema::columnWidth(u"Cevaplar", u"Cevaplar");
    for (const DersCevabi &c : d.cevaplar)
        denetle(hatalar, satirNo, u"Cevaplar", c.dersId, c.cevaplar, cevapGenislik);
    return hatalar;
}

} // namespace DatSatiri
