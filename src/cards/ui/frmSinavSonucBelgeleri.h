#pragma once

// The result-documents window (command L2): the user ticks classes, lists and ticks their
// students, chooses a card kind (and for the plain test card of a YGS exam one or two students
// per page), then prints the cards of the ticked students or makes one card PDF per ticked
// student with a parent e-mail and hands the PDFs to the bulk e-mail window. Every report card
// reads the two grids and the page option through SonucBelgesiKaynak while it runs. The window
// follows a change of the active exam: label, page options and classes reload, the student grid
// empties.

#include "cards/SonucBelgeleri.h"
#include "cards/SonucBelgesiKaynak.h"
#include "core/DigerSinavlar.h"
#include "core/ui/RunGuard.h"

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class Report;
class SpreadGrid;

class frmSinavSonucBelgeleri : public QDialog, public SonucBelgesiKaynak
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSinavSonucBelgeleri)

public:
    explicit frmSinavSonucBelgeleri(QWidget *parent = nullptr);

    // The bulk e-mail window: shown modally with this window as owner, one row per card PDF, with
    // the results the cards were made from (read just before). The PDFs are deleted when it returns.
    using EPostaGonderici = std::function<void(QWidget *owner, const QList<Karne::EPostaSatiri> &rows,
                                               const DigerSinavlar::Okuma &sonuclar)>;
    static void setEPostaGonderici(EPostaGonderici gonderici);
    static bool ePostaGondericiVar();
    // Writes a card's pages into a PDF file (the report engine's PDF export unless replaced).
    using PdfYazici = std::function<bool(const Report &rapor, const QString &path)>;
    static void setPdfYazici(PdfYazici yazici);

    QGroupBox *fraSiniflar = nullptr;
    SpreadGrid *spSinif = nullptr; // objectName SpSinif
    QToolButton *picSelectAllSinif = nullptr;
    QToolButton *picSelectNoneSinif = nullptr;
    QLabel *LblSinavTuru = nullptr;
    QPushButton *CmdGoster = nullptr;
    QGroupBox *fraListeSecimleri = nullptr;
    QGroupBox *fraSiralama = nullptr;
    QCheckBox *ChkSinif = nullptr;
    QRadioButton *OpNumara = nullptr;
    QRadioButton *OpAdi = nullptr;
    QRadioButton *OpSoyadi = nullptr;
    QGroupBox *fraKartTuru = nullptr;
    QRadioButton *OpSonucDuzTest = nullptr;
    QRadioButton *OpSonucDuzDers = nullptr;
    QRadioButton *OpSonucDuzKonuluTest = nullptr;
    QRadioButton *OpSonucDuzKonuluDers = nullptr;
    QRadioButton *OpSonucMatbuKonulu = nullptr;
    QGroupBox *fraSayfa = nullptr;
    QRadioButton *opSayfadaBir = nullptr; // objectName OpSayfadaBir
    QRadioButton *opSayfadaIki = nullptr; // objectName OpSayfadaIki
    SpreadGrid *spOgrenci = nullptr;      // objectName SpOgrenci
    QToolButton *picSelectAll = nullptr;
    QToolButton *picSelectNone = nullptr;
    QPushButton *EMailGonder = nullptr;
    QPushButton *cmdYazdir = nullptr;
    QPushButton *cmdCikis = nullptr;

    // SonucBelgesiKaynak
    const SpreadModel &SpOgrenci() const override;
    const SpreadModel &SpSinif() const override;
    bool OpSayfadaBir() const override;
    bool OpSayfadaIki() const override;

    Karne::KartTuru kartTuru() const;
    bool calisiyor() const { return m_calisma.running(); }

    void SiniflariYukle();
    void OgrencileriYukle();
    void SonucTablosuSirala();

public slots:
    // "Çıkış" and Esc unload the window; refused while the card PDFs are being made.
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void Form_Load();
    void CmdGoster_Click();
    void cmdYazdir_Click();
    void EMailGonder_Click();

private:
    void sayfaSeceneginiUygula(Karne::SayfaSecenegi s);
    Karne::SayfaSecenegi sayfaSecenegi() const;
    void calismaDurumu(bool calisiyor);

    RunGuard m_calisma{[this] { Form_Load(); }, [this](bool b) { calismaDurumu(b); }};
};
