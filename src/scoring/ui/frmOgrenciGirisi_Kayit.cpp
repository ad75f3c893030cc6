// The student window's save: what the screen changed since the student was shown, written by the
// one rule for a desk's changes (AyarKaydi); where another desk changed the same value meanwhile,
// the file's value shown and named; a change scoring reads offers a new run.

#include "scoring/ui/frmOgrenciGirisi.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/SonucDurumu.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"
#include "scoring/OgrenciIslemleri.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring/ui/ScoringWindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>

using namespace Qt::StringLiterals;
using namespace OgrenciIslemleri;

bool frmOgrenciGirisi::Kaydet()
{
    if (!YazmaYetkisiVar(this))
        return false;
    if (m_sinav.kayitReddi())
        return false;
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db)
        return false;
    const KayitGirdisi g = girdi();
    int id = lOgrenciID;
    QString hata;
    bool puanaGiren = false;
    // Read before the save, which may take the only scores away.
    const bool dahaOncePuanlandi = SonucDurumu::PuanSatiriVar(*db).value_or(true);
    // A stored student's save writes only what the screen changed since he was shown.
    AyarKaydi::HucreKaydi kayit;
    const KayitSonucu sonuc = OgrenciKaydet(*db, id, g, *sprDersler->sheet(), &hata, &puanaGiren,
                                            lOgrenciID > 0 ? &m_anlik : nullptr, &kayit);
    // A change put back to what the last run read leaves nothing to score again.
    puanaGiren =
        puanaGiren && sonuc == KayitSonucu::Kaydedildi && !SonucDurumu::SonuclarGuncel(*db).value_or(false);
    db.reset();
    if (sonuc == KayitSonucu::Hata) {
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(hata, u"frmOgrenciGirisi.cmdKaydet"_s), vb::Critical, kBaslik);
        return false;
    }
    if (sonuc == KayitSonucu::Cakisti) {
        // Nothing was written: the screen shows the file's value wherever the file changed since
        // the student was shown; the officer's other changes stay on it.
        QList<AyarKaydi::CakisanAyar> cakisanlar;
        for (const AyarKaydi::Anahtar &a : kayit.plan.cakisanlar)
            cakisanlar.append({DegerAdi(a, *sprDersler->sheet()), QString(), gorunen(a)});
        for (const AyarKaydi::Anahtar &a : kayit.plan.dosyadan + kayit.plan.cakisanlar)
            degeriGoster(a, kayit.dosya.value(a));
        for (int i = 0; i < cakisanlar.size(); ++i)
            cakisanlar[i].dosyada = gorunen(kayit.plan.cakisanlar.at(i));
        m_anlik.sonra(kayit.plan, false, KayitDegerleri(lOgrenciID, girdi(), *sprDersler->sheet()),
                      kayit.dosya);
        MsgBox(AyarKaydi::CakismaMesaji(cakisanlar, u"öğrencinin şu bilgileri"_s), vb::Exclamation,
               u"DİKKAT"_s);
        return false;
    }
    if (sonuc != KayitSonucu::Kaydedildi) {
        MsgBox(KayitUyarisi(sonuc), vb::OKOnly);
        return false;
    }
    // A new student, or a change scoring reads, has taken his results away (the save did); a new
    // phone number or e-mail address has not.
    lOgrenciID = id;
    degisiklikleriUnut();
    // The window shows what is stored now: no counts, nets or scores once they are gone; the
    // list the saved number, class and name.
    OgrenciGetir(lOgrenciID);
    if (m_satirdanAyriliyor)
        m_listeYenilenecek = true;
    else
        ListeyiYenile();
    if (puanaGiren
        && MsgBox(SonucDurumu::HesaplamaSorusu(dahaOncePuanlandi),
                  vb::YesNo | vb::Question | vb::DefaultButton2, u"DİKKAT"_s)
               == vb::Yes
        && !PuanHesabiModule::HesaplamaSuruyor()) {
        komutlar(false);
        PuanHesabiModule::HesapRaporu rapor;
        PuanHesabiModule::RunStatus durum;
        {
            IslemIlerlemesi ilerleme;
            durum = PuanHesabiModule::PuanHesapla(&ilerleme, eksikSorusuKutusu(), &rapor);
        }
        komutlar(true);
        // A stop says how far the run came, and students scored without their YGS nets are
        // named; a plain run shows the student again.
        if (durum == PuanHesabiModule::RunStatus::Stopped || !rapor.ygsNetiYok.isEmpty())
            if (const auto kutu = PuanHesabiModule::KapanisKutusu(durum, rapor))
                MsgBox(kutu->metin, kutu->stil, kutu->baslik);
        OgrenciGetir(lOgrenciID);
    }
    return true;
}

KayitGirdisi frmOgrenciGirisi::girdi() const
{
    KayitGirdisi g;
    g.kurumSecili = cmbKurum->currentIndex() >= 0;
    OgrenciKaydi &k = g.kayit;
    k.kurumId = cmbKurum->currentData().toInt();
    k.numara = txtNo->text();
    k.ad = txtAd->text();
    k.soyad = txtSoyad->text();
    k.sinif = txtSinif->text();
    k.sube = txtSube->text();
    k.tcKimlikNo = txtKimlikNo->text();
    k.osymSifre = txtOsymSifre->text();
    k.cepTelefon = txtCepTelefonu->text();
    k.veliCepTelefon = txtVeliCepTelefonu->text();
    k.veliEmail = txtEMail->text();
    k.kiz = cmbCinsiyet->currentText() == u"Kız"_s;
    g.lys = gSinavTuru == SINAV_TURU_LYS;
    for (QLineEdit *e : SabitPuan)
        g.sabitPuanlar.append(e->text());
    return g;
}

namespace {

const QMap<QString, QString> &kutuAdlari()
{
    static const QMap<QString, QString> m = {
        {u"Numara"_s, u"txtNo"_s},
        {u"Ad"_s, u"txtAd"_s},
        {u"Soyad"_s, u"txtSoyad"_s},
        {u"Sinif"_s, u"txtSinif"_s},
        {u"Sube"_s, u"txtSube"_s},
        {u"TCKimlikNo"_s, u"txtKimlikNo"_s},
        {u"OsymSifre"_s, u"txtOsymSifre"_s},
        {u"CepTelefon"_s, u"txtCepTelefonu"_s},
        {u"VeliCepTelefon"_s, u"txtVeliCepTelefonu"_s},
        {u"VeliEmail"_s, u"txtEMail"_s},
    };
    return m;
}

} // namespace

void frmOgrenciGirisi::degeriGoster(const AyarKaydi::Anahtar &k, const QString &deger)
{
    if (k.tablo == u"Ogrenciler") {
        if (k.sutun == u"KurumID")
            cmbKurum->setCurrentIndex(cmbKurum->findData(deger.toInt()));
        else if (k.sutun == u"Cinsiyet")
            cmbCinsiyet->setCurrentIndex(cmbCinsiyet->findText(deger == u"K" ? u"Kız"_s : u"Erkek"_s));
        else if (auto *e = findChild<QLineEdit *>(kutuAdlari().value(k.sutun)))
            e->setText(deger);
    } else if (k.tablo == u"Cevaplar") {
        const int satir = DersSatiri(*sprDersler->sheet(), k.sutun.section(u'/', 0, 0).toInt());
        sprDersler->sheet()->SetText(satir, k.sutun.endsWith(u"/Cevaplar") ? kCevaplar : kKitapcik, deger);
    } else if (k.tablo == u"LYSSabitPuan") {
        const int i = k.sutun.mid(4).toInt() - 1;
        if (i >= 0 && i < int(SabitPuan.size()))
            SabitPuan.at(size_t(i))->setText(deger);
    }
}

QString frmOgrenciGirisi::gorunen(const AyarKaydi::Anahtar &k) const
{
    if (k.tablo == u"Ogrenciler") {
        if (k.sutun == u"KurumID")
            return cmbKurum->currentText();
        if (k.sutun == u"Cinsiyet")
            return cmbCinsiyet->currentText();
        // A password box shows its dots, never its text.
        if (auto *e = findChild<QLineEdit *>(kutuAdlari().value(k.sutun)))
            return e->displayText();
    } else if (k.tablo == u"Cevaplar") {
        const int satir = DersSatiri(*sprDersler->sheet(), k.sutun.section(u'/', 0, 0).toInt());
        return sprDersler->sheet()->GetText(satir, k.sutun.endsWith(u"/Cevaplar") ? kCevaplar : kKitapcik);
    } else if (k.tablo == u"LYSSabitPuan") {
        const int i = k.sutun.mid(4).toInt() - 1;
        if (i >= 0 && i < int(SabitPuan.size()))
            return SabitPuan.at(size_t(i))->text();
    }
    return QString();
}
