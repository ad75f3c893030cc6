/*
 * Turns loosely typed values into text and numbers, and prepares Turkish text for comparing and
 * checking. The value helpers form a chain: MetinHali writes a variant as text, N_NULL trims that
 * text, and N_TVAL and N_TSTR test the trimmed text for a number. The letter helpers work one
 * character at a time, and GecerliKarakterler judges each character by its Turkish capital. No
 * function changes its argument or keeps state between calls.
 */
#include "core/INFRA.h"

#include "core/Format.h"

#include <QDateTime>
#include <QFileInfo>

namespace {
// Only the space character is cut, unlike QString::trimmed: tabs and line breaks at the ends stay.
QString trimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}
} // namespace

namespace INFRA {

QString MetinHali(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight counts as no time and is left out; one second past it is
        // written as 00:00:01.
        if (dt.time() == QTime(0, 0))
            return formatDate(dt.date());
        return formatDate(dt.date()) + u' ' + dt.time().toString(QStringLiteral("hh:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float: return numberText(value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return QString::number(value.toLongLong());
    default: return value.canConvert<QString>() ? value.toString() : QString();
    }
}

QString N_NULL(const QVariant &value)
{
    return trimBlanks(MetinHali(value));
}

// The unnamed bool only selects this overload: a value keeps its type and its blanks, and just a
// missing one becomes empty text.
QVariant N_NULL(const QVariant &value, bool)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return value;
}

// A numeric value comes back as its trimmed text, not as a number (" 12 " gives "12"); anything
// else gives the integer 0.
QVariant N_TVAL(const QVariant &value)
{
    const QString t = N_NULL(value);
    if (IsNumeric(t))
        return t;
    return QVariant(0);
}

// Going through a double rewrites the number in numberText's form; where N_TVAL answers 0 for text
// that is no number, this answers empty.
QString N_TSTR(const QVariant &value)
{
    const QString t = N_NULL(value);
    if (!IsNumeric(t))
        return QString();
    return numberText(CDbl(t));
}

// The result has exactly `length` characters: "AB" to 4 with "0" gives "AB00", "ABCDE" to 4 gives
// "ABCD". Only the first character of `fill` is used.
QString SagaDoldur(const QString &text, int length, const QString &fill)
{
    if (length <= 0)
        return QString();
    if (text.size() >= length)
        return text.left(length);
    const QChar pad = fill.isEmpty() ? QChar(u' ') : fill.front();
    return text + QString(length - text.size(), pad);
}

QString TurkceBuyukHarf(const QString &text)
{
    return trimBlanks(TurkceBuyukHarfBosluklu(text));
}

QString TurkceBuyukHarfBosluklu(const QString &text)
{
    QString s = text;
    // The Turkish letters first, so a small i can no longer become a plain I.
    s.replace(u'ü', u'Ü');
    s.replace(u'ş', u'Ş');
    s.replace(u'ğ', u'Ğ');
    s.replace(u'ö', u'Ö');
    s.replace(u'ç', u'Ç');
    s.replace(u'i', u'İ');
    s.replace(u'ı', u'I');
    return s.toUpper();
}

// Case is kept, so "Şığ" becomes "Sig".
QString TurkceHarfCevir(const QString &text)
{
    QString s = text;
    static const std::pair<char16_t, char16_t> pairs[] = {
        {u'İ', u'I'}, {u'Ğ', u'G'}, {u'Ü', u'U'}, {u'Ö', u'O'}, {u'Ç', u'C'}, {u'Ş', u'S'},
        {u'ı', u'i'}, {u'ğ', u'g'}, {u'ü', u'u'}, {u'ö', u'o'}, {u'ç', u'c'}, {u'ş', u's'}};
    for (const auto &[from, to] : pairs)
        s.replace(QChar(from), QChar(to));
    return s;
}

bool GecerliKarakterler(const QString &text, int)
{
    static const QString turkish = QStringLiteral("ĞÜŞİÖÇ");
    for (QChar ch : text) {
        // Raising the character first lets the ranges below cover small letters too; a space is
        // trimmed to nothing here and so passes.
        const QString c = TurkceBuyukHarf(QString(ch));
        if (c.isEmpty())
            continue; // a blank
        const QChar u = c.front();
        const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u' ' || u == u'.'
                        || (c.size() == 1 && turkish.contains(u));
        if (!ok)
            return false;
    }
    return true;
}

// The path comes back unchanged when something exists there, a folder included, and empty
// otherwise.
QString KisaYol(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    return path;
}

} // namespace INFRA
