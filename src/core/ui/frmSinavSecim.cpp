/*
 * Lists the exams of a year and lets the user activate, add or delete one. YillariYukle() fills
 * the year box and then SinavlariYukle() fills the grid, which also happens when another year is
 * chosen. The actions find their exam through the hidden ID column of the active row. Closing runs
 * through cmdTamam_Click() or cmdIptal_Click(), and m_bitti marks that one of them has already
 * decided. The globals gYil and gSinavID carry the context shared with the rest of the program.
 */
#include "core/ui/frmSinavSecim.h"

#include "core/Db.h"
#include "core/ExamCatalog.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ProgramEnd.h"
#include "core/YgsSonucModule.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SinavDegisimi.h"
#include "core/ui/frmSinavEkle.h"
#include "core/ui/YazmaYetkisi.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// Columns of the exam list.
enum SinavSutunu {
    // The numbers count from 1, as SetText() and GetText() take them, and their order must match
    // basliklar and hucreler. The ID comes last, so its number also serves as the column count.
    kSinavKodu = 1,
    kSinavAdi = 2,
    kSinavTarihi = 3,
    kSinavTuru = 4,
    kSinavIDSutunu = 5 /* hidden */
};
} // namespace

// gYil is remembered before anything here can change it, so that cmdIptal_Click() can put it back.
frmSinavSecim::frmSinavSecim(QWidget *parent)
    : QDialog(parent)
    , m_acilisYili(gYil)
{
    setObjectName(QStringLiteral("frmSinavSecim"));
    KorvenModule::AcikZemin(this);
    setWindowTitle(QStringLiteral("Sınav Seçim Ekranı"));

    auto *lblBaslik = new QLabel(QStringLiteral("Sınav Seçimi"), this);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setStyleSheet(QStringLiteral("color: #14365e; font: bold 14pt;"));
    auto *lblYil = new QLabel(QStringLiteral("Yıl Seçimi :"), this);
    lblYil->setObjectName(QStringLiteral("lblYil"));
    cmbYil = new QComboBox(this);
    cmbYil->setObjectName(QStringLiteral("cmbYil"));
    cmbYil->setMinimumWidth(140);
    WindowHelpers::etiketle(lblYil, cmbYil);

    sprSinavlar = new SpreadGrid(this);
    sprSinavlar->setObjectName(QStringLiteral("sprSinavlar"));
    sprSinavlar->setAccessibleName(QStringLiteral("Sınavlar"));
    sprSinavlar->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    sprSinavlar->SetMaxCols(kSinavIDSutunu);
    const QStringList basliklar = {QStringLiteral("Sınav Kodu"), QStringLiteral("Sınav Adı"),
                                   QStringLiteral("Sınav Tarihi"), QStringLiteral("Sınav Türü"),
                                   QStringLiteral("Gizli SınavID")};
    // Row 0 holds the headings; the exams start at row 1.
    for (int c = 1; c <= basliklar.size(); ++c)
        sprSinavlar->SetText(0, c, basliklar[c - 1]);
    sprSinavlar->SetColHidden(kSinavIDSutunu, true);
    sprSinavlar->setSelectionMode(QAbstractItemView::SingleSelection);
    sprSinavlar->verticalHeader()->setDefaultSectionSize(22);
    // Header sections count from 0, unlike the enum: section 1 is the exam name, which takes the
    // spare width, and the widths for 0, 2 and 3 below belong to code, date and type.
    sprSinavlar->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    sprSinavlar->setColumnWidth(0, 80);
    sprSinavlar->setColumnWidth(2, 100);
    sprSinavlar->setColumnWidth(3, 80);
    sprSinavlar->setMinimumSize(520, 260);

    cmdSinavEkle = new QPushButton(QStringLiteral("Yeni Sınav"), this);
    cmdSinavEkle->setObjectName(QStringLiteral("cmdSinavEkle"));
    cmdSinavSil = new QPushButton(QStringLiteral("Sınavı Sil"), this);
    cmdSinavSil->setObjectName(QStringLiteral("cmdSinavSil"));
    cmdTamam = new QPushButton(QStringLiteral("Tamam"), this);
    cmdTamam->setObjectName(QStringLiteral("cmdTamam"));
    cmdIptal = new QPushButton(QStringLiteral("İptal"), this);
    cmdIptal->setObjectName(QStringLiteral("cmdIptal"));
    // Enter is handled by eventFilter() according to the focused widget, so no button may claim it
    // as the dialog's default.
    for (QPushButton *b : {cmdSinavEkle, cmdSinavSil, cmdTamam, cmdIptal})
        b->setAutoDefault(false);

    auto *ust = new QHBoxLayout;
    ust->addWidget(lblYil);
    ust->addWidget(cmbYil);
    ust->addStretch(1);
    auto *alt = new QHBoxLayout;
    alt->addWidget(cmdSinavEkle);
    alt->addWidget(cmdSinavSil);
    alt->addStretch(1);
    alt->addWidget(cmdTamam);
    alt->addWidget(cmdIptal);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(18, 14, 18, 14);
    v->addWidget(lblBaslik);
    v->addLayout(ust);
    v->addWidget(sprSinavlar, 1);
    v->addLayout(alt);

    connect(cmbYil, &QComboBox::currentIndexChanged, this, &frmSinavSecim::cmbYil_Click);
    connect(cmdTamam, &QPushButton::clicked, this, &frmSinavSecim::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &frmSinavSecim::cmdIptal_Click);
    connect(cmdSinavEkle, &QPushButton::clicked, this, &frmSinavSecim::cmdSinavEkle_Click);
    connect(cmdSinavSil, &QPushButton::clicked, this, &frmSinavSecim::cmdSinavSil_Click);
    // A double click on the heading row, row 0, must not accept the dialog.
    connect(sprSinavlar, &SpreadGrid::DblClick, this, [this](int satir, int) {
        if (satir >= 1)
            cmdTamam_Click();
    });
    // Insert and Delete act anywhere in the dialog, once per key press.
    auto *ekle = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    ekle->setAutoRepeat(false);
    connect(ekle, &QShortcut::activated, this, &frmSinavSecim::cmdSinavEkle_Click);
    auto *sil = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    sil->setAutoRepeat(false);
    connect(sil, &QShortcut::activated, this, &frmSinavSecim::cmdSinavSil_Click);
    cmbYil->installEventFilter(this);
    sprSinavlar->installEventFilter(this);

    YillariYukle();
    // Keyboard first: Enter picks the exam of the active row at once.
    sprSinavlar->setFocus();
}

frmSinavSecim::~frmSinavSecim() = default;

void frmSinavSecim::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    KorvenModule::FormuOrtala(this);
}

// Returns 0 when no year is selected, a value that cmdTamam_Click() refuses.
int frmSinavSecim::seciliYil() const
{
    return cmbYil->currentIndex() < 0 ? 0 : cmbYil->currentData().toInt();
}

// Returns 0 when no exam row is active. This covers the heading row and an empty list, where
// MaxRows() is 0 and every row number lies beyond it. Callers take 0 as no selection.
int frmSinavSecim::aktifSatirSinavID() const
{
    const int satir = sprSinavlar->ActiveRow();
    if (satir < 1 || satir > sprSinavlar->MaxRows())
        return 0;
    return int(Val(sprSinavlar->GetText(satir, kSinavIDSutunu)));
}

void frmSinavSecim::YillariYukle()
{
    // Without the blocker, filling the box would fire currentIndexChanged and load the exams in
    // between. The direct call at the end loads them once for the final selection.
    const QSignalBlocker engel(cmbYil);
    cmbYil->clear();
    QList<int> yillar;
    if (gAnaVeritabani)
        yillar = ExamCatalog::yillar(*gAnaVeritabani, gKurumID);
    // The list keeps its items sorted by their text.
    QList<std::pair<QString, int>> ogeler;
    for (int y : std::as_const(yillar))
        ogeler.append({ExamCatalog::yilMetni(y), y});
    // Pairs compare by text first and by year number only when the texts are equal.
    std::sort(ogeler.begin(), ogeler.end());
    for (const auto &[metin, yil] : std::as_const(ogeler))
        cmbYil->addItem(metin, yil);
    // Selects the last entry in text order. cmdSinavEkle_Click() may move the selection
    // afterwards.
    if (cmbYil->count() > 0)
        cmbYil->setCurrentIndex(cmbYil->count() - 1);
    // Called even when there are no years, so that the grid is emptied.
    SinavlariYukle();
}

void frmSinavSecim::cmbYil_Click()
{
    SinavlariYukle();
}

void frmSinavSecim::SinavlariYukle()
{
    // The rows go first, so an early return or a failed query leaves an empty grid and not the
    // exams of the year shown before.
    sprSinavlar->SetMaxRows(0);
    if (!gAnaVeritabani || cmbYil->currentIndex() < 0)
        return;
    const QList<ExamCatalog::Exam> sinavlar = ExamCatalog::yilinSinavlari(*gAnaVeritabani, seciliYil());
    // An empty list can also mean a year without exams, so the database state is what tells a
    // failure.
    if (!gAnaVeritabani->ok()) {
        const QString tag = QStringLiteral("frmSinavSecim.SinavlariYukle");
        Genel_Ayarlar::VeritabaniHatasiGoster(*gAnaVeritabani, tag, false);
        return;
    }
    sprSinavlar->SetMaxRows(int(sinavlar.size()));
    // Rows count from 1 and the list from 0: the first exam, index 0, goes to row 1, and its fifth
    // text, the ID, goes to column 5.
    for (int r = 1; r <= sinavlar.size(); ++r) {
        const ExamCatalog::Exam &s = sinavlar[r - 1];
        const QStringList hucreler = {s.kod, s.ad, formatDate(s.tarih), ExamCatalog::turAdi(s.turu),
                                      QString::number(s.sinavID)};
        for (int c = 1; c <= hucreler.size(); ++c)
            sprSinavlar->SetText(r, c, hucreler[c - 1]);
    }
    // An active first row lets Enter in the grid pick an exam without any arrow key.
    if (!sinavlar.isEmpty())
        sprSinavlar->SetActiveCell(1, kSinavKodu);
}

// Activates the exam of the active row. The dialog closes only once the switch has succeeded.
void frmSinavSecim::cmdTamam_Click()
{
    if (cmbYil->currentIndex() < 0 || seciliYil() == 0) {
        MsgBox(QStringLiteral("Lütfen geçerli bir yıl seçiniz!"), vb::Critical, QStringLiteral("DİKKAT"));
        return;
    }
    const int sinavID = aktifSatirSinavID();
    if (sinavID == 0) {
        MsgBox(QStringLiteral("Lütfen geçerli bir sınav seçiniz!"), vb::Critical, QStringLiteral("DİKKAT"));
        return;
    }
    // The windows with unsaved edits are asked first; a Cancel there, or a failed activation
    // (reported), leaves the context as it was and the chooser open.
    if (!SinavDegisimi::etkinSinaviDegistir(sinavID))
        return;
    KorvenModule::LoadSabitler();
    QString hata;
    // The exam is already switched at this point, so a failure here is reported but no longer
    // keeps the dialog open.
    if (!YgsSonucModule::YgsSonucDosyaHazirla(&hata) && !hata.isEmpty())
        Genel_Ayarlar::HataGoster(0, hata, QStringLiteral("YgsSonucDosyaHazirla"), true);
    m_bitti = true;
    accept();
}

void frmSinavSecim::cmdIptal_Click()
{
    // Set before anything closes, so that a reject() arriving meanwhile does nothing.
    m_bitti = true;
    if (gSinavID == 0 && !m_sinavsizDevam) {
        ProgramEnd();
        QDialog::reject();
        return;
    }
    // A new exam of another year moved gYil; the active exam's year comes back.
    gYil = m_acilisYili;
    // The base version is named explicitly; a plain reject() would come to the override below,
    // which does nothing once m_bitti is set, and the dialog would stay open.
    QDialog::reject();
}

// Escape and the window's close button arrive here and are treated like İptal, including the
// possible end of the program.
void frmSinavSecim::reject()
{
    if (!m_bitti)
        cmdIptal_Click();
}

void frmSinavSecim::cmdSinavEkle_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    {
        // The inner block destroys the dialog before the lists are loaded again.
        frmSinavEkle ekle(this);
        showModal(&ekle);
    }
    // The dialog's result is not examined; the lists are reloaded after a cancel too.
    YillariYukle();
    // YillariYukle() has selected the last year, but the new exam may belong to another. If the
    // index changes, the signal loads that year's exams; if it is the same, they are already
    // loaded. A year missing from the box gives -1 and leaves the selection alone.
    if (gYil != 0) {
        const int i = cmbYil->findData(gYil);
        if (i >= 0)
            cmbYil->setCurrentIndex(i);
    }
    sprSinavlar->setFocus();
}

void frmSinavSecim::cmdSinavSil_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    const int sinavID = aktifSatirSinavID();
    if (sinavID <= 0 || !gAnaVeritabani)
        return;
    // The active exam is refused before the question is asked.
    if (sinavID == gSinavID) {
        MsgBox(QStringLiteral("Aktif sınavı silemezsiniz."), vb::Information, QStringLiteral("DİKKAT"));
        return;
    }
    // Date and name come from the same active row as the ID, so the question names the exam that
    // will be deleted.
    const int satir = sprSinavlar->ActiveRow();
    const QString tarih = sprSinavlar->GetText(satir, kSinavTarihi);
    const QString ad = sprSinavlar->GetText(satir, kSinavAdi);
    if (MsgBox(tarih + QStringLiteral(" tarihli ") + ad + QStringLiteral(" sınavını silmek istiyor musunuz?"),
               vb::YesNo | vb::DefaultButton1 | vb::Information, QStringLiteral("DİKKAT"))
        != vb::Yes)
        return;
    // The path depends on the year as well as the ID; the grid holds only exams of the selected
    // year, so seciliYil() fits the row.
    const QString dosya = KorvenModule::SinavMDBYolu(sinavID, seciliYil());
    switch (ExamCatalog::sinavSil(*gAnaVeritabani, sinavID, gSinavID, dosya)) {
    case ExamCatalog::SilmeSonucu::DosyaTasinamadi:
        MsgBox(ExamCatalog::dosyaTasinamadiMetni(dosya), vb::Critical, QStringLiteral("DİKKAT"));
        break;
    case ExamCatalog::SilmeSonucu::Hata: {
        const QString tag = QStringLiteral("frmSinavSecim.cmdSinavSil_Click");
        Genel_Ayarlar::VeritabaniHatasiGoster(*gAnaVeritabani, tag);
        break;
    }
    default: break;
    }
    // Reloaded after a failure as well, so the grid shows what the database now holds.
    SinavlariYukle();
}

// Enter leads from the year box to the grid, and from the grid it accepts the active exam.
// Returning true keeps the widget from handling the same key again.
bool frmSinavSecim::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(event)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (watched == cmbYil) {
                sprSinavlar->setFocus();
                return true;
            }
            if (watched == sprSinavlar) {
                cmdTamam_Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
