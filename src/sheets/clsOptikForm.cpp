/*
 * Keeps a layout's fields in one list of shared pointers, position n at index n - 1. A slot may
 * hold null, so searches, counts and reordering test the pointer before reading a field. Standard
 * or lesson is decided afresh from the field's current Ad, so renaming a shared field changes its
 * group at the next call.
 */
#include "sheets/clsOptikForm.h"

#include <stdexcept>

void clsOptikForm::SetAlanAdet(int lAlanAdet)
{
    if (lAlanAdet < 0)
        throw std::invalid_argument("AlanAdet");
    const int eski = AlanAdet();
    m_alanlar.resize(lAlanAdet);
    // Growing from 2 to 4 leaves indexes 2 and 3 null until this loop fills them; on shrinking it
    // does not run.
    for (int i = eski; i < lAlanAdet; ++i)
        m_alanlar[i] = std::make_shared<clsOptikFormAlan>();
}

OptikFormAlanPtr clsOptikForm::Alan(int lAlanNo) const
{
    if (lAlanNo == 0)
        return nullptr;
    if (lAlanNo < 0 || lAlanNo > AlanAdet())
        throw std::out_of_range("Alan");
    return m_alanlar.at(lAlanNo - 1);
}

void clsOptikForm::SetAlan(int lAlanNo, OptikFormAlanPtr cOptikFormAlan)
{
    if (lAlanNo < 1 || lAlanNo > AlanAdet())
        throw std::out_of_range("Alan");
    m_alanlar[lAlanNo - 1] = std::move(cOptikFormAlan);
}

void clsOptikForm::AlanEkle(OptikFormAlanPtr cOptikFormAlan)
{
    SetAlanAdet(AlanAdet() + 1);
    SetAlan(AlanAdet(), std::move(cOptikFormAlan));
}

OptikFormAlanPtr clsOptikForm::AlanByID(int lAlanID) const
{
    for (const OptikFormAlanPtr &a : m_alanlar)
        if (a && a->ID == lAlanID)
            return a;
    return nullptr;
}

OptikFormAlanPtr clsOptikForm::AlanByAd(const QString &sAlanAd) const
{
    // "kitapçık" becomes "KITAPÇIK" here and so misses the standard "KİTAPÇIK".
    const QString aranan = sAlanAd.toUpper();
    for (const OptikFormAlanPtr &a : m_alanlar)
        if (a && a->Ad.toUpper() == aranan)
            return a;
    return nullptr;
}

bool clsOptikForm::IsOptikFormAlan(const QString &sAlanAd)
{
    // Starts at 1 because name 0 is empty: a field without a name counts as a lesson field.
    for (int i = 1; i <= clsOptikFormAlan::OptikAlanAdet(); ++i)
        if (sAlanAd == clsOptikFormAlan::OptikAlanAd(i))
            return true;
    return false;
}

int clsOptikForm::DersOlmayanAlanAdet() const
{
    int n = 0;
    for (const OptikFormAlanPtr &a : m_alanlar)
        if (a && IsOptikFormAlan(a->Ad))
            ++n;
    return n;
}

void clsOptikForm::AlanlariDuzenle()
{
    QList<OptikFormAlanPtr> sirali;
    sirali.reserve(m_alanlar.size());
    for (const OptikFormAlanPtr &a : m_alanlar)
        if (a && IsOptikFormAlan(a->Ad))
            sirali.append(a);
    // Null slots join the second group, so the list keeps its length.
    for (const OptikFormAlanPtr &a : m_alanlar)
        if (!a || !IsOptikFormAlan(a->Ad))
            sirali.append(a);
    m_alanlar = sirali;
    for (int i = 0; i < m_alanlar.size(); ++i)
        if (m_alanlar[i])
            m_alanlar[i]->Sira = i + 1;
}

void clsOptikForm::DersAlanlariniSil()
{
    // Runs from the end because removeAt shifts later fields down. Null slots stay, and Sira is
    // not renumbered.
    for (int i = AlanAdet(); i >= 1; --i) {
        const OptikFormAlanPtr a = m_alanlar.at(i - 1);
        if (a && !IsOptikFormAlan(a->Ad))
            m_alanlar.removeAt(i - 1);
    }
}

void clsOptikForm::AlanSil(const OptikFormAlanPtr &alan)
{
    if (!alan)
        return;
    for (int i = 0; i < m_alanlar.size(); ++i)
        if (m_alanlar[i] == alan) {
            m_alanlar.removeAt(i);
            return;
        }
}

void clsOptikForm::YokEt()
{
    m_alanlar.clear();
}
