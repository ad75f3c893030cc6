#pragma once

// The score screen: starts the whole-exam scoring run and lists every student with the score
// and ranks of one score type.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class SpreadGrid;

class frmPuanHesaplama : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmPuanHesaplama)

public:
    explicit frmPuanHesaplama(QWidget *parent = nullptr);

    QLabel *lblBaslik = nullptr;
    QLabel *lblPuan = nullptr;
    QComboBox *cmbPuan = nullptr;
    QPushButton *cmdHesapla = nullptr;
    QPushButton *cmdYgsBaglantisi = nullptr;
    QPushButton *cmdCikis = nullptr;
    SpreadGrid *sprBilgiler = nullptr;

    void PuanTipleriniYukle();
    void OgrencileriYukle();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdHesapla_Click();
    void cmdYgsBaglantisi_Click();
    void SinavBaglamiDegisti();
    void komutlar(bool acik);

    bool m_ilkGosterim = true;
};
