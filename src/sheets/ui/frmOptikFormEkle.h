#pragma once

// The layout editor: names a new or an existing layout of the active exam and defines its
// standard fields through the field dialog; "Tamam" appends a field for every subject the
// layout lacks and stores the whole layout.

#include "sheets/clsOptikForm.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class frmOptikFormEkle : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmOptikFormEkle)

public:
    explicit frmOptikFormEkle(QWidget *parent = nullptr);

    // The layout being edited; the opener assigns it before showing the window.
    std::shared_ptr<clsOptikForm> cOptikForm;

    // Refills the field grid from cOptikForm (the standard fields only).
    void OptikFormuSpreadeDoldur();

    QLabel *lblBaslik = nullptr;
    QLabel *lblFormAd = nullptr;
    QLineEdit *txtFormAd = nullptr;
    QLabel *lblAciklama = nullptr;
    SpreadGrid *sprAlanlar = nullptr;
    QPushButton *cmdYeni = nullptr;
    QPushButton *cmdDuzenle = nullptr;
    QPushButton *CmdSil = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void cmdYeni_Click();
    void cmdDuzenle_Click();
    void CmdSil_Click();
    void cmdTamam_Click();

private:
    void Form_Load();
    bool hucreSecili() const;
    bool m_yuklendi = false;
};
