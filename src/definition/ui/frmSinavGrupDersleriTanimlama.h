#pragma once

// The sub-subjects of one grouped subject; closing after a sub-subject was saved here makes the
// parent's question count their sum as the file holds it.

#include "definition/GrupDersleri.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class SpreadGrid;

class frmSinavGrupDersleriTanimlama : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavGrupDersleriTanimlama)
    // Openers that know the window only by name set its members as properties.
    Q_PROPERTY(int DersID MEMBER DersID)
    Q_PROPERTY(QString DersAdi MEMBER DersAdi)
    Q_PROPERTY(int TestID MEMBER TestID)
    Q_PROPERTY(int SoruSayisi MEMBER SoruSayisi)

public:
    explicit frmSinavGrupDersleriTanimlama(QWidget *parent = nullptr);

    // Set by the caller before the window is shown.
    int DersID = 0;
    QString DersAdi;
    int TestID = 0;
    int SoruSayisi = 0;

    // Runs after the parent's count changed (the subjects window refills its grid).
    std::function<void()> ustDersGuncellendi;

    void DersleriSpreadeYaz();

    // What the grid was filled with, for the dialog's save (the two-desk rule of its counts).
    const GrupDersleri::Pencere &pencere() const { return m_pencere; }
    // The dialog saved a sub-subject: the close then writes the parent's count.
    void altDersKaydedildi() { m_kaydedildi = true; }

    QLabel *lblBaslik = nullptr;
    SpreadGrid *sprDersler = nullptr;
    QPushButton *cmdYeni = nullptr;
    QPushButton *cmdDuzenle = nullptr;
    QPushButton *CmdSil = nullptr;
    QPushButton *cmdCikis = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void cmdDuzenle_Click();

private:
    bool m_yuklendi = false;
    bool m_kaydedildi = false;
    GrupDersleri::Pencere m_pencere;
};
