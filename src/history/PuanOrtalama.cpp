#include "history/PuanOrtalama.h"

#include "core/Db.h"
#include "core/DigerSinavlar.h"
#include "core/FreedElsewhere.h"
#include "core/SinifListesi.h"
#include "core/SonucDurumu.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/OgrenciEsleme.h"
#include "core/RunPacing.h"
#include "history/GecmisSinavlar.h"
#include "reports/DersSirasi.h"
#include "core/RunProgress.h"

#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace PuanOrtalama {

namespace {

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// ---- Exact decimal division ------------------------------------------------------------------

__extension__ using Int128 = __int128;

// A plain decimal text ("-12.345") as digits and scale; false for anything else (also a number
// with more digits than the arithmetic holds, which then goes through the double path).
bool ondalikOku(QStringView s, bool &eksi, Int128 &sayi, int &olcek)
{
    s = s.trimmed();
    eksi = false;
    sayi = 0;
    olcek = 0;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        eksi = s.front() == u'-';
        s = s.mid(1);
    }
    bool nokta = false;
    int rakam = 0;
    for (QChar c : s) {
        if (c == u'.' && !nokta) {
            nokta = true;
            continue;
        }
        if (c == u',' && !nokta)
            continue; // thousands separator
        if (!c.isDigit() || c.unicode() > 127)
            return false;
        if (++rakam > 30)
            return false;
        sayi = sayi * 10 + (c.unicode() - u'0');
        if (nokta)
            ++olcek;
    }
    return rakam > 0;
}

Int128 onUzeri(int n)
{
    Int128 v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}

// |pay| / payda rounded halves up (the sign is handled by the caller).
Int128 yuvarlaBol(Int128 pay, Int128 payda)
{
    const Int128 q = pay / payda;
    const Int128 r = pay % payda;
    return 2 * r >= payda ? q + 1 : q;
}

QString ondalikYaz(bool eksi, Int128 deger, int basamak)
{
    QString rakamlar;
    Int128 v = deger;
    do {
        rakamlar.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    } while (v > 0);
    while (rakamlar.size() <= basamak)
        rakamlar.prepend(u'0');
    if (basamak > 0)
        rakamlar.insert(rakamlar.size() - basamak, u'.');
    return (eksi && deger != 0 ? u"-"_s : QString()) + rakamlar;
}

QString desen(int basamak)
{
    return basamak > 0 ? u"0."_s + QString(basamak, u'0') : u"0"_s;
}

// The quotient rounded to `basamak` decimals as digits; nullopt when the text is no number.
std::optional<std::pair<bool, Int128>> bolum(QStringView toplam, int bolen, int basamak)
{
    bool eksi = false;
    Int128 sayi = 0;
    int olcek = 0;
    if (!ondalikOku(toplam, eksi, sayi, olcek) || bolen <= 0)
        return std::nullopt;
    return std::pair<bool, Int128>{eksi, yuvarlaBol(sayi * onUzeri(basamak), Int128(bolen) * onUzeri(olcek))};
}

// ---- Collecting --------------------------------------------------------------------------------

using Satir = QStringList;

struct Kayit
{
    int ogrenciID = 0;
    QVariant numara;
    QVariant ad;
    QVariant soyad;
    QVariant tc;
};

enum class Tur { Puan, IlkSon, Net };

// The progress window of one exam; closed on every way out.
class IlerlemeKapatici
{
public:
    explicit IlerlemeKapatici(RunProgress &p)
        : m_p(p)
    {}
    ~IlerlemeKapatici() { m_p.end(); }
    IlerlemeKapatici(const IlerlemeKapatici &) = delete;
    IlerlemeKapatici &operator=(const IlerlemeKapatici &) = delete;

private:
    RunProgress &m_p;
};

const QString kBaslik = u"Öğrenci Bilgilerinin Hesaplanması"_s;
const QString kAciklama = u"Tüm öğrencilerin bilgileri yükleniyor. Lütfen işlemin bitmesini bekleyiniz."_s;

OgrenciEsleme::Kural kural(Esleme e)
{
    switch (e) {
    case Esleme::TcKimlik: return OgrenciEsleme::Kural::TCKimlik;
    case Esleme::Numara: return OgrenciEsleme::Kural::Numara;
    case Esleme::AdSoyad: return OgrenciEsleme::Kural::AdSoyad;
    case Esleme::NumaraAdSoyad: return OgrenciEsleme::Kural::NumaraAdSoyad;
    }
    return OgrenciEsleme::Kural::TCKimlik;
}

// The student a row was founded by, as the matching rule reads him.
OgrenciEsleme::Ogrenci satirOgrencisi(const Satir &s)
{
    return {s[SutunNumara - 1], s[SutunAd - 1], s[SutunSoyad - 1], s[SutunTCKimlik - 1]};
}

OgrenciEsleme::Ogrenci kayitOgrencisi(const Kayit &k)
{
    return {k.numara, metin(k.ad), metin(k.soyad), metin(k.tc)};
}

bool sayisal(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return true;
    default: return IsNumeric(v.toString());
    }
}

double sayi(const QVariant &v)
{
    return v.typeId() == QMetaType::QString ? CDbl(v.toString()) : v.toDouble();
}

QString olduguGibi(const QVariant &v)
{
    if (!sayisal(v))
        return u"0"_s;
    return v.typeId() == QMetaType::QString ? v.toString() : numberText(v.toDouble());
}

struct CevapDegeri
{
    QVariant dogru, yanlis, net;
};

qint64 anahtar(qint64 ogrenci, qint64 ikinci)
{
    return (ogrenci << 32) ^ (ikinci & 0xffffffffLL);
}

class Toplayici
{
public:
    Toplayici(Tur tur, const Girdi &g, RunProgress &p, int kolonSayisi)
        : m_tur(tur)
        , m_g(g)
        , m_p(p)
        , m_kolonSayisi(kolonSayisi)
    {}

    Sonuc calistir()
    {
        Sonuc sonuc;
        bool ilk = true;
        bool ekle = true;
        for (const Sinav &s : m_g.sinavlar) {
            const Durum d = sinavTopla(s, ilk, ekle);
            if (d == Durum::Durdu) {
                m_satirlar.clear();
                m_ayri.clear();
                m_satirAnahtarlari.clear();
                sonuc.durduruldu = true;
                break;
            }
            if (d == Durum::Disarida)
                continue; // as if not ticked: the next exam read founds the rows
            if (d == Durum::Okunamadi) {
                sonuc.okunamayanlar.append(s.ad);
                m_okuma.Okunamadi(s.ad);
            } else if (d == Durum::Tamam) {
                sonuc.disaridaKalan += m_disarida;
            }
            ilk = false;
            if (m_tur != Tur::IlkSon && m_g.tumOgrenciler && !m_g.tumOgrenciler())
                ekle = false;
        }
        if (!sonuc.durduruldu)
            sonuc.ayriSatir = int(std::count(m_ayri.cbegin(), m_ayri.cend(), true));
        sonuc.okuma = m_okuma;
        return sonuc;
    }

    const QList<Satir> &satirlar() const { return m_satirlar; }

private:
    // Disarida: the exam is not scored or its results are old; it adds nothing and is named.
    enum class Durum { Tamam, Yok, Okunamadi, Disarida, Durdu };

    Durum sinavTopla(const Sinav &s, bool ilk, bool ekle)
    {
        if (!QFileInfo::exists(KorvenModule::SinavMDBYolu(s.sinavID, s.yil)))
            return Durum::Yok;
        IlerlemeKapatici kapatici(m_p);
        m_p.begin(kBaslik, kAciklama, 0);
        // The window is drawn before the exam's results are read: after a commit, their state and
        // digest are a whole school's rows.
        m_p.setDone(0);
        const auto db = KorvenModule::SinavMDBOku(s.sinavID, s.yil);
        if (!db)
            return Durum::Okunamadi;
        DigerSinavlar::Durum durum = DigerSinavlar::Durum::Okunamadi;
        {
            // The reading's loops give the window its turns and ask the run's stop.
            const SonucDurumu::DenetimAdimi adim([this] { return !adimSurdu(); });
            durum = m_okuma.Oku(*db, s.yil, s.sinavID, s.ad);
            if (adim.durduruldu() || m_p.stopRequested())
                return Durum::Durdu;
        }
        switch (durum) {
        case DigerSinavlar::Durum::Guncel: break;
        case DigerSinavlar::Durum::Okunamadi: return Durum::Okunamadi;
        default: return Durum::Disarida;
        }
        // An exam that fails halfway adds nothing.
        const QList<Satir> yedek = m_satirlar;
        const QList<bool> ayriYedek = m_ayri;
        const QList<OgrenciEsleme::Anahtarlar> anahtarYedek = m_satirAnahtarlari;
        const auto geriAl = [&] {
            m_satirlar = yedek;
            m_ayri = ayriYedek;
            m_satirAnahtarlari = anahtarYedek;
            m_anahtarKurali.reset(); // the keys are made anew at the next exam
            return Durum::Okunamadi;
        };
        m_esleme = m_g.esleme ? m_g.esleme() : Esleme::TcKimlik;
        m_disarida = 0;
        const bool okundu = degerleriOku(*db) && sinavDiziniKur(*db);
        if (m_p.stopRequested())
            return Durum::Durdu;
        if (!okundu)
            return geriAl();
        satirDiziniKur();
        // The ticked classes' students in one statement that hands each row on as it reads it (the
        // window turning from the first), each class then by number as "ORDER BY Numara" reads it:
        // a class's own statement went through the whole table and ordered its students before
        // its first row, most of a second per class with nothing told.
        QList<DbRows> sinifSatirlari;
        const auto birakilir = qScopeGuard([&] {
            qsizetype n = 0;
            for (const DbRows &o : std::as_const(sinifSatirlari))
                n += o.size();
            FreedElsewhere::release(std::move(sinifSatirlari), n);
        });
        if (!SinifListesi::Ogrencileri(
                *db, m_g.siniflar,
                u"OgrenciID, Numara, Ad, Soyad, TCKimlikNo, "_s + SonucDurumu::GuncelKosulu(), QString(),
                QList<SinifListesi::SiraAnahtari>{{1}}, sinifSatirlari, [this] { return adimSurdu(); }))
            return m_p.stopRequested() ? Durum::Durdu : geriAl();
        int alinmayan = 0;
        for (qsizetype i = 0; i < m_g.siniflar.size(); ++i) {
            const SinifListesi::Sinif &sinif = m_g.siniflar[i];
            QList<Kayit> kayitlar;
            int guncelOlmayan = 0; // a student whose sheet changed since the scoring is left out
            for (const DbRow &r : std::as_const(sinifSatirlari[i])) {
                if (r.value(5).toInt() == 0)
                    ++guncelOlmayan;
                else
                    kayitlar.append(
                        Kayit{r.value(0).toInt(), r.value(1), r.value(2), r.value(3), r.value(4)});
            }
            // Let go of here, a class at a time: freed on another thread beside the steps to come,
            // the rows would hold every allocation of this thread at the heap's lock.
            sinifSatirlari[i] = DbRows();
            alinmayan += guncelOlmayan;
            if (!kayitlar.isEmpty())
                m_p.begin(
                    kBaslik,
                    s.ad + u' ' + sinif.etiket()
                        + u" sınıfnın öğrencilerin bilgileri yükleniyor. Lütfen işlemin bitmesini bekleyiniz."_s,
                    int(kayitlar.size()));
            int biten = 0;
            for (const Kayit &k : kayitlar) {
                m_p.setDone(++biten);
                if (m_p.stopRequested())
                    return Durum::Durdu;
                ogrenciAdimi(k, sinif.etiket(), ilk, ekle);
            }
        }
        m_okuma.OgrenciAlinmadi(s.ad, alinmayan);
        return Durum::Tamam;
    }

    // At a row of an exam's whole-school readings (its state and digest, its values, its
    // students), before the step has a count: the window keeps its turns at the run's pace and a
    // reader's calls are served. False once the run's stop was asked.
    bool adimSurdu()
    {
        m_p.setDone(0);
        return !m_p.stopRequested();
    }

    bool degerleriOku(Db &db)
    {
        m_puanlar.clear();
        m_cevaplar.clear();
        if (m_tur == Tur::Net) {
            return db.forEach(u"SELECT OgrenciID, DersID, Dogru, Yanlis, Net FROM Cevaplar WHERE "_s
                                  + SonucDurumu::GuncelKosulu(u"Cevaplar.OgrenciID"_s),
                              {},
                              [this](const DbRow &r) {
                                  if (!adimSurdu())
                                      return false;
                                  const qint64 a = anahtar(r.value(0).toLongLong(), r.value(1).toLongLong());
                                  if (!m_cevaplar.contains(a))
                                      m_cevaplar.insert(a, CevapDegeri{r.value(2), r.value(3), r.value(4)});
                                  return true;
                              })
                   && db.ok();
        }
        return db.forEach(u"SELECT OgrenciID, PuanTipID, Puan FROM Puanlar WHERE "_s
                              + SonucDurumu::GuncelKosulu(u"Puanlar.OgrenciID"_s),
                          {},
                          [this](const DbRow &r) {
                              if (!adimSurdu())
                                  return false;
                              const qint64 a = anahtar(r.value(0).toLongLong(), r.value(1).toLongLong());
                              if (!m_puanlar.contains(a) && sayisal(r.value(2)))
                                  m_puanlar.insert(a, sayi(r.value(2)));
                              return true;
                          })
               && db.ok();
    }

    // Two students of one exam are never one person: names (with or without the number) that
    // more than one student of the exam carries (the whole exam, not only the ticked classes: a
    // namesake may have changed class) match no row in that exam, and a row they found is kept
    // apart.
    bool sinavDiziniKur(Db &db)
    {
        m_sinavDizini.emplace(kural(m_esleme));
        m_kayitAnahtarlari.clear();
        return db.forEach(u"SELECT OgrenciID, Numara, Ad, Soyad, TCKimlikNo FROM Ogrenciler"_s, {},
                          [&](const DbRow &r) {
                              if (!adimSurdu())
                                  return false;
                              const OgrenciEsleme::Anahtarlar a = OgrenciEsleme::AnahtarlariBul(
                                  kayitOgrencisi(Kayit{0, r.value(1), r.value(2), r.value(3), r.value(4)}),
                                  kural(m_esleme));
                              m_sinavDizini->ekle(a, r.value(0).toInt());
                              m_kayitAnahtarlari.insert(r.value(0).toInt(), a);
                              return true;
                          })
               && db.ok();
    }

    OgrenciEsleme::Anahtarlar kayitAnahtarlari(const Kayit &k) const
    {
        const auto it = m_kayitAnahtarlari.constFind(k.ogrenciID);
        return it != m_kayitAnahtarlari.cend()
                   ? *it
                   : OgrenciEsleme::AnahtarlariBul(kayitOgrencisi(k), kural(m_esleme));
    }

    // The rows collected so far, found by the rule; a row founded by shared names is found by
    // nobody. The rows' keys are kept while the rule stays.
    void satirDiziniKur()
    {
        // A school's rows: the step's window keeps its pace through them.
        if (m_anahtarKurali != m_esleme) {
            m_satirAnahtarlari.clear();
            for (const Satir &s : std::as_const(m_satirlar)) {
                m_p.setDone(0);
                m_satirAnahtarlari.append(OgrenciEsleme::AnahtarlariBul(satirOgrencisi(s), kural(m_esleme)));
            }
            m_anahtarKurali = m_esleme;
        }
        m_satirDizini.emplace(kural(m_esleme));
        for (int r = 0; r < m_satirlar.size(); ++r) {
            m_p.setDone(0);
            if (!m_ayri[r])
                m_satirDizini->ekle(m_satirAnahtarlari[r], r);
        }
    }

    void ogrenciAdimi(const Kayit &k, const QString &sinif, bool ilk, bool ekle)
    {
        const OgrenciEsleme::Anahtarlar o = kayitAnahtarlari(k);
        const bool coklu = m_sinavDizini->belirsiz(o);
        if (ilk) {
            yeniSatir(k, sinif, coklu, o);
            return;
        }
        if (const std::optional<int> r = coklu ? std::nullopt : m_satirDizini->bul(o, &*m_sinavDizini)) {
            // A row takes one student of an exam: the exam count never passes the exams ticked.
            m_satirDizini->cikar(*r);
            guncelle(m_satirlar[*r], k);
            return;
        }
        if (m_tur != Tur::IlkSon && ekle)
            yeniSatir(k, sinif, coklu, o);
        else if (coklu)
            ++m_disarida;
    }

    // A row added during an exam is matched from the next exam on (the index is built anew for
    // each exam), so two students of one exam never meet in it.
    void yeniSatir(const Kayit &k, const QString &sinif, bool ayri,
                   const OgrenciEsleme::Anahtarlar &anahtarlar)
    {
        Satir s(m_kolonSayisi);
        s[SutunTCKimlik - 1] = metin(k.tc);
        s[SutunNumara - 1] = k.numara.isNull() ? QString() : numberText(k.numara.toDouble());
        s[SutunAd - 1] = metin(k.ad);
        s[SutunSoyad - 1] = metin(k.soyad);
        s[SutunSinif - 1] = sinif;
        s[SutunSinavSayisi - 1] = m_tur == Tur::IlkSon ? u"0"_s : u"1"_s;
        if (m_tur == Tur::Net) {
            for (int d = 0; d < m_g.dersler.size(); ++d) {
                const auto it = m_cevaplar.constFind(anahtar(k.ogrenciID, m_g.dersler[d]));
                if (it == m_cevaplar.cend())
                    continue;
                s[SutunIlkDers - 1 + 3 * d + NetDogru] = olduguGibi(it->dogru);
                s[SutunIlkDers - 1 + 3 * d + NetYanlis] = olduguGibi(it->yanlis);
                s[8 + 3 * d] = sayisal(it->net) ? Format(sayi(it->net), u"0.00") : u"0.00"_s;
            }
        } else {
            for (int i = 0; i < m_g.puanTipleri.size(); ++i) {
                const auto it = m_puanlar.constFind(anahtar(k.ogrenciID, m_g.puanTipleri[i]));
                s[IlkBlok - 1 + i] = Format(it == m_puanlar.cend() ? 0.0 : it.value(), u"0.000");
            }
        }
        m_satirlar.append(s);
        m_ayri.append(ayri);
        m_satirAnahtarlari.append(anahtarlar);
    }

    void guncelle(Satir &s, const Kayit &k)
    {
        const int sayac = int(Val(s[SutunSinavSayisi - 1])) + 1;
        s[SutunSinavSayisi - 1] = QString::number(sayac);
        if (m_tur == Tur::Net) {
            for (int d = 0; d < m_g.dersler.size(); ++d) {
                const auto it = m_cevaplar.constFind(anahtar(k.ogrenciID, m_g.dersler[d]));
                if (it == m_cevaplar.cend())
                    continue;
                const QVariant *degerler[3] = {&it->dogru, &it->yanlis, &it->net};
                for (int j = 0; j < 3; ++j)
                    if (sayisal(*degerler[j])) {
                        QString &h = s[SutunIlkDers - 1 + 3 * d + j];
                        h = Format(Val(h) + sayi(*degerler[j]), u"0.00");
                    }
            }
            return;
        }
        const int blok = m_tur == Tur::IlkSon ? IkinciBlok : IlkBlok;
        for (int i = 0; i < m_g.puanTipleri.size(); ++i) {
            const auto it = m_puanlar.constFind(anahtar(k.ogrenciID, m_g.puanTipleri[i]));
            if (it == m_puanlar.cend())
                continue;
            QString &h = s[blok - 1 + i];
            h = Format((m_tur == Tur::IlkSon && sayac == 1 ? 0.0 : Val(h)) + it.value(), u"0.000");
        }
    }

    Tur m_tur;
    const Girdi &m_g;
    RunProgress &m_p;
    int m_kolonSayisi;
    QList<Satir> m_satirlar;
    QList<bool> m_ayri; // per row: founded by a key several students of its exam carry
    std::optional<OgrenciEsleme::Dizin> m_satirDizini; // the rows, as the exam being collected finds them
    std::optional<OgrenciEsleme::Dizin> m_sinavDizini; // every student of that exam
    QHash<int, OgrenciEsleme::Anahtarlar> m_kayitAnahtarlari; // its students' keys by OgrenciID
    QList<OgrenciEsleme::Anahtarlar> m_satirAnahtarlari;      // per row: the keys of its founder
    std::optional<Esleme> m_anahtarKurali;                    // the rule those keys were made under
    int m_disarida = 0; // students of that exam left out under such a key
    Esleme m_esleme = Esleme::TcKimlik;
    DigerSinavlar::Okuma m_okuma; // every exam by its own state
    QHash<qint64, double> m_puanlar;
    QHash<qint64, CevapDegeri> m_cevaplar;
};

// The rows laid into the table as the run's last counted step: a whole school's rows take a good
// part of a second, under the window's turns and with a reader's calls served.
void satirlariYaz(SpreadModel &grid, const QList<Satir> &satirlar, RunProgress &ilerleme)
{
    IlerlemeKapatici kapatici(ilerleme);
    if (!satirlar.isEmpty()) {
        ilerleme.begin(kBaslik, kAciklama, int(satirlar.size()));
        ilerleme.setStoppable(false); // what was collected is laid whole
    }
    grid.SetMaxRows(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) {
        ilerleme.setDone(r + 1);
        const Satir &s = satirlar[r];
        for (int c = 0; c < s.size(); ++c)
            if (!s[c].isEmpty())
                grid.SetText(r + 1, c + 1, s[c]);
    }
}

// A stop while the laid rows were averaged leaves no table, as a stop while the exams are read does.
void durdurulduysaBosalt(SpreadModel &grid, Sonuc &sonuc, bool ortalandi)
{
    if (ortalandi)
        return;
    grid.SetMaxRows(0);
    sonuc.durduruldu = true;
}

void kimlikKolonlari(SpreadModel &grid)
{
    const char16_t *const basliklar[] = {u"T.C.Kimlik No", u"Numara", u"Ad",
                                         u"Soyad",         u"Sınıf",  u"Sınav Sayısı"};
    for (int c = SutunTCKimlik; c <= SutunSinavSayisi; ++c) {
        grid.SetHeaderText(1, c, QString::fromUtf16(basliklar[c - 1]));
        if (c == SutunNumara || c == SutunSinavSayisi)
            grid.SetNumberCell(-1, c, -99999999.0, 99999999.0, 0);
        else
            grid.SetTextCell(-1, c);
    }
    grid.SetColWidth(SutunTCKimlik, 15);
    grid.SetColWidth(SutunNumara, 8);
    grid.SetColWidth(SutunAd, 14);
    grid.SetColWidth(SutunSoyad, 14);
    grid.SetColWidth(SutunSinif, 7);
    grid.SetColWidth(SutunSinavSayisi, 11);
}

QString secenekMetni(SiraSecenegi s, bool sinifBazinda, const QString &ogeSirasi)
{
    const QString onEk = sinifBazinda ? u"Sınıf + "_s : QString();
    switch (s) {
    case SiraSecenegi::OgrenciNo: return onEk + u"Numara Sırasında)"_s;
    case SiraSecenegi::OgrenciAd: return onEk + u"Adı, Soyadı Sırasında)"_s;
    case SiraSecenegi::OgrenciSoyad: return onEk + u"Soyadı, Adı Sırasında)"_s;
    default: return onEk + ogeSirasi;
    }
}

} // namespace

// ---- Lists ---------------------------------------------------------------------------------

QList<Sinav> SinavListesi(Db &ortak, int yil, int sinavTuru, const Sinav &aktif)
{
    QList<Sinav> out{aktif};
    for (const GecmisSinavlar::Sinav &e :
         GecmisSinavlar::AdaySinavlar(ortak, yil, aktif.sinavID, sinavTuru, aktif.tarih))
        out.append(Sinav{yil, e.ad, e.tarih, e.sinavID});
    return out;
}

void SinavTablosuKur(SpreadModel &grid)
{
    grid.Reset();
    grid.SetMaxCols(SinavSutunID);
    const char16_t *const basliklar[] = {u"Sınav Yılı", u"Sınav Adı", u"Sınav Tarihi", u"", u"SINAV ID"};
    for (int c = SinavSutunYil; c <= SinavSutunID; ++c)
        grid.SetHeaderText(1, c, QString::fromUtf16(basliklar[c - 1]));
    grid.SetTextCell(-1, SinavSutunYil);
    grid.SetTextCell(-1, SinavSutunAd);
    grid.SetDateCell(-1, SinavSutunTarih);
    grid.SetCheckCell(-1, SinavSutunSec);
    for (int c : {SinavSutunYil, SinavSutunAd, SinavSutunTarih})
        grid.SetLock(-1, c, true);
    grid.SetColHidden(SinavSutunID, true);
    grid.SetColWidth(SinavSutunYil, 9);
    grid.SetColWidth(SinavSutunAd, 15);
    grid.SetColWidth(SinavSutunTarih, 11);
    grid.SetColWidth(SinavSutunSec, 3);
}

void SinavTablosuDoldur(SpreadModel &grid, const QList<Sinav> &sinavlar)
{
    grid.SetMaxRows(int(sinavlar.size()));
    for (int r = 1; r <= sinavlar.size(); ++r) {
        const Sinav &s = sinavlar[r - 1];
        grid.SetText(r, SinavSutunYil, QString::number(s.yil));
        grid.SetText(r, SinavSutunAd, s.ad);
        grid.SetText(r, SinavSutunTarih, s.tarih);
        grid.SetText(r, SinavSutunSec, u"0"_s);
        grid.SetText(r, SinavSutunID, QString::number(s.sinavID));
    }
}

QList<Sinav> SeciliSinavlar(const SpreadModel &grid)
{
    QList<Sinav> out;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        if (grid.GetText(r, SinavSutunSec) == u"1")
            out.append(Sinav{int(Val(grid.GetText(r, SinavSutunYil))), grid.GetText(r, SinavSutunAd),
                             parseDate(grid.GetText(r, SinavSutunTarih)),
                             CInt(Val(grid.GetText(r, SinavSutunID)))});
    return out;
}

bool PuanTipleri(Db &db, int sinavTuru, QList<Kalem> &kalemler)
{
    kalemler.clear();
    const bool ok =
        db.forEach(u"SELECT PuanTipID, PuanTipAd FROM PuanTipler WHERE SinavTuru = ? ORDER BY PuanTipID"_s,
                   {sinavTuru}, [&kalemler](const DbRow &r) {
                       kalemler.append(Kalem{r.value(0).toInt(), metin(r.value(1))});
                       return true;
                   });
    if (!ok || !db.ok())
        kalemler.clear();
    return ok && db.ok();
}

bool Dersler(Db &db, int sinavTuru, QList<Kalem> &kalemler)
{
    kalemler.clear();
    const bool ok =
        db.forEach(u"SELECT D.DersID, D.DersKod FROM Dersler D INNER JOIN Testler T ON D.TestID = T.TestID "
                   "WHERE T.SinavTuru = ? ORDER BY "_s
                       + DersSirasi::Sira() + u", D.DersID"_s,
                   {sinavTuru}, [&kalemler](const DbRow &r) {
                       kalemler.append(Kalem{r.value(0).toInt(), metin(r.value(1))});
                       return true;
                   });
    if (!ok || !db.ok())
        kalemler.clear();
    return ok && db.ok();
}

// ---- Tables ---------------------------------------------------------------------------------

void PuanTablosuKur(SpreadModel &grid)
{
    grid.Reset();
    grid.SetMaxCols(PuanKolonSayisi);
    kimlikKolonlari(grid);
    const char16_t *const basliklar[] = {u"YGS-1 MF-1", u"YGS-2 MF-2", u"YGS-3 MF-3", u"YGS-4 MF-4",
                                         u"YGS-5 TM-1", u"YGS-6 TM-2", u"TM-3",       u"TS-1",
                                         u"TS-2",       u"DİL-1",      u"DİL-2",      u"DİL-3"};
    for (int i = 0; i < 12; ++i)
        for (int blok : {IlkBlok, IkinciBlok}) {
            grid.SetHeaderText(1, blok + i, QString::fromUtf16(basliklar[i]));
            grid.SetNumberCell(-1, blok + i, -99999999.0, 99999999.0, 3);
            grid.SetColWidth(blok + i, 11);
        }
    grid.SetGridLock(true);
}

void NetBasliklariniOlustur(SpreadModel &grid, const QStringList &dersKodlari)
{
    grid.Reset();
    grid.SetColHeaderRows(2);
    grid.SetMaxCols(SutunSinavSayisi + 3 * int(dersKodlari.size()));
    kimlikKolonlari(grid);
    for (int c = SutunTCKimlik; c <= SutunSinavSayisi; ++c)
        grid.AddHeaderSpan(1, c, 2, 1);
    for (int k = 0; k < dersKodlari.size(); ++k) {
        const int c = SutunIlkDers + 3 * k;
        grid.SetHeaderText(1, c, dersKodlari[k]);
        grid.AddHeaderSpan(1, c, 1, 3);
        const char16_t *const alt[] = {u"D", u"Y", u"N"};
        for (int j = 0; j < 3; ++j) {
            grid.SetHeaderText(2, c + j, QString::fromUtf16(alt[j]));
            grid.SetTextCell(-1, c + j);
            grid.SetHAlign(-1, c + j, SpreadModel::HAlign::Right);
            grid.SetColWidth(c + j, j == NetNet ? 7 : 6);
        }
    }
    grid.SetGridLock(true);
}

// ---- Runs ------------------------------------------------------------------------------------

Sonuc OrtalamaPuanHesapla(const Girdi &girdi, RunProgress &ilerleme, SpreadModel &spOgrenci)
{
    if (spOgrenci.MaxCols() != PuanKolonSayisi)
        PuanTablosuKur(spOgrenci);
    spOgrenci.SetMaxRows(0);
    Toplayici t(Tur::Puan, girdi, ilerleme, PuanKolonSayisi);
    Sonuc sonuc = t.calistir();
    satirlariYaz(spOgrenci, t.satirlar(), ilerleme);
    durdurulduysaBosalt(spOgrenci, sonuc,
                        PuanOrtalamalariniHesapla(spOgrenci, int(girdi.puanTipleri.size()), true, &ilerleme));
    return sonuc;
}

Sonuc IlkSonKarsilastir(const Girdi &girdi, RunProgress &ilerleme, SpreadModel &spOgrenci)
{
    if (spOgrenci.MaxCols() != PuanKolonSayisi)
        PuanTablosuKur(spOgrenci);
    spOgrenci.SetMaxRows(0);
    Toplayici t(Tur::IlkSon, girdi, ilerleme, PuanKolonSayisi);
    Sonuc sonuc = t.calistir();
    satirlariYaz(spOgrenci, t.satirlar(), ilerleme);
    durdurulduysaBosalt(
        spOgrenci, sonuc,
        PuanOrtalamalariniHesapla(spOgrenci, int(girdi.puanTipleri.size()), false, &ilerleme));
    return sonuc;
}

Sonuc OrtalamaNetHesapla(const Girdi &girdi, const QStringList &dersKodlari, RunProgress &ilerleme,
                         SpreadModel &spNet)
{
    NetBasliklariniOlustur(spNet, dersKodlari);
    Toplayici t(Tur::Net, girdi, ilerleme, SutunSinavSayisi + 3 * int(girdi.dersler.size()));
    Sonuc sonuc = t.calistir();
    satirlariYaz(spNet, t.satirlar(), ilerleme);
    durdurulduysaBosalt(spNet, sonuc, NetOrtalamalariniHesapla(spNet, int(girdi.dersler.size()), &ilerleme));
    return sonuc;
}

QString KapanisMesaji(const Sonuc &sonuc, bool satirVar)
{
    if (sonuc.durduruldu)
        return {};
    QString m = satirVar
                    ? u"Hesaplama İşlemi Tamamlandı. 'Yazdır' Butonu İle Listeyi Yazdırabilirsiniz."_s
                    : u"Hesaplama İşlemi Tamamlandı, Fakat Seçimlere Uygun Öğrenci Bulunamadı. Seçimleri "
                      "Değiştirerek Tekrar Hesaplama Yapınız."_s;
    if (sonuc.ayriSatir > 0 || sonuc.disaridaKalan > 0)
        m += u"\r\nAynı sınavda adı ve soyadı aynı olan öğrenciler sınavlar arasında eşleştirilmedi (ayrı "
             "satırda listelenen: %1, listeye alınmayan: %2)."_s.arg(sonuc.ayriSatir)
                 .arg(sonuc.disaridaKalan);
    if (const QString disarida = sonuc.okuma.Metin(); !disarida.isEmpty())
        m += u"\r\n"_s + disarida;
    return m;
}

// ---- Averaging -------------------------------------------------------------------------------

std::optional<QString> Bol(QStringView toplam, int bolen, int basamak)
{
    if (bolen <= 0 || !IsNumeric(toplam))
        return std::nullopt;
    if (const auto q = bolum(toplam, bolen, basamak))
        return ondalikYaz(q->first, q->second, basamak);
    return Format(CDbl(toplam) / bolen, desen(basamak)); // an exponent or an overlong number
}

std::optional<QString> NetBol(QStringView toplam, int bolen)
{
    if (bolen <= 0 || !IsNumeric(toplam))
        return std::nullopt;
    if (const auto q = bolum(toplam, bolen, 3))
        return ondalikYaz(q->first, yuvarlaBol(q->second, 10), 2);
    return Format(roundDecimal(CDbl(toplam) / bolen, 3), u"0.00");
}

namespace {

// The averaging of the laid rows as a step of the run, counted by the rows, where a progress is
// given (else a screen reader's calls served between the rows); false once stopped there.
class OrtalamaAdimi
{
public:
    OrtalamaAdimi(RunProgress *ilerleme, int satirlar)
        : m_ilerleme(satirlar > 0 ? ilerleme : nullptr)
    {
        if (!m_ilerleme)
            return;
        m_ilerleme->begin(kBaslik, u"Ortalamalar hesaplanıyor. Lütfen işlemin bitmesini bekleyiniz."_s,
                          satirlar);
        m_ilerleme->setDone(0);
    }
    ~OrtalamaAdimi()
    {
        if (m_ilerleme)
            m_ilerleme->end();
    }
    OrtalamaAdimi(const OrtalamaAdimi &) = delete;
    OrtalamaAdimi &operator=(const OrtalamaAdimi &) = delete;

    bool satir(int r)
    {
        if (!m_ilerleme) {
            RunPacing::RunCalls::atItem();
            return true;
        }
        m_ilerleme->setDone(r);
        return !m_ilerleme->stopRequested();
    }

private:
    RunProgress *m_ilerleme;
};

} // namespace

bool PuanOrtalamalariniHesapla(SpreadModel &grid, int n, bool ilkBlok, RunProgress *ilerleme)
{
    const int c0 = ilkBlok ? IlkBlok : IkinciBlok;
    OrtalamaAdimi adim(ilerleme, grid.MaxRows());
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        if (!adim.satir(r))
            return false;
        const int f = CInt(Val(grid.GetText(r, SutunSinavSayisi)));
        if (f <= 0)
            continue;
        for (int i = 0; i < n; ++i)
            if (const auto v = Bol(grid.GetText(r, c0 + i), f, 3))
                grid.SetText(r, c0 + i, *v);
    }
    return true;
}

bool NetOrtalamalariniHesapla(SpreadModel &grid, int m, RunProgress *ilerleme)
{
    OrtalamaAdimi adim(ilerleme, grid.MaxRows());
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        if (!adim.satir(r))
            return false;
        const int f = CInt(Val(grid.GetText(r, SutunSinavSayisi)));
        if (f <= 0)
            continue;
        for (int c = SutunIlkDers; c < SutunIlkDers + 3 * m; ++c)
            if (const auto v = NetBol(grid.GetText(r, c), f))
                grid.SetText(r, c, *v);
    }
    return true;
}

// ---- Sorting and titles ----------------------------------------------------------------------

QList<SpreadModel::SortKey> SiralamaAnahtarlari(const Siralama &s, bool netTablosu)
{
    using K = SpreadModel::SortKey;
    constexpr auto Art = SpreadModel::SortOrder::Ascending;
    constexpr auto Azl = SpreadModel::SortOrder::Descending;
    constexpr auto Metin = SpreadModel::SortAs::Text;
    constexpr auto Sayi = SpreadModel::SortAs::Number;
    QList<K> k;
    if (s.sinifBazinda)
        k.append(K{SutunSinif, Art, Metin});
    switch (s.secenek) {
    case SiraSecenegi::Puan:
        if (netTablosu)
            return {};
        k.append(K{IlkBlok + std::max(0, s.puanIndeksi), Azl, Sayi});
        break;
    case SiraSecenegi::Net:
        if (!netTablosu)
            return {};
        k.append(K{SutunIlkDers + 3 * std::max(0, s.dersIndeksi) + NetNet, Azl, Sayi});
        break;
    case SiraSecenegi::OgrenciNo: break;
    case SiraSecenegi::OgrenciAd:
        k.append(K{SutunAd, Art, Metin});
        k.append(K{SutunSoyad, Art, Metin});
        break;
    case SiraSecenegi::OgrenciSoyad:
        k.append(K{SutunSoyad, Art, Metin});
        k.append(K{SutunAd, Art, Metin});
        break;
    }
    k.append(K{SutunNumara, Art, Sayi});
    return k;
}

namespace {

// The keys a table is sorted by; none where the option does not sort it.
QList<SpreadModel::SortKey> tabloAnahtarlari(const SpreadModel &grid, const Siralama &s, bool netTablosu)
{
    if (grid.MaxRows() < 2 || (netTablosu && s.secenek == SiraSecenegi::Net && grid.MaxCols() < 9))
        return {};
    return SiralamaAnahtarlari(s, netTablosu);
}

// The sort as the run's last step, counted by its work; a stop leaves no table, as a stop while
// the exams are read does.
bool adimdaSirala(SpreadModel &grid, const QList<SpreadModel::SortKey> &k, RunProgress &ilerleme)
{
    if (k.isEmpty())
        return true;
    IlerlemeKapatici kapatici(ilerleme);
    ilerleme.begin(kBaslik, u"Öğrenciler sıralanıyor. Lütfen işlemin bitmesini bekleyiniz."_s,
                   SpreadModel::SortItems(grid.MaxRows()));
    ilerleme.setDone(0);
    if (grid.Sort(1, -1, k, ilerleme))
        return true;
    grid.SetMaxRows(0);
    return false;
}

} // namespace

void PuanListesiniSirala(SpreadModel &grid, const Siralama &s)
{
    if (const QList<SpreadModel::SortKey> k = tabloAnahtarlari(grid, s, false); !k.isEmpty())
        grid.Sort(1, -1, k);
}

bool PuanListesiniSirala(SpreadModel &grid, const Siralama &s, RunProgress &ilerleme)
{
    return adimdaSirala(grid, tabloAnahtarlari(grid, s, false), ilerleme);
}

void NetListesiniSirala(SpreadModel &grid, const Siralama &s)
{
    if (const QList<SpreadModel::SortKey> k = tabloAnahtarlari(grid, s, true); !k.isEmpty())
        grid.Sort(1, -1, k);
}

bool NetListesiniSirala(SpreadModel &grid, const Siralama &s, RunProgress &ilerleme)
{
    return adimdaSirala(grid, tabloAnahtarlari(grid, s, true), ilerleme);
}

std::optional<QString> PuanListesiBasligi(bool ilkSon, bool sinifBazinda, SiraSecenegi secenek,
                                          const QString &puanTipi)
{
    if (secenek == SiraSecenegi::Net)
        return std::nullopt;
    const QString bas =
        ilkSon ? u"Puan Karşılaştırmalı Sıralı Liste ("_s : u"Sınav Ortalamalarına Göre Sıralı Liste ("_s;
    return bas + secenekMetni(secenek, sinifBazinda, puanTipi + u" Puanı Sırasında)"_s);
}

std::optional<QString> NetListesiBasligi(bool sinifBazinda, SiraSecenegi secenek, const QString &ders)
{
    if (secenek == SiraSecenegi::Puan)
        return std::nullopt;
    return u"Sınav Ortalama Netlerine Göre Sıralı Liste ("_s
           + secenekMetni(secenek, sinifBazinda, ders + u" Neti Sırasında)"_s);
}

} // namespace PuanOrtalama
