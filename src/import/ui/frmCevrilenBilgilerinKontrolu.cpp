/*
 * Shows the exam's imported student records in an editable grid, leads the user from fault to
 * fault and stores corrections and deletions in the exam's database. The first activation builds
 * the columns, loads the rows and searches them for faults. m_plan carries the column layout into
 * the later steps, and m_hatalar holds the fault records by row, so it has to follow the grid's
 * rows. Long steps run between calismaBasla and calismaBitti, which lock and reopen the controls.
 * Handlers that change students first ask baskaSinavReddet, and unsaved edits are tracked in
 * m_degisiklikVar until they are saved or given up on closing.
 */
#include "import/ui/frmCevrilenBilgilerinKontrolu.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/SinavBaglami.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/Forms.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/WindowHelpers.h"
#include "scoring/PuanHesabiModule.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/YazmaYetkisi.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace CevrilenBilgiler;
using WindowHelpers::Dugme;
using WindowHelpers::named;

namespace {

const QString kDikkat = u"Dikkat"_s;

QLabel *renkKutusu(QWidget *parent, const QString &name, int renk)
{
    auto *l = named(new QLabel(parent), name);
    l->setFixedSize(28, 16);
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet(u"background-color: %1;"_s.arg(SpreadModel::colorFromInt(renk).name()));
    return l;
}

void veritabaniHatasi(const Db &db, const QString &rutin, const QString &ek = {})
{
    // The text is taken from db, so a caller must report the error before it lets go of the
    // database.
    QString metin = Genel_Ayarlar::VeritabaniHatasi(db, rutin);
    if (!ek.isEmpty())
        metin += u"\n\n" + ek;
    MsgBox(metin, vb::Critical | vb::OKOnly, kDikkat);
}

} // namespace

frmCevrilenBilgilerinKontrolu::frmCevrilenBilgilerinKontrolu(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmCevrilenBilgilerinKontrolu"_s);
    setWindowTitle(u"Çevirilen Bilgiler"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    sprBilgiler = named(new SpreadGrid(this), u"sprBilgiler"_s);
    sprBilgiler->setAccessibleName(u"Çevrilen Bilgiler"_s);
    // No subject is known yet: the grid is laid out with the plan as it stands, and
    // DersSutunlariniOlustur lays it out again once the exam is read.
    GridiHazirla(*sprBilgiler->sheet(), m_plan);
    // "Kurum Kodu", "Öğrenci Soyad" and the rest read whole, also once the subjects' columns are
    // laid out at the first activation.
    ColumnFit::readable(sprBilgiler);
    // Qt delivers a header's tooltip events to its viewport, so the filter sits there and
    // eventFilter compares with that widget, not with the header itself.
    sprBilgiler->horizontalHeader()->viewport()->installEventFilter(this);

    cmdSonrakiHata = Dugme(this, u"cmdSonrakiHata"_s, u"Sonraki Hata"_s);
    cmdOncekiHata = Dugme(this, u"cmdOncekiHata"_s, u"Önceki Hata"_s);
    cmdBilgiSirala = Dugme(this, u"cmdBilgiSirala"_s, u"Listeyi Düzenle"_s);
    cmdOgrenciNoEkle = Dugme(this, u"cmdOgrenciNoEkle"_s, u"Öğrenci No Ekle"_s);
    cmdSatirSil = Dugme(this, u"cmdSatirSil"_s, u"Satır Sil"_s);
    cmdKaydet = Dugme(this, u"cmdKaydet"_s, u"Kaydet"_s);
    cmdCikis = Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);
    // These three stand on the window without a task.
    cmdKitapcik = Dugme(this, u"cmdKitapcik"_s, u"Uygun Kitapçık Bul"_s);
    cmdSatirEkle = Dugme(this, u"cmdSatirEkle"_s, u"Satır Ekle"_s);
    cmdKurumKoduEkle = Dugme(this, u"cmdKurumKoduEkle"_s, u"Otomatik Ekle"_s);
    // Neither calismaBasla nor calismaBitti lists these buttons, so they stay disabled after a run
    // as well.
    for (QPushButton *b : {cmdKitapcik, cmdSatirEkle, cmdKurumKoduEkle})
        b->setEnabled(false);

    fraMain = named(new QGroupBox(this), u"fraMain"_s);
    chkCepTelefonuBulma =
        named(new QCheckBox(u"Cep Telefonu hatalarını bulma"_s, fraMain), u"chkCepTelefonuBulma"_s);
    chkCepTelefonuBulma->setChecked(true);
    chkSadeceCiftKayitBul =
        named(new QCheckBox(u"Sadece okul kodu ve öğrenci numarası aynı olan kayıtları bul"_s, fraMain),
              u"chkSadeceCiftKayitBul"_s);
    {
        auto *v = new QVBoxLayout(fraMain);
        v->addWidget(chkCepTelefonuBulma);
        v->addWidget(chkSadeceCiftKayitBul);
    }

    Label1 = renkKutusu(this, u"Label1"_s, kRenkCift);
    Label3 = named(new QLabel(u"Aynı kurum kod ve numaralı öğrenciyi gösterir"_s, this), u"Label3"_s);
    Label2 = renkKutusu(this, u"Label2"_s, kRenkEksik);
    Label4 = named(new QLabel(u"Girilmemiş olan bilgiyi gösterir"_s, this), u"Label4"_s);
    Label6 = renkKutusu(this, u"Label6"_s, kRenkKitapcikLejanti);
    Label5 =
        named(new QLabel(u"Kitapçık türü girilmemiş veya yanlış girilenleri gösterir."_s, this), u"Label5"_s);

    auto *lejant = new QGridLayout;
    lejant->addWidget(Label1, 0, 0);
    lejant->addWidget(Label3, 0, 1);
    lejant->addWidget(Label2, 1, 0);
    lejant->addWidget(Label4, 1, 1);
    lejant->addWidget(Label6, 2, 0);
    lejant->addWidget(Label5, 2, 1);

    auto *alt = new QHBoxLayout;
    alt->addWidget(fraMain);
    alt->addLayout(lejant);
    alt->addStretch(1);

    auto *dugmeler1 = new QHBoxLayout;
    for (QPushButton *b :
         {cmdOncekiHata, cmdSonrakiHata, cmdBilgiSirala, cmdOgrenciNoEkle, cmdKurumKoduEkle, cmdKitapcik})
        dugmeler1->addWidget(b);
    dugmeler1->addStretch(1);
    auto *dugmeler2 = new QHBoxLayout;
    for (QPushButton *b : {cmdSatirEkle, cmdSatirSil})
        dugmeler2->addWidget(b);
    dugmeler2->addStretch(1);
    dugmeler2->addWidget(cmdKaydet);
    dugmeler2->addWidget(cmdCikis);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(sprBilgiler, 1);
    ana->addLayout(alt);
    ana->addLayout(dugmeler1);
    ana->addLayout(dugmeler2);
    resize(1240, 720);
    // The grid holds tens of thousands of cells for a large exam: "Çıkış" was found by a reader
    // only after a walk of nearly a minute.
    OkumaSirasi::sonaAl(sprBilgiler);

    connect(cmdSonrakiHata, &QPushButton::clicked, this,
            &frmCevrilenBilgilerinKontrolu::cmdSonrakiHata_Click);
    connect(cmdOncekiHata, &QPushButton::clicked, this, &frmCevrilenBilgilerinKontrolu::cmdOncekiHata_Click);
    connect(cmdBilgiSirala, &QPushButton::clicked, this,
            &frmCevrilenBilgilerinKontrolu::cmdBilgiSirala_Click);
    connect(cmdOgrenciNoEkle, &QPushButton::clicked, this,
            &frmCevrilenBilgilerinKontrolu::cmdOgrenciNoEkle_Click);
    connect(cmdSatirSil, &QPushButton::clicked, this, &frmCevrilenBilgilerinKontrolu::cmdSatirSil_Click);
    connect(cmdKaydet, &QPushButton::clicked, this, &frmCevrilenBilgilerinKontrolu::cmdKaydet_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &frmCevrilenBilgilerinKontrolu::cmdCikis_Click);
    connect(sprBilgiler, &SpreadGrid::Change, this, &frmCevrilenBilgilerinKontrolu::sprBilgiler_Change);
    connect(sprBilgiler, &SpreadGrid::KeyPress, this, &frmCevrilenBilgilerinKontrolu::sprBilgiler_KeyPress);
    connect(sprBilgiler, &SpreadGrid::KeyDown, this, &frmCevrilenBilgilerinKontrolu::sprBilgiler_KeyDown);
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this,
            &frmCevrilenBilgilerinKontrolu::SinavBaglamiDegisti);

    // Form_Load
    KorvenModule::FormuOrtala(this);
    m_yukluSinavID = gSinavID;
}

void frmCevrilenBilgilerinKontrolu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The load is deferred, so a second show event can ask for it again before it has run.
    // Form_Activate tests the flag once more and lets the first call through.
    if (m_ilkAktivasyon)
        Forms::loadWhenShown(this, [this] { Form_Activate(); });
}

bool frmCevrilenBilgilerinKontrolu::eventFilter(QObject *watched, QEvent *event)
{
    // The note of a header cell (the booklet columns' "Kitapçık Türü") as its tooltip.
    if (event->type() == QEvent::ToolTip && watched == sprBilgiler->horizontalHeader()->viewport()) {
        auto *he = static_cast<QHelpEvent *>(event);
        // logicalIndexAt counts from 0 and gives -1 beside the columns; after the + 1 that is 0,
        // for which no note is looked up.
        const int col = sprBilgiler->horizontalHeader()->logicalIndexAt(he->pos()) + 1;
        const QString not_ =
            col > 0 ? sprBilgiler->sheet()->GetTag(SpreadModel::SpreadHeader + 1, col) : QString();
        if (not_.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(he->globalPos(), not_, sprBilgiler->horizontalHeader());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmCevrilenBilgilerinKontrolu::Form_Activate()
{
    if (!m_ilkAktivasyon)
        return;
    // Lowered before loading, so an activation that arrives while yukle is at work does not load
    // again. SinavBaglamiDegisti reads the same flag to tell whether anything has been loaded.
    m_ilkAktivasyon = false;
    yukle();
}

void frmCevrilenBilgilerinKontrolu::yukle()
{
    if (!calismaBasla())
        return;
    m_sinav.yuklendi();
    m_yukluSinavID = gSinavID;
    m_degisiklikVar = false;
    m_hatalar.clear();
    // The order is fixed: the student rows are read by the plan built here, and the fault search
    // needs both the plan and the filled rows.
    DersSutunlariniOlustur();
    RunPacing::wholeTurn();
    BilgileriYukle();
    HatalariBul();
    // Must be set before calismaBitti, which gives cmdOgrenciNoEkle this state. After a load the
    // button is open; later searches and number edits work the state out from the grid.
    m_noEkleAcik = true;
    calismaBitti();
}

bool frmCevrilenBilgilerinKontrolu::calismaBasla()
{
    // On false nothing has been locked, and the caller must leave without calling calismaBitti.
    // After true, each way out has to pass through calismaBitti, or the window stays locked.
    if (!m_calisma.start())
        return false;
    for (QWidget *w :
         std::initializer_list<QWidget *>{sprBilgiler, cmdSonrakiHata, cmdOncekiHata, cmdBilgiSirala,
                                          cmdOgrenciNoEkle, cmdSatirSil, cmdKaydet, cmdCikis, fraMain})
        w->setEnabled(false);
    return true;
}

void frmCevrilenBilgilerinKontrolu::calismaBitti()
{
    // cmdOgrenciNoEkle is left out here although calismaBasla locks it: its state depends on
    // m_noEkleAcik and not just on the end of the run.
    for (QWidget *w :
         std::initializer_list<QWidget *>{sprBilgiler, cmdSonrakiHata, cmdOncekiHata, cmdBilgiSirala,
                                          cmdSatirSil, cmdKaydet, cmdCikis, fraMain})
        w->setEnabled(true);
    cmdOgrenciNoEkle->setEnabled(m_noEkleAcik);
    m_calisma.end();
}

void frmCevrilenBilgilerinKontrolu::DersSutunlariniOlustur()
{
    // Emptied first, so that when the database does not open or a read fails, the grid gets no
    // subject columns of an earlier exam.
    m_plan = SutunPlani{};
    // The booklets as the exam's file holds them, as the run that scores the letters reads them;
    // memory may hold another copy's older count.
    int kitapcikSayisi = 1;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (db) {
        QList<DersSatiri> dersler;
        const std::optional<PuanHesabiModule::HesapAyarlari> ayarlar =
            PuanHesabiModule::HesapAyarlariniOku(*db);
        if (ayarlar && DersleriOku(*db, gSinavTuru, dersler)) {
            m_plan = SutunPlaniYap(dersler);
            kitapcikSayisi = ayarlar->kitapcikSayisi;
        } else {
            veritabaniHatasi(*db, u"frmCevrilenBilgilerinKontrolu.DersSutunlariniOlustur"_s);
        }
    }
    // Set after the branch because SutunPlaniYap replaces the whole plan, and because a failed
    // read needs the fallback count 1 too. The key filter takes the booklet count from here.
    m_plan.kitapcikSayisi = kitapcikSayisi;
    GridiHazirla(*sprBilgiler->sheet(), m_plan);
}

void frmCevrilenBilgilerinKontrolu::BilgileriYukle()
{
    // Rows go first: when the reading fails, the grid stays empty instead of showing old rows
    // under the new columns.
    sprBilgiler->SetMaxRows(0);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<OgrenciSatiri> ogrenciler;
    {
        // A whole school's records read before the progress window shows are a wait too: a screen
        // reader's calls are served within the reading.
        const RunPacing::RunCalls okuma;
        if (!OgrencileriOku(*db, m_plan, ogrenciler)) {
            veritabaniHatasi(*db, u"frmCevrilenBilgilerinKontrolu.BilgileriYukle"_s);
            return;
        }
    }
    // The students are in memory now, so the database is let go before the long filling of the
    // grid.
    db.reset();
    Genel_Ayarlar::KumSaati kum;
    IslemIlerlemesi ilerleme;
    SatirlariYukle(*sprBilgiler->sheet(), m_plan, ogrenciler, &ilerleme);
}

void frmCevrilenBilgilerinKontrolu::HatalariBul()
{
    Genel_Ayarlar::KumSaati kum;
    IslemIlerlemesi ilerleme;
    // The namespace must be written out, because the member of the same name hides the free
    // function. The search covers the grid's present contents, unsaved edits included, and
    // replaces the earlier records as a whole.
    m_hatalar = CevrilenBilgiler::HatalariBul(*sprBilgiler->sheet(), m_plan, &ilerleme);
}

void frmCevrilenBilgilerinKontrolu::OgrenciNoEkleAyarla()
{
    m_noEkleAcik = OgrenciNoEklenebilir(*sprBilgiler->sheet());
    // During a run the button stays locked; calismaBitti then applies the state stored above.
    if (!m_calisma.running())
        cmdOgrenciNoEkle->setEnabled(m_noEkleAcik);
}

GezinmeSecenekleri frmCevrilenBilgilerinKontrolu::secenekler() const
{
    // The values are matched by position, so their order must follow the members of
    // GezinmeSecenekleri. The boxes are read at each move, so a changed tick counts without a new
    // search.
    return {chkCepTelefonuBulma->isChecked(), chkSadeceCiftKayitBul->isChecked()};
}

void frmCevrilenBilgilerinKontrolu::cmdSonrakiHata_Click()
{
    // The move starts from the active row and uses the faults of the last search. A cell corrected
    // since then can still be visited until "Listeyi Düzenle" or a successful save searches again.
    const int r = SonrakiHatayiBul(m_hatalar, sprBilgiler->ActiveRow(), secenekler());
    if (r == 0)
        MsgBox(u"Başka hatalı kayıt kalmadı."_s, vb::Information | vb::OKOnly, kDikkat);
    else
        hataliHucreyeGit(r);
}

void frmCevrilenBilgilerinKontrolu::cmdOncekiHata_Click()
{
    const int r = OncekiHatayiBul(m_hatalar, sprBilgiler->ActiveRow(), secenekler());
    if (r == 0)
        MsgBox(u"Başka hatalı kayıt kalmadı."_s, vb::Information | vb::OKOnly, kDikkat);
    else
        hataliHucreyeGit(r);
}

void frmCevrilenBilgilerinKontrolu::hataliHucreyeGit(int satir)
{
    // The faulty cell itself, scrolled into view: a booklet far to the right is seen at once.
    const int sutun =
        HataliSutunBul(*sprBilgiler->sheet(), m_plan, m_hatalar[satir - 1], satir, secenekler());
    // Grid rows and columns count from 1, list and model from 0: row 5, column 3 is m_hatalar[4]
    // and model index (4, 2). The callers sort out 0, which means no fault was found.
    sprBilgiler->SetActiveCell(satir, sutun);
    sprBilgiler->scrollTo(sprBilgiler->model()->index(satir - 1, sutun - 1));
}

void frmCevrilenBilgilerinKontrolu::cmdBilgiSirala_Click()
{
    if (!calismaBasla())
        return;
    HatalariBul();
    // Runs before calismaBitti, so the number button reopens with the state of the grid just
    // searched.
    OgrenciNoEkleAyarla();
    calismaBitti();
}

bool frmCevrilenBilgilerinKontrolu::baskaSinavReddet()
{
    // A true result makes the caller stop before it writes. A run in progress is asked about
    // first, then m_sinav decides whether this window may still save.
    if (PuanHesabiModule::HesaplamaSuruyor() || PuanHesabiModule::AktarimSuruyor()) {
        // The run rewrites the exam's students and answers: nothing is written beside it.
        MsgBox(u"Puan hesaplaması ya da optik dosya aktarımı sürerken öğrenci bilgileri değiştirilemez. "
               u"Lütfen işlemin bitmesini bekleyiniz."_s,
               vb::Exclamation | vb::OKOnly, kDikkat);
        return true;
    }
    return m_sinav.kayitReddi();
}

void frmCevrilenBilgilerinKontrolu::cmdOgrenciNoEkle_Click()
{
    if (m_calisma.running() || baskaSinavReddet())
        return;
    {
        Genel_Ayarlar::KumSaati kum;
        // The numbers go into the grid and reach the database with the next save, so the edit flag
        // is raised when at least one was added.
        if (!OgrenciNoEkle(*sprBilgiler->sheet()).isEmpty())
            m_degisiklikVar = true;
    }
    cmdBilgiSirala_Click();
}

void frmCevrilenBilgilerinKontrolu::cmdSatirSil_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (m_calisma.running() || baskaSinavReddet())
        return;
    const int r = sprBilgiler->ActiveRow();
    // Without an active row, as in an empty grid, there is nothing to delete.
    if (r < 1 || r > sprBilgiler->MaxRows())
        return;
    const qint64 id = qint64(sprBilgiler->GetNumber(r, kOgrenciID));
    const qint64 numara = qint64(Val(sprBilgiler->GetText(r, kNumara)));
    const QString soru = SilmeSorusu(numara, sprBilgiler->GetText(r, kAd), sprBilgiler->GetText(r, kSoyad));
    // "No" is the default button, so a hasty Enter keeps the student. The deletion is written at
    // once and does not wait for "Kaydet".
    if (MsgBox(soru, vb::Question | vb::YesNo | vb::DefaultButton2, kDikkat) != vb::Yes)
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    bool eskidi = false;
    if (!OgrenciSil(*db, id, &eskidi)) {
        veritabaniHatasi(*db, u"frmCevrilenBilgilerinKontrolu.cmdSatirSil_Click"_s, u"Öğrenci silinemedi."_s);
        return;
    }
    // The row leaves the grid after the database has deleted the student, so a failure keeps it in
    // view. The edit flag is not raised, since nothing is left to save.
    sprBilgiler->DeleteRows(r, 1);
    // The fault records follow their rows.
    if (r <= m_hatalar.size())
        m_hatalar.removeAt(r - 1);
    EskidiyseSoyle(eskidi);
}

bool frmCevrilenBilgilerinKontrolu::BilgileriKaydet()
{
    if (!YazmaYetkisiVar(this))
        return false;
    if (m_calisma.running() || baskaSinavReddet())
        return false;
    int hataliSatir = 0;
    // The rows are gathered and their numbers checked before the database is opened, so one bad
    // number stops the save with nothing written.
    const std::optional<QList<KayitSatiri>> satirlar =
        KayitSatirlari(*sprBilgiler->sheet(), m_plan, &hataliSatir);
    if (!satirlar) {
        MsgBox(u"%1. satırdaki öğrencinin \"Öğr. No\" bilgisi boş ya da tam sayı değil. Lütfen düzeltip "
               u"yeniden kaydediniz. Hiçbir bilgi kaydedilmedi."_s.arg(hataliSatir),
               vb::Exclamation | vb::OKOnly, kDikkat);
        sprBilgiler->SetActiveCell(hataliSatir, kNumara);
        return false;
    }
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return false;
    // Started after the checks, so the returns above need no calismaBitti.
    if (!calismaBasla())
        return false;
    QHash<int, qint64> yeniIDler;
    KayitSonucu sonuc;
    bool eskidi = false;
    {
        Genel_Ayarlar::KumSaati kum;
        IslemIlerlemesi ilerleme;
        // Written with its namespace because this member has the same name. yeniIDler comes back
        // with grid row numbers as keys and the new record IDs as values.
        sonuc = CevrilenBilgiler::BilgileriKaydet(*db, *satirlar, &ilerleme, &yeniIDler, &eskidi);
    }
    calismaBitti();
    switch (sonuc) {
    case KayitSonucu::Kaydedildi:
        // cmdSatirSil_Click takes the record ID from this column, so a newly stored row must carry
        // its ID before it can be deleted.
        for (auto it = yeniIDler.cbegin(); it != yeniIDler.cend(); ++it)
            sprBilgiler->SetText(it.key(), kOgrenciID, QString::number(it.value()));
        KaydedilenleriGoster(*sprBilgiler->sheet(), m_plan, *satirlar);
        EskidiyseSoyle(eskidi);
        return true;
    case KayitSonucu::Durduruldu:
        MsgBox(u"Kayıt durduruldu. Hiçbir bilgi kaydedilmedi."_s, vb::Information | vb::OKOnly, kDikkat);
        return false;
    case KayitSonucu::Hata:
        veritabaniHatasi(*db, u"frmCevrilenBilgilerinKontrolu.BilgileriKaydet"_s,
                         u"Hiçbir bilgi kaydedilmedi."_s);
        return false;
    }
    return false;
}

void frmCevrilenBilgilerinKontrolu::cmdKaydet_Click()
{
    // A refused, stopped or failed save leaves the edit flag up, so closing the window still asks
    // about the changes.
    if (!BilgileriKaydet())
        return;
    m_degisiklikVar = false;
    // The colours and the moves follow what is stored now, not the faults found before the
    // corrections.
    cmdBilgiSirala_Click();
}

void frmCevrilenBilgilerinKontrolu::cmdCikis_Click()
{
    if (m_calisma.running())
        return;
    if (m_degisiklikVar) {
        // With another exam active the usual save question is not asked; m_sinav decides whether
        // the window may close. Otherwise Cancel stays, No drops the edits, and Yes closes after a
        // successful save.
        if (m_sinav.baskaSinav()) {
            if (!m_sinav.kapanabilir())
                return;
        } else {
            const int cevap = MsgBox(u"Çıkmadan önce bilgilerinizi kaydetmek ister misiniz?"_s,
                                     vb::Question | vb::YesNoCancel, kDikkat);
            if (cevap == vb::Cancel)
                return;
            if (cevap == vb::Yes && !BilgileriKaydet())
                return;
        }
    }
    kapat();
}

void frmCevrilenBilgilerinKontrolu::reject()
{
    // Esc and the title bar's close button reach QDialog through reject, so they too pass the
    // running check and the question about unsaved edits.
    cmdCikis_Click();
}

void frmCevrilenBilgilerinKontrolu::kapat()
{
    // The base class is called directly; the overridden reject would lead back to cmdCikis_Click
    // and never close.
    QDialog::reject();
}

void frmCevrilenBilgilerinKontrolu::SinavBaglamiDegisti()
{
    if (!m_sinav.baskaSinav())
        return;
    if (m_calisma.running()) {
        // A run in progress is not interrupted: the change is handed to m_calisma, and the steps
        // below are left out.
        m_calisma.examChanged();
        return;
    }
    if (m_ilkAktivasyon) {
        // Not loaded yet: the first activation loads the exam active then.
        m_sinav.yuklendi();
        m_yukluSinavID = gSinavID;
        return;
    }
    m_sinav.sinavDegisti();
}

void frmCevrilenBilgilerinKontrolu::sprBilgiler_Change(int row, int col)
{
    m_degisiklikVar = true;
    HucreDegisti(*sprBilgiler->sheet(), row, col);
    // Whether numbers can be added is worked out again when the number column changes; edits in
    // other columns leave the button as it is.
    if (col == kNumara)
        OgrenciNoEkleAyarla();
}

void frmCevrilenBilgilerinKontrolu::sprBilgiler_KeyPress(int *keyAscii)
{
    const SutunTuru tur = SutunTuruBul(*sprBilgiler->sheet(), m_plan, sprBilgiler->ActiveCol());
    // The typed key is kept because the filter's answer overwrites *keyAscii, while the booklet
    // warning below needs the original. A key the filter gives no value for becomes 0 and is
    // dropped.
    const int tus = *keyAscii;
    *keyAscii = TusSuz(tur, tus, gCevapSecenekSayisi, m_plan.kitapcikSayisi).value_or(0);
    // A booklet the exam does not have is not taken: say so, or the cell just stays as it was.
    if (*keyAscii == 0 && tur == SutunTuru::Kitapcik) {
        const QString uyari = KitapcikTusuUyarisi(tus, m_plan.kitapcikSayisi);
        if (!uyari.isEmpty())
            MsgBox(uyari, vb::Exclamation, u"DİKKAT"_s);
    }
}

void frmCevrilenBilgilerinKontrolu::sprBilgiler_KeyDown(int key, Qt::KeyboardModifiers, bool *handled)
{
    const int row = sprBilgiler->ActiveRow(), col = sprBilgiler->ActiveCol();
    if (key == Qt::Key_Backspace) {
        const SutunTuru tur = SutunTuruBul(*sprBilgiler->sheet(), m_plan, col);
        // Backspace is tested as character 8 by the same filter as typed keys, so a column that
        // refuses it there does not lose text here.
        if (!TusSuz(tur, 8, gCevapSecenekSayisi, m_plan.kitapcikSayisi))
            *handled = true;
    } else if (key == Qt::Key_Delete && !sprBilgiler->IsEditing(row, col)) {
        *handled = true;
        // Outside cell editing, Delete asks to delete the whole student, not the cell's text.
        // While a cell is edited the key is left to the editor.
        cmdSatirSil_Click();
    }
}
