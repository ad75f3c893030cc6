// korven-xls <file>: reads the first worksheet of an Excel 97 workbook (.xls) through FreeXL and
// writes its non-empty cells on standard output in the frame of sheets/XlsCerceve.h.
//
// The program reads key workbooks for KORVEN in a process of their own: FreeXL can crash or run
// away on a damaged file, and only this short-lived process may then die, never the program the
// user works in. It is kept to FreeXL and the C++ library so that it starts in a few
// milliseconds; the program that starts it turns the cells into text.

#include "sheets/XlsCerceve.h"

#include <freexl.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Rows and columns read at most, as the program reads a workbook.
constexpr unsigned EN_COK_SATIR = 65536;
constexpr unsigned EN_COK_SUTUN = 256;

void sinirla(int kaynak, rlim_t deger)
{
    rlimit r{};
    if (getrlimit(kaynak, &r) != 0)
        return;
    if (r.rlim_max != RLIM_INFINITY && r.rlim_max < deger)
        deger = r.rlim_max;
    r.rlim_cur = deger;
    setrlimit(kaynak, &r);
}

bool yaz(const char *p, size_t n)
{
    return n == 0 || std::fwrite(p, 1, n, stdout) == n;
}

bool kayit(const std::string &bas, const char *metin, size_t n)
{
    return yaz(bas.data(), bas.size()) && yaz(metin, n) && yaz("\n", 1);
}

bool hucre(unsigned satir, unsigned sutun, const FreeXL_CellValue &v)
{
    char tur = 0;
    char sayi[64];
    const char *metin = nullptr;
    size_t n = 0;
    switch (v.type) {
    case FREEXL_CELL_INT:
        tur = 'I';
        n = size_t(std::snprintf(sayi, sizeof sayi, "%d", v.value.int_value));
        metin = sayi;
        break;
    case FREEXL_CELL_DOUBLE:
        if (!std::isfinite(v.value.double_value))
            return true;
        tur = 'D';
        n = size_t(std::snprintf(sayi, sizeof sayi, "%.17g", v.value.double_value));
        metin = sayi;
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        if (!v.value.text_value)
            return true;
        tur = 'T';
        metin = v.value.text_value;
        n = std::strlen(metin);
        break;
    default: return true;
    }
    if (n == 0)
        return true;
    const std::string bas = "C " + std::to_string(satir) + ' ' + std::to_string(sutun) + ' ' + tur + ' '
                            + std::to_string(n) + '\n';
    return kayit(bas, metin, n);
}

int oku(const char *yol)
{
    const void *h = nullptr;
    if (freexl_open(yol, &h) != FREEXL_OK) {
        if (h)
            freexl_close(h);
        return XlsCerceve::CIKIS_OKUNAMADI;
    }
    unsigned int sayfaSayisi = 0;
    const char *ad = nullptr;
    unsigned int satirSayisi = 0;
    unsigned short sutunSayisi = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sayfaSayisi) != FREEXL_OK || sayfaSayisi == 0
        || freexl_get_worksheet_name(h, 0, &ad) != FREEXL_OK
        || freexl_select_active_worksheet(h, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(h, &satirSayisi, &sutunSayisi) != FREEXL_OK) {
        freexl_close(h);
        return XlsCerceve::CIKIS_OKUNAMADI;
    }
    const unsigned satirlar = std::min<unsigned>(satirSayisi, EN_COK_SATIR);
    const unsigned sutunlar = std::min<unsigned>(sutunSayisi, EN_COK_SUTUN);
    const size_t adUzunluk = ad ? std::strlen(ad) : 0;
    bool ok = yaz(XlsCerceve::BASLIK, std::strlen(XlsCerceve::BASLIK))
              && kayit("S " + std::to_string(adUzunluk) + '\n', ad ? ad : "", adUzunluk);
    for (unsigned r = 0; ok && r < satirlar; ++r) {
        for (unsigned c = 0; ok && c < sutunlar; ++c) {
            FreeXL_CellValue v{};
            if (freexl_get_cell_value(h, r, static_cast<unsigned short>(c), &v) != FREEXL_OK) {
                freexl_close(h);
                return XlsCerceve::CIKIS_OKUNAMADI;
            }
            ok = hucre(r, c, v);
        }
    }
    freexl_close(h);
    if (!ok || !yaz("E\n", 2) || std::fflush(stdout) != 0)
        return 1;
    return XlsCerceve::CIKIS_TAMAM;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("kullanım: korven-xls <dosya.xls>\n", stderr);
        return XlsCerceve::CIKIS_KULLANIM;
    }
    // A damaged file must not take the computer with it: memory and processor time are capped,
    // and a crash leaves no core file behind.
    sinirla(RLIMIT_AS, rlim_t(1) << 30);
    sinirla(RLIMIT_CPU, 60);
    sinirla(RLIMIT_CORE, 0);
    static char tampon[1 << 16];
    std::setvbuf(stdout, tampon, _IOFBF, sizeof tampon);
    return oku(argv[1]);
}
