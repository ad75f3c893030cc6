#pragma once

// The sub-subjects of one grouped subject; closing makes the parent's question count their sum.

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
};
