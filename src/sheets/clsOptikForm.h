#pragma once

// One optical layout in memory: its ID and name and the ordered list of its fields (positions 1
// to AlanAdet). Fields are shared objects: a field taken from the layout and changed is changed
// in the layout. The class checks nothing about the fields (neither unique names nor columns).

#include "sheets/clsOptikFormAlan.h"

#include <QList>
#include <QString>

class clsOptikForm
{
public:
    int ID = 0; // OptikFormlar.FormID; 0 until the layout is stored
    QString Ad;

    int AlanAdet() const { return int(m_alanlar.size()); }
    // Resizes the list: the fields up to the new count keep their positions, new positions get
    // blank fields of their own. A negative count throws std::invalid_argument.
    void SetAlanAdet(int lAlanAdet);

    // The field at position lAlanNo (1 to AlanAdet); position 0 gives none. A position above
    // AlanAdet (or below 0) throws std::out_of_range, for reading and for assigning.
    OptikFormAlanPtr Alan(int lAlanNo) const;
    void SetAlan(int lAlanNo, OptikFormAlanPtr cOptikFormAlan);
    // Appends a field (AlanAdet + 1, then the field at the new last position).
    void AlanEkle(OptikFormAlanPtr cOptikFormAlan);

    // The first field, in position order, with that ID; none when no field has it.
    OptikFormAlanPtr AlanByID(int lAlanID) const;
    // The first field, in position order, whose name equals sAlanAd when both are upper-cased
    // plainly (not by the Turkish rule); none when no field matches.
    OptikFormAlanPtr AlanByAd(const QString &sAlanAd) const;

    // Whether the text is exactly one of the fourteen standard names (case-sensitive, untrimmed).
    static bool IsOptikFormAlan(const QString &sAlanAd);
    // The number of fields whose name is a standard name.
    int DersOlmayanAlanAdet() const;

    // Standard fields first, then lesson fields, each group in its former order; Sira becomes
    // the position.
    void AlanlariDuzenle();
    // Removes every lesson field.
    void DersAlanlariniSil();
    // Removes the lowest position that holds this very object; nothing when none does.
    void AlanSil(const OptikFormAlanPtr &alan);
    // Drops every field; ID and Ad stay.
    void YokEt();

private:
    QList<OptikFormAlanPtr> m_alanlar;
};
