#pragma once

// The structure of an exam's report cards: the subject columns with their question counts and
// cancelled questions, the answer key of every column and booklet, the score types, the
// question list and the topic table. It is read once per card report and serves every card of
// the run; a card kind describes what it needs in a KarneTuru.
//
// Subject columns. A column shows one subject's counts and takes its key and its questions from
// a source subject: a main subject is its own source; a sub-subject takes a slice of its
// parent's key, the sub-subjects of one parent following each other in column order (Matematik
// 28 and Geometri 12 under Temel Matematik: Geometri is positions 29..40 of the parent's key).
//
// Question list and topic table. Every answer-key row (all subjects, all booklets) is one
// question record, assigned to the column whose slice holds its position (the source's first
// column when none does). Booklet-1 questions with a topic and a counting key make the topic
// rows, one per (column subject, topic name), in the order of their first question. A record
// that is one of a row's questions keeps that row, fixed here: a booklet-1 question that counts
// in S, or a question of another booklet whose booklet-1 twin (same SoruID) counts in the same
// row. A card counts a question's answer only in that row and judges it as the scoring run does
// (PuanHesabiModule::SoruyuIsaretle), so that the topic rows of a subject add up to the
// subject's right and wrong answers over the questions the card shows, and a row's right, wrong
// and blank never exceed its S (a cancelled question counts nowhere).

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class Db;

namespace Karne {

constexpr int kEnFazlaKitapcik = 20; // the key table has room for 20 booklets
constexpr int kEnFazlaKonu = 180;    // topic rows a card can print

// A subject column: the subject whose counts it shows and the subject it slices its key and
// questions from.
struct SutunTanimi
{
    int dersId = 0;
    int kaynakDersId = 0;
};

// The YGS main subjects in card order: Türkçe, Temel Matematik, Sosyal Bilgiler, Fen Bilimleri.
QList<SutunTanimi> ygsAnaDersSutunlari();
// The ten YGS columns of the per-subject cards: Türkçe and the sub-subjects of Temel
// Matematik, Sosyal Bilgiler (with a place for 204) and Fen Bilimleri.
QList<SutunTanimi> ygsAltDersSutunlari();
// Score types YGS-1 .. YGS-6.
QList<int> ygsPuanTipleri();

// Which booklet-1 keys "I"/"İ" cancel a question: only those whose position lies in the
// column's range, or every such row of the subject.
enum class IptalKurali { AralikIcinde, TumSatirlar };
// The label of a topic line: the subject's code or the topic's own code.
enum class KonuEtiketi { DersKodu, KonuKodu };
// How a card limits its topic rows to enFazlaKonu.
enum class KonuSiniri {
    Kalici,     // rows beyond the limit are cut from the structure at the first card, for good
    Dagitmadan, // per card: only the first shown rows up to the limit are dealt into the sub-blocks
    Basimda     // per card: the sub-blocks are sized on every shown row; rows beyond the limit do not print
};

// What a card kind needs of the structure and how it counts.
struct KarneTuru
{
    QList<SutunTanimi> sutunlar;
    QList<int> puanTipleri;
    IptalKurali iptal = IptalKurali::AralikIcinde;
    bool konuTablosu = true;
    KonuEtiketi konuEtiketi = KonuEtiketi::DersKodu;
    // The topics of a column whose marked answers are empty or all blank are hidden on that card
    // and take no place in the sub-blocks.
    bool bosDersKonulariGizlenir = false;
    KonuSiniri konuSiniri = KonuSiniri::Kalici;
    int enFazlaKonu = kEnFazlaKonu;
    // The topic net is rounded to two decimals before its percentage is taken.
    bool konuNetiYuvarlanir = true;
    // Each subject's net is rounded to two decimals before it is added to the net total.
    bool netToplamiYuvarlanir = true;
};

struct DersSutunu
{
    int dersId = 0;
    int kaynakDersId = 0;
    int ilkSira = 1; // the source subject's position of the column's first question
    QString kod;
    QString ad;
    int soruSayisi = 0;
    int iptal = 0; // cancelled questions (booklet-1 key "I" or "İ")
    // The exam has the column's subject (core/SinavDersleri). A place the card keeps for one it
    // does not have (204, 1404) prints blank: no heading, no counts, no key band.
    bool sinavda = true;
};

struct SoruKaydi
{
    int cevapId = 0;
    int dersId = 0;      // the answer-key row's subject
    int sutunDersId = 0; // the column subject it is assigned to (its own subject when no column has it)
    int soruId = 0;
    int konuId = 0;
    QString konuAd; // trimmed; empty when the row has no topic
    int kitapcik = 0;
    int siraNo = 0;
    QString cevap;
    int soruTurId = 0;
    QString kazanimlar;
    int sutun = -1;      // index of the column, -1 when none
    int konum = 0;       // position inside the column's answers
    int konuSatiri = -1; // index of its topic row, -1 when none
};

struct KonuSatiri
{
    int dersId = 0;
    QString dersKod;
    int konuId = 0;
    QString konuAd;
    QString konuKod; // the code of konuId
    int S = 0;
    int D = 0;
    int Y = 0;
    double net = 0;
    double yuzde = 0;
};

struct KarneYapisi
{
    KarneTuru tur;
    QList<DersSutunu> sutunlar;
    int sayilanSoru = 0; // questions of all columns less the cancelled ones
    QList<std::array<QString, kEnFazlaKitapcik + 1>> anahtarlar; // [column][booklet 1..20]
    QStringList puanAdlari;                                      // names of tur.puanTipleri
    QList<SoruKaydi> sorular;
    QList<KonuSatiri> konular;

    // The key of column c (0-based) in booklet k; empty outside 1..20.
    QString anahtar(int c, int k) const;
    // Index of the column showing that subject; -1 when none.
    int sutunIndeksi(int dersId) const;
};

// Reads the structure from an exam database for booklets 1..kitapcikSayisi (at most 20).
// False when a read fails (the reason in db.lastError()).
bool yapiYukle(Db &db, const KarneTuru &tur, int kitapcikSayisi, KarneYapisi &yapi);

// The student's answers against the key: right answers (and every answer to a key "I", "İ" or
// "X") in upper case, the others in lower case; as long as the shorter of the two texts.
QString CevaplariIsaretle(const QString &anahtar, const QString &cevaplar);
// The text with a blank after every tenth character.
QString OnarliGrupla(const QString &metin);

} // namespace Karne
