#include "import/DatDosyasi.h"

#include "core/Cp1254.h"

#include <QFileInfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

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

// The first CR or LF from bas on, or son. Searched in windows, so a file whose lines end with
// CR alone is not searched to the end of its piece for an LF on every line.
const char *satirSonuBul(const char *bas, const char *son)
{
    constexpr qsizetype kPencere = 1024;
    while (bas < son) {
        const char *ust = son - bas > kPencere ? bas + kPencere : son;
        const auto *lf = static_cast<const char *>(std::memchr(bas, '\n', size_t(ust - bas)));
        const char *sinir = lf ? lf : ust;
        if (const auto *cr = static_cast<const char *>(std::memchr(bas, '\r', size_t(sinir - bas))))
            return cr;
        if (lf)
            return lf;
        bas = ust;
    }
    return son;
}

// Where the run of plain bytes (0x20 to 0x7F) from i on ends: the first byte below 0x20 or from
// 0x80 on, or n.
qsizetype sadeSonu(const unsigned char *p, qsizetype i, qsizetype n)
{
    constexpr quint64 k20 = 0x2020202020202020ULL;
    constexpr quint64 k80 = 0x8080808080808080ULL;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        // A byte from 0x80 on sets its own high bit; without one, a byte below 0x20 is the only
        // one that sets it after the subtraction (a borrow only follows a byte that does).
        if (((w - k20) | w) & k80)
            break;
    }
    while (i < n && p[i] >= 0x20 && p[i] < 0x80)
        ++i;
    return i;
}

// A Windows-1254 line as Okuyucu gives it, into the caller's string (its room is reused line after
// line): each byte as Cp1254 reads it, a control character as a blank.
void cp1254Oku(QByteArrayView bayt, QString &satir)
{
    static const std::array<char16_t, 256> tablo = [] {
        std::array<char16_t, 256> t{};
        char tum[256];
        for (int b = 0; b < 256; ++b)
            tum[b] = char(b);
        QString harfler = Cp1254::decode(QByteArrayView(tum, 256));
        kontrolleriBosalt(harfler);
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = harfler.at(b).unicode();
        return t;
    }();
    satir.resize(bayt.size());
    auto *d = reinterpret_cast<char16_t *>(satir.data());
    const auto *p = reinterpret_cast<const unsigned char *>(bayt.data());
    const qsizetype n = bayt.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a block of visible ASCII (most of a line: numbers, answers,
    // blanks) is its own characters, widened at once; any other block goes by the table.
    const __m128i sifir = _mm_setzero_si128();
    const __m128i alt = _mm_set1_epi8(0x1F), ust = _mm_set1_epi8(0x7F);
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        // Signed, 0x20 to 0x7E lie above 0x1F and below 0x7F; bytes from 0x80 on are negative.
        const __m128i gorunen = _mm_and_si128(_mm_cmpgt_epi8(b, alt), _mm_cmplt_epi8(b, ust));
        if (_mm_movemask_epi8(gorunen) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), _mm_unpacklo_epi8(b, sifir));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i + 8), _mm_unpackhi_epi8(b, sifir));
        } else {
            for (qsizetype j = i; j < i + 16; ++j)
                d[j] = tablo[p[j]];
        }
    }
#endif
    for (; i < n; ++i)
        d[i] = tablo[p[i]];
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

// The watched columns of Incele. The encoding is known only after the last byte, so the
// character is taken both ways: byte by byte (Windows-1254: one byte, one character) and
// character by character (UTF-8: a continuation byte starts none). A file read as UTF-8 and not
// refused is valid UTF-8 within the Basic Multilingual Plane, so a line's first n characters lie
// in its first 3n bytes (after a byte-order mark it begins with, which that reading drops), and those are all
// a line keeps of itself. A line the closing run of end-of-file marks begins in waits for the end of the
// file: Okuyucu gives it without the marks when nothing but marks and line ends follows them.
class SutunSayaci
{
public:
    explicit SutunSayaci(Sutun &sutun)
        : m_sutun(sutun)
        , m_tavan(qsizetype(std::max(sutun.konum, sutun.ikinciKonum)) * 3 + 3)
    {
        if (sutun.ikinciKonum > 0) {
            m_cp2.assign(128 * 128, 0);
            m_u82.assign(128 * 128, 0);
        }
    }

    qint64 satirBasi = 0; // where the current line begins in the file
    int devam = 0;        // UTF-8 continuation bytes of the current line so far

    // A piece of the file ends inside a line: what the line needs of it is kept.
    void parcaBitti(const unsigned char *p, qint64 parcaBasi, qsizetype n)
    {
        const qsizetype bas = qsizetype(std::max<qint64>(satirBasi - parcaBasi, 0));
        if (bas < n && m_bas.size() < m_tavan)
            m_bas.append(reinterpret_cast<const char *>(p) + bas, std::min(n - bas, m_tavan - m_bas.size()));
    }

    // The current line ends before byte `i` of the piece that begins at `parcaBasi` (a null
    // piece at the end of the file). `ilkIsaret`: where the run of end-of-file marks and line
    // ends the file has reached so far begins, -1 when the last byte was neither.
    void satirBitti(const unsigned char *p, qint64 parcaBasi, qsizetype i, qint64 ilkIsaret)
    {
        if (m_bekleyen) {
            if (m_bekleyen->isaret == ilkIsaret) {
                // A line of marks inside the same run: nothing visible in it.
                sifirla();
                return;
            }
            say(*m_bekleyen, false); // the run did not end the file
            m_bekleyen.reset();
        }
        QByteArrayView bas;
        if (satirBasi >= parcaBasi) {
            const qsizetype b = qsizetype(satirBasi - parcaBasi);
            bas = QByteArrayView(reinterpret_cast<const char *>(p) + b, std::min(i - b, m_tavan));
        } else {
            m_bas.append(reinterpret_cast<const char *>(p), std::min(i, m_tavan - m_bas.size()));
            bas = m_bas;
        }
        // Read as UTF-8 a line loses a byte-order mark it begins with (QString::fromUtf8).
        const bool bom = bas.startsWith("\xEF\xBB\xBF");
        Satir s;
        s.bayt = parcaBasi + i - satirBasi;
        s.karakter = s.bayt - devam - (bom ? 1 : 0);
        const auto baytta = [&](int konum) {
            return konum > 0 && s.bayt >= konum ? gorunen(uchar(bas.at(konum - 1))) : uchar(0);
        };
        s.cp = baytta(m_sutun.konum);
        s.cp2 = baytta(m_sutun.ikinciKonum);
        s.u8 = devam == 0 ? s.cp : utf8Karakter(bom ? bas.sliced(3) : bas, m_sutun.konum);
        s.u82 = devam == 0 ? s.cp2 : utf8Karakter(bom ? bas.sliced(3) : bas, m_sutun.ikinciKonum);
        if (ilkIsaret >= satirBasi) {
            // The run of marks begins in this line (marks hold no continuation bytes).
            s.isaret = ilkIsaret;
            s.kesikBayt = ilkIsaret - satirBasi;
            s.kesikKarakter = s.kesikBayt - devam - (bom ? 1 : 0);
            m_bekleyen = s;
        } else {
            say(s, false);
        }
        sifirla();
    }

    // After the last byte: a line still waiting ends before the closing run of marks; the
    // count of the encoding the file is read in is the column's.
    void dosyaBitti(bool utf8)
    {
        if (m_bekleyen)
            say(*m_bekleyen, true);
        m_bekleyen.reset();
        m_sutun.sayi = utf8 ? m_u8 : m_cp;
        m_sutun.ikinciSayi = utf8 ? std::move(m_u82) : std::move(m_cp2);
    }

private:
    struct Satir
    {
        qint64 bayt = 0, karakter = 0;           // the line's length read either way
        qint64 kesikBayt = 0, kesikKarakter = 0; // the same up to the run of marks
        qint64 isaret = -1;
        uchar cp = 0, u8 = 0;   // the visible ASCII character at the column read either way, 0 none
        uchar cp2 = 0, u82 = 0; // the same at the second column
    };

    static uchar gorunen(uchar b) { return b > 0x20 && b < 0x7F ? b : 0; }

    // The character at `konum` of a line read as UTF-8, when it is a visible ASCII one.
    static uchar utf8Karakter(QByteArrayView bas, int konum)
    {
        if (konum < 1)
            return 0;
        int karakter = 0;
        for (qsizetype j = 0; j < bas.size(); ++j) {
            const uchar b = uchar(bas.at(j));
            if (b >= 0x80 && b <= 0xBF)
                continue;
            if (++karakter == konum)
                return gorunen(b);
        }
        return 0;
    }

    void say(const Satir &s, bool kesik)
    {
        const qint64 bayt = kesik ? s.kesikBayt : s.bayt;
        const qint64 karakter = kesik ? s.kesikKarakter : s.karakter;
        const int k = m_sutun.konum, k2 = m_sutun.ikinciKonum, enUzun = m_sutun.enUzun;
        if (s.cp && bayt >= k && bayt <= enUzun)
            ++m_cp[s.cp];
        if (s.u8 && karakter >= k && karakter <= enUzun)
            ++m_u8[s.u8];
        // The first column's character goes with the second's only where the line reaches it.
        if (s.cp2 && bayt >= k2 && bayt <= enUzun)
            ++m_cp2[size_t(s.cp2) * 128 + (bayt >= k ? s.cp : 0)];
        if (s.u82 && karakter >= k2 && karakter <= enUzun)
            ++m_u82[size_t(s.u82) * 128 + (karakter >= k ? s.u8 : 0)];
    }

    void sifirla()
    {
        devam = 0;
        m_bas.clear();
    }

    Sutun &m_sutun;
    const qsizetype m_tavan; // bytes of a line kept: the column and a leading byte-order mark
    QByteArray m_bas;        // the first bytes of a line begun in an earlier piece
    std::optional<Satir> m_bekleyen;
    std::array<int, 128> m_cp{}, m_u8{};
    std::vector<int> m_cp2, m_u82; // the second column's, by the first's
};

} // namespace

bool Incele(const QString &yol, Bilgi &bilgi, const std::function<bool(qint64)> &ilerleme, bool *durduruldu,
            Sutun *sutun)
{
    bilgi = Bilgi();
    if (durduruldu)
        *durduruldu = false;
    if (sutun) {
        sutun->sayi.fill(0);
        sutun->ikinciSayi.clear();
    }
    std::optional<SutunSayaci> sayac;
    if (sutun && (sutun->konum > 0 || sutun->ikinciKonum > 0))
        sayac.emplace(*sutun);
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return false;

    Utf8Denetci u8;
    int satirSonu = 0; // line ends so far (CR LF counts once)
    bool acik = false; // bytes after the last line end
    bool cr = false;   // the previous byte was CR
    bool asciiDisi = false;
    bool satirIcerik = false; // the current line holds a character other than a blank or a control one
    int icerikliSatir = 0;    // lines that did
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
            if (sayac && bilgi.bom)
                sayac->satirBasi = 3; // Okuyucu starts after the mark
        }
        const auto *p = reinterpret_cast<const unsigned char *>(tampon.constData());
        const qsizetype n = tampon.size();
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned char b = p[i];
            if (b >= 0x20 && b < 0x80 && !u8.yarim()) {
                // A plain character, most of any file: it only ends a run of end marks. Once the
                // line is known to hold a character, the run is passed over eight bytes at a time.
                if (satirIcerik || (b != ' ' && b != 0x7F)) {
                    satirIcerik = true;
                    i = sadeSonu(p, i + 1, n) - 1;
                }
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
                    icerikliSatir += satirIcerik ? 1 : 0;
                    satirIcerik = false;
                    if (sayac)
                        sayac->satirBitti(p, konum, i, ilkIsaret);
                }
                if (sayac)
                    sayac->satirBasi = konum + i + 1;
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
                const bool bomBayti = bilgi.bom && konum + i < 3;
                satirIcerik |= !bomBayti;
                if (sayac && b <= 0xBF && !bomBayti)
                    ++sayac->devam;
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
        if (sayac)
            sayac->parcaBitti(p, konum, n);
        konum += n;
        bilgi.satirSayisi = satirSonu; // the lines so far, for whoever hears the progress
        if (ilerleme && !ilerleme(konum)) {
            if (durduruldu)
                *durduruldu = true;
            return false;
        }
    }
    // The last bytes begin a character they do not finish, and nothing before them was no
    // UTF-8: the file was cut inside a letter.
    const bool kesik = u8.yarim() && !u8Satiri;
    if (u8.yarim()) {
        satirdaGecersiz = true;
        if (!u8Satiri)
            u8Satiri = satirSonu + 1;
    }
    satirBitti(satirSonu + 1);
    if (sayac && acik)
        sayac->satirBitti(nullptr, konum, 0, ilkIsaret);

    bilgi.boyut = konum;
    bilgi.icerikliSatir = icerikliSatir + (satirIcerik ? 1 : 0);
    bilgi.icerikVar = bilgi.icerikliSatir > 0;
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
    const QString kesikNedeni = u"dosya bir harfin ortasında bitiyor (son harfin baytları eksik); dosya "_s
                                u"yarıda kesilmiş, eksik kopyalanmış olabilir"_s;
    if (bilgi.bom || (u8Satiri == 0 && asciiDisi)) {
        bilgi.kodlama = Kodlama::Utf8;
        hata(u8Satiri, kesik ? kesikNedeni : u"geçerli bir UTF-8 metni değil"_s);
        hata(dortBaytSatiri, u"tek sütuna sığmayan (Temel Çok Dilli Düzlem dışı) bir karakter var"_s);
    } else if (u8HarfSatiri > 0) {
        // Read whole as Windows-1254 every UTF-8 letter would take two columns and shift the
        // answers after it; read as UTF-8 this line would not be text.
        bilgi.kodlama = Kodlama::Utf8;
        hata(u8Satiri, kesik ? kesikNedeni
                             : u"UTF-8 olmayan (Windows-1254 gibi) bir karakter var, oysa dosyanın "_s
                                   + QString::number(u8HarfSatiri)
                                   + u". satırı UTF-8 yazılmış; dosyada iki ayrı kodlama karışmış"_s);
    } else {
        bilgi.kodlama = Kodlama::Cp1254;
        hata(cpSatiri,
             u"ne UTF-8 ne de Windows-1254 (Türkçe) metni: bu kod sayfasında tanımsız bir bayt var"_s);
    }
    hata(nulSatiri,
         u"metin dosyalarında bulunmayan boş (0) bayt var; dosya bir optik okuyucu dosyası değil"_s);
    bilgi.kesik = kesik && bilgi.hataNedeni == kesikNedeni;
    if (sayac)
        sayac->dosyaBitti(bilgi.kodlama == Kodlama::Utf8);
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
    QByteArrayView bayt; // the line's bytes: in the piece when it lies within one, else in m_satir
    bool parcali = false;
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
        const char *e = satirSonuBul(bas, son);
        const qsizetype yer = m_enFazlaBayt - m_satir.size();
        const qsizetype alinan = std::min<qsizetype>(e - bas, yer);
        fazla = fazla || e - bas > yer;
        m_konum += e - bas;
        const bool bitti = e < son;
        if (bitti) {
            m_lfAtla = *e == '\r';
            ++m_konum;
        }
        if (bitti && !parcali) {
            bayt = QByteArrayView(bas, alinan);
            break;
        }
        parcali = true;
        m_satir.append(bas, alinan);
        if (bitti)
            break;
    }
    if (parcali)
        bayt = m_satir;
    if (m_kodlama == Kodlama::Utf8) {
        satir = QString::fromUtf8(bayt);
        kontrolleriBosalt(satir);
    } else {
        cp1254Oku(bayt, satir);
    }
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
    // A cut file is mended by copying it whole again, not by saving it in another encoding.
    return QFileInfo(yol).fileName() + u" dosyasının "_s + QString::number(bilgi.hataliSatir)
           + u". satırı okunamıyor: "_s + bilgi.hataNedeni
           + (bilgi.kesik ? u". Dosya okuyucudan ya da kaynağından yeniden, eksiksiz alınmalıdır."_s
                          : u". Dosya UTF-8 ya da Windows-1254 (Türkçe) olarak kaydedilmelidir."_s);
}

} // namespace DatDosyasi
