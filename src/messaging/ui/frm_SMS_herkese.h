#pragma once

// The common-message SMS window (command I2): one text to the students or parents of the
// ticked classes of the active exam, sent with method "DISTRIBUTED" and type "DO".

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SmsMetinKutusu;
class SpreadGrid;

class frm_SMS_herkese : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frm_SMS_herkese)

public:
    explicit frm_SMS_herkese(QWidget *parent = nullptr);

    SpreadGrid *spr1 = nullptr;
    SpreadGrid *spr2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPlainTextEdit *basliktxt = nullptr;
    QPlainTextEdit *mesajtxt = nullptr;
    QLineEdit *say = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;
    SmsMetinKutusu *sinir = nullptr;

    // The recipient mode of the chosen option.
    int AliciSekli() const;

public slots:
    void SinifGetir();
    void SinifOgrencileriGetir();
    void Command3_Click();
    void Command4_Click();
    void Command2_Click();

private:
    void spr1_Click(int row, int col);
    void spr1_Isaret(int row, int col, int state);
    void spr2_DblClick(int row, int col);
    void spr2_Change(int row, int col);
    void OgrenciIsaretKilidi(int row);
    bool m_yukleniyor = false;
};
