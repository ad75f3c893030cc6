/*
 * Imports answer keys from an optical reader's text file into the active exam. The window shows
 * where the form places the student number, booklet and exam group, beside what the file's first
 * line holds there, so the user can compare them before pressing "Tamam". A refresh clears the
 * boxes, fills them from the database and then reads the first line. m_yol and the layout carry
 * its outcome to cmdTamam_Click, which reads the whole file, reports key lines of the other exam
 * type and then asks about and saves the rest one by one. bTamam becomes true once a key has been
 * written.
 */
#include "sheets/ui/frmCevapOptikDattan.h"

#include "core/ui/SonucDenetimi.h"
#include "core/Cp1254.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "sheets/ui/frmOptikFormlar.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

// The last used path is read back by the number alone; the name goes along only when it is
// written.
constexpr int kDosyaYoluAyari = 1002;
const QString kDosyaYoluAdi = u"CevapOptikDosyaYolu"_s;

QLineEdit *gosterge(QWidget *parent, const QString &name)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    return e;
}

// Empty or non-numeric text counts as 0, which matches the 0 of a field whose boxes were left
// empty because the layout does not have it.
int sayi(const QLineEdit *e)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

frmCevapOptikDattan::frmCevapOptikDattan(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmCevapOptikDattan"_s);
    setWindowTitle(u"Optik Dat Dosyasından Cevap Anahtarı Girişi"_s);
    lblBaslik = WindowHelpers::Baslik(this, u"Otomatik Cevap Anahtarı Girişi"_s);

    // The root folder stands where no file was used yet: it names no file, so the window says
    // at once that the reader file is still to be chosen.
    TxtOptikDataYol = gosterge(this, u"TxtOptikDataYol"_s);
    TxtOptikDataYol->setText(QDir::rootPath());
    CmdDizinSec = WindowHelpers::Dugme(this, u"CmdDizinSec"_s, u"Seç"_s);
    txtOptikForm = gosterge(this, u"txtOptikForm"_s);

    auto *yollar = new QGridLayout;
    auto *lblYol = new QLabel(u"Dosya Yolu :"_s, this);
    WindowHelpers::etiketle(lblYol, TxtOptikDataYol);
    auto *lblForm = new QLabel(u"Optik Form :"_s, this);
    WindowHelpers::etiketle(lblForm, txtOptikForm);
    yollar->addWidget(lblYol, 0, 0);
    yollar->addWidget(TxtOptikDataYol, 0, 1);
    yollar->addWidget(CmdDizinSec, 0, 2);
    yollar->addWidget(lblForm, 1, 0);
    yollar->addWidget(txtOptikForm, 1, 1, 1, 2);

    // Builds one group of five read-only boxes. The pointers are taken by reference, so the call
    // itself sets the window's members. The name part goes into the object names: "Ogrenci" gives
    // fraOgrenci, txtOgrenciBasla, txtOgrenciBitis and so on.
    auto cerceve = [this](const QString &baslik, const QString &ad, QLineEdit *&basla, QLineEdit *&bitis,
                          QLineEdit *&uzunluk, QLineEdit *&okunan, QLineEdit *&sonuc) {
        auto *g = named(new QGroupBox(baslik, this), u"fra"_s + ad);
        basla = gosterge(g, u"txt"_s + ad + u"Basla"_s);
        bitis = gosterge(g, u"txt"_s + ad + u"Bitis"_s);
        uzunluk = gosterge(g, u"txt"_s + ad + u"Uzunluk"_s);
        okunan = gosterge(g, u"txt"_s + ad + u"Okunan"_s);
        sonuc = gosterge(g, u"txt"_s + ad + u"Sonuc"_s);
        auto *l = new QGridLayout(g);
        const QStringList etiketler = {u"Başlama"_s, u"Bitiş"_s, u"Uzunluk"_s, u"İlk Satırda Okunan Bilgi"_s,
                                       u"Okunması Gereken Bilgi"_s};
        const QList<QLineEdit *> kutular = {basla, bitis, uzunluk, okunan, sonuc};
        // Wide enough for the hint that txtSinavGrubuSonuc gets below, plus 16 pixels; the three
        // groups share the width.
        sonuc->setMinimumWidth(fontMetrics().horizontalAdvance(u"1,2,3,4,5 veya 6 "_s) + 16);
        for (int i = 0; i < kutular.size(); ++i) {
            auto *etiket = new QLabel(etiketler[i], g);
            // The same captions stand in every group: a box is read with its group's title.
            etiket->setBuddy(kutular[i]);
            kutular[i]->setAccessibleName(baslik + u' ' + etiketler[i]);
            l->addWidget(etiket, i, 0);
            l->addWidget(kutular[i], i, 1);
        }
        return g;
    };
    QGroupBox *fraOgrenci = cerceve(u"Öğrenci No"_s, u"Ogrenci"_s, txtOgrenciBasla, txtOgrenciBitis,
                                    txtOgrenciUzunluk, txtOgrenciOkunan, txtOgrenciSonuc);
    QGroupBox *fraKitapcik = cerceve(u"Kitapçık"_s, u"Kitapcik"_s, txtKitapcikBasla, txtKitapcikBitis,
                                     txtKitapcikUzunluk, txtKitapcikOkunan, txtKitapcikSonuc);
    QGroupBox *fraSinavGrubu =
        cerceve(u"Sınav Grubu"_s, u"SinavGrubu"_s, txtSinavGrubuBasla, txtSinavGrubuBitis,
                txtSinavGrubuUzunluk, txtSinavGrubuOkunan, txtSinavGrubuSonuc);
    txtSinavGrubuSonuc->setText(u"1,2,3,4,5 veya 6 "_s);

    auto *fraGruplar = named(new QGroupBox(u"Sınav Grupları"_s, this), u"fraSinavGruplari"_s);
    auto *gl = new QVBoxLayout(fraGruplar);
    for (const QString &s :
         {u"1 : YGS"_s, u"2 : LYS1"_s, u"3 : LYS2"_s, u"4 : LYS3"_s, u"5 : LYS4"_s, u"6 : LYS5"_s})
        gl->addWidget(new QLabel(s, fraGruplar));
    gl->addStretch();

    auto *lblNot =
        named(new QLabel(u"NOT : Optik form kullanarak cevap anahtarı girişinde 'A' kitapçığı dışındaki "
                         u"diğer kitapçıklara ait cevap anahtarlarını aktarabilmek için, bu kitapçıklara "
                         u"ait sıra numaralarının girilmiş olması gerekmektedir."_s,
                         this),
              u"lblNot"_s);
    lblNot->setWordWrap(true);

    cmdOptikForm = WindowHelpers::Dugme(this, u"cmdOptikForm"_s, u"Optik Form Ayarları"_s);
    cmdTamam = WindowHelpers::Dugme(this, u"cmdTamam"_s, u"Tamam"_s);
    cmdIptal = WindowHelpers::Dugme(this, u"cmdIptal"_s, u"İptal"_s);
    // Stays off until DatIlkSatiriOku has read a file.
    cmdTamam->setEnabled(false);

    auto *alanlar = new QHBoxLayout;
    alanlar->addWidget(fraOgrenci);
    alanlar->addWidget(fraKitapcik);
    alanlar->addWidget(fraSinavGrubu);
    alanlar->addWidget(fraGruplar);
    auto *alt = new QHBoxLayout;
    alt->addWidget(cmdOptikForm);
    alt->addStretch();
    alt->addWidget(cmdTamam);
    alt->addWidget(cmdIptal);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addLayout(yollar);
    v->addLayout(alanlar);
    v->addWidget(lblNot);
    v->addLayout(alt);
    resize(1100, 420);

    connect(CmdDizinSec, &QPushButton::clicked, this, &frmCevapOptikDattan::CmdDizinSec_Click);
    connect(cmdOptikForm, &QPushButton::clicked, this, &frmCevapOptikDattan::cmdOptikForm_Click);
    connect(cmdTamam, &QPushButton::clicked, this, &frmCevapOptikDattan::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, [this] {
        bTamam = false;
        reject();
    });

    KorvenModule::FormuOrtala(this);
    // The stored path must be in the box before the refresh, because DatIlkSatiriOku takes the
    // file from there. An empty setting leaves the root folder standing.
    const QString sonYol = KorvenModule::GenelDegerOku(kDosyaYoluAyari);
    if (!sonYol.isEmpty())
        TxtOptikDataYol->setText(sonYol);
    DatBilgileriniYenile();
    bTamam = false;
}

frmCevapOptikDattan::~frmCevapOptikDattan() = default;

// accept(), reject() and the close box all end here, so this one place covers them. m_kapandi
// limits the write to the first call, should done() run again.
void frmCevapOptikDattan::done(int result)
{
    // Whichever way the window goes, the file used here is remembered for the next opening (by a
    // user who may change the key; the others leave the settings as they are).
    if (!m_kapandi) {
        m_kapandi = true;
        if (YazmaYetkisi::Oku(this))
            KorvenModule::GenelDegerYaz(kDosyaYoluAyari, TxtOptikDataYol->text(), nullptr, kDosyaYoluAdi);
    }
    QDialog::done(result);
}

// The order matters: the positions must be in their boxes before the first line can be cut up by
// them, and clearing first keeps an earlier form's values from staying when a later step fails.
void frmCevapOptikDattan::DatBilgileriniYenile()
{
    DatAlanlariniTemizle();
    DatAlanlariniHazirla();
    DatIlkSatiriOku();
}

// Empties the boxes of the three groups except txtSinavGrubuSonuc, whose hint is set once in the
// constructor and is not filled in again by a refresh.
void frmCevapOptikDattan::DatAlanlariniTemizle()
{
    for (QLineEdit *e :
         {txtOgrenciBasla, txtOgrenciBitis, txtOgrenciUzunluk, txtOgrenciOkunan, txtOgrenciSonuc,
          txtKitapcikBasla, txtKitapcikBitis, txtKitapcikUzunluk, txtKitapcikOkunan, txtKitapcikSonuc,
          txtSinavGrubuBasla, txtSinavGrubuBitis, txtSinavGrubuUzunluk, txtSinavGrubuOkunan})
        e->clear();
}

void frmCevapOptikDattan::DatAlanlariniHazirla()
{
    // Reset before anything can fail, so an early return leaves no earlier form's layout behind;
    // the new layout is stored only at the end, once it has been read in full.
    m_yerlesim = {};
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    CevapOptik::Yerlesim y;
    KorvenModule::ExamSettings ayarlar;
    if (!KorvenModule::readExamSettings(*db, ayarlar) || !CevapOptik::YerlesimiOku(*db, gOptikFormID, y)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmCevapOptikDattan.DatAlanlariniHazirla"_s);
        return;
    }
    if (!y.formAd.isEmpty())
        txtOptikForm->setText(y.formAd);
    // A field with both positions 0 is one the layout does not have.
    auto yaz = [](const CevapOptik::Alan &a, QLineEdit *basla, QLineEdit *bitis, QLineEdit *uzunluk) {
        if (a.basla == 0 && a.bitis == 0)
            return;
        basla->setText(QString::number(a.basla));
        bitis->setText(QString::number(a.bitis));
        uzunluk->setText(QString::number(a.uzunluk()));
    };
    // A field the layout names shows its positions; a missing one leaves its boxes empty.
    if (y.ogrenci.basla != 0 || y.ogrenci.bitis != 0) {
        yaz(y.ogrenci, txtOgrenciBasla, txtOgrenciBitis, txtOgrenciUzunluk);
        // The hint says how many zeros the number should consist of: a field of length 5 shows "5
        // tane SIFIR".
        txtOgrenciSonuc->setText(QString::number(y.ogrenci.uzunluk()) + u" tane SIFIR"_s);
    }
    if (y.kitapcik.basla != 0 || y.kitapcik.bitis != 0) {
        yaz(y.kitapcik, txtKitapcikBasla, txtKitapcikBitis, txtKitapcikUzunluk);
        QStringList harfler;
        // 64 + k turns a booklet number into its letter, 1 into 'A' (65) and 3 into 'C'. With
        // three booklets the hint reads 'A' Veya 'B' Veya 'C'. cmdTamam_Click does the reverse.
        for (int k = 1; k <= ayarlar.kitapcikSayisi; ++k)
            harfler << u"'"_s + QChar(64 + k) + u"'"_s;
        txtKitapcikSonuc->setText(harfler.join(u" Veya "_s));
    }
    // No condition is needed around this call: yaz skips a missing field itself, and the two
    // conditions above are there for the hints.
    yaz(y.grup, txtSinavGrubuBasla, txtSinavGrubuBitis, txtSinavGrubuUzunluk);
    m_yerlesim = y;
}

// Takes the three field positions from the boxes and the rest of the layout from m_yerlesim. The
// preview and the save both come through here, so both cut the lines at the positions the user
// sees. m_yerlesim itself is not changed.
CevapOptik::Yerlesim frmCevapOptikDattan::kutulardakiYerlesim() const
{
    CevapOptik::Yerlesim y = m_yerlesim;
    y.ogrenci = {sayi(txtOgrenciBasla), sayi(txtOgrenciBitis)};
    y.kitapcik = {sayi(txtKitapcikBasla), sayi(txtKitapcikBitis)};
    y.grup = {sayi(txtSinavGrubuBasla), sayi(txtSinavGrubuBitis)};
    return y;
}

void frmCevapOptikDattan::DatIlkSatiriOku()
{
    // Kept as a member because cmdTamam_Click reads this same file again later.
    m_yol = TxtOptikDataYol->text();
    QStringList satirlar;
    if (!KorvenModule::DosyaAcilabilir(m_yol) || !Cp1254::readLines(m_yol, satirlar)) {
        MsgBox(u"Optik DAT Dosyası bulunamadı."_s, vb::Critical, u"DİKKAT!"_s);
        return;
    }
    // value(0) gives an empty string when there are no lines, where at(0) would be out of range.
    // "Tamam" is still enabled then, and cmdTamam_Click reports that no key was found.
    const QString ilk = satirlar.value(0);
    const CevapOptik::Yerlesim y = kutulardakiYerlesim();
    txtOgrenciOkunan->setText(CevapOptik::AlanOku(ilk, y.ogrenci));
    txtKitapcikOkunan->setText(CevapOptik::AlanOku(ilk, y.kitapcik));
    txtSinavGrubuOkunan->setText(CevapOptik::AlanOku(ilk, y.grup));
    cmdTamam->setEnabled(true);
}

void frmCevapOptikDattan::CmdDizinSec_Click()
{
    const QString yol =
        FileDialogs::openFile(this, u"Optik DAT Dosyası Seçiniz"_s, {},
                              u"Optik DAT Dosyaları (*.dat *.txt *.DAT *.TXT);;Tüm Dosyalar (*)"_s);
    // A cancelled file dialog returns an empty path; the earlier file and its preview stay.
    if (yol.isEmpty())
        return;
    // Turns away a folder or a missing file before the box is touched, so the path shown there is
    // kept.
    if (!QFileInfo(yol).isFile()) {
        MsgBox(
            u"Belirtilen klasörde böyle bir dosya bulunamadı. Lütfen dosya yolunu doğru seçtiğinide emin olun!"_s,
            vb::Critical, u"DİKKAT!"_s);
        return;
    }
    TxtOptikDataYol->setText(yol);
    // Only the first line has to be read again: the positions depend on the form, not on the file.
    DatIlkSatiriOku();
}

void frmCevapOptikDattan::cmdOptikForm_Click()
{
    frmOptikFormlar dlg(this);
    showModal(&dlg);
    // The form's positions may have been edited in that window, so the whole refresh runs, however
    // the window was closed.
    DatBilgileriniYenile();
}

// Goes through the file twice: the first pass only collects key lines of the other exam type, the
// second asks about each fitting line and saves it. A declined or failed line moves on to the next
// one instead of ending the run. The window closes only when at least one key was written;
// otherwise it stays open, so another file can be chosen.
void frmCevapOptikDattan::cmdTamam_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    // The booklets whose key lines are read: the exam's file's, as the run that scores the key
    // reads them; memory may hold another copy's older count.
    KorvenModule::ExamSettings ayarlar;
    if (!KorvenModule::readExamSettings(*db, ayarlar)) {
        Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmCevapOptikDattan.cmdTamam_Click"_s);
        return;
    }
    const int kitapcikSayisi = ayarlar.kitapcikSayisi;
    QStringList satirlar;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The file is read afresh rather than kept from the preview, so what it holds now is what
    // counts. The cursor is restored before the result is tested, so the error message does not
    // appear under the wait cursor.
    const bool okundu = Cp1254::readLines(m_yol, satirlar);
    QApplication::restoreOverrideCursor();
    if (!okundu) {
        MsgBox(u"Optik DAT Dosyası bulunamadı."_s, vb::Critical, u"DİKKAT!"_s);
        return;
    }
    const CevapOptik::Yerlesim y = kutulardakiYerlesim();
    // Group 1 fits a YGS exam (gSinavTuru 1) and the groups above 1 fit an LYS exam (gSinavTuru
    // 2). Group 3 is therefore accepted with gSinavTuru 2 and refused with 1; group 0 fits
    // neither.
    const auto buSinavin = [](const CevapOptik::SatirBilgisi &b) {
        return (b.grup == 1 && gSinavTuru == 1) || (b.grup > 1 && gSinavTuru == 2);
    };
    // Key lines of a group this exam does not have (YGS in an LYS exam, an LYS group in a YGS
    // exam) are never saved; the officer is told which, before the questions about the others.
    constexpr int kAdlandirilan = 20;
    QString baskaSinavin;
    int baskaSinavinSayisi = 0;
    bool buSinavinVar = false;
    // Runs by index because the message names lines by their number in the file, counted from 1.
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const CevapOptik::SatirBilgisi b =
            CevapOptik::CevapAnahtariSatiriMi(satirlar.at(i), y, kitapcikSayisi, gSinavTuru);
        if (!b.anahtar)
            continue;
        if (buSinavin(b)) {
            // Each foreign key line is counted, but only the first 20 are named. With 25 of them,
            // 20 are listed and the closing line gives the total of 25, not the 5 left out.
            buSinavinVar = true;
        } else if (++baskaSinavinSayisi <= kAdlandirilan) {
            baskaSinavin += u"\n"_s + QString::number(i + 1) + u". satır: "_s + b.grupAd + u" sınav grubu, "_s
                            + b.kitapcik + u" kitapçığı"_s;
        }
    }
    if (baskaSinavinSayisi > 0) {
        if (baskaSinavinSayisi > kAdlandirilan)
            baskaSinavin += u"\n... ("_s + QString::number(baskaSinavinSayisi) + u" satır)"_s;
        const QString sinav = gSinavTuru == 1 ? u"YGS"_s : u"LYS"_s;
        const QString diger = gSinavTuru == 1 ? u"LYS"_s : u"YGS"_s;
        const QString neden = u"\n\nBu sınav bir "_s + sinav + u" sınavı; "_s + diger
                              + u" cevap anahtarları bir "_s + diger + u" sınavında kaydedilir."_s;
        // With no fitting line there is nothing to ask about, so the run ends here. Otherwise the
        // message is only a notice and the fitting lines follow.
        if (!buSinavinVar) {
            MsgBox(
                m_yol
                    + u" isimli Optik DAT Dosyasında bu sınava uygun cevap anahtarı bulunamadı. Dosyadaki "
                      u"cevap anahtarları bu sınavda olmayan bir sınav grubuna ait olduğu için kaydedilmedi:"_s
                    + baskaSinavin + neden
                    + u" Lütfen bu sınavın cevap anahtarlarını içeren dosyayı seçiniz."_s,
                vb::Exclamation, u"DİKKAT"_s);
            return;
        }
        MsgBox(
            m_yol
                + u" isimli Optik DAT Dosyasındaki aşağıdaki cevap anahtarları bu sınavda olmayan bir sınav "
                  u"grubuna ait olduğu için kaydedilmeyecek:"_s
                + baskaSinavin + neden,
            vb::Exclamation, u"DİKKAT"_s);
    }
    bool bulundu = false;
    bool sonuclarEskidi = false;
    // Uses the same line test and the same arguments as the first pass, so a key line is either
    // reported there or offered here, not both.
    for (const QString &satir : std::as_const(satirlar)) {
        const CevapOptik::SatirBilgisi b =
            CevapOptik::CevapAnahtariSatiriMi(satir, y, kitapcikSayisi, gSinavTuru);
        if (!b.anahtar || !buSinavin(b))
            continue;
        // Set before the question, so a key the user declines still counts as found and the
        // closing "not found" message stays away.
        bulundu = true;
        // "No" is the preselected button here and in the overwrite question, so pressing Enter by
        // habit saves nothing.
        if (MsgBox(
                m_yol + u" isimli Optik DAT Dosyasında "_s + b.grupAd + u" sınav grubunda "_s + b.kitapcik
                    + u" kitapcığına ait bir cevap anahtarı bulunmuştur. Bu kitapcığı kaydetmek ister misiniz?"_s,
                vb::YesNo | vb::Question | vb::DefaultButton2, u"DİKKAT"_s)
            != vb::Yes)
            continue;
        // Turns the booklet letter back into its number: 'A' (65) gives 1, 'C' gives 3. at(0)
        // requires a non-empty b.kitapcik.
        const int k = b.kitapcik.at(0).unicode() - 64;
        bool ok = true;
        const bool var = CevapOptik::KitapcikAnahtariVarmi(*db, b.grup, k, &ok);
        // ok separates a failed lookup from the answer that no key is stored. Without this check a
        // database error could pass for "no key" and skip the overwrite question.
        if (!ok) {
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmCevapOptikDattan.cmdTamam"_s);
            continue;
        }
        // Asked only when a key is already stored for this group and booklet; anything but "Yes"
        // leaves the stored key as it is.
        if (var
            && MsgBox(
                   b.grupAd + u" sınav grubunda "_s + b.kitapcik
                       + u" kitapcığına daha önce zaten bir cevap anahtarı kaydedilmiş. Eğer Optik DAT "
                         u"dosyasından gelen cevap anahtarını kaydederseniz, daha önce kaydedilmiş olan "
                         u"cevap "
                         u"anahtarı silinecektir. Yine de bu cevap anahtarını kaydetmek istiyor musunuz?"_s,
                   vb::YesNo | vb::Question | vb::DefaultButton2, u"DİKKAT!"_s)
                   != vb::Yes)
            continue;
        QString hata;
        bool eskidi = false;
        const CevapOptik::KayitSonucu sonuc =
            CevapOptik::CevapAnahtarKaydet(*db, y, b.kitapcik, b.grup, satir, &hata, &eskidi);
        // Gathered over all lines, so a later save that reports false does not erase an earlier
        // true, and the user is told once at the end instead of after each booklet.
        sonuclarEskidi = sonuclarEskidi || eskidi;
        // Only Yazildi sets bTamam; the other outcomes show their reason and the loop goes on with
        // the next line.
        switch (sonuc) {
        case CevapOptik::KayitSonucu::Yazildi: bTamam = true; break;
        case CevapOptik::KayitSonucu::CevapYok:
            // Another booklet only takes answers at its questions' order numbers: without them
            // nothing was written, and the user is told rather than shown a saved key.
            MsgBox(
                b.grupAd + u" sınav grubunda "_s + b.kitapcik
                    + u" kitapcığına ait cevap anahtarı kaydedilemedi: bu kitapçığın sıra numaraları girilmemiş."_s,
                vb::Exclamation, u"DİKKAT"_s);
            break;
        case CevapOptik::KayitSonucu::Hata:
            Genel_Ayarlar::VeritabaniHatasiGoster(hata, u"frmDataCevrim.CevapAnahtarKaydet"_s);
            break;
        case CevapOptik::KayitSonucu::Reddedildi: MsgBox(hata, vb::Critical, u"DİKKAT"_s); break;
        }
    }
    if (!bulundu)
        MsgBox(m_yol + u" isimli Optik DAT Dosyasında uygun cevap anahtarı bulunamadı."_s, vb::Exclamation,
               u"DİKKAT"_s);
    // Lets go of the exam database before the closing steps, so it is not held open while they
    // run.
    db.reset();
    EskidiyseSoyle(sonuclarEskidi);
    // accept() goes through done(), which also remembers the path for the next opening.
    if (bTamam)
        accept();
}
