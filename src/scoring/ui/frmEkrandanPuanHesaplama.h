#pragma once

// The on-screen score calculator: typed right and wrong counts per subject give the nets and
// every YGS and LYS score with the active exam's national figures. It stores nothing.

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

class frmEkrandanPuanHesaplama : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmEkrandanPuanHesaplama)

public:
    explicit frmEkrandanPuanHesaplama(QWidget *parent = nullptr);

    // By DersID 1..15 (index 0 unused): txtYGSTrkDg / txtYGSTrkYn / txtYGSTrkNet ...
    std::array<QLineEdit *, 16> dogru{};
    std::array<QLineEdit *, 16> yanlis{};
    std::array<QLineEdit *, 16> net{};
    // By PuanTipID 1..17 (index 0 and 18 unused): txtYGS1 .. txtLYSDIL2.
    std::array<QLineEdit *, 19> puan{};

    QPushButton *temizle = nullptr;
    QPushButton *hesapla = nullptr;
    QPushButton *yazdir = nullptr;
    QPushButton *cmd_cikis = nullptr;

    void hesapla_Click();
    void temizle_Click();
};
