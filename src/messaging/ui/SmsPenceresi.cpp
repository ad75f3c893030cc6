/*
 * Builds the widgets the two SMS windows have in common and hands back their pointers. No signal
 * is connected here, so each window wires the widgets itself. SinifIzgarasi makes an empty class
 * grid with its headings, locks and widths set; AltYariyiKur needs the finished upper layout,
 * because it joins it with the lower half into the window's own layout. The widgets belong to
 * their Qt parents, so AltYari only carries pointers and frees nothing.
 */
#include "messaging/ui/SmsPenceresi.h"

#include "messaging/SmsListeleri.h"

#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowHelpers.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace SmsPenceresi {

SpreadGrid *SinifIzgarasi(QWidget *parent, const QString &subeBasligi)
{
    auto *spr1 = new SpreadGrid(parent);
    spr1->setObjectName(u"spr1"_s);
    spr1->setAccessibleName(u"Sınıf Seçimi"_s);
    spr1->SetMaxCols(SmsListeleri::kSinifSutunSayisi);
    spr1->SetMaxRows(0);
    const QStringList sinifBasliklari{u"Seç"_s, u"Sınıf"_s, u"Sınıf"_s, subeBasligi};
    // Grid columns count from 1 and the list from 0, so column 1 takes entry 0, "Seç". The list
    // needs an entry for each column, as at() must not be given an index past its end.
    for (int c = 1; c <= SmsListeleri::kSinifSutunSayisi; ++c) {
        spr1->SetText(0, c, sinifBasliklari.at(c - 1));
        spr1->SetLock(-1, c, c != SmsListeleri::kSinifTik);
    }
    spr1->SetCheckCell(-1, SmsListeleri::kSinifTik);
    spr1->SetColHidden(SmsListeleri::kSinifSinif, true);
    spr1->SetColHidden(SmsListeleri::kSinifSube, true);
    spr1->SetColWidth(SmsListeleri::kSinifTik, 4);
    spr1->SetColWidth(SmsListeleri::kSinifEtiket, 12);
    return spr1;
}

AltYari AltYariyiKur(QDialog *pencere, QLayout *ust, const QList<MetinKutusu> &kutular,
                     const QString &uzunlukMetni)
{
    AltYari a;
    for (const MetinKutusu &k : kutular) {
        auto *kutu = new QPlainTextEdit(pencere);
        kutu->setObjectName(k.ad);
        if (k.enFazlaYukseklik > 0)
            kutu->setMaximumHeight(k.enFazlaYukseklik);
        // Appended in the order of the input, so a.kutular[i] is the box of kutular[i]. The layout
        // loop below and the windows that pick boxes by index rely on this.
        a.kutular << kutu;
    }
    a.say = new QLineEdit(pencere);
    a.say->setObjectName(u"say"_s);
    a.say->setReadOnly(true);
    a.say->setMaximumWidth(60);
    auto *Label1 = new QLabel(uzunlukMetni, pencere);
    Label1->setObjectName(u"Label1"_s);
    a.say->setAccessibleName(u"Mesaj uzunluğu"_s); // the number of characters written so far

    auto *kime = new QGroupBox(u"Mesaj kime ? "_s, pencere);
    kime->setObjectName(u"Frame1"_s);
    a.Option1 = new QRadioButton(u"Veli'ye gönder"_s, kime);
    a.Option1->setObjectName(u"Option1"_s);
    a.Option2 = new QRadioButton(u"Öğrenci'ye gönder"_s, kime);
    a.Option2->setObjectName(u"Option2"_s);
    a.Option3 = new QRadioButton(u"İkisine birden gönder"_s, kime);
    a.Option3->setObjectName(u"Option3"_s);
    a.Option4 = new QRadioButton(u"Herhangi birine gönder"_s, kime);
    a.Option4->setObjectName(u"Option4"_s);
    // The four buttons share the parent kime, which makes them exclusive in Qt; with this one
    // checked, a receiver is chosen from the start.
    a.Option4->setChecked(true);
    auto *kimeDuzen = new QVBoxLayout(kime);
    for (QRadioButton *o : {a.Option1, a.Option2, a.Option3, a.Option4})
        kimeDuzen->addWidget(o);

    a.Command2 = new QPushButton(u"SMS &Gönder"_s, pencere);
    a.Command2->setObjectName(u"Command2"_s);
    a.Command1 = new QPushButton(u"Çı&kış"_s, pencere);
    a.Command1->setObjectName(u"Command1"_s);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a single-line
    // field could then press one, even the send button.
    for (QPushButton *b : {a.Command1, a.Command2})
        b->setAutoDefault(false);

    auto *metinler = new QGridLayout;
    int satir = 0;
    for (qsizetype i = 0; i < kutular.size(); ++i, ++satir) {
        auto *etiket = new QLabel(kutular[i].etiket, pencere);
        WindowHelpers::etiketle(etiket, a.kutular[i]);
        metinler->addWidget(etiket, satir, 0, kutular[i].etiketHizasi);
        metinler->addWidget(a.kutular[i], satir, 1);
    }
    auto *sayDuzen = new QHBoxLayout;
    sayDuzen->addWidget(a.say);
    sayDuzen->addWidget(Label1, 1);
    // After the loop satir equals the number of boxes: three boxes take rows 0 to 2 and the count
    // goes to row 3.
    metinler->addLayout(sayDuzen, satir, 1);
    auto *dugmeler = new QVBoxLayout;
    dugmeler->addWidget(kime);
    dugmeler->addStretch(1);
    dugmeler->addWidget(a.Command2);
    dugmeler->addWidget(a.Command1);
    auto *alt = new QHBoxLayout;
    alt->addLayout(metinler, 1);
    alt->addLayout(dugmeler);

    // Constructed on the window, this becomes its layout. A widget takes only one, so the caller
    // must not have set another.
    auto *duzen = new QVBoxLayout(pencere);
    duzen->addLayout(ust, 3);
    duzen->addLayout(alt, 2);
    return a;
}

} // namespace SmsPenceresi
