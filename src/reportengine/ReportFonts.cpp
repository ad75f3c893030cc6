#include "reportengine/ReportFonts.h"

#include <QHash>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <memory>

namespace ReportFonts {

namespace {

QString key(const ReportFont &f)
{
    return f.family.toLower() + u'|' + QString::number(qRound(f.size * 20)) + u'|'
           + QChar(f.bold ? u'b' : u'-') + QChar(f.italic ? u'i' : u'-') + QChar(f.underline ? u'u' : u'-');
}

struct Cached
{
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
    Measures measures;
    // The ink of each letter met so far above and below the baseline: the first 256 in a table
    // (a list's letters and Latin-1's marked capitals), the rest ("İ", "Ğ", "Ş") by letter.
    std::array<std::pair<float, float>, 256> latin{};
    std::array<bool, 256> latinKnown{};
    QHash<char16_t, std::pair<float, float>> others;
    // The text measured across last and its width: the fit asks whether a text is one line in its
    // box, and its ink's room then asks again.
    QString lastText;
    double lastAdvance = 0;

    std::pair<float, float> letterInk(char16_t ch)
    {
        const auto measure = [this, ch] {
            const QRectF r = metrics->tightBoundingRect(QString(QChar(ch)));
            return r.isEmpty() ? std::pair<float, float>{0, 0}
                               : std::pair<float, float>{float(-r.top()), float(r.bottom())};
        };
        if (ch < 256) {
            if (!latinKnown[ch]) {
                latin[ch] = measure();
                latinKnown[ch] = true;
            }
            return latin[ch];
        }
        auto it = others.constFind(ch);
        if (it == others.constEnd())
            it = others.insert(ch, measure());
        return *it;
    }
};

QHash<QString, Cached *> &cache()
{
    static QHash<QString, Cached *> c;
    return c;
}

// The font's entry found by its key, made the first time.
Cached &byKey(const ReportFont &f)
{
    const QString k = key(f);
    auto it = cache().constFind(k);
    if (it != cache().constEnd())
        return **it;
    auto *c = new Cached; // kept for the program's life: a handful of fonts
    c->font.setFamily(installedFamily(f.family));
    c->font.setPixelSize(qMax(1, qRound(f.size * 20)));
    c->font.setBold(f.bold);
    c->font.setItalic(f.italic);
    c->font.setUnderline(f.underline);
    c->font.setKerning(false);
    c->font.setHintingPreference(QFont::PreferNoHinting);
    c->font.setStyleStrategy(QFont::PreferOutline);
    c->metrics = std::make_unique<QFontMetricsF>(c->font);
    c->measures = {c->metrics->ascent(), c->metrics->descent(), c->metrics->height(), c->metrics->maxWidth()};
    cache().insert(k, c);
    return *c;
}

// The fonts a thread asked last, the latest first, without making their keys: a page's texts ask
// one font after another for their metrics and their letters' ink, and its header, lines and
// footer a few in turn.
struct Asked
{
    ReportFont font;
    Cached *cached = nullptr;
};
using LastAsked = std::array<Asked, 4>;

LastAsked &lastAsked()
{
    thread_local LastAsked asked;
    return asked;
}

bool sameFont(const ReportFont &a, const ReportFont &b)
{
    return qRound(a.size * 20) == qRound(b.size * 20) && a.bold == b.bold && a.italic == b.italic
           && a.underline == b.underline
           && (a.family.constData() == b.family.constData() || a.family == b.family);
}

// A font other than the one asked last: one of the others asked lately, else found by its key.
Q_DECL_COLD_FUNCTION Q_NEVER_INLINE Cached &cachedAgain(const ReportFont &f)
{
    LastAsked &asked = lastAsked();
    const auto known = std::find_if(asked.begin(), asked.end(),
                                    [&f](const Asked &a) { return !a.cached || sameFont(f, a.font); });
    const auto at = known == asked.end() ? asked.end() - 1 : known;
    if (known == asked.end() || !known->cached)
        *at = {f, &byKey(f)};
    std::rotate(asked.begin(), at, at + 1);
    return *asked.front().cached;
}

// The font asked last is asked again most often, by its very family string and size.
Cached &cached(const ReportFont &f)
{
    const Asked &last = lastAsked().front();
    if (last.cached && f.size == last.font.size && f.family.constData() == last.font.family.constData()
        && f.bold == last.font.bold && f.italic == last.font.italic && f.underline == last.font.underline)
        return *last.cached;
    return cachedAgain(f);
}

} // namespace

QString installedFamily(const QString &family)
{
    const QString f = family.trimmed().toLower();
    if (f == u"arial" || f == u"helvetica" || f == u"ms sans serif" || f == u"microsoft sans serif")
        return QStringLiteral("Liberation Sans");
    if (f == u"arial narrow")
        return QStringLiteral("Liberation Sans Narrow");
    if (f == u"times" || f == u"times new roman" || f == u"ms serif")
        return QStringLiteral("Liberation Serif");
    if (f == u"courier" || f == u"courier new")
        return QStringLiteral("Liberation Mono");
    if (f == u"tahoma")
        return QStringLiteral("DejaVu Sans Condensed");
    if (f == u"verdana")
        return QStringLiteral("DejaVu Sans");
    return family;
}

QFont font(const ReportFont &f)
{
    return cached(f).font;
}

const QFontMetricsF &metrics(const ReportFont &f)
{
    return *cached(f).metrics;
}

const Measures &measures(const ReportFont &f)
{
    return cached(f).measures;
}

double advance(const ReportFont &f, const QString &text)
{
    Cached &c = cached(f);
    if (c.lastText.size() != text.size() || c.lastText != text) {
        c.lastAdvance = c.metrics->horizontalAdvance(text);
        c.lastText = text;
    }
    return c.lastAdvance;
}

double textHeight(const ReportFont &f, const QString &text, double width, bool wordWrap)
{
    const QFontMetricsF &fm = metrics(f);
    if (text.isEmpty())
        return fm.height();
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (wordWrap)
        flags |= Qt::TextWordWrap;
    return fm.boundingRect(QRectF(0, 0, qMax(1.0, width), 1e7), flags, text).height();
}

Ink ink(const ReportFont &f, QStringView text)
{
    Cached &c = cached(f);
    float above = 0, below = 0;
    for (const QChar ch : text) {
        if (ch.isSpace())
            continue;
        const auto [a, b] = c.letterInk(ch.unicode());
        above = qMax(above, a);
        below = qMax(below, b);
    }
    return {above, below};
}

} // namespace ReportFonts
