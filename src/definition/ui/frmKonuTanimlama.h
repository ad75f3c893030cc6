/*
 * Declares a dialog built around a combo box, a grid and a small entry frame, with private click
 * slots for its buttons and two public methods that other code can call.
 */
#pragma once

// The topic list of the active exam, one subject at a time.

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class frmKonuTanimlama : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmKonuTanimlama)

public:
    explicit frmKonuTanimlama(QWidget *parent = nullptr);

    void KonulariSpreadeYaz();
    void konuAktar();

    // The widget pointers are public, so code that holds the dialog can reach them directly, and
    // each one is null until it is assigned.
    QLabel *lblBaslik = nullptr;
    QComboBox *cmbDersler = nullptr;
    SpreadGrid *sprKonular = nullptr;
    QPushButton *cmdYeni = nullptr;
    QPushButton *cmdDuzenle = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdSil = nullptr;
    QPushButton *cmdTumunuSil = nullptr;
    QPushButton *cmdCikis = nullptr;
    QFrame *Frame1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;

private slots:
    void cmdYeni_Click();
    void cmdDuzenle_Click();
    void cmdSil_Click();
    void cmdTumunuSil_Click();
    void Command2_Click();

private:
    void KonuDersleriniDoldur();
    int seciliDersID() const;
    void girisAc(int id, const QString &kod, const QString &ad);
};
