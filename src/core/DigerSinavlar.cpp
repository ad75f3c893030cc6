#include "core/DigerSinavlar.h"

#include "core/Db.h"
#include "core/DegerOzeti.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/RunPacing.h"
#include "core/SonucDurumu.h"

#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace DigerSinavlar {

namespace {

const QString kSatir = u"\r\n"_s;

// Every stored result in a fixed order, each value with its type: a rescoring that changes any
// value, a sheet whose results were taken away, a student who left, all change it. The values are
// read as they are stored, never made into texts first (the texts took three quarters of a whole
// school's reading).
const char16_t *const kSonucSorgulari[] = {
    u"SELECT OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum FROM Puanlar "
    u"ORDER BY OgrenciID, PuanTipID, rowid",
    u"SELECT OgrenciID, DersID, Kitapcik, Dogru, Yanlis, Bos, Net, NetYuzde FROM Cevaplar "
    u"ORDER BY OgrenciID, DersID, rowid",
};

std::optional<QByteArray> sonuclarinDamgasi(Db &db, const SonucDurumu::Durum &d)
{
    // Every stored result of a whole school read in a few statements, at a press: a screen
    // reader's calls are served while they run.
    const RunPacing::RunCalls calisma;
    DegerOzeti ozet;
    ozet.ekleDeger(qint32(int(d.puanlanmis) * 2 + int(d.eskimis)));
    ozet.ekleDeger(qint64(d.guncelOlmayanlar.size()));
    for (const SonucDurumu::Ogrenci &o : d.guncelOlmayanlar)
        ozet.ekleDeger(o.id);
    for (const char16_t *sql : kSonucSorgulari) {
        // Each table's rows after a mark of their own.
        ozet.ekleDeger(quint8(0x1e));
        // Row by row into the digest: the rows' statement serves the calls between them.
        const bool okundu = db.forEachStatement(QString::fromUtf16(sql), {}, [&](sqlite3_stmt *st) {
            // Inside a run's check its stop ends the reading (SonucDurumu::DenetimAdimi).
            if (!SonucDurumu::DenetimAdimi::devam())
                return false;
            // A row of no student is no student's result.
            if (sqlite3_column_type(st, 0) == SQLITE_NULL)
                return true;
            for (int i = 0, n = sqlite3_column_count(st); i < n; ++i)
                ozet.degerEkle(sqlite3_column_value(st, i));
            return true;
        });
        if (!okundu || !db.ok() || SonucDurumu::DenetimAdimi::durdu())
            return std::nullopt;
    }
    return ozet.sonuc().toLatin1();
}

// What an exam's results were read to, by file, under the stamp of everything their state reads
// (SonucDurumu::Damga): every commit and every change of a file the state rests on moves it, so
// what was read stands while the stamp does, and a press reads no school's results again.
struct DamgaKaydi
{
    QByteArray sonuclar;
    QByteArray damga;
};
thread_local QHash<QString, DamgaKaydi> t_damgalar;

// `d`: the exam's state as SonucDurumu::Oku read it through `db` now.
std::optional<QByteArray> damgaOku(Db &db, const SonucDurumu::Durum &d)
{
    const QByteArray sonuclar = SonucDurumu::Damga(db);
    const QString yol = QFileInfo(db.path()).absoluteFilePath();
    if (!sonuclar.isEmpty()) {
        if (const auto it = t_damgalar.constFind(yol); it != t_damgalar.cend() && it->sonuclar == sonuclar)
            return it->damga;
    }
    const std::optional<QByteArray> damga = sonuclarinDamgasi(db, d);
    if (damga && !sonuclar.isEmpty() && SonucDurumu::Damga(db) == sonuclar)
        t_damgalar.insert(yol, {sonuclar, *damga});
    return damga;
}

bool biliniyor(Db &db)
{
    // Asked before a press decides whether its reading needs a progress window: the exam's state
    // is not read here (after a commit, a whole school's rows), only looked up.
    const QByteArray sonuclar = SonucDurumu::DuranDamga(db);
    if (sonuclar.isEmpty())
        return false;
    const auto it = t_damgalar.constFind(QFileInfo(db.path()).absoluteFilePath());
    return it != t_damgalar.cend() && it->sonuclar == sonuclar;
}

QString liste(const QStringList &adlar)
{
    return adlar.join(u", "_s);
}

// What an exam whose results changed since they were read holds now, in words.
QString simdikiHali(const SonucDurumu::Durum &d)
{
    if (d.yarimKaldi)
        return u"son puan hesaplaması durdurulduğu için sonuçları güncel değil"_s;
    if (d.eskimis && !d.degisenKaynaklar.isEmpty())
        return u"puan hesaplamasının okuduğu bilgiler değiştiği için sonuçları güncel değil (değişen: "_s
               + d.degisenKaynaklar.join(u"; "_s) + u')';
    if (d.eskimis)
        return u"cevap anahtarı veya puan hesaplamasının okuduğu sınav bilgileri değiştiği için sonuçları "
               u"güncel değil"_s;
    if (!d.puanlanmis)
        return u"puanları hesaplanmamış"_s;
    if (!d.guncelOlmayanlar.isEmpty())
        return QString::number(d.guncelOlmayanlar.size())
               + u" öğrencinin cevapları değiştiği için bu öğrencilerin sonuçları güncel değil"_s;
    return u"puanları yeniden hesaplandı"_s;
}

} // namespace

QByteArray Damga(Db &db)
{
    const std::optional<SonucDurumu::Durum> d = SonucDurumu::Oku(db);
    if (!d)
        return {};
    return damgaOku(db, *d).value_or(QByteArray());
}

bool DamgaBiliniyor(Db &db)
{
    return biliniyor(db);
}

Durum Okuma::Oku(Db &db, int yil, int sinavID, const QString &ad)
{
    for (const Okunan &o : std::as_const(m_okunan))
        if (o.yil == yil && o.sinavID == sinavID)
            return o.durum;
    const std::optional<SonucDurumu::Durum> d = SonucDurumu::Oku(db);
    const std::optional<QByteArray> damga = d ? damgaOku(db, *d) : std::nullopt;
    // A reading the run's stop cut short says nothing of the exam: it is neither named nor kept.
    if (SonucDurumu::DenetimAdimi::durdu())
        return Durum::Okunamadi;
    if (!d || !damga) {
        Okunamadi(ad);
        return Durum::Okunamadi;
    }
    Okunan o{yil, sinavID, ad, *damga, Durum::Guncel};
    if (d->eskimis) {
        m_eskimis.append(ad);
        o.durum = Durum::Eskimis;
    } else if (!d->puanlanmis) {
        m_puanlanmamis.append(ad);
        o.durum = Durum::Puanlanmamis;
    }
    m_okunan.append(o);
    return o.durum;
}

void Okuma::OgrenciAlinmadi(const QString &ad, int sayi)
{
    if (sayi <= 0)
        return;
    for (auto &[sinav, toplam] : m_eksikOgrenci)
        if (sinav == ad) {
            toplam += sayi;
            return;
        }
    m_eksikOgrenci.append({ad, sayi});
}

void Okuma::Okunamadi(const QString &ad)
{
    if (!m_okunamayan.contains(ad))
        m_okunamayan.append(ad);
}

void Okuma::Bilinmiyor(const QString &ad)
{
    if (!m_bilinmeyen.contains(ad))
        m_bilinmeyen.append(ad);
}

bool Okuma::eksikVar() const
{
    return !m_puanlanmamis.isEmpty() || !m_eskimis.isEmpty() || !m_okunamayan.isEmpty()
           || !m_eksikOgrenci.isEmpty();
}

QString Okuma::Metin() const
{
    QStringList satirlar;
    if (!m_puanlanmamis.isEmpty())
        satirlar.append(u"Puanları henüz hesaplanmadığı için alınmayan sınavlar: "_s + liste(m_puanlanmamis));
    if (!m_eskimis.isEmpty())
        satirlar.append(u"Sonuçları güncel olmadığı için (cevap anahtarı veya puan hesaplamasının okuduğu "
                        u"bilgiler son puan hesaplamasından sonra değişti) alınmayan sınavlar: "_s
                        + liste(m_eskimis));
    if (!m_okunamayan.isEmpty())
        satirlar.append(u"Okunamayan sınavlar: "_s + liste(m_okunamayan));
    for (const auto &[ad, sayi] : m_eksikOgrenci)
        satirlar.append(ad + u" sınavında sonuçları güncel olmayan "_s + QString::number(sayi)
                        + u" öğrenci alınmadı."_s);
    return satirlar.join(kSatir);
}

QStringList Okuma::Degisenler() const
{
    QStringList degisen;
    for (const Degisim &d : Degisimler())
        degisen.append(d.ad);
    return degisen;
}

QList<Okuma::Degisim> Okuma::Degisimler() const
{
    QList<Degisim> degisim;
    for (const QString &ad : m_bilinmeyen)
        degisim.append({ad, u"sonuçları hazırlanırken okunamamıştı"_s});
    for (const Okunan &o : m_okunan) {
        const std::unique_ptr<Db> db = KorvenModule::SinavMDBOku(o.sinavID, o.yil);
        const std::optional<SonucDurumu::Durum> d = db ? SonucDurumu::Oku(*db) : std::nullopt;
        const std::optional<QByteArray> damga = d ? damgaOku(*db, *d) : std::nullopt;
        if (!damga)
            degisim.append({o.ad, u"sınav dosyası okunamıyor"_s});
        else if (*damga != o.damga)
            degisim.append({o.ad, simdikiHali(*d)});
    }
    return degisim;
}

bool Okuma::Biliniyor() const
{
    for (const Okunan &o : m_okunan) {
        const std::unique_ptr<Db> db = KorvenModule::SinavMDBOku(o.sinavID, o.yil);
        if (db && !biliniyor(*db))
            return false;
    }
    return true;
}

QString DegistiMesaji(const QStringList &sinavlar)
{
    return u"Hesaplamadan sonra aşağıdaki sınavların sonuçları değişti; bu hesaplamanın sonuçları artık "
           u"güncel değil:"_s
           + kSatir + liste(sinavlar) + kSatir + kSatir + u"Lütfen 'Hesapla' ile yeniden hesaplayınız."_s;
}

QString SonradanDegistiMesaji(const QList<Okuma::Degisim> &degisimler, const QString &ne,
                              const QString &sonra)
{
    QStringList satirlar;
    for (const Okuma::Degisim &d : degisimler)
        satirlar.append(d.ad + u": "_s + d.neden);
    return ne
           + u" hazırlandıktan sonra aşağıdaki sınavların sonuçları değişti; içindeki sonuçlar artık güncel "
             u"değil:"_s
           + kSatir + satirlar.join(kSatir) + kSatir + kSatir + sonra;
}

Okuma EtkinSinav(Db &db, Okuma okuma)
{
    if (okuma.Oku(db, gYil, gSinavID, gSinavAd) == Durum::Okunamadi)
        okuma.Bilinmiyor(gSinavAd);
    return okuma;
}

Okuma EtkinSinav()
{
    const std::unique_ptr<Db> db = KorvenModule::SinavMDBOku(gSinavID, gYil);
    if (db)
        return EtkinSinav(*db);
    Okuma okuma;
    okuma.Okunamadi(gSinavAd);
    okuma.Bilinmiyor(gSinavAd);
    return okuma;
}

QString ReddiMesaji(const Okuma &okuma, const QString &ne)
{
    return u"Aşağıdaki "_s + ne + u" sonuçları kullanılamıyor; işlem yapılmadı."_s + kSatir + okuma.Metin()
           + kSatir + kSatir
           + u"Lütfen önce bu sınavların puanlarını 'Puan Hesaplama' ekranından hesaplayınız."_s;
}

} // namespace DigerSinavlar
