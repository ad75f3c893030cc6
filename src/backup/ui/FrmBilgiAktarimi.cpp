/*
 * Builds a dialog that copies optical form layouts from a chosen source exam into the exam the
 * globals name as active. A click on the copy button passes through a chain of checks (write
 * permission, a selected source, an opened source database, a ticked box, an opened target), and
 * the attempt ends at the first one that fails. The target is looked up by gSinavID when the copy
 * starts, so it follows the active exam. A successful copy also updates gOptikFormID.
 */
#include "backup/ui/FrmBilgiAktarimi.h"

#include "backup/LayoutCopy.h"
#include "backup/ui/BackupUi.h"
#include "core/Db.h"
#include "core/ExamCatalog.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/SinavBaglami.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

FrmBilgiAktarimi::FrmBilgiAktarimi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"FrmBilgiAktarimi"_s);
    setWindowTitle(u"Bilgi Aktarım"_s);

    lblBaslik = named(new QLabel(u"Bilgi Aktarımı"_s, this), u"lblBaslik"_s);
    QFont baslik = lblBaslik->font();
    baslik.setBold(true);
    baslik.setPointSizeF(baslik.pointSizeF() * 1.3);
    lblBaslik->setFont(baslik);
    auto *aktif = new QLabel(u"Şu anda aktif olan sınav"_s, this);
    Label2 = named(new QLabel(this), u"Label2"_s);
    Label1 = named(new QLabel(u"Lütfen bilgileri aktarmak istediğiniz sınavı seçinız!"_s, this), u"Label1"_s);
    cmbSinavKod = named(new QComboBox(this), u"cmbSinavKod"_s);
    WindowHelpers::etiketle(Label1, cmbSinavKod);
    cmbSinavId = named(new QListWidget(this), u"cmbSinavId"_s);
    // This hidden list runs parallel to the combo box: row n holds the id of the exam shown in
    // combo row n.
    cmbSinavId->hide();
    cmbSinavId->setAccessibleName(u"Sınav Numaraları"_s);
    lblAktarilacakBilgiler = named(new QLabel(u"Lütfen aktarmak istediğiniz bilgileri seçinız!"_s, this),
                                   u"lblAktarilacakBilgiler"_s);
    // The last argument decides whether the user can tick the box. Only chkOptikFormTanimi gets
    // true, and it is the one box BilgileriAktar reads.
    auto kutu = [this](const QString &name, const QString &caption, bool enabled) {
        auto *c = named(new QCheckBox(caption, this), name);
        c->setEnabled(enabled);
        return c;
    };
    chkOptikFormTanimi = kutu(u"chkOptikFormTanimi"_s, u"Optik Form Tanımlarını Aktar"_s, true);
    chkSinavAyarlar = kutu(u"chkSinavAyarlar"_s, u"Sınav Ayarlarını Aktar"_s, false);
    chkKatsayiBilgileri = kutu(u"chkKatsayiBilgileri"_s, u"Katsayı Bilgilerini Aktar"_s, false);
    chkKonuBilgisi = kutu(u"chkKonuBilgisi"_s, u"Konu Bilgisini Aktar"_s, false);
    chkKonuDagilim = kutu(u"chkKonuDagilim"_s, u"Soruların konu dağılımlarını aktar"_s, false);
    chkCevapAnahtar = kutu(u"chkCevapAnahtar"_s, u"Cevap Anahtarını Aktar"_s, false);
    cmdBilgiAktar = named(new QPushButton(u"Bilgi Aktar"_s, this), u"cmdBilgiAktar"_s);
    cmdCikis = named(new QPushButton(u"Çıkış"_s, this), u"cmdCikis"_s);
    // Push buttons in a QDialog are auto-default from the start, so without these two calls Enter
    // could press one of them.
    cmdBilgiAktar->setAutoDefault(false);
    cmdCikis->setAutoDefault(false);

    auto *kutular = new QGridLayout;
    kutular->addWidget(chkOptikFormTanimi, 0, 0);
    kutular->addWidget(chkSinavAyarlar, 0, 1);
    kutular->addWidget(chkKatsayiBilgileri, 1, 0);
    kutular->addWidget(chkKonuBilgisi, 1, 1);
    kutular->addWidget(chkKonuDagilim, 2, 0);
    kutular->addWidget(chkCevapAnahtar, 2, 1);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(cmdBilgiAktar);
    dugmeler->addWidget(cmdCikis);
    auto *ana = new QVBoxLayout(this);
    ana->addWidget(lblBaslik);
    ana->addWidget(aktif);
    ana->addWidget(Label2);
    ana->addWidget(Label1);
    ana->addWidget(cmbSinavKod);
    ana->addWidget(lblAktarilacakBilgiler);
    ana->addLayout(kutular);
    ana->addLayout(dugmeler);

    // Despite its name the slot follows every change of the current index, not the loss of focus.
    connect(cmbSinavKod, &QComboBox::currentIndexChanged, this, &FrmBilgiAktarimi::cmbSinavKod_LostFocus);
    connect(cmdBilgiAktar, &QPushButton::clicked, this, &FrmBilgiAktarimi::cmdBilgiAktar_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &FrmBilgiAktarimi::cmdCikis_Click);
    // Another exam became active: the window shows it and copies into it, never into the one
    // it was opened for.
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &FrmBilgiAktarimi::Form_Load);

    // Comes last because it writes to Label2 and both exam lists, which must exist by then.
    Form_Load();
}

// Runs at construction and again whenever the active exam changes. It rebuilds the source list
// each time, so a selection made before the change is dropped.
void FrmBilgiAktarimi::Form_Load()
{
    KorvenModule::FormuOrtala(this);
    Label2->setText(QString::number(gSinavKod) + u' ' + formatDate(gSinavTarih) + u' ' + gSinavAd);
    KaynakSinavlariDoldur();
}

void FrmBilgiAktarimi::KaynakSinavlariDoldur()
{
    // The combo box is filled in the order of m_kaynaklar, so a combo index is also an index into
    // this list. Both must be rebuilt together.
    m_kaynaklar = Backup::sourceExams(gSinavID);
    // Adding the first item to an empty combo box makes it current and would emit
    // currentIndexChanged while the id list is still being filled.
    const QSignalBlocker blocker(cmbSinavKod);
    cmbSinavKod->clear();
    cmbSinavId->clear();
    for (const Backup::SourceExam &e : std::as_const(m_kaynaklar)) {
        cmbSinavKod->addItem(e.listText());
        cmbSinavId->addItem(QString::number(e.sinavID));
    }
    // Undoes the automatic selection of the first item, so no exam is preselected and the user has
    // to choose one.
    cmbSinavKod->setCurrentIndex(-1);
    cmbSinavId->setCurrentRow(-1);
}

void FrmBilgiAktarimi::cmbSinavKod_LostFocus()
{
    // With nothing selected the index is -1, which clears the current row of the id list too.
    cmbSinavId->setCurrentRow(cmbSinavKod->currentIndex());
}

void FrmBilgiAktarimi::cmdBilgiAktar_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    const int secili = cmbSinavKod->currentIndex();
    // The index is -1 while nothing is chosen. With three sources, 0 to 2 pass and anything else
    // ends in the message.
    if (secili < 0 || secili >= int(m_kaynaklar.size())) {
        MsgBox(u"Lütfen bilgileri aktarmak istediğiniz kaynak sınavı listeden seçiniz."_s, vb::Exclamation,
               u"Dikkat !"_s);
        return;
    }
    // The source database is owned here and stays open until BilgileriAktar returns, which only
    // borrows it by reference.
    std::unique_ptr<Db> kaynak =
        KorvenModule::SinavMDBOku(m_kaynaklar[secili].sinavID, m_kaynaklar[secili].yil);
    if (!kaynak) {
        MsgBox(u" Kaynak sınava ait veritabanı dosyası bulunamadı !!! "_s, vb::Exclamation);
        return;
    }
    BilgileriAktar(*kaynak);
}

void FrmBilgiAktarimi::BilgileriAktar(Db &kaynak)
{
    if (!chkOptikFormTanimi->isChecked()) {
        MsgBox(u"Bilgi aktarmak için önce aktarılacak bilgilerden en az birini işaretleyiniz."_s,
               vb::Exclamation, u"Dikkat !"_s);
        return;
    }
    Genel_Ayarlar::KumSaati kumSaati;
    // The whole window is disabled during the copy, so a second click cannot start another. No
    // return lies between this line and the one that enables it again.
    setEnabled(false);
    if (chkOptikFormTanimi->isChecked())
        OptikFormlariAktar(kaynak);
    setEnabled(true);
}

void FrmBilgiAktarimi::OptikFormlariAktar(Db &kaynak)
{
    std::unique_ptr<Db> hedef = KorvenModule::OpenSinavMDB(gSinavID);
    if (!hedef)
        return;
    // The type of the active exam goes along as gSinavTuru. The source may hold layouts and still
    // have none of that type, which is why NoLayoutOfType is reported separately from SourceEmpty.
    const Backup::LayoutCopyResult sonuc = Backup::copyLayouts(kaynak, *hedef, gSinavTuru);
    // Only Copied changes gOptikFormID; the other results show their message and leave the global
    // as it was.
    switch (sonuc.status) {
    case Backup::LayoutCopyResult::Status::Copied:
        // The setting row followed the copied layouts; the reader import reads the global.
        gOptikFormID = sonuc.optikFormID;
        MsgBox(u"Aktarım işlemi başarıyla sonuçlanmıştır. Lütfen programa tekrar giriniz!"_s, vb::Information,
               u"DİKKAT"_s);
        break;
    case Backup::LayoutCopyResult::Status::SourceEmpty:
        MsgBox(u"Kaynak sınavda aktarılacak optik form tanımı bulunamadı. Aktarım yapılmadı."_s,
               vb::Exclamation, u"DİKKAT"_s);
        break;
    case Backup::LayoutCopyResult::Status::NoLayoutOfType:
        MsgBox(
            u"Kaynak sınavda bu sınavın türüne ("_s + ExamCatalog::turAdi(gSinavTuru)
                + u") ait optik form tanımı bulunamadı. Aktarım yapılmadı; bu sınavın optik form tanımları "
                  u"olduğu gibi duruyor."_s,
            vb::Exclamation, u"DİKKAT"_s);
        break;
    case Backup::LayoutCopyResult::Status::Failed:
        Genel_Ayarlar::HataGoster(0, sonuc.error, u"OptikFormlariAktar"_s, true);
        break;
    }
}

void FrmBilgiAktarimi::cmdCikis_Click()
{
    reject();
}

void FrmBilgiAktarimi::reject()
{
    QDialog::reject();
}
