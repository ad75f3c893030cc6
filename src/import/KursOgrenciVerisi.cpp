/*
 * Replaces the values read from a sheet with those a course program's database holds for the same
 * student. hazirla() comes first and picks the source: the main file stays open in m_ana and is
 * queried for each student, while the student file is read whole into m_kutuk. bul() then looks
 * the sheet's student up in whichever is there. Both return false only on a failure; a missing
 * file or an unknown student is a success that leaves the sheet's values standing.
 */
#include "import/KursOgrenciVerisi.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/INFRA.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace DataAktarimi {

namespace {

const QString kRutin = u"frmDataCevrim.DatDosyaOku"_s;

// Opens a course file; a damaged one is tried again while the question says so. False after
// giving up or another failure (`hata` says which; empty after giving up on a damaged file).
bool kursDosyasiAc(Db &db, const QString &yol, QString *hata,
                   const KursOgrenciVerisi::BozukDosyaSorusu &tekrarDene)
{
    // `continue` inside the switch starts another attempt on the same Db; the cases otherwise
    // leave by returning.
    for (;;) {
        QString ayrinti;
        switch (KurumProgrami::Ac(db, yol, false, &ayrinti)) {
        case KurumProgrami::Acilis::Acildi: return true;
        case KurumProgrami::Acilis::Bozuk:
            Genel_Ayarlar::VeritabaniHatasi(ayrinti, kRutin); // the engine's words go to the log only
            // With no question given, a damaged file is given up at once.
            if (tekrarDene && tekrarDene(KursOgrenciVerisi::BozukDosyaMesaji()))
                continue;
            if (hata)
                hata->clear();
            return false;
        case KurumProgrami::Acilis::Hata:
            // Here the returned message goes to the caller and no retry is offered.
            if (hata)
                *hata = Genel_Ayarlar::VeritabaniHatasi(ayrinti, kRutin);
            return false;
        }
    }
}

} // namespace

// Opens nothing. The progress pointer is only kept, so it must still be valid when hazirla() uses
// it.
KursOgrenciVerisi::KursOgrenciVerisi(QString klasor, int eslestirme, QString kurumAd,
                                     RunProgress *kutukGostergesi, BozukDosyaSorusu bozukIse)
    : m_klasor(std::move(klasor))
    , m_eslestirme(eslestirme)
    , m_kurumAd(std::move(kurumAd))
    , m_gosterge(kutukGostergesi)
    , m_bozukIse(std::move(bozukIse))
{}

QString KursOgrenciVerisi::BozukDosyaMesaji()
{
    return u"Belirtmiş olduğunuz kurum veritabanı bozuk olduğundan, açılamıyor. Lütfen gerekli "
           u"düzenlemeleri yaptıktan sonra tekrar deneyiniz."_s;
}

// Starts from kapat(), so it can be called again without mixing the old source with the new. The
// main file goes first: if it exists but cannot be opened, the call fails and the student file is
// not tried.
bool KursOgrenciVerisi::hazirla(QString *hata)
{
    kapat();
    const QString ana = KurumProgrami::DosyaYolu(m_klasor, KurumProgrami::Dosya::Ana);
    if (!ana.isEmpty()) {
        m_ana = std::make_unique<Db>();
        if (!kursDosyasiAc(*m_ana, ana, hata, m_bozukIse)) {
            // bul() takes a non-null m_ana as an open database, so a failed one must not stay
            // behind.
            m_ana.reset();
            return false;
        }
        return true;
    }
    const QString ogrenci = KurumProgrami::DosyaYolu(m_klasor, KurumProgrami::Dosya::Ogrenci);
    if (ogrenci.isEmpty())
        return true; // neither file: the sheet's values stand
    // Local on purpose: once its records are in m_kutuk, bul() needs no connection.
    Db db;
    if (!kursDosyasiAc(db, ogrenci, hata, m_bozukIse))
        return false;
    try {
        m_kutuk = KurumProgrami::KutukOku(db, m_gosterge);
    } catch (const std::exception &e) {
        if (hata)
            *hata = Genel_Ayarlar::VeritabaniHatasi(QString::fromUtf8(e.what()), kRutin);
        return false;
    }
    // Set only after the whole read succeeded, because bul() trusts m_kutuk by this flag.
    m_kutukYuklu = true;
    return true;
}

bool KursOgrenciVerisi::bul(DatSatiri::Degerler &d, QString *hata)
{
    // Built from the sheet's own values before any of them is overwritten below.
    const KurumProgrami::Anahtar a{m_eslestirme, d.Numara, d.TCKimlikNo, d.Ad, d.Soyad};
    if (m_kutukYuklu) {
        const KurumProgrami::KayitliOgrenci *o = KurumProgrami::KutuktenBul(m_kutuk, a);
        // No match is not an error: `d` stays as the sheet gave it.
        if (!o)
            return true;
        d.Numara = o->numara;
        d.Ad = o->ad;
        d.Soyad = o->soyad;
        d.Sinif = o->sinif;
        d.Cinsiyet = o->cinsiyet;
        // The stored record supplies the class, so the sheet's own section must not stay beside
        // it.
        d.Sube.clear();
        d.TCKimlikNo = KurumProgrami::Kes(o->tc, 11);
        d.CepTelefon = KurumProgrami::Kes(o->cepTelefon, 11);
        d.VeliCepTelefon = KurumProgrami::Kes(o->veliCepTelefon, 20);
        // The school name is the one given to the constructor here; the main file's branch reads
        // it from the student's row instead.
        d.OkulAd = KurumProgrami::Kes(m_kurumAd, 100);
        return true;
    }
    // Neither source was prepared, so there is nothing to look up.
    if (!m_ana)
        return true;
    try {
        const std::optional<DbRow> r = KurumProgrami::OgrenciGenelBul(*m_ana, a);
        if (!r)
            return true;
        // Mirrors the assignments of the branch above with the same length limits (11, 11, 20,
        // 100); a field added to one belongs in the other too.
        d.Numara = r->value(u"Ogr_Numarasi").toLongLong();
        d.Ad = INFRA::N_NULL(r->value(u"Ogr_Ad"));
        d.Soyad = INFRA::N_NULL(r->value(u"Ogr_Soyad"));
        d.Sinif = INFRA::N_NULL(r->value(u"Ogr_Sinif"));
        d.Cinsiyet = INFRA::N_NULL(r->value(u"Ogr_Nufus_Cinsiyet"));
        d.Sube.clear();
        d.TCKimlikNo = KurumProgrami::Kes(INFRA::N_NULL(r->value(u"Ogr_Tc_KimlikNo")), 11, true);
        d.CepTelefon = KurumProgrami::Kes(INFRA::N_NULL(r->value(u"Ogr_CepTelefon")), 11, true);
        d.VeliCepTelefon = KurumProgrami::Kes(INFRA::N_NULL(r->value(u"Ogr_Veli_CepTelefon")), 20, true);
        d.OkulAd = KurumProgrami::Kes(INFRA::N_NULL(r->value(u"ogr_okul_adi")), 100);
    } catch (const std::exception &e) {
        // A database exception ends here as a message and false, so callers need only check the
        // result.
        if (hata)
            *hata = Genel_Ayarlar::VeritabaniHatasi(QString::fromUtf8(e.what()), kRutin);
        return false;
    }
    return true;
}

// The flag is cleared with the records: left set, bul() would search an empty list and never reach
// m_ana. After this call bul() changes nothing until hazirla() runs again.
void KursOgrenciVerisi::kapat()
{
    m_ana.reset();
    m_kutuk.clear();
    m_kutukYuklu = false;
}

} // namespace DataAktarimi
