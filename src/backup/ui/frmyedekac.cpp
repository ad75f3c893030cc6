/*
 * Lets the user pick a backup archive and writes it over the program's databases through
 * Backup::restoreArchive. The list's button, the slot buttons and a double click on a row all lead
 * to cmdYedekAc_Click, which takes the archive from the active row and Txt_Path, or has
 * disketbirlestir gather it from floppies. After one question unzipfile runs the restore, reports
 * how it went, and alone decides whether m_yedekAcildi is set. m_acik holds the access lock and
 * m_calisma marks a running restore; both are tested in the code as well as shown by disabled
 * controls. Form_Load must run after the controls are built and connected, since it sets their
 * first state.
 */
#include "backup/ui/frmyedekac.h"

#include "backup/ArchiveTime.h"
#include "backup/BackupFiles.h"
#include "backup/BackupRun.h"
#include "backup/Heartbeat.h"
#include "backup/RestoreRun.h"
#include "backup/ZipFiles.h"
#include "backup/ui/BackupUi.h"
#include "backup/ui/YedekAnimasyonu.h"
#include "core/GenelModule.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/MsgBox.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/Forms.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

const QString kCrLf = u"\r\n"_s;

// The order is the slot order: onayMetni reads entry slot - 1 for slots 1 to Backup::kSlotCount,
// so slot 3 finds Çarşamba at index 2. The list must have at least kSlotCount entries, or that
// index runs past its end.
const QVector<BackupUi::SlotCaption> kSlotCaptions = {
    {u"1. Pazartesi Yedeği"_s, u"Pazartesi Yedeği"_s}, {u"2. &Salı Yedeği"_s, u"Salı Yedeği"_s},
    {u"3. Ça&rşamba Yedeği"_s, u"Çarşamba Yedeği"_s},  {u"4. P&erşembe Yedeği"_s, u"Perşembe Yedeği"_s},
    {u"5. &Cuma Yedeği"_s, u"Cuma Yedeği"_s},          {u"6. C&umartesi Yedeği"_s, u"Cumartesi Yedeği"_s},
    {u"7. P&azar Yedeği"_s, u"Pazar Yedeği"_s},        {u"8. &Dönem Sonu Yedeği"_s, u"Dönem Sonu Yedeği"_s},
    {u"9. Yıl Sonu Yedeği"_s, u"Yıl Sonu yedeği"_s},
};

} // namespace

frmyedekac::frmyedekac(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmyedekac"_s);
    setWindowTitle(u"Yedeklenen Bilgilerin Geri Çağrılması"_s);

    BackupUi::WindowTexts metinler;
    metinler.heading = u"Yedeklenen Bilgilerin Geri Çağrılması"_s;
    metinler.mediumFrame = u"Frame3"_s;
    metinler.disk = u"Diskten  Yedekleri  Aç"_s;
    metinler.diskTip = u"Diske Yedeklenen Bilgileri Listeler"_s;
    metinler.floppy = u"Disketten Yedekleri Aç"_s;
    metinler.floppyTip = u"Diskete Yedeklenen Bilgileri Listeler"_s;
    metinler.slotFrame = u"Frame2"_s;
    metinler.slotCaptions = kSlotCaptions;
    // The list and its button are made inside this callback, so vaSpread1 and cmdYedekAc are null
    // until buildWindow has called it. The connects below need both.
    BackupUi::buildWindow(this, *this, metinler, [this](QFrame *cerceve) {
        vaSpread1 = named(new SpreadGrid(cerceve), u"vaSpread1"_s);
        vaSpread1->setToolTip(u"Yedeği Alınmış Bilgiler"_s);
        vaSpread1->setAccessibleName(vaSpread1->toolTip());
        BackupUi::setUpArchiveGrid(vaSpread1, false);
        vaSpread1->SetOperationMode(SpreadGrid::OperationMode::RowMode);
        cmdYedekAc = named(new QPushButton(u"Yedeği Geri &Al"_s, cerceve), u"cmdYedekAc"_s);
        cmdYedekAc->setToolTip(u"Yedeklenen Bilgiyi Geri Çağırır"_s);
        // QDialog gives Enter to an auto-default button, so without this Enter in the access word
        // field could press this button as well as send returnPressed.
        cmdYedekAc->setAutoDefault(false);
        return BackupUi::ListPart{vaSpread1, cmdYedekAc};
    });
    // Second names for frames that buildWindow made. Both names point to the same object, so
    // disabling Frame3 disables mediumFrame.
    Frame3 = mediumFrame;
    Frame2 = slotFrame;
    // The path is written by code only. cmdYedekAc_Click builds the archive's path from this text,
    // and a folder chosen with "..." gets here only after findyedekindir has accepted it.
    Txt_Path->setReadOnly(true);

    // i is captured by value, so each button keeps its own index; index 0 is slot 1.
    for (int i = 0; i < int(cmdYedekAl.size()); ++i)
        connect(cmdYedekAl[i], &QPushButton::clicked, this, [this, i] { cmdYedekAl_Click(i); });
    for (int i = 0; i < int(Picture2.size()); ++i)
        connect(Picture2[i], &QToolButton::clicked, this, [this, i] { Picture2_Click(i); });
    connect(cmdYedekAc, &QPushButton::clicked, this, &frmyedekac::cmdYedekAc_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &frmyedekac::cmdCikis_Click);
    connect(Command1, &QPushButton::clicked, this, &frmyedekac::Command1_Click);
    // clicked comes from the user and not from setChecked, so the handlers can check their own
    // radio button without being called again.
    connect(Option2, &QRadioButton::clicked, this, &frmyedekac::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &frmyedekac::Option3_Click);
    connect(txtSifre, &QLineEdit::returnPressed, this, &frmyedekac::txtSifre_KeyPress);
    connect(vaSpread1, &SpreadGrid::DblClick, this, &frmyedekac::vaSpread1_DblClick);

    // Last, because it reads and sets the controls made above. Its message box can therefore come
    // up before the window itself is shown.
    Form_Load();
}

// Leaves one of two states: unlocked with an empty m_diskKlasoru, or locked with the backup folder
// listed and the focus on the access word.
void frmyedekac::Form_Load()
{
    KorvenModule::FormuOrtala(this);
    Label4->setText(Backup::freeSpaceText(Backup::GetDiskSpaceFree(gProgramYolu)));
    if (!QFileInfo(Backup::backupFolder()).isDir()) {
        // No backup was ever taken here, or the data folder was lost: every control stays usable
        // without the access word, so an archive kept elsewhere (a stick) can be chosen with
        // "..." and restored. The list then shows the folder chosen.
        MsgBox(u"Daha önce alınmış bir yedek bulunamadı"_s + kCrLf + kCrLf
                   + u"Başka bir yerde saklanan bir yedeği geri yüklemek için \"Yedek Yolu\" satırındaki "
                     u"\"...\" düğmesiyle yedeğin bulunduğu klasörü seçiniz."_s,
               vb::Critical, u"Dikkat"_s);
        // m_yedekKlasoruVar stays false on this way out, which is what makes Command1_Click take
        // the chosen folder over as the folder of the list.
        acil();
        return;
    }
    // Locked until the access word.
    m_yedekKlasoruVar = true;
    // Once set here the folder stays the list's folder for as long as the window lives;
    // Command1_Click replaces it only when there was no backup folder.
    m_diskKlasoru = Backup::backupFolder();
    Frame3->setEnabled(false);
    Frame2->setEnabled(false);
    Fra_Path->setEnabled(false);
    vaSpread1->setEnabled(false);
    cmdYedekAc->setEnabled(false);
    Txt_Path->setText(m_diskKlasoru);
    // The list is filled although it is disabled, so the archives can be seen before the access
    // word is typed.
    listele(m_diskKlasoru);
    txtSifre->setFocus();
}

// An empty m_diskKlasoru means that no folder is known yet: the grid is emptied and listArchives
// is not asked at all.
void frmyedekac::diskListesi()
{
    if (m_diskKlasoru.isEmpty())
        vaSpread1->SetMaxRows(0);
    else
        listele(m_diskKlasoru);
}

void frmyedekac::listele(const QString &folder)
{
    BackupUi::fillArchiveGrid(vaSpread1, Backup::listArchives(folder, Backup::restoreListPatterns()));
}

// Row 1 stands for the whole list: without a name there, there is nothing to restore and the
// button goes off. The mode handlers call it after they have refilled the grid.
void frmyedekac::yedekAcDugmesi()
{
    cmdYedekAc->setEnabled(!INFRA::N_NULL(vaSpread1->GetText(1, BackupUi::kDosyaAdi)).isEmpty());
}

// A wrong word changes nothing but the field, which is emptied for the next try. After the right
// one the field is switched off, so the unlocking happens once.
void frmyedekac::txtSifre_KeyPress()
{
    if (!Backup::accessWordMatches(txtSifre->text())) {
        MsgBox(u"Lütfen Şifrenizi Yeniden Giriniz!"_s, vb::OKOnly, u"ZENTA"_s);
        QApplication::beep();
        txtSifre->clear();
        return;
    }
    txtSifre->setEnabled(false);
    txtSifre->setFocusPolicy(Qt::NoFocus);
    acil();
    // After acil, because a disabled widget does not take the focus.
    vaSpread1->setFocus();
}

void frmyedekac::acil()
{
    m_acik = true;
    Frame3->setEnabled(true);
    // The floppy choice stays off where floppyFolder gives no path. Picture2_Click tests this same
    // state.
    Option3->setEnabled(!Backup::floppyFolder().isEmpty());
    vaSpread1->setEnabled(true);
    cmdYedekAc->setEnabled(true);
    Frame2->setEnabled(true);
    Fra_Path->setEnabled(true);
}

// Also called from code (the picture, the fallback of Option3_Click, Command1_Click), hence the
// setChecked. The path goes back to m_diskKlasoru, so a folder chosen earlier with "..." is
// dropped when a backup folder exists.
void frmyedekac::Option2_Click()
{
    Option2->setChecked(true);
    diskListesi();
    Txt_Path->setText(m_diskKlasoru);
    Frame2->setEnabled(true);
    Fra_Path->setEnabled(true);
    yedekAcDugmesi();
}

// Falls back to the disk mode when there is no floppy path. In floppy mode the slot and path
// frames are locked, because the archive is then joined from the pieces and neither a slot nor a
// path picks it.
void frmyedekac::Option3_Click()
{
    const QString disket = Backup::floppyFolder();
    if (disket.isEmpty()) {
        Option2_Click();
        return;
    }
    Option3->setChecked(true);
    Frame2->setEnabled(false);
    Fra_Path->setEnabled(false);
    Txt_Path->setText(disket);
    // A path without a readable folder behind it empties the list, and yedekAcDugmesi then
    // switches the restore button off. Option3 stays checked; only the focus moves to Option2.
    if (!QFileInfo(disket).isDir()) {
        MsgBox(u"Disket Sürücünüzü Kontrol ediniz."_s, vb::Exclamation, u"Dikkat"_s);
        vaSpread1->SetMaxRows(0);
        Option2->setFocus();
    } else {
        listele(disket);
    }
    yedekAcDugmesi();
}

// Index 0 chooses the floppy mode, any other index the disk mode. The test of Frame3 makes a
// picture do nothing before the access word, and the test of Option3 keeps it from reaching a mode
// the radio button does not offer.
void frmyedekac::Picture2_Click(int index)
{
    if (!Frame3->isEnabled())
        return;
    if (index == 0 && Option3->isEnabled())
        Option3_Click();
    else if (index != 0)
        Option2_Click();
}

// Cancelling the choice changes nothing, and a folder without a backup leaves the old path in
// place. When a backup folder exists only the path changes: cmdYedekAc_Click then looks in the new
// folder for the name of the chosen row.
void frmyedekac::Command1_Click()
{
    const QString klasor = INFRA::KlasorSec(this, u"YEDEKLERİN BULUNDUĞU DİZİNİ SEÇİNİZ"_s);
    if (klasor.isEmpty())
        return;
    if (Backup::findyedekindir(klasor)) {
        Txt_Path->setText(klasor.trimmed());
        // Without a backup folder the list shows the folder chosen, the only place to pick from.
        if (!m_yedekKlasoruVar) {
            m_diskKlasoru = klasor.trimmed();
            if (Option2->isChecked())
                Option2_Click();
        }
    } else
        MsgBox(u"SEÇİLEN YOL'DA YEDEK BİLGİSİ BULUNAMADI!"_s, vb::OKOnly);
}

// With 5 rows and row 3 active it looks at rows 4 and 5, then at 1 to 5. Clicking again therefore
// steps through several rows that name the same archive, and a single match is found again each
// time.
void frmyedekac::cmdYedekAl_Click(int index)
{
    const QString ad = Backup::archiveName(index + 1);
    const QString arsiv = Txt_Path->text().trimmed() + u'/' + ad;
    // The first row below the active one that names the archive, else the first from the top.
    int bulunan = 0;
    const int satirlar = vaSpread1->MaxRows();
    auto adiVar = [&](int r) {
        return INFRA::TurkceBuyukHarf(vaSpread1->GetText(r, BackupUi::kDosyaAdi)).contains(ad);
    };
    for (int r = std::max(vaSpread1->ActiveRow(), 0) + 1; r <= satirlar && !bulunan; ++r)
        if (adiVar(r))
            bulunan = r;
    for (int r = 1; r <= satirlar && !bulunan; ++r)
        if (adiVar(r))
            bulunan = r;
    if (bulunan)
        vaSpread1->SetActiveCell(bulunan, BackupUi::kDosyaAdi);
    // The list may be older than the folder, so the file is looked for too and not only the row.
    if (bulunan && GenelModule::DosyaVarmi(arsiv))
        cmdYedekAc_Click();
    else
        MsgBox(u"GERİYE YÜKLEMEK İSTEDİĞİNİZ YEDEK BULUNAMADI"_s, vb::Exclamation);
}

// Rows below 1 are not archives and are ignored. The row is made active first, because
// cmdYedekAc_Click reads the active row and takes no argument.
void frmyedekac::vaSpread1_DblClick(int row, int)
{
    if (row >= 1 && !INFRA::N_NULL(vaSpread1->GetText(row, BackupUi::kDosyaAdi)).isEmpty()) {
        vaSpread1->SetActiveCell(row, BackupUi::kDosyaAdi);
        cmdYedekAc_Click();
    }
}

// Called by the restore with its progress. The restore holds this thread, so the new figure can be
// painted only when the event loop is turned here.
void frmyedekac::yuzde(int percent)
{
    Lbl_Yuzde->setText(QString::number(percent) + u'%');
    Lbl_Yuzde->show();
    BackupUi::turnEventLoop();
}

// Tells the user the reason itself, so the caller has only to skip the restore on false.
bool frmyedekac::tempdircontrol()
{
    QString hata;
    if (Backup::prepareWorkFolder(&hata))
        return true;
    Genel_Ayarlar::HataGoster(0, hata, u"tempdircontrol"_s, true);
    return false;
}

QString frmyedekac::onayMetni(const QString &arsiv) const
{
    // The time the backup was taken, as the list shows it: a copy of an archive or one joined
    // from floppies is newer than its data.
    QString ad;
    const QDateTime tarih = Backup::archiveBackupTime(arsiv);
    // The name of an archive joined from floppies was never chosen by the user, so the question
    // names the floppies. An archive from disk is named by its file, with the slot's caption added
    // when the name is that of a slot.
    if (Option3->isChecked()) {
        ad = u"Disketlerdeki"_s;
    } else {
        ad = QFileInfo(arsiv).fileName();
        for (int slot = 1; slot <= Backup::kSlotCount; ++slot) {
            if (ad.compare(Backup::archiveName(slot), Qt::CaseInsensitive) == 0)
                ad += u" ("_s + kSlotCaptions[slot - 1].tip + u')';
        }
    }
    // A time that can't be read does not stop the restore; the question says so and leaves the
    // choice to the user.
    const QString yedek = tarih.isValid() ? u' ' + tarih.toString(u"dd.MM.yyyy HH:mm"_s) + u" tarihli yedek"_s
                                          : u" yedeği (alındığı zaman arşivden okunamadı)"_s;
    return ad + yedek + u" geri yüklenecek; şimdiki veriler yerine geçecek. Devam edilsin mi?"_s;
}

// The order matters: the write permission, the lock and the guard come before anything changes,
// then the work folder is prepared, then the archive is found or joined, and only then is the
// question asked.
void frmyedekac::cmdYedekAc_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    // A restore does not start while another one is going on, nor before the access word.
    if (!m_acik)
        return;
    // Holds the run until the method returns, on each way out. It is false when a run is already
    // going on, which can happen because message boxes and the progress display let events
    // through.
    const RunGuard::Scope calisma(m_calisma);
    if (!calisma)
        return;
    Genel_Ayarlar::KumSaatiAc();
    // Without an active row the first one is taken. With an empty list MaxRows is 0, below 1, so
    // ad stays empty.
    const int satir = std::max(vaSpread1->ActiveRow(), 1);
    const QString ad =
        vaSpread1->MaxRows() >= satir ? vaSpread1->GetText(satir, BackupUi::kDosyaAdi).trimmed() : QString();
    // From disk the list's row is the archive: without one the user is told what to choose.
    if (!Option3->isChecked() && ad.isEmpty()) {
        Genel_Ayarlar::KumSaatiKapat();
        MsgBox(u"Lütfen geri yüklemek istediğiniz yedeği listeden seçiniz."_s, vb::Exclamation,
               u"YEDEKLERİ GERİYE YÜKLEME"_s);
        return;
    }
    // From here to the end there must be no return: the main window and the exit button are
    // enabled again only by the lines at the bottom.
    Frm_Main->setEnabled(false);
    cmdCikis->setEnabled(false);
    if (tempdircontrol()) {
        QString arsiv;
        if (Option3->isChecked())
            arsiv = disketbirlestir();
        else
            arsiv = Txt_Path->text().trimmed() + u'/' + ad;
        if (GenelModule::DosyaVarmi(arsiv)) {
            // One question before anything is overwritten; No leaves everything as it is.
            Genel_Ayarlar::KumSaatiKapat();
            // No is the default button, so a stray Enter does not overwrite the data. Any answer
            // but Yes also empties the work folder, where the floppy pieces were gathered.
            if (MsgBox(onayMetni(arsiv), vb::YesNo | vb::Question | vb::DefaultButton2,
                       u"YEDEKLERİ GERİYE YÜKLEME"_s)
                != vb::Yes)
                Backup::emptyWorkFolder();
            // The main window reloads the institution and asks for the exam only after a
            // restore that put the files back.
            else if (unzipfile(arsiv))
                m_yedekAcildi = true;
        } else if (!Option3->isChecked()) {
            // Said for disk only: disketbirlestir reports a failed join itself, and a user who
            // cancelled needs no message.
            MsgBox(u"GERİYE YÜKLEMEK İSTEDİĞİNİZ YEDEK BULUNAMADI"_s, vb::Exclamation);
        }
    }
    Frm_Main->setEnabled(true);
    cmdCikis->setEnabled(true);
    Genel_Ayarlar::KumSaatiKapat();
}

bool frmyedekac::unzipfile(const QString &arsiv)
{
    // A working window may hold a database the restore replaces.
    if (!Forms::closeOpenWindows()) {
        MsgBox(u"Açık olan pencereler kapatılmadan yedekler geri yüklenemez. Lütfen pencereleri kapatınız."_s,
               vb::Exclamation, u"DİKKAT"_s);
        return false;
    }
    Anim1->baslat();
    Genel_Ayarlar::KumSaatiAc();
    // Written before the restore starts, so a run that fails or breaks off is in the log too.
    Backup::appendRestoreLog(arsiv);
    Backup::RestoreResult sonuc;
    {
        // The checks of the databases report no percentage: they beat, so the picture moves
        // through them too.
        const Backup::HeartbeatScope nabiz(BackupUi::turnEventLoop);
        // The result is declared outside this block because the heartbeat must end with the block,
        // before the percentage is cleared, while the result is still needed below.
        sonuc = Backup::restoreArchive(arsiv, [this](int p) { yuzde(p); });
    }
    // The run's figure goes with it: its closing box and the next question show none.
    BackupUi::clearPercentage(Lbl_Yuzde);
    Genel_Ayarlar::KumSaatiKapat();
    Anim1->durdur();
    // Only Restored returns true. Files set aside or left out are added to its message and do not
    // make it a failure; Refused and Failed fall through to the false at the end.
    switch (sonuc.status) {
    case Backup::RestoreResult::Status::Restored: {
        // What finishing an earlier restore's undo did first comes before.
        QString metin = (sonuc.earlier.isEmpty() ? QString() : sonuc.earlier + kCrLf + kCrLf)
                        + u"YEDEKLERİN GERİYE YÜKLEME İŞLEMİ SONA ERMİŞTİR."_s;
        if (!sonuc.setAside.isEmpty()) {
            QStringList dosyalar;
            for (const QString &d : sonuc.setAside)
                dosyalar << QDir::toNativeSeparators(d);
            metin += kCrLf + kCrLf
                     + u"Geri yüklenen sınav listesinde olmayan sınavların (yedekten sonra eklenenlerin) "
                       u"dosyaları yeni sınavlara karışmasın diye şu adlarla kenara alındı:"_s
                     + kCrLf + dosyalar.join(kCrLf);
        }
        if (!sonuc.leftOut.isEmpty())
            metin +=
                kCrLf + kCrLf
                + u"Arşivdeki şu dosyalar bu programın veritabanlarından olmadığı için geri yüklenmedi:"_s
                + kCrLf + sonuc.leftOut.join(kCrLf);
        MsgBox(metin, vb::OKOnly, QString());
        return true;
    }
    case Backup::RestoreResult::Status::Refused: MsgBox(Backup::restoreFailureText(sonuc), vb::OKOnly); break;
    case Backup::RestoreResult::Status::Failed:
        MsgBox(Backup::restoreFailureText(sonuc), vb::Critical, u"DİKKAT"_s);
        break;
    }
    return false;
}

// The disk number goes up only after a piece was taken: an empty disk 2 asks for disk 2 again. The
// loop ends with the piece marked as last or with a cancel. An empty result means cancelled or not
// joined.
QString frmyedekac::disketbirlestir()
{
    const QString disket = Backup::floppyFolder();
    const QString calisma = Backup::workFolder();
    QString ilkParca;
    int parcaSayisi = 0;
    for (int i = 1;;) {
        const int cevap =
            MsgBox(u"DİSKET SÜRÜCÜNÜZE "_s + QString::number(i) + u" NOLU DİSKETİ TAKINIZ."_s + kCrLf
                       + u"YEDEKLERİ GERİ ALMAYI İPTAL İÇİN 'İPTAL' BUTONUNA BASABİLİRSİNİZ "_s,
                   vb::OKCancel, u"YEDEKLERİ GERİYE YÜKLEME"_s);
        if (cevap != vb::OK)
            return {};
        const QString parca = Backup::firstPieceOnDisk(disket);
        if (parca.isEmpty())
            continue; // no disk, or no piece on it: the same disk again
        // The last piece carries ".#" at the end of its name. The mark is cut before the piece is
        // stored, so "A.3.#" is kept as "A.3", and the number of pieces is read from that name.
        // With a single disk the first and the last piece are the same, and both values are set in
        // one pass.
        const bool son = parca.endsWith(u".#");
        const QString saklanan = son ? parca.left(parca.size() - 2) : parca;
        if (son)
            parcaSayisi = Backup::pieceCountFromName(saklanan);
        if (i == 1)
            ilkParca = saklanan;
        GenelModule::replaceFile(QDir(disket).filePath(parca), calisma + u'/' + saklanan);
        ++i;
        if (son)
            break;
    }
    QString hata;
    const QString birlesik = Backup::joinGatheredPieces(ilkParca, parcaSayisi, &hata);
    if (birlesik.isEmpty())
        MsgBox(u"DİSKETLERDEKİ YEDEK PARÇALARI BİRLEŞTİRİLEMEDİ, YEDEKLER GERİ YÜKLENMEDİ."_s + kCrLf + kCrLf
                   + hata,
               vb::Exclamation, u"YEDEKLERİ GERİYE YÜKLEME"_s);
    return birlesik;
}

void frmyedekac::cmdCikis_Click()
{
    reject();
}

// Esc, the title bar's close button and cmdCikis_Click all come through here, so this one test
// keeps the window open while a restore runs.
void frmyedekac::reject()
{
    if (!m_calisma.mayClose())
        return;
    QDialog::reject();
}
