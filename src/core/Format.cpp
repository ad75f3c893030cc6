#include "core/Format.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Significant digits of the decimal form that formatting and rounding work on.
constexpr int kSignificantDigits = 15;

// A finite value as sign, decimal digits and exponent: value = 0.d1d2d3... x 10^pointPos.
// The digits are the value's decimal form at 15 significant digits, correctly rounded: the
// number a person reads, so 5.75 / 40 * 100 (14.374999999999998 in binary) is 14.375.
struct Decimal
{
    bool negative = false;
    std::string digits; // no leading zeros, at least one digit ("0" for zero)
    int pointPos = 1;   // digits before the decimal point (may be <= 0)
};

Decimal toDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0.0) {
        d.digits = "0";
        d.pointPos = 1;
        d.negative = false;
        return d;
    }
    // "d.dddddddddddddde+XX": one digit before the point and 14 after it.
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kSignificantDigits - 1);
    const char *e = std::find(buf, res.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exponent);
    for (const char *c = buf; c != e; ++c)
        if (*c != '.')
            d.digits.push_back(*c);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    d.pointPos = exponent + 1;
    return d;
}

// Rounds to `decimals` places, halves away from zero.
void roundAt(Decimal &d, int decimals)
{
    const int keep = d.pointPos + decimals; // digits to keep
    if (keep >= int(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits = "0";
        d.pointPos = 1;
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9') {
            d.digits[size_t(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        } else {
            ++d.digits[size_t(i)];
        }
    }
    // strip leading zeros
    size_t lead = 0;
    while (lead + 1 < d.digits.size() && d.digits[lead] == '0') {
        ++lead;
        --d.pointPos;
    }
    d.digits.erase(0, lead);
    if (d.digits.empty() || d.digits.find_first_not_of('0') == std::string::npos) {
        d.digits = "0";
        d.pointPos = 1;
    }
}

bool isZero(const Decimal &d)
{
    return d.digits.find_first_not_of('0') == std::string::npos;
}

// Digit at a position relative to the point: position 0 is the first decimal, -1 the units.
char digitAt(const Decimal &d, int posFromPoint)
{
    const int index = d.pointPos + posFromPoint;
    if (index < 0 || index >= int(d.digits.size()))
        return '0';
    return d.digits[size_t(index)];
}

struct Pattern
{
    QString prefix;
    QString suffix;
    int minInt = 0; // '0' placeholders before the point
    bool grouping = false;
    int fixedDecimals = 0;    // '0' after the point
    int optionalDecimals = 0; // '#' after the point
};

Pattern parsePattern(QStringView pattern)
{
    Pattern p;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        p.prefix = pattern.toString();
        return p;
    }
    p.prefix = pattern.left(first).toString();
    p.suffix = pattern.mid(last + 1).toString();
    const QStringView body = pattern.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(u'.');
    const QStringView intPart = point < 0 ? body : body.left(point);
    const QStringView decPart = point < 0 ? QStringView() : body.mid(point + 1);
    for (QChar c : intPart) {
        if (c == u'0')
            ++p.minInt;
        else if (c == u',')
            p.grouping = true;
    }
    for (QChar c : decPart) {
        if (c == u'0')
            p.fixedDecimals += 1 + p.optionalDecimals, p.optionalDecimals = 0;
        else if (c == u'#')
            ++p.optionalDecimals;
    }
    return p;
}

} // namespace

double roundDecimal(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    // The short way for the scores, nets and percentages a run rounds by the million: below
    // 100 000 the 15-digit decimal holds at least ten decimals, so it differs from the value
    // scaled to `decimals` places by under 1e-6 of a unit, and only a scaled value that close
    // to a half can be rounded differently from its decimal; those go the long way. The integer
    // over the power of ten is the double nearest the rounded decimal, as reading its text is.
    static constexpr double kOnlar[] = {1, 10, 100, 1000, 10000};
    if (decimals >= 0 && decimals <= 4 && std::fabs(value) < 1e5) {
        const double olcekli = std::fabs(value) * kOnlar[decimals];
        const double tam = std::floor(olcekli);
        const double kesir = olcekli - tam;
        if (std::fabs(kesir - 0.5) > 1e-6) {
            const double n = kesir > 0.5 ? tam + 1 : tam;
            if (n == 0)
                return 0.0;
            const double r = n / kOnlar[decimals];
            return std::signbit(value) ? -r : r;
        }
    }
    Decimal d = toDecimal(value);
    roundAt(d, decimals);
    std::string s = d.negative && !isZero(d) ? "-" : "";
    s += "0.";
    s += d.digits;
    s += "e" + std::to_string(d.pointPos);
    double out = 0;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return out;
}

QString Format(double value, QStringView pattern)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (pattern.isEmpty())
        return numberText(value);
    const Pattern p = parsePattern(pattern);
    const int decimals = p.fixedDecimals + p.optionalDecimals;
    Decimal d = toDecimal(value);
    roundAt(d, decimals);

    // The integer part's digits, leading zeros dropped, none for a zero the pattern need not
    // show, padded to the pattern's minimum; set in place (a list formats a figure per cell).
    QVarLengthArray<char16_t, 40> intDigits;
    for (int pos = std::max(d.pointPos, 1) - 1; pos >= 0; --pos)
        intDigits.append(char16_t(digitAt(d, -pos - 1)));
    qsizetype first = 0;
    while (intDigits.size() - first > 1 && intDigits[first] == u'0')
        ++first;
    qsizetype count = intDigits.size() - first;
    if (count == 1 && intDigits[first] == u'0' && p.minInt == 0)
        count = 0;
    const qsizetype padded = std::max<qsizetype>(count, p.minInt);
    const qsizetype commas = p.grouping && padded > 3 ? (padded - 1) / 3 : 0;
    // The decimals, trailing zeros dropped down to the pattern's fixed ones.
    QVarLengthArray<char16_t, 24> decDigits;
    for (int i = 0; i < decimals; ++i)
        decDigits.append(char16_t(digitAt(d, i)));
    while (decDigits.size() > p.fixedDecimals && decDigits.back() == u'0')
        decDigits.removeLast();

    QString out;
    out.reserve(p.prefix.size() + 1 + padded + commas + 1 + decDigits.size() + 1 + p.suffix.size());
    out += p.prefix;
    if (d.negative && !isZero(d))
        out += u'-';
    for (qsizetype i = 0; i < padded; ++i) {
        if (i > 0 && commas > 0 && (padded - i) % 3 == 0)
            out += u',';
        out += QChar(i < padded - count ? u'0' : intDigits[first + i - (padded - count)]);
    }
    if (!decDigits.isEmpty()) {
        out += u'.';
        out.append(reinterpret_cast<const QChar *>(decDigits.constData()), decDigits.size());
    }
    if (padded == 0 && decDigits.isEmpty())
        out += u'0';
    out += p.suffix;
    return out;
}

QString Format(const QVariant &value, QStringView pattern)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString s = value.toString();
        if (IsNumeric(s))
            return Format(CDbl(s), pattern);
        return s;
    }
    case QMetaType::QDate: return formatDate(value.toDate());
    default:
        bool ok = false;
        const double v = value.toDouble(&ok);
        return ok ? Format(v, pattern) : value.toString();
    }
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // 15 significant digits, then the shortest text of that.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    double rounded = 0;
    std::from_chars(buf, res.ptr, rounded);
    res = std::to_chars(buf, buf + sizeof buf, rounded);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    if (s == u"-0")
        s = QStringLiteral("0");
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0) {
        // Plain notation up to 15 digits; otherwise keep the exponent in upper case.
        const int exp = s.mid(e + 1).toInt();
        if (exp > -5 && exp < 15) {
            s = QString::number(rounded, 'f', std::max(0, 14 - exp));
            if (s.contains(u'.')) {
                while (s.endsWith(u'0'))
                    s.chop(1);
                if (s.endsWith(u'.'))
                    s.chop(1);
            }
        } else {
            s = s.toUpper();
        }
    }
    return s;
}

QString formatDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate parseDate(QStringView text)
{
    const QStringView t = text.trimmed();
    const auto parts = t.split(u'.');
    if (parts.size() != 3)
        return {};
    bool ok1 = false, ok2 = false, ok3 = false;
    const int d = parts[0].toInt(&ok1);
    const int m = parts[1].toInt(&ok2);
    const int y = parts[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || parts[2].size() != 4)
        return {};
    return QDate(y, m, d); // invalid for 31.04.2011
}

double Val(QStringView text)
{
    std::string num;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    skipBlanks();
    // &H hexadecimal, &O octal
    if (i + 1 < n && text[i] == u'&') {
        const QChar kind = text[i + 1].toUpper();
        const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (base) {
            i += 2;
            qint64 v = 0;
            for (; i < n; ++i) {
                const QChar c = text[i].toUpper();
                const int digit = (c >= u'0' && c <= u'9')   ? c.unicode() - '0'
                                  : (c >= u'A' && c <= u'F') ? c.unicode() - 'A' + 10
                                                             : 99;
                if (digit >= base)
                    break;
                if (v > (std::numeric_limits<qint64>::max() - digit) / base)
                    break; // longer than a number can hold: the digits read so far count
                v = v * base + digit;
            }
            return double(v);
        }
    }
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            num.push_back('-');
        ++i;
    }
    bool seenPoint = false, seenDigit = false, seenExp = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c >= u'0' && c <= u'9') {
            num.push_back(char(c.unicode()));
            seenDigit = true;
        } else if (c == u'.' && !seenPoint && !seenExp) {
            num.push_back('.');
            seenPoint = true;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && seenDigit && !seenExp) {
            // an exponent only counts when digits follow
            qsizetype j = i + 1;
            while (j < n && text[j] == u' ')
                ++j;
            std::string exp = "e";
            if (j < n && (text[j] == u'-' || text[j] == u'+'))
                exp.push_back(char(text[j++].unicode()));
            if (j < n && text[j] >= u'0' && text[j] <= u'9') {
                num += exp;
                seenExp = true;
                i = j - 1;
            } else {
                break;
            }
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0.0;
    double v = 0;
    const char *begin = num.data();
    if (*begin == '.' || (*begin == '-' && begin[1] == '.')) {
        num.insert(num[0] == '-' ? 1 : 0, "0");
        begin = num.data();
    }
    std::from_chars(begin, num.data() + num.size(), v);
    return v;
}

namespace {
// Halves to even, held to the range of the integer type: a typed number too large for it
// gives the nearest end rather than an undefined conversion.
template <typename Int> Int roundToEven(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value);
    // The upper bound as a double is 2^31 or 2^63 exactly, one past the largest value.
    if (r >= -double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::max();
    if (r <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return Int(r);
}
} // namespace

int CInt(double value)
{
    return roundToEven<int>(value);
}

qint64 CLng(double value)
{
    return roundToEven<qint64>(value);
}

bool IsNumeric(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (t[i] == u'+' || t[i] == u'-')
        ++i;
    bool digits = false;
    bool lastWasDigit = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
            lastWasDigit = true;
        } else if (c == u',') {
            if (!lastWasDigit || i + 1 >= n || !(t[i + 1] >= u'0' && t[i + 1] <= u'9'))
                return false;
            lastWasDigit = false;
        } else {
            break;
        }
    }
    if (i < n && t[i] == u'.') {
        ++i;
        for (; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i)
            digits = true;
    }
    if (!digits)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        bool expDigits = false;
        for (; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i)
            expDigits = true;
        if (!expDigits)
            return false;
    }
    return i == n;
}

double CDbl(QStringView text)
{
    if (!IsNumeric(text))
        return 0.0;
    QString s = text.trimmed().toString();
    s.remove(u',');
    if (s.startsWith(u'+'))
        s.remove(0, 1);
    return s.toDouble();
}

QString MaskeliSayi(const QString &goruntu)
{
    const qsizetype nokta = goruntu.indexOf(u'.');
    if (nokta < 0 || goruntu.indexOf(u'.', nokta + 1) >= 0)
        return goruntu;
    const auto rakamlar = [](QStringView parca, QString *sonuc) {
        for (const QChar c : parca) {
            if (c >= u'0' && c <= u'9')
                sonuc->append(c);
            else if (c != u'_' && c != u' ')
                return false;
        }
        return true;
    };
    QString tam, ondalik;
    const QStringView t(goruntu);
    if (!rakamlar(t.left(nokta), &tam) || !rakamlar(t.mid(nokta + 1), &ondalik))
        return goruntu;
    if (tam.isEmpty() && ondalik.isEmpty())
        return goruntu;
    const qsizetype tamYeri = std::max(nokta, tam.size());
    const qsizetype ondalikYeri = std::max(goruntu.size() - nokta - 1, ondalik.size());
    return tam.rightJustified(tamYeri, u'0') + u'.' + ondalik.leftJustified(ondalikYeri, u'0');
}
