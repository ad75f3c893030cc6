#pragma once

#include "core/KomutTablosu.h"

#include <QColor>
#include <QMainWindow>
#include <QVector>

class ElidingLabel;
class QAction;
class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

// The program's main window: the exam header, the four command groups with their trees, the
// exam list, the picture buttons, the status bar and the tool menu.
class AnaForm : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnaForm)

public:
    explicit AnaForm(QWidget *parent = nullptr);
    ~AnaForm() override;

    // The main window of the run (nullptr before it exists); other windows use it as owner.
    static AnaForm *instance();

    static QString versionText();
    static QString programBasligi();

    // The start-up steps that follow the splash: institution and year, the first user on an
    // empty program folder, login, exam choice, the command trees. False when the program
    // has been ended on the way (login or exam choice left).
    bool Form_Load();

    // Refreshes the status bar, the caption, the exam list and the exam header.
    void AnaEkranDuzenle();
    // Shows the day, the date and the time in the status bar.
    void SaatiYaz();
    // Highlights a group: its header blue, its tree in front with its first item selected.
    void RenkBelirle(int grup);
    // Builds the command trees from the command table and the user's rights.
    void MenuAgaciniKur();

    // Set by the restore window when its restore has run.
    bool YedekAcildi = false;

    // Window state, for the keyboard and the tests.
    bool acikMi() const { return m_acik; }
    int odakGrubu() const { return m_odakGrubu; }
    int shpGrubu() const { return m_shp; }
    QColor baslikRengi(int grup) const { return m_renk.value(grup); }
    int onGrup() const; // the group whose tree is in front

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Label1_Click(int i);
    void Label1_MouseMove(int i);
    void Text2_GotFocus(int i);
    void T_Click(int i);
    void cmdSinavlar_Click(int index);
    void imgSinavDegistir_Click();
    void Img_Yedekle_Click();
    void Img_Exit_Click();
    void mnu_zenta_Click();
    void mnu_YedekleriGeriyeYukle_Click();
    void mnu_VerUpdate_Click(bool internet);
    void mnu_Explorer_Click();
    void mnu_MsWord_Click();
    void mnu_Excel_Click();
    void mnu_Msdos_Click();
    void mnu_YaziciEkle_Click();
    void mnu_TarihSaat_Click();
    void mnu_bolgeselayarlar_Click();
    void mnu_zentacomtr_Click();
    void mnu_NetBrowser_Click();

private:
    // True, after bringing it forward, while a window the user has to finish first (a dialog, a
    // message box) is open: the main window's commands then do nothing.
    bool bekleyenPencereVar();
    void buildMenu();
    QWidget *buildHeaderPanel();
    QWidget *buildButtonColumn();
    void SinavListesiDoldur();
    void Text2_KeyDown(int i, QKeyEvent *event);
    // Opens group `i` as a click on its header would, unless it is open already.
    void grubuOkuyucuyaAc(int i);
    void T_KeyDown(int i, QKeyEvent *event);
    void shpTasi(int grup);
    void baslikBoya(int grup, const QColor &renk);
    void baslikStiliniYenile(int grup);
    bool ilkKullaniciHazirla();

    QVector<QLabel *> Label1;
    QVector<QTreeWidget *> T;
    QVector<QLineEdit *> Text2;
    QVector<QColor> m_renk;
    QGridLayout *m_baslikIzgara = nullptr;
    QLabel *ImgKey = nullptr;
    QStackedWidget *m_agaclar = nullptr;
    QComboBox *cmdSinavlar = nullptr;
    ElidingLabel *LblSinav = nullptr; // long exam names are cut, never widen the window
    QLabel *LblDersYili = nullptr;
    QLabel *Lbl_Versiyon = nullptr;
    QLabel *SnvAcikla = nullptr;
    QVector<QLabel *> m_panel; // status bar panels 1..5
    QToolButton *imgSinavDegistir = nullptr;
    QToolButton *Img_Yedekle = nullptr;
    QToolButton *Img_Exit = nullptr;

    // Per tree, the command of each item position (the window register of the trees).
    QVector<QList<KomutTablosu::Komut>> m_agacKomutlari;

    bool m_acik = false;          // a group is open
    int m_guncelBaslik = 0;       // the header clicked last
    int m_odakGrubu = 0;          // the group the keyboard acts on
    bool m_komutAciliyor = false; // a command's window is being opened from its tree
    int m_uzerindeki = 0;         // the header the mouse passed over last
    int m_shp = 0;                // the header the highlight frame stands on
    bool m_dolduruluyor = false;
    bool m_cikisSoruldu = false;
};
