/*
 * Shows and edits one student of the active exam: the details, the answers per subject and the
 * scores. Ticked classes fill the student list, and entering a row there loads its student. Edits
 * only raise flags; leaving the row or closing the window then asks whether to save. Each
 * subject's answers are held as one text in a hidden column of sprDersler, while sprCevaplar shows
 * the active subject's answers question by question and writes each change back before the results
 * are recomputed. Most methods open the exam database for themselves and give up when it does not
 * open.
 */
#include "scoring/ui/frmOgrenciGirisi.h"

#include "core/RunPacing.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/SonucDurumu.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/ElidingLabel.h"
#include "core/ui/SpreadGrid.h"
#include "definition/ui/DefinitionUi.h"
#include "scoring/OgrenciIslemleri.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring/ui/ScoringWindows.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace OgrenciIslemleri;
using WindowHelpers::named;

namespace {

const QColor kAcikMavi(244, 248, 255);
const QColor kAcikSari(255, 255, 235);
const QColor kKilitliSari(255, 255, 190);
const QColor kKoyuKirmizi(128, 0, 0);

// Columns of the class filter.
enum SinifSutunu { kSinifIsaret = 1, kSinifSube = 2, kSinifAdi = 3, kSube = 4, kSinifSutunSayisi = 4 };
// Columns of the student list.
enum ListeSutunu {
    // The student's id, in a hidden column. It is the link from a row to its record: loading,
    // deleting and finding the student again after a refresh all go by it and not by the visible
    // number.
    kListeOgrID = 1,
    kListeNo = 2,
    kListeSinif = 3,
    kListeAd = 4,
    kListeSoyad = 5,
    kListeSutunSayisi = 5
};
// The row-header column of the score and answer grids.
constexpr int kBaslikSutunu = 0;

const QString kKaydetSorusu = u"Değişen bilgileri kaydetmek ister misiniz?"_s;

QGroupBox *cerceve(const QString &baslik, QWidget *parent, const QString &name)
{
    auto *g = named(new QGroupBox(baslik, parent), name);
    g->setStyleSheet(u"QGroupBox { font-weight: bold; color: rgb(128, 0, 0); }"_s);
    return g;
}

} // namespace

const QString frmOgrenciGirisi::kBaslik = u"Öğrenci Girişi"_s;

frmOgrenciGirisi::frmOgrenciGirisi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmOgrenciGirisi"_s);
    setWindowTitle(kBaslik);
    // This call replaces the window's flags as a whole, so a title bar button that is not named
    // here, such as minimise, is not asked for.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    // ---- Left: class filter and student list ----
    fraSinifSecim = cerceve(u"Süzgeç"_s, this, u"fraSinifSecim"_s);
    sprSiniflar = named(new SpreadGrid(fraSinifSecim), u"sprSiniflar"_s);
    sprSiniflar->SetMaxCols(kSinifSutunSayisi);
    sprSiniflar->SetMaxRows(0);
    sprSiniflar->SetRowHeadersShow(false);
    sprSiniflar->SetText(0, kSinifIsaret, u" "_s);
    sprSiniflar->SetText(0, kSinifSube, u"Sınıflar"_s);
    sprSiniflar->SetText(0, kSinifAdi, u"Sınıf"_s);
    sprSiniflar->SetText(0, kSube, u"Şube"_s);
    sprSiniflar->SetColWidth(kSinifIsaret, 4);
    sprSiniflar->SetColWidth(kSinifSube, 13.12);
    // The visible column shows class and branch as one text; the two separate parts are kept in
    // hidden columns of the same row.
    sprSiniflar->SetColHidden(kSinifAdi, true);
    sprSiniflar->SetColHidden(kSube, true);
    sprSiniflar->SetCheckCell(-1, kSinifIsaret);
    for (int c = kSinifSube; c <= kSinifSutunSayisi; ++c)
        sprSiniflar->SetLock(-1, c, true);
    // The two pictures lie one over the other on the tick column's header and work as a toggle.
    picSelectAll = named(new QToolButton(sprSiniflar), u"picSelectAll"_s);
    picSelectNone = named(new QToolButton(sprSiniflar), u"picSelectNone"_s);
    picSelectAll->setText(u"✔"_s);
    picSelectAll->setToolTip(u"Tümünü seç"_s);
    picSelectNone->setText(u"✘"_s);
    picSelectNone->setToolTip(u"Hiçbirini seçme"_s);
    for (QToolButton *b : {picSelectNone, picSelectAll}) {
        // Both buttons get the same rectangle, so exactly one of them should be visible at a time;
        // TumunuIsaretle and SiniflariGoster keep it that way.
        b->setGeometry(3, 3, 18, 18);
        b->setFocusPolicy(Qt::NoFocus);
    }
    picSelectNone->hide();
    cmdOgrenciler = WindowHelpers::Dugme(fraSinifSecim, u"cmdOgrenciler"_s, u"Öğrencileri &Göster"_s);
    cmdOgrenciler->setMinimumHeight(50);
    auto *sl = new QHBoxLayout(fraSinifSecim);
    sl->addWidget(sprSiniflar, 1);
    sl->addWidget(cmdOgrenciler, 0, Qt::AlignVCenter);

    Frame2 = cerceve(u"Öğrenci Listesi"_s, this, u"Frame2"_s);
    sprOgrenciler = named(new SpreadGrid(Frame2), u"sprOgrenciler"_s);
    sprOgrenciler->SetMaxCols(kListeSutunSayisi);
    sprOgrenciler->SetMaxRows(0);
    const QStringList listeBasliklari = {u"Ogr ID"_s, u"No"_s, u"Sınıf"_s, u"Ad"_s, u"Soyad"_s};
    const double listeGenislik[] = {0, 5, 5, 9, 11};
    for (int c = 1; c <= kListeSutunSayisi; ++c) {
        // Columns count from 1 and the lists from 0, hence c - 1. The headings and widths must
        // stay in the order of ListeSutunu.
        sprOgrenciler->SetText(0, c, listeBasliklari.at(c - 1));
        sprOgrenciler->SetColWidth(c, listeGenislik[c - 1]);
    }
    sprOgrenciler->SetColHidden(kListeOgrID, true);
    sprOgrenciler->SetGridLock(true);
    sprOgrenciler->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    // Names take the room the number and class leave before they end in "…".
    ColumnFit::fillRest(sprOgrenciler, {kListeAd, kListeSoyad});
    (new QVBoxLayout(Frame2))->addWidget(sprOgrenciler);

    // ---- Right: the record ----
    auto *Frame1 = named(new QGroupBox(this), u"Frame1"_s);
    lblOgrenciAdSoyad = named(new QLabel(Frame1), u"lblOgrenciAdSoyad"_s);
    {
        QFont f = lblOgrenciAdSoyad->font();
        f.setBold(true);
        f.setPointSize(12);
        lblOgrenciAdSoyad->setFont(f);
        lblOgrenciAdSoyad->setAutoFillBackground(true);
        lblOgrenciAdSoyad->setStyleSheet(u"background-color: rgb(255, 255, 192);"_s);
        lblOgrenciAdSoyad->setMinimumHeight(26);
    }
    SSTab1 = named(new QTabWidget(Frame1), u"SSTab1"_s);
    auto *f1 = new QVBoxLayout(Frame1);
    f1->addWidget(lblOgrenciAdSoyad);
    f1->addWidget(SSTab1, 1);

    // Tab 0: institution, record fields, scores and fixed YGS scores
    auto *tab0 = new QWidget;
    auto *Frame3 = cerceve(u"Kurum Bilgileri"_s, tab0, u"Frame3"_s);
    cmbIl = named(new QComboBox(Frame3), u"cmbIl"_s);
    cmbIlce = named(new QComboBox(Frame3), u"cmbIlce"_s);
    // A long institution name ends in "…" (whole as the tooltip) rather than being cut mid-word.
    cmbKurum = named(new ElidingComboBox(Frame3), u"cmbKurum"_s);
    auto *k = new QGridLayout(Frame3);
    // Every box is read by its label, never by the value it holds.
    const auto alan = [](QGridLayout *g, int r, int c, const QString &etiket, QWidget *w) {
        // The label goes into column c and its field into c + 1, so one call uses two neighbouring
        // cells and a second pair on the same row starts at column 2.
        auto *l = new QLabel(etiket, g->parentWidget());
        WindowHelpers::etiketle(l, w);
        g->addWidget(l, r, c);
        g->addWidget(w, r, c + 1);
    };
    alan(k, 0, 0, u"Il :"_s, cmbIl);
    alan(k, 0, 2, u"Kurum Adı :"_s, cmbKurum);
    alan(k, 1, 0, u"Ilçe :"_s, cmbIlce);
    k->setColumnStretch(1, 2);
    k->setColumnStretch(3, 3);

    auto *fraMain = cerceve(u"Öğrenci Bilgileri"_s, tab0, u"fraMain"_s);
    // Creates a text box with a length limit. When a column name is given, ColumnLimits::limit is
    // also applied for that column of Ogrenciler; txtNo passes none and keeps just its limit of
    // ten characters.
    const auto kutu = [fraMain](const QString &name, int uzunluk, const QString &sutun) {
        auto *e = named(new QLineEdit(fraMain), name);
        e->setMaxLength(uzunluk);
        if (!sutun.isEmpty())
            ColumnLimits::limit(e, u"Ogrenciler"_s, sutun);
        return e;
    };
    txtNo = kutu(u"txtNo"_s, 10, QString());
    txtAd = kutu(u"txtAd"_s, 100, u"Ad"_s);
    txtSoyad = kutu(u"txtSoyad"_s, 100, u"Soyad"_s);
    txtSinif = kutu(u"txtSinif"_s, 10, u"Sinif"_s);
    txtSube = kutu(u"txtSube"_s, 10, u"Sube"_s);
    cmbCinsiyet = named(new QComboBox(fraMain), u"cmbCinsiyet"_s);
    txtKimlikNo = kutu(u"txtKimlikNo"_s, 11, u"TCKimlikNo"_s);
    txtOsymSifre = kutu(u"txtOsymSifre"_s, 20, u"OsymSifre"_s);
    txtOsymSifre->setEchoMode(QLineEdit::Password);
    txtCepTelefonu = kutu(u"txtCepTelefonu"_s, 11, u"CepTelefon"_s);
    txtVeliCepTelefonu = kutu(u"txtVeliCepTelefonu"_s, 11, u"VeliCepTelefon"_s);
    txtEMail = kutu(u"txtEMail"_s, 100, u"VeliEmail"_s);
    auto *m = new QGridLayout(fraMain);
    alan(m, 0, 0, u"Numarası :"_s, txtNo);
    alan(m, 1, 0, u"Adı :"_s, txtAd);
    alan(m, 2, 0, u"Soyadı :"_s, txtSoyad);
    alan(m, 3, 0, u"Sınıfı :"_s, txtSinif);
    alan(m, 4, 0, u"Şubesi :"_s, txtSube);
    alan(m, 0, 2, u"Cinsiyeti :"_s, cmbCinsiyet);
    alan(m, 1, 2, u"T.C. Kimlik No :"_s, txtKimlikNo);
    alan(m, 2, 2, u"Ösym Şifre :"_s, txtOsymSifre);
    alan(m, 3, 2, u"Cep Telefonu :"_s, txtCepTelefonu);
    alan(m, 5, 0, u"Veli Cep Telefonu :"_s, txtVeliCepTelefonu);
    alan(m, 6, 0, u"Veli E-Mail :"_s, txtEMail);
    // alan gave these two fields a single cell each. They are taken out and added again across
    // columns 1 to 3; the labels, and the link alan made from label to field, stay as they are.
    m->removeWidget(txtVeliCepTelefonu);
    m->removeWidget(txtEMail);
    m->addWidget(txtVeliCepTelefonu, 5, 1, 1, 3);
    m->addWidget(txtEMail, 6, 1, 1, 3);
    // The names take the room the form has; the boxes beside them are as wide as the eleven digits
    // of an identity or a phone number.
    m->setColumnStretch(1, 1);
    // The width is that of eleven zeros in the field's font plus 16 pixels for the frame and
    // margins. The maximum below never falls under a widget's own minimum hint, so the combo box
    // cannot be squeezed by it.
    const int onBirRakam = QFontMetrics(txtKimlikNo->font()).horizontalAdvance(QString(11, u'0'));
    for (QWidget *w :
         std::initializer_list<QWidget *>{cmbCinsiyet, txtKimlikNo, txtOsymSifre, txtCepTelefonu})
        w->setMaximumWidth(std::max(w->minimumSizeHint().width(), onBirRakam + 16));

    auto *Frame4 = cerceve(u"Öğrenci Puan ve Sıralamaları"_s, tab0, u"Frame4"_s);
    sprPuanlar = named(new SpreadGrid(Frame4), u"sprPuanlar"_s);
    sprPuanlar->setMinimumHeight(118);
    Frame7 = cerceve(u"Öğrenci YGS Puanları"_s, Frame4, u"Frame7"_s);
    auto *f7 = new QHBoxLayout(Frame7);
    // Index i stands for YGS score i + 1: the box named SabitPuan0 is shown as YGS-1 and takes its
    // limit from column Puan1.
    for (size_t i = 0; i < SabitPuan.size(); ++i) {
        SabitPuan.at(i) = named(new QLineEdit(Frame7), u"SabitPuan"_s + QString::number(i));
        SabitPuan.at(i)->setToolTip(u"YGS - "_s + QString::number(i + 1));
        SabitPuan.at(i)->setAccessibleName(SabitPuan.at(i)->toolTip()); // each its own score's name
        ColumnLimits::limit(SabitPuan.at(i), u"LYSSabitPuan"_s, u"Puan"_s + QString::number(i + 1));
        f7->addWidget(new QLabel(u"YGS-"_s + QString::number(i + 1), Frame7));
        f7->addWidget(SabitPuan.at(i));
    }
    auto *f4 = new QVBoxLayout(Frame4);
    f4->addWidget(sprPuanlar, 1);
    f4->addWidget(Frame7);
    auto *t0 = new QVBoxLayout(tab0);
    t0->addWidget(Frame3);
    t0->addWidget(fraMain);
    t0->addWidget(Frame4, 1);
    SSTab1->addTab(tab0, u"Öğrenci Bilgileri"_s);

    // Tab 1: subjects and answers
    auto *tab1 = new QWidget;
    auto *Frame5 = cerceve(u"Dersler"_s, tab1, u"Frame5"_s);
    sprDersler = named(new SpreadGrid(Frame5), u"sprDersler"_s);
    (new QVBoxLayout(Frame5))->addWidget(sprDersler);
    lblDersAd = named(new QLabel(tab1), u"lblDersAd"_s);
    {
        QFont f = lblDersAd->font();
        f.setBold(true);
        lblDersAd->setFont(f);
    }
    auto *Frame6 = cerceve(u"Cevaplar"_s, tab1, u"Frame6"_s);
    sprCevaplar = named(new SpreadGrid(Frame6), u"sprCevaplar"_s);
    (new QVBoxLayout(Frame6))->addWidget(sprCevaplar);
    auto *sag = new QVBoxLayout;
    sag->addWidget(lblDersAd);
    sag->addWidget(Frame6, 1);
    auto *t1 = new QHBoxLayout(tab1);
    t1->addWidget(Frame5, 5);
    t1->addLayout(sag, 2);
    SSTab1->addTab(tab1, u"Cevap Anahtarı"_s);

    sprDersler->SetMaxCols(kDersSutunSayisi);
    sprDersler->SetMaxRows(0);
    sprDersler->SetRowHeadersShow(false);
    const QStringList dersBasliklari = {u"Ders ID"_s,  u"Ders Adı"_s, u"Soru Sayısı"_s, u"Kit"_s,
                                        u"D"_s,        u"Y"_s,        u"B"_s,           u"Net"_s,
                                        u"Cevaplar"_s, u"TestRow"_s,  u"Ust Ders ID"_s};
    const double dersGenislik[] = {0, 15, 10.5, 3.87, 4, 4, 4, 7, 0, 0, 0};
    // Headings and widths are matched to the columns by position, so a new column needs an entry
    // in both lists at the same place. Of all the columns only the booklet is left unlocked; the
    // others are filled by the program.
    for (int c = 1; c <= kDersSutunSayisi; ++c) {
        sprDersler->SetText(0, c, dersBasliklari.at(c - 1));
        sprDersler->SetColWidth(c, dersGenislik[c - 1]);
        sprDersler->SetLock(-1, c, c != kKitapcik);
    }
    for (int c : {int(kDersID), int(kCevaplar), int(kTestRow), int(kUstDersID)})
        sprDersler->SetColHidden(c, true);
    sprDersler->SetTextCell(-1, kKitapcik, 1, true);
    sprDersler->SetBackColor(-1, kKitapcik, QColor(Qt::white));
    ColumnFit::readable(sprDersler);

    sprCevaplar->SetMaxCols(kCevapSutunSayisi);
    sprCevaplar->SetMaxRows(0);
    sprCevaplar->SetText(0, kCevapID, u"Cevap ID"_s);
    sprCevaplar->SetText(0, kCevap, u"Cevap"_s);
    sprCevaplar->SetText(0, kYanit, u"Yanıt"_s);
    sprCevaplar->SetColHidden(kCevapID, true);
    sprCevaplar->SetColWidth(kCevap, 6);
    sprCevaplar->SetColWidth(kYanit, 6);
    sprCevaplar->SetColWidth(kBaslikSutunu, 2.75);
    sprCevaplar->SetTextCell(-1, kCevap, 1);
    sprCevaplar->SetLock(-1, kCevapID, true);
    sprCevaplar->SetLock(-1, kYanit, true);
    sprCevaplar->SetBackColor(-1, kYanit, kKilitliSari);
    sprCevaplar->setMinimumWidth(150);

    // ---- YGS nets panel and buttons ----
    picYGSNet = named(new QWidget(this), u"picYGSNet"_s);
    picYGSNet->setAutoFillBackground(true);
    picYGSNet->setStyleSheet(u"#picYGSNet { background-color: rgb(255, 255, 192); }"_s);
    auto *pn = new QGridLayout(picYGSNet);
    auto *pnBaslik = new QLabel(u"Hesapta Kullanılacak YGS Netleri"_s, picYGSNet);
    pn->addWidget(pnBaslik, 0, 0, 1, 4);
    // The order here is Turkish, mathematics, social sciences, science. OgrenciGetir writes the
    // panel's values 0 to 3 into the labels in this same order, so the captions, the names and
    // that assignment have to change together.
    const QStringList netEtiketleri = {u"Türkçe"_s, u"T. Matematik"_s, u"Sosyal B."_s, u"Fen B."_s};
    const QStringList netAdlari = {u"lblYGSTurkce"_s, u"lblYGSMatematik"_s, u"lblYGSSosyal"_s,
                                   u"lblYGSFen"_s};
    std::array<QLabel *, 4> netler{};
    for (int i = 0; i < 4; ++i) {
        pn->addWidget(new QLabel(netEtiketleri.at(i), picYGSNet), 1, i);
        netler.at(size_t(i)) = named(new QLabel(picYGSNet), netAdlari.at(i));
        netler.at(size_t(i))->setMinimumWidth(54);
        pn->addWidget(netler.at(size_t(i)), 2, i);
    }
    lblYGSTurkce = netler[0];
    lblYGSMatematik = netler[1];
    lblYGSSosyal = netler[2];
    lblYGSFen = netler[3];
    // The panel stays hidden until OgrenciGetir meets a student whose net panel asks to be shown.
    picYGSNet->setVisible(false);

    cmdVeliBilgileriAl = WindowHelpers::Dugme(this, u"cmdVeliBilgileriAl"_s, u"Veli Bilgilerini Al"_s);
    cmdYeni = WindowHelpers::Dugme(this, u"cmdYeni"_s, u"&Yeni Kayıt"_s);
    cmdKaydet = WindowHelpers::Dugme(this, u"cmdKaydet"_s, u"&Kaydet"_s);
    CmdSil = WindowHelpers::Dugme(this, u"CmdSil"_s, u"&Sil"_s);
    cmdCikis = WindowHelpers::Dugme(this, u"cmdCikis"_s, u"Çık"_s);
    for (QPushButton *b : {cmdVeliBilgileriAl, cmdYeni, cmdKaydet, CmdSil, cmdCikis})
        b->setMinimumHeight(40);

    auto *sol = new QVBoxLayout;
    sol->addWidget(fraSinifSecim);
    sol->addWidget(Frame2, 1);
    auto *ust = new QHBoxLayout;
    ust->addLayout(sol, 4);
    ust->addWidget(Frame1, 7);
    auto *alt = new QHBoxLayout;
    alt->addWidget(cmdVeliBilgileriAl);
    alt->addWidget(picYGSNet);
    alt->addStretch();
    for (QPushButton *b : {cmdYeni, cmdKaydet, CmdSil, cmdCikis})
        alt->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addLayout(ust, 1);
    v->addLayout(alt);
    setFixedSize(1060, 760);

    // ---- Tab order ----
    QList<QWidget *> sira = {
        sprOgrenciler,      cmbIl,       cmbIlce,       cmbKurum,    txtNo,       txtAd,
        txtSoyad,           txtSinif,    txtSube,       cmbCinsiyet, txtKimlikNo, txtCepTelefonu,
        txtVeliCepTelefonu, sprDersler,  sprCevaplar,   cmdYeni,     cmdKaydet,   CmdSil,
        cmdCikis,           sprSiniflar, cmdOgrenciler, sprPuanlar};
    for (QLineEdit *e : SabitPuan)
        sira.append(e);
    sira << txtOsymSifre << txtEMail << cmdVeliBilgileriAl;
    // setTabOrder links just two widgets, so the chain is made pair by pair and each link starts
    // where the last one ended.
    for (qsizetype i = 1; i < sira.size(); ++i)
        setTabOrder(sira.at(i - 1), sira.at(i));

    // ---- Field behaviour ----
    auto *sayiTuslari = new QRegularExpressionValidator(QRegularExpression(u"[0-9,.]*"_s), this);
    // The pattern lets through digits, comma and full stop, and also the empty text, so a box can
    // be cleared. One validator, owned by the dialog, serves all four boxes.
    for (QLineEdit *e : {txtNo, txtKimlikNo, txtCepTelefonu, txtVeliCepTelefonu})
        e->setValidator(sayiTuslari);
    for (QLineEdit *e :
         {txtNo, txtAd, txtSoyad, txtSinif, txtSube, txtKimlikNo, txtCepTelefonu, txtVeliCepTelefonu}) {
        WindowHelpers::TumunuSec(e);
        // The filter lets Enter and the arrow keys move between the fields; see eventFilter.
        e->installEventFilter(this);
    }
    for (QComboBox *c : {cmbIl, cmbIlce, cmbKurum, cmbCinsiyet})
        c->installEventFilter(this);
    // Scoring reads the number, names and identity number (the link to YGS results), the class
    // and branch (class ranks), the institution and the fixed LYS scores; contact details, the
    // national-exam password and the gender it never reads.
    QList<QLineEdit *> puanaGirenler = {txtNo, txtAd, txtSoyad, txtSinif, txtSube, txtKimlikNo};
    for (QLineEdit *e : SabitPuan)
        puanaGirenler.append(e);
    // textEdited is emitted for the user's typing and not for setText, so filling the boxes from a
    // record does not mark it as changed. The same holds for activated of the combo boxes below,
    // which answers to the user's choice alone.
    for (QLineEdit *e : puanaGirenler)
        connect(e, &QLineEdit::textEdited, this, [this] { puanaGirenDegisti(); });
    for (QLineEdit *e : {txtOsymSifre, txtCepTelefonu, txtVeliCepTelefonu, txtEMail})
        connect(e, &QLineEdit::textEdited, this, [this] { bBilgiDegisti = true; });
    connect(cmbCinsiyet, &QComboBox::activated, this, [this] { bBilgiDegisti = true; });
    connect(cmbKurum, &QComboBox::activated, this, [this] { puanaGirenDegisti(); });

    // ---- Lists and grids ----
    connect(picSelectAll, &QToolButton::clicked, this, [this] { TumunuIsaretle(true); });
    connect(picSelectNone, &QToolButton::clicked, this, [this] { TumunuIsaretle(false); });
    connect(cmdOgrenciler, &QPushButton::clicked, this, &frmOgrenciGirisi::OgrencileriYukle);
    // The question about unsaved edits belongs to this signal because it can refuse the move
    // through iptal. LeaveRow, below, has no such parameter and only loads the student of the new
    // row.
    connect(sprOgrenciler, &SpreadGrid::LeaveCell, this,
            [this](int satir, int, int yeniSatir, int, bool *iptal) {
                // A move to another column of the same row keeps the same student, so there is
                // nothing to ask.
                if (satir == yeniSatir)
                    return;
                // The flag is true just while OgrenciListesindenAyril runs, which includes a
                // Kaydet called from it, so a save made inside the grid's own move can be told
                // from one made with the button.
                m_satirdanAyriliyor = true;
                if (!OgrenciListesindenAyril(satir, yeniSatir))
                    *iptal = true;
                m_satirdanAyriliyor = false;
            });
    connect(sprOgrenciler, &SpreadGrid::LeaveRow, this, [this](int, int yeniSatir) {
        // Rows count from 1; a new row below that names no student, and the record on screen is
        // left alone.
        if (yeniSatir >= 1)
            OgrenciGetir(int(sprOgrenciler->GetText(yeniSatir, kListeOgrID).toLongLong()));
        // The list is not rebuilt under the grid's own move.
        if (m_listeYenilenecek)
            QMetaObject::invokeMethod(
                this, [this] { RunPacing::outsideStatement(this, [this] { ListeyiYenile(); }); },
                Qt::QueuedConnection);
    });

    connect(sprDersler, &SpreadGrid::KeyPress, this, [this](int *tus) {
        if (sprDersler->ActiveCol() != kKitapcik)
            return;
        // The booklets the exam's file holds, as the run that scores the letter reads them; memory
        // may hold another copy's older count.
        int b = 0;
        if (const std::unique_ptr<Db> db = PuanHesabiModule::SinavAc())
            if (const std::optional<PuanHesabiModule::HesapAyarlari> a =
                    PuanHesabiModule::HesapAyarlariniOku(*db))
                b = a->kitapcikSayisi;
        // 'A' is 65, so 64 + b is the last allowed letter: with two booklets the limit is 66 and
        // only A and B pass.
        if (*tus >= 'A' && *tus <= 64 + b)
            return;
        // The lower-case letters start at 97. Subtracting 32 gives the capital, so 'b' (98) is
        // entered as 'B' (66).
        if (*tus >= 'a' && *tus <= 96 + b) {
            *tus -= 32;
            return;
        }
        if (*tus != 8 && *tus != ' ')
            *tus = 0;
    });
    connect(sprDersler, &SpreadGrid::Change, this, [this](int satir, int sutun) {
        if (sutun != kKitapcik || satir < 1)
            return;
        // The order matters: the answer grid is refilled for the new booklet first, because the
        // calculation that follows is given that grid. The change counts as one that scoring
        // reads.
        OgrenciCevaplariSpreadeDoldur(satir);
        DersSonuclariniHesapla();
        puanaGirenDegisti();
    });
    connect(sprDersler, &SpreadGrid::LeaveRow, this,
            [this](int, int yeniSatir) { OgrenciCevaplariSpreadeDoldur(yeniSatir); });
    connect(sprCevaplar, &SpreadGrid::KeyPress, this, [](int *tus) {
        const int n = gCevapSecenekSayisi;
        // The same letter test as for the booklets, with the number of answer choices: five
        // choices allow A to E in either case. Backspace and space pass too, so an answer can be
        // removed; another key is turned into 0.
        if ((*tus >= 'A' && *tus <= 64 + n) || (*tus >= 'a' && *tus <= 96 + n) || *tus == 8 || *tus == ' ')
            return;
        *tus = 0;
    });
    connect(sprCevaplar, &SpreadGrid::KeyUp, this, [this](int tus, Qt::KeyboardModifiers) {
        // After a letter the cursor steps down to the next question, so answers can be typed one
        // after another. On the last question it stays where it is.
        if (sprCevaplar->ActiveCol() == kCevap && tus >= Qt::Key_A && tus < Qt::Key_A + gCevapSecenekSayisi
            && sprCevaplar->ActiveRow() < sprCevaplar->MaxRows())
            sprCevaplar->SetActiveCell(sprCevaplar->ActiveRow() + 1, kCevap);
    });
    connect(sprCevaplar, &SpreadGrid::Change, this, [this](int satir, int sutun) {
        if (sutun != kCevap)
            return;
        // The edited answers belong to the active subject row; without a valid row there is no
        // text to write them into.
        const int a = sprDersler->ActiveRow();
        if (a < 1 || a > sprDersler->MaxRows())
            return;
        // The grid row is the question's position in the subject's answer text. The hidden text
        // must be updated before the calculation, which is given the subject grid as well as the
        // answer grid.
        sprDersler->SetText(a, kCevaplar,
                            CevapMetniGuncelle(sprDersler->GetText(a, kCevaplar),
                                               int(sprDersler->GetText(a, kSoruSayisi).toDouble()), satir,
                                               sprCevaplar->GetText(satir, kCevap)));
        DersSonuclariniHesapla();
        puanaGirenDegisti();
    });

    connect(cmdYeni, &QPushButton::clicked, this, &frmOgrenciGirisi::YeniOgrenci);
    connect(cmdKaydet, &QPushButton::clicked, this, [this] { Kaydet(); });
    connect(CmdSil, &QPushButton::clicked, this, &frmOgrenciGirisi::Sil);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdVeliBilgileriAl, &QPushButton::clicked, this, &frmOgrenciGirisi::cmdVeliBilgileriAl_Click);

    // Runs after all widgets and connections exist, since it fills the lists and grids created
    // above.
    Form_Load();
    // A reader finds every button before the cells of every grid, the class list's too; the rows
    // of a large exam come last.
    OkumaSirasi::sonaAl({sprSiniflar, sprPuanlar, sprDersler, sprCevaplar, sprOgrenciler});
}

// Puts the window in its starting state. The score grid must be laid out before YeniOgrenci, which
// blanks the score cells column by column up to the number of columns it finds.
void frmOgrenciGirisi::Form_Load()
{
    // Every list, grid and flag is built for the active exam.
    m_sinav.yuklendi();
    degisiklikleriUnut();
    SiniflariGoster();
    m_listeSiniflari.clear();
    m_listeYenilenecek = false;
    sprOgrenciler->SetMaxRows(0);
    KurumListeleriniYukle();
    {
        // The blocker keeps the combo box from sending signals while its entries are replaced; it
        // ends with the enclosing braces.
        const QSignalBlocker engel(cmbCinsiyet);
        cmbCinsiyet->clear();
        cmbCinsiyet->addItems({u"Kız"_s, u"Erkek"_s});
        cmbCinsiyet->setCurrentIndex(0);
    }
    PuanlarSpreadiniDuzenle();
    picYGSNet->setVisible(false);
    YeniOgrenci();
    SSTab1->setCurrentIndex(0);
    for (QLineEdit *e : SabitPuan)
        e->clear();
    // The fixed YGS scores are read and filled for LYS exams alone, so their frame is shown for
    // that type only.
    Frame7->setVisible(gSinavTuru == SINAV_TURU_LYS);
}

// Fills the class filter and ticks the classes named in isaretli. Names are compared without
// surrounding spaces, so the caller has to pass them trimmed, as ListeyiYenile does. On a failed
// read the rows already shown stay as they were.
void frmOgrenciGirisi::SiniflariGoster(const QStringList &isaretli)
{
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db)
        return;
    QList<SinifSatiri> siniflar;
    if (!Siniflar(*db, siniflar)) {
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, u"frmOgrenciGirisi.SiniflariGoster"_s), vb::Critical,
               kBaslik);
        return;
    }
    sprSiniflar->SetMaxRows(int(siniflar.size()));
    for (int r = 1; r <= sprSiniflar->MaxRows(); ++r) {
        const SinifSatiri &s = siniflar.at(r - 1);
        for (int c = 1; c <= kSinifSutunSayisi; ++c)
            sprSiniflar->SetBackColor(r, c, r % 2 == 1 ? kAcikMavi : kAcikSari);
        sprSiniflar->SetChecked(r, kSinifIsaret, isaretli.contains(s.sinifSube.trimmed()));
        sprSiniflar->SetText(r, kSinifSube, s.sinifSube);
        sprSiniflar->SetText(r, kSinifAdi, s.sinif);
        sprSiniflar->SetText(r, kSube, s.sube);
    }
    // Without ticks to restore the toggle starts over with "select all". After a refresh that
    // keeps ticks it is left as it was.
    if (isaretli.isEmpty()) {
        picSelectAll->show();
        picSelectNone->hide();
    }
}

void frmOgrenciGirisi::TumunuIsaretle(bool isaret)
{
    for (int r = 1; r <= sprSiniflar->MaxRows(); ++r)
        sprSiniflar->SetChecked(r, kSinifIsaret, isaret);
    // The picture shown is the opposite of what was just done, so the next click undoes it.
    picSelectAll->setVisible(!isaret);
    picSelectNone->setVisible(isaret);
}

void frmOgrenciGirisi::KurumListeleriniYukle()
{
    for (QComboBox *c : {cmbIl, cmbIlce, cmbKurum})
        c->clear();
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db)
        return;
    // Each entry carries its id as item data. The entry with the wanted id becomes current; when
    // none matches, the first one is, and an empty list has no current entry.
    const auto doldur = [](QComboBox *c, const QList<Secenek> &l, int secili) {
        for (const Secenek &s : l) {
            c->addItem(s.ad, s.id);
            if (s.id == secili)
                c->setCurrentIndex(c->count() - 1);
        }
        if (c->currentIndex() < 0 && c->count() > 0)
            c->setCurrentIndex(0);
    };
    // The lists hold the current institution's own province, district and institution; a list
    // the file could not give is named, never shown empty as if the exam had none.
    const auto okundu = [&] {
        if (db->ok())
            return true;
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, u"frmOgrenciGirisi.KurumListeleriniYukle"_s),
               vb::Critical, kBaslik);
        return false;
    };
    const QList<Secenek> iller = Iller(*db, gKurumID);
    if (!okundu())
        return;
    doldur(cmbIl, iller, gIlID);
    // Districts are read only when there is a province to go with them. The institution list does
    // not depend on either and is read in any case.
    if (cmbIl->count() > 0) {
        const QList<Secenek> ilceler = Ilceler(*db, gIlceID);
        if (!okundu())
            return;
        doldur(cmbIlce, ilceler, gIlceID);
    }
    const QList<Secenek> kurumlar = Kurumlar(*db, gKurumID);
    if (!okundu())
        return;
    doldur(cmbKurum, kurumlar, gKurumID);
}

// Lays out one column for each score type of the active exam and six rows, the score first and
// then five ranks. Rows 2 to 4 are hidden, which leaves the score, the institution rank and the
// class rank, the very rows OgrenciGetir fills.
void frmOgrenciGirisi::PuanlarSpreadiniDuzenle()
{
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db)
        return;
    bool ok = false;
    const QList<PuanTipi> tipler = PuanTipleri(*db, gSinavTuru, &ok);
    if (!ok) {
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, u"frmOgrenciGirisi.PuanlarSpreadiniDuzenle"_s),
               vb::Critical, kBaslik);
        return;
    }
    sprPuanlar->SetMaxCols(0);
    sprPuanlar->SetMaxRows(6);
    sprPuanlar->SetMaxCols(int(tipler.size()));
    const QStringList satirlar = {u"Puanı"_s,       u"Genel Sırası"_s, u"İl Sırası"_s,
                                  u"İlçe Sırası"_s, u"Kurum Sırası"_s, u"Sınıf Sırası"_s};
    for (int r = 1; r <= 6; ++r)
        sprPuanlar->SetText(r, kBaslikSutunu, satirlar.at(r - 1));
    sprPuanlar->SetColWidth(kBaslikSutunu, 12);
    for (int c = 1; c <= sprPuanlar->MaxCols(); ++c) {
        sprPuanlar->SetText(0, c, tipler.at(c - 1).ad);
        sprPuanlar->SetColWidth(c, 10);
        for (int r = 1; r <= 6; ++r) {
            sprPuanlar->SetHAlign(r, c, SpreadGrid::HAlign::Center);
            sprPuanlar->SetForeColor(r, c, r == 1 ? QColor(0, 0, 128) : kKoyuKirmizi);
        }
        sprPuanlar->SetBold(1, c, true);
    }
    sprPuanlar->SetGridLock(true);
    for (int r = 2; r <= 4; ++r)
        sprPuanlar->SetRowHidden(r, true);
    ColumnFit::readable(sprPuanlar);
}

void frmOgrenciGirisi::YgsNetleriniTemizle()
{
    for (QLabel *l : {lblYGSTurkce, lblYGSMatematik, lblYGSSosyal, lblYGSFen})
        l->clear();
}

// Clears the form for a record that does not exist yet. An id of 0 marks that state: Sil then does
// nothing, and the subject rows are filled for student 0.
void frmOgrenciGirisi::YeniOgrenci()
{
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db)
        return;
    lOgrenciID = 0;
    lblOgrenciAdSoyad->setText(u"Yeni Öğrenci"_s);
    for (QLineEdit *e : {txtNo, txtAd, txtSoyad, txtSinif, txtSube, txtKimlikNo, txtOsymSifre, txtCepTelefonu,
                         txtVeliCepTelefonu, txtEMail})
        e->clear();
    for (QLineEdit *e : SabitPuan)
        e->clear();
    YgsNetleriniTemizle();
    cmbCinsiyet->setCurrentIndex(cmbCinsiyet->findText(u"Erkek"_s));
    for (int c = 1; c <= sprPuanlar->MaxCols(); ++c)
        for (int r = 1; r <= 6; ++r)
            sprPuanlar->SetText(r, c, QString());
    if (!DersleriDoldur(*db, 0, gSinavTuru, *sprDersler->sheet()))
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, u"frmOgrenciGirisi.YeniOgrenci"_s), vb::Critical,
               kBaslik);
    // This connection is closed first because OgrenciCevaplariSpreadeDoldur opens one of its own.
    db.reset();
    OgrenciCevaplariSpreadeDoldur(1);
    // Comes last, so that a flag raised while the form was being cleared does not make an
    // untouched form ask to be saved.
    degisiklikleriUnut();
}

// Loads a student in two steps: everything is read from the database first, then the connection is
// closed and the screen is filled. A failure in reading does not stop the second step; the message
// waits until the end, after the form has been filled with what was read.
void frmOgrenciGirisi::OgrenciGetir(int OgrenciID)
{
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db)
        return;
    // The id is taken over before the test, so an id of 0 changes the current record to none and
    // leaves the fields on screen alone.
    lOgrenciID = OgrenciID;
    if (OgrenciID == 0)
        return;
    OgrenciGorunumu g;
    QString hata;
    YgsNetPaneli panel;
    AyarKaydi::Hucreler dosya;
    // The reads are chained, so the first failure skips the rest and lastError, taken right below,
    // still belongs to it. DosyaDegerleri comes after DersleriDoldur because it is given the
    // subject grid which that call has filled.
    const bool ok =
        OgrenciOku(*db, OgrenciID, gSinavTuru, g)
        && DersleriDoldur(*db, OgrenciID, gSinavTuru, *sprDersler->sheet())
        && DosyaDegerleri(*db, OgrenciID, gSinavTuru == SINAV_TURU_LYS, *sprDersler->sheet(), dosya);
    if (!ok)
        hata = db->lastError();
    // This read reports through hata itself, whereas the others leave their reason in the
    // connection.
    const bool panelOk = ok
                         && YgsNetPaneliOku(*db, OgrenciID, g.numara, g.kayit.tcKimlikNo, gSinavTuru,
                                            gYgsBaglantiSekli, panel, &hata);
    QStringList sabit;
    bool sabitOk = true;
    if (ok && gSinavTuru == SINAV_TURU_LYS)
        sabit = PuanHesabiModule::SabitPuanlariOku(*db, OgrenciID, &sabitOk);
    if (!sabitOk)
        hata = db->lastError();
    // The error texts have been copied by now, so the connection can go before the answer grid
    // opens its own.
    db.reset();

    lblOgrenciAdSoyad->setText(g.baslik);
    if (g.bulundu) {
        const OgrenciKaydi &k = g.kayit;
        txtNo->setText(k.numara);
        txtAd->setText(k.ad);
        txtSoyad->setText(k.soyad);
        txtSinif->setText(k.sinif);
        txtSube->setText(k.sube);
        txtKimlikNo->setText(k.tcKimlikNo);
        txtOsymSifre->setText(k.osymSifre);
        txtCepTelefonu->setText(k.cepTelefon);
        txtVeliCepTelefonu->setText(k.veliCepTelefon);
        txtEMail->setText(k.veliEmail);
        cmbCinsiyet->setCurrentIndex(cmbCinsiyet->findText(k.kiz ? u"Kız"_s : u"Erkek"_s));
    } else {
        txtKimlikNo->clear();
        txtOsymSifre->clear();
    }
    // Both limits are needed: the columns come from the score types of the exam and the entries
    // from the student's record, and the two counts may differ.
    for (int c = 1; c <= sprPuanlar->MaxCols() && c <= g.puanlar.size(); ++c) {
        sprPuanlar->SetText(1, c, g.puanlar.at(c - 1).puan);
        sprPuanlar->SetText(5, c, g.puanlar.at(c - 1).kurumSira);
        sprPuanlar->SetText(6, c, g.puanlar.at(c - 1).sinifSira);
    }
    lblYGSTurkce->setText(panel.degerler[0]);
    lblYGSMatematik->setText(panel.degerler[1]);
    lblYGSSosyal->setText(panel.degerler[2]);
    lblYGSFen->setText(panel.degerler[3]);
    // The panel is only ever switched on here; a student without nets to show leaves it visible,
    // with the labels just set. Form_Load hides it again.
    if (panel.goster)
        picYGSNet->setVisible(true);
    OgrenciCevaplariSpreadeDoldur(1);
    // The filling above is not an edit by the user, so whatever flags it raised are dropped.
    degisiklikleriUnut();
    // value() gives an empty text beyond the end of the list, so a student without stored fixed
    // scores gets six empty boxes instead of those of the student before.
    if (gSinavTuru == SINAV_TURU_LYS)
        for (size_t i = 0; i < SabitPuan.size(); ++i)
            SabitPuan.at(i)->setText(sabit.value(qsizetype(i)));
    // The values just loaded are recorded together with those read from the file. This has to
    // follow the last field, or the record would hold a value of the previous student.
    m_anlik.doldu(KayitDegerleri(lOgrenciID, girdi(), *sprDersler->sheet()), dosya);
    if (!ok || !panelOk || !sabitOk)
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(hata, u"frmOgrenciGirisi.OgrenciGetir"_s), vb::Critical,
               kBaslik);
}

// Shows the answers of the subject in the given row, with its name above them. When the exam
// cannot be opened the grid is emptied, so that another subject's answers do not stay beside the
// new row.
void frmOgrenciGirisi::OgrenciCevaplariSpreadeDoldur(int satir)
{
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db) {
        sprCevaplar->SetMaxRows(0);
        return;
    }
    lblDersAd->setText(CevaplariDoldur(*db, *sprDersler->sheet(), satir, *sprCevaplar->sheet()));
}

void frmOgrenciGirisi::DersSonuclariniHesapla()
{
    // The ratio and the student's open-ended answers as the exam holds them now, as a run reads them.
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db)
        return;
    // The namespace is needed: inside this method the plain name means the method itself. A new
    // student is passed as id 0.
    if (!OgrenciIslemleri::DersSonuclariniHesapla(*db, lOgrenciID, *sprDersler->sheet(),
                                                  sprDersler->ActiveRow(), *sprCevaplar->sheet()))
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmOgrenciGirisi.DersSonuclariniHesapla"_s);
}

void frmOgrenciGirisi::OgrencileriYukle()
{
    // The ticked classes are remembered apart from the ticks. A later refresh rebuilds the list
    // from these, even if the user has changed ticks since without pressing the button.
    m_listeSiniflari.clear();
    for (int r = 1; r <= sprSiniflar->MaxRows(); ++r)
        if (sprSiniflar->IsChecked(r, kSinifIsaret))
            m_listeSiniflari.append(sprSiniflar->GetText(r, kSinifSube).trimmed());
    if (!ListeyiDoldur(true))
        return;
    if (sprOgrenciler->MaxRows() > 0) {
        sprOgrenciler->SetActiveCell(1, kListeNo);
        OgrenciGetir(int(sprOgrenciler->GetText(1, kListeOgrID).toLongLong()));
    }
}

// Fills the student list from the remembered classes. No classes give an empty list and true; a
// database that does not open or a failed read gives false. The rows are dropped first, so after a
// failure the list is empty and never shows students of an earlier choice.
bool frmOgrenciGirisi::ListeyiDoldur(bool ilerlemeyle)
{
    sprOgrenciler->SetMaxRows(0);
    if (m_listeSiniflari.isEmpty())
        return true;
    // A whole school's rows laid are a wait: a screen reader's calls are served within it.
    const RunPacing::RunCalls okuma;
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db)
        return false;
    QList<OgrenciListesiSatiri> l;
    bool ok = false;
    // The progress object lives only inside this branch, so it is gone before a message box can
    // open.
    if (ilerlemeyle) {
        IslemIlerlemesi ilerleme;
        ok = OgrenciListesi(*db, m_listeSiniflari, l, &ilerleme);
    } else {
        ok = OgrenciListesi(*db, m_listeSiniflari, l);
    }
    if (!ok) {
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(*db, u"frmOgrenciGirisi.OgrencileriYukle"_s), vb::Critical,
               kBaslik);
        return false;
    }
    db.reset();
    sprOgrenciler->SetMaxRows(int(l.size()));
    for (int r = 1; r <= sprOgrenciler->MaxRows(); ++r) {
        const OgrenciListesiSatiri &s = l.at(r - 1);
        sprOgrenciler->SetText(r, kListeOgrID, QString::number(s.ogrenciId));
        sprOgrenciler->SetText(r, kListeNo, s.numara);
        sprOgrenciler->SetText(r, kListeSinif, s.sinifSube);
        sprOgrenciler->SetText(r, kListeAd, s.ad);
        sprOgrenciler->SetText(r, kListeSoyad, s.soyad);
        RunPacing::RunCalls::atItem();
    }
    return true;
}

// Rebuilds the class filter and the student list and then finds the current student again. The
// ticks have to be collected before SiniflariGoster, which rewrites them.
void frmOgrenciGirisi::ListeyiYenile()
{
    m_listeYenilenecek = false;
    // A new class, or a class that lost its last student, shows in the filter at once, the ticks
    // kept.
    QStringList isaretli;
    for (int r = 1; r <= sprSiniflar->MaxRows(); ++r)
        if (sprSiniflar->IsChecked(r, kSinifIsaret))
            isaretli.append(sprSiniflar->GetText(r, kSinifSube).trimmed());
    SiniflariGoster(isaretli);
    if (m_listeSiniflari.isEmpty())
        return;
    // Read before ListeyiDoldur drops the rows, as it is the fallback when the student is no
    // longer in the list.
    const int oncekiSatir = sprOgrenciler->ActiveRow();
    if (!ListeyiDoldur(false))
        return;
    // 0 means not found, which no real row can be; it also ends the search at the first match.
    int satir = 0;
    for (int r = 1; r <= sprOgrenciler->MaxRows() && satir == 0; ++r)
        if (sprOgrenciler->GetText(r, kListeOgrID).toLongLong() == lOgrenciID)
            satir = r;
    // A record no longer of the list's classes leaves the current row where it was, so that moving
    // to another student still asks about later changes.
    if (satir == 0)
        satir = std::clamp(oncekiSatir, 1, std::max(1, sprOgrenciler->MaxRows()));
    // With row 8 current before and five rows now, the clamp gives 5. An empty list gives 1, a row
    // that does not exist, hence this test.
    if (sprOgrenciler->MaxRows() > 0)
        sprOgrenciler->SetActiveCell(satir, kListeNo);
}

// Two flags are kept: one for any unsaved edit, and one for edits to data that scoring reads. This
// sets both; the connections for contact details, password and gender set only the first.
void frmOgrenciGirisi::puanaGirenDegisti()
{
    bBilgiDegisti = true;
    bPuanaGirenDegisti = true;
}

void frmOgrenciGirisi::degisiklikleriUnut()
{
    bBilgiDegisti = false;
    bPuanaGirenDegisti = false;
}

// Tells whether the current student may be left. With no edits it is true at once; otherwise the
// user decides.
bool frmOgrenciGirisi::OgrenciListesindenAyril(int, int)
{
    if (!bBilgiDegisti)
        return true;
    // Another exam's record is neither saved nor left for a student of the exam active now.
    if (m_sinav.kayitReddi())
        return false;
    // Kaydet runs only after Yes. Answering No goes on to clear the flags, which gives the edits
    // up: the next student's data then replaces them on screen.
    if (MsgBox(kKaydetSorusu, vb::YesNo | vb::Information, u"Uyarı"_s) == vb::Yes && !Kaydet())
        return false; // the edits stay on screen, on the row they belong to
    degisiklikleriUnut();
    return true;
}

// Switches the commands that save, delete or replace the record together. The exit button is not
// among them and stays as it is.
void frmOgrenciGirisi::komutlar(bool acik)
{
    for (QWidget *w : {static_cast<QWidget *>(cmdKaydet), static_cast<QWidget *>(CmdSil),
                       static_cast<QWidget *>(cmdYeni), static_cast<QWidget *>(cmdOgrenciler)})
        w->setEnabled(acik);
}

void frmOgrenciGirisi::Sil()
{
    if (!YazmaYetkisiVar(this))
        return;
    // A record that was never stored has nothing to delete, and an id from another exam could name
    // a different student in the active one, so both end here before the question.
    if (lOgrenciID == 0 || m_sinav.kayitReddi())
        return;
    // No is the default button, so Enter pressed by habit deletes nothing.
    if (MsgBox(SilmeSorusu(txtNo->text(), txtAd->text(), txtSoyad->text()),
               vb::YesNo | vb::Question | vb::DefaultButton2, u"Dikkat"_s)
        != vb::Yes)
        return;
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db)
        return;
    QString hata;
    bool eskidi = false;
    if (!OgrenciSil(*db, lOgrenciID, &hata, &eskidi)) {
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(hata, u"frmOgrenciGirisi.CmdSil"_s), vb::Critical, kBaslik);
        return;
    }
    db.reset();
    EskidiyseSoyle(eskidi);
    // Goes from the bottom up, because deleting a row moves the ones below it: a downward loop
    // would skip the row that slides into the gap.
    for (int r = sprOgrenciler->MaxRows(); r >= 1; --r)
        if (sprOgrenciler->GetText(r, kListeOgrID).toLongLong() == lOgrenciID)
            sprOgrenciler->DeleteRows(r);
    // Empties the form, so that neither the fields nor lOgrenciID still refer to the deleted
    // student.
    YeniOgrenci();
}

// The first call goes to close(), so that closeEvent can ask about unsaved edits.
// QDialog::closeEvent itself calls reject(); by then m_kapaniyor is true and the dialog really
// ends, where a second close() would go round in a circle.
void frmOgrenciGirisi::reject()
{
    // Esc leaves as "Çık" does.
    if (m_kapaniyor)
        QDialog::reject();
    else
        close();
}

// Decides whether the window may close. Once m_kapaniyor is set the questions are not asked again.
void frmOgrenciGirisi::closeEvent(QCloseEvent *event)
{
    if (!m_kapaniyor) {
        if (!m_sinav.kapanabilir()) {
            event->ignore();
            return;
        }
        // Edits to a record of another exam are not offered for saving, since a save would go to
        // the exam active now.
        if (bBilgiDegisti && !m_sinav.baskaSinav()) {
            const int cevap = MsgBox(kKaydetSorusu, vb::YesNoCancel | vb::Information, u"Uyarı"_s);
            // Cancel, or a save that fails, keeps the window open with the edits in it. No closes
            // without saving.
            if (cevap == vb::Cancel || (cevap == vb::Yes && !Kaydet())) {
                event->ignore();
                return;
            }
        }
        m_kapaniyor = true;
    }
    QDialog::closeEvent(event);
}

// Moves the focus between the record's fields by keyboard. Returning true uses the key up, so
// Enter does not go on to the dialog, where it could press a default button.
bool frmOgrenciGirisi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(event)->key();
        const bool giris = tus == Qt::Key_Return || tus == Qt::Key_Enter;
        // In a combo box only Enter moves on; the arrow keys are left to it for changing the
        // selection. In a text box Enter and Down go forward and Up goes back.
        if (qobject_cast<QComboBox *>(watched)) {
            if (giris) {
                focusNextChild();
                return true;
            }
        } else if (giris || tus == Qt::Key_Down) {
            focusNextChild();
            return true;
        } else if (tus == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
