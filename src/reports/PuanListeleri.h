#pragma once

// The score lists of the result-list window ("Sonuç Listesi - Tüm Puanlar" and "Sonuç Listesi -
// Sınıf, Kurum Sıralı"), YGS and LYS, on the list frame of SonucListesiRaporu.
//
//   arSinavListeTumPuanlar                     YGS, score types 1-6, one line per student
//   arSinavListeTumPuanlarLYS                  LYS, score types 7-18, two sub-lines
//   arSinavListeTumPuanlarSinifKurumSirali     YGS, each score with its class and institution rank
//   arSinavListeTumPuanlarSinifKurumSiraliLYS  LYS, the same in two sub-lines

#include "reports/SonucListesiRaporu.h"

// The plain score lists: score columns 800 twips wide from 5550, the LYS seventh 795.
class PuanListesiRaporu : public SonucListesiRaporu
{
public:
    PuanListesiRaporu(const QString &name, const SonucListesiKaynak &kaynak, bool lys);

protected:
    QList<int> puanTipleri() const override;
    void puanBasliklariniYaz(const QHash<int, QString> &adlar) override;
    void telefonKolonunuKur(bool ogrenci, bool veli) override;

private:
    bool m_lys;
};

// The ranked score lists: groups of score, class rank ("Snf") and institution rank ("Krm").
class SiraliPuanListesiRaporu : public SonucListesiRaporu
{
public:
    SiraliPuanListesiRaporu(const QString &name, const SonucListesiKaynak &kaynak, bool lys);

protected:
    QList<int> puanTipleri() const override;
    void puanBasliklariniYaz(const QHash<int, QString> &adlar) override;
    void telefonKolonunuKur(bool ogrenci, bool veli) override;

private:
    bool m_lys;
};

class arSinavListeTumPuanlar : public PuanListesiRaporu
{
public:
    explicit arSinavListeTumPuanlar(const SonucListesiKaynak &kaynak);
};

class arSinavListeTumPuanlarLYS : public PuanListesiRaporu
{
public:
    explicit arSinavListeTumPuanlarLYS(const SonucListesiKaynak &kaynak);
};

class arSinavListeTumPuanlarSinifKurumSirali : public SiraliPuanListesiRaporu
{
public:
    explicit arSinavListeTumPuanlarSinifKurumSirali(const SonucListesiKaynak &kaynak);
};

class arSinavListeTumPuanlarSinifKurumSiraliLYS : public SiraliPuanListesiRaporu
{
public:
    explicit arSinavListeTumPuanlarSinifKurumSiraliLYS(const SonucListesiKaynak &kaynak);
};
