#pragma once

// The grid-walk report: a report without a data source that walks a working grid (SpreadModel)
// row by row, from row 1 to the last row, in grid order. Every record is one grid row: each
// registered field takes the text of its column unchanged, and a designer adds fields of its
// own per row (satirAlanlari). The fields are added once per designer object (DataInitialize,
// when the report has none yet: first the designer's own fields, then the grid fields in
// registration order); the row counter goes back to 0 at every report start, so a run
// restarted from the page-setup dialog lists the grid from its first row again.
//
// The result lists, the topic-analysis lists and the item-analysis report derive from it.

#include "reportengine/Report.h"

#include <QHash>
#include <QList>
#include <QString>

class RunProgress;
class SpreadModel;

class IzgaraRaporu : public Report
{
public:
    explicit IzgaraRaporu(const QString &name);

    // The grid row of the current record (0 before the first).
    int satirSayaci() const { return m_satir; }

    // The longest texts of the grid column a field prints.
    QStringList knownTexts(const Control &field) const override;

    // The longest texts of a grid column by their letters (each formatted by `bicim` where it is
    // not empty): the widest among them is the column's widest, near enough, without measuring
    // every row of a large school. Within a run a screen reader is answered as the rows are read.
    static QStringList enUzunMetinler(const SpreadModel &grid, int kolon, const QString &bicim = {});

    // Every column the report prints read from the grid as it stands now, a counted step of the
    // run under `ilerleme` (kOlcumBasligi, each column's rows): the preview then lays the list's
    // columns out (knownTexts) without reading the grid again. A stop keeps nothing: false.
    inline static const QString kOlcumBasligi = QStringLiteral("Liste Sütunlarının Ölçülmesi");
    bool sutunlariOlc(RunProgress &ilerleme);

protected:
    // A field filled from a grid column.
    void gridAlaniEkle(const QString &alan, int kolon);
    // A field the designer fills itself (satirAlanlari) with the text of a grid column: its
    // texts are known before the run as a grid field's are (knownTexts).
    void gridSutunuBildir(const QString &alan, int kolon);
    // The grid walked; read at every fetch.
    virtual const SpreadModel &izgara() const = 0;
    // Fields of the designer's own, added before the grid fields.
    virtual void ozelAlanlariEkle() {}
    // The designer's own fields of row `satir`, after the grid fields were filled.
    virtual void satirAlanlari(int satir) { Q_UNUSED(satir) }

    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool &eof) override;

private:
    struct GridAlani
    {
        QString alan;
        int kolon;
    };
    QList<GridAlani> m_gridAlanlari;
    QList<GridAlani> m_bildirilenler;
    QHash<int, QStringList> m_olculen; // by column: its texts, each once (sutunlariOlc)
    int m_satir = 0;
};
