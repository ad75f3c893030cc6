#pragma once

// The state of one card report: the exam database it holds open, the number of students (the
// institution denominator of the ranks) and the card structure. It is set up once per report
// object and then fills card after card as a map of field name -> text, which the designer
// copies into its controls: the head of the exam, the structure fields and, per student, every
// field the card owns.
//
// Field names (c = 1-based column, t = 1-based score type, b = topic sub-block 1..3):
//   exam head: FldKurumAdi, FldSinavAdi, FldSinavNo, FldSinavTarihi
//   structure: FldUstDers<c>, FldSolDers<c>, FldSoru<c>, FldSoruT, FldPuanAdi<t>
//   student:   FldNumarasi, FldAdiSoyadi, FldSinifi; FldDogru<c>, FldYanlis<c>, FldBos<c>,
//              FldNet<c>, FldYuzde<c>, FldKitap<c>, FldCevapAnah<c>, FldOgrCevap<c> and the
//              totals FldDogruT, FldYanlisT, FldBosT, FldNetT, FldYuzdeT; FldPuan<t>,
//              FldSnfSira<t>, FldKrmSira<t>; with a topic table FldKonuAdi<b>, FldKonuSoru<b>,
//              FldKonuDogru<b>, FldKonuYanlis<b>, FldKonuNet<b>, FldKonuYuzde<b>.

#include "cards/KarneYapisi.h"

#include <QHash>
#include <QString>

#include <memory>

class Db;
class SpreadModel;

namespace Karne {

using AlanMetinleri = QHash<QString, QString>;

class KarneDurumu
{
public:
    KarneDurumu();
    ~KarneDurumu();
    KarneDurumu(const KarneDurumu &) = delete;
    KarneDurumu &operator=(const KarneDurumu &) = delete;

    // Opens the active exam's database (the opener shows its own box when it cannot) and loads
    // the structure, by the exam's settings as a scoring run reads them from its file (the
    // booklets, and the wrong-to-right ratio of the topic nets). False when there is no database
    // or a read failed: the report has no card.
    bool kur(const KarneTuru &tur);
    // The same on a database already open.
    bool kur(std::unique_ptr<Db> db, const KarneTuru &tur);
    bool kurulu() const { return m_kurulu; }
    // The exam's wrong-to-right ratio as `kur` read it.
    int yanlisDogruOrani() const { return m_yanlisDogruOrani; }

    const KarneYapisi &yapi() const { return m_yapi; }
    int ogrenciSayisi() const { return m_ogrenciSayisi; }
    Db *db() const { return m_db.get(); }

    // The exam head from the exam context.
    static AlanMetinleri basAlanlari();
    // The subject names, question counts and score-type names.
    AlanMetinleri yapiAlanlari() const;
    // Every student field of one card. The class size comes from the class grid; wrong answers
    // cancel right ones at yanlisDogruOrani (below 1: no deduction) in the topic nets. A read
    // that fails leaves the fields it would have filled empty.
    AlanMetinleri doldur(int ogrenciId, const SpreadModel &sinifGrid, double yanlisDogruOrani);

private:
    std::unique_ptr<Db> m_db;
    KarneYapisi m_yapi;
    int m_ogrenciSayisi = 0;
    int m_yanlisDogruOrani = 0;
    bool m_kurulu = false;
};

// The topic sub-blocks' sizes for m topic rows: ceil(m/3), ceil((m-1)/3), floor(m/3).
std::array<int, 3> konuBloklari(int m);

} // namespace Karne
