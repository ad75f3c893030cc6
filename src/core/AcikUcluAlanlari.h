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
    // The sub-subject a region of this exact name names: one the exam has of the main subject
    // DersID(ad) gives. 0 when the name is the subject's own, a name forms written earlier carry
    // for it ("Fel. Gr.ve Din"), or a sub-subject the exam has no row of: such a region answers the
    // subject.
    int AltDersID(const QString &ad) const { return m_altDersler.value(ad, 0); }
    // The exam type whose tests hold the subject (Testler.SinavTuru: 1 YGS, 2 LYS); 0 when the exam
    // has no row of it. The template's subjects: test 1 YGS, the others LYS.
    int SinavTuru(int dersID) const { return m_sinavTurleri.value(dersID, 0); }
    // A student field offered for a region (its exact name): a region of it holds no answer.
    bool OgrenciAlani(const QString &ad) const { return m_ogrenciAlanlari.contains(ad); }

private:
    void dersEkle(const QString &ad, int dersID, int ustDersID, bool altDersVar);
    void eskiAdlariEkle(const QSet<int> &altDersler);

    QStringList m_sunulanlar;
    QHash<QString, int> m_dersler;
    QHash<QString, int> m_altDersler;
    QHash<int, int> m_sinavTurleri;
    QSet<QString> m_ogrenciAlanlari;
};

// How one subject's regions answer its open-ended questions. `bolgeler`: the sub-subject each of
// the subject's regions names (Adlar::AltDersID; 0: the subject itself), in the form's order.
// `sorular`: the sub-subject each of the subject's open-ended questions falls in (core/AltDersAraligi;
// 0: none), in the order of the key a sheet is marked by. A region named for a sub-subject answers
// the first of that sub-subject's questions no earlier region of its name took; the regions named
// for the subject take the questions left, in order. A region for which no question is left
// answers none: its answer is marked against no key.
struct Yerlesim
{
    QList<int> sorusu;  // per region: the question (0-based) it answers; -1: none
    QList<int> bolgesi; // per question: the region (0-based) answering it; -1: none

    // Every region answers a question and every question has a region.
    bool birebir() const { return !sorusu.contains(-1) && !bolgesi.contains(-1); }
};
Yerlesim Yerlestir(const QList<int> &bolgeler, const QList<int> &sorular);

} // namespace AcikUcluAlanlari
