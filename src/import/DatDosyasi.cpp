#include "import/DatDosyasi.h"

#include "core/Cp1254.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace DatDosyasi {

namespace {

constexpr qint64 kParca = 1 << 20;
constexpr unsigned char kDosSonu = 0x1A;

bool cp1254Tanimsiz(unsigned char b)
{
    return b == 0x81 || (b >= 0x8D && b <= 0x90) || b == 0x9D || b == 0x9E;
}

// Control characters become blanks: the line keeps its positions.
void kontrolleriBosalt(QString &s)
{
    QChar *d = s.data();
    for (qsizetype i = 0, n = s.size(); i < n; ++i) {
        const char16_t u = d[i].unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F))
            d[i] = u' ';
    }
}

// Follows UTF-8 byte by byte: valid sequences, overlong forms and surrogates refused.
class Utf8Denetci
{
public:
    // CokBayt and DortBayt end a valid character of two or three, and of four bytes.
    enum Sonuc { Tamam, Gecersiz, CokBayt, DortBayt };
    Sonuc bayt(unsigned char b)
    {
        if (m_kalan == 0) {
            if (b < 0x80)
                return Tamam;
            if (b >= 0xC2 && b <= 0xDF) {
                bekle(1, 0x80, 0xBF);
            } else if (b >= 0xE0 && b <= 0xEF) {
                bekle(2, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF);
            } else if (b >= 0xF0 && b <= 0xF4) {
                bekle(3, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF);
                m_dort = true;
            } else {
                return Gecersiz;
            }
            return Tamam;
        }
        if (b < m_alt || b > m_ust) {
            m_kalan = 0;
            m_dort = false;
            return Gecersiz;
        }
        m_alt = 0x80;
        m_ust = 0xBF;
        if (--m_kalan > 0)
            return Tamam;
        if (m_dort) {
            m_dort = false;
            return DortBayt;
        }
        return CokBayt;
    }
    bool yarim() const { return m_kalan > 0; }

private:
    void bekle(int kalan, unsigned char alt, unsigned char ust)
    {
        m_kalan = kalan;
        m_alt = alt;
        m_ust = ust;
    }
    int m_kalan = 0;
    unsigned char m_alt = 0x80;
    unsigned char m_ust = 0xBF;
    bool m_dort = false;
};

} // namespace

bool Incele(const QString &yol, Bilgi &bilgi, const std::function<bool(qint64)> &ilerleme, bool *durduruldu)
{
    bilgi = Bilgi();
    if (durduruldu)
        *durduruldu = false;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return false;

    Utf8Denetci u8;
    int satirSonu = 0; // line ends so far (CR LF counts once)
    bool acik = false; // bytes after the last line end
    bool cr = false;   // the previous byte was CR
    bool asciiDisi = false;
    bool icerik = false; // a character other than a blank or a control character
    int u8Satiri = 0, dortBaytSatiri = 0, cpSatiri = 0, nulSatiri = 0;
    // A line that is valid UTF-8 and holds a character beyond ASCII: with a line that is not
    // UTF-8 it shows two encodings joined in one file, which no single reading gets right.
    // Within one line, a pair of Windows-1254 bytes that happens to form a UTF-8 character
    // (a letter before a typographic quote) proves nothing.
    int u8HarfSatiri = 0;
    bool satirdaHarf = false, satirdaGecersiz = false;
    const auto satirBitti = [&](int satir) {
        if (satirdaHarf && !satirdaGecersiz && !u8HarfSatiri)
            u8HarfSatiri = satir;
        satirdaHarf = satirdaGecersiz = false;
    };
    // The run of end-of-file marks and line ends the file ends with: where its first mark lies
    // and the line count at that point.
    qint64 ilkIsaret = -1;
    int isaretteSatirSonu = 0;
    bool isaretteAcik = false;

    qint64 konum = 0;
    QByteArray tampon;
    bool ilkParca = true;
    for (;;) {
        tampon = f.read(kParca);
        if (tampon.isEmpty()) {
            if (f.error() != QFileDevice::NoError)
                return false;
            break;
        }
        if (ilkParca) {
            bilgi.bom = tampon.startsWith("\xEF\xBB\xBF");
            ilkParca = false;
        }
        const auto *p = reinterpret_cast<const unsigned char *>(tampon.constData());
        const qsizetype n = tampon.size();
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned char b = p[i];
            if (b >= 0x20 && b < 0x80 && !u8.yarim()) {
                // A plain character, most of any file: it only ends a run of end marks.
                icerik |= (b != ' ' && b != 0x7F);
                cr = false;
                ilkIsaret = -1;
                acik = true;
                continue;
            }
            const int satir = satirSonu + 1;
            if (b == '\n' || b == '\r') {
                if (u8.yarim()) {
                    if (!u8Satiri)
                        u8Satiri = satir;
                    satirdaGecersiz = true;
                    u8.bayt(b); // ends the broken sequence
                }
                if (!(b == '\n' && cr)) {
                    satirBitti(satir);
                    ++satirSonu;
                }
                cr = b == '\r';
                acik = false;
                continue;
            }
            cr = false;
            if (b == kDosSonu) {
                if (ilkIsaret < 0) {
                    ilkIsaret = konum + i;
                    isaretteSatirSonu = satirSonu;
                    isaretteAcik = acik;
                }
            } else {
                ilkIsaret = -1;
            }
            acik = true;
            if (b >= 0x80) {
                asciiDisi = true;
                icerik |= !(bilgi.bom && konum + i < 3);
            } else if (b == 0 && !nulSatiri)
                nulSatiri = satir;
            if (cp1254Tanimsiz(b) && !cpSatiri)
                cpSatiri = satir;
            const Utf8Denetci::Sonuc s = u8.bayt(b);
            if (s == Utf8Denetci::Gecersiz) {
                satirdaGecersiz = true;
                if (!u8Satiri)
                    u8Satiri = satir;
            } else if (s == Utf8Denetci::CokBayt || s == Utf8Denetci::DortBayt) {
                satirdaHarf = true;
                if (s == Utf8Denetci::DortBayt && !dortBaytSatiri)
                    dortBaytSatiri = satir;
            }
        }
        konum += n;
        bilgi.satirSayisi = satirSonu; // the lines so far, for whoever hears the progress
        if (ilerleme && !ilerleme(konum)) {
            if (durduruldu)
                *durduruldu = true;
            return false;
        }
    }
    if (u8.yarim()) {
        satirdaGecersiz = true;
        if (!u8Satiri)
            u8Satiri = satirSonu + 1;
    }
    satirBitti(satirSonu + 1);

    bilgi.boyut = konum;
    bilgi.icerikVar = icerik;
    if (ilkIsaret >= 0) {
        bilgi.veriSonu = ilkIsaret;
        bilgi.satirSayisi = isaretteSatirSonu + (isaretteAcik ? 1 : 0);
    } else {
        bilgi.veriSonu = konum;
        bilgi.satirSayisi = satirSonu + (acik ? 1 : 0);
    }

    // The earliest reason wins.
    const auto hata = [&bilgi](int satir, const QString &neden) {
        if (satir > 0 && (bilgi.hataliSatir == 0 || satir < bilgi.hataliSatir)) {
            bilgi.hataliSatir = satir;
            bilgi.hataNedeni = neden;
        }
    };
    if (bilgi.bom || (u8Satiri == 0 && asciiDisi)) {
        bilgi.kodlama = Kodlama::Utf8;
        hata(u8Satiri, u"geçerli bir UTF-8 metni değil"_s);
        hata(dortBaytSatiri, u"tek sütuna sığmayan (Temel Çok Dilli Düzlem dışı) bir karakter var"_s);
    } else if (u8HarfSatiri > 0) {
        // Read whole as Windows-1254 every UTF-8 letter would take two columns and shift the
        // answers after it; read as UTF-8 this line would not be text.
        bilgi.kodlama = Kodlama::Utf8;
        hata(u8Satiri, u"UTF-8 olmayan (Windows-1254 gibi) bir karakter var, oysa dosyanın "_s
                           + QString::number(u8HarfSatiri)
                           + u". satırı UTF-8 yazılmış; dosyada iki ayrı kodlama karışmış"_s);
    } else {
        bilgi.kodlama = Kodlama::Cp1254;
        hata(cpSatiri,
             u"ne UTF-8 ne de Windows-1254 (Türkçe) metni: bu kod sayfasında tanımsız bir bayt var"_s);
    }
    hata(nulSatiri,
         u"metin dosyalarında bulunmayan boş (0) bayt var; dosya bir optik okuyucu dosyası değil"_s);
    return true;
}

bool Okuyucu::ac(const QString &yol, const Bilgi &bilgi, int enUzun)
{
    m_dosya.close();
    m_dosya.setFileName(yol);
    m_kodlama = bilgi.kodlama;
    m_enUzun = std::max(enUzun, 0);
    m_enFazlaBayt = qsizetype(m_enUzun + 1) * (m_kodlama == Kodlama::Utf8 ? 3 : 1);
    m_tampon.clear();
    m_konum = 0;
    m_okunan = 0;
    m_lfAtla = false;
    m_hata = false;
    m_kalan = bilgi.veriSonu;
    if (!m_dosya.open(QIODevice::ReadOnly)) {
        m_hata = true;
        return false;
    }
    if (bilgi.bom) {
        if (!m_dosya.seek(3)) {
            m_hata = true;
            return false;
        }
        m_kalan -= 3;
        m_okunan = 3;
    }
    return true;
}

bool Okuyucu::doldur()
{
    m_konum = 0;
    m_tampon.clear();
    if (m_kalan <= 0 || m_hata)
        return false;
    m_tampon = m_dosya.read(std::min(m_kalan, kParca));
    if (m_tampon.isEmpty()) {
        m_hata = m_dosya.error() != QFileDevice::NoError || m_kalan > 0;
        return false;
    }
    m_kalan -= m_tampon.size();
    m_okunan += m_tampon.size();
    return true;
}

bool Okuyucu::satir(QString &satir, bool *uzun)
{
    m_satir.clear();
    bool basladi = false;
    bool fazla = false;
    for (;;) {
        if (m_konum >= m_tampon.size() && !doldur()) {
            if (!basladi || m_hata)
                return false;
            break; // the last line, without a line end
        }
        const char *bas = m_tampon.constData() + m_konum;
        const char *son = m_tampon.constData() + m_tampon.size();
        if (m_lfAtla) {
            m_lfAtla = false;
            if (*bas == '\n') {
                ++m_konum;
                continue;
            }
        }
        basladi = true;
        const char *e = bas;
        while (e < son && *e != '\n' && *e != '\r')
            ++e;
        const qsizetype yer = m_enFazlaBayt - m_satir.size();
        if (e - bas > yer) {
            m_satir.append(bas, yer);
            fazla = true;
        } else {
            m_satir.append(bas, e - bas);
        }
        m_konum += e - bas;
        if (e < son) {
            m_lfAtla = *e == '\r';
            ++m_konum;
            break;
        }
    }
    satir = m_kodlama == Kodlama::Utf8 ? QString::fromUtf8(m_satir) : Cp1254::decode(m_satir);
    kontrolleriBosalt(satir);
    const bool cokUzun = fazla || satir.size() > m_enUzun;
    if (cokUzun && satir.size() > m_enUzun + 1)
        satir.truncate(m_enUzun + 1);
    if (uzun)
        *uzun = cokUzun;
    return true;
}

QString IlkSatir(const QString &yol)
{
    Bilgi bilgi;
    if (!Incele(yol, bilgi) || bilgi.hataliSatir > 0)
        return {};
    Okuyucu o;
    QString satir;
    if (!o.ac(yol, bilgi, 1 << 16) || !o.satir(satir))
        return {};
    return satir;
}

QString RedMetni(const QString &yol, const Bilgi &bilgi)
{
    return QFileInfo(yol).fileName() + u" dosyasının "_s + QString::number(bilgi.hataliSatir)
           + u". satırı okunamıyor: "_s + bilgi.hataNedeni
           + u". Dosya UTF-8 ya da Windows-1254 (Türkçe) "
             u"olarak kaydedilmelidir."_s;
}

} // namespace DatDosyasi
