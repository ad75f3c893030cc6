/*
 * Unpacks single entries of the workbook's zip archive and walks their XML, so a test sees what
 * the file stores and not what the writer held in memory. oku gathers the shared texts first, then
 * the sheet's name, then the cells, because a text cell holds only an index into the shared texts.
 * The result is a Sayfa, which tests ask by 1-based row and column.
 */
#pragma once

// Reads the first sheet of a workbook written by the export back into cells: "A1" → the text
// of a string cell or the number of a number cell, as stored in the file.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

using namespace Qt::StringLiterals;

namespace XlsxOkuyucu {

// Gives empty bytes when the archive or the entry can't be opened; oku then finds no elements, and
// its cells and name stay empty.
inline QByteArray girdi(const QString &dosya, const char *ad)
{
    int err = 0;
    zip_t *z = zip_open(dosya.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray bytes;
    if (zip_file_t *f = zip_fopen(z, ad, 0)) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            bytes.append(buf, qsizetype(n));
        zip_fclose(f);
    }
    zip_close(z);
    return bytes;
}

// The column letters of a 1-based column ("A", "Z", "AA", ...).
inline QString kolonHarfi(int kolon)
{
    // The - 1 is there because the letters have no zero: 26 gives Z, 27 gives AA and 103 gives CY.
    QString s;
    for (; kolon > 0; kolon = (kolon - 1) / 26)
        s.prepend(QChar(u'A' + (kolon - 1) % 26));
    return s;
}

struct Sayfa
{
    QHash<QString, QString> hucreler;
    QString ad; // the sheet's name
    QString hucre(int satir, int kolon) const
    {
        // An absent cell reads as an empty text.
        return hucreler.value(kolonHarfi(kolon) + QString::number(satir));
    }
    // The highest row number that holds a value, so an empty row in between counts too.
    int satirSayisi() const
    {
        int n = 0;
        for (auto it = hucreler.cbegin(); it != hucreler.cend(); ++it) {
            QString r = it.key();
            while (!r.isEmpty() && r.front().isLetter())
                r.remove(0, 1);
            n = std::max(n, r.toInt());
        }
        return n;
    }
};

inline Sayfa oku(const QString &dosya)
{
    Sayfa s;
    QStringList paylasilan;
    {
        QXmlStreamReader x(girdi(dosya, "xl/sharedStrings.xml"));
        QString metin;
        while (!x.atEnd()) {
            x.readNext();
            // One entry may hold several t parts, which are joined until its end.
            if (x.isStartElement() && x.name() == u"si")
                metin.clear();
            else if (x.isStartElement() && x.name() == u"t")
                metin += x.readElementText();
            else if (x.isEndElement() && x.name() == u"si")
                paylasilan << metin.replace(u"_x000D_"_s, u"\r"_s);
        }
    }
    {
        QXmlStreamReader x(girdi(dosya, "xl/workbook.xml"));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
                s.ad = x.attributes().value(u"name"_s).toString();
    }
    QXmlStreamReader x(girdi(dosya, "xl/worksheets/sheet1.xml"));
    QString ref, tur;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            // Kept until the v element inside this cell needs them.
            ref = x.attributes().value(u"r"_s).toString();
            tur = x.attributes().value(u"t"_s).toString();
        } else if (x.isStartElement() && x.name() == u"v") {
            const QString v = x.readElementText();
            s.hucreler.insert(ref, tur == u"s" ? paylasilan.value(v.toInt()) : v);
        }
    }
    return s;
}

} // namespace XlsxOkuyucu
