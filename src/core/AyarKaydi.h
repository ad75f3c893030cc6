#pragma once

// A window's save where another desk may save the same file meanwhile: the save writes only what
// the officer changed on screen since the window was filled, and a value the file changed
// meanwhile is never written over unseen. A value the officer changed and the file changed to
// another value is refused (nothing of the save is written) until the screen has shown the file's
// value; one only the file changed is left as the file holds it, and the screen takes it.
//
// One rule for every saving window. A window keys its values: the exam's settings by setting
// number (`Degerler`), a grid cell, a record's field or a weight by `Anahtar` (`Hucreler`); a
// window may add keys of its own for what it keeps beside its table. Each value is the text the
// file stores, formed alike from the screen and from the file, so that an untouched screen reads
// as the file it was filled from.
//
// `DegisenleriYaz` is the save itself: in one transaction of the window's kind it reads the
// file's values, compares, and writes the screen's changes, or nothing when a value clashes.
// `CakismaMesaji` is the refusal's words for every window (title "DİKKAT").

#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <tuple>

namespace AyarKaydi {

// A value of a table: which table (or part of the window), which row (a record's number, a
// question's number), which column or field.
struct Anahtar
{
    QString tablo;
    qint64 satir = 0;
    QString sutun;

    friend bool operator<(const Anahtar &a, const Anahtar &b)
    {
        return std::tie(a.tablo, a.satir, a.sutun) < std::tie(b.tablo, b.satir, b.sutun);
    }
    friend bool operator==(const Anahtar &a, const Anahtar &b)
    {
        return std::tie(a.tablo, a.satir, a.sutun) == std::tie(b.tablo, b.satir, b.sutun);
    }
    friend size_t qHash(const Anahtar &a, size_t seed = 0)
    {
        return qHashMulti(seed, a.tablo, a.satir, a.sutun);
    }
};

// A refused value as the officer reads it: its name (the window's caption, "Soru 25 (B
// kitapçığı)") and the two values as shown.
struct CakisanAyar
{
    QString ad;
    QString dosyada;
    QString ekranda;
};

template <typename K> struct PlanOf
{
    QMap<K, QString> yazilacak; // changed on screen only: the save writes these
    QList<K> dosyadan;   // changed in the file only, or on both sides alike: the screen takes the file's
    QList<K> cakisanlar; // changed on both sides, differently: the save writes nothing
    bool yazilabilir() const { return cakisanlar.isEmpty(); }
};

template <typename K> class AnlikOf
{
public:
    using Map = QMap<K, QString>;

    // The window was filled: what its screen read then and what the file held.
    void doldu(const Map &ekran, const Map &dosya);

    // What a save does with the screen and the file as they are now. A key the screen no longer
    // writes (another mode's values) is neither written nor compared.
    PlanOf<K> karsilastir(const Map &ekran, const Map &dosya) const;

    // The screen holds a change of the officer's: a value it writes differs from what it was
    // filled with.
    bool degisti(const Map &ekran) const;

    // The screen has taken the file's values of the plan's `dosyadan` and `cakisanlar` and the
    // save wrote its `yazilacak` (when `yazildi`): the file as it is now is the new starting
    // point, and an officer's change not written stays a change.
    void sonra(const PlanOf<K> &plan, bool yazildi, const Map &ekran, const Map &dosya);

private:
    Map m_ekran;
    Map m_dosya;
};

extern template class AnlikOf<int>;
extern template class AnlikOf<Anahtar>;

using Degerler = QMap<int, QString>;
using Plan = PlanOf<int>;
using Anlik = AnlikOf<int>;

using Hucreler = QMap<Anahtar, QString>;
using HucrePlani = PlanOf<Anahtar>;
using HucreAnlik = AnlikOf<Anahtar>;

template <typename K> struct KayitOf
{
    enum class Sonuc { Yazildi, Cakisti, Hata };
    Sonuc sonuc = Sonuc::Hata;
    PlanOf<K> plan;
    QMap<K, QString> dosya; // the file's values as the save left them (found them, when it wrote nothing)
    bool yazildi() const { return sonuc == Sonuc::Yazildi; }
};

using HucreKaydi = KayitOf<Anahtar>;

// The save of a window's changes. `islem` runs its step in one transaction and commits when the
// step answers true (the window's kind: Db::write, SonucDurumu::Kaydet); `oku` reads the file's
// values (inside it, so that no other desk's save falls between the comparison and the writes);
// `yaz` writes the plan's `yazilacak` (given the file's values as read; it may be empty) and no
// other value the file holds. The
// file's values are read again after the writes. A clash writes nothing.
template <typename K>
KayitOf<K> DegisenleriYaz(
    const AnlikOf<K> &anlik, const QMap<K, QString> &ekran,
    const std::function<bool(const std::function<bool()> &)> &islem,
    const std::function<bool(QMap<K, QString> &)> &oku,
    const std::function<bool(const QMap<K, QString> &yazilacak, const QMap<K, QString> &dosya)> &yaz)
{
    KayitOf<K> k;
    bool cakisti = false;
    const bool yazildi = islem([&] {
        k.dosya.clear();
        if (!oku(k.dosya))
            return false;
        k.plan = anlik.karsilastir(ekran, k.dosya);
        if (!k.plan.yazilabilir()) {
            cakisti = true;
            return false;
        }
        if (!yaz(k.plan.yazilacak, k.dosya))
            return false;
        k.dosya.clear();
        return oku(k.dosya);
    });
    k.sonuc = yazildi   ? KayitOf<K>::Sonuc::Yazildi
              : cakisti ? KayitOf<K>::Sonuc::Cakisti
                        : KayitOf<K>::Sonuc::Hata;
    return k;
}

// The end of a grid's save, after `DegisenleriYaz`: the screen takes the file's value of each key
// the file changed (the plan's `dosyadan` and `cakisanlar`) through `al`; each refused value is
// named by `ad` and shown by `gorunen` (the value as the screen shows it: asked before the screen
// takes the file's value for the officer's, after it for the file's); then the snapshot moves on
// (`sonra`, with the screen as `ekran` reads it now). True when the save was written; otherwise
// `cakisanlar` takes the refused values and `hata` is emptied (a refusal is no engine failure).
template <typename K>
bool KayittanSonra(AnlikOf<K> &anlik, const KayitOf<K> &kayit, const std::function<QString(const K &)> &ad,
                   const std::function<QString(const K &)> &gorunen,
                   const std::function<void(const K &, const QString &)> &al,
                   const std::function<QMap<K, QString>()> &ekran, QList<CakisanAyar> *cakisanlar,
                   QString *hata)
{
    QList<CakisanAyar> cakisan;
    for (const K &k : kayit.plan.cakisanlar)
        cakisan.append({ad(k), QString(), gorunen(k)});
    for (const K &k : kayit.plan.dosyadan + kayit.plan.cakisanlar)
        al(k, kayit.dosya.value(k));
    for (qsizetype i = 0; i < cakisan.size(); ++i)
        cakisan[i].dosyada = gorunen(kayit.plan.cakisanlar.at(i));
    anlik.sonra(kayit.plan, kayit.yazildi(), ekran(), kayit.dosya);
    if (kayit.yazildi())
        return true;
    if (cakisanlar)
        *cakisanlar = cakisan;
    if (hata)
        hata->clear();
    return false;
}

// The words of the refusal's box (title "DİKKAT"), the same in every window. `neler` says what
// the values are, as the sentence reads ("sınavın şu ayarları", "cevap anahtarının şu
// cevapları").
QString CakismaMesaji(const QList<CakisanAyar> &ayarlar, const QString &neler = QString());

} // namespace AyarKaydi
