#pragma once

// The class average net list: the net list window's result grid in its order, the class rows
// numbered by their grid row, the last row (the window's "Genel" row) bold and unnumbered. The
// title names the subject the list is ordered by. Four members: YGS or LYS, top-level subjects
// ("Testler") or leaf subjects ("Dersler"), each with its own places and columns; a block is
// printed for each subject of the grid only. Every heading, name and figure prints whole: the
// columns share the line by the grid's texts, so a long class takes the room a one-digit rank
// leaves before it prints smaller.

#include "compare/KarsilastirmaRaporu.h"

class arMukayeseliListe : public KarsilastirmaRaporu
{
public:
    // What the designer reads of the window, copied when printing is asked for.
    struct Girdi
    {
        const SpreadModel &sonuc; // SpMukayese, subject names in its header row
        QString ders;             // lblDers
    };

    static QString Baslik(const QString &ders);

protected:
    struct Duzen
    {
        int n;        // subjects
        int sinifW;   // class column width
        int ilk;      // left of the first subject pair
        int adim;     // pair step
        int ortaW;    // average width
        int siraW;    // rank width
        int sonSiraW; // the last subject's rank width
        int ilkSiraW; // the first subject's rank width
        int detayH;   // detail height
        const char16_t *ortaBaslik;
        const char16_t *siraBaslik;
    };
    arMukayeseliListe(const QString &name, const Girdi &girdi, const Duzen &duzen);

    void ReportStart() override;
    void FetchData(bool &eof) override;

private:
    int m_n;        // blocks: the grid's subjects, at most the member's places
    double m_boyut; // the designed type size
    QString m_ders;
    int m_satir = 0;
};

class arMukayeseliListeYGS : public arMukayeseliListe
{
public:
    explicit arMukayeseliListeYGS(const Girdi &girdi);
};

class arMukayeseliListeLYS : public arMukayeseliListe
{
public:
    explicit arMukayeseliListeLYS(const Girdi &girdi);
};

class arMukayeseliListeYGSDers : public arMukayeseliListe
{
public:
    explicit arMukayeseliListeYGSDers(const Girdi &girdi);
};

class arMukayeseliListeLYSDers : public arMukayeseliListe
{
public:
    explicit arMukayeseliListeLYSDers(const Girdi &girdi);
};
