#pragma once

// Adds one record to the year's national-results pool or changes one; its button fetches the
// typed identity number's official result into the boxes (saved only with "Kaydet").

#include "core/AyarKaydi.h"
#include "national/YgsHavuzu.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmYgsSonucEkleDegistir : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmYgsSonucEkleDegistir)

public:
    explicit FrmYgsSonucEkleDegistir(QWidget *owner = nullptr);

    // In: the key the record is opened under (empty: a new record). Yukle reads it.
    QString GTcKimlikNo;
    // Out: the trimmed key saved, or empty when nothing was saved.
    QString ATcKimlikNo;

    void Yukle();
    void AlanlariTemizle();
    void YgsSonucYukle();
    void NetleriHesapla();
    bool TcKimlikKontrol();
    bool YgsSonucKaydet();
    void CmdKaydet_Click();
    void CmdVazgec_Click();
    void CmdYGSGetir_Click();

    QLineEdit *TxtTcKimlik;
    QLineEdit *TxtAdi;
    QLineEdit *TxtSoyadi;
    std::array<QLineEdit *, 4> TxtDogru{}; // TxtTrkDogru, TxtSosDogru, TxtMatDogru, TxtFenDogru
    std::array<QLineEdit *, 4> TxtYanlis{};
    std::array<QLabel *, 4> LblNet{};        // LblTrkNet ...
    std::array<QLineEdit *, 6> TxtYgsPuan{}; // TxtYgsPuan1 ...
    std::array<QLabel *, 6> LblYGSSira{};    // hidden
    QPushButton *CmdKaydet;
    QPushButton *CmdVazgec;
    QPushButton *CmdYGSGetir;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Enter/Down to the next control of the tab order, Up to the previous, text selected.
    void AlanaGec(QWidget *from, int key);
    QList<QWidget *> m_sira;
    // The record as the boxes hold it.
    YgsSonucModule::HavuzKaydi ekranKaydi() const;
    // The box of a value takes the file's value (the text the save compares).
    void dosyadanAl(const AyarKaydi::Anahtar &a, const QString &deger);

    AyarKaydi::HucreAnlik m_anlik; // the boxes as filled from the stored record, and that record
    bool m_dolduruldu = false;     // a stored record filled the boxes
};
