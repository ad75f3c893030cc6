#pragma once

// The users of the program and their read, write and hide marks per command.

#include "core/AyarKaydi.h"
#include "definition/KullaniciYetkileri.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class SpreadGrid;

class frmKullaniciBelirlemeSifre : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmKullaniciBelirlemeSifre)

public:
    explicit frmKullaniciBelirlemeSifre(QWidget *owner = nullptr);

    // Saves the rights of the user in the active row of the user grid; false when nothing was
    // saved (the reason has been shown, except for an empty row, which is ignored).
    bool yetkileri_yaz();
    bool yetkileri_yaz(int row);
    // Shows the rights of the user in that row of the user grid.
    void yetkileri_oku(int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void KayitTus_Click();
    void Command1_Click() { kolonIsaretle(Command1, 2, u"Okuma"); }
    void Command4_Click() { kolonIsaretle(Command4, 3, u"Yazma"); }
    void Command7_Click() { kolonIsaretle(Command7, 5, u"Gizle"); }
    void Command3_Click();
    void Command6_Click();
    void Command2_Click();
    void Command5_Click();
    void Satir_Ekle_Click();
    void Satir_Sil_Click();

private:
    void kullanicilariYukle();
    void kolonIsaretle(QPushButton *button, int col, QStringView name);
    void satiraGec(int oldRow, int newRow);
    void degisti();
    bool kaydet(int row);
    // The marks of the rights grid, by command key.
    QHash<QString, KullaniciYetkileri::Yetki> ekranYetkileri() const;
    // The rights grid's row of a command (0 when it shows none).
    int komutSatiri(const QString &kod) const;

    AyarKaydi::HucreAnlik m_anlik; // the rights grid as filled, and the file it was filled from

    QGroupBox *fraKullanicilar;
    QGroupBox *fraProgramlar;
    SpreadGrid *vaSpread1;
    SpreadGrid *vaSpread2;
    QLabel *Label1;
    QLabel *txtKullaniciAdi;
    QPushButton *KayitTus;
    QPushButton *Command3;
    QPushButton *Command6;
    QPushButton *Command1;
    QPushButton *Command4;
    QPushButton *Command7;
    QPushButton *Command5;
    QPushButton *Command2;
    QMenu *Satir_Islemi;
};
