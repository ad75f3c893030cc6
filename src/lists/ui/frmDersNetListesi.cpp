/*
 * Turns the ticked subjects and classes into net lists and shows them as reports in a modal
 * preview. Both list makers hand a computation to calistir, which opens the exam database, checks
 * the results and runs the computation under one progress window. The computation fills the unseen
 * grid SpSonuc, from which the reports and the chart are then built. The check also fills
 * m_sonuclar, which travels on to the preview. The run guard m_calisma stops a second run, holds
 * back closing, and switches the controls through calismaDurumu; yukle refills the window for an
 * exam.
 */
#include "lists/ui/frmDersNetListesi.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/SpreadModel.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "lists/arDersNetAnaliziSinif.h"
#include "lists/arDersNetleri.h"
#include "reports/ui/BasariGrafigiCizimi.h"
#include "reports/ui/ReportPreview.h"
#include "core/ui/IslemIlerlemesi.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using NetListeleri::ListeTuru;
using WindowHelpers::named;

namespace {

const QString kAciklama = u"Açıklama"_s;

// Columns of the subject grid.
enum DersSutunu { DersSec = 1, DersAd = 2, DersID = 3, DersSoruSayisi = 4 };

// Used for both grids, so their tick pictures line up the same way; the stretch keeps the pair at
// the left edge.
void resimSirasi(QVBoxLayout *l, const WindowHelpers::TikResimleri &r)
{
    // Created without a parent, because addLayout below makes the outer layout its owner.
    auto *h = new QHBoxLayout;
    h->addWidget(r.hepsi);
    h->addWidget(r.hicbiri);
    h->addStretch();
    l->addLayout(h);
}

} // namespace

frmDersNetListesi::frmDersNetListesi(QWidget *parent)
    : QDialog(parent)
    , SpSonuc(std::make_unique<SpreadModel>())
    , rastgele(QRandomGenerator::global()->generate())
{
    setObjectName(u"frmDersNetListesi"_s);
    setWindowTitle(u"Ders Bazında Net Listeleri"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Ders Bazında Net Listeleri"_s);

    auto *fraDers = named(new QGroupBox(this), u"fraDers"_s);
    SpDers = named(new SpreadGrid(fraDers), u"SpDers"_s);
    SpDers->setAccessibleName(u"Test / Ders Seçimi"_s);
    SpDers->SetMaxCols(DersSoruSayisi);
    SpDers->SetMaxRows(0);
    // Here db holds headings, not a database. Column numbers start at 1 and the array at 0, so the
    // tick column takes the empty db[0] and column 4 takes db[3], "Soru Sayısı". Row 0 is the
    // heading row.
    const QString db[] = {QString(), u"Ders Adı"_s, u"DersID"_s, u"Soru Sayısı"_s};
    for (int c = DersSec; c <= DersSoruSayisi; ++c)
        SpDers->SetText(0, c, db[c - 1]);
    // The grid has no rows yet, so check boxes and locks are set through row -1 for the column as
    // a whole and hold for rows that DersListesiniYukle adds later.
    SpDers->SetCheckCell(-1, DersSec);
    SpDers->SetLock(-1, DersAd, true);
    SpDers->SetLock(-1, DersSoruSayisi, true);
    // Hidden from the user but still needed: seciliDersler reads the subject's id back from this
    // column.
    SpDers->SetColHidden(DersID, true);
    SpDers->SetColWidth(DersSec, 3);
    SpDers->SetColWidth(DersAd, 24);
    SpDers->SetColWidth(DersSoruSayisi, 10);
    const auto dersResimleri =
        WindowHelpers::TikResimleriEkle(fraDers, SpDers, DersSec, u"picSelectAll"_s, u"picSelectNone"_s,
                                        u"Tüm dersleri işaretle"_s, u"Hiçbir dersi işaretleme"_s);
    picSelectAll = dersResimleri.hepsi;
    picSelectNone = dersResimleri.hicbiri;
    ColumnFit::readable(SpDers);
    // A subject's name takes the room the other columns leave and wraps where even that is too
    // narrow.
    ColumnFit::fillRest(SpDers, DersAd);
    ColumnFit::wrap(SpDers, DersAd);
    auto *dl = new QVBoxLayout(fraDers);
    resimSirasi(dl, dersResimleri);
    dl->addWidget(SpDers, 1);

    auto *fraFilitreIlce = named(new QGroupBox(u"Süzgeç"_s, this), u"fraFilitreIlce"_s);
    SpSinif = named(new SpreadGrid(fraFilitreIlce), u"SpSinif"_s);
    SinifListesi::IzgaraKolonlari(*SpSinif->sheet(), u"Sınıflar"_s, u"Sınıf"_s, u"Şube"_s);
    SpSinif->SetColWidth(SinifListesi::SutunTik, 3);
    SpSinif->SetColWidth(SinifListesi::SutunEtiket, 10);
    const auto sinifResimleri = WindowHelpers::TikResimleriEkle(
        fraFilitreIlce, SpSinif, SinifListesi::SutunTik, u"picSelectAllSinif"_s, u"picSelectNoneSinif"_s,
        u"Tüm sınıfları işaretle"_s, u"Hiçbir sınıfı işaretleme"_s);
    picSelectAllSinif = sinifResimleri.hepsi;
    picSelectNoneSinif = sinifResimleri.hicbiri;
    ColumnFit::readable(SpSinif);
    auto *sl = new QVBoxLayout(fraFilitreIlce);
    resimSirasi(sl, sinifResimleri);
    sl->addWidget(SpSinif, 1);

    auto *fraSecim = named(new QGroupBox(u"Test / Ders Seçimi"_s, this), u"fraTestDers"_s);
    OpTest = named(new QRadioButton(u"Testler"_s, fraSecim), u"OpTest"_s);
    OpDers = named(new QRadioButton(u"Dersler"_s, fraSecim), u"OpDers"_s);
    // Checked before the toggled signals are connected further down, so this does not load the
    // subject list; yukle does that once at the end of the constructor.
    OpTest->setChecked(true);
    auto *secimLayout = new QVBoxLayout(fraSecim);
    secimLayout->addWidget(OpTest);
    secimLayout->addWidget(OpDers);

    auto *fraListe = named(new QGroupBox(u"Liste Seçimi"_s, this), u"fraListe"_s);
    auto *listeLayout = new QVBoxLayout(fraListe);
    const QString listeler[] = {u"Genel Öğrenci Net Listesi"_s, u"Sınıf Bazında Öğrenci Net Listesi"_s,
                                u"Sınıf Net Listesi"_s, u"Sınıf Net Grafiği"_s};
    // The index of a button is also its ListeTuru value, because listeTuru() casts it. The
    // captions must therefore stay in the order of that enum.
    for (int i = 0; i < 4; ++i) {
        OpListe[i] = named(new QRadioButton(listeler[i], fraListe), u"OpListe_%1"_s.arg(i));
        listeLayout->addWidget(OpListe[i]);
    }
    OpListe[0]->setChecked(true);

    liste_al = WindowHelpers::Dugme(this, u"liste_al"_s, u"Y&azdır"_s);
    cmd_cikis = WindowHelpers::Dugme(this, u"cmd_cikis"_s, u"Çı&kış"_s);

    auto *sag = new QVBoxLayout;
    sag->addWidget(fraSecim);
    sag->addWidget(fraListe);
    sag->addStretch();
    sag->addWidget(liste_al);
    sag->addWidget(cmd_cikis);
    auto *orta = new QHBoxLayout;
    orta->addWidget(fraDers, 4);
    orta->addWidget(fraFilitreIlce, 2);
    orta->addLayout(sag, 2);
    auto *ana = new QVBoxLayout(this);
    ana->addWidget(lblBaslik);
    ana->addLayout(orta, 1);
    resize(900, 520);

    // A switch between the two buttons emits toggled twice, once for the button going off and once
    // for the one going on. Acting only on the latter loads the list once per switch.
    connect(OpTest, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            DersListesiniYukle();
    });
    connect(OpDers, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            DersListesiniYukle();
    });
    connect(liste_al, &QPushButton::clicked, this, &frmDersNetListesi::liste_al_Click);
    connect(cmd_cikis, &QPushButton::clicked, this, &frmDersNetListesi::reject);
    // A list being made belongs to the exam it started on: the new exam's lists follow it.
    m_calisma.followActiveExam(this);

    KorvenModule::FormuOrtala(this);
    // Comes after all widgets exist, since it reads OpDers and fills both grids.
    yukle();
    // A reader finds every button before the cells of the subject and class lists.
    OkumaSirasi::sonaAl({SpDers, SpSinif});
}

// Defined here because the header only forward-declares SpreadModel, and the unique_ptr needs the
// complete type to delete it.
frmDersNetListesi::~frmDersNetListesi() = default;

// Called by the constructor and handed to m_calisma as its reload callback. Both grids are
// refilled, so earlier ticks are lost, and the pictures of an earlier chart are dropped.
void frmDersNetListesi::yukle()
{
    NetListeleri::SonucKolonlari(*SpSonuc);
    cw.clear();
    SinifListesiniYukle();
    DersListesiniYukle();
}

void frmDersNetListesi::SinifListesiniYukle()
{
    // Emptied before the database is opened, so a failed open or read leaves no classes of an
    // earlier exam to tick.
    SpSinif->SetMaxRows(0);
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<SinifListesi::Sinif> siniflar;
    if (!SinifListesi::Oku(*db, siniflar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmDersNetListesi.SinifListesiniYukle"_s);
        return;
    }
    // Classes start unticked here, so the user has to choose at least one before a student list
    // can be made.
    SinifListesi::IzgarayaYaz(*SpSinif->sheet(), siniflar, u"0"_s);
}

// The state of OpDers decides which of the two subject lists is read, so each switch of the radio
// buttons comes through here and discards the ticks made before.
void frmDersNetListesi::DersListesiniYukle()
{
    SpDers->SetMaxRows(0);
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<NetListeleri::Ders> dersler;
    if (!NetListeleri::DersListesi(*db, gSinavTuru, OpDers->isChecked(), dersler)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmDersNetListesi.DersListesiniYukle"_s);
        return;
    }
    // Grid rows count from 1 and the list from 0: row 1 shows dersler[0], and the last row equals
    // dersler.size().
    SpDers->SetMaxRows(int(dersler.size()));
    for (int r = 1; r <= dersler.size(); ++r) {
        // Unticked; seciliDersler takes a row only when this text is exactly "1".
        SpDers->SetText(r, DersSec, u"0"_s);
        SpDers->SetText(r, DersAd, dersler[r - 1].ad);
        SpDers->SetText(r, DersID, QString::number(dersler[r - 1].dersID));
        SpDers->SetText(r, DersSoruSayisi, QString::number(dersler[r - 1].soruSayisi));
    }
}

ListeTuru frmDersNetListesi::listeTuru() const
{
    // The buttons share one parent and so exclude each other; the value after the loop is used
    // only if none is checked.
    for (int i = 0; i < 4; ++i)
        if (OpListe[i]->isChecked())
            return ListeTuru(i);
    return ListeTuru::GenelOgrenci;
}

// Rebuilds the chosen subjects from the grid's texts, turning id and question count back into
// numbers. Each entry also keeps its grid row: ticks in rows 1 and 3 give entries with r = 1 and r
// = 3, not 1 and 2.
QList<NetListeleri::SeciliDers> frmDersNetListesi::seciliDersler() const
{
    QList<NetListeleri::SeciliDers> dersler;
    for (int r = 1; r <= SpDers->MaxRows(); ++r)
        if (SpDers->GetText(r, DersSec) == u"1")
            dersler.append({r,
                            {int(Val(SpDers->GetText(r, DersID))), SpDers->GetText(r, DersAd),
                             int(Val(SpDers->GetText(r, DersSoruSayisi)))}});
    return dersler;
}

QList<SinifListesi::Sinif> frmDersNetListesi::seciliSiniflar() const
{
    return SinifListesi::Secili(*SpSinif->sheet());
}

void frmDersNetListesi::liste_al_Click()
{
    if (m_calisma.running())
        return;
    const ListeTuru tur = listeTuru();
    // The two student lists need a row order and a report of their own per kind; the class list
    // and the chart share one computation and part only after it.
    if (tur == ListeTuru::GenelOgrenci || tur == ListeTuru::SinifOgrenci)
        OgrenciNetListesiniHazirla();
    else
        SinifNetAnaliziHazirla();
}

// Second callback of m_calisma, given true while a run is on. The grids must not change under a
// computation that was started from their ticks.
void frmDersNetListesi::calismaDurumu(bool calisiyor)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{SpDers, SpSinif, picSelectAll, picSelectNone, picSelectAllSinif,
                                          picSelectNoneSinif, OpTest, OpDers, liste_al, cmd_cikis})
        w->setEnabled(!calisiyor);
    // The list kind is locked too, because SinifNetAnaliziHazirla asks listeTuru() again after its
    // run.
    for (QRadioButton *b : OpListe)
        b->setEnabled(!calisiyor);
}

bool frmDersNetListesi::calistir(NetListeleri::Durum (*hesap)(Db &, const QList<NetListeleri::SeciliDers> &,
                                                              const QList<SinifListesi::Sinif> &,
                                                              RunProgress &, SpreadModel &),
                                 const QList<NetListeleri::SeciliDers> &dersler,
                                 const QList<SinifListesi::Sinif> &siniflar, const QString &yordam,
                                 bool *baslamadi, const std::function<bool(RunProgress &)> &sonra)
{
    // A false return has several causes: no database, results not ready, an error, a stop, or a
    // reload of the window. Only the second sets baslamadi, so a caller that has to tell them
    // apart passes that pointer.
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db) {
        SpSonuc->SetMaxRows(0);
        return false;
    }
    // The run starts at the press: its controls are off and its progress window stands from the
    // check of the results (a whole school's take a while) to the list, one window for its steps.
    RunGuard::Scope calisma(m_calisma);
    // Declared outside the inner block because it is judged after that block has ended and taken
    // the progress window with it; an error box then does not stand beside a progress window.
    NetListeleri::Durum durum;
    {
        const RunPacing::RunCalls cagrilar;
        IslemIlerlemesi ilerleme;
        if (!SonuclarHazir(*db, yordam, ilerleme, m_sonuclar)) {
            // Drops the rows of the previous list, so nothing stale is left for a caller that
            // looks at SpSonuc.
            SpSonuc->SetMaxRows(0);
            if (baslamadi)
                *baslamadi = true;
            return false;
        }
        // The computation lets the last list go as it begins (a whole school's, a tenth of a
        // second), under the run's window.
        durum = hesap(*db, dersler, siniflar, ilerleme, *SpSonuc);
        // The last step runs only on a complete computation. When it returns false the outcome
        // becomes Durduruldu, so the caller sees a stop there just like a stop in the computation
        // itself.
        if (durum == NetListeleri::Durum::Tamam && sonra && !sonra(ilerleme))
            durum = NetListeleri::Durum::Durduruldu;
    }
    // Ended by hand rather than at the end of the scope, because its answer is needed here and the
    // controls should be back before an error is shown.
    const bool yenilendi = calisma.end();
    if (durum == NetListeleri::Durum::Hata)
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, yordam);
    // A finished list is discarded as well when the window was reloaded during the run: it belongs
    // to the earlier exam, while the grids now show the new one.
    if (yenilendi) {
        return false;
    }
    return durum == NetListeleri::Durum::Tamam;
}

void frmDersNetListesi::OgrenciNetListesiniHazirla()
{
    // Both selections are copied out before the run starts. Subjects are checked first, so with
    // nothing ticked at all only the message about subjects appears.
    const QList<NetListeleri::SeciliDers> dersler = seciliDersler();
    const QList<SinifListesi::Sinif> siniflar = seciliSiniflar();
    if (dersler.isEmpty()) {
        SpSonuc->SetMaxRows(0);
        MsgBox(u"Liste İçin En Az 1 Adet Ders Seçilmiş Olmalıdır."_s, vb::Critical, kAciklama);
        return;
    }
    if (siniflar.isEmpty()) {
        SpSonuc->SetMaxRows(0);
        MsgBox(u"Liste İçin En Az 1 Adet Sınıf Seçilmiş Olmalıdır."_s, vb::Critical, kAciklama);
        return;
    }
    // Read once and captured by value, so ordering and report type follow the same kind.
    const ListeTuru tur = listeTuru();
    // The rows are ordered and numbered, and the list's columns measured, inside the run, under
    // its window: a whole school's take seconds, and the preview opens without reading them.
    std::unique_ptr<IzgaraRaporu> rapor;
    // The lambda may hold rapor by reference because calistir calls it before returning. No
    // baslamadi is passed: here every false return simply ends the method.
    if (!calistir(&NetListeleri::OgrenciNetleri, dersler, siniflar,
                  u"frmDersNetListesi.OgrenciNetListesiniHazirla"_s, nullptr,
                  [this, tur, &rapor](RunProgress &ilerleme) {
                      // Ordering comes before the report is built, so the columns are measured on
                      // the rows as they will be printed.
                      if (!NetListeleri::OgrenciNetleriniSirala(*SpSonuc, tur, ilerleme))
                          return false;
                      if (tur == ListeTuru::GenelOgrenci)
                          rapor = std::make_unique<arDersNetleriOgrenci>(*SpSonuc);
                      else
                          rapor = std::make_unique<arDersNetleriSinif>(*SpSonuc);
                      if (rapor->sutunlariOlc(ilerleme))
                          return true;
                      SpSonuc->SetMaxRows(0); // a stop leaves no list
                      return false;
                  }))
        return;
    // rapor is set whenever this point is reached: calistir returns true only if the lambda did,
    // and the lambda returns true only after creating the report.
    ReportViewer::showModal(std::move(rapor), this, m_sonuclar);
}

// Unlike the student list, this one does not check the ticks beforehand; it passes them on as they
// are and judges by whether SpSonuc has rows afterwards.
void frmDersNetListesi::SinifNetAnaliziHazirla()
{
    bool baslamadi = false;
    const bool tamam = calistir(&NetListeleri::SinifBasarilari, seciliDersler(), seciliSiniflar(),
                                u"frmDersNetListesi.SinifNetAnaliziHazirla"_s, &baslamadi);
    // Must come before the row check: calistir has emptied SpSonuc in this case, and the user
    // would otherwise be asked for ticks that may well be there.
    if (baslamadi)
        return;
    if (SpSonuc->MaxRows() < 1) {
        if (!m_calisma.running())
            MsgBox(u"Liste İçin En Az 1 Ders ve En Az 1 Sınıf Seçilmiş Olmalıdır."_s, vb::Critical,
                   kAciklama);
        return;
    }
    // Rows alone are not enough, since an error, a stop or a reload can make calistir return false
    // with rows still in the grid.
    if (!tamam)
        return;
    // The plain class list is printed in the order the computation left; only the chart below
    // sorts the rows first.
    if (listeTuru() == ListeTuru::SinifNet) {
        ReportViewer::showModal(std::make_unique<arDersNetAnaliziSinif>(*SpSonuc), this, m_sonuclar);
        return;
    }
    NetListeleri::SinifBasarilariniSirala(*SpSonuc);
    {
        // The block limits the wait cursor to the drawing, so it is gone before the modal preview
        // opens.
        Genel_Ayarlar::KumSaati kum;
        // The callback supplies colour values from 0 to 254, as bounded(255) excludes its limit.
        // Seeding rastgele with a fixed value makes the colours repeatable.
        cw = BasariGrafigi::Ciz(
            {NetListeleri::SinifGrafigi(*SpSonuc, [this] { return int(rastgele.bounded(255)); })});
    }
    ReportViewer::showModal(std::make_unique<arDersNetAnaliziSinifGrafik>(cw), this, m_sonuclar);
}

// Handles closing from the window frame. QDialog's own handler goes on to reject(), so the guard
// may be asked a second time there.
void frmDersNetListesi::closeEvent(QCloseEvent *event)
{
    if (m_calisma.mayClose(event))
        QDialog::closeEvent(event);
}

void frmDersNetListesi::reject()
{
    // Needed besides closeEvent, because the Esc key and cmd_cikis arrive here without a close
    // event.
    if (!m_calisma.mayClose())
        return;
    QDialog::reject();
}
