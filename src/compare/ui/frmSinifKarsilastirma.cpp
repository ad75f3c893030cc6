#include "compare/ui/frmSinifKarsilastirma.h"

#include "compare/ui/CompareWindows.h"
#include "compare/SinifKarsilastirma.h"
#include "compare/SinifOrtalamalari.h"
#include "compare/arSinifKarsilastirmaPuan.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/SinifCercevesi.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/SinavBaglami.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/ui/DefinitionUi.h"
#include "reports/ui/ReportPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;
namespace SK = SinifKarsilastirma;

frmSinifKarsilastirma::frmSinifKarsilastirma(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmSinifKarsilastirma"_s);
    setWindowTitle(u"Puanlara Göre Sınıf Karşılaştırmaları"_s);
    resize(880, 600);

    fraSinif = new SinifCercevesi(this);
    SpSinif = fraSinif->SpSinif;
    lblPuanBasari = named(new QLabel(u"Puan Başarı Sınırı :"_s, this), u"lblPuanBasari"_s);
    MskPuan = WindowHelpers::MaskeliKutu(this, u"MskPuan"_s, 3, 3);
    MskPuan->setMaximumWidth(90);
    lblPuanBasari->setBuddy(MskPuan);
    LblSinavTuru = named(new QLabel(this), u"LblSinavTuru"_s);
    QFont f = LblSinavTuru->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    LblSinavTuru->setFont(f);
    SpSonuc = named(new SpreadGrid(this), u"SpSonuc"_s);
    SpSonuc->setAccessibleName(u"Sınıf Karşılaştırma Sonuçları"_s);
    SpSonuc->SetOperationMode(SpreadGrid::OperationMode::ReadOnly);
    lblAciklama =
        named(new QLabel(u"Listede sıralama yapmak için puan başlıklarına tıklayabilirsiniz. En başarılı "
                         u"sınıf sıralaması yapılırken öğrenci sayısı en az olan üst sıraya "
                         u"yerleşecektir."_s,
                         this),
              u"lblAciklama"_s);
    lblAciklama->setWordWrap(true);
    cmdHesapla = WindowHelpers::Dugme(this, u"cmdHesapla"_s, u"&Hesapla"_s);
    cmdYazdir = WindowHelpers::Dugme(this, u"cmdYazdir"_s, u"Yazdır"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çıkış"_s);

    auto *esik = new QHBoxLayout;
    esik->addWidget(lblPuanBasari);
    esik->addWidget(MskPuan);
    auto *ust = new QHBoxLayout;
    ust->addWidget(fraSinif);
    ust->addStretch();
    ust->addLayout(esik);
    ust->addStretch();
    ust->addWidget(LblSinavTuru, 0, Qt::AlignTop);
    auto *alt = new QHBoxLayout;
    alt->addWidget(lblAciklama, 1);
    alt->addWidget(cmdHesapla);
    alt->addWidget(cmdYazdir);
    alt->addWidget(cmdCikis);
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(SpSonuc, 1);
    ana->addLayout(alt);

    connect(SpSonuc, &SpreadGrid::HeaderClick, this,
            [this](int kolon) { SK::BaslikTiklandi(*SpSonuc->sheet(), kolon); });
    connect(cmdHesapla, &QPushButton::clicked, this, &frmSinifKarsilastirma::cmdHesapla_Click);
    connect(cmdYazdir, &QPushButton::clicked, this, &frmSinifKarsilastirma::cmdYazdir_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &frmSinifKarsilastirma::cmdCikis_Click);
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &frmSinifKarsilastirma::Form_Load);

    Form_Load();
    // A reader finds every button before the cells of every grid, the class list's too; the rows
    // of a large exam come last.
    OkumaSirasi::sonaAl({SpSinif, SpSonuc});
}

void frmSinifKarsilastirma::Form_Load()
{
    SpSonuc->SetMaxRows(0);
    fraSinif->bosalt();
    LblSinavTuru->setText(gSinavTuru == 2 ? u"LYS"_s : u"YGS"_s);
    m_ids = SinifOrtalamalari::PuanTipIDleri(gSinavTuru);
    QStringList adlar;
    QString ayar;
    if (const auto db = KorvenModule::OpenSinavMDB(gSinavID)) {
        if (!fraSinif->SiniflariYukle(*db))
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmSinifKarsilastirma.SiniflariYukle"_s);
        else if (!SK::PuanTipAdlari(*db, m_ids, adlar))
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmSinifKarsilastirma.PuanTipleriniYukle"_s);
        else
            ayar = KorvenModule::GenelDegerOku(SK::EsikAyari, db.get());
    }
    while (adlar.size() < m_ids.size())
        adlar.append(QString());
    SK::SonucIzgarasiniHazirla(*SpSonuc->sheet(), adlar);
    MskPuan->setText(SK::BaslangicMetni(ayar));
}

bool frmSinifKarsilastirma::esigiKaydet()
{
    // Every use of the threshold comes through here: the count, the printed title and the
    // stored setting all take the number the box shows once its empty places are settled.
    WindowHelpers::MaskeliKutuyuTamamla(MskPuan);
    // The threshold is remembered only for a user who may change the exam's settings; the
    // count and the list use the typed number either way.
    if (!YazmaYetkisi::Oku(this))
        return true;
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return true;
    if (!KorvenModule::GenelDegerYaz(SK::EsikAyari, MskPuan->displayText(), db.get(), SK::EsikAyarAdi)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmSinifKarsilastirma.EsikKaydet"_s);
        return false;
    }
    return true;
}

void frmSinifKarsilastirma::cmdHesapla_Click()
{
    if (esigiKaydet())
        SayilariHesapla();
}

void frmSinifKarsilastirma::SayilariHesapla()
{
    const double esik = SK::Esik(MskPuan->displayText());
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const QList<SinifListesi::Sinif> siniflar = fraSinif->seciliSiniflar();
    bool tamam;
    QStringList sonucsuz;
    {
        // A run from the press: the check and the reading of the results are its first step, under
        // its progress window, which stands on while the counts are computed.
        const RunPacing::RunCalls cagrilar;
        IslemIlerlemesi ilerleme;
        if (!SonuclarHazir(*db, u"frmSinifKarsilastirma.SayilariHesapla"_s, ilerleme, m_okuma))
            return;
        Genel_Ayarlar::KumSaati kum;
        tamam = SK::SayilariHesapla(*db, siniflar, m_ids, esik, *SpSonuc->sheet(), &sonucsuz);
    }
    if (!tamam) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmSinifKarsilastirma.SayilariHesapla"_s);
        return;
    }
    if (siniflar.isEmpty())
        MsgBox(u"Liste İçin Sınıf Seçiniz."_s, vb::Critical, u"Açıklama"_s);
    else
        MsgBox(SinifOrtalamalari::TamamlandiMesaji(sonucsuz), vb::Information, u"Açıklama"_s);
}

void frmSinifKarsilastirma::cmdYazdir_Click()
{
    if (!esigiKaydet())
        return;
    // Counts computed before the exam's results changed are never printed.
    if (SpSonuc->MaxRows() > 0) {
        // A stop in the check keeps them: it found nothing of the results.
        switch (DigerSinavlarDegismediMi(m_okuma)) {
        case Denetim::Degismedi: break;
        case Denetim::Degisti: SpSonuc->SetMaxRows(0); return;
        case Denetim::Durduruldu: return;
        }
    }
    // Nothing counted: an exam whose results cannot be shown says why and opens no preview.
    if (SpSonuc->MaxRows() == 0) {
        const auto db = KorvenModule::OpenSinavMDB(gSinavID);
        if (!db || !SonuclarHazir(*db, u"frmSinifKarsilastirma.Yazdir"_s))
            return;
    }
    const arSinifKarsilastirmaPuan::Girdi girdi{*SpSonuc->sheet(), MskPuan->displayText()};
    if (gSinavTuru == 1)
        ReportViewer::showModal(std::make_unique<arSinifKarsilastirmaPuanYGS>(girdi), this, m_okuma);
    else if (gSinavTuru == 2)
        ReportViewer::showModal(std::make_unique<arSinifKarsilastirmaPuanLYS>(girdi), this, m_okuma);
}

void frmSinifKarsilastirma::cmdCikis_Click()
{
    if (esigiKaydet())
        reject();
}

void frmSinifKarsilastirma::reject()
{
    QDialog::reject();
}
