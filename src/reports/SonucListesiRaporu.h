#pragma once

// The frame every list of the result-list window shares: a grid-walk report (IzgaraRaporu) over
// the window's result grid.
//
//   - The title block of the page header (institution, exam, list title, exam date, exam
//     number, page number) and the name columns Sıra, Numara, Adı, Soyadı, Sınıf, Telefon.
//   - DataInitialize adds the fields SiraNo, Numara, Adi, Soyadi, Sinif, Telefon and then the
//     list's own grid fields (gridAlaniEkle), once per designer object.
//   - ReportStart: A4 portrait, the tag "Sınav Sonuç Listesi", the header fields, the title from
//     the window's sort options, the score types' names (puanBasliklariniYaz), further
//     captions (ekBasliklariOku) and the phone column (telefonKolonunuKur) when the exam
//     database opens, and the row counter back to 0 in every case, so a run restarted from the page-setup
//     dialog lists the grid from its first row again, also after the database failed.
//   - FetchData: one record per grid row; SiraNo the row number, every grid field the cell's
//     text unchanged, Telefon the ticked phone numbers (student, CR LF, parent).
//   - Group header GroupHeader1 without a field (one group over the list) and its footer
//     GroupFooter1, printed once after the last row, for the averages.

#include "reports/SonucListesi.h"
#include "reports/IzgaraRaporu.h"

#include <QHash>
#include <QList>

class Db;

class SonucListesiRaporu : public IzgaraRaporu
{
public:
    // The name columns, left to right.
    enum AdKolonu { Sira, Numara, Adi, Soyadi, Sinif, Telefon, AdKolonSayisi };

    SonucListesiRaporu(const QString &name, const SonucListesiKaynak &kaynak, int ogrenciCepKolonu,
                       int veliCepKolonu);

    Section *GroupHeader1;
    Section *GroupFooter1;

    // The caption and the detail field of a name column.
    Control *adBasligi(AdKolonu k) const { return m_adBasliklari[k]; }
    Control *adAlani(AdKolonu k) const { return m_adAlanlari[k]; }

protected:
    // Builds the title block across the given width; the column captions start at baslikTop.
    void baslikBloguKur(int genislik, int baslikTop);
    // The six name columns: captions at the header's caption top with the given height, fields
    // at the top of the detail with the given height, each (left, width).
    void adKolonlariniKur(const int (&yerler)[AdKolonSayisi][2], int baslikTop, int baslikYukseklik,
                          int alanYukseklik, double baslikPunto, double alanPunto);
    void adKolonlariniYerlestir(const int (&yerler)[5][2]);
    // The phone column's caption by the ticked phones ("Öğr.Telefon", CR LF, "Veli Telefon");
    // with neither ticked its caption and field are hidden.
    void telefonBasliginiYaz(bool ogrenci, bool veli);

    // Score types whose names the captions show, in ascending order.
    virtual QList<int> puanTipleri() const = 0;
    virtual void puanBasliklariniYaz(const QHash<int, QString> &adlar) = 0;
    // Further captions read from the open exam database (subject names), after the score
    // types' names; nothing by default.
    virtual void ekBasliklariOku(Db &db) { Q_UNUSED(db) }
    virtual void telefonKolonunuKur(bool ogrenci, bool veli) = 0;

    const SpreadModel &izgara() const override;
    void ozelAlanlariEkle() override;
    void satirAlanlari(int satir) override;
    void ReportStart() override;

    const SonucListesiKaynak &m_kaynak;

private:
    int m_ogrenciCep;
    int m_veliCep;
    Control *m_adBasliklari[AdKolonSayisi] = {};
    Control *m_adAlanlari[AdKolonSayisi] = {};
};
