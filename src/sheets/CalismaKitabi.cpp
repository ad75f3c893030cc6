#include "sheets/CalismaKitabi.h"

#include "core/Cp1254.h"
#include "core/Format.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace CalismaKitabi {

QString Sayfa::hucre(int satir, int sutun) const
{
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
    bool alanVar = false;
    auto alanBitir = [&] {
        if (satir.size() < EN_COK_SUTUN)
            satir.append(alan);
        alan.clear();
    };
    auto satirBitir = [&] {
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
            if (c == u'\r' && i + 1 < n && metin.at(i + 1) == u'\n')
                ++i;
            satirBitir();
        } else {
            alan.append(c);
            alanVar = true;
        }
    }
    if (alanVar || !alan.isEmpty() || !satir.isEmpty())
        satirBitir();
    return sayfa;
}

namespace {

QString xlsHucre(const FreeXL_CellValue &v)
{
    switch (v.type) {
    case FREEXL_CELL_INT: return QString::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return std::isfinite(v.value.double_value) ? numberText(v.value.double_value) : QString();
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
    default: return {};
    }
}

bool xlsOku(const QString &path, Sayfa &sayfa)
{
    const void *h = nullptr;
    const QByteArray yol = QFile::encodeName(path);
    if (freexl_open(yol.constData(), &h) != FREEXL_OK) {
        if (h)
            freexl_close(h);
        return false;
    }
    struct Kapat
    {
        const void *h;
        ~Kapat() { freexl_close(h); }
    } kapat{h};

    unsigned int sayfaSayisi = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sayfaSayisi) != FREEXL_OK || sayfaSayisi == 0)
        return false;
    const char *ad = nullptr;
    if (freexl_get_worksheet_name(h, 0, &ad) != FREEXL_OK)
        return false;
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK)
        return false;
    unsigned int satirSayisi = 0;
    unsigned short sutunSayisi = 0;
    if (freexl_worksheet_dimensions(h, &satirSayisi, &sutunSayisi) != FREEXL_OK)
        return false;
    const unsigned int satirlar = std::min<unsigned int>(satirSayisi, EN_COK_SATIR);
    const unsigned short sutunlar = std::min<unsigned short>(sutunSayisi, EN_COK_SUTUN);

    Sayfa s;
    s.ad = ad ? QString::fromUtf8(ad) : QString();
    s.satirlar.reserve(satirlar);
    for (unsigned int r = 0; r < satirlar; ++r) {
        QStringList satir;
        satir.reserve(sutunlar);
        for (unsigned short c = 0; c < sutunlar; ++c) {
            FreeXL_CellValue v{};
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                return false;
            satir.append(xlsHucre(v));
        }
        s.satirlar.append(satir);
    }
    sayfa = std::move(s);
    return true;
}

} // namespace

bool IlkSayfayiOku(const QString &path, Sayfa &sayfa)
{
    sayfa = Sayfa{};
    const QFileInfo fi(path);
    const QString uzanti = fi.suffix().toLower();
    if (uzanti == u"xls"_s)
        return xlsOku(path, sayfa);
    if (uzanti == u"csv"_s) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // A sheet of more than a few megabytes is no key workbook.
        constexpr qint64 enCok = 32 * 1024 * 1024;
        if (f.size() > enCok)
            return false;
        const QByteArray bytes = f.readAll();
        sayfa = CsvCoz(bytes, fi.completeBaseName());
        return true;
    }
    return false;
}

} // namespace CalismaKitabi
