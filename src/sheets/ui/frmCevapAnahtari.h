#pragma once

// The answer-key window (command S4): the key of the active exam, one test at a time, in a grid
// of two booklet panels (sheets/CevapAnahtari.h holds the grid's cells and rules).

#include "core/ui/SinavDegisimi.h"
#include "sheets/CevapAnahtari.h"

#include <QDialog>

#include <functional>
#include <memory>

class Db;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class SpreadGrid;

class frmCevapAnahtari : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmCevapAnahtari)

public:
    explicit frmCevapAnahtari(QWidget *parent = nullptr);
    ~frmCevapAnahtari() override;

    // The outcome list of the question being edited; the outcome picker writes the accepted
    // list into it.
    QString KazanimGUIDs;

    // The outcome picker: shown modally with the subject's name while KazanimGUIDs holds the
    // question's list. Until a picker is installed the cell says the picker is not available.
    using KazanimSecici = std::function<void(frmCevapAnahtari &owner, const QString &dersAdi)>;
    static void setKazanimSecici(KazanimSecici secici);

    // The topic lookups, on an exam database the caller keeps open.
    bool KonuVarmiAd(Db &db, const QString &sKonuAd, int lDersID, int &lKonuID);
    QString KonuKodBul(Db &db, int lDersID);
    bool KonuKaydet(Db &db, int lDersID, const QString &sKonuAd, int &lKonuID);

    AnahtarIzgarasi::Izgara &izgara() { return *m_izgara; }
    // The test whose key the grid shows.
    int gecerliTest() const { return m_testID; }

    QLabel *lblBaslik = nullptr;
    QLabel *lblTest = nullptr;
    QComboBox *cmbTestler = nullptr;
    SpreadGrid *sprCevaplar = nullptr;
    QGroupBox *fraKitapcik = nullptr;
    QComboBox *cmbKitapcik = nullptr;
    QPushButton *cmdYazdir = nullptr;
    QCheckBox *chkBKitapcigiDoldur = nullptr;
    QPushButton *cmdKaydet = nullptr;
    QPushButton *CmdAktar = nullptr;
    QPushButton *cmdOptikDat = nullptr;
    QPushButton *cmdKonuTanimlama = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *cmdKopyala = nullptr;
    QFrame *frameCevapAnahtariKopyala = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cmbSinav = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;
    QPushButton *cmdCikis = nullptr;

    void KitapcikBasliklariniHazirla();
    void CevapTestleriniComboyaDoldur();
    void KitapciklariComboyaDoldur();
    void CevapAnahtariSpreadiniHazirla();
    void CevapAnahtariniYukle();
    // Names the shown test's questions that share a place in a booklet of the stored key.
    void YerleriSoyle(Db &db);
    // The other exams of the active exam's type and year, oldest first.
    void KopyaSinavlariniDoldur();
    // Replaces the active exam's key with the key of the exam chosen in cmbSinav.
    void CevapAnahtariniKopyala();
    void cmdOptikDat_Click();
    // Fills the grid's shown test from a key workbook (.xls or .csv).
    void CmdAktar_Click();

public slots:
    void reject() override;
    // The save; false when it did not run to its end (Kaydet then stays enabled).
    bool cmdKaydet_Click();

private slots:
    void cmbTestler_Click();
    void cmdCikis_Click();
    void cmdKonuTanimlama_Click();
    void Command1_Click();
    void SinavBaglamiDegisti();
    void sprCevaplar_Change(int row, int col);
    void sprCevaplar_ComboCloseUp(int row, int col);
    void sprCevaplar_ButtonClicked(int row, int col, int state);
    void sprCevaplar_Click(int row, int col);
    void sprCevaplar_LeaveCell(int row, int col, int newRow, int newCol, bool *cancel);
    void sprCevaplar_KeyPress(int *keyAscii);
    void sprCevaplar_KeyUp(int key, Qt::KeyboardModifiers modifiers);
    // "Açık Uçlu Sorular": the open-ended answer key, shown modally; afterwards the grid reloads
    // when it holds no unsaved edit.
    void Command3_Click();

private:
    void HucreProseduru(int row, int col);
    void KazanimSec(int row);
    void TestiYenidenYukle();
    void hazirDegil(const QString &baslik);
    bool degisiklikSor(bool *devam);
    void editoruKapat();

    std::unique_ptr<AnahtarIzgarasi::Izgara> m_izgara;
    // The key on the screen belongs to the exam it was loaded for.
    bool kaydedilmemisVar();
    void degisikliklerleKapat();
    SinavDegisimi m_sinav{this,
                          {[this] { return kaydedilmemisVar(); }, [this] { SinavBaglamiDegisti(); },
                           [this] { degisikliklerleKapat(); }, [this] { return cmdKaydet_Click(); }}};
    int m_testID = 0;
    int m_ilkKitapcik = 0;
    bool m_testGeriAliniyor = false;
};
