#pragma once

// The copy window (command I1): replaces the active exam's optical layouts with those of
// another exam. It follows a change of the active exam at once.

#include "backup/LayoutCopy.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class FrmBilgiAktarimi : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmBilgiAktarimi)

public:
    explicit FrmBilgiAktarimi(QWidget *parent = nullptr);

    QLabel *lblBaslik = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cmbSinavKod = nullptr;
    QListWidget *cmbSinavId = nullptr;
    QLabel *lblAktarilacakBilgiler = nullptr;
    QCheckBox *chkOptikFormTanimi = nullptr;
    QCheckBox *chkSinavAyarlar = nullptr;
    QCheckBox *chkKatsayiBilgileri = nullptr;
    QCheckBox *chkKonuBilgisi = nullptr;
    QCheckBox *chkKonuDagilim = nullptr;
    QCheckBox *chkCevapAnahtar = nullptr;
    QPushButton *cmdBilgiAktar = nullptr;
    QPushButton *cmdCikis = nullptr;

public slots:
    void reject() override;

private slots:
    void Form_Load();
    void cmbSinavKod_LostFocus();
    void cmdBilgiAktar_Click();
    void cmdCikis_Click();

private:
    void KaynakSinavlariDoldur();
    void BilgileriAktar(Db &kaynak);
    void OptikFormlariAktar(Db &kaynak);

    QList<Backup::SourceExam> m_kaynaklar;
};
