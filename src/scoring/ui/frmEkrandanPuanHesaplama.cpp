/*
 * Builds the calculator dialog from constant tables and runs it. The tables of subjects and scores
 * drive the constructor, which stores each box in an array under its subject or score type number;
 * the click handlers then work by those numbers alone. Hesapla gathers the typed texts, hands them
 * to OgrenciIslemleri::EkrandanHesapla and writes the returned texts into the output boxes.
 * Between clicks the only state is the text in the boxes.
 */
#include "scoring/ui/frmEkrandanPuanHesaplama.h"

#include "core/Genel_Ayarlar.h"
#include "core/MsgBox.h"
#include "core/ui/WindowHelpers.h"
#include "definition/ui/DefinitionUi.h"
#include "scoring/OgrenciIslemleri.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

// One subject row. dersId is the index into dogru, yanlis and net, so it must be unique across
// both subject tables: a repeated number would replace the pointers to the earlier row's boxes.
struct DersSatiri
{
    int dersId;
    const char16_t *test; // heading of the group of rows that starts here, or null
    const char16_t *etiket;
    const char16_t *ad; // control name stem: txt<ad>Dg / Yn / Net
};

// Together with kLys this must cover 1 to 15 without a gap, because hesapla_Click dereferences the
// boxes at each of those indexes and a missing subject would leave a null pointer there.
const DersSatiri kYgs[] = {{1, nullptr, u"Türkçe :", u"YGSTrk"},
                           {2, nullptr, u"Sosyal Bilimler :", u"YGSSos"},
                           {3, nullptr, u"Temel Matematik :", u"YGSMat"},
                           {4, nullptr, u"Fen Bilimleri :", u"YGSFen"}};
const DersSatiri kLys[] = {{5, u"LYS-1", u"Matematik :", u"LYSMat"},
                           {6, nullptr, u"Geometri :", u"LYSGeo"},
                           {7, u"LYS-2", u"Fizik :", u"LYSFiz"},
                           {8, nullptr, u"Kimya :", u"LYSKim"},
                           {9, nullptr, u"Biyoloji :", u"LYSBiy"},
                           {10, u"LYS-3", u"Türk Dili ve Edebiyatı :", u"LYSTde"},
                           {11, nullptr, u"Coğrafya-1 :", u"LYSCog1"},
                           {12, u"LYS-4", u"Tarih :", u"LYSTar"},
                           {13, nullptr, u"Coğrafya-2 :", u"LYSCog2"},
                           {14, nullptr, u"Felsefe Grubu ile Din Kül.ve Ahl.B. :", u"LYSFel"},
                           {15, u"LYS-5", u"Yabancı Dil :", u"LYSDil"}};

// One score box; tip is its index in puan. The two score tables together cover 1 to 17, the range
// hesapla_Click fills.
struct PuanKutusu
{
    int tip;
    const char16_t *etiket;
    const char16_t *ad;
};

const PuanKutusu kYgsPuan[] = {{1, u"YGS - 1 :", u"txtYGS1"}, {2, u"YGS - 2 :", u"txtYGS2"},
                               {3, u"YGS - 3 :", u"txtYGS3"}, {4, u"YGS - 4 :", u"txtYGS4"},
                               {5, u"YGS - 5 :", u"txtYGS5"}, {6, u"YGS - 6 :", u"txtYGS6"}};
const PuanKutusu kLysPuan[] = {
    {7, u"MF - 1 :", u"txtLYSMF1"},    {8, u"MF - 2 :", u"txtLYSMF2"},   {9, u"MF - 3 :", u"txtLYSMF3"},
    {10, u"MF - 4 :", u"txtLYSMF4"},   {11, u"TM - 1 :", u"txtLYSTM1"},  {12, u"TM - 2 :", u"txtLYSTM2"},
    {13, u"TM - 3 :", u"txtLYSTM3"},   {14, u"TS - 1 :", u"txtLYSTS1"},  {15, u"TS - 2 :", u"txtLYSTS2"},
    {16, u"DİL - 1 :", u"txtLYSDIL1"}, {17, u"DİL - 2 :", u"txtLYSDIL2"}};

QString s(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// A row's caption without its closing " :", as a box's name begins.
QString dersAdi(const char16_t *etiket)
{
    // For example "Türkçe :" loses its colon, then the space left at the end, and gives "Türkçe".
    QString t = s(etiket);
    if (t.endsWith(u':'))
        t.chop(1);
    return t.trimmed();
}

QLineEdit *cikisKutusu(QWidget *parent, const QString &name)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    // Without focus the output boxes are passed over by Tab and by mouse clicks, so typing stays
    // in the count boxes.
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(80);
    return e;
}

} // namespace

frmEkrandanPuanHesaplama::frmEkrandanPuanHesaplama(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmEkrandanPuanHesaplama"_s);
    setWindowTitle(u"Ekrandan Puan Hesaplama"_s);

    // The tables are taken by reference as generic parameters, so they stay arrays of known length
    // and the range loops below work for both groups, whatever their size.
    const auto grup = [this](const QString &baslik, const auto &dersler, const auto &puanlar) {
        auto *g = new QGroupBox(baslik, this);
        auto *l = new QGridLayout(g);
        l->addWidget(new QLabel(u"Doğru Sayısı"_s, g), 0, 2);
        l->addWidget(new QLabel(u"Yanlış Sayısı"_s, g), 0, 3);
        l->addWidget(new QLabel(u"NET"_s, g), 0, 4);
        // Row 0 holds the column headings. After the loop satir is one past the last subject row,
        // which makes it the row span of the score block below.
        int satir = 1;
        for (const DersSatiri &d : dersler) {
            if (d.test) {
                auto *t = new QLabel(s(d.test), g);
                QFont f = t->font();
                f.setBold(true);
                t->setFont(f);
                l->addWidget(t, satir, 0);
            }
            l->addWidget(new QLabel(s(d.etiket), g), satir, 1, Qt::AlignRight);
            const QString ad = s(d.ad);
            auto *dg = named(new QLineEdit(g), u"txt"_s + ad + u"Dg"_s);
            auto *yn = named(new QLineEdit(g), u"txt"_s + ad + u"Yn"_s);
            for (QLineEdit *e : {dg, yn}) {
                e->setMaxLength(3);
                e->setFixedWidth(60);
                WindowHelpers::TumunuSec(e);
            }
            // at() throws for a number outside the array, so a wrong table entry shows when the
            // window is created instead of writing past the end.
            dogru.at(size_t(d.dersId)) = dg;
            yanlis.at(size_t(d.dersId)) = yn;
            net.at(size_t(d.dersId)) = cikisKutusu(g, u"txt"_s + ad + u"Net"_s);
            // Without a name of its own a box is read by its group's title alone ("[ YGS ]").
            const QString ders = dersAdi(d.etiket);
            dg->setAccessibleName(ders + u" Doğru Sayısı"_s);
            yn->setAccessibleName(ders + u" Yanlış Sayısı"_s);
            net.at(size_t(d.dersId))->setAccessibleName(ders + u" Neti"_s);
            l->addWidget(dg, satir, 2);
            l->addWidget(yn, satir, 3);
            l->addWidget(net.at(size_t(d.dersId)), satir, 4);
            ++satir;
        }
        auto *pl = new QGridLayout;
        int i = 0;
        for (const PuanKutusu &p : puanlar) {
            puan.at(size_t(p.tip)) = cikisKutusu(g, s(p.ad));
            puan.at(size_t(p.tip))->setAccessibleName(dersAdi(p.etiket) + u" Puanı"_s);
            // Two scores share a line, each taking a caption column and a box column: the fourth
            // score (i = 3) lands in row 1, columns 2 and 3.
            pl->addWidget(new QLabel(s(p.etiket), g), i / 2, (i % 2) * 2, Qt::AlignRight);
            pl->addWidget(puan.at(size_t(p.tip)), i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        // An unused row below the last score takes the spare height and keeps the boxes together
        // at the top. Six scores end in row 2 and stretch row 4; eleven end in row 5 and stretch
        // row 6.
        pl->setRowStretch(i / 2 + 1, 1);
        l->addLayout(pl, 0, 5, satir, 1);
        l->setColumnMinimumWidth(5, 260);
        return g;
    };

    auto *baslik = WindowHelpers::Baslik(this, u"Ekrandan Puan Hesaplama"_s);
    QGroupBox *ygs = grup(u"[ YGS ]"_s, kYgs, kYgsPuan);
    QGroupBox *lys = grup(u"[ LYS ]"_s, kLys, kLysPuan);
    temizle = WindowHelpers::Dugme(this, u"temizle"_s, u"&Temizle"_s);
    hesapla = WindowHelpers::Dugme(this, u"hesapla"_s, u"&Hesapla"_s);
    yazdir = WindowHelpers::Dugme(this, u"yazdir"_s, u"&Yazdır"_s);
    cmd_cikis = WindowHelpers::Dugme(this, u"cmd_cikis"_s, u"Çı&kış"_s);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    for (QPushButton *b : {temizle, hesapla, yazdir, cmd_cikis})
        dugmeler->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addWidget(baslik);
    v->addWidget(ygs);
    v->addWidget(lys);
    v->addLayout(dugmeler);

    // Tab order: the count boxes row by row, then the buttons.
    QWidget *onceki = nullptr;
    // Going by subject number crosses from the YGS group (1 to 4) into the LYS group (5 to 15),
    // the right count before the wrong one.
    for (int d = 1; d <= 15; ++d)
        for (QWidget *w :
             {static_cast<QWidget *>(dogru.at(size_t(d))), static_cast<QWidget *>(yanlis.at(size_t(d)))}) {
            if (onceki)
                setTabOrder(onceki, w);
            onceki = w;
        }
    for (QPushButton *b : {temizle, hesapla, yazdir, cmd_cikis}) {
        setTabOrder(onceki, b);
        onceki = b;
    }

    connect(hesapla, &QPushButton::clicked, this, &frmEkrandanPuanHesaplama::hesapla_Click);
    connect(temizle, &QPushButton::clicked, this, &frmEkrandanPuanHesaplama::temizle_Click);
    connect(cmd_cikis, &QPushButton::clicked, this, &QDialog::close);
}

void frmEkrandanPuanHesaplama::hesapla_Click()
{
    // Index 0 stays empty, so that the subject number is the index here as it is in the box
    // arrays.
    std::array<QString, 16> d{}, y{};
    for (size_t i = 1; i <= 15; ++i) {
        d.at(i) = dogru.at(i)->text();
        y.at(i) = yanlis.at(i)->text();
    }
    OgrenciIslemleri::EkranSonucu sonuc;
    QString hata;
    // On failure the handler returns before touching the output boxes, which keep what an earlier
    // calculation wrote.
    if (!OgrenciIslemleri::EkrandanHesapla(d, y, sonuc, &hata)) {
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(hata, u"frmEkrandanPuanHesaplama.hesapla_Click"_s),
               vb::Critical, u"Ekrandan Puan Hesaplama"_s);
        return;
    }
    for (size_t i = 1; i <= 15; ++i)
        net.at(i)->setText(sonuc.net.at(i));
    for (size_t t = 1; t <= 17; ++t)
        puan.at(t)->setText(sonuc.puan.at(t));
}

void frmEkrandanPuanHesaplama::temizle_Click()
{
    // The search finds every line edit under the dialog, so the nets and scores are emptied
    // together with the typed counts.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    dogru.at(1)->setFocus();
}
