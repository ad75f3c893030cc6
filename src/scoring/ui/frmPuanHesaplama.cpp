#include "scoring/ui/frmPuanHesaplama.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/SinavBaglami.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "definition/ui/DefinitionUi.h"
#include "definition/ui/frmYGSSinavBaglantisi.h"
#include "scoring/OgrenciIslemleri.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring/ui/ScoringWindows.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

frmPuanHesaplama::frmPuanHesaplama(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmPuanHesaplama"_s);
    setWindowTitle(u"Puan Hesaplama"_s);
    lblBaslik = named(WindowHelpers::Baslik(this, u"Puan Hesaplama"_s), u"lblBaslik"_s);
    lblPuan = named(new QLabel(u"Puan Seçimi :"_s, this), u"lblPuan"_s);
    cmbPuan = named(new QComboBox(this), u"cmbPuan"_s);
    cmbPuan->setMinimumWidth(220);
    WindowHelpers::etiketle(lblPuan, cmbPuan);
    cmdHesapla = named(WindowHelpers::Dugme(this, u"cmdHesapla"_s, u"&Hesapla"_s), u"cmdHesapla"_s);
    cmdYgsBaglantisi =
        named(WindowHelpers::Dugme(this, u"cmdYgsBaglantisi"_s, u"YGS Bağlantısı"_s), u"cmdYgsBaglantisi"_s);
    cmdCikis = named(WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çı&kış"_s), u"cmdCikis"_s);
    sprBilgiler = named(new SpreadGrid(this), u"sprBilgiler"_s);
    sprBilgiler->setAccessibleName(u"Puanlar"_s);

    sprBilgiler->SetMaxCols(10);
    sprBilgiler->SetMaxRows(0);
    const QStringList basliklar = {u"Öğr. No"_s,      u"Öğrenci Adı"_s, u"Öğrenci Soyad"_s, u"Sınıfı"_s,
                                   u"Şubesi"_s,       u"Cinsiyeti"_s,   u"T.C.Kimlik No"_s, u"Puan"_s,
                                   u"Sınıf Sırası"_s, u"Kurum Sırası"_s};
    const double genislik[] = {7, 14, 14, 6, 6, 8, 15, 10, 12, 12};
    for (int c = 1; c <= 10; ++c) {
        sprBilgiler->SetText(0, c, basliklar.at(c - 1));
        sprBilgiler->SetColWidth(c, genislik[c - 1]);
    }
    sprBilgiler->SetGridLock(true);
    sprBilgiler->SetOperationMode(SpreadGrid::OperationMode::ReadOnly);
    ColumnFit::readable(sprBilgiler);

    auto *ust = new QHBoxLayout;
    ust->addWidget(lblPuan);
    ust->addWidget(cmbPuan);
    ust->addStretch();
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(cmdHesapla);
    alt->addWidget(cmdYgsBaglantisi);
    alt->addWidget(cmdCikis);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addLayout(ust);
    v->addWidget(sprBilgiler, 1);
    v->addLayout(alt);
    resize(980, 600);

    connect(cmbPuan, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            OgrencileriYukle();
    });
    connect(cmdHesapla, &QPushButton::clicked, this, &frmPuanHesaplama::cmdHesapla_Click);
    connect(cmdYgsBaglantisi, &QPushButton::clicked, this, &frmPuanHesaplama::cmdYgsBaglantisi_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::close);
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, &frmPuanHesaplama::SinavBaglamiDegisti);
    cmdYgsBaglantisi->setVisible(gSinavTuru == SINAV_TURU_LYS);
}

void frmPuanHesaplama::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    cmdYgsBaglantisi->setVisible(gSinavTuru == SINAV_TURU_LYS);
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        PuanTipleriniYukle();
    }
}

void frmPuanHesaplama::SinavBaglamiDegisti()
{
    cmdYgsBaglantisi->setVisible(gSinavTuru == SINAV_TURU_LYS);
    sprBilgiler->SetMaxRows(0);
    PuanTipleriniYukle();
}

void frmPuanHesaplama::PuanTipleriniYukle()
{
    const QSignalBlocker engel(cmbPuan);
    cmbPuan->clear();
    sprBilgiler->SetMaxRows(0);
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db)
        return;
    bool ok = false;
    const QList<OgrenciIslemleri::PuanTipi> tipler = OgrenciIslemleri::PuanTipleri(*db, gSinavTuru, &ok);
    if (!ok) {
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, u"frmPuanHesaplama.PuanTipleriniYukle"_s), vb::Critical,
               u"Puan Hesaplama"_s);
        return;
    }
    for (const OgrenciIslemleri::PuanTipi &t : tipler)
        cmbPuan->addItem(t.ad, t.id);
    db.reset();
    if (cmbPuan->count() > 0) {
        cmbPuan->setCurrentIndex(0);
        OgrencileriYukle();
    }
}

void frmPuanHesaplama::OgrencileriYukle()
{
    if (cmbPuan->currentIndex() < 0)
        return;
    // The list of a whole school read and laid, at the window's opening and at a pick of a score
    // type as after a run: a screen reader's calls are served within it.
    const RunPacing::RunCalls cagrilar;
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db)
        return;
    sprBilgiler->SetMaxRows(0);
    QList<OgrenciIslemleri::PuanListesiSatiri> satirlar;
    IslemIlerlemesi ilerleme;
    if (!OgrenciIslemleri::PuanListesi(*db, cmbPuan->currentData().toInt(), satirlar, &ilerleme)) {
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, u"frmPuanHesaplama.OgrencileriYukle"_s), vb::Critical,
               u"Puan Hesaplama"_s);
        return;
    }
    // The rows laid into the list are the load's last part, counted in the same window (a whole
    // school's take seconds); what was read is laid whole.
    const int n = int(satirlar.size());
    ilerleme.begin(u"Öğrenciler Yüklenmesi"_s, u"Öğrenciler listeye yazılıyor. Lütfen bekleyiniz."_s, n);
    ilerleme.setStoppable(false);
    sprBilgiler->SetMaxRows(n);
    int r = 0;
    for (const OgrenciIslemleri::PuanListesiSatiri &s : satirlar) {
        ++r;
        const QString hucreler[] = {s.numara,   s.ad,         s.soyad, s.sinif,     s.sube,
                                    s.cinsiyet, s.tcKimlikNo, s.puan,  s.siraSinif, s.siraKurum};
        for (int c = 1; c <= 10; ++c)
            sprBilgiler->SetText(r, c, hucreler[c - 1]);
        ilerleme.setDone(r);
    }
}

void frmPuanHesaplama::komutlar(bool acik)
{
    cmdHesapla->setEnabled(acik);
    cmdYgsBaglantisi->setEnabled(acik);
    cmbPuan->setEnabled(acik);
}

void frmPuanHesaplama::cmdHesapla_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (PuanHesabiModule::HesaplamaSuruyor())
        return;
    komutlar(false);
    PuanHesabiModule::RunStatus durum;
    PuanHesabiModule::HesapRaporu rapor;
    {
        // The list laid anew after the run is part of the wait: a screen reader is answered there too.
        const RunPacing::RunCalls cagrilar;
        {
            IslemIlerlemesi ilerleme;
            durum = PuanHesabiModule::PuanHesapla(&ilerleme, eksikSorusuKutusu(), &rapor);
        }
        // Refused, stopped or failed alike, the list shows what is stored now: a step of the run,
        // in its window, its controls still off.
        OgrencileriYukle();
        komutlar(true);
    }
    // A finished run says so, as it does at the end of an import, with the students it scored
    // without their YGS nets; a stopped one how far it came; a refusal or failure has already
    // said why.
    if (const auto kutu = PuanHesabiModule::KapanisKutusu(durum, rapor))
        MsgBox(kutu->metin, kutu->stil, kutu->baslik);
}

void frmPuanHesaplama::cmdYgsBaglantisi_Click()
{
    frmYGSSinavBaglantisi pencere(this);
    showModal(&pencere);
}
