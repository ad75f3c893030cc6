/*
 * Collects candidate students in SpPuan from one of two sources and hands the whole grid to the
 * results pool in a single transfer. On the first tab an exam row leads to its classes and the
 * ticked classes to their students; on the second tab the classes come from the linked program's
 * data directory. Both paths end in OgrencileriGoster, so YgsHavuzunaAktar reads the same grid
 * layout whichever source filled it. The pool is the global gYgsSonucVeritabani, opened through
 * HavuzAcik for one operation at a time. The visibility of ChkPuanAktar remembers which source was
 * listed last.
 */
#include "national/ui/FrmTopluYgsOgrenciAl.h"

#include "core/ui/WindowHelpers.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/YgsSonucModule.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"
#include "national/TopluAlim.h"
#include "national/ui/HavuzIzgarasi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace YgsSonucModule;

namespace {

const QString kBaslik = u"Açıklama"_s;

// Columns of the exam list.
enum SinavSutunu {
    // Grid columns count from 1. kSinavSutunSayisi equals the last column's number, so a new
    // column has to raise it and also needs an entry in the header array of the constructor.
    kSinavKod = 1,
    kSinavAd = 2,
    kSinavTarih = 3,
    kSinavTur = 4,
    kSinavID = 5,
    kSinavYili = 6,
    kSinavSutunSayisi = 6
};
// Columns of the course program's class grid.
enum KurumSinifSutunu { kKurumTik = 1, kKurumSinif = 2, kKurumSutunSayisi = 2 };

QPushButton *dugme(QWidget *parent, const QString &name, const QString &caption)
{
    return WindowHelpers::Dugme(parent, name, caption);
}

// Holds the pool open for one scope: the constructor opens it, the destructor closes it on every
// way out, early returns included. Code that uses gYgsSonucVeritabani has to stay inside that
// scope and test ok first. Copying is deleted because a second copy would close the pool once
// more.
struct HavuzAcik
{
    // Both parts are needed: the open call must report success and the global pointer must be set,
    // since callers dereference it as soon as ok is true.
    HavuzAcik() { ok = YgsSonucModule::YgsSonucAc() && gYgsSonucVeritabani; }
    // Runs whether or not the opening succeeded; ok is not consulted here.
    ~HavuzAcik() { YgsSonucModule::YgsSonucKapat(); }
    HavuzAcik(const HavuzAcik &) = delete;
    HavuzAcik &operator=(const HavuzAcik &) = delete;
    bool ok = false;
};

} // namespace

FrmTopluYgsOgrenciAl::FrmTopluYgsOgrenciAl(QWidget *owner)
    : QDialog(owner)
{
    // Widgets are built first, signals connected next and data loaded last, because the loading
    // methods write to grids and labels of both pages. The widgets have Qt parents, which delete
    // them, so the raw pointer members own nothing.
    setObjectName(u"FrmTopluYgsOgrenciAl"_s);
    setWindowTitle(u"Toplu YGS Sonuçları İçin Öğrenci Al"_s);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    auto *sayfa1 = new QWidget(SSTab1);
    SpSinavlar = new SpreadGrid(sayfa1);
    SpSinavlar->setObjectName(u"SpSinavlar"_s);
    SpSinavlar->setAccessibleName(u"Sınavlar"_s);
    SpSinavlar->SetMaxCols(kSinavSutunSayisi);
    const QString sb[] = {u"Sınav Kodu"_s, u"Sınav Adı"_s,     u"Sınav Tarihi"_s,
                          u"Sınav Türü"_s, u"Gizli SınavID"_s, u"Gizli Sınav Yılı"_s};
    // The array counts from 0 and the grid from 1, so column 6 takes sb[5].
    for (int c = 1; c <= kSinavSutunSayisi; ++c)
        SpSinavlar->SetHeaderText(1, c, sb[c - 1]);
    // The exam's ID travels in a hidden column: SinavlariYukle writes it as text, and
    // SinavSiniflari and SinavOgrencileri read it back to open the exam's database.
    SpSinavlar->SetColHidden(kSinavID, true);
    SpSinavlar->SetColHidden(kSinavYili, true);
    SpSinavlar->SetColWidth(kSinavAd, 24);
    SpSinavlar->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    SpSinavlar->SetGridLock(true);

    SpSinif = new SpreadGrid(sayfa1);
    SpSinif->setObjectName(u"SpSinif"_s);
    SpSinif->setAccessibleName(u"Sınıflar"_s);
    SinifListesi::IzgaraKolonlari(*SpSinif->sheet(), u"Sınıf"_s, u"Sadece Sinif"_s, u"Sadece Şube"_s);
    SpSinif->SetColWidth(SinifListesi::SutunTik, 3);
    CmdGoster = dugme(sayfa1, u"CmdGoster"_s, u"Öğrencileri Göster"_s);
    picSelectAllSinif = dugme(sayfa1, u"picSelectAllSinif"_s, u"Tümünü Seç"_s);
    picSelectNoneSinif = dugme(sayfa1, u"picSelectNoneSinif"_s, u"Hiçbirini Seçme"_s);
    auto *l1 = new QHBoxLayout(sayfa1);
    l1->addWidget(SpSinavlar, 3);
    auto *sag = new QVBoxLayout;
    sag->addWidget(SpSinif, 1);
    auto *secim = new QHBoxLayout;
    secim->addWidget(picSelectAllSinif);
    secim->addWidget(picSelectNoneSinif);
    sag->addLayout(secim);
    sag->addWidget(CmdGoster);
    l1->addLayout(sag, 1);
    SSTab1->addTab(sayfa1, u"Sınavlardan Öğrenci Al"_s);

    auto *sayfa2 = new QWidget(SSTab1);
    SpDrsSinif = new SpreadGrid(sayfa2);
    SpDrsSinif->setObjectName(u"SpDrsSinif"_s);
    SpDrsSinif->setAccessibleName(u"Sınıflar"_s);
    SpDrsSinif->SetMaxCols(kKurumSutunSayisi);
    SpDrsSinif->SetHeaderText(1, kKurumTik, u" "_s);
    SpDrsSinif->SetHeaderText(1, kKurumSinif, u"Sınıf"_s);
    CmdVoskelOgrenciGoster = dugme(sayfa2, u"CmdVoskelOgrenciGoster"_s, u"Öğrencileri Göster"_s);
    PicSelectDrsAll = dugme(sayfa2, u"PicSelectDrsAll"_s, u"Tümünü Seç"_s);
    PicSelectDrsNone = dugme(sayfa2, u"PicSelectDrsNone"_s, u"Hiçbirini Seçme"_s);
    LblUyari = new QLabel(sayfa2);
    LblUyari->setObjectName(u"LblUyari"_s);
    LblUyari->setWordWrap(true);
    LblUyari->setText(
        u"          Öğrencileri bağlantılı Zenta programlarından almak için 'Ana Menü' - 'Sınav "
        "Ayarları' programındaki Öğrenci getirme şeklini, 'Öğrencileri belirtilen dizindeki "
        "datadan getir' olarak seçiniz. "_s);
    auto *l2 = new QHBoxLayout(sayfa2);
    l2->addWidget(SpDrsSinif, 1);
    auto *sag2 = new QVBoxLayout;
    sag2->addWidget(LblUyari, 1);
    auto *secim2 = new QHBoxLayout;
    secim2->addWidget(PicSelectDrsAll);
    secim2->addWidget(PicSelectDrsNone);
    sag2->addLayout(secim2);
    sag2->addWidget(CmdVoskelOgrenciGoster);
    l2->addLayout(sag2, 2);
    SSTab1->addTab(sayfa2, u"Bağlantılı Programdan Öğrenci Al"_s);

    SpPuan = new SpreadGrid(this);
    SpPuan->setObjectName(u"SpPuan"_s);
    SpPuan->setAccessibleName(u"Öğrenciler"_s);
    havuzIzgarasiKur(SpPuan);

    CmdIsaret = dugme(this, u"CmdIsaret"_s, u"Tümü İşaretli"_s);
    CmdYGSGetir = dugme(this, u"CmdYGSGetir"_s, u"Öğrencileri YGS Havuzuna Aktar"_s);
    ChkPuanAktar = new QCheckBox(u"Doğru ve Yanlış Sayıları İle Puanları da Aktar."_s, this);
    ChkPuanAktar->setObjectName(u"ChkPuanAktar"_s);
    ChkPuanAktar->setChecked(true);
    // Starts checked but hidden. YgsHavuzunaAktar ignores the check while the box is hidden, so
    // scores are offered just for a list that came from the linked program.
    ChkPuanAktar->setVisible(false);
    cmdCikis = dugme(this, u"cmdCikis"_s, u"Çıkış"_s);
    auto *alt = new QHBoxLayout;
    alt->addWidget(CmdIsaret);
    alt->addWidget(CmdYGSGetir);
    alt->addWidget(ChkPuanAktar);
    alt->addStretch();
    alt->addWidget(cmdCikis);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 2);
    layout->addWidget(SpPuan, 3);
    layout->addLayout(alt);
    setFixedSize(1200, 680);
    KorvenModule::FormuOrtala(this);

    // Moving to another exam row reloads its classes. A new row below 1 is no exam, and the lists
    // then stay as they are.
    connect(SpSinavlar, &SpreadGrid::LeaveRow, this, [this](int, int newRow) {
        if (newRow >= 1)
            SinavSiniflari(newRow);
    });
    connect(picSelectAllSinif, &QPushButton::clicked, this, [this] { SiniflariIsaretle(SpSinif, true); });
    connect(picSelectNoneSinif, &QPushButton::clicked, this, [this] { SiniflariIsaretle(SpSinif, false); });
    connect(PicSelectDrsAll, &QPushButton::clicked, this, [this] { SiniflariIsaretle(SpDrsSinif, true); });
    connect(PicSelectDrsNone, &QPushButton::clicked, this, [this] { SiniflariIsaretle(SpDrsSinif, false); });
    // isHidden reports the label's own hidden state, whereas isVisible would also depend on its
    // parents being shown. KurumProgramiSiniflari hides the label in fetch mode 1, so the button
    // does nothing while the notice stands.
    connect(CmdVoskelOgrenciGoster, &QPushButton::clicked, this, [this] {
        if (LblUyari->isHidden())
            KurumProgramiOgrencileri();
    });
    // SinavOgrencileri reads the ID from the active row without checking it, so the range is
    // tested here; an empty exam list stops at this point.
    connect(CmdGoster, &QPushButton::clicked, this, [this] {
        if (SpSinavlar->ActiveRow() >= 1 && SpSinavlar->ActiveRow() <= SpSinavlar->MaxRows())
            SinavOgrencileri();
    });
    connect(CmdIsaret, &QPushButton::clicked, this, &FrmTopluYgsOgrenciAl::CmdIsaret_Click);
    connect(CmdYGSGetir, &QPushButton::clicked, this, [this] {
        if (SpPuan->MaxRows() >= 1)
            YgsHavuzunaAktar();
    });
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::close);

    // SinavlariYukle fills the exam list alone. The first exam's classes are then loaded by a
    // direct call, so the page opens with a class list that matches the active row.
    SinavlariYukle();
    if (SpSinavlar->MaxRows() >= 1) {
        SpSinavlar->SetActiveCell(1, kSinavKod);
        SinavSiniflari(1);
    }
    KurumProgramiSiniflari();
}

void FrmTopluYgsOgrenciAl::SinavlariYukle()
{
    // Emptied before anything can fail, so a missing database or a failed query leaves no exams of
    // an earlier load behind.
    SpSinavlar->SetMaxRows(0);
    if (!gAnaVeritabani)
        return;
    bool ok = true;
    const QList<SinavSatiri> exams = yilinSinavlari(*gAnaVeritabani, gYil, &ok);
    if (!ok) {
        // Reported, and the program goes on with an empty list.
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(*gAnaVeritabani, u"frmSinavSecim.SinavlariYukle"_s),
               vb::Critical, kBaslik);
        return;
    }
    SpSinavlar->SetMaxRows(int(exams.size()));
    for (int r = 0; r < exams.size(); ++r) {
        const SinavSatiri &s = exams[r];
        SpSinavlar->SetText(r + 1, kSinavKod, s.kod);
        SpSinavlar->SetText(r + 1, kSinavAd, s.ad);
        SpSinavlar->SetText(r + 1, kSinavTarih, s.tarih);
        SpSinavlar->SetText(r + 1, kSinavTur, s.tur);
        SpSinavlar->SetText(r + 1, kSinavID, QString::number(s.sinavID));
    }
}

// Shows the classes of the exam in the given row. The student grid is cleared as well, because its
// rows belong to the exam selected before; if the exam's database can't be opened, both grids stay
// empty.
void FrmTopluYgsOgrenciAl::SinavSiniflari(int row)
{
    SpSinif->SetMaxRows(0);
    SpPuan->SetMaxRows(0);
    const int id = int(Val(SpSinavlar->GetText(row, kSinavID)));
    const std::unique_ptr<Db> exam = KorvenModule::SinavMDBOku(id, gYil);
    if (!exam)
        return;
    SinifListesi::IzgarayaYaz(*SpSinif->sheet(), sinavSiniflari(*exam), u"1"_s);
}

void FrmTopluYgsOgrenciAl::SiniflariIsaretle(SpreadGrid *grid, bool on)
{
    for (int r = 1; r <= grid->MaxRows(); ++r)
        grid->SetText(r, kKurumTik, on ? u"1"_s : u"0"_s); // the tick of both class grids
}

// Lists the students of the ticked classes of the active exam. It needs two databases at once: the
// exam's for the students and the pool's to compare them with.
void FrmTopluYgsOgrenciAl::SinavOgrencileri()
{
    SpPuan->SetMaxRows(0);
    const int id = int(Val(SpSinavlar->GetText(SpSinavlar->ActiveRow(), kSinavID)));
    const std::unique_ptr<Db> exam = KorvenModule::SinavMDBOku(id, gYil);
    if (!exam)
        return;
    const QList<SinifListesi::Sinif> classes = SinifListesi::Secili(*SpSinif->sheet());
    QList<HavuzSatiri> rows;
    // Starts false so that a pool that did not open takes the same error branch as a failed query.
    // The message then uses a fixed text, because in that case the exam's database has no error to
    // report.
    bool ok = false;
    {
        HavuzAcik havuz;
        if (havuz.ok)
            rows = sinavOgrencileri(*exam, *gYgsSonucVeritabani, classes, &ok);
        if (!ok) {
            MsgBox(Genel_Ayarlar::VeritabaniHatasi(havuz.ok ? exam->lastError() : u"Havuz açılamadı."_s,
                                                   u"SinavOgrencileri"_s),
                   vb::Critical, kBaslik);
        }
    }
    OgrencileriGoster(rows);
    ChkPuanAktar->setVisible(false);
}

// Shared end of both student sources. Row r of the list goes to grid row r + 1 and cell c - 1 to
// column c, so rows[0].value(0), the mark, lands in row 1, column 1. QList::value gives an empty
// string past the end, so a short row leaves blank cells instead of failing.
void FrmTopluYgsOgrenciAl::OgrencileriGoster(const QList<HavuzSatiri> &rows)
{
    SpPuan->SetMaxRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        SpPuan->SetCheckCell(r + 1, kIsaret);
        for (int c = 1; c <= kSutunSayisi; ++c)
            SpPuan->SetText(r + 1, c, rows[r].value(c - 1));
        for (int c = kTcKimlikNo; c <= kSutunSayisi; ++c)
            SpPuan->SetLock(r + 1, c, true);
    }
    // An empty list has no row 1 to activate.
    if (!rows.isEmpty())
        SpPuan->SetActiveCell(1, kTcKimlikNo);
}

// Fills the linked program's class list when gOgrencilerGetirmeSekli is 1. In other modes the list
// stays empty and LblUyari explains which setting to choose; the label's state also blocks the
// show button.
void FrmTopluYgsOgrenciAl::KurumProgramiSiniflari()
{
    SpDrsSinif->SetMaxRows(0);
    LblUyari->setVisible(gOgrencilerGetirmeSekli != 1);
    if (gOgrencilerGetirmeSekli != 1)
        return;
    bool ok = true;
    QString hata;
    const QStringList siniflar = kurumProgramiSiniflari(gKurumDataYolu, &ok, &hata);
    if (!ok) {
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(hata, u"KurumProgramiSiniflari"_s), vb::Critical, kBaslik);
        return;
    }
    SpDrsSinif->SetMaxRows(int(siniflar.size()));
    for (int r = 0; r < siniflar.size(); ++r) {
        SpDrsSinif->SetCheckCell(r + 1, kKurumTik);
        // Classes start ticked, so showing the students without touching the list asks for the
        // whole set.
        SpDrsSinif->SetText(r + 1, kKurumTik, u"1"_s);
        SpDrsSinif->SetText(r + 1, kKurumSinif, siniflar[r]);
        SpDrsSinif->SetLock(r + 1, kKurumSinif, true);
    }
}

// Lists the students of the ticked classes of the linked program. The score box is hidden first
// and shown again at the end, so leaving early because of the mode keeps scores out of a later
// transfer.
void FrmTopluYgsOgrenciAl::KurumProgramiOgrencileri()
{
    SpPuan->SetMaxRows(0);
    ChkPuanAktar->setVisible(false);
    if (gOgrencilerGetirmeSekli != 1)
        return;
    QStringList siniflar;
    for (int r = 1; r <= SpDrsSinif->MaxRows(); ++r)
        if (SpDrsSinif->GetText(r, kKurumTik) == u"1")
            siniflar << SpDrsSinif->GetText(r, kKurumSinif);
    QList<HavuzSatiri> rows;
    {
        HavuzAcik havuz;
        // Both values are preset for the case that the pool does not open: the query is then
        // skipped, ok stays false and the box shows the preset text.
        bool ok = false;
        QString hata = u"Havuz açılamadı."_s;
        if (havuz.ok)
            rows = kurumProgramiOgrencileri(gKurumDataYolu, *gYgsSonucVeritabani, siniflar, &ok, &hata);
        if (!ok)
            MsgBox(Genel_Ayarlar::VeritabaniHatasi(hata, u"KurumProgramiOgrencileri"_s), vb::Critical,
                   kBaslik);
    }
    OgrencileriGoster(rows);
    ChkPuanAktar->setVisible(true);
}

// sIsaretDurumu holds the value the next click will write, and the caption announces it. It starts
// as "1": the first click marks all rows and switches to "0", the second unmarks them and switches
// back.
void FrmTopluYgsOgrenciAl::CmdIsaret_Click()
{
    if (SpPuan->MaxRows() < 1)
        return;
    for (int r = 1; r <= SpPuan->MaxRows(); ++r)
        SpPuan->SetText(r, kIsaret, sIsaretDurumu);
    sIsaretDurumu = sIsaretDurumu == u"1" ? u"0"_s : u"1"_s;
    CmdIsaret->setText(sIsaretDurumu == u"1" ? u"Tümü İşaretli"_s : u"Tümü İşaretsiz"_s);
}

// Sends the grid to the pool after a permission check and a question whose default button is No.
// The grid is the source, so ticks the user changed by hand count.
void FrmTopluYgsOgrenciAl::YgsHavuzunaAktar()
{
    if (!YazmaYetkisiVar(this))
        return;
    // Two conditions, because the box keeps its check while hidden: after an exam's students are
    // listed it is still checked, yet withScores has to be false.
    const bool withScores = !ChkPuanAktar->isHidden() && ChkPuanAktar->isChecked();
    const QString soru = withScores
                             ? u"İşaretli Öğrencilere Doğru ve Yanlış Sayıları İle Puanları da Aktarılacak!"_s
                             : u"İşaretli Öğrenciler Aktarılacak!"_s;
    if (MsgBox(soru + u"\r\nİşleme Devam Etmek İstiyor musunuz?"_s,
               vb::Question | vb::YesNo | vb::DefaultButton2, kBaslik)
        != vb::Yes)
        return;
    // Rows are passed on with their mark in cell 0, unmarked ones included; nothing is filtered
    // here.
    QList<HavuzSatiri> rows;
    for (int r = 1; r <= SpPuan->MaxRows(); ++r) {
        HavuzSatiri row;
        for (int c = 1; c <= kSutunSayisi; ++c)
            row << SpPuan->GetText(r, c);
        rows << row;
    }
    AktarimSonucu s;
    {
        // The inner scope closes the pool before the result box waits for the user.
        HavuzAcik havuz;
        if (!havuz.ok) {
            MsgBox(u"YGS Sonuçları Veritabanına Ulaşılamadı!\r\nAktarma İşlemi Yapılamadı."_s, vb::Critical,
                   kBaslik);
            return;
        }
        // The qualification is required: inside this class the plain name finds the member
        // function, which takes no arguments.
        s = YgsSonucModule::YgsHavuzunaAktar(*gYgsSonucVeritabani, rows, withScores);
    }
    if (!s.ok) {
        // A row number above 0 means the failure belongs to one student, whose key is then put
        // before the reason. With 0 the reason stands alone.
        const QString satir =
            s.hataliSatir > 0 ? u"T.C.Kimlik No : "_s + s.hataliAnahtar + u"\r\n"_s : QString();
        MsgBox(satir + s.neden + u"\r\n\r\nHiçbir Öğrencinin Bilgisi Aktarılmadı."_s, vb::Critical, kBaslik);
        return;
    }
    MsgBox(YgsSonucModule::AktarimMesaji(s), vb::Information, kBaslik);
}
