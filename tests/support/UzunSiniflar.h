#pragma once

// The longest classes and name a school stores, which every report walk prints: thirteen classes
// of 12-15 letters (a grade or "MEZUN" and a branch written as one word, such as
// "12FENBİLİMLERİ" and "MEZUNSABAHGRUBU") and a student "MUHAMMED ABDÜLKADİR YILDIRIMOĞLU".
// A class has no blank to break at: a report prints it whole or the reader takes its two pieces
// for two classes (bolunmusAdlar finds them).

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace UzunSiniflar {

// Level and branch of each class (each of at most ten letters, as a school stores them), the
// longest first among them.
inline const QList<std::pair<QString, QString>> &siniflar()
{
    static const QList<std::pair<QString, QString>> liste{
        {QStringLiteral("MEZUN"), QStringLiteral("AKŞAMGRUBU")},
        {QStringLiteral("MEZUN"), QStringLiteral("SABAHGRUBU")},
        {QStringLiteral("MEZUN"), QStringLiteral("HAFTASONU1")},
        {QStringLiteral("12FEN"), QStringLiteral("BİLİMLERİ")},
        {QStringLiteral("10ANADOLU"), QStringLiteral("SÖZEL")},
        {QStringLiteral("11SAYISAL"), QStringLiteral("BİLİM")},
        {QStringLiteral("11EŞİT"), QStringLiteral("AĞIRLIK")},
        {QStringLiteral("12TÜRKÇE"), QStringLiteral("MATEM")},
        {QStringLiteral("10"), QStringLiteral("ANADOLUFEN")},
        {QStringLiteral("12"), QStringLiteral("SÖZELDELTA")},
        {QStringLiteral("11"), QStringLiteral("DİLGRUBU-A")},
        {QStringLiteral("JN"), QStringLiteral("SABAHGRUBU")},
        {QStringLiteral("9ANADOLU"), QStringLiteral("DİLİ")},
    };
    return liste;
}

// The classes as a list prints them: level and branch together.
inline QStringList adlar()
{
    QStringList out;
    for (const auto &[duzey, sube] : siniflar())
        out.append(duzey + sube);
    return out;
}

inline const QString Ad = QStringLiteral("MUHAMMED ABDÜLKADİR");
inline const QString Soyad = QStringLiteral("YILDIRIMOĞLU");

// What no page may break within a word: every class and each word of the long name.
inline QStringList bolunmeyenler()
{
    return adlar() + QString(Ad + u' ' + Soyad).split(u' ');
}

} // namespace UzunSiniflar
