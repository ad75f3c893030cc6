/*
 * Keeps a grid in step with the results pool: the grid is filled from the pool, and adding,
 * changing, deleting and fetching update the rows they touch instead of reloading. Each operation
 * opens the pool through its own HavuzAcik, and the editor runs before that opening. Printing and
 * fetching work on rows whose mark is "1"; marks live in the grid alone, so a reload clears them.
 * A fetch runs under m_calisma, which disables the controls through calismaDurumu and is asked
 * before the window may close.
 */
#include "national/ui/FrmYgsSonuc.h"

#include "core/ui/OkumaSirasi.h"
#include "core/ui/WindowHelpers.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/SinavBaglami.h"
#include "core/YgsSonucModule.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/RunGuard.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"
#include "national/ui/FrmTopluYgsOgrenciAl.h"
#include "national/ui/FrmYgsSonucEkleDegistir.h"
#include "national/ui/HavuzIzgarasi.h"
#include "national/ui/SonucServisiAdresi.h"
#include "national/SonucAlimi.h"
#include "national/arYGSSonucListesi.h"
#include "reports/ui/ReportPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace YgsSonucModule;

namespace {

const QString kBaslik = u"Açıklama"_s;

// The pool for one operation: opened here, closed when the guard ends.
struct HavuzAcik
{
    // True needs a successful open and a set pointer, because the callers dereference
    // gYgsSonucVeritabani right after testing ok.
    HavuzAcik() { ok = YgsSonucModule::YgsSonucAc() && gYgsSonucVeritabani; }
    // Closes on every way out of the scope, also after a failed open. A copy would close a second
    // time, hence the deleted copy operations.
    ~HavuzAcik() { YgsSonucModule::YgsSonucKapat(); }
    HavuzAcik(const HavuzAcik &) = delete;
    HavuzAcik &operator=(const HavuzAcik &) = delete;
    bool ok = false;
};

// Hands the database's own error text to VeritabaniHatasi with the routine's name and shows the
// user a general message. It reads lastError from the open pool, so call it while the HavuzAcik
// still lives; in "return havuzHatasi(...)" the call runs before the guard's destructor.
void havuzHatasi(const QString &routine)
{
    Genel_Ayarlar::VeritabaniHatasi(
        gYgsSonucVeritabani ? gYgsSonucVeritabani->lastError() : u"Havuz veritabanı açılamadı."_s, routine);
    MsgBox(u"YGS Sonuçları Veritabanına Ulaşılamadı!\r\nİşlem Yapılamadı."_s, vb::Critical, kBaslik);
}

QPushButton *dugme(QWidget *parent, const QString &name, const QString &caption)
{
    return WindowHelpers::Dugme(parent, name, caption);
}

// The limit keeps typed filter text to the given number of characters; for the key box that is 11.
QLineEdit *kutu(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

FrmYgsSonuc::FrmYgsSonuc(QWidget *owner)
    : QDialog(owner)
{
    // The order matters near the end: signals are connected and m_calisma is set up before the
    // first YgsSonucListele.
    setObjectName(u"FrmYgsSonuc"_s);
    setWindowTitle(u"YGS Sonuçları"_s);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Label1 = new QLabel(u"Süz : "_s, this);
    Label1->setObjectName(u"Label1"_s);
    TxtTcKimlikNo = kutu(this, u"TxtTcKimlikNo"_s, 11);
    TxtAdi = kutu(this, u"TxtAdi"_s, 30);
    TxtSoyadi = kutu(this, u"TxtSoyadi"_s, 30);
    TxtTcKimlikNo->setPlaceholderText(u"T.C.Kimlik No"_s);
    TxtAdi->setPlaceholderText(u"Adı"_s);
    TxtSoyadi->setPlaceholderText(u"Soyadı"_s);
    // A screen reader reads each filter box by what it filters.
    for (QLineEdit *e : {TxtTcKimlikNo, TxtAdi, TxtSoyadi})
        e->setAccessibleName(u"Süz: "_s + e->placeholderText());

    SpPuan = new SpreadGrid(this);
    SpPuan->setObjectName(u"SpPuan"_s);
    SpPuan->setAccessibleName(u"YGS Sonuçları"_s);
    havuzIzgarasiKur(SpPuan);

    CmdIsaret = dugme(this, u"CmdIsaret"_s, u"Tümü İşaretli"_s);
    CmdYGSGetir = dugme(this, u"CmdYGSGetir"_s, u"Internetten YGS Sonuçlarını Al"_s);
    CmdEkle = dugme(this, u"CmdEkle"_s, u"Öğrenci Ekle"_s);
    CmdDegistir = dugme(this, u"CmdDegistir"_s, u"Öğrenci Değiştir"_s);
    CmdSil = dugme(this, u"CmdSil"_s, u"Öğrenci Sil"_s);
    CmdTopluBilgi = dugme(this, u"CmdTopluBilgi"_s, u"Toplu Öğrenci Bilgisi Al"_s);
    cmdYazdir = dugme(this, u"cmdYazdir"_s, u"Yazdır"_s);
    cmdCikis = dugme(this, u"cmdCikis"_s, u"Çıkış"_s);

    auto *top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(TxtTcKimlikNo);
    top->addWidget(TxtAdi);
    top->addWidget(TxtSoyadi);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b :
         {CmdIsaret, CmdYGSGetir, CmdEkle, CmdDegistir, CmdSil, CmdTopluBilgi, cmdYazdir, cmdCikis})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SpPuan, 1);
    layout->addLayout(buttons);
    setFixedSize(1200, 620);
    KorvenModule::FormuOrtala(this);
    setTabOrder(TxtTcKimlikNo, TxtAdi);
    setTabOrder(TxtAdi, TxtSoyadi);
    setTabOrder(TxtSoyadi, SpPuan);

    // Every change of a filter text queries the pool again and rebuilds the grid, so marks set
    // before typing are lost.
    for (QLineEdit *e : {TxtTcKimlikNo, TxtAdi, TxtSoyadi})
        connect(e, &QLineEdit::textChanged, this, [this] { YgsSonucListele(); });
    connect(SpPuan, &SpreadGrid::ButtonClicked, this, [this](int row, int col, int) {
        // The tick box flips itself; an appended row's empty mark counts as unmarked.
        if (row >= 1 && col == kIsaret && SpPuan->GetText(row, kIsaret).isEmpty())
            SpPuan->SetText(row, kIsaret, u"1"_s);
    });
    // Clicks on headers, below row or column 1, are ignored. YgsSonucDegistir takes the active
    // row, not the row passed to this handler.
    connect(SpPuan, &SpreadGrid::DblClick, this, [this](int row, int col) {
        if (row >= 1 && col >= 1)
            YgsSonucDegistir();
    });
    connect(CmdIsaret, &QPushButton::clicked, this, &FrmYgsSonuc::CmdIsaret_Click);
    connect(CmdYGSGetir, &QPushButton::clicked, this, &FrmYgsSonuc::InternettenYgsGetir);
    connect(CmdEkle, &QPushButton::clicked, this, &FrmYgsSonuc::YgsSonucEkle);
    connect(CmdDegistir, &QPushButton::clicked, this, &FrmYgsSonuc::YgsSonucDegistir);
    connect(CmdSil, &QPushButton::clicked, this, &FrmYgsSonuc::YgsSonucSil);
    connect(CmdTopluBilgi, &QPushButton::clicked, this, &FrmYgsSonuc::CmdTopluBilgi_Click);
    connect(cmdYazdir, &QPushButton::clicked, this, &FrmYgsSonuc::cmdYazdir_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::close);
    // The passwords in kOsymSifre and the pool belong to the active exam's year (a change during
    // a fetch reloads the list when the fetch ends).
    m_calisma.followActiveExam(this);

    YgsSonucListele();
    // A reader finds every button before the rows of the pool.
    OkumaSirasi::sonaAl(SpPuan);
}

// Writes columns from the key onward and leaves the mark alone, so cells[0] is ignored here.
// Column c takes cells[c - 1]: the key in column 2 comes from index 1.
void FrmYgsSonuc::satiriYaz(int row, const HavuzSatiri &cells)
{
    for (int c = kTcKimlikNo; c <= kSutunSayisi; ++c)
        SpPuan->SetText(row, c, cells.value(c - 1));
}

// Reads a whole row including its mark, which makes index 0 the mark and keeps the layout that
// satiriYaz and the report expect.
HavuzSatiri FrmYgsSonuc::satiriOku(int row) const
{
    HavuzSatiri cells;
    for (int c = 1; c <= kSutunSayisi; ++c)
        cells << SpPuan->GetText(row, c);
    return cells;
}

// Empties the grid first, so a pool that won't open or a failed query leaves no outdated rows on
// screen. Rows come back unmarked and locked except for the mark.
void FrmYgsSonuc::YgsSonucListele()
{
    SpPuan->SetMaxRows(0);
    // Declared before the exam's database, so C++ destroys it after that one: the pool is still
    // open while the exam is released.
    HavuzAcik havuz;
    if (!havuz.ok) {
        havuzHatasi(u"YgsSonucListele"_s);
        return;
    }
    const std::unique_ptr<Db> exam = aktifSinavOku();
    bool ok = true;
    // Qualified because the member function of the same name would hide the module's function.
    const QList<HavuzSatiri> rows = YgsSonucModule::YgsSonucListele(
        *gYgsSonucVeritabani, {TxtTcKimlikNo->text(), TxtAdi->text(), TxtSoyadi->text()}, exam.get(), &ok);
    if (!ok) {
        havuzHatasi(u"YgsSonucListele"_s);
        return;
    }
    SpPuan->SetMaxRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        SpPuan->SetCheckCell(r + 1, kIsaret);
        SpPuan->SetText(r + 1, kIsaret, u"0"_s);
        satiriYaz(r + 1, rows[r]);
        for (int c = kTcKimlikNo; c <= kSutunSayisi; ++c)
            SpPuan->SetLock(r + 1, c, true);
    }
}

// Reads the grid row, lets satirDoldur overlay the pool record and writes the result back, so a
// cell that satirDoldur leaves alone keeps its shown value. The mark isn't rewritten, so a marked
// row stays marked during a fetch. Without a record it returns false and the row stays unchanged.
bool FrmYgsSonuc::satiriYenile(Db &pool, Db *exam, const QString &key, int row)
{
    const std::optional<DbRow> rec = kayitBul(pool, key);
    if (!rec)
        return false;
    HavuzSatiri cells = satiriOku(row);
    satirDoldur(cells, *rec, exam);
    satiriYaz(row, cells);
    return true;
}

// The key has to be in the editor before Yukle, and Yukle has to run before the editor is shown.
// ATcKimlikNo is cleared first so that an answer from an earlier call can't be taken for this one.
QString FrmYgsSonuc::editoruAc(const QString &key)
{
    UTcKimlikNo = key;
    ATcKimlikNo.clear();
    FrmYgsSonucEkleDegistir editor(this);
    editor.GTcKimlikNo = UTcKimlikNo;
    editor.Yukle();
    showModal(&editor);
    ATcKimlikNo = editor.ATcKimlikNo;
    return ATcKimlikNo;
}

// Adds a record through the editor and appends it to the grid without a reload, which keeps the
// other rows' marks. The new row goes to the end whatever the filters say; the next reload applies
// them.
void FrmYgsSonuc::YgsSonucEkle()
{
    if (!YazmaYetkisiVar(this))
        return;
    UTcKimlikNo.clear();
    const QString key = editoruAc(QString());
    if (key.isEmpty())
        return;
    HavuzAcik havuz;
    if (!havuz.ok)
        return havuzHatasi(u"YgsSonucEkle"_s);
    // The record is read back from the pool, so the row shows what was stored; if none is found,
    // no row is added.
    const std::optional<DbRow> rec = kayitBul(*gYgsSonucVeritabani, key);
    if (!rec)
        return;
    const std::unique_ptr<Db> exam = aktifSinavOku();
    // With 12 rows shown the new one is row 13; the grid has to grow before its cells are written.
    const int row = SpPuan->MaxRows() + 1;
    SpPuan->SetMaxRows(row);
    SpPuan->SetCheckCell(row, kIsaret);
    SpPuan->SetText(row, kIsaret, QString());
    HavuzSatiri cells = yeniSatir(*rec, exam.get());
    satiriYaz(row, cells);
    for (int c = kTcKimlikNo; c <= kSutunSayisi; ++c)
        SpPuan->SetLock(row, c, true);
    SpPuan->SetActiveCell(row, kTcKimlikNo);
}

// Edits the active row's record. The row is looked up again by the key the editor returns, not by
// the old one, so a changed key still finds its record. An empty answer leaves the row as it was.
void FrmYgsSonuc::YgsSonucDegistir()
{
    const int row = SpPuan->ActiveRow();
    if (row < 1 || row > SpPuan->MaxRows())
        return;
    const QString key = editoruAc(SpPuan->GetText(row, kTcKimlikNo));
    if (key.isEmpty())
        return;
    HavuzAcik havuz;
    if (!havuz.ok)
        return havuzHatasi(u"YgsSonucDegistir"_s);
    const std::unique_ptr<Db> exam = aktifSinavOku();
    satiriYenile(*gYgsSonucVeritabani, exam.get(), key, row);
}

// Deletes the active row's record after a question that names the student and defaults to No. The
// grid row goes after the pool has confirmed the deletion, so a failure leaves the student
// visible.
void FrmYgsSonuc::YgsSonucSil()
{
    if (!YazmaYetkisiVar(this))
        return;
    const int row = SpPuan->ActiveRow();
    if (row < 1 || row > SpPuan->MaxRows())
        return;
    const QString tc = SpPuan->GetText(row, kTcKimlikNo);
    const QString text =
        u"T.C.Kimlik No : "_s + tc + u"\r\nAdı                : "_s + SpPuan->GetText(row, kAdi)
        + u"\r\nSoyadi           : "_s + SpPuan->GetText(row, kSoyadi)
        + u"\r\n\r\nÖğrencinin YGS Sonuç Bilgileri Silinecek!\r\nİşleme Devam Etmek İstiyor musunuz?"_s;
    if (MsgBox(text, vb::Question | vb::YesNo | vb::DefaultButton2, kBaslik) != vb::Yes)
        return;
    {
        HavuzAcik havuz;
        if (!havuz.ok)
            return havuzHatasi(u"YgsSonucSil"_s);
        if (!kayitSil(*gYgsSonucVeritabani, tc))
            return havuzHatasi(u"YgsSonucSil"_s);
    }
    SpPuan->DeleteRows(row, 1);
    // The same row number is kept if it still exists, otherwise the last row is taken: of 5 rows,
    // deleting row 5 activates row 4, while deleting row 2 activates the row that moved up to 2.
    if (SpPuan->MaxRows() >= 1)
        SpPuan->SetActiveCell(qMin(row, SpPuan->MaxRows()), kTcKimlikNo);
}

// sIsaretDurumu is the value about to be written, not the one last written. It starts as "1", so
// the first click marks the rows, then the value turns to "0" and the caption changes with it.
void FrmYgsSonuc::CmdIsaret_Click()
{
    if (SpPuan->MaxRows() < 1)
        return;
    for (int r = 1; r <= SpPuan->MaxRows(); ++r)
        SpPuan->SetText(r, kIsaret, sIsaretDurumu);
    sIsaretDurumu = sIsaretDurumu == u"1" ? u"0"_s : u"1"_s;
    CmdIsaret->setText(sIsaretDurumu == u"1" ? u"Tümü İşaretli"_s : u"Tümü İşaretsiz"_s);
}

// Compares with "1" exactly, so the empty mark of an appended row counts as unmarked, just like
// "0".
QList<HavuzSatiri> FrmYgsSonuc::isaretliSatirlar() const
{
    QList<HavuzSatiri> rows;
    for (int r = 1; r <= SpPuan->MaxRows(); ++r)
        if (SpPuan->GetText(r, kIsaret) == u"1")
            rows << satiriOku(r);
    return rows;
}

void FrmYgsSonuc::cmdYazdir_Click()
{
    if (SpPuan->MaxRows() < 1)
        return;
    const QList<HavuzSatiri> rows = isaretliSatirlar();
    if (rows.isEmpty()) {
        MsgBox(u"İşaretli Öğrenci Bilgisi Bulunamadı!\r\nYazdırma İşlemi Yapılamadı."_s, vb::Critical,
               kBaslik);
        return;
    }
    // Ownership of the report moves to the viewer with the unique_ptr.
    ReportViewer::showModal(std::make_unique<arYGSSonucListesi>(rows), this);
}

void FrmYgsSonuc::CmdTopluBilgi_Click()
{
    FrmTopluYgsOgrenciAl dialog(this);
    showModal(&dialog);
    // Reloads however the dialog ended, because the transfer in it may have written to the pool
    // before it was closed.
    YgsSonucListele();
}

// Checks run from cheap to costly: permission, marked rows, service address, the user's consent,
// then the run itself. The active row is remembered at the start because the fetch moves it from
// student to student.
void FrmYgsSonuc::InternettenYgsGetir()
{
    if (!YazmaYetkisiVar(this))
        return;
    const int activeRow = SpPuan->ActiveRow();
    int count = 0;
    for (int r = 1; r <= SpPuan->MaxRows(); ++r)
        if (SpPuan->GetText(r, kIsaret) == u"1")
            ++count;
    if (count == 0) {
        MsgBox(u"İşaretli Öğrenci Bilgisi Bulunamadı!\r\nInternetten YGS Sonuçları Alınamadı."_s,
               vb::Critical, kBaslik);
        return;
    }
    // Without the service's address every student would fail on his own: one box, before the run.
    if (!sonucServisiHazir(this))
        return;
    if (MsgBox(u"İşaretli "_s + QString::number(count)
                   + u" Öğrencinin YGS Sonuçları Internetten Alınacak.\r\nİşleme Devam Edilsin mi?"_s,
               vb::Question | vb::YesNo | vb::DefaultButton2, kBaslik)
        != vb::Yes)
        return;
    // The run shows no box per student: it can be stopped, and one box at its end counts what
    // was taken and what was not, and why.
    RunGuard::Scope calisma(m_calisma);
    // Without a granted scope nothing is fetched. The scope lasts to the end of the method, so the
    // summary box still falls within the run.
    if (!calisma)
        return;
    // Row numbers and keys are gathered before the fetch, so the rows must not shift while it
    // runs; the disabled controls keep the user from adding, deleting or filtering meanwhile.
    QList<AlinacakSatir> satirlar;
    for (int r = 1; r <= SpPuan->MaxRows(); ++r)
        if (SpPuan->GetText(r, kIsaret) == u"1")
            satirlar.append({r, SpPuan->GetText(r, kTcKimlikNo)});
    AlimSonucu sonuc;
    {
        HavuzAcik havuz;
        if (!havuz.ok)
            return havuzHatasi(u"InternettenYgsGetir"_s);
        Db &pool = *gYgsSonucVeritabani;
        const std::unique_ptr<Db> exam = aktifSinavOku();
        IslemIlerlemesi ilerleme;
        // The callback activates the row and rewrites it from the pool record. It captures local
        // objects by reference, so it is valid just for the duration of this call.
        sonuc = SonuclariAl(pool, exam.get(), satirlar, ilerleme, [&](int r, const QString &tc) {
            SpPuan->SetActiveCell(r, kTcKimlikNo);
            satiriYenile(pool, exam.get(), tc, r);
        });
    }
    // An active row of 0, or one beyond the grid's end, is not restored.
    if (activeRow >= 1 && activeRow <= SpPuan->MaxRows())
        SpPuan->SetActiveCell(activeRow, kTcKimlikNo);
    // The information icon needs a run that was not stopped, with nothing failed and nothing
    // skipped. One failure among ten students is enough for the exclamation icon.
    const bool hepsi = !sonuc.durduruldu && sonuc.alinamayan == 0 && sonuc.atlanan == 0;
    MsgBox(AlimOzeti(sonuc), hepsi ? vb::Information : vb::Exclamation, kBaslik);
}

// Called by m_calisma with true to disable the controls and false to enable them. The exit button
// is among them; Escape and the window's close button bypass it, which is why reject and
// closeEvent ask mayClose themselves.
void FrmYgsSonuc::calismaDurumu(bool calisiyor)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{TxtTcKimlikNo, TxtAdi, TxtSoyadi, SpPuan, CmdIsaret, CmdYGSGetir,
                                          CmdEkle, CmdDegistir, CmdSil, CmdTopluBilgi, cmdYazdir, cmdCikis})
        w->setEnabled(!calisiyor);
}

// Escape in a QDialog ends here without a close event, so this path needs its own test.
void FrmYgsSonuc::reject()
{
    if (m_calisma.mayClose())
        QDialog::reject();
}

void FrmYgsSonuc::closeEvent(QCloseEvent *event)
{
    if (m_calisma.mayClose(event))
        QDialog::closeEvent(event);
}
