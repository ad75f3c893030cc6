#include "core/ui/SonucDenetimi.h"

#include "core/DigerSinavlar.h"
#include "core/Genel_Ayarlar.h"
#include "core/MsgBox.h"
#include "core/RunProgress.h"
#include "core/RunPacing.h"
#include "core/SonucDurumu.h"
#include "core/ui/IslemIlerlemesi.h"

#include <QByteArray>
#include <QSet>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

void EskidiyseSoyle(bool eskidi)
{
    EskidiyseSoyle(eskidi, QString());
}

void EskidiyseSoyle(bool eskidi, const QString &degisen)
{
    if (eskidi)
        MsgBox(SonucDurumu::EskidiMesaji(degisen), vb::Exclamation, u"Açıklama"_s);
}

namespace {

// A box's words, led by what a stopped send did (`basi`) where it has any.
QString basiyla(const QString &basi, const QString &metin)
{
    return basi.isEmpty() ? metin : basi + u"\r\n\r\n"_s + metin;
}

// A list read before the exam's results changed: what the officer does (`komut`).
QString degistiMesaji(const QString &basi, const QString &komut)
{
    return basiyla(basi, u"Liste hazırlandıktan sonra sınavın sonuçları değişti; listedeki sonuçlar artık "
                         u"güncel değil. Lütfen listeyi '"_s
                             + komut + u"' ile yeniden hazırlayınız."_s);
}

// The exam's state read (`durum`), when it holds results a command may use; otherwise the box has
// been shown.
std::optional<SonucDurumu::Durum> puanlanmis(std::optional<SonucDurumu::Durum> durum, Db &db,
                                             const QString &yer, const QString &basi = QString())
{
    if (!durum) {
        Genel_Ayarlar::VeritabaniHatasiGoster(db, yer);
        return std::nullopt;
    }
    if (!durum->puanlanmis) {
        MsgBox(basiyla(basi, durum->eskimis ? SonucDurumu::EskimisMesaji(*durum)
                                            : SonucDurumu::PuanlanmamisMesaji()),
               vb::Exclamation, u"Açıklama"_s);
        return std::nullopt;
    }
    return durum;
}

// The exam's state, when it holds results a command may use; otherwise the box has been shown.
std::optional<SonucDurumu::Durum> puanlanmisDurum(Db &db, const QString &yer, const QString &basi = QString())
{
    return puanlanmis(SonucDurumu::Oku(db), db, yer, basi);
}

bool gitsinMi(const QList<SonucDurumu::Ogrenci> &guncelOlmayanlar)
{
    return guncelOlmayanlar.isEmpty()
           || MsgBox(SonucDurumu::GuncelOlmayanlarSorusu(guncelOlmayanlar),
                     vb::YesNo | vb::Question | vb::DefaultButton2, u"Açıklama"_s)
                  == vb::Yes;
}

} // namespace

bool SonuclarHazir(Db &db, const QString &yer)
{
    const std::optional<SonucDurumu::Durum> durum = puanlanmisDurum(db, yer);
    return durum && gitsinMi(durum->guncelOlmayanlar);
}

namespace {

// The check's step of a run: its window stands before `oku` reads the first row; the reading's
// loops give it its turns and ask its stop, as the run's other steps do. False when the stop was
// asked: what was read stands for nothing.
bool denetimAdimi(RunProgress &ilerleme, const std::function<void()> &oku)
{
    ilerleme.begin(u"Sonuçların Denetlenmesi"_s,
                   u"Sınavın sonuçlarının güncel olup olmadığı denetleniyor. Lütfen işlemin bitmesini "
                   u"bekleyiniz."_s,
                   0);
    ilerleme.setDone(0);
    bool durdu = false;
    {
        const SonucDurumu::DenetimAdimi adim([&ilerleme] {
            ilerleme.setDone(0);
            return ilerleme.stopRequested();
        });
        oku();
        durdu = adim.durduruldu() || ilerleme.stopRequested();
    }
    ilerleme.end();
    return !durdu;
}

// `oku` at a press: when `biliniyor` (what it reads is known without reading a school's rows) at
// once; otherwise as the check's step of the press's run, its window up before the first row and
// the program's other controls waiting (a run's calls). False when the stop was asked.
bool gerekirseDenetimAdimi(bool biliniyor, const std::function<void()> &oku)
{
    if (biliniyor) {
        oku();
        return true;
    }
    bool durmadi = false;
    {
        const RunPacing::RunCalls cagrilar;
        IslemIlerlemesi ilerleme;
        durmadi = denetimAdimi(ilerleme, oku);
    }
    // The check is the press's only step: its box or its preview comes without the check's window.
    IslemIlerlemesi::araPencereyiKapat();
    return durmadi;
}

// Of the listed students, those whose results are not current in `durum` are named and the officer
// chooses to go on without them (`disarida`) or to stop. The list is asked for only then: a whole
// school's is a walk over its rows.
bool listedekiler(const SonucDurumu::Durum &durum, const Listedekiler &listede, QList<qint64> &disarida)
{
    if (durum.guncelOlmayanlar.isEmpty())
        return true;
    const QList<qint64> ogrenciler = listede();
    const QSet<qint64> liste(ogrenciler.cbegin(), ogrenciler.cend());
    QList<SonucDurumu::Ogrenci> adlar;
    for (const SonucDurumu::Ogrenci &o : durum.guncelOlmayanlar)
        if (liste.contains(o.id)) {
            adlar.append(o);
            disarida.append(o.id);
        }
    if (gitsinMi(adlar))
        return true;
    disarida.clear();
    return false;
}

// The state and, of an exam whose results may be used, the reading of them a report carries, in
// the check's step; then its boxes, `gitsin` asking of the state what the run's students need.
bool okuyarakHazir(Db &db, const QString &yer, RunProgress &ilerleme, DigerSinavlar::Okuma &okuma,
                   const DigerOkumasi &digerleri,
                   const std::function<bool(const SonucDurumu::Durum &)> &gitsin)
{
    std::optional<SonucDurumu::Durum> durum;
    std::optional<DigerSinavlar::Okuma> okunan;
    if (!denetimAdimi(ilerleme, [&] {
            durum = SonucDurumu::Oku(db);
            if (durum && durum->puanlanmis)
                okunan = DigerSinavlar::EtkinSinav(db, digerleri ? digerleri() : DigerSinavlar::Okuma());
        }))
        return false;
    durum = puanlanmis(std::move(durum), db, yer);
    if (!durum || !okunan || !gitsin(*durum))
        return false;
    okuma = std::move(*okunan);
    return true;
}

} // namespace

bool SonuclarHazir(Db &db, const QString &yer, RunProgress &ilerleme, QByteArray *damga)
{
    if (damga)
        damga->clear();
    std::optional<SonucDurumu::Durum> durum;
    QByteArray okunan;
    // What the results are now is read with the state, before any box: the same step.
    if (!denetimAdimi(ilerleme, [&] {
            durum = SonucDurumu::Oku(db);
            if (durum && durum->puanlanmis && damga)
                okunan = DigerSinavlar::Damga(db);
        }))
        return false;
    durum = puanlanmis(std::move(durum), db, yer);
    if (!durum || !gitsinMi(durum->guncelOlmayanlar))
        return false;
    if (damga)
        *damga = okunan;
    return true;
}

bool SonuclarHazir(Db &db, const QString &yer, RunProgress &ilerleme, DigerSinavlar::Okuma &okuma,
                   const DigerOkumasi &digerleri)
{
    return okuyarakHazir(db, yer, ilerleme, okuma, digerleri,
                         [](const SonucDurumu::Durum &d) { return gitsinMi(d.guncelOlmayanlar); });
}

bool SonuclarHazir(Db &db, const QString &yer, const Listedekiler &listede, QList<qint64> &disarida,
                   RunProgress &ilerleme, DigerSinavlar::Okuma &okuma, const DigerOkumasi &digerleri)
{
    disarida.clear();
    return okuyarakHazir(db, yer, ilerleme, okuma, digerleri,
                         [&](const SonucDurumu::Durum &d) { return listedekiler(d, listede, disarida); });
}

std::optional<DigerSinavlar::Okuma> EtkinSinavOkumasi(Db &db, RunProgress &ilerleme)
{
    std::optional<DigerSinavlar::Okuma> okuma;
    if (!denetimAdimi(ilerleme, [&] { okuma = DigerSinavlar::EtkinSinav(db); }))
        return std::nullopt;
    return okuma;
}

bool DenetimAdimindaOku(RunProgress &ilerleme, const std::function<void()> &oku)
{
    return denetimAdimi(ilerleme, oku);
}

bool SonuclarDegismedi(Db &db, const QString &yer, const QByteArray &damga, const QString &komut,
                       const QString &basi)
{
    return SonuclarDegismediMi(db, yer, damga, komut, nullptr, basi) == Denetim::Degismedi;
}

Denetim SonuclarDegismediMi(Db &db, const QString &yer, const QByteArray &damga, const QString &komut,
                            DigerSinavlar::Okuma *okuma, const QString &basi)
{
    std::optional<SonucDurumu::Durum> durum;
    QByteArray simdi;
    std::optional<DigerSinavlar::Okuma> okunan;
    if (!gerekirseDenetimAdimi(DigerSinavlar::DamgaBiliniyor(db), [&] {
            durum = SonucDurumu::Oku(db);
            if (!durum || !durum->puanlanmis)
                return;
            simdi = DigerSinavlar::Damga(db);
            if (okuma && !simdi.isEmpty() && simdi == damga)
                okunan = DigerSinavlar::EtkinSinav(db);
        }))
        return Denetim::Durduruldu;
    if (!puanlanmis(std::move(durum), db, yer, basi))
        return Denetim::Degisti;
    if (damga.isEmpty() || simdi != damga) {
        MsgBox(degistiMesaji(basi, komut), vb::Exclamation, u"Açıklama"_s);
        return Denetim::Degisti;
    }
    if (okuma && okunan)
        *okuma = std::move(*okunan);
    return Denetim::Degismedi;
}

namespace {

// True when no exam changed; otherwise the box names them.
bool degisenYok(const QStringList &degisen)
{
    if (degisen.isEmpty())
        return true;
    MsgBox(DigerSinavlar::DegistiMesaji(degisen), vb::Exclamation, u"Açıklama"_s);
    return false;
}

bool degisimYok(const QList<DigerSinavlar::Okuma::Degisim> &degisim, const QString &ne, const QString &sonra)
{
    if (degisim.isEmpty())
        return true;
    MsgBox(DigerSinavlar::SonradanDegistiMesaji(degisim, ne, sonra), vb::Exclamation, u"Açıklama"_s);
    return false;
}

} // namespace

bool DigerSinavlarDegismedi(const DigerSinavlar::Okuma &okuma)
{
    return degisenYok(okuma.Degisenler());
}

bool HazirlananSonuclarDegismedi(const DigerSinavlar::Okuma &okuma, const QString &ne, const QString &sonra)
{
    return degisimYok(okuma.Degisimler(), ne, sonra);
}

Denetim DigerSinavlarDegismediMi(const DigerSinavlar::Okuma &okuma)
{
    QStringList degisen;
    if (!gerekirseDenetimAdimi(okuma.Biliniyor(), [&] { degisen = okuma.Degisenler(); }))
        return Denetim::Durduruldu;
    return degisenYok(degisen) ? Denetim::Degismedi : Denetim::Degisti;
}

Denetim HazirlananSonuclarDegismediMi(const DigerSinavlar::Okuma &okuma, const QString &ne,
                                      const QString &sonra)
{
    QList<DigerSinavlar::Okuma::Degisim> degisim;
    if (!gerekirseDenetimAdimi(okuma.Biliniyor(), [&] { degisim = okuma.Degisimler(); }))
        return Denetim::Durduruldu;
    return degisimYok(degisim, ne, sonra) ? Denetim::Degismedi : Denetim::Degisti;
}
