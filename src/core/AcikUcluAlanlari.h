#pragma once

// What a region of an open-ended form is, by its name: the one rule the form editor (the names it
// offers, the subject it stores with a region), the open-ended key (the questions of a subject)
// and the import (which subject's answer text a region joins) go by.
//
// A region named after a subject or sub-subject of tests 2 to 6, as the exam names it now, holds
// one open-ended answer of the main subject: a sub-subject's answers are its main subject's (one
// text, marked against that subject's key; the run counts each right answer in the sub-subject
// its place falls in). Forms written earlier keep being read: the standard subjects' names, and
// "Fel. Gr.ve Din" and "Din Kültürü ve Ahlak Bilgisi" for subject 14, when the exam names no
// subject so. A student field (the standard layout's fields without a subject) holds no answer.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class Db;

namespace AcikUcluAlanlari {

class Adlar
{
public:
    // The names of the standard layouts and subjects alone, as an exam of the template has them.
    static Adlar Standart();
    // The exam's: the student fields of its LYS layout (layout 2, fields without a subject) in
    // stored order and its subjects and sub-subjects of tests 2 to 6 in test order and stored order
    // within a test, then the names of forms written earlier. Nothing when a read fails.
    static std::optional<Adlar> Oku(Db &db);

    // The names a form's region is given from: the student fields, then the subjects.
    const QStringList &Sunulanlar() const { return m_sunulanlar; }
    // The main subject whose open-ended answer a region of this exact name holds; 0 when it names
    // no subject.
    int DersID(const QString &ad) const { return m_dersler.value(ad, 0); }
    // A student field offered for a region (its exact name): a region of it holds no answer.
    bool OgrenciAlani(const QString &ad) const { return m_ogrenciAlanlari.contains(ad); }

private:
    void dersEkle(const QString &ad, int dersID, int ustDersID);
    void eskiAdlariEkle();

    QStringList m_sunulanlar;
    QHash<QString, int> m_dersler;
    QSet<QString> m_ogrenciAlanlari;
};

} // namespace AcikUcluAlanlari
