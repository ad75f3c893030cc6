#pragma once

// What the two SMS windows (the message to everyone, the exam result message) are both built
// of: the class tick list on the left, and the lower half with the message boxes, their count,
// the choice of receiver ("Mesaj kime ? ") and the send and exit buttons.

#include <QList>
#include <QString>
#include <Qt>

class QDialog;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class SpreadGrid;

namespace SmsPenceresi {

// The class tick list spr1: tick, class label, and the hidden level and branch (headed
// `subeBasligi`); only the tick can be changed.
SpreadGrid *SinifIzgarasi(QWidget *parent, const QString &subeBasligi);

// One message box of the lower half, with the label on its left.
struct MetinKutusu
{
    QString etiket;
    QString ad;
    int enFazlaYukseklik = 0; // 0: as high as the layout lets it be
    Qt::Alignment etiketHizasi = {};
};

struct AltYari
{
    QList<QPlainTextEdit *> kutular; // in the order given
    QLineEdit *say = nullptr;
    QRadioButton *Option1 = nullptr; // to the parent
    QRadioButton *Option2 = nullptr; // to the student
    QRadioButton *Option3 = nullptr; // to both
    QRadioButton *Option4 = nullptr; // to either (chosen)
    QPushButton *Command2 = nullptr; // "SMS &Gönder"
    QPushButton *Command1 = nullptr; // "Çı&kış"
};

// Builds the lower half under `ust` (the window's upper half, built before it) and lays the
// window out. `uzunlukMetni` is the line beside the count.
AltYari AltYariyiKur(QDialog *pencere, QLayout *ust, const QList<MetinKutusu> &kutular,
                     const QString &uzunlukMetni);

} // namespace SmsPenceresi
