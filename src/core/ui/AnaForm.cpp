#include "core/ui/AnaForm.h"

#include "core/Clock.h"
#include "core/Db.h"
#include "core/ExamCatalog.h"
#include "core/Genel_Ayarlar.h"
#include "core/Giris.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/KorvenStartup.h"
#include "core/MsgBox.h"
#include "core/ProgramEnd.h"
#include "core/RunPacing.h"
#include "core/Shell.h"
#include "core/ui/ElidingLabel.h"
#include "core/ui/Forms.h"
#include "core/ui/FirstUserDialog.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SinavDegisimi.h"
#include "core/ui/frmLogin.h"
#include "core/ui/TiklananEtiket.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/frmSinavSecim.h"
#include "core/ui/AccessibleActions.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

AnaForm *g_anaForm = nullptr;

const QColor kBeyaz(0xFF, 0xFF, 0xFF);
const QColor kMavi(0x00, 0x00, 0xFF);

QString nesneAdi(const QString &dizi, int i)
{
    return dizi + u'_' + QString::number(i);
}

} // namespace

AnaForm::AnaForm(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("AnaForm"));
    g_anaForm = this;
    setWindowTitle(programBasligi());
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));

    auto *merkez = new QWidget(this);
    merkez->setObjectName(QStringLiteral("Image10"));
    merkez->setAutoFillBackground(true);
    merkez->setStyleSheet(QStringLiteral(
        "#Image10 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #f4f7fb, stop:1 #dfe8f3); }"));
    auto *dikey = new QVBoxLayout(merkez);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    // Exam header band.
    auto *ust = new QFrame(merkez);
    ust->setObjectName(QStringLiteral("ustBant"));
    ust->setStyleSheet(QStringLiteral("#ustBant { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                      "stop:0 #14365e, stop:1 #2d6aa6); }"));
    auto *ustYatay = new QHBoxLayout(ust);
    ustYatay->setContentsMargins(24, 14, 24, 14);
    auto *ustSol = new QVBoxLayout;
    auto *program = new QLabel(QStringLiteral("KORVEN"), ust);
    program->setObjectName(QStringLiteral("lblProgram"));
    program->setStyleSheet(QStringLiteral("color: #cfe3ff; font: bold 11pt 'Arial';"));
    LblSinav = new ElidingLabel(ust);
    LblSinav->setObjectName(QStringLiteral("LblSinav"));
    LblSinav->setStyleSheet(QStringLiteral("color: white; font: bold 15pt 'Arial';"));
    ustSol->addWidget(program);
    ustSol->addWidget(LblSinav);
    ustYatay->addLayout(ustSol, 1);
    auto *ustSag = new QVBoxLayout;
    LblDersYili = new QLabel(ust);
    LblDersYili->setObjectName(QStringLiteral("LblDersYili"));
    LblDersYili->setStyleSheet(QStringLiteral("color: #ffe08a; font: bold 14pt 'Arial';"));
    LblDersYili->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Versiyon = new QLabel(versionText(), ust);
    Lbl_Versiyon->setObjectName(QStringLiteral("Lbl_Versiyon"));
    Lbl_Versiyon->setStyleSheet(QStringLiteral("color: #cfe3ff; font: 9pt 'Arial';"));
    Lbl_Versiyon->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ustSag->addWidget(Lbl_Versiyon);
    ustSag->addWidget(LblDersYili);
    ustYatay->addLayout(ustSag);
    dikey->addWidget(ust);

    SnvAcikla = new QLabel(merkez);
    SnvAcikla->setObjectName(QStringLiteral("SnvAcikla"));
    SnvAcikla->hide();

    // Body: group headers, exam list with the trees, picture buttons.
    auto *govde = new QHBoxLayout;
    govde->setContentsMargins(18, 18, 18, 18);
    govde->setSpacing(18);
    govde->addWidget(buildHeaderPanel());

    auto *orta = new QVBoxLayout;
    orta->setSpacing(8);
    auto *sinavBaslik = new QLabel(QStringLiteral("Aktif Sınav"), merkez);
    sinavBaslik->setObjectName(QStringLiteral("lblSinavlar"));
    sinavBaslik->setStyleSheet(QStringLiteral("color: #14365e; font: bold 9pt;"));
    // A long exam name is cut with "…" and shown whole as the tooltip.
    cmdSinavlar = new ElidingComboBox(merkez);
    cmdSinavlar->setObjectName(QStringLiteral("cmdSinavlar"));
    cmdSinavlar->setMinimumWidth(290);
    // The list is as wide as the window gives it, whatever the length of the exam names.
    cmdSinavlar->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmdSinavlar->setMinimumContentsLength(20);
    WindowHelpers::etiketle(sinavBaslik, cmdSinavlar);
    connect(cmdSinavlar, &QComboBox::activated, this, &AnaForm::cmdSinavlar_Click);
    orta->addWidget(sinavBaslik);
    orta->addWidget(cmdSinavlar);

    m_agaclar = new QStackedWidget(merkez);
    m_agaclar->setObjectName(QStringLiteral("agaclar"));
    for (int i = 0; i < KomutTablosu::GrupSayisi; ++i) {
        auto *agac = new QTreeWidget(m_agaclar);
        agac->setObjectName(nesneAdi(QStringLiteral("T"), i));
        // Read apart from the group's header, which opens it.
        agac->setAccessibleName(KomutTablosu::GrupBasliklari().value(i) + QStringLiteral(" Komutları"));
        agac->setColumnCount(1);
        WindowHelpers::BasliksizListe(agac);
        agac->setRootIsDecorated(false);
        agac->setStyleSheet(QStringLiteral("QTreeWidget { background: white; border: 1px solid #9fb6d0; "
                                           "font: 10pt; } QTreeWidget::item { padding: 3px; }"));
        agac->installEventFilter(this);
        connect(agac, &QTreeWidget::itemClicked, this, [this, i] { T_Click(i); });
        // A screen reader reaches the commands of every group, shown or not: its press on a
        // command of a group behind opens that group first, as a click on its header would.
        AccessibleActions::bringsForward(agac, [this, i] { grubuOkuyucuyaAc(i); });
        m_agaclar->addWidget(agac);
        T.append(agac);
    }
    m_agacKomutlari.resize(KomutTablosu::GrupSayisi);
    // A tree behind the open one keeps the place it had, and a screen reader would be told its
    // items show there: only the open tree has room, the others none.
    const auto agaclariYerlestir = [this](int acik) {
        for (int g = 0; g < T.size(); ++g)
            T[g]->setGeometry(g == acik ? m_agaclar->contentsRect() : QRect());
    };
    connect(m_agaclar, &QStackedWidget::currentChanged, this, agaclariYerlestir);
    agaclariYerlestir(m_agaclar->currentIndex());
    orta->addWidget(m_agaclar, 1);
    govde->addLayout(orta, 1);
    govde->addWidget(buildButtonColumn());
    dikey->addLayout(govde, 1);
    setCentralWidget(merkez);

    // Status bar: weekday, date, time, program and version, year.
    for (int i = 1; i <= 5; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusBar1_Panel") + QString::number(i));
        panel->setContentsMargins(6, 0, 6, 0);
        statusBar()->addWidget(panel, i == 4 ? 1 : 0);
        m_panel.append(panel);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // The day, the date and the time follow the clock while the program runs.
    auto *saat = new QTimer(this);
    saat->setObjectName(QStringLiteral("tmrSaat"));
    saat->setInterval(1000);
    connect(saat, &QTimer::timeout, this, &AnaForm::SaatiYaz);
    saat->start();

    buildMenu();
    resize(860, 615);
}

AnaForm::~AnaForm()
{
    if (g_anaForm == this)
        g_anaForm = nullptr;
    KorvenModule::setAnaEkranDuzenleHook({});
}

AnaForm *AnaForm::instance()
{
    return g_anaForm;
}

QString AnaForm::versionText()
{
    return QStringLiteral("Ver.: ") + KorvenModule::VersiyonNumarasi(QCoreApplication::applicationVersion());
}

QString AnaForm::programBasligi()
{
    return QStringLiteral("Zenta KORVEN Test Programı") + QString(6, u' ') + versionText();
}

QWidget *AnaForm::buildHeaderPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlBasliklar"));
    panel->setMinimumWidth(300);
    panel->setStyleSheet(QStringLiteral("#pnlBasliklar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                        "stop:0 #1f4c7d, stop:1 #0f2c4d); border-radius: 10px; }"));
    m_baslikIzgara = new QGridLayout(panel);
    m_baslikIzgara->setContentsMargins(14, 24, 14, 24);
    m_baslikIzgara->setHorizontalSpacing(6);
    m_baslikIzgara->setVerticalSpacing(16);
    m_baslikIzgara->setColumnMinimumWidth(0, 22);
    m_baslikIzgara->setColumnStretch(1, 1);

    ImgKey = new QLabel(QStringLiteral("►"), panel);
    ImgKey->setObjectName(QStringLiteral("ImgKey"));
    ImgKey->setStyleSheet(QStringLiteral("color: #ffd34d; font: bold 14pt;"));
    ImgKey->setFixedWidth(22);
    // Its column keeps its width while the mark is hidden, so the headers never shift.
    QSizePolicy isaretBoyu = ImgKey->sizePolicy();
    isaretBoyu.setRetainSizeWhenHidden(true);
    ImgKey->setSizePolicy(isaretBoyu);
    m_baslikIzgara->addWidget(ImgKey, 0, 0);
    ImgKey->hide();

    const QStringList basliklar = KomutTablosu::GrupBasliklari();
    for (int i = 0; i < basliklar.size(); ++i) {
        auto *baslik = new QLabel(basliklar[i], panel);
        baslik->setObjectName(nesneAdi(QStringLiteral("Label1"), i));
        baslik->setCursor(Qt::PointingHandCursor);
        baslik->setMouseTracking(true);
        baslik->setMinimumHeight(34);
        baslik->installEventFilter(this);
        m_baslikIzgara->addWidget(baslik, i, 1);
        Label1.append(baslik);

        // The keyboard rests on a header through its focus holder.
        auto *tutucu = new QLineEdit(panel);
        tutucu->setObjectName(nesneAdi(QStringLiteral("Text2"), i));
        tutucu->setReadOnly(true);
        tutucu->setFixedSize(2, 2);
        tutucu->setFrame(false);
        tutucu->setStyleSheet(QStringLiteral("background: transparent; border: none; color: transparent;"));
        tutucu->installEventFilter(this);
        // A screen reader that lands on it hears the group it opens.
        WindowHelpers::etiketle(baslik, tutucu);
        m_baslikIzgara->addWidget(tutucu, i, 2);
        Text2.append(tutucu);

        m_renk.append(i == 0 ? kMavi : kBeyaz);
    }
    m_baslikIzgara->setRowStretch(basliklar.size(), 1);
    for (int i = 1; i < Text2.size(); ++i)
        setTabOrder(Text2[i - 1], Text2[i]);
    for (int i = 0; i < Label1.size(); ++i)
        baslikStiliniYenile(i);
    return panel;
}

QWidget *AnaForm::buildButtonColumn()
{
    auto *sutun = new QWidget(this);
    sutun->setObjectName(QStringLiteral("pnlResimler"));
    auto *v = new QVBoxLayout(sutun);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    // A picture button has no text: a screen reader hears its name, given apart from the caption
    // under it (which is upper case and would be spelt out).
    auto resim = [&](const QString &ad, QStyle::StandardPixmap ikon, const QString &etiketAdi,
                     const QString &etiket, const QString &okunanAd, bool tiklanir) {
        auto *b = new QToolButton(sutun);
        b->setObjectName(ad);
        b->setIcon(style()->standardIcon(ikon));
        b->setIconSize(QSize(40, 40));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(etiket);
        b->setAccessibleName(okunanAd);
        // A label under a picture that acts acts as its picture, for a click and a reader's press.
        QLabel *l = tiklanir ? new TiklananEtiket(etiket, sutun) : new QLabel(etiket, sutun);
        l->setObjectName(etiketAdi);
        l->setAlignment(Qt::AlignHCenter);
        l->setStyleSheet(QStringLiteral("color: #14365e; font: bold 8pt;"));
        v->addWidget(b, 0, Qt::AlignHCenter);
        v->addWidget(l, 0, Qt::AlignHCenter);
        v->addSpacing(12);
        return std::pair{b, qobject_cast<TiklananEtiket *>(l)};
    };
    auto [degistir, degistirEtiket] = resim(
        QStringLiteral("imgSinavDegistir"), QStyle::SP_BrowserReload, QStringLiteral("lblSinavDegistir"),
        QStringLiteral("Sınavı Değiştir"), QStringLiteral("Sınavı Değiştir"), true);
    imgSinavDegistir = degistir;
    connect(degistirEtiket, &TiklananEtiket::tiklandi, this, &AnaForm::imgSinavDegistir_Click);
    connect(imgSinavDegistir, &QToolButton::clicked, this, &AnaForm::imgSinavDegistir_Click);
    Img_Yedekle =
        resim(QStringLiteral("Img_Yedekle"), QStyle::SP_DialogSaveButton, QStringLiteral("Lbl_Yedekle"),
              QStringLiteral("YEDEK"), QStringLiteral("Yedekle"), false)
            .first;
    connect(Img_Yedekle, &QToolButton::clicked, this, &AnaForm::Img_Yedekle_Click);
    auto [cikis, cikisEtiket] =
        resim(QStringLiteral("Img_Exit"), QStyle::SP_DialogCloseButton, QStringLiteral("lblCikis"),
              QStringLiteral("ÇIKIŞ"), QStringLiteral("Çıkış"), true);
    Img_Exit = cikis;
    connect(Img_Exit, &QToolButton::clicked, this, &AnaForm::Img_Exit_Click);
    connect(cikisEtiket, &TiklananEtiket::tiklandi, this, &AnaForm::Img_Exit_Click);
    v->addStretch(1);
    return sutun;
}

void AnaForm::buildMenu()
{
    auto *zenta = menuBar()->addAction(QStringLiteral("&ZENTA"));
    zenta->setObjectName(QStringLiteral("mnu_zenta"));
    connect(zenta, &QAction::triggered, this, &AnaForm::mnu_zenta_Click);

    QMenu *ozel = menuBar()->addMenu(QStringLiteral("&Özel İşlemler"));
    ozel->setObjectName(QStringLiteral("mnu_ozelislemler"));
    auto ekle = [&](const QString &ad, const QString &baslik, auto slot) {
        QAction *a = ozel->addAction(baslik);
        a->setObjectName(ad);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    ekle(QStringLiteral("mnu_YedekleriGeriyeYukle"), QStringLiteral("&Yedekleri Geriye Yükle"),
         &AnaForm::mnu_YedekleriGeriyeYukle_Click);
    QAction *internet = ozel->addAction(QStringLiteral("&Versiyon Güncelle (Internet'ten)"));
    internet->setObjectName(QStringLiteral("mnu_VerUpdateInternet"));
    connect(internet, &QAction::triggered, this, [this] { mnu_VerUpdate_Click(true); });
    QAction *cd = ozel->addAction(QStringLiteral("Versiyon Güncelle (&CD'den)"));
    cd->setObjectName(QStringLiteral("mnu_VerUpdateCD"));
    connect(cd, &QAction::triggered, this, [this] { mnu_VerUpdate_Click(false); });
    ekle(QStringLiteral("mnu_Explorer"), QStringLiteral("Windows &Gezgini"), &AnaForm::mnu_Explorer_Click);
    ekle(QStringLiteral("mnu_MsWord"), QStringLiteral("MS &WORD"), &AnaForm::mnu_MsWord_Click);
    ekle(QStringLiteral("mnu_Excel"), QStringLiteral("&EXCEL"), &AnaForm::mnu_Excel_Click);
    ekle(QStringLiteral("mnu_Msdos"), QStringLiteral("&MS-DOS Komut İstemi"), &AnaForm::mnu_Msdos_Click);
    ekle(QStringLiteral("mnu_YaziciEkle"), QStringLiteral("Yazıcı &Ekle"), &AnaForm::mnu_YaziciEkle_Click);
    ekle(QStringLiteral("mnu_TarihSaat"), QStringLiteral("Tarih ve &Saat"), &AnaForm::mnu_TarihSaat_Click);
    ekle(QStringLiteral("mnu_bolgeselayarlar"), QStringLiteral("B&ölgesel Ayarlar"),
         &AnaForm::mnu_bolgeselayarlar_Click);
    ekle(QStringLiteral("mnu_zentacomtr"), QStringLiteral("www.zenta.com.&tr"),
         &AnaForm::mnu_zentacomtr_Click);
    ekle(QStringLiteral("mnu_NetBrowser"), QStringLiteral("Ağ &İzleyicisi"), &AnaForm::mnu_NetBrowser_Click);
}

// ---- Start-up -----------------------------------------------------------------------------

bool AnaForm::Form_Load()
{
    SnvAcikla->clear();
    resize(width(), 615);
    KorvenModule::FormuOrtala(this);
    Lbl_Versiyon->setText(versionText());
    KorvenModule::setAnaEkranDuzenleHook([this] { AnaEkranDuzenle(); });
    show();

    KorvenModule::LoadSabitler();

    if (!ilkKullaniciHazirla())
        return false;

    frmLogin giris(this);
    if (showModal(&giris) != QDialog::Accepted)
        return false;

    frmSinavSecim secim(this);
    YazmaYetkisi::YazmaKomutu(&secim, YazmaYetkisi::SinavEkleSilKomutu);
    showModal(&secim);
    if (gSinavID == 0)
        return false;

    KorvenModule::LoadSabitler();
    RunPacing::wholeTurn();

    MenuAgaciniKur();
    m_agaclar->setCurrentIndex(0);
    Label1_MouseMove(0);
    Text2[0]->setFocus();
    RenkBelirle(0);
    return true;
}

bool AnaForm::ilkKullaniciHazirla()
{
    // An empty program folder has no user: the person starting it sets the first one, so no
    // login is built into the program.
    if (!gAnaVeritabani || Giris::KullaniciVarMi(*gAnaVeritabani))
        return true;
    FirstUserDialog ilk(this);
    return showModal(&ilk) == QDialog::Accepted;
}

// ---- Refresh --------------------------------------------------------------------------------

void AnaForm::SaatiYaz()
{
    const QDateTime simdi = Clock::now();
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // A label given its own text again says nothing to a screen reader.
    m_panel[0]->setText(tr.toString(simdi.date(), QStringLiteral("dddd")));
    m_panel[1]->setText(tr.toString(simdi.date(), QStringLiteral("dd MMMM yyyy")));
    m_panel[2]->setText(simdi.time().toString(QStringLiteral("HH:mm")));
}

void AnaForm::AnaEkranDuzenle()
{
    SaatiYaz();
    m_panel[3]->setText(QStringLiteral("Zenta KORVEN Test Programı") + QString(6, u' ')
                        + Lbl_Versiyon->text());
    m_panel[4]->setText(QString::number(gYil));

    setWindowTitle(QStringLiteral("Zenta KORVEN Test Programı") + QString(6, u' ') + Lbl_Versiyon->text());

    SinavListesiDoldur();

    if (gSinavID < 1) {
        LblSinav->hide();
        LblDersYili->hide();
    } else {
        LblSinav->show();
        LblDersYili->show();
        LblSinav->setText(ExamCatalog::baslikMetni(gSinavTuru == 2 ? 2 : 1, QString::number(gSinavKod),
                                                   gSinavTarih, gSinavAd));
        LblDersYili->setText(ExamCatalog::yilMetni(gYil));
    }
}

void AnaForm::SinavListesiDoldur()
{
    m_dolduruluyor = true;
    cmdSinavlar->clear();
    if (gAnaVeritabani) {
        const QList<ExamCatalog::Exam> sinavlar =
            ExamCatalog::yilinSinavlariTarihSirali(*gAnaVeritabani, gYil);
        for (const ExamCatalog::Exam &s : sinavlar) {
            cmdSinavlar->addItem(ExamCatalog::baslikMetni(s.turu, s.kod, s.tarih, s.ad), s.sinavID);
            if (s.sinavID == gSinavID)
                cmdSinavlar->setCurrentIndex(cmdSinavlar->count() - 1);
        }
    }
    if (gSinavID < 1 || cmdSinavlar->findData(gSinavID) < 0)
        cmdSinavlar->setCurrentIndex(-1);
    m_dolduruluyor = false;
}

void AnaForm::cmdSinavlar_Click(int index)
{
    if (m_dolduruluyor || index < 0)
        return;
    if (bekleyenPencereVar()) {
        // The list shows again the exam that stays active.
        m_dolduruluyor = true;
        cmdSinavlar->setCurrentIndex(cmdSinavlar->findData(gSinavID));
        m_dolduruluyor = false;
        return;
    }
    const int sinavID = cmdSinavlar->itemData(index).toInt();
    // A window's Cancel keeps the active exam: the list shows it again.
    SinavDegisimi::etkinSinaviDegistir(sinavID);
    AnaEkranDuzenle();
}

// ---- Command trees --------------------------------------------------------------------------

void AnaForm::MenuAgaciniKur()
{
    KomutTablosu::YetkiHaritasi harita;
    if (gAnaVeritabani)
        harita = KomutTablosu::YetkiListesi(*gAnaVeritabani, gKullaniciAdi);
    const QList<QList<KomutTablosu::Komut>> agaclar = KomutTablosu::AgacKomutlari(harita);
    // Only the open group's tree shows (the stack hides the others, for a screen reader too).
    for (int g = 0; g < T.size(); ++g) {
        T[g]->clear();
        m_agacKomutlari[g] = agaclar.value(g);
        for (const KomutTablosu::Komut &k : std::as_const(m_agacKomutlari[g])) {
            auto *oge = new QTreeWidgetItem(T[g], {k.baslik});
            oge->setData(0, Qt::UserRole, k.anahtar);
        }
    }
}

void AnaForm::T_Click(int i)
{
    if (bekleyenPencereVar())
        return;
    QTreeWidget *agac = T[i];
    // The item is read before the tree is closed to input: closing it moves the focus on to a
    // group header, whose focus makes its group's first item current.
    QTreeWidgetItem *oge = agac->currentItem();
    const int sira = oge ? agac->indexOfTopLevelItem(oge) : -1;
    // The focus leaves the closed tree for a group header, whose focus would show its group: the
    // command's own tree stays shown while the window opens and after, or a click the opening lets
    // through (the second of a double click) lands on another group's command.
    m_komutAciliyor = true;
    agac->setEnabled(false);
    const auto bitir = [this, agac] {
        m_komutAciliyor = false;
        agac->setEnabled(true);
        agac->setFocus();
    };
    if (agac->topLevelItemCount() == 0 || sira < 0 || sira >= m_agacKomutlari[i].size()) {
        bitir();
        return;
    }
    const KomutTablosu::Komut komut = m_agacKomutlari[i][sira];

    KomutTablosu::KomutYetkisi yetki;
    if (gAnaVeritabani)
        yetki = KomutTablosu::KomutYetkisiOku(*gAnaVeritabani, gKullaniciAdi, komut.anahtar,
                                              oge->text(0).trimmed());
    if (!yetki.acilabilir()) {
        YazmaYetkisi::AcmaYetkisiYok();
        bitir();
        return;
    }

    if (gSinavID < 1 && KomutTablosu::SinavGerekir(komut)) {
        MsgBox(QStringLiteral("\"") + komut.baslik
                   + QStringLiteral("\" bir sınav üzerinde çalışır; şu anda seçili bir sınav yok.\r\n"
                                    "Lütfen önce \"Sınavı Değiştir\" ile bir sınav seçiniz."),
               vb::Information, QStringLiteral("DİKKAT"));
        bitir();
        return;
    }
    if (Forms::isRegistered(komut.pencere))
        // The window works under its own command's write right, read afresh at each opening,
        // whatever is opened after it.
        YazmaYetkisi::Ver(Forms::show(komut.pencere, this), yetki.yazma);
    else
        MsgBox(QStringLiteral("\"") + komut.baslik + QStringLiteral("\" bu sürümde henüz hazır değil."),
               vb::Information, QStringLiteral("Açıklama"));

    if (komut.anahtar == u"T2")
        MenuAgaciniKur();
    bitir();
}

// ---- Group headers and keyboard -------------------------------------------------------------

int AnaForm::onGrup() const
{
    return m_agaclar->currentIndex();
}

void AnaForm::baslikStiliniYenile(int grup)
{
    // The framed header stands on a light ground: its text is always the dark blue, whatever
    // colour the header last had (white on that ground could not be read after a change of
    // exam or a restore moved the colours but left the frame).
    const bool cerceve = grup == m_shp;
    Label1[grup]->setStyleSheet(
        QStringLiteral("QLabel { font: bold 11pt 'Tahoma'; padding: 4px 10px; border-radius: 6px; color: ")
        + (cerceve ? kMavi : m_renk[grup]).name() + u';'
        + (cerceve ? QStringLiteral(" background: #eaf2fc; border: 2px solid #ffd34d; }")
                   : QStringLiteral(" background: transparent; border: 2px solid transparent; }")));
}

void AnaForm::baslikBoya(int grup, const QColor &renk)
{
    if (m_renk[grup] == renk)
        return;
    m_renk[grup] = renk;
    baslikStiliniYenile(grup);
}

void AnaForm::shpTasi(int grup)
{
    const int eski = m_shp;
    m_shp = grup;
    baslikStiliniYenile(eski);
    baslikStiliniYenile(grup);
}

void AnaForm::RenkBelirle(int grup)
{
    for (int i = 0; i < Label1.size(); ++i) {
        if (m_renk[i] != kBeyaz)
            baslikBoya(i, kBeyaz);
        if (i == grup)
            baslikBoya(i, kMavi);
    }
    if (grup < 0 || grup >= T.size())
        return;
    m_agaclar->setCurrentIndex(grup);
    if (QTreeWidgetItem *ilk = T[grup]->topLevelItem(0)) {
        T[grup]->setCurrentItem(ilk);
        T[grup]->scrollToItem(ilk);
    }
}

void AnaForm::Label1_Click(int i)
{
    if (i != m_guncelBaslik)
        baslikBoya(m_guncelBaslik, kBeyaz);
    baslikBoya(i, kMavi);
    shpTasi(i);
    m_guncelBaslik = i;

    m_acik = !m_acik;
    if (m_acik) {
        m_baslikIzgara->addWidget(ImgKey, i, 0);
        ImgKey->show();
        m_agaclar->setCurrentIndex(i);
        T[i]->setFocus();
    } else {
        ImgKey->hide();
        Text2[i]->setFocus();
    }
}

void AnaForm::grubuOkuyucuyaAc(int i)
{
    if (m_acik && onGrup() == i)
        return;
    m_acik = false;
    ImgKey->hide();
    RenkBelirle(i);
    m_odakGrubu = i;
    Label1_Click(i);
}

void AnaForm::Label1_MouseMove(int i)
{
    if (i == m_uzerindeki || m_acik)
        return;
    Text2[i]->setFocus();
    Text2_GotFocus(i); // the focus may already be there
    m_uzerindeki = i;
    shpTasi(i);
}

void AnaForm::Text2_GotFocus(int i)
{
    if (m_komutAciliyor)
        return; // the focus only passes by while a command's tree is closed to input
    // The focus left the open group's tree for a header (a screen reader's move, Tab): the group
    // closes and the header's own group shows, so the keys of the headers work on it again.
    if (m_acik) {
        m_acik = false;
        ImgKey->hide();
        shpTasi(i);
    }
    RenkBelirle(i);
    m_odakGrubu = i;
}

void AnaForm::Text2_KeyDown(int /*i*/, QKeyEvent *event)
{
    const int adet = int(Text2.size());
    switch (event->key()) {
    case Qt::Key_Down:
        if (!m_acik)
            m_odakGrubu = (m_odakGrubu + 1) % adet;
        RenkBelirle(m_odakGrubu);
        break;
    case Qt::Key_Up:
        if (!m_acik)
            m_odakGrubu = m_odakGrubu == 0 ? adet - 1 : m_odakGrubu - 1;
        RenkBelirle(m_odakGrubu);
        break;
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (T[m_odakGrubu]->topLevelItemCount() > 0)
            Label1_Click(m_odakGrubu);
        break;
    default: break;
    }
    shpTasi(m_odakGrubu);
}

void AnaForm::T_KeyDown(int i, QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: T_Click(i); break;
    case Qt::Key_Escape:
    case Qt::Key_Left:
        m_acik = true;
        Label1_Click(i);
        break;
    default: break;
    }
}

bool AnaForm::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < Label1.size(); ++i) {
        if (watched != Label1[i])
            continue;
        if (event->type() == QEvent::MouseButtonPress) {
            Label1_Click(i);
            return true;
        }
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            Label1_MouseMove(i);
        return false;
    }
    for (int i = 0; i < Text2.size(); ++i) {
        if (watched != Text2[i])
            continue;
        if (event->type() == QEvent::FocusIn)
            Text2_GotFocus(i);
        if (event->type() == QEvent::KeyPress) {
            auto *tus = static_cast<QKeyEvent *>(event);
            if (tus->key() == Qt::Key_Escape) {
                Img_Exit_Click();
                return true;
            }
            if (tus->key() != Qt::Key_Tab && tus->key() != Qt::Key_Backtab) {
                Text2_KeyDown(i, tus);
                return true;
            }
        }
        return false;
    }
    for (int i = 0; i < T.size(); ++i) {
        if (watched != T[i] || event->type() != QEvent::KeyPress)
            continue;
        auto *tus = static_cast<QKeyEvent *>(event);
        switch (tus->key()) {
        case Qt::Key_Escape: {
            // The window sees Esc first: the exit question; staying closes the group.
            if (!m_cikisSoruldu)
                Img_Exit_Click();
            T_KeyDown(i, tus);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Left: T_KeyDown(i, tus); return true;
        default: return false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Exam change, backup, exit --------------------------------------------------------------

// A window the user has to finish first blocks the main window to mouse and keys, but a screen
// reader still presses its buttons and picks its list and menu items. An exit, an exam change, a
// backup or a restore under such a window would take its exam, its data or the window itself away
// from the code still waiting on it: the command does nothing and the waiting window comes forward.
bool AnaForm::bekleyenPencereVar()
{
    QWidget *bekleyen = QApplication::activeModalWidget();
    if (!bekleyen || bekleyen == this)
        return false;
    bekleyen->raise();
    bekleyen->activateWindow();
    QApplication::beep();
    return true;
}

void AnaForm::imgSinavDegistir_Click()
{
    if (bekleyenPencereVar())
        return;
    frmSinavSecim secim(this);
    YazmaYetkisi::YazmaKomutu(&secim, YazmaYetkisi::SinavEkleSilKomutu);
    // Without an active exam (after a restore) İptal keeps the program without one.
    secim.setSinavsizDevamEdilebilir(gSinavID == 0);
    showModal(&secim);
}

void AnaForm::Img_Yedekle_Click()
{
    if (bekleyenPencereVar())
        return;
    QWidget *pencere = Forms::create(QStringLiteral("frmYedekAl"), nullptr);
    if (auto *dialog = qobject_cast<QDialog *>(pencere)) {
        showModal(dialog);
        delete dialog;
    } else {
        delete pencere;
        MsgBox(QStringLiteral("\"Yedekleme\" bu sürümde henüz hazır değil."), vb::Information,
               QStringLiteral("Açıklama"));
    }
    Text2[m_odakGrubu]->setFocus();
    // The backup may have been left with the hourglass on.
    Genel_Ayarlar::KumSaatiKapat();
}

void AnaForm::Img_Exit_Click()
{
    close();
}

void AnaForm::keyPressEvent(QKeyEvent *event)
{
    // Esc anywhere in the window asks to exit (the headers and trees handle it themselves).
    if (event->key() == Qt::Key_Escape) {
        Img_Exit_Click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void AnaForm::closeEvent(QCloseEvent *event)
{
    if (bekleyenPencereVar()) {
        event->ignore();
        return;
    }
    m_cikisSoruldu = true;
    const int cevap = MsgBox(QStringLiteral("Programdan çıkmak istediğinize emin misiniz?"),
                             vb::YesNo | vb::Information | vb::DefaultButton1, QStringLiteral("UYARI"));
    m_cikisSoruldu = false;
    if (cevap != vb::Yes) {
        event->ignore();
        return;
    }
    Forms::closeAll();
    KorvenModule::CloseSabitMDB();
    event->accept();
    ProgramEnd();
}

// ---- Tool menu ------------------------------------------------------------------------------

void AnaForm::mnu_zenta_Click()
{
    const QString baslatici = gProgramYolu + QStringLiteral("/zenta.exe");
    if (GenelModule::DosyaVarmi(baslatici))
        Shell::startProgram(baslatici);
}

void AnaForm::mnu_YedekleriGeriyeYukle_Click()
{
    if (bekleyenPencereVar())
        return;
    YedekAcildi = false;
    QWidget *pencere = Forms::create(QStringLiteral("frmyedekac"), this);
    YazmaYetkisi::YazmaKomutu(pencere, YazmaYetkisi::GeriYuklemeKomutu);
    auto *dialog = qobject_cast<QDialog *>(pencere);
    if (!dialog) {
        delete pencere;
        MsgBox(QStringLiteral("\"Yedekleri Geriye Yükle\" bu sürümde henüz hazır değil."), vb::Information,
               QStringLiteral("Açıklama"));
        return;
    }
    showModal(dialog);
    // The restore window says through its property whether it put a backup back.
    YedekAcildi = dialog->property("yedekAcildi").toBool();
    delete dialog;
    if (!YedekAcildi)
        return;
    KorvenModule::LoadSabitler();
    // The active exam stays only when the restored list holds it, and is read again from its
    // restored file; otherwise no exam is active, whatever the choice below ends with.
    if (gSinavID > 0) {
        if (!gAnaVeritabani || !ExamCatalog::sinavVar(*gAnaVeritabani, gSinavID, gYil)
            || !KorvenModule::SinavAktifEt(gSinavID))
            KorvenModule::SinavBirak();
    }
    frmSinavSecim secim(this);
    YazmaYetkisi::YazmaKomutu(&secim, YazmaYetkisi::SinavEkleSilKomutu);
    secim.setSinavsizDevamEdilebilir(true);
    showModal(&secim);
    AnaEkranDuzenle();
    MenuAgaciniKur();
}

void AnaForm::mnu_VerUpdate_Click(bool internet)
{
    const QString soru =
        QStringLiteral("Programınızı GÜNCELLEMEK istiyor musunuz?\r\n")
        + (internet ? QStringLiteral("(Bu programı kullanabilmek için bilgisayarın internete "
                                     "bağlı olması gerekir.)")
                    : QStringLiteral("(Bu programı kullanabilmek için bilgisayarda CD sürücü "
                                     "olması gereklidir.)"));
    if (MsgBox(soru, vb::YesNo | vb::Question, QStringLiteral("ZENTA")) != vb::Yes)
        return;
    const QString guncelleme = KorvenModule::GuncellemeProgrami();
    if (guncelleme.isEmpty()) {
        MsgBox(QStringLiteral("Güncelleme programınız bulunamadı."), vb::Critical, QStringLiteral("ZENTA"));
        return;
    }
    const QString versiyon = KorvenModule::VersiyonNumarasi(QCoreApplication::applicationVersion());
    // The program gives way to the updater only when the updater really runs.
    if (!Shell::startProgram(guncelleme, KorvenModule::GuncellemeArgumanlari(
                                             internet ? KorvenModule::GuncellemeKanali::Internet
                                                      : KorvenModule::GuncellemeKanali::CD,
                                             versiyon))) {
        MsgBox(KorvenModule::GuncellemeBaslatilamadi(), vb::Critical, QStringLiteral("ZENTA"));
        return;
    }
    ProgramEnd();
}

void AnaForm::mnu_Explorer_Click()
{
    Shell::openDocument(gProgramYolu);
}

void AnaForm::mnu_MsWord_Click()
{
    Shell::startProgram(QStringLiteral("libreoffice"), {QStringLiteral("--writer")});
}

void AnaForm::mnu_Excel_Click()
{
    Shell::startProgram(QStringLiteral("libreoffice"), {QStringLiteral("--calc")});
}

void AnaForm::mnu_Msdos_Click()
{
    Shell::startProgram(QStringLiteral("x-terminal-emulator"),
                        {QStringLiteral("--working-directory=") + gProgramYolu});
}

void AnaForm::mnu_YaziciEkle_Click()
{
    Shell::startProgram(QStringLiteral("system-config-printer"));
}

void AnaForm::mnu_TarihSaat_Click()
{
    Shell::startProgram(QStringLiteral("gnome-control-center"), {QStringLiteral("datetime")});
}

void AnaForm::mnu_bolgeselayarlar_Click()
{
    Shell::startProgram(QStringLiteral("gnome-control-center"), {QStringLiteral("region")});
}

void AnaForm::mnu_zentacomtr_Click()
{
    Shell::openDocument(QStringLiteral("http://www.zenta.com.tr"));
}

void AnaForm::mnu_NetBrowser_Click()
{
    const QString izleyici = QStandardPaths::findExecutable(QStringLiteral("nm-connection-editor"));
    if (izleyici.isEmpty()) {
        MsgBox(QStringLiteral(" Bilgisayarinizda Kurulu Ağ İzleyici Bulunamadı. "), vb::Exclamation);
        return;
    }
    Shell::startProgram(izleyici);
}
