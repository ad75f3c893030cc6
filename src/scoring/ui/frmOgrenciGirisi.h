#pragma once

// The student entry window: the class filter and the student list on the left; on the right the
// record of the student shown, his scores and ranks, the fixed YGS scores and the YGS nets of an
// LYS exam, and on a second tab the subjects with the answers against the key, which can be
// corrected with a live recount, saved and deleted.

#include "core/ui/SinavDegisimi.h"

#include "core/AyarKaydi.h"
#include "scoring/OgrenciIslemleri.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class SpreadGrid;

class frmOgrenciGirisi : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmOgrenciGirisi)

public:
    explicit frmOgrenciGirisi(QWidget *parent = nullptr);

    // Class filter and student list
    QGroupBox *fraSinifSecim = nullptr;
    SpreadGrid *sprSiniflar = nullptr;
    QToolButton *picSelectAll = nullptr;
    QToolButton *picSelectNone = nullptr;
    QPushButton *cmdOgrenciler = nullptr;
    QGroupBox *Frame2 = nullptr;
    SpreadGrid *sprOgrenciler = nullptr;

    // Record
    QLabel *lblOgrenciAdSoyad = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QComboBox *cmbIl = nullptr;
    QComboBox *cmbIlce = nullptr;
    QComboBox *cmbKurum = nullptr;
    QLineEdit *txtNo = nullptr;
    QLineEdit *txtAd = nullptr;
    QLineEdit *txtSoyad = nullptr;
    QLineEdit *txtSinif = nullptr;
    QLineEdit *txtSube = nullptr;
    QComboBox *cmbCinsiyet = nullptr;
    QLineEdit *txtKimlikNo = nullptr;
    QLineEdit *txtOsymSifre = nullptr;
    QLineEdit *txtCepTelefonu = nullptr;
    QLineEdit *txtVeliCepTelefonu = nullptr;
    QLineEdit *txtEMail = nullptr;
    SpreadGrid *sprPuanlar = nullptr;
    QGroupBox *Frame7 = nullptr;
    std::array<QLineEdit *, 6> SabitPuan{};

    // Answers
    SpreadGrid *sprDersler = nullptr;
    QLabel *lblDersAd = nullptr;
    SpreadGrid *sprCevaplar = nullptr;

    // YGS nets panel
    QWidget *picYGSNet = nullptr;
    QLabel *lblYGSTurkce = nullptr;
    QLabel *lblYGSMatematik = nullptr;
    QLabel *lblYGSSosyal = nullptr;
    QLabel *lblYGSFen = nullptr;

    QPushButton *cmdVeliBilgileriAl = nullptr;
    QPushButton *cmdYeni = nullptr;
    QPushButton *cmdKaydet = nullptr;
    QPushButton *CmdSil = nullptr;
    QPushButton *cmdCikis = nullptr;

    int lOgrenciID = 0;
    bool bBilgiDegisti = false;
    // Something scoring reads was changed since the record was loaded or saved.
    bool bPuanaGirenDegisti = false;
    void puanaGirenDegisti();
    void degisiklikleriUnut();

    void OgrenciGetir(int OgrenciID);
    void YeniOgrenci();
    void OgrenciCevaplariSpreadeDoldur(int satir);
    void OgrencileriYukle();
    // The save; true when the record was stored.
    bool Kaydet();
    void Sil();
    // Parents' contacts of every student from the course program's data.
    void cmdVeliBilgileriAl_Click();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's title, and the title of the boxes it shows.
    static const QString kBaslik;

    void Form_Load();
    // The class filter, read again; the classes named stay ticked.
    void SiniflariGoster(const QStringList &isaretli = {});
    void KurumListeleriniYukle();
    void PuanlarSpreadiniDuzenle();
    void TumunuIsaretle(bool isaret);
    void DersSonuclariniHesapla();
    void YgsNetleriniTemizle();
    void komutlar(bool acik);
    bool OgrenciListesindenAyril(int satir, int yeniSatir);
    // Fills the student list for the classes it was shown for; false after a database error.
    bool ListeyiDoldur(bool ilerlemeyle);
    // After a save: the class filter and the student list as they are stored now, the record on
    // screen the list's current row.
    void ListeyiYenile();
    // The record, answers and fixed scores as the screen holds them.
    OgrenciIslemleri::KayitGirdisi girdi() const;
    // A value of the stored student, shown as the file holds it; and as the screen shows it.
    void degeriGoster(const AyarKaydi::Anahtar &k, const QString &deger);
    QString gorunen(const AyarKaydi::Anahtar &k) const;

    // The stored student's values as the screen was filled with them, and the file's.
    AyarKaydi::HucreAnlik m_anlik;

    bool m_kapaniyor = false;
    // The classes the student list was shown for ("Öğrencileri Göster").
    QStringList m_listeSiniflari;
    // A save asked for while the list moves to another row renews the list once the move is done.
    bool m_satirdanAyriliyor = false;
    bool m_listeYenilenecek = false;
    // The record on the screen belongs to the exam it was loaded for.
    SinavDegisimi m_sinav{this,
                          {[this] { return bBilgiDegisti; }, [this] { Form_Load(); },
                           [this] {
                               degisiklikleriUnut();
                               close();
                           },
                           [this] { return Kaydet(); }}};
};
