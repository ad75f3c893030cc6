/*
 * Holds the standard field names in one table that the named getters and the indexed lookup share.
 * The layout class tells student data from lessons by comparing a field's name with these texts,
 * so changing a spelling here turns fields with the old name into lesson fields.
 */
#include "sheets/clsOptikFormAlan.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Does not check i: callers keep it within 0 to 14. The empty entry at 0 lets the names count from
// 1.
const QString &ad(int i)
{
    static const QString adlar[] = {
        QString(),         u"OKUL KODU"_s,    u"ÖĞRENCİ NO"_s, u"ADI SOYADI"_s,   u"SOYADI ADI"_s,
        u"SINIF"_s,        u"ŞUBE"_s,         u"KİTAPÇIK"_s,   u"GİRMEDİ"_s,      u"CİNSİYET"_s,
        u"DOĞUM TARİHİ"_s, u"CEP TELEFONU"_s, u"DERS"_s,       u"TC KİMLİK NO"_s, u"SINAV GRUBU"_s,
    };
    return adlar[i];
}

} // namespace

QString clsOptikFormAlan::ALANAD_OKUL_KOD()
{
    return ad(1);
}
QString clsOptikFormAlan::ALANAD_OGRENCI_NO()
{
    return ad(2);
}
QString clsOptikFormAlan::ALANAD_AD_SOYAD()
{
    return ad(3);
}
QString clsOptikFormAlan::ALANAD_SOYAD_AD()
{
    return ad(4);
}
QString clsOptikFormAlan::ALANAD_SINIF()
{
    return ad(5);
}
QString clsOptikFormAlan::ALANAD_SUBE()
{
    return ad(6);
}
QString clsOptikFormAlan::ALANAD_KITAPCIK()
{
    return ad(7);
}
QString clsOptikFormAlan::ALANAD_GIRMEDI()
{
    return ad(8);
}
QString clsOptikFormAlan::ALANAD_CINSIYET()
{
    return ad(9);
}
QString clsOptikFormAlan::ALANAD_DOGUM_TARIH()
{
    return ad(10);
}
QString clsOptikFormAlan::ALANAD_CEP_TELEFON()
{
    return ad(11);
}
QString clsOptikFormAlan::ALANAD_DERS()
{
    return ad(12);
}
QString clsOptikFormAlan::ALANAD_TC_KIMLIK_NO()
{
    return ad(13);
}
QString clsOptikFormAlan::ALANAD_SINAV_GRUP()
{
    return ad(14);
}

int clsOptikFormAlan::OptikAlanAdet()
{
    // Must equal the table's last index, since OptikAlanAd takes it as its upper bound.
    return 14;
}

QString clsOptikFormAlan::OptikAlanAd(int lIndex)
{
    if (lIndex < 0 || lIndex > OptikAlanAdet())
        throw std::out_of_range("OptikAlanAd");
    return ad(lIndex);
}
