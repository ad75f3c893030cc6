#include "messaging/ui/frm_SMS_SinavSonuc.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SonucDenetimi.h"
#include "core/SinavBaglami.h"
#include "core/SpreadModel.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"
#include "messaging/Module_SMSPN.h"
#include "messaging/ui/Frm_SendSms.h"
#include "messaging/ui/SmsMetinKutusu.h"
#include "messaging/ui/SmsPenceresi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace SmsListeleri;

namespace {
constexpr int kSinir = 450;
} // namespace

frm_SMS_SinavSonuc::frm_SMS_SinavSonuc(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frm_SMS_SinavSonuc"_s);
    setWindowTitle(u"Sınav ve Devamsızlık Mesajı Gönderme"_s);
    resize(1200, 720);

    spr1 = SmsPenceresi::SinifIzgarasi(this, u"Şube"_s);
    Command5 = new QPushButton(u"Öğrenci &Getir"_s, this);
    Command5->setObjectName(u"Command5"_s);

    SprOgrenci = new SpreadGrid(this);
    SprOgrenci->setObjectName(u"SprOgrenci"_s);
    SprOgrenci->setAccessibleName(u"Öğrenciler"_s);
    SprOgrenci->SetMaxCols(kSonucSutunSayisi);
    SprOgrenci->SetMaxRows(0);
    const QStringList basliklar{u"Seç"_s,  u"Numara"_s,  u"Sınıf"_s,    u"Ad Soyad"_s,
                                u"Veli"_s, u"Öğrenci"_s, u"OgrenciID"_s};
    for (int c = 1; c <= kOgrenciID; ++c)
        SprOgrenci->SetText(0, c, basliklar.at(c - 1));
    const auto &adlar = PuanTuruAdlari();
    for (int t = 0; t < kPuanTuruSayisi; ++t) {
        SprOgrenci->SetText(0, kSonucIlkPuan + t, adlar[size_t(t)]);
        SprOgrenci->SetText(0, kSonucIlkSira + t, QString(adlar[size_t(t)] + u" Kurum Sıra"_s));
    }
    for (int c = 1; c <= kSonucSutunSayisi; ++c) {
        SprOgrenci->SetLock(-1, c, c != kSonucVeliGsm && c != kSonucOgrenciGsm);
        SprOgrenci->SetColHidden(c, c == kOgrenciID || c > kSonucIlkPuan);
    }
    SprOgrenci->SetCheckCell(-1, kOgrenciTik);
    SprOgrenci->SetColWidth(kOgrenciTik, 4);
    SprOgrenci->SetColWidth(kOgrenciAdSoyad, 24);
    SprOgrenci->SetColWidth(kSonucVeliGsm, 18);
    SprOgrenci->SetColWidth(kSonucOgrenciGsm, 18);
    SprOgrenci->SetColWidth(kSonucIlkPuan, 16);
    ColumnLimits::limit(*SprOgrenci->sheet(), -1, kSonucVeliGsm, u"Ogrenciler"_s, u"VeliCepTelefon"_s);
    ColumnLimits::limit(*SprOgrenci->sheet(), -1, kSonucOgrenciGsm, u"Ogrenciler"_s, u"CepTelefon"_s);
    Command4 = new QPushButton(this);
    Command4->setObjectName(u"Command4"_s);
    Command4->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    // The button keeps its size whether it shows its picture or none (the untick state).
    Command4->setFixedSize(Command4->sizeHint());
    Command4Adi();

    auto *tip = new QGroupBox(u"Bildirim Tipi"_s, this);
    tip->setObjectName(u"Frame2"_s);
    OptPuan = new QRadioButton(u"Puanları Göster"_s, tip);
    OptPuan->setObjectName(u"OptPuan"_s);
    OptNet = new QRadioButton(u"Netleri Göster"_s, tip);
    OptNet->setObjectName(u"OptNet"_s);
    OptionDY = new QRadioButton(u"Doğru ve Yanlışları Göster"_s, tip);
    OptionDY->setObjectName(u"OptionDY"_s);
    OptPuan->setChecked(true);
    auto *tipDuzen = new QVBoxLayout(tip);
    for (QRadioButton *o : {OptPuan, OptNet, OptionDY})
        tipDuzen->addWidget(o);

    auto *puanlar = new QGroupBox(u"Puan Türleri"_s, this);
    auto *puanDuzen = new QGridLayout(puanlar);
    for (int t = 0; t < kPuanTuruSayisi; ++t) {
        chkPuan[size_t(t)] = new QCheckBox(adlar[size_t(t)], puanlar);
        chkPuan[size_t(t)]->setObjectName(u"chkPuan_"_s + QString::number(t));
        chkPuan[size_t(t)]->setChecked(t < 15);
        puanDuzen->addWidget(chkPuan[size_t(t)], t % 6, t / 6);
    }
    chkKurumSira = new QCheckBox(u"Kurum Sıraları Gösterilsin"_s, this);
    chkKurumSira->setObjectName(u"chkKurumSira"_s);
    SinavBilgisiGoster = new QCheckBox(u"Sınav Bilgisini Göster"_s, this);
    SinavBilgisiGoster->setObjectName(u"SinavBilgisiGoster"_s);
    SinavBilgisiGoster->setChecked(true);

    for (QPushButton *b : {Command4, Command5})
        b->setAutoDefault(false);

    auto *sol = new QVBoxLayout;
    sol->addWidget(spr1, 1);
    sol->addWidget(Command5);
    auto *ogrenciDuzen = new QVBoxLayout;
    ogrenciDuzen->addWidget(SprOgrenci, 1);
    ogrenciDuzen->addWidget(Command4, 0, Qt::AlignLeft);
    auto *secenekler = new QVBoxLayout;
    secenekler->addWidget(tip);
    secenekler->addWidget(puanlar);
    secenekler->addWidget(chkKurumSira);
    secenekler->addWidget(SinavBilgisiGoster);
    secenekler->addStretch(1);
    auto *ust = new QHBoxLayout;
    ust->addLayout(sol, 1);
    ust->addLayout(ogrenciDuzen, 4);
    ust->addLayout(secenekler, 1);

    const SmsPenceresi::AltYari alt = SmsPenceresi::AltYariyiKur(
        this, ust,
        {{u"Başlık"_s, u"basliktxt"_s, 56}, {u"Mesaj"_s, u"mesajtxt"_s, 56}, {u"Son"_s, u"txtSON"_s, 56}},
        u"Mesaj uzunluğu max. 450 karakter olmak zorundadır."_s);
    basliktxt = alt.kutular[0];
    mesajtxt = alt.kutular[1];
    txtSON = alt.kutular[2];
    say = alt.say;
    Option1 = alt.Option1;
    Option2 = alt.Option2;
    Option3 = alt.Option3;
    Option4 = alt.Option4;
    Command2 = alt.Command2;
    Command1 = alt.Command1;

    sinir = new SmsMetinKutusu({basliktxt, mesajtxt, txtSON}, mesajtxt, say, kSinir, this);
    // The message shown is a listed student's: once the list is empty (a press stopped or refused,
    // a class ticked anew, results gone old), no student's message stays.
    connect(SprOgrenci->sheet(), &QAbstractItemModel::rowsRemoved, this, [this] {
        if (SprOgrenci->MaxRows() == 0)
            mesajtxt->clear();
    });

    connect(spr1, &SpreadGrid::Click, this, &frm_SMS_SinavSonuc::spr1_Click);
    connect(spr1, &SpreadGrid::ButtonClicked, this, &frm_SMS_SinavSonuc::spr1_Isaret);
    connect(SprOgrenci, &SpreadGrid::DblClick, this, &frm_SMS_SinavSonuc::SprOgrenci_DblClick);
    connect(SprOgrenci, &SpreadGrid::Change, this, &frm_SMS_SinavSonuc::SprOgrenci_Change);
    connect(SprOgrenci, &SpreadGrid::LeaveRow, this, [this](int, int yeni) {
        if (!m_yukleniyor && yeni > 0 && SprOgrenci->MaxRows() > 0)
            MesajOlustur(yeni);
    });
    connect(Command5, &QPushButton::clicked, this, &frm_SMS_SinavSonuc::SecmeliOgrenciGetir);
    connect(Command4, &QPushButton::clicked, this, &frm_SMS_SinavSonuc::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &frm_SMS_SinavSonuc::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frm_SMS_SinavSonuc::close);
    for (QRadioButton *o : {OptPuan, OptNet, OptionDY}) {
        connect(o, &QRadioButton::toggled, this, [this](bool secili) {
            if (secili)
                AktifSatiriOlustur();
        });
    }
    connect(SinavBilgisiGoster, &QCheckBox::toggled, this, &frm_SMS_SinavSonuc::AktifSatiriOlustur);
    connect(chkKurumSira, &QCheckBox::toggled, this, [this] {
        if (SprOgrenci->MaxRows() > 0)
            AktifSatiriOlustur();
    });

    m_yukleniyor = true;
    SprOgrenci->SetMaxRows(0);
    m_yukleniyor = false;
    SinifGetir();
    basliktxt->setPlainText(gKurumAd);
    std::array<bool, kPuanTuruSayisi> secili{};
    for (int t = 0; t < kPuanTuruSayisi; ++t)
        secili[size_t(t)] = chkPuan[size_t(t)]->isChecked();
    PuanTurleriOku(secili); // the boxes whose stored value differs are written back there
    for (int t = 0; t < kPuanTuruSayisi; ++t) {
        chkPuan[size_t(t)]->setChecked(secili[size_t(t)]);
        connect(chkPuan[size_t(t)], &QCheckBox::toggled, this, [this, t](bool isaretli) {
            PuanTuruYaz(t, isaretli);
            if (SprOgrenci->MaxRows() > 0)
                AktifSatiriOlustur();
        });
    }

    // Another exam: its classes, no students of the one before.
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, [this] {
        SprOgrenci->SetMaxRows(0);
        mesajtxt->clear();
        SinifGetir();
    });
    // A reader finds every button before the cells of every grid, the class list's too; the rows
    // of a large exam come last.
    OkumaSirasi::sonaAl({spr1, SprOgrenci});
}

int frm_SMS_SinavSonuc::AliciSekli() const
{
    if (Option1->isChecked())
        return Module_SMSPN::Veli;
    if (Option2->isChecked())
        return Module_SMSPN::Ogrenci;
    if (Option3->isChecked())
        return Module_SMSPN::Hepsi;
    if (Option4->isChecked())
        return Module_SMSPN::Herhangi;
    return 0;
}

SonucSecenekleri frm_SMS_SinavSonuc::Secenekler() const
{
    SonucSecenekleri s;
    s.tip = OptPuan->isChecked()    ? BildirimTipi::Puan
            : OptNet->isChecked()   ? BildirimTipi::Net
            : OptionDY->isChecked() ? BildirimTipi::DogruYanlis
                                    : BildirimTipi::Yok;
    s.sinavBilgisi = SinavBilgisiGoster->isChecked();
    s.kurumSira = chkKurumSira->isChecked();
    for (int t = 0; t < kPuanTuruSayisi; ++t)
        s.puanTurleri[size_t(t)] = chkPuan[size_t(t)]->isChecked();
    return s;
}

void frm_SMS_SinavSonuc::SinifGetir()
{
    spr1->SetMaxRows(0);
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    SmsListeleri::SinifGetir(*db, *spr1->sheet());
}

void frm_SMS_SinavSonuc::SecmeliOgrenciGetir()
{
    // The list of a whole school let go, the check of its results, its students and their scores
    // read and laid: a wait at a press, in which a screen reader's calls are served.
    const RunPacing::RunCalls okuma;
    SprOgrenci->SetMaxRows(0);
    if (!IsaretliVar(*spr1->sheet(), kSinifTik)) {
        MsgBox(u"Öğrencileri getirmek için önce en az bir sınıf işaretleyiniz."_s, vb::Exclamation,
               u"Dikkat !"_s);
        return;
    }
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    m_damga.clear();
    if (!db)
        return;
    {
        // The check of the results and the students of a whole school are a run: its progress
        // window comes first, the check is its first step, "Durdur" in either leaves the list
        // empty, and the rest of the program waits (RunGate).
        IslemIlerlemesi ilerleme;
        if (!SonuclarHazir(*db, u"frm_SMS_SinavSonuc.SecmeliOgrenciGetir"_s, ilerleme, &m_damga))
            return;
        ilerleme.begin(u"Öğrenciler Yükleniyor"_s,
                       u"Öğrenci bilgileri yükleniyor. Lütfen işlemin bitmesini bekleyiniz!"_s, 0);
        const SpreadGrid::FillHold dolum(SprOgrenci);
        // Each student's tick is locked as he is laid, so the list is done at its last row.
        SonucOgrencileriGetir(*db, *spr1->sheet(), *SprOgrenci->sheet(), &ilerleme);
    }
    if (SprOgrenci->MaxRows() > 0) {
        SprOgrenci->SetActiveCell(1, kOgrenciNumara);
        MesajOlustur(1);
    }
}

// The list holds the scores and ranks as they were when the students were got: a message is shown
// or sent from it only while the results still are so. Otherwise the box says why, and the list
// and the message shown go, so no old number stands as a message's text. After a commit what the
// results are now is a whole school's rows: the check's step of the press, under its progress
// window; a stop there shows and sends nothing and keeps the list.
Denetim frm_SMS_SinavSonuc::ListeGuncel(const QString &yer, const QString &basi)
{
    if (SprOgrenci->MaxRows() == 0)
        return Denetim::Degismedi;
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    const Denetim denetim =
        db ? SonuclarDegismediMi(*db, yer, m_damga, Command5->text().remove(u'&'), nullptr, basi)
           : Denetim::Degisti;
    if (denetim != Denetim::Degisti)
        return denetim;
    if (db) {
        m_yukleniyor = true;
        SprOgrenci->SetMaxRows(0);
        m_yukleniyor = false;
    }
    mesajtxt->clear();
    return denetim;
}

void frm_SMS_SinavSonuc::MesajOlustur(int row)
{
    if (ListeGuncel(u"frm_SMS_SinavSonuc.MesajOlustur"_s) != Denetim::Degismedi)
        return;
    const SonucSecenekleri s = Secenekler();
    std::unique_ptr<Db> db;
    if (s.tip == BildirimTipi::Net || s.tip == BildirimTipi::DogruYanlis)
        db = KorvenModule::OpenSinavMDB(gSinavID);
    mesajtxt->setPlainText(SmsListeleri::MesajOlustur(*SprOgrenci->sheet(), row, s, db.get()));
}

void frm_SMS_SinavSonuc::AktifSatiriOlustur()
{
    MesajOlustur(SprOgrenci->Row());
}

void frm_SMS_SinavSonuc::OgrenciIsaretKilidi(int row)
{
    SmsListeleri::IsaretKilidi(*SprOgrenci->sheet(), row, kSonucVeliGsm, kSonucOgrenciGsm);
}

void frm_SMS_SinavSonuc::spr1_Click(int row, int col)
{
    if (row < 1 || col == kSinifTik)
        return; // a click on the tick box itself arrives as ButtonClicked
    SprOgrenci->SetMaxRows(0);
    spr1->SetText(row, kSinifTik, spr1->GetText(row, kSinifTik) == u"1" ? u"0"_s : u"1"_s);
}

void frm_SMS_SinavSonuc::spr1_Isaret(int row, int col, int)
{
    if (row >= 1 && col == kSinifTik)
        SprOgrenci->SetMaxRows(0);
}

void frm_SMS_SinavSonuc::SprOgrenci_DblClick(int row, int col)
{
    if (m_yukleniyor || row < 1 || SprOgrenci->MaxRows() == 0 || col == kOgrenciTik)
        return;
    // A student with a phone number: his tick is not locked (SmsListeleri::IsaretKilidi).
    if (!SprOgrenci->sheet()->GetLock(row, kOgrenciTik))
        SprOgrenci->SetText(row, kOgrenciTik,
                            SprOgrenci->GetText(row, kOgrenciTik) == u"1" ? u"0"_s : u"1"_s);
}

void frm_SMS_SinavSonuc::SprOgrenci_Change(int row, int col)
{
    if (row < 1 || (col != kSonucVeliGsm && col != kSonucOgrenciGsm))
        return;
    if (!YazmaYetkisiVar(this))
        return;
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (db)
        NumaraKaydet(*db, long(Val(SprOgrenci->GetText(row, kOgrenciID))), col == kSonucVeliGsm,
                     SprOgrenci->GetText(row, col));
    OgrenciIsaretKilidi(row);
}

void frm_SMS_SinavSonuc::Command4_Click()
{
    const bool isaretle = m_isaretlenecek;
    m_isaretlenecek = !m_isaretlenecek;
    Command4->setIcon(m_isaretlenecek ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
    Command4Adi();
    TumunuIsaretle(*SprOgrenci->sheet(), isaretle, kSonucVeliGsm, kSonucOgrenciGsm);
}

// The button shows only a picture: a screen reader and the tip say what its next press does.
void frm_SMS_SinavSonuc::Command4Adi()
{
    const QString ad = m_isaretlenecek ? u"Telefonu olan öğrencileri işaretle"_s
                                       : u"Telefonu olan öğrencilerin işaretlerini kaldır"_s;
    Command4->setAccessibleName(ad);
    Command4->setToolTip(ad);
}

void frm_SMS_SinavSonuc::Command2_Click()
{
    SprOgrenci->SetEditMode(false); // a number being typed counts
    if (ListeGuncel(u"frm_SMS_SinavSonuc.Command2_Click"_s) != Denetim::Degismedi)
        return;
    const SonucSecenekleri s = Secenekler();
    std::unique_ptr<Db> db;
    if (s.tip == BildirimTipi::Net || s.tip == BildirimTipi::DogruYanlis)
        db = KorvenModule::OpenSinavMDB(gSinavID);
    const std::unique_ptr<SpreadModel> kuyruk = Module_SMSPN::YeniKuyruk();
    const QString son = SonucKuyrugu(*SprOgrenci->sheet(), AliciSekli(), basliktxt->toPlainText(),
                                     txtSON->toPlainText(), s, db.get(), *kuyruk);
    db.reset();
    if (IsaretliVar(*SprOgrenci->sheet(), kOgrenciTik))
        mesajtxt->setPlainText(son);
    // The messages carry the list's results: the send window asks again at its press and before
    // each request, as this press did.
    SmsKuyrugunuGonder(*kuyruk, 3, u"DV"_s, this, [this](const QString &basi) {
        return ListeGuncel(u"frm_SMS_SinavSonuc.Frm_SendSms"_s, basi);
    });
}
