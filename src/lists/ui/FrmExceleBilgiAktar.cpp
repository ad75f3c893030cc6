#include "lists/ui/FrmExceleBilgiAktar.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/YazilanDosya.h"
#include "core/SinavBaglami.h"
#include "core/RunPacing.h"
#include "core/XlsxSayfasi.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "lists/SayfaYazimi.h"
#include "lists/SonucTablosu.h"
#include "scoring/PuanHesabiModule.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {
const QString kYordam = u"FrmExceleBilgiAktar.CmdExcel_Click"_s;
} // namespace

FrmExceleBilgiAktar::FrmExceleBilgiAktar(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"FrmExceleBilgiAktar"_s);
    setWindowTitle(u"Excel Dosyasına Bilgi Aktar"_s);

    fraSiniflar = named(new QGroupBox(u"Sınıflar"_s, this), u"fraSiniflar"_s);
    SpSinif = named(new SpreadGrid(fraSiniflar), u"SpSinif"_s);
    SinifListesi::IzgaraKolonlari(*SpSinif->sheet(), u"Sınıf"_s, u"Sadece Sinif"_s, u"Sadece Şube"_s, 4);
    SpSinif->SetColWidth(SinifListesi::SutunTik, 3);
    SpSinif->SetColWidth(SinifListesi::SutunEtiket, 12);
    const WindowHelpers::TikResimleri sinifTik = WindowHelpers::TikResimleriEkle(
        fraSiniflar, SpSinif, SinifListesi::SutunTik, u"picSelectAllSinif"_s, u"picSelectNoneSinif"_s,
        u"Tüm sınıfları işaretle"_s, u"Hiçbir sınıfı işaretleme"_s);
    picSelectAllSinif = sinifTik.hepsi;
    picSelectNoneSinif = sinifTik.hicbiri;
    // The two pictures share one place; every class starts ticked, so "clear" is in front.
    picSelectAllSinif->hide();
    picSelectNoneSinif->show();
    auto resimler = new QHBoxLayout;
    resimler->addWidget(picSelectAllSinif);
    resimler->addWidget(picSelectNoneSinif);
    resimler->addStretch();
    auto sinifLayout = new QVBoxLayout(fraSiniflar);
    sinifLayout->addLayout(resimler);
    sinifLayout->addWidget(SpSinif, 1);

    fraSiralama = named(new QGroupBox(u"Sıralama"_s, this), u"fraSiralama"_s);
    OpNumara = named(new QRadioButton(u"Numaraya Göre"_s, fraSiralama), u"OpNumara"_s);
    OpAdi = named(new QRadioButton(u"Adına Göre"_s, fraSiralama), u"OpAdi"_s);
    OpSoyadi = named(new QRadioButton(u"Soyadına Göre"_s, fraSiralama), u"OpSoyadi"_s);
    ChkSinif = named(new QCheckBox(u"Sınıfa Göre"_s, fraSiralama), u"ChkSinif"_s);
    OpNumara->setChecked(true);
    auto siralamaLayout = new QVBoxLayout(fraSiralama);
    for (QWidget *w : std::initializer_list<QWidget *>{OpNumara, OpAdi, OpSoyadi, ChkSinif})
        siralamaLayout->addWidget(w);

    LblSinavTuru = named(new QLabel(this), u"LblSinavTuru"_s);
    QFont f(u"Tahoma"_s, 36);
    f.setBold(true);
    LblSinavTuru->setFont(f);
    LblSinavTuru->setAlignment(Qt::AlignCenter);
    CmdExcel = WindowHelpers::Dugme(this, u"CmdExcel"_s, u"Excel"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);

    // The working grid of the build: never shown, the user sees the sheet in the opened file.
    SpOgrenci = named(new SpreadGrid(this), u"SpOgrenci"_s);
    SpOgrenci->setAccessibleName(u"Öğrenciler"_s); // no caption stands over it
    SpOgrenci->SetMaxCols(SonucTablosu::SutunVeliCepTelefon);
    SpOgrenci->SetMaxRows(0);
    const char16_t *const basliklar[] = {u"Numara",
                                         u"Adı",
                                         u"Soyadı",
                                         u"Sınıf",
                                         u"T.C.Kimlik No",
                                         u"Cinsiyet",
                                         u"Öğrenci Cep Telefonu",
                                         u"Veli Cep Telefonu"};
    for (int c = SonucTablosu::SutunNumara; c <= SonucTablosu::SutunVeliCepTelefon; ++c)
        SpOgrenci->SetText(0, c, QString::fromUtf16(basliklar[c - 1]));
    SpOgrenci->hide();

    auto sag = new QVBoxLayout;
    sag->addWidget(fraSiralama);
    sag->addWidget(LblSinavTuru);
    sag->addStretch();
    sag->addWidget(CmdExcel);
    sag->addWidget(cmdCikis);
    auto ana = new QHBoxLayout(this);
    ana->addWidget(fraSiniflar, 1);
    ana->addLayout(sag, 0);
    fraSiniflar->setMinimumWidth(220);
    setFixedSize(460, 380);

    connect(CmdExcel, &QPushButton::clicked, this, &FrmExceleBilgiAktar::CmdExcel_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &FrmExceleBilgiAktar::Form_Load);

    Form_Load();
    // A reader finds every button before the cells of every grid, the class list's too; the rows
    // of a large exam come last.
    OkumaSirasi::sonaAl({SpSinif, SpOgrenci});
}

void FrmExceleBilgiAktar::Form_Load()
{
    SpSinif->SetMaxRows(0);
    SpOgrenci->SetMaxRows(0);
    LblSinavTuru->setText(gSinavTuru == 2 ? u"LYS"_s : u"YGS"_s);
    SiniflariYukle();
}

void FrmExceleBilgiAktar::SiniflariYukle()
{
    SpSinif->SetMaxRows(0);
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QList<SinifListesi::Sinif> siniflar;
    if (!SinifListesi::Oku(*db, siniflar)) {
        const QString yordam = u"FrmExceleBilgiAktar.SiniflariYukle"_s;
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, yordam), vb::Critical, u"Açıklama"_s);
        return;
    }
    SinifListesi::IzgarayaYaz(*SpSinif->sheet(), siniflar, u"1"_s);
    picSelectAllSinif->hide();
    picSelectNoneSinif->show();
}

FrmExceleBilgiAktar::Aktarim FrmExceleBilgiAktar::sayfayiYaz(const QString &yol)
{
    // The whole export is a run: its progress window with the count and "Durdur" comes first, a
    // screen reader is answered throughout, and the rest of the program waits (RunGate).
    const RunPacing::RunCalls cagrilar;
    IslemIlerlemesi ilerleme;
    ilerleme.begin(u"Excel Dosyasına Bilgi Aktar"_s,
                   u"Öğrencilerin sonuçları Excel dosyasına yazılıyor. Lütfen bekleyiniz."_s, 0);
    auto vtHatasi = [&](const QString &hata) {
        ilerleme.end();
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(hata, kYordam), vb::Critical, u"Açıklama"_s);
        return Aktarim::Hata;
    };
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return Aktarim::Hata;
    SonucTablosu::Model model;
    QList<SonucTablosu::Ogrenci> ogrenciler;
    // The exam's type and booklets as the run that scored it read them, never from memory.
    const std::optional<PuanHesabiModule::HesapAyarlari> ayarlar = PuanHesabiModule::HesapAyarlariniOku(*db);
    if (!ayarlar)
        return vtHatasi(db->lastError());
    QString hata;
    if (!SonucTablosu::ModeliOku(*db, ayarlar->sinavTuru, ayarlar->kitapcikSayisi, model, &hata)
        || !SonucTablosu::OgrencileriOku(*db, SinifListesi::Secili(*SpSinif->sheet()), ogrenciler, &hata))
        return vtHatasi(hata);
    if (ogrenciler.isEmpty())
        return Aktarim::OgrenciYok;
    SonucTablosu::Sirala(ogrenciler, ChkSinif->isChecked(),
                         OpAdi->isChecked()      ? SonucSiralama::Adi
                         : OpSoyadi->isChecked() ? SonucSiralama::Soyadi
                                                 : SonucSiralama::Numara);

    // The sheet: the heading row, then a row per student straight from the exam's file.
    auto sayfa = std::make_unique<XlsxSayfasi>();
    if (!sayfa->ac(yol, u"KORVEN"_s, &hata)) {
        ilerleme.end();
        MsgBox(u"Excel dosyası yazılamadı:\r\n"_s + hata, vb::Critical, u"Açıklama"_s);
        return Aktarim::Hata;
    }
    const QStringList basliklar = SonucTablosu::Basliklar(model);
    for (int c = 0; c < basliklar.size(); ++c)
        sayfa->metin(0, c, basliklar[c], true);
    const int n = int(ogrenciler.size());
    ilerleme.setTotal(n);
    QList<int> ondaliklar(model.kolonSayisi() + 1, -1);
    for (int c = 1; c <= model.kolonSayisi(); ++c)
        if (const SonucTablosu::KolonBicimi b = SonucTablosu::Bicim(model, c); b.sayi)
            ondaliklar[c] = b.ondalik;

    // The rows go into the sheet and the sheet into its file on a thread of their own, which
    // gives the sheet's memory back as it ends; here the progress window follows them and a screen
    // reader is answered. Writing the file is a step of its own (half the run on a large school):
    // its window names it and its students, its bar moves as it goes.
    SayfaYazimi yazim(std::move(sayfa), db->path(), model, ogrenciler, std::move(ondaliklar));
    // The rows' step: its count as they go in, to the last; "Durdur" leaves the sheet unwritten.
    bool durdu = false;
    while (!durdu && !yazim.satirlarBitti() && !yazim.bekle(RunPacing::CallIntervalMs)) {
        ilerleme.setDone(int(yazim.yazilan()));
        durdu = ilerleme.stopRequested();
    }
    if (!durdu && yazim.satirlarBitti()) {
        ilerleme.setDone(n);
        durdu = ilerleme.stopRequested();
    }
    if (durdu) {
        yazim.durdur();
    } else if (yazim.satirlarBitti()) {
        ilerleme.begin(
            u"Excel Dosyasının Yazılması"_s,
            QString::number(n) + u" öğrencinin sonuçları Excel dosyasına yazılıyor. Lütfen bekleyiniz."_s, 0);
        yazim.dosyayaGec();
    }
    while (!yazim.bekle(RunPacing::CallIntervalMs))
        ilerleme.setDone(0);
    switch (yazim.sonuc()) {
    case SayfaYazimi::Sonuc::OkumaHatasi: return vtHatasi(yazim.hata());
    case SayfaYazimi::Sonuc::Durduruldu: return Aktarim::Durduruldu;
    case SayfaYazimi::Sonuc::YazmaHatasi:
        ilerleme.end();
        MsgBox(u"Excel dosyası yazılamadı:\r\n"_s + yazim.hata(), vb::Critical, u"Açıklama"_s);
        return Aktarim::Hata;
    case SayfaYazimi::Sonuc::Yazildi: break;
    }
    durdu = ilerleme.stopRequested();
    ilerleme.end();
    // "Durdur" pressed while the file was being written: what was written goes.
    if (durdu) {
        QFile::remove(yol);
        return Aktarim::Durduruldu;
    }
    return Aktarim::Yazildi;
}

void FrmExceleBilgiAktar::CmdExcel_Click()
{
    if (m_calisma.running())
        return;
    // Nothing to write without a ticked class: said before a file is asked for.
    if (SinifListesi::Secili(*SpSinif->sheet()).isEmpty()) {
        MsgBox(u"Excel dosyasına aktarım için önce en az bir sınıf işaretleyiniz."_s, vb::Exclamation,
               u"Dikkat !"_s);
        return;
    }
    const RunGuard::Scope calisma(m_calisma);
    {
        // The check of a whole school's results is the run's first step, under its own progress
        // window and stop, before a file is asked for.
        IslemIlerlemesi denetim;
        if (const auto db = KorvenModule::OpenSinavMDB(gSinavID);
            !db || !SonuclarHazir(*db, kYordam, denetim, nullptr))
            return;
    }

    // A name confirmed without an extension is written as ".xlsx"; the replace question names it so.
    const QString yol = FileDialogs::saveFile(
        this, u"Excel Dosyasına Bilgi Aktar"_s, QDir(gProgramYolu).filePath(u"LysYgsTestBilgiler.xlsx"_s),
        u"Excel Dosyası (*.xlsx)"_s, [](const QString &secilen) {
            return QFileInfo(secilen).suffix().isEmpty() ? secilen + u".xlsx" : secilen;
        });
    if (yol.isEmpty())
        return;
    switch (sayfayiYaz(yol)) {
    case Aktarim::Yazildi: break;
    case Aktarim::OgrenciYok:
        // Only the heading row: the ticked classes have no student.
        MsgBox(u"İşaretli sınıflarda öğrenci bulunamadığı için Excel dosyası yazılmadı. Lütfen öğrencisi "
               u"olan sınıfları işaretleyiniz."_s,
               vb::Exclamation, u"Dikkat !"_s);
        return;
    case Aktarim::Durduruldu:
    case Aktarim::Hata: return;
    }
    if (const Result<void> acildi = YazilanDosya::Ac(yol, u"Excel"_s); !acildi)
        MsgBox(acildi.error(), vb::Exclamation, u"Açıklama"_s);
}

void FrmExceleBilgiAktar::reject()
{
    if (!m_calisma.mayClose())
        return;
    QDialog::reject();
}
