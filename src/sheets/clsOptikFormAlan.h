#pragma once

// One field of an optical layout: a named run of columns of a reader line. A field whose name is
// exactly one of the fourteen standard names holds student data; every other field is a lesson
// field (the answer columns of one subject, DersID its subject).

#include <QString>

#include <memory>

class clsOptikFormAlan
{
public:
    int ID = 0; // OptikFormAlanlar.AlanID; 0 until the field is stored
    QString Ad;
    int Baslangic = 0; // first column, counted from 1
    int Bitis = 0;     // last column, inclusive
    int Sira = 0;
    int DersID = 0; // 0 for a field that is not a subject

    static QString ALANAD_OKUL_KOD();
    static QString ALANAD_OGRENCI_NO();
    static QString ALANAD_AD_SOYAD();
    static QString ALANAD_SOYAD_AD();
    static QString ALANAD_SINIF();
    static QString ALANAD_SUBE();
    static QString ALANAD_KITAPCIK();
    static QString ALANAD_GIRMEDI();
    static QString ALANAD_CINSIYET();
    static QString ALANAD_DOGUM_TARIH();
    static QString ALANAD_CEP_TELEFON();
    static QString ALANAD_DERS();
    static QString ALANAD_TC_KIMLIK_NO();
    static QString ALANAD_SINAV_GRUP();

    // The number of standard names, 14.
    static int OptikAlanAdet();
    // Standard name number lIndex (1 to 14); 0 gives "". Any other index throws std::out_of_range.
    static QString OptikAlanAd(int lIndex);
};

// Fields are shared: the layout and whoever took a field from it hold the same object.
using OptikFormAlanPtr = std::shared_ptr<clsOptikFormAlan>;
