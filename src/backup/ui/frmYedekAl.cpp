/*
 * Drives the backup dialog: an access word unlocks it, and a slot button then writes a backup to a
 * disk folder or, in pieces, to floppies. kaydet is the single way into a run: it prepares the
 * work folder, lets harddiskyedek make the archive and, for floppies, lets disketyedek split and
 * write it. Steps that fail leave their text in m_hata, which kaydet shows once the window is
 * usable again. The run works in the window's own thread and turns the event loop as it goes, so
 * m_calisma keeps a second run from starting and the window from closing meanwhile.
 */
#include "backup/ui/frmYedekAl.h"

#include "backup/BackupFiles.h"
#include "backup/BackupRun.h"
#include "backup/Heartbeat.h"
#include "backup/ZipFiles.h"
#include "backup/ui/BackupUi.h"
#include "backup/ui/YedekAnimasyonu.h"
#include "core/GenelModule.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"

#include <QApplication>
#include <QDir>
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

#include <optional>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

const QString kCrLf = u"\r\n"_s;

// The entry at index i captions the button of slot i + 1, so the order here must match the slot
// numbers.
const QVector<BackupUi::SlotCaption> kSlotCaptions = {
    {u"1. &Pazartesi Yedeği"_s, u"Pazartesi Yedeği"_s}, {u"2. &Salı Yedeği"_s, u"Salı Yedeği"_s},
    {u"3. Ça&rşamba Yedeği"_s, u"Çarşamba Yedeği"_s},   {u"4. P&erşembe Yedeği"_s, u"Perşembe Yedeği"_s},
    {u"5. &Cuma Yedeği"_s, u"Cuma Yedeği"_s},           {u"6. C&umartesi Yedeği"_s, u"Cumartesi Yedeği"_s},
    {u"7. &Pazar Yedeği"_s, u"Pazar Yedeği"_s},         {u"8. &Dönem Sonu Yedeği"_s, u"Dönem Sonu Yedeği"_s},
    {u"9. &Yıl Sonu Yedeği"_s, u"Yıl Sonu yedeği"_s},
};

} // namespace

frmYedekAl::frmYedekAl(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmYedekAl"_s);
    setWindowTitle(u"Bilgilerin Yedeklenmesi"_s);

    BackupUi::WindowTexts metinler;
    metinler.heading = u"BİLGİLERİN YEDEKLENMESİ"_s;
    metinler.mediumFrame = u"fraOrtam"_s;
    metinler.disk = u"Diske Yedek Al"_s;
    metinler.diskTip = u"Bilgileri Diske Yedekleme"_s;
    metinler.floppy = u"Diskete Yedek Al"_s;
    metinler.floppyTip = u"Bilgileri Diskete Yedekleme"_s;
    metinler.slotFrame = u"fraYedekler"_s;
    metinler.slotCaptions = kSlotCaptions;
    // The object is passed twice: as the dialog to build into and as the WindowParts to fill. The
    // inherited pointers, such as cmdYedekAl and Picture2, are set by this call, so the
    // connections below have to follow it.
    BackupUi::buildWindow(this, *this, metinler, [this](QFrame *cerceve) {
        fraListe = named(new QGroupBox(u"Yedeklenmiş Bilgiler"_s, cerceve), u"fraListe"_s);
        vaSpread1 = named(new SpreadGrid(fraListe), u"vaSpread1"_s);
        BackupUi::setUpArchiveGrid(vaSpread1, true);
        auto *liste = new QVBoxLayout(fraListe);
        liste->addWidget(vaSpread1);
        return BackupUi::ListPart{fraListe, nullptr};
    });
    // Second names for two frames that buildWindow created; no new widgets are made.
    fraOrtam = mediumFrame;
    fraYedekler = slotFrame;

    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    for (int i = 0; i < int(cmdYedekAl.size()); ++i)
        connect(cmdYedekAl[i], &QPushButton::clicked, this, [this, i] { cmdYedekAl_Click(i); });
    for (int i = 0; i < int(Picture2.size()); ++i)
        connect(Picture2[i], &QToolButton::clicked, this, [this, i] { Picture2_Click(i); });
    connect(cmdCikis, &QPushButton::clicked, this, &frmYedekAl::cmdCikis_Click);
    connect(Command1, &QPushButton::clicked, this, &frmYedekAl::Command1_Click);
    // The handlers call setChecked themselves. That emits toggled but not clicked, so connecting
    // to clicked keeps them from setting each other off.
    connect(Option2, &QRadioButton::clicked, this, &frmYedekAl::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &frmYedekAl::Option3_Click);
    // Despite its name the slot runs only when Enter is pressed, not at each key.
    connect(txtSifre, &QLineEdit::returnPressed, this, &frmYedekAl::txtSifre_KeyPress);
    connect(vaSpread1, &SpreadGrid::Change, this, &frmYedekAl::vaSpread1_Change);

    Form_Load();
}

// Puts the window into its locked state: slot buttons, medium choice, path row and archive list
// stay disabled until txtSifre_KeyPress accepts the word. The exit button is left alone, so the
// window can be closed without it.
void frmYedekAl::Form_Load()
{
    KorvenModule::FormuOrtala(this);
    // The backup folder is created first, because its path is shown and its archives are listed
    // further down.
    GenelModule::KlasorOlustur(Backup::backupFolder());
    for (QPushButton *b : std::as_const(cmdYedekAl))
        b->setEnabled(false);
    fraOrtam->setEnabled(false);
    Fra_Path->setEnabled(false);
    Txt_Path->setText(Backup::backupFolder());
    vaSpread1->setEnabled(false);
    Label4->setText(Backup::freeSpaceText(Backup::GetDiskSpaceFree(gProgramYolu)));
    Yedek_Goster();
    txtSifre->setFocus();
}

void frmYedekAl::listele(const QString &folder)
{
    BackupUi::fillArchiveGrid(vaSpread1, Backup::listArchives(folder, Backup::backupListPatterns()));
}

void frmYedekAl::Yedek_Goster()
{
    listele(Backup::backupFolder());
    // Releases the name column again, which Option3_Click locks while a floppy is listed.
    vaSpread1->SetLock(-1, BackupUi::kDosyaAdi, false);
}

void frmYedekAl::txtSifre_KeyPress()
{
    if (!Backup::accessWordMatches(txtSifre->text())) {
        // The answer is not looked at: either button leads to an emptied box and another try.
        MsgBox(u"Lütfen Şifrenizi Yeniden Giriniz!"_s, vb::YesNo | vb::Exclamation, u"ZENTA"_s);
        QApplication::beep();
        txtSifre->clear();
        return;
    }
    // kaydet tests this flag itself, so the lock does not rest on the disabled buttons alone.
    // Nothing here sets it back, so the word is asked once per window.
    m_acik = true;
    txtSifre->setEnabled(false);
    txtSifre->setFocusPolicy(Qt::NoFocus);
    Fra_Path->setEnabled(Option2->isChecked());
    fraOrtam->setEnabled(true);
    // The floppy choice is offered only where a floppy folder is known.
    Option3->setEnabled(!Backup::floppyFolder().isEmpty());
    vaSpread1->setEnabled(true);
    Label4->hide();
    for (QPushButton *b : std::as_const(cmdYedekAl))
        b->setEnabled(true);
    // todaysSlot counts from 1 and the vector from 0, so slot 3 is cmdYedekAl[2]. The buttons are
    // enabled before this, since a disabled widget cannot take the focus.
    cmdYedekAl[Backup::todaysSlot() - 1]->setFocus();
    Label2->hide();
    txtSifre->hide();
}

void frmYedekAl::Option2_Click()
{
    // Picture2_Click and Option3_Click also call this slot directly, without a click on the radio
    // button, so it has to be checked here.
    Option2->setChecked(true);
    Txt_Path->setText(Backup::backupFolder());
    Fra_Path->setEnabled(true);
    Yedek_Goster();
}

void frmYedekAl::Option3_Click()
{
    const QString disket = Backup::floppyFolder();
    // Without a floppy folder the choice falls back to the disk, which resets the path and the
    // list as well.
    if (disket.isEmpty()) {
        Option2_Click();
        return;
    }
    Genel_Ayarlar::KumSaati kumSaati;
    Option3->setChecked(true);
    Txt_Path->setText(disket);
    Fra_Path->setEnabled(false);
    // The list is emptied so that it does not go on showing the archives of another folder under
    // the floppy's path.
    if (!QFileInfo(disket).isDir()) {
        MsgBox(u"Disket Sürücünüzü Kontrol ediniz."_s, vb::Exclamation, u"Dikkat"_s);
        vaSpread1->SetMaxRows(0);
        Option2->setFocus();
        return;
    }
    listele(disket);
    // The names in the list are the backup folder's to change, not the floppy's.
    vaSpread1->SetLock(-1, BackupUi::kDosyaAdi, true);
}

void frmYedekAl::Picture2_Click(int index)
{
    // The pictures act as shortcuts for the radio buttons, so they obey the same lock: nothing
    // happens until the access word has enabled fraOrtam.
    if (!fraOrtam->isEnabled())
        return;
    if (index == 0 && Option3->isEnabled())
        Option3_Click();
    else if (index != 0)
        Option2_Click();
}

void frmYedekAl::Command1_Click()
{
    const QString klasor = INFRA::KlasorSec(this, u"YEDEKLENECEK DİZİNİNİ SEÇİNİZ"_s);
    // An empty result leaves the path as it was.
    if (!klasor.isEmpty())
        Txt_Path->setText(klasor.trimmed());
}

// Renames the archive file after its name was edited in the list. The cell's tag holds the name
// the file has on disk, while the text is what the user typed.
void frmYedekAl::vaSpread1_Change(int row, int col)
{
    if (col != BackupUi::kDosyaAdi || row < 1)
        return;
    const QString eski = vaSpread1->GetTag(row, BackupUi::kDosyaAdi).trimmed();
    const QString yeni = vaSpread1->GetText(row, BackupUi::kDosyaAdi).trimmed();
    // A row without a tag has no file behind it to rename.
    if (eski.isEmpty())
        return;
    QString hata;
    switch (Backup::renameArchive(Backup::backupFolder(), eski, yeni, &hata)) {
    case Backup::RenameResult::Unchanged: return;
    // The tag has to follow the new name, or the next edit of this row would look for a file that
    // is gone.
    case Backup::RenameResult::Renamed: vaSpread1->SetTag(row, BackupUi::kDosyaAdi, yeni); return;
    case Backup::RenameResult::NameTaken:
        MsgBox(u"BU DOSYA ADI ZATEN VAR!! LÜTFEN YENİ BİR DOSYA ADI VERİNİZ"_s, vb::Exclamation);
        break;
    case Backup::RenameResult::Refused:
        MsgBox(u"GEÇERSİZ DOSYA ADI!! LÜTFEN YENİ BİR DOSYA ADI VERİNİZ"_s, vb::Exclamation);
        break;
    case Backup::RenameResult::Failed:
        Genel_Ayarlar::HataGoster(0, hata, u"vaspread1_editmode"_s, true);
        break;
    }
    // Reached only by the cases that break out of the switch: the rename did not happen, so the
    // cell goes back to the name in its tag.
    vaSpread1->SetText(row, BackupUi::kDosyaAdi, eski);
}

void frmYedekAl::cmdYedekAl_Click(int index)
{
    kaydet(index + 1);
}

void frmYedekAl::yuzde(int percent)
{
    // For 40 the label reads "40%". It appears with the first reported figure and is cleared by
    // kaydet at the end of the run.
    Lbl_Yuzde->setText(QString::number(percent) + u'%');
    Lbl_Yuzde->show();
    BackupUi::turnEventLoop();
}

bool frmYedekAl::tempdirkontrol()
{
    QString hata;
    if (Backup::prepareWorkFolder(&hata))
        return true;
    m_hata = Backup::notTakenText(u"Yedeğin çalışma klasörü hazırlanamadı: "_s + hata);
    return false;
}

// Runs one whole backup into slot n, from 1 to kSlotCount. What it closes, disables or starts is
// restored before any result is shown, and there is no early return in between, so success and
// failure share the same clean-up.
void frmYedekAl::kaydet(int n)
{
    // A run does not start while another one is going on, nor before the access word.
    if (!m_acik || n < 1 || n > Backup::kSlotCount)
        return;
    RunGuard::Scope calisma(m_calisma);
    if (!calisma)
        return;
    Anim1->baslat();
    // The copies and checks of the databases report no percentage: they beat, so the picture
    // moves through them too.
    std::optional<Backup::HeartbeatScope> nabiz(std::in_place, BackupUi::turnEventLoop);
    Genel_Ayarlar::KumSaatiAc();
    KorvenModule::CloseSabitMDB();
    cmdCikis->setEnabled(false);
    Frm_Main->setEnabled(false);
    // Both members outlive a run, so what an earlier one left behind must not reach this run's
    // messages.
    m_disarida.clear();
    m_hata.clear();
    const QStringList eksik = Backup::missingExamFiles();
    // The && skips the archive when the work folder could not be prepared; m_hata then already
    // says why.
    bool yapildi = tempdirkontrol() && harddiskyedek(n);
    // The floppies are written from the archive that harddiskyedek has just left in the work
    // folder, so this step can only come second.
    if (yapildi && Option3->isChecked())
        yapildi = disketyedek();
    Yedek_Goster();
    BackupUi::clearPercentage(Lbl_Yuzde);
    cmdCikis->setEnabled(true);
    Frm_Main->setEnabled(true);
    KorvenModule::OpenSabitMDB();
    Genel_Ayarlar::KumSaatiKapat();
    // The heartbeat, the picture and the run are ended by hand here rather than at the end of the
    // function, so none of them is still going while a closing box waits for an answer.
    nabiz.reset();
    Anim1->durdur();
    calisma.end();

    // A run that made no backup ends with the one box that says so, why, and what to do (or the
    // floppy's own box, already shown); never with the closing box of a backup made.
    if (!yapildi) {
        // m_hata is empty when the floppy steps failed or were cancelled, since those show their
        // own boxes.
        if (!m_hata.isEmpty())
            MsgBox(m_hata, vb::Exclamation, u"DİKKAT"_s);
        return;
    }
    QString metin = u"BİLGİLERİN YEDEKLENMESİ SONA ERMİŞTİR."_s;
    if (!m_disarida.isEmpty()) {
        QStringList dosyalar;
        for (const QString &d : std::as_const(m_disarida))
            dosyalar << QDir::toNativeSeparators(d);
        metin += kCrLf + kCrLf + u"Bu programın veritabanlarından olmadığı için yedeğe alınmayan dosyalar:"_s
                 + kCrLf + dosyalar.join(kCrLf);
    }
    if (!eksik.isEmpty()) {
        QStringList dosyalar;
        for (const QString &d : eksik)
            dosyalar << QDir::toNativeSeparators(d);
        metin += kCrLf + kCrLf
                 + u"Sınav listesindeki şu sınavların dosyası olmadığı için yedekte bu sınavlar yok (hiç "
                   u"açılmamış bir sınavın dosyası henüz oluşmamıştır):"_s
                 + kCrLf + dosyalar.join(kCrLf);
    }
    MsgBox(metin, vb::Information, QString());
}

// Makes the archive for slot n in the work folder and, unless floppies are chosen, places it in
// the target folder. Returns false with the reason in m_hata.
bool frmYedekAl::harddiskyedek(int n)
{
    // Kept in a member because disketyedek needs the same name to find the archive and to name its
    // pieces.
    m_arsivAdi = Backup::archiveName(n);
    Backup::appendBackupLog(n);
    // A folder the archive cannot go into is told before anything is copied.
    const QString hedef = Txt_Path->text().trimmed();
    if (!Option3->isChecked()) {
        // An empty text means the folder can be used, so m_hata serves as both the test and the
        // message.
        m_hata = Backup::targetFolderFault(hedef);
        if (!m_hata.isEmpty())
            return false;
    }
    QString arsiv;
    QString hata;
    switch (Backup::makeArchive(
        n, &arsiv, &hata, [this](int p) { yuzde(p); }, &m_disarida)) {
    case Backup::ArchiveStatus::Made: break;
    case Backup::ArchiveStatus::SnapshotFailed:
    case Backup::ArchiveStatus::Unrestorable:
        // The text says that no backup was taken, which file stopped it and why, and that the
        // slot keeps its earlier archive.
        m_hata = hata;
        Backup::emptyWorkFolder();
        return false;
    case Backup::ArchiveStatus::ZipFailed:
        // Here hata holds only the cause, so it is wrapped in the "not taken" text; in the cases
        // above it is already the full message.
        m_hata = Backup::notTakenText(u"Arşiv yazılamadı: "_s + hata);
        Backup::emptyWorkFolder();
        return false;
    }
    if (Option3->isChecked())
        return true; // the floppy pieces are cut from the archive in the work folder
    // The result is stored first because the work folder is emptied whether or not the archive
    // could be placed.
    const bool yerlesti = Backup::placeArchive(arsiv, hedef, &m_hata);
    Backup::emptyWorkFolder();
    return yerlesti;
}

// Repeats one step for floppy i until it succeeds or the user cancels. Each attempt starts with an
// empty error text, and i serves only the message.
bool frmYedekAl::diskAdimi(int i, const std::function<bool(QString *)> &adim)
{
    for (;;) {
        QString hata;
        if (adim(&hata))
            return true;
        const int cevap =
            MsgBox(QString::number(i) + u" Nolu Yedek Disketini Yazarken Hata Oluştu !"_s + kCrLf + kCrLf
                       + u"Lütfen başka bir disket takınız..."_s + kCrLf + u"Hata : "_s + hata,
                   vb::OKCancel);
        if (cevap != vb::OK)
            return false;
    }
}

bool frmYedekAl::disketyedek()
{
    const QString disket = Backup::floppyFolder();
    QString hata;
    const int k = Backup::splitFile(Backup::workFolder() + u'/' + m_arsivAdi, Backup::kPieceSize, &hata);
    // A count below 1 means there are no pieces to write, so the run ends before any floppy is
    // asked for.
    if (k < 1) {
        MsgBox(u"Yedeğin disketler için hazırlanmasında hata oluşmuştur."_s + kCrLf + kCrLf
                   + u"Bir süre sonra tekrar deneyiniz..."_s,
               vb::OKOnly);
        return false;
    }
    // Floppies are numbered from 1: with k = 3 the user is asked for numbers 1, 2 and 3, each time
    // with the total of 3.
    for (int i = 1; i <= k; ++i) {
        const int cevap =
            MsgBox(u"Lütfen "_s + QString::number(i) + u" nolu disketi takıp Enter tuşuna basınız."_s + kCrLf
                       + u"Toplam Disket Sayısı: "_s + QString::number(k),
                   vb::OKCancel);
        if (cevap != vb::OK) {
            MsgBox(u"Diskete Yedekleme İptal Edildi."_s, vb::OKOnly);
            return false;
        }
        // The || keeps the order: the piece is written only after the old ones were cleared, and
        // cancelling either step ends the whole floppy backup.
        if (!diskAdimi(i, [&](QString *e) { return Backup::clearFloppyPieces(disket, e); })
            || !diskAdimi(
                i, [&](QString *e) { return Backup::writeFloppyPiece(m_arsivAdi, i, k, disket, e); })) {
            MsgBox(u"Diskete Yedekleme İptal Edildi."_s, vb::OKOnly);
            return false;
        }
    }
    // The pieces are read from the work folder until the last floppy is written, so it is emptied
    // only after the loop.
    Backup::emptyWorkFolder();
    return true;
}

void frmYedekAl::cmdCikis_Click()
{
    reject();
}

// Escape, the title bar's close button and cmdCikis all arrive here, so this one check keeps the
// window open in every case while a run is going.
void frmYedekAl::reject()
{
    if (!m_calisma.mayClose())
        return;
    QDialog::reject();
}
