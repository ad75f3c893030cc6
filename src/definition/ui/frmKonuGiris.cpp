/*
 * Runs the entry dialog for one topic, both for adding and for changing. The caller sets DersID,
 * ID, Kod and Ad before showing it; an ID above 0 means a stored topic, whose values showEvent
 * puts in the boxes and keeps in m_anlik as the state the user started from. cmdTamam_Click hands
 * the boxes and that snapshot to the save, then reports a conflict, a refusal or success. After a
 * success the caller's kaydedildi runs.
 */
#include "definition/ui/frmKonuGiris.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/KonuIslemleri.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

frmKonuGiris::frmKonuGiris(QWidget *parent)
    : CodeNameEntryDialog(parent, u"frmKonuGiris"_s, u"Yeni Konu Girişi"_s, u"Yeni Konu Ekle"_s,
                          {{u"txtKod"_s, u"Konu Kodu :"_s, u"Konular"_s, u"KonuKod"_s, 10},
                           {u"txtAd"_s, u"Konu Adı :"_s, u"Konular"_s, u"KonuAd"_s, 100}})
{
    connect(cmdTamam, &QPushButton::clicked, this, &frmKonuGiris::cmdTamam_Click);
}

// Filling waits until the dialog is shown because the constructor runs before the caller has set
// ID, Kod and Ad.
void frmKonuGiris::showEvent(QShowEvent *event)
{
    KorvenModule::FormuOrtala(this);
    if (ID > 0) {
        setWindowTitle(u"Konu Düzenleme"_s);
        lblBaslik->setText(u"Konu Bilgilerini Düzenleme"_s);
        txtKod->setText(Kod);
        txtAd->setText(Ad);
        const AyarKaydi::Hucreler dolu = KonuIslemleri::KonuDegerleri(ID, Kod, Ad);
        m_anlik.doldu(dolu, dolu);
    }
    QDialog::showEvent(event);
}

void frmKonuGiris::cmdTamam_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const int eskiID = ID;
    int id = ID;
    AyarKaydi::HucreKaydi kayit;
    // A new topic has no snapshot, so null is passed for it; an edit passes m_anlik so that
    // changes made elsewhere can be noticed.
    const KonuIslemleri::GirisSonuc s = KonuIslemleri::KonuGirisKaydet(
        *db, DersID, id, txtKod->text(), txtAd->text(), ID > 0 ? &m_anlik : nullptr, &kayit);
    if (s == KonuIslemleri::GirisSonuc::Cakisti) {
        // Nothing was written: the boxes show the file's code or name where another desk changed it.
        db.reset();
        QList<AyarKaydi::CakisanAyar> cakisanlar;
        // Both groups of keys put the file's value in their box, but only the conflicting ones are
        // named in the message. The box is read for the message before it is overwritten, so the
        // message can still show what the user typed.
        for (const AyarKaydi::Anahtar &k : kayit.plan.dosyadan + kayit.plan.cakisanlar) {
            QLineEdit *kutu = k.sutun == u"KonuKod" ? txtKod : txtAd;
            if (kayit.plan.cakisanlar.contains(k))
                cakisanlar.append({k.sutun == u"KonuKod" ? u"Konu Kodu"_s : u"Konu Adı"_s,
                                   kayit.dosya.value(k), kutu->text()});
            kutu->setText(kayit.dosya.value(k));
        }
        // The snapshot follows the boxes, which now hold the file's values, so pressing the button
        // again starts from what was just shown.
        m_anlik.sonra(kayit.plan, false, KonuIslemleri::KonuDegerleri(ID, txtKod->text(), txtAd->text()),
                      kayit.dosya);
        MsgBox(AyarKaydi::CakismaMesaji(cakisanlar, u"konunun şu bilgileri"_s), vb::Exclamation, u"DİKKAT"_s);
        return;
    }
    if (s != KonuIslemleri::GirisSonuc::Tamam) {
        // The database stays open in this branch because the error text is taken from it.
        QString mesaj = KonuIslemleri::GirisMesaji(s, txtKod->text(), txtAd->text());
        // The engine's refusal in plain Turkish; its own words go to the error log.
        if (s == KonuIslemleri::GirisSonuc::Hata)
            mesaj += u"\r\n"_s + Genel_Ayarlar::VeritabaniHatasi(*db, u"frmKonuGiris.cmdTamam_Click"_s);
        MsgBox(mesaj, vb::Critical | vb::OKOnly, u"DİKKAT"_s);
        const bool kod = s == KonuIslemleri::GirisSonuc::KodBos || s == KonuIslemleri::GirisSonuc::KodVar;
        (kod ? txtKod : txtAd)->setFocus();
        return;
    }
    // Closed before the callback, since the topics window opens the same exam's database again to
    // refill its grid.
    db.reset();
    if (kaydedildi)
        kaydedildi();
    // A new topic: the dialog stays open for the next one of the same subject.
    KaydedildiktenSonra(eskiID != 0);
}
