#pragma once

// The answer-key printout's panel: its blocks (one per LYS test, one per top-level YGS subject),
// its geometry and its cell texts, and the builder that lays a panel into a report section.
//
// A panel is W wide and H high: a header band of D (exam date, exam name, booklet title, each
// D/3 high), a title row of E, then 50 rows. Every block with questions takes one column, two
// when it has more than 50; the column width is W / columns (whole twips, halves to even). A
// block holds 50 cells (100 with two columns): its questions, then ruled fillers numbered on.

#include <QList>
#include <QString>

class Db;
class Section;

namespace CevapAnahtari {

struct Ders
{
    int dersId = 0;
    QString dersKod; // trimmed
    int soruSayisi = 0;
};

struct Blok
{
    QString kod;         // title cell: TestKod (LYS) or DersKod (YGS)
    QList<Ders> dersler; // the subjects whose questions follow one another in the block
    int soruSayisi() const;
    // Cells of the block: 0 without questions, 50, or 100 above 50 questions.
    int hucreSayisi() const;
};

// The blocks of an exam type (2 LYS: the tests of type 2 in TestID order; any other: the
// top-level subjects of the tests of that type in DersID order). False when a read failed.
bool Bloklar(Db &db, int sinavTuru, QList<Blok> &bloklar);

struct Kutu
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Kutu &) const = default;
};

struct Yerlesim
{
    int kolonSayisi = 0;
    int kolonGenisligi = 0; // 0 when no block has questions
    int satirYuksekligi = 0;
    QList<int> ilkKolon; // per block, the first column (from 0); -1 for a block without questions
};

Yerlesim PanelYerlesimi(const QList<Blok> &bloklar, int W, int H, int D, int E);
// The cell k (from 1) of block j (from 0) of a panel at (L, T).
Kutu HucreKutusu(const Yerlesim &y, int j, int k, int L, int T, int D, int E);

// "KİTAPÇIK " + letter: A for booklet 1 up to J for 10, A outside 1 to 10.
QString KitapcikBasligi(int kitapcik);
// The text of a key cell: YGS "<SiraNo>. <key>"; LYS "<SiraNo>) <key>", the first question of a
// subject preceded by the subject's code in plain lower case (I and İ both i) and a blank.
QString HucreMetni(bool lys, const QString &dersKod, int siraNo, const QString &cevap);
// The name of a panel field: P + "Test" + j + "Cevap" + k.
QString HucreAdi(const QString &onek, int j, int k);

} // namespace CevapAnahtari

namespace RaporParametreModule {
// Builds one answer-key panel of the active exam into the section: frame, header lines, block
// titles and answer cells, named with the prefix. Adds nothing when the exam database does not
// open; an exam without questions gets its frame and header lines only.
void CevapAnahtariRaporHazirla(Section &section, const QString &onek, int L, int T, int W, int H, int D,
                               int E);
// The same from blocks already read.
void CevapAnahtariPaneliKur(Section &section, const QList<CevapAnahtari::Blok> &bloklar, bool lys,
                            const QString &onek, int L, int T, int W, int H, int D, int E);
} // namespace RaporParametreModule
