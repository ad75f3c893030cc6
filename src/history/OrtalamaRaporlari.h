#pragma once

// The printed lists of the averages window.
//
//   arOrtalamaPuanlarYGS / LYS              average scores, one block of score columns
//   arOrtalamaPuanlarIlkSonYGS / LYS        the first exam's scores beside the others' averages
//   arOrtalamaNetlerYatay                   average D/Y/N per subject on landscape pages
//
// The score lists walk the window's score table (OrtalamaListesiKaynak, read live while the
// modal preview runs): one line per row in table order, the title from the window's sort
// options, the score-type names from the active exam, and a footer of the engine's averages
// ("0.000") over the number cells of every column (an empty cell is left out).
//
// The nets report is shown modelessly, so it works on its own copy of the table, the subject
// codes and the title taken when it is made; its columns are built at creation with
// RaporAlanEkle, one block of three per subject. Its progress window (from the factory it is
// given) closes at report end; a stop there ends the data after the current line, and the
// closing line divides by the lines printed.

#include "history/PuanOrtalama.h"
#include "reports/IzgaraRaporu.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class RunProgress;

class OrtalamaListesiKaynak
{
public:
    virtual ~OrtalamaListesiKaynak() = default;
    virtual const SpreadModel &puanTablosu() const = 0;
    virtual bool sinifBazinda() const = 0;
    virtual PuanOrtalama::SiraSecenegi siraSecenegi() const = 0;
    // The text of the selected score type.
    virtual QString puanTipiMetni() const = 0;
};

class OrtalamaPuanRaporu : public IzgaraRaporu
{
public:
    OrtalamaPuanRaporu(const QString &name, const OrtalamaListesiKaynak &kaynak, bool ilkSon, bool lys);

    Section *GroupHeader1;
    Section *GroupFooter1;

protected:
    const SpreadModel &izgara() const override;
    void ozelAlanlariEkle() override;
    void satirAlanlari(int satir) override;
    void ReportStart() override;

private:
    void basliklariKur();
    void kimlikKur();
    void puanBlogu(int blok, int sol, int genislik, const QString &detayOnEki, const QString &veriOnEki,
                   const QString &ortOnEki, const QString &bosOnEki, const QString &bos7Detay,
                   const QString &bos7Ort, int kolon0);

    const OrtalamaListesiKaynak &m_kaynak;
    bool m_ilkSon;
    bool m_lys;
};

class arOrtalamaPuanlarYGS : public OrtalamaPuanRaporu
{
public:
    explicit arOrtalamaPuanlarYGS(const OrtalamaListesiKaynak &kaynak);
};

class arOrtalamaPuanlarLYS : public OrtalamaPuanRaporu
{
public:
    explicit arOrtalamaPuanlarLYS(const OrtalamaListesiKaynak &kaynak);
};

class arOrtalamaPuanlarIlkSonYGS : public OrtalamaPuanRaporu
{
public:
    explicit arOrtalamaPuanlarIlkSonYGS(const OrtalamaListesiKaynak &kaynak);
};

class arOrtalamaPuanlarIlkSonLYS : public OrtalamaPuanRaporu
{
public:
    explicit arOrtalamaPuanlarIlkSonLYS(const OrtalamaListesiKaynak &kaynak);
};

class arOrtalamaNetlerYatay : public Report
{
public:
    using IlerlemeYapici = std::function<std::unique_ptr<RunProgress>()>;

    // The table is copied; baslik is the list title (nullopt keeps "GENEL SIRALI LİSTE").
    arOrtalamaNetlerYatay(const SpreadModel &spNet, const QStringList &dersKodlari,
                          std::optional<QString> baslik, IlerlemeYapici ilerleme = {});
    ~arOrtalamaNetlerYatay() override;

    // Width of a subject block for m subjects.
    static int BlokGenisligi(int m);

    // The longest texts of the table copy's column a line's cell prints (the student's and each
    // subject's D, Y and N), so that the list's columns share its line by them.
    QStringList knownTexts(const Control &field) const override;

    Section *GroupHeader1;
    Section *GroupFooter1;

protected:
    void ReportStart() override;
    void FetchData(bool &eof) override;
    void ReportEnd() override;

private:
    std::unique_ptr<SpreadModel> m_tablo;
    int m_dersSayisi;
    std::optional<QString> m_baslik;
    IlerlemeYapici m_ilerlemeYapici;
    std::unique_ptr<RunProgress> m_ilerleme;
    QList<double> m_toplamlar;
    int m_satir = 1;
    bool m_bitir = false;
};
