#pragma once

// The field dialog of the layout editor: adds standard fields to the editor's layout one after
// the other, or changes one of them. It works on the editor's layout object and refreshes the
// editor's grid after every change; nothing reaches the database before the editor's "Tamam".

#include "sheets/clsOptikFormAlan.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmOptikFormEkle;

class frmOptikFormAlanEkle : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmOptikFormAlanEkle)

public:
    frmOptikFormAlanEkle(frmOptikFormEkle *editor, QWidget *parent = nullptr);

    // Set by the editor before the dialog is shown: adding (true) or changing cOptikFormAlan,
    // the layout's own field object.
    bool bYeniAlanEkleniyor = true;
    OptikFormAlanPtr cOptikFormAlan;

    QLabel *lblBaslik = nullptr;
    QLabel *lblAlanAd = nullptr;
    QComboBox *cmbAlanAd = nullptr;
    QLabel *lblBaslama = nullptr;
    QLineEdit *txtBaslama = nullptr;
    QLabel *lblBitis = nullptr;
    QLineEdit *txtBitis = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void cmdTamam_Click();
    void SutunKutusu_Change(QLineEdit *kutu);

private:
    void Form_Load();
    void AlanAdlariniDoldur();

    frmOptikFormEkle *m_editor;
    bool m_yuklendi = false;
};
