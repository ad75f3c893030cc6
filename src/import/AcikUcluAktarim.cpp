/*
 * Turns fixed-column text lines of open-ended answer sheets into rows of CevaplarAU. A region's
 * name decides its use: a student field or the booklet first, otherwise a subject. The run in
 * DatDosyasiAktarAU loads the names and checks the regions with AUKaydet, then takes a line
 * through SatiriKes, baskaGrup, Kimlik, OgrenciBul and KitapcikNo, and writes one text per subject
 * in the question order that yerlesim works out. What could not be read, matched or paired is
 * gathered in members during the run and turned into closing messages. The exam kind and the file
 * groups have to be set with gruplariAyarla before the run, because a kind of 0 switches those
 * filters off.
 */
#include "import/AcikUcluAktarim.h"

#include "core/AltDersAraligi.h"
#include "core/Cp1254.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/INFRA.h"
#include "core/Schema.h"
#include "import/DatListeleri.h"
#include "import/DatSatiri.h"
#include "scoring/PuanHesabiModule.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>

#include <functional>

using namespace Qt::StringLiterals;

namespace AcikUcluAktarim {

namespace {

// The student fields and the booklet a region can be, by its name.
enum class Alan { Yok, TcKimlikNo, Numara, Sinif, Sube, SinavGrubu, AdSoyad, SoyadAd, Kitapcik };

Alan alanTuru(const QString &ad)
{
    // The booklet name is compared exactly as it stands, before any upper-casing, so "Kitapçık"
    // does not count as the booklet region. The other names match in either case where plain
    // upper-casing yields the key: "Sınıf" becomes "SINIF".
    if (ad == u"KİTAPÇIK")
        return Alan::Kitapcik;
    // Plain upper-casing, as the reader's forms have always been read ("Öğrenci No" is no key).
    static const QHash<QString, Alan> alanlar{{u"TC KİMLİK NO"_s, Alan::TcKimlikNo},
                                              {u"ÖĞRENCİ NO"_s, Alan::Numara},
                                              {u"SINIF"_s, Alan::Sinif},
                                              {u"ŞUBE"_s, Alan::Sube},
                                              {u"SINAV GRUBU"_s, Alan::SinavGrubu},
                                              {u"ADI SOYADI"_s, Alan::AdSoyad},
                                              {u"SOYADI ADI"_s, Alan::SoyadAd}};
    return alanlar.value(ad.toUpper(), Alan::Yok);
}

} // namespace

// Columns count from 1 and both ends belong to the region. Columns 3 to 5 of "ABCDEFG" give mid(2,
// 3), which is "CDE"; on the shorter line "ABCD" the same region gives just "CD".
QString BolgeMetni(const QString &satir, int baslama, int bitis)
{
    // Bad bounds or a line that ends before the region give an empty text instead of an error, so
    // short lines can still be cut.
    if (baslama < 1 || bitis < baslama || baslama > satir.size())
        return QString();
    return satir.mid(baslama - 1, bitis - baslama + 1);
}

// Cuts one line by the form's regions. A field is set as soon as the form has its region, even
// when the text is empty. The callers that pass an empty line rely on this to learn which fields
// and subjects the form has.
KesilmisSatir SatiriKes(const QString &satir, const QList<Bolge> &bolgeler,
                        const AcikUcluAlanlari::Adlar &adlar)
{
    KesilmisSatir k;
    QMap<int, DersCevaplari> dersler; // by subject, so in subject order
    for (const Bolge &b : bolgeler) {
        const QString t = BolgeMetni(satir, b.baslama, b.bitis);
        const Alan alan = alanTuru(b.ad);
        // The key is the first TC or number region in form order, even if its text is blank here.
        // It only names the line in messages and shows that the form can identify students; the
        // matching itself uses tcKimlikNo and numara.
        if (k.anahtar == Anahtar::Yok && (alan == Alan::TcKimlikNo || alan == Alan::Numara)) {
            k.anahtar = alan == Alan::TcKimlikNo ? Anahtar::TcKimlikNo : Anahtar::OgrenciNo;
            k.anahtarMetni = t;
        }
        // When two regions carry the same field name, the first one counts and later ones are
        // ignored, even if the first is blank.
        const auto ilki = [&](std::optional<QString> &hedef) {
            if (!hedef)
                hedef = t;
        };
        switch (alan) {
        case Alan::TcKimlikNo: ilki(k.tcKimlikNo); break;
        case Alan::Numara: ilki(k.numara); break;
        case Alan::Sinif: ilki(k.sinif); break;
        case Alan::Sube: ilki(k.sube); break;
        case Alan::SinavGrubu: ilki(k.sinavGrubu); break;
        case Alan::AdSoyad:
        case Alan::SoyadAd:
            // Both name regions share one slot, so the word order has to be remembered with the
            // text for AdlariOku to split it correctly.
            if (!k.adSoyad) {
                k.adSoyad = t;
                k.soyadOnce = alan == Alan::SoyadAd;
            }
            break;
        // All booklet regions are kept, since KitapcikNo goes on to the next one when a text gives
        // no valid booklet.
        case Alan::Kitapcik: k.kitapcikMetinleri << t; break;
        case Alan::Yok:
            // A name that is no subject either is dropped silently here; OkunmayanBolgeler is what
            // reports it.
            if (const int ders = adlar.DersID(b.ad); ders != 0) {
                DersCevaplari &d = dersler[ders];
                d.dersID = ders;
                // Blank texts are appended too. The position in this list is the region index that
                // Yerlesim uses, so leaving one out would shift the later answers to wrong
                // questions.
                d.bolgeler.append({adlar.AltDersID(b.ad), t});
            }
            break;
        }
    }
    k.dersler = dersler.values();
    return k;
}

namespace {

// The regions `okunmaz` says are not read, each with its row in the form.
QList<OkunmayanBolge> bolgeleriSec(const QList<Bolge> &bolgeler,
                                   const std::function<bool(const Bolge &)> &okunmaz)
{
    // The row is stored counting from 1, as the user sees it in the form, and not as the list
    // index.
    QList<OkunmayanBolge> secilen;
    for (qsizetype i = 0; i < bolgeler.size(); ++i)
        if (okunmaz(bolgeler.at(i)))
            secilen.append({int(i + 1), bolgeler.at(i)});
    return secilen;
}

// The closing box's paragraph on regions not read: why, a line per region (its row in the form,
// its name and its columns), and what to do.
QString bolgelerMetni(const QList<OkunmayanBolge> &bolgeler, const QString &neden, const QString &yapilacak)
{
    if (bolgeler.isEmpty())
        return {};
    // Each region adds a line such as 3. alan: "Ad" (12-20), for the third row of the form and
    // columns 12 to 20.
    QString m = neden;
    for (const OkunmayanBolge &o : bolgeler)
        m += u"\n"_s + QString::number(o.satir) + u". alan: \""_s + o.bolge.ad + u"\" ("_s
             + QString::number(o.bolge.baslama) + u'-' + QString::number(o.bolge.bitis) + u')';
    return m + u"\n"_s + yapilacak;
}

} // namespace

// A region is listed only when all three tests fail. A name that Adlar knows as a student field is
// left out of the list even though alanTuru does not read it.
QList<OkunmayanBolge> OkunmayanBolgeler(const QList<Bolge> &bolgeler, const AcikUcluAlanlari::Adlar &adlar)
{
    return bolgeleriSec(bolgeler, [&](const Bolge &b) {
        return alanTuru(b.ad) == Alan::Yok && adlar.DersID(b.ad) == 0 && !adlar.OgrenciAlani(b.ad);
    });
}

QString OkunmayanBolgelerMetni(const QList<OkunmayanBolge> &okunmayanlar)
{
    return bolgelerMetni(
        okunmayanlar,
        u"Açık uçlu soru formunun aşağıdaki alanlarının adı ne bir dersin ne de bir öğrenci "
        u"bilgisinin adı olduğu için bu alanlar okunmadı; bu alanlardaki cevaplar aktarılmadı:"_s,
        u"Alanlara açık uçlu soru formunda bir ders ya da öğrenci bilgisi adı verip dosyayı "
        u"yeniden aktarınız."_s);
}

QList<OkunmayanBolge> SinavdaOlmayanBolgeler(const QList<Bolge> &bolgeler,
                                             const AcikUcluAlanlari::Adlar &adlar, int sinavTuru)
{
    return bolgeleriSec(bolgeler, [&](const Bolge &b) {
        // Student fields are set to subject 0 so that they are never reported. Since a region
        // needs a subject number here and must have none in OkunmayanBolgeler, no region appears
        // in both lists.
        const int ders = alanTuru(b.ad) == Alan::Yok ? adlar.DersID(b.ad) : 0;
        return ders != 0 && adlar.SinavTuru(ders) != sinavTuru;
    });
}

QString SinavdaOlmayanBolgelerMetni(const QList<OkunmayanBolge> &bolgeler)
{
    return bolgelerMetni(bolgeler,
                         u"Açık uçlu soru formunun aşağıdaki alanları bu sınavda olmayan bir dersin adını "
                         u"taşıdığı için okunmadı; bu alanlardaki cevaplar aktarılmadı:"_s,
                         u"Bu derslerin açık uçlu cevaplarını aktarmak için dosyayı bu derslerin olduğu bir "
                         u"sınavda aktarınız."_s);
}

// Joins a subject's answers in the order of the key's questions, each closed by '@'. A question
// without a region still gets its '@', so the answers after it keep their places. With regions x,
// y, z and bolgesi {1, -1, 0} the result is "y@@x@", then "z@" for the leftover region.
QString CevapMetni(const DersCevaplari &cevaplar, const AcikUcluAlanlari::Yerlesim &yerlesim)
{
    QString m;
    for (const int bolge : yerlesim.bolgesi)
        m += (bolge >= 0 ? cevaplar.bolgeler.value(bolge).second : QString()) + u'@';
    // Regions that no question took go to the end, where they cannot move the answer of a real
    // question.
    for (qsizetype b = 0; b < cevaplar.bolgeler.size(); ++b)
        if (yerlesim.sorusu.value(b, -1) < 0)
            m += cevaplar.bolgeler.at(b).second + u'@';
    return m;
}

// Describes how a subject's regions and questions fail to pair, or returns nothing when they pair
// one to one. The question count, the region count and the number of questions marked -1 come
// straight from the layout.
std::optional<Uyumsuzluk> Uyumsuz(int dersID, int kitapcik, const QList<int> &bolgeler,
                                  const AcikUcluAlanlari::Yerlesim &yerlesim)
{
    if (yerlesim.birebir())
        return std::nullopt;
    Uyumsuzluk u{
        dersID, kitapcik, int(yerlesim.bolgesi.size()), int(bolgeler.size()), int(yerlesim.bolgesi.count(-1)),
        {}};
    // Leftover regions are counted per sub-subject in order of first appearance. With bolgeler {5,
    // 5, 0} and sorusu {0, -1, -1}, the result is one extra for 5 and one for 0.
    for (qsizetype b = 0; b < bolgeler.size(); ++b) {
        if (yerlesim.sorusu.value(b, -1) >= 0)
            continue;
        const int alt = bolgeler.at(b);
        auto it = std::find_if(u.fazlalar.begin(), u.fazlalar.end(),
                               [alt](const auto &f) { return f.first == alt; });
        if (it == u.fazlalar.end())
            u.fazlalar.append({alt, 1});
        else
            ++it->second;
    }
    return u;
}

QString UyumsuzluklarMetni(const QList<Uyumsuzluk> &uyumsuzluklar, const QHash<int, QString> &adlar)
{
    if (uyumsuzluklar.isEmpty())
        return {};
    const auto ad = [&](int ders) -> QString {
        // A subject missing from the names is shown by its number, so the message never has an
        // empty name.
        return u"\""_s + adlar.value(ders, QString::number(ders)) + u'"';
    };
    QString m = u"Açık uçlu soru formunun alanları aşağıdaki derslerin açık uçlu sorularıyla bire bir "
                u"eşleşmiyor:"_s;
    for (const Uyumsuzluk &u : uyumsuzluklar) {
        m += u"\n"_s + ad(u.dersID);
        // Booklet A is not mentioned. Later ones are given their letter: 2 becomes 'A' + 2 - 1,
        // which is B.
        if (u.kitapcik > 1)
            m += u" ("_s + QChar(u'A' + u.kitapcik - 1) + u" kitapçığı)"_s;
        m += u": cevap anahtarında "_s + QString::number(u.soruSayisi) + u" açık uçlu soru, formda "_s
             + QString::number(u.bolgeSayisi) + u" alan"_s;
        if (u.cevapsizSoru > 0)
            m += u"; "_s + QString::number(u.cevapsizSoru)
                 + u" sorunun cevabı için formda alan olmadığından bu sorular boş sayılır"_s;
        // A sub-subject of 0 means the region carries the subject's own name, so the subject is
        // named and the missing question is called just "soru".
        for (const auto &[alt, fazla] : u.fazlalar)
            m += u"; "_s + ad(alt != 0 ? alt : u.dersID) + u" adlı "_s + QString::number(fazla)
                 + u" alanın cevabı için cevap anahtarında "_s
                 + (alt != 0 ? QString(ad(alt) + u" sorusu"_s) : u"soru"_s)
                 + u" kalmadığından bu cevaplar hiçbir soruyla karşılaştırılmaz"_s;
    }
    m += u"\nAçık uçlu soru formunu ya da açık uçlu cevap anahtarını düzeltip dosyayı yeniden aktarınız."_s;
    return m;
}

// Builds the identity used to look up the student. An empty result means the line cannot be
// matched to anybody, and the run then lists it among the unmatched lines.
std::optional<DataAktarimi::KagitKimligi> Kimlik(const KesilmisSatir &k)
{
    DataAktarimi::KagitKimligi kimlik;
    // A number that does not parse is left unset instead of becoming 0, so it cannot match a
    // student stored with number 0.
    if (k.numara) {
        bool sayi = false;
        const qint64 n = k.numara->trimmed().toLongLong(&sayi);
        if (sayi)
            kimlik.numara = n;
    }
    // When the form has a TC region but the sheet left it blank, the student number stands in for
    // it: a number text of " 0125 " gives 125 and the TC text "125". If the number is unusable
    // too, there is no identity.
    if (k.tcKimlikNo) {
        const QString tc = k.tcKimlikNo->trimmed();
        if (!tc.isEmpty())
            kimlik.tcKimlikNo = tc;
        else if (kimlik.numara)
            kimlik.tcKimlikNo = QString::number(*kimlik.numara);
        else
            return std::nullopt;
    }
    // Reached with nothing set when the form has no TC region and the number could not be read.
    // OgrenciBul needs at least one of the two.
    if (!kimlik.tcKimlikNo && !kimlik.numara)
        return std::nullopt;
    if (k.adSoyad) {
        QString ad, soyad;
        DatSatiri::AdlariOku(*k.adSoyad, k.soyadOnce, ad, soyad);
        kimlik.ad = ad;
        kimlik.soyad = soyad;
    }
    if (k.sinif)
        kimlik.sinif = DatSatiri::SinifOku(*k.sinif);
    if (k.sube)
        kimlik.sube = DatSatiri::SubeOku(*k.sube);
    return kimlik;
}

// Looks for the one student a sheet belongs to. The query only narrows the candidates by TC or
// number; uyar then decides on each row, once with the student's own fields and once with those
// his sheet carried.
Bulunan OgrenciBul(Db &db, const DataAktarimi::KagitKimligi &kagit)
{
    const bool gercek = DataAktarimi::GercekKimlikli(kagit);
    // A stored student's fields; the sheet matches him as DataAktarimi matches a reader line.
    const auto uyar = [&](const DataAktarimi::KagitKimligi &kayitli) {
        // A sheet with a real TC number is compared by that alone. The dereference of
        // kagit.tcKimlikNo relies on GercekKimlikli being true only for a sheet that has one.
        return gercek ? kayitli.tcKimlikNo && kayitli.tcKimlikNo->trimmed() == *kagit.tcKimlikNo
                      : DataAktarimi::AyniKagit(kagit, kayitli);
    };
    // A student stored under a substitute is met by what his sheet carried as well as by his own.
    const bool tcIle = bool(kagit.tcKimlikNo);
    // A set of student IDs, so a student found through several rows still counts as one candidate.
    QSet<qint64> adaylar;
    Bulunan b;
    b.ok = db.forEach(
        u"SELECT OgrenciID, TCKimlikNo, Numara, Ad, Soyad, Sinif, Sube, KagitNumara, KagitTCKimlikNo FROM "
        u"Ogrenciler "_s
            + (tcIle ? u"WHERE TCKimlikNo = ?1 OR KagitTCKimlikNo = ?1"_s
                     : u"WHERE Numara = ?1 OR KagitNumara = ?1"_s),
        {tcIle ? QVariant(*kagit.tcKimlikNo) : QVariant(*kagit.numara)}, [&](const DbRow &r) {
            const DataAktarimi::KagitKimligi kayitli{r.value(1).toString(), r.value(2).toLongLong(),
                                                     r.value(3).toString(), r.value(4).toString(),
                                                     r.value(5).toString(), r.value(6).toString()};
            const std::optional<DataAktarimi::KagitKimligi> kagittaki =
                DataAktarimi::Kagittaki(kayitli, r.value(7), r.value(8));
            if (uyar(kayitli) || (kagittaki && uyar(*kagittaki)))
                adaylar.insert(r.value(0).toLongLong());
            return true;
        });
    b.ok = b.ok && db.ok();
    // An ID is given only for a single candidate. With two or more, the caller sees ogrenciId 0
    // together with birdenCok and can say that the line was ambiguous.
    if (adaylar.size() == 1)
        b.ogrenciId = *adaylar.cbegin();
    b.birdenCok = adaylar.size() > 1;
    return b;
}

// A booklet already known (mevcut not 0) wins over the sheet. Otherwise the first text that gives
// a valid booklet is used, and 0 is returned if none does.
int KitapcikNo(int mevcut, const QStringList &kitapcikMetinleri, int kitapcikSayisi)
{
    int no = mevcut;
    for (const QString &m : kitapcikMetinleri) {
        if (no != 0)
            break;
        // A blank booklet text counts as A. The first character gives the number: 'A' is 65 - 64 =
        // 1 and 'C' is 3. With three booklets, 'D' gives 4 and is passed over, as is a lower-case
        // 'a', which gives 33.
        const QString t = m.trimmed().isEmpty() ? u"A"_s : m.trimmed();
        const int k = t.at(0).unicode() - 64;
        if (k >= 1 && k <= kitapcikSayisi)
            no = k;
    }
    return no;
}

// Checks the regions before any line is cut and returns the first problem as a message, or an
// empty text. It needs only the form and the names, so it can run without an answer file.
QString Denetle(const QList<Bolge> &bolgeler, const AcikUcluAlanlari::Adlar &adlar)
{
    const int genislik = Schema::columnWidth(u"CevaplarAU", u"Cevaplar");
    QMap<int, int> uzunluk;     // by subject
    QHash<int, QString> adlari; // a subject by its first region's name
    for (int i = 0; i < bolgeler.size(); ++i) {
        const Bolge &b = bolgeler.at(i);
        if (b.baslama < 1 || b.bitis < b.baslama)
            return u"Açık uçlu soru alanlarının "_s + QString::number(i + 1) + u". satırında (\""_s + b.ad
                   + u"\") başlama 1 ya da daha büyük olmalı, bitiş başlamadan önce olmamalıdır."_s;
        // Student fields and booklet regions are not stored in Cevaplar, so they do not count
        // towards its width.
        if (alanTuru(b.ad) != Alan::Yok)
            continue;
        if (const int ders = adlar.DersID(b.ad); ders != 0) {
            // The region's width plus the '@' that CevapMetni puts after it. Columns 10 to 14 are
            // 5 characters and count as 6.
            uzunluk[ders] += b.bitis - b.baslama + 2;
            if (!adlari.contains(ders))
                adlari.insert(ders, b.ad);
        }
    }
    for (auto it = uzunluk.cbegin(); it != uzunluk.cend(); ++it)
        if (it.value() > genislik)
            return u"\""_s + adlari.value(it.key()) + u"\" dersinin açık uçlu cevapları en çok "_s
                   + QString::number(genislik)
                   + u" karakter olabilir; alanların toplam uzunluğunu azaltınız."_s;
    return QString();
}

// Returns the open-ended regions of a form. seciliAUID is input and output: it is replaced by the
// form's own choice when the form exists, and otherwise the caller's value is used for the query.
QList<FormBolgesi> FormBolgeleri(Db &db, int optikFormID, int &seciliAUID)
{
    const DbRows form = db.query(u"SELECT SeciliAUID FROM OptikFormlar WHERE FormID = ?"_s, {optikFormID});
    if (!form.isEmpty())
        seciliAUID = INFRA::N_TVAL(form.first()[0]).toInt();
    QList<FormBolgesi> bolgeler;
    // The rowid order is the order of the form's rows. It decides which of two equal fields counts
    // and which row numbers the messages show.
    db.forEach(u"SELECT DersAd, AlanBaslama, AlanBitis, FormID, DersID FROM AcikUcluSorular WHERE FormID = ? "
               "ORDER BY rowid"_s,
               {seciliAUID}, [&](const DbRow &r) {
                   bolgeler.append({INFRA::N_NULL(r[0]), INFRA::N_TVAL(r[1]).toInt(),
                                    INFRA::N_TVAL(r[2]).toInt(), INFRA::N_TVAL(r[3]).toInt(),
                                    INFRA::N_TVAL(r[4]).toInt()});
                   return true;
               });
    return bolgeler;
}

// A blank path, a missing file, a failed read and an empty file all give the same empty text, so
// the caller cannot tell them apart.
QString IlkSatir(const QString &yol)
{
    QStringList satirlar;
    if (yol.trimmed().isEmpty() || !QFileInfo(yol).isFile() || !Cp1254::readLines(yol, satirlar)
        || satirlar.isEmpty())
        return QString();
    return satirlar.first();
}

QString AnahtarYokMesaji()
{
    return u"Öğrenci eşleştirme için gerekli TC Kimlik No alanı tanımlanmamış olduğundan çevirim işlemi "
           u"sonlandırılacak."_s;
}

Adim::Adim(QList<Bolge> bolgeler, QStringList dosyalar, int kitapcikSayisi)
    : m_bolgeler(std::move(bolgeler))
    , m_dosyalar(std::move(dosyalar))
    , m_kitapcikSayisi(kitapcikSayisi)
{}

// Loads the names into m_adlar and checks the regions against them. The methods that cut lines or
// look up a subject's exam kind read m_adlar, so this has to succeed first. hata may be null.
bool Adim::AUKaydet(Db &db, QString *hata)
{
    const std::optional<AcikUcluAlanlari::Adlar> adlar = AcikUcluAlanlari::Adlar::Oku(db);
    if (!adlar) {
        if (hata)
            *hata = Genel_Ayarlar::VeritabaniHatasi(db, u"frmDataCevrim.AUKaydet"_s);
        return false;
    }
    m_adlar = *adlar;
    const QString mesaj = Denetle(m_bolgeler, m_adlar);
    if (!mesaj.isEmpty() && hata)
        *hata = mesaj;
    return mesaj.isEmpty();
}

QString Adim::okunmayanBolgeler() const
{
    QStringList m;
    for (const QString &p :
         {SinavdaOlmayanBolgelerMetni(m_sinavdaOlmayanlar), OkunmayanBolgelerMetni(m_okunmayanlar)})
        if (!p.isEmpty())
            m << p;
    return m.join(u"\n\n"_s);
}

// Lists the files the last run skipped because the form has no TC or student number region.
QList<DataAktarimi::OkunmayanDosya> Adim::okunmayanDosyalar() const
{
    QList<DataAktarimi::OkunmayanDosya> dosyalar;
    for (const QString &yol : m_anahtarsizDosyalar)
        dosyalar.append({yol, true, DataAktarimi::OkunmayanDosya::Neden::OgrenciAlaniYok});
    return dosyalar;
}

// With no exam kind set (0), any subject is accepted.
bool Adim::sinavinDersi(int dersID) const
{
    return m_sinavTuru == 0 || m_adlar.SinavTuru(dersID) == m_sinavTuru;
}

// Works out which region answers which question for a subject and booklet, and keeps the result
// for the rest of the run. It returns false only when the key could not be read.
bool Adim::yerlesim(Db &db, int dersID, int kitapcik, AcikUcluAlanlari::Yerlesim &y)
{
    // A sheet without a booklet is marked by no key; its answers stand in booklet A's order.
    const int k = kitapcik > 0 ? kitapcik : 1;
    if (const auto it = m_yerlesimler.constFind({dersID, k}); it != m_yerlesimler.cend()) {
        y = *it;
        return true;
    }
    const std::optional<PuanHesabiModule::AcikUcluAnahtari> anahtar =
        PuanHesabiModule::AcikUcluAnahtariOku(db, dersID, k);
    if (!anahtar)
        return false;
    // The sub-subject each question falls in, by its place on a sheet of that booklet.
    const QList<QPair<int, int>> altDersler = m_altDersler.value(dersID);
    QList<int> sayilar;
    for (const auto &[alt, sayi] : altDersler)
        sayilar.append(sayi);
    QList<int> sorular;
    for (const int yer : anahtar->yerler) {
        // The place is located in the running question counts of the sub-subjects: with counts 10
        // and 5, place 12 lies in the second. A place in none of them gives 0, the value that also
        // stands for the subject itself.
        const int i = AltDersAraligi::Bul(sayilar, yer);
        sorular.append(i >= 0 ? altDersler.at(i).first : 0);
    }
    const QList<int> bolgeler = m_dersBolgeleri.value(dersID);
    y = AcikUcluAlanlari::Yerlestir(bolgeler, sorular);
    // Stored before the mismatch check, so a later sheet with the same booklet takes the early
    // return and the check is not repeated.
    m_yerlesimler.insert({dersID, k}, y);
    // The first booklet a subject's regions fail to pair in is named.
    if (const std::optional<Uyumsuzluk> u = Uyumsuz(dersID, k, bolgeler, y)) {
        const bool adlandi = std::any_of(m_uyumsuzluklar.cbegin(), m_uyumsuzluklar.cend(),
                                         [dersID](const Uyumsuzluk &v) { return v.dersID == dersID; });
        if (!adlandi)
            m_uyumsuzluklar.append(*u);
    }
    return true;
}

QString Adim::dosyaHatasi() const
{
    QList<DatListeleri::Dosya> liste;
    for (const QString &yol : m_dosyalar)
        liste.append({0, yol, {}, 0, true});
    // The row counts from 1, and 0 means that no file is missing, hence the satir - 1 below.
    const int satir = DatListeleri::AUBulunamayanSatir(liste);
    if (satir == 0)
        return {};
    return u"\""_s + m_dosyalar.at(satir - 1) + u"\" açık uçlu optik dosyası bulunamadı."_s;
}

namespace {

// "TC Kimlik No 12345678901": the line's student key as the closing box names the line.
QString anahtarAdi(const KesilmisSatir &k)
{
    return QString((k.anahtar == Anahtar::TcKimlikNo ? u"TC Kimlik No "_s : u"Öğrenci No "_s)
                   + k.anahtarMetni.trimmed())
        .trimmed();
}

} // namespace

void Adim::baskaGrupSatiriEkle(const QString &yol, int satirNo, const KesilmisSatir &k, int test,
                               qsizetype dosya)
{
    // The list stops growing at kGosterilenHata, while the counter below goes on, so the message
    // can give the full number beside a short list.
    if (m_baskaGruptakiler.size() < DataAktarimi::kGosterilenHata)
        m_baskaGruptakiler.append({yol, satirNo, anahtarAdi(k), test,
                                   DatSatiri::DosyaninTesti(m_sinavTuru, m_sinavGruplari.value(dosya))});
    ++m_baskaGruptakiSayisi;
}

void Adim::gruplariAyarla(int sinavTuru, QList<int> sinavGruplari)
{
    m_sinavTuru = sinavTuru;
    // The groups are matched to m_dosyalar by index, so both lists must be in the same order.
    m_sinavGruplari = std::move(sinavGruplari);
}

// Returns the other test's number when the sheet belongs to a different test than its file, and 0
// when the line should be read. Without an exam kind, a group region, a group for the file or a
// recognised group on the sheet, the answer is 0.
int Adim::baskaGrup(const KesilmisSatir &k, qsizetype dosya) const
{
    if (m_sinavTuru == 0 || !k.sinavGrubu || dosya >= m_sinavGruplari.size())
        return 0;
    const int test = DatSatiri::SayfaninTesti(*k.sinavGrubu);
    return test != 0 && test != DatSatiri::DosyaninTesti(m_sinavTuru, m_sinavGruplari.at(dosya)) ? test : 0;
}

// Goes through the files in advance and counts the sheets of other tests without touching the
// database. It cuts lines with m_adlar, so AUKaydet has to come first.
QList<DataAktarimi::BaskaGrupDosyasi> Adim::baskaGrupDosyalari(QString *hata) const
{
    QList<DataAktarimi::BaskaGrupDosyasi> dosyalar;
    // Cutting an empty line shows whether the form has a group region at all; without one there is
    // no need to read the files.
    if (m_sinavTuru == 0 || !SatiriKes(QString(), m_bolgeler, m_adlar).sinavGrubu)
        return dosyalar;
    for (qsizetype f = 0; f < m_dosyalar.size(); ++f) {
        const QString &yol = m_dosyalar.at(f);
        if (yol.trimmed().isEmpty())
            continue;
        QStringList satirlar;
        if (!Cp1254::readLines(yol, satirlar)) {
            // The list is empty here as well as when nothing was found, so the caller has to look
            // at hata to tell the two apart.
            if (hata)
                *hata = u"\""_s + yol + u"\" dosyası okunamadı."_s;
            return {};
        }
        DataAktarimi::BaskaGrupDosyasi d{
            yol, DatSatiri::DosyaninTesti(m_sinavTuru, m_sinavGruplari.value(f)), {}};
        for (const QString &satir : std::as_const(satirlar))
            if (!DatSatiri::BosSatir(satir))
                d.say(baskaGrup(SatiriKes(satir, m_bolgeler, m_adlar), f));
        if (d.baskaGrubun())
            dosyalar.append(d);
    }
    return dosyalar;
}

// Runs the whole transfer and returns false with a message at the first file or database error.
// Unmatched lines and lines of other tests do not stop it. It opens no transaction itself, so
// undoing rows already written before a failure is up to the caller.
bool Adim::DatDosyasiAktarAU(Db &db, bool tumunuSil, QString *hata)
{
    // Results of an earlier run are dropped first. The cached layouts must go too, since the
    // answer key may have changed in between.
    m_anahtarsiz = 0;
    m_eslesmeyenler.clear();
    m_eslesmeyenSayisi = 0;
    m_baskaGruptakiler.clear();
    m_baskaGruptakiSayisi = 0;
    m_anahtarsizDosyalar.clear();
    m_uyumsuzluklar.clear();
    m_yerlesimler.clear();
    if (!AUKaydet(db, hata))
        return false;
    if (const QString yok = dosyaHatasi(); !yok.isEmpty()) {
        if (hata)
            *hata = yok;
        return false;
    }
    const auto dbHatasi = [&]() {
        if (hata)
            *hata = Genel_Ayarlar::VeritabaniHatasi(db, u"frmDataCevrim.DatDosyasiAktarAU"_s);
        return false;
    };
    m_okunmayanlar.clear();
    m_sinavdaOlmayanlar.clear();
    // Without a single named file the region reports stay empty, as there were no answers to leave
    // out.
    const bool dosyaVar = std::any_of(m_dosyalar.cbegin(), m_dosyalar.cend(),
                                      [](const QString &yol) { return !yol.trimmed().isEmpty(); });
    if (dosyaVar) {
        m_okunmayanlar = OkunmayanBolgeler(m_bolgeler, m_adlar);
        if (m_sinavTuru != 0)
            m_sinavdaOlmayanlar = SinavdaOlmayanBolgeler(m_bolgeler, m_adlar, m_sinavTuru);
    }
    const bool anahtarVar = SatiriKes(QString(), m_bolgeler, m_adlar).anahtar != Anahtar::Yok;
    // What the regions answer: the subjects' names, their sub-subjects with their question counts,
    // and, for booklet A, every subject of the exam whose regions or open-ended questions there are.
    m_dersBolgeleri.clear();
    // An empty line yields each subject's regions in form order, blank texts included. These
    // indexes are the same ones a real line gets, which lets one layout serve all lines.
    for (const DersCevaplari &d : SatiriKes(QString(), m_bolgeler, m_adlar).dersler)
        if (sinavinDersi(d.dersID))
            for (const auto &[alt, metin] : d.bolgeler)
                m_dersBolgeleri[d.dersID].append(alt);
    m_altDersler.clear();
    m_dersAdlari.clear();
    QList<int> anahtarliDersler;
    if (dosyaVar && anahtarVar) {
        // The order by DersID within a parent matters: question places are counted through the
        // sub-subjects in this sequence.
        const bool okundu =
            db.forEach(
                u"SELECT DersID, DersAd, UstDersID, SoruSayisi FROM Dersler ORDER BY UstDersID, DersID"_s, {},
                [&](const DbRow &r) {
                    const int ders = INFRA::N_TVAL(r[0]).toInt();
                    m_dersAdlari.insert(ders, INFRA::N_NULL(r[1]));
                    if (const int ust = INFRA::N_TVAL(r[2]).toInt(); ust > 0)
                        m_altDersler[ust].append({ders, INFRA::N_TVAL(r[3]).toInt()});
                    return true;
                })
            && db.forEach(
                u"SELECT DISTINCT DersID FROM AcikUcluCevaplar WHERE Kitapcik = 1 ORDER BY DersID"_s, {},
                [&](const DbRow &r) {
                    anahtarliDersler.append(INFRA::N_TVAL(r[0]).toInt());
                    return true;
                });
        if (!okundu)
            return dbHatasi();
        // Subjects that have a key for booklet A but no region on the form are added, so that
        // their unanswered questions are reported too. Laying out booklet A before any line is
        // read makes it the booklet named when it does not pair, even if no sheet uses it.
        QList<int> dersler = m_dersBolgeleri.keys();
        for (const int ders : std::as_const(anahtarliDersler))
            if (!m_dersBolgeleri.contains(ders) && sinavinDersi(ders) && m_adlar.SinavTuru(ders) != 0)
                dersler.append(ders);
        std::sort(dersler.begin(), dersler.end());
        for (const int ders : std::as_const(dersler)) {
            AcikUcluAlanlari::Yerlesim y;
            if (!yerlesim(db, ders, 1, y))
                return dbHatasi();
        }
    }
    for (qsizetype f = 0; f < m_dosyalar.size(); ++f) {
        const QString &yol = m_dosyalar.at(f);
        if (yol.trimmed().isEmpty())
            continue;
        // Without a key region no line could be matched, so the file is noted and not even opened.
        if (!anahtarVar) {
            ++m_anahtarsiz;
            m_anahtarsizDosyalar << yol;
            continue;
        }
        QStringList satirlar;
        if (!Cp1254::readLines(yol, satirlar)) {
            if (hata)
                *hata = u"\""_s + yol + u"\" dosyası okunamadı."_s;
            return false;
        }
        for (qsizetype satirNo = 1; satirNo <= satirlar.size(); ++satirNo) {
            const QString &satir = satirlar.at(satirNo - 1);
            if (DatSatiri::BosSatir(satir))
                continue; // no sheet
            const KesilmisSatir k = SatiriKes(satir, m_bolgeler, m_adlar);
            // Checked before the student lookup, so a sheet of another test is not also counted as
            // unmatched.
            if (const int test = baskaGrup(k, f)) {
                // Another test's sheet: its answers are not this group's.
                baskaGrupSatiriEkle(yol, int(satirNo), k, test, f);
                continue;
            }
            Bulunan bulunan;
            // When there is no identity, bulunan keeps its initial state and the line falls into
            // the unmatched branch below.
            if (const std::optional<DataAktarimi::KagitKimligi> kimlik = Kimlik(k)) {
                bulunan = OgrenciBul(db, *kimlik);
                if (!bulunan.ok)
                    return dbHatasi();
            }
            if (bulunan.ogrenciId == 0) {
                // Nobody of the exam is the line's student, or more than one child may be: its
                // answers go to nobody, and the line is named.
                if (m_eslesmeyenler.size() < DataAktarimi::kGosterilenHata)
                    m_eslesmeyenler.append({yol, int(satirNo), anahtarAdi(k), bulunan.birdenCok});
                ++m_eslesmeyenSayisi;
                continue;
            }
            const qint64 ogrenciID = bulunan.ogrenciId;
            // Only the rows of the student just matched are deleted; students who are not in the
            // files keep theirs. If a student has two lines, the later one removes what the
            // earlier one wrote.
            if (tumunuSil && !db.exec(u"DELETE FROM CevaplarAU WHERE OgrenciID = ?"_s, {ogrenciID}))
                return dbHatasi();
            // The booklet stored with the student's other answers takes precedence over the one on
            // this sheet.
            const QVariant mevcut = db.scalar(
                u"SELECT Kitapcik FROM Cevaplar WHERE OgrenciID = ? ORDER BY rowid LIMIT 1"_s, {ogrenciID});
            if (!db.ok())
                return dbHatasi();
            const int kitapcik =
                KitapcikNo(INFRA::N_TVAL(mevcut).toInt(), k.kitapcikMetinleri, m_kitapcikSayisi);
            // Marks a row whose booklet is unknown. Such a row is stored with Kitapcik 0 and "1"
            // here, while its answers stand in booklet A's order.
            const QString kitapcikYok = kitapcik != 0 ? u"0"_s : u"1"_s;
            for (const DersCevaplari &d : k.dersler) {
                const int dersID = d.dersID;
                if (!sinavinDersi(dersID))
                    continue; // named after the run
                AcikUcluAlanlari::Yerlesim y;
                if (!yerlesim(db, dersID, kitapcik, y))
                    return dbHatasi();
                const QString metin = CevapMetni(d, y);
                if (metin.trimmed().isEmpty())
                    continue;
                // Inside this loop satirNo is the rowid of an existing answer row and hides the
                // line number of the outer loop.
                const QVariant satirNo = db.scalar(
                    u"SELECT rowid FROM CevaplarAU WHERE OgrenciID = ? AND DersID = ? ORDER BY rowid LIMIT 1"_s,
                    {ogrenciID, dersID});
                if (!db.ok())
                    return dbHatasi();
                bool yazildi = false;
                if (satirNo.isValid() && !satirNo.isNull()) {
                    // A rewritten row keeps its own CevapID.
                    yazildi = db.exec(u"UPDATE CevaplarAU SET Cevaplar = ?, Kitapcik = ?, KitapcikYok = ? "
                                      "WHERE rowid = ?"_s,
                                      {metin, kitapcik, kitapcikYok, satirNo});
                } else {
                    // The next CevapID is one above the highest in use: 41 gives 42. It is read
                    // again for each insert because the previous subject may have just added a
                    // row.
                    const qint64 cevapID =
                        INFRA::N_TVAL(db.scalar(u"SELECT MAX(CevapID) FROM CevaplarAU"_s)).toLongLong() + 1;
                    // db.ok() covers the MAX query, so a failed read does not lead to an insert
                    // with a wrong CevapID.
                    yazildi =
                        db.ok()
                        && db.exec(u"INSERT INTO CevaplarAU (CevapID, OgrenciID, DersID, Cevaplar, Kitapcik, "
                                   "KitapcikYok) VALUES (?, ?, ?, ?, ?, ?)"_s,
                                   {cevapID, ogrenciID, dersID, metin, kitapcik, kitapcikYok});
                }
                if (!yazildi)
                    return dbHatasi();
            }
        }
    }
    return true;
}

// True as soon as the exam has one open-ended key row, whatever its subject or booklet.
bool AcikUcluAnahtarVar(Db &sinav)
{
    return sinav.scalar(u"SELECT COUNT(*) FROM AcikUcluCevaplar"_s).toInt() > 0;
}

} // namespace AcikUcluAktarim
