/*
 * A dialog that edits one record of the results pool. The constructor builds the boxes, Yukle
 * fills them from the record stored under GTcKimlikNo or leaves them empty, and Kaydet writes them
 * back, so the caller sets GTcKimlikNo before Yukle and reads ATcKimlikNo after closing. Filling
 * takes a snapshot of the screen and of the stored record, which the save passes on so that
 * changes made elsewhere can be told from the user's own. The nets follow the right and wrong
 * counts through textChanged, so a net put in by other code lasts only until the next change of a
 * count.
 */
#include "national/ui/FrmYgsSonucEkleDegistir.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/YgsSonucModule.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "national/YgsHavuzu.h"
#include "national/ui/SonucServisiAdresi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;
using namespace YgsSonucModule;

namespace {

const QString kBaslik = u"Açıklama"_s;
const QString kBosPuan = u"___,___"_s;
// These prefixes build both the object names of the boxes and the column names of the record:
// "Mat" gives TxtMatDogru and MatDogru. Their order also fixes the index d in TxtDogru, TxtYanlis
// and LblNet.
const char16_t *const kDersAdlari[] = {u"Trk", u"Sos", u"Mat", u"Fen"};

// The length limit holds for text set by code as well as for typed text. Only the centred boxes,
// used for the counts, get a fixed width.
QLineEdit *kutu(QWidget *parent, const QString &name, int maxLength, bool centred = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (centred) {
        e->setAlignment(Qt::AlignCenter);
        e->setFixedWidth(36);
    }
    return e;
}

QLabel *baslik(QWidget *parent, const QString &text, bool framed = false)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(framed ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    if (framed)
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

// Holds the pool open for one scope. The destructor closes it on every way out, including a failed
// opening, and copying is deleted because a copy would close it a second time. When ok is true the
// global pointer has been tested too, so gYgsSonucVeritabani may be dereferenced.
struct HavuzAcik
{
    HavuzAcik() { ok = YgsSonucModule::YgsSonucAc() && gYgsSonucVeritabani; }
    ~HavuzAcik() { YgsSonucModule::YgsSonucKapat(); }
    HavuzAcik(const HavuzAcik &) = delete;
    HavuzAcik &operator=(const HavuzAcik &) = delete;
    bool ok = false;
};

} // namespace

FrmYgsSonucEkleDegistir::FrmYgsSonucEkleDegistir(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(u"FrmYgsSonucEkleDegistir"_s);
    setWindowTitle(u"Öğrenci Bilgisi Ekleme / Değiştirme"_s);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    TxtTcKimlik = kutu(this, u"TxtTcKimlik"_s, 11);
    TxtAdi = kutu(this, u"TxtAdi"_s, 30);
    TxtSoyadi = kutu(this, u"TxtSoyadi"_s, 30);
    CmdYGSGetir = new QPushButton(u"Internetten YGS Sonuçlarını Al"_s, this);
    CmdYGSGetir->setObjectName(u"CmdYGSGetir"_s);
    CmdKaydet = new QPushButton(u"Kaydet"_s, this);
    CmdKaydet->setObjectName(u"CmdKaydet"_s);
    CmdVazgec = new QPushButton(u"Vazgeç"_s, this);
    CmdVazgec->setObjectName(u"CmdVazgec"_s);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press one of
    // them. Here Enter moves between the boxes.
    for (QPushButton *b : {CmdYGSGetir, CmdKaydet, CmdVazgec})
        b->setAutoDefault(false);

    auto *ust = new QGridLayout;
    const std::pair<QString, QLineEdit *> kimlik[] = {
        {u"T.C.Kimlik No : "_s, TxtTcKimlik}, {u"Adı : "_s, TxtAdi}, {u"Soyadı : "_s, TxtSoyadi}};
    for (int i = 0; i < 3; ++i) {
        QLabel *l = baslik(this, kimlik[i].first);
        WindowHelpers::etiketle(l, kimlik[i].second);
        ust->addWidget(l, i, 0);
        ust->addWidget(kimlik[i].second, i, 1);
    }
    ust->addWidget(CmdYGSGetir, 1, 2, 2, 1);

    auto *dersler = new QGridLayout;
    const QString dersBasliklari[] = {u"TÜRKÇE"_s, u"SOS.BİLİMLER"_s, u"T.MATEMATİK"_s, u"FEN BİLİMLERİ"_s};
    // The captions are upper case and shortened, which a reader would spell out.
    const QString okunanDersler[] = {u"Türkçe"_s, u"Sosyal Bilimler"_s, u"Temel Matematik"_s,
                                     u"Fen Bilimleri"_s};
    for (int d = 0; d < 4; ++d) {
        const QString p = QString::fromUtf16(kDersAdlari[d]);
        // Subject d takes three grid columns starting at d * 3, so "Mat" (d = 2) lies in columns
        // 6, 7 and 8 under one title spanning them.
        dersler->addWidget(baslik(this, dersBasliklari[d], true), 0, d * 3, 1, 3);
        dersler->addWidget(baslik(this, u"D"_s, true), 1, d * 3);
        dersler->addWidget(baslik(this, u"Y"_s, true), 1, d * 3 + 1);
        dersler->addWidget(baslik(this, u"N"_s, true), 1, d * 3 + 2);
        TxtDogru[size_t(d)] = kutu(this, u"Txt"_s + p + u"Dogru"_s, 2, true);
        TxtYanlis[size_t(d)] = kutu(this, u"Txt"_s + p + u"Yanlis"_s, 2, true);
        TxtDogru[size_t(d)]->setAccessibleName(okunanDersler[d] + u" Doğru"_s);
        TxtYanlis[size_t(d)]->setAccessibleName(okunanDersler[d] + u" Yanlış"_s);
        auto *net = new QLabel(this);
        net->setObjectName(u"Lbl"_s + p + u"Net"_s);
        net->setAlignment(Qt::AlignCenter);
        net->setFrameStyle(QFrame::Box | QFrame::Plain);
        net->setMinimumWidth(48);
        LblNet[size_t(d)] = net;
        dersler->addWidget(TxtDogru[size_t(d)], 2, d * 3);
        dersler->addWidget(TxtYanlis[size_t(d)], 2, d * 3 + 1);
        dersler->addWidget(net, 2, d * 3 + 2);
        // textChanged also fires when code sets the text, so loading, fetching and taking over a
        // file value all refresh the nets without a call of their own.
        connect(TxtDogru[size_t(d)], &QLineEdit::textChanged, this, &FrmYgsSonucEkleDegistir::NetleriHesapla);
        connect(TxtYanlis[size_t(d)], &QLineEdit::textChanged, this,
                &FrmYgsSonucEkleDegistir::NetleriHesapla);
    }

    auto *puanlar = new QGridLayout;
    puanlar->addWidget(baslik(this, u"Puanlar"_s, true), 0, 0, 1, 6);
    for (int i = 0; i < 6; ++i) {
        QLabel *tip = baslik(this, u"YGS-%1"_s.arg(i + 1), true);
        puanlar->addWidget(tip, 1, i);
        auto *e = new QLineEdit(this);
        WindowHelpers::etiketle(tip, e);
        e->setObjectName(u"TxtYgsPuan%1"_s.arg(i + 1));
        // Up to three digits, a comma and up to three digits, with "_" shown for each position not
        // filled. An empty box therefore displays "___,___", not an empty text.
        e->setInputMask(u"000,000;_"_s);
        e->setAlignment(Qt::AlignCenter);
        TxtYgsPuan[size_t(i)] = e;
        puanlar->addWidget(e, 2, i);
        auto *sira = new QLabel(this);
        sira->setObjectName(u"LblYGSSira%1"_s.arg(i + 1));
        // The ranks have no visible field. These hidden labels only carry them from loading or
        // fetching to ekranKaydi, so that a save does not lose them.
        sira->setVisible(false);
        LblYGSSira[size_t(i)] = sira;
    }

    auto *alt = new QHBoxLayout;
    alt->addWidget(CmdKaydet);
    alt->addStretch();
    alt->addWidget(CmdVazgec);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(ust);
    layout->addLayout(dersler);
    layout->addLayout(puanlar);
    layout->addLayout(alt);
    setFixedSize(600, 300);

    // One list serves both the Tab order and the Enter and arrow movement of AlanaGec, so the two
    // cannot drift apart. It holds 17 boxes followed by 3 buttons.
    m_sira = {TxtTcKimlik, TxtAdi, TxtSoyadi};
    for (int d = 0; d < 4; ++d)
        m_sira << TxtDogru[size_t(d)] << TxtYanlis[size_t(d)];
    for (QLineEdit *e : TxtYgsPuan)
        m_sira << e;
    m_sira << CmdKaydet << CmdVazgec << CmdYGSGetir;
    for (qsizetype i = 1; i < m_sira.size(); ++i)
        setTabOrder(m_sira[i - 1], m_sira[i]);
    // The 3 leaves out the buttons at the end of the list, which keep their normal key handling. A
    // control added after the boxes has to be reflected in this number.
    for (qsizetype i = 0; i < m_sira.size() - 3; ++i)
        m_sira[i]->installEventFilter(this);

    connect(CmdKaydet, &QPushButton::clicked, this, &FrmYgsSonucEkleDegistir::CmdKaydet_Click);
    connect(CmdVazgec, &QPushButton::clicked, this, &FrmYgsSonucEkleDegistir::CmdVazgec_Click);
    connect(CmdYGSGetir, &QPushButton::clicked, this, &FrmYgsSonucEkleDegistir::CmdYGSGetir_Click);
    KorvenModule::FormuOrtala(this);
    AlanlariTemizle();
}

void FrmYgsSonucEkleDegistir::Yukle()
{
    // Reset before loading, because YgsSonucYukle returns early when the pool cannot be opened or
    // the record is not found. A flag left over from an earlier record would make the save use
    // that record's snapshot.
    m_dolduruldu = false;
    AlanlariTemizle();
    if (!GTcKimlikNo.isEmpty())
        YgsSonucYukle();
    TxtTcKimlik->setFocus();
}

void FrmYgsSonucEkleDegistir::AlanlariTemizle()
{
    for (QLineEdit *e : {TxtTcKimlik, TxtAdi, TxtSoyadi})
        e->clear();
    for (int d = 0; d < 4; ++d) {
        // With the signals blocked, emptying the count boxes does not run NetleriHesapla for each
        // of them. The net label is cleared directly instead.
        TxtDogru[size_t(d)]->blockSignals(true);
        TxtYanlis[size_t(d)]->blockSignals(true);
        TxtDogru[size_t(d)]->clear();
        TxtYanlis[size_t(d)]->clear();
        TxtDogru[size_t(d)]->blockSignals(false);
        TxtYanlis[size_t(d)]->blockSignals(false);
        LblNet[size_t(d)]->clear();
    }
    for (QLineEdit *e : TxtYgsPuan)
        e->clear();
    for (QLabel *l : LblYGSSira)
        l->clear();
}

void FrmYgsSonucEkleDegistir::YgsSonucYukle()
{
    // The number is shown before the record is looked up, so it stays in its box even when no
    // record is found.
    TxtTcKimlik->setText(GTcKimlikNo);
    std::optional<DbRow> rec;
    {
        // The inner scope closes the pool as soon as the row has been read. The row is kept in
        // rec, declared outside, and the boxes are filled from it afterwards.
        HavuzAcik havuz;
        if (!havuz.ok) {
            MsgBox(u"YGS Sonuçları Veritabanına Ulaşılamadı!"_s, vb::Critical, kBaslik);
            return;
        }
        rec = kayitBul(*gYgsSonucVeritabani, GTcKimlikNo);
    }
    if (!rec)
        return;
    TxtAdi->setText(rec->value(u"Adi").toString().trimmed());
    TxtSoyadi->setText(rec->value(u"Soyadi").toString().trimmed());
    for (int d = 0; d < 4; ++d) {
        const QString p = QString::fromUtf16(kDersAdlari[d]);
        const QVariant dg = rec->value(QString(p + u"Dogru"_s));
        const QVariant yn = rec->value(QString(p + u"Yanlis"_s));
        // A null count leaves the box empty rather than showing 0, which keeps "not known" apart
        // from "none right".
        if (!dg.isNull())
            TxtDogru[size_t(d)]->setText(numberText(dg.toDouble()));
        if (!yn.isNull())
            TxtYanlis[size_t(d)]->setText(numberText(yn.toDouble()));
    }
    for (int i = 0; i < 6; ++i) {
        const QVariant p = rec->value(u"Ygs%1Puan"_s.arg(i + 1));
        if (!p.isNull())
            TxtYgsPuan[size_t(i)]->setText(puanMetni(p, true));
        const QVariant s = rec->value(u"Ygs%1Sira"_s.arg(i + 1));
        if (!s.isNull())
            LblYGSSira[size_t(i)]->setText(numberText(s.toDouble()));
    }
    // The stored net columns are not read into the labels; the nets shown come from the counts.
    // This call also covers a record whose counts are all null, where no textChanged has fired.
    NetleriHesapla();
    // Both sides are kept because they can differ without any edit: the names are trimmed and the
    // nets recomputed while filling. It has to follow NetleriHesapla, since ekranKaydi reads the
    // nets from the labels.
    m_anlik.doldu(Degerler(ekranKaydi()), Degerler(havuzKaydi(*rec)));
    m_dolduruldu = true;
}

// Nets and ranks are taken from labels, the rest from boxes, so whatever stands on the screen at
// this moment is what gets compared and saved.
HavuzKaydi FrmYgsSonucEkleDegistir::ekranKaydi() const
{
    HavuzKaydi k;
    k.tc = TxtTcKimlik->text().trimmed();
    k.adi = TxtAdi->text().trimmed();
    k.soyadi = TxtSoyadi->text().trimmed();
    for (int d = 0; d < 4; ++d) {
        k.dogru[size_t(d)] = sayiKutusu(TxtDogru[size_t(d)]->text());
        k.yanlis[size_t(d)] = sayiKutusu(TxtYanlis[size_t(d)]->text());
        k.net[size_t(d)] = puanKutusu(LblNet[size_t(d)]->text());
    }
    for (int i = 0; i < 6; ++i) {
        // displayText keeps the "_" of unfilled positions, whereas text() drops them: "1_5,___"
        // would come back as "15," with the digits moved together.
        k.puan[size_t(i)] = puanKutusu(TxtYgsPuan[size_t(i)]->displayText());
        k.sira[size_t(i)] = qint32(Val(LblYGSSira[size_t(i)]->text().trimmed()));
    }
    return k;
}

// Finds the box by column name, for example "FenYanlis" leads to TxtYanlis[3]. A name that matches
// nothing changes nothing. Setting a count also recomputes the nets through textChanged.
void FrmYgsSonucEkleDegistir::dosyadanAl(const AyarKaydi::Anahtar &a, const QString &deger)
{
    const QString &c = a.sutun;
    if (c == u"TcKimlikNo")
        TxtTcKimlik->setText(deger);
    else if (c == u"Adi")
        TxtAdi->setText(deger);
    else if (c == u"Soyadi")
        TxtSoyadi->setText(deger);
    for (int d = 0; d < 4; ++d) {
        const QString p = QString::fromUtf16(kDersAdlari[d]);
        if (c == p + u"Dogru"_s)
            TxtDogru[size_t(d)]->setText(deger);
        else if (c == p + u"Yanlis"_s)
            TxtYanlis[size_t(d)]->setText(deger);
        else if (c == p + u"Net"_s)
            LblNet[size_t(d)]->setText(deger);
    }
    for (int i = 0; i < 6; ++i) {
        // The score is converted to a number and back so that its text has the form the input mask
        // of the box expects.
        if (c == u"Ygs%1Puan"_s.arg(i + 1))
            TxtYgsPuan[size_t(i)]->setText(puanMetni(puanKutusu(deger), true));
        else if (c == u"Ygs%1Sira"_s.arg(i + 1))
            LblYGSSira[size_t(i)]->setText(deger);
    }
}

void FrmYgsSonucEkleDegistir::NetleriHesapla()
{
    for (int d = 0; d < 4; ++d)
        LblNet[size_t(d)]->setText(netKutusu(TxtDogru[size_t(d)]->text(), TxtYanlis[size_t(d)]->text()));
}

// A save asks only for a number that is not blank. The length and the digits are checked in
// CmdYGSGetir_Click, before the online query.
bool FrmYgsSonucEkleDegistir::TcKimlikKontrol()
{
    if (!TxtTcKimlik->text().trimmed().isEmpty())
        return true;
    MsgBox(u"T.C.Kimlik Numarası Girilmemiş!\r\nKayıt İşlemi Yapılamadı."_s, vb::Critical, kBaslik);
    TxtTcKimlik->setFocus();
    return false;
}

// Writes the screen's record under GTcKimlikNo, the key it was opened with, which may differ from
// k.tc when the user has edited the number. The outcome is kept in r and the messages are shown
// after the pool is closed. False keeps the dialog open.
bool FrmYgsSonucEkleDegistir::YgsSonucKaydet()
{
    const HavuzKaydi k = ekranKaydi();
    AyarKaydi::HucreKaydi kayit;
    KayitSonucu r;
    QString hata;
    {
        HavuzAcik havuz;
        if (!havuz.ok) {
            r = KayitSonucu::Hata;
            hata = Genel_Ayarlar::VeritabaniHatasi(u"Havuz veritabanı açılamadı."_s, u"YgsSonucKaydet"_s);
        } else {
            // The snapshot is handed over only when a stored record filled the boxes; otherwise a
            // null pointer says there is nothing to compare with. The error text below is fetched
            // inside this scope, while the database is still open.
            r = kaydiYaz(*gYgsSonucVeritabani, GTcKimlikNo, k, m_dolduruldu ? &m_anlik : nullptr, &kayit);
            if (r == KayitSonucu::Hata)
                hata = Genel_Ayarlar::VeritabaniHatasi(*gYgsSonucVeritabani, u"YgsSonucKaydet"_s);
        }
    }
    if (r == KayitSonucu::Silinmis) {
        // Another desk deleted the record: it is named, not made again.
        MsgBox(AyarKaydi::CakismaMesaji({{u"T.C.Kimlik No"_s, u"(silinmiş)"_s, GTcKimlikNo}}, u"şu kayıt"_s),
               vb::Exclamation, u"DİKKAT"_s);
        return false;
    }
    if (m_dolduruldu && (r == KayitSonucu::Yazildi || r == KayitSonucu::Cakisti)) {
        // The boxes take the file's value wherever the file changed since they were filled; the
        // officer's other changes stay in them.
        QList<AyarKaydi::CakisanAyar> cakisanlar;
        // Taken from k, read before the boxes are overwritten below, so that the conflict message
        // can still show the user's own values beside the file's.
        const AyarKaydi::Hucreler ekranda = Degerler(k);
        for (const AyarKaydi::Anahtar &a : kayit.plan.dosyadan + kayit.plan.cakisanlar) {
            // Only the conflicting values are listed for the user. The values in dosyadan go into
            // their boxes without a message.
            if (kayit.plan.cakisanlar.contains(a))
                cakisanlar.append({DegerAdi(a), kayit.dosya.value(a), ekranda.value(a)});
            dosyadanAl(a, kayit.dosya.value(a));
        }
        // The screen is read again because dosyadanAl has just changed it. The renewed snapshot
        // lets another Kaydet start from the values now shown.
        m_anlik.sonra(kayit.plan, kayit.yazildi(), Degerler(ekranKaydi()), kayit.dosya);
        if (r == KayitSonucu::Cakisti) {
            MsgBox(AyarKaydi::CakismaMesaji(cakisanlar, u"bu kaydın şu değerleri"_s), vb::Exclamation,
                   u"DİKKAT"_s);
            return false;
        }
    }
    if (r == KayitSonucu::Kullanilmis) {
        MsgBox(
            u"T.C.Kimlik No : "_s + k.tc
                + u"\r\n\r\nBu T.C.Kimlik Numarası Daha Önce Kullanılmış!\r\nDeğiştirip Yeniden Deneyiniz."_s,
            vb::Critical, u"Kayıt Yapılamadı."_s);
        return false;
    }
    if (r == KayitSonucu::Hata) {
        MsgBox(hata + u"\r\nKayıt İşlemi Yapılamadı."_s, vb::Critical, kBaslik);
        return false;
    }
    return true;
}

// The order matters: the write right first, then the number, then the save. The short-circuit
// keeps YgsSonucKaydet from running with a blank number, and ATcKimlikNo is set only after
// success.
void FrmYgsSonucEkleDegistir::CmdKaydet_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (!TcKimlikKontrol() || !YgsSonucKaydet())
        return;
    // Read from the box rather than from GTcKimlikNo, since the user may have changed the number
    // and the save may have put the file's value there.
    ATcKimlikNo = TxtTcKimlik->text().trimmed();
    accept();
}

void FrmYgsSonucEkleDegistir::CmdVazgec_Click()
{
    ATcKimlikNo.clear();
    reject();
}

void FrmYgsSonucEkleDegistir::CmdYGSGetir_Click()
{
    // The number is checked before sonucServisiHazir, so the user is not asked for a service
    // address on behalf of a number that cannot be queried.
    const QString tc = TxtTcKimlik->text().trimmed();
    if (tc.size() != 11) {
        MsgBox(u"T.C.Kimlik Numarası Tam  Olarak Girilmemiş!\r\nİşlem Yapılamadı."_s, vb::Critical, kBaslik);
        return;
    }
    // Compared with '0' to '9' directly, because QChar::isDigit would also accept the digits of
    // other scripts.
    for (const QChar c : tc)
        if (c < u'0' || c > u'9') {
            MsgBox(u"T.C.Kimlik Numarası Hatalı Olarak Girilmiş!\r\nİşlem Yapılamadı."_s, vb::Critical,
                   kBaslik);
            return;
        }
    if (!sonucServisiHazir(this))
        return;
    // Only this identity number's own password goes out: its student's in the active exam.
    const std::unique_ptr<Db> exam = aktifSinavOku();
    const QString sifre = ogrenciOsymSifresi(exam.get(), tc);
    OsymSonuc s;
    QString neden;
    if (!OsymSonucGetir(tc, sifre, s, &neden)) {
        // The detailed cause goes to VeritabaniHatasi, while the user sees only the general
        // message. The boxes have not been touched at this point.
        Genel_Ayarlar::VeritabaniHatasi(neden, u"YgsSonucGetir"_s);
        MsgBox(u"YGS Sonuçları Internetten Alınamadı."_s, vb::Critical, kBaslik);
        return;
    }
    TxtAdi->setText(s.Adi);
    TxtSoyadi->setText(s.Soyadi);
    const qint16 dogru[] = {s.TrkDogru, s.SosDogru, s.MatDogru, s.FenDogru};
    const qint16 yanlis[] = {s.TrkYanlis, s.SosYanlis, s.MatYanlis, s.FenYanlis};
    const float net[] = {s.TrkNet, s.SosNet, s.MatNet, s.FenNet};
    for (int d = 0; d < 4; ++d) {
        TxtDogru[size_t(d)]->setText(QString::number(dogru[d]));
        TxtYanlis[size_t(d)]->setText(QString::number(yanlis[d]));
    }
    // The fetched nets are written after every count, so the recomputation does not replace them.
    for (int d = 0; d < 4; ++d)
        LblNet[size_t(d)]->setText(Format(double(net[d]), u"0.00"));
    for (int i = 0; i < 6; ++i) {
        // The score is a float, and widening it directly would bring in stray digits: 245.678
        // becomes about 245.677994. Writing it with 7 significant digits and reading it back gives
        // 245.678 as a double.
        TxtYgsPuan[size_t(i)]->setText(
            puanMetni(QString::number(double(s.YgsPuan[size_t(i)]), 'g', 7).toDouble(), true));
        LblYGSSira[size_t(i)]->setText(QString::number(s.YgsSira[size_t(i)]));
    }
    MsgBox(u"YGS Sonuçları Internetten Alındı."_s, vb::Information, kBaslik);
}

bool FrmYgsSonucEkleDegistir::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Up) {
            AlanaGec(qobject_cast<QWidget *>(watched), key);
            // Returning true consumes the key, so Enter does not go on to the dialog and the
            // arrows do not reach the line edit.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmYgsSonucEkleDegistir::AlanaGec(QWidget *from, int key)
{
    const qsizetype i = m_sira.indexOf(from);
    if (i < 0)
        return;
    const qsizetype n = m_sira.size();
    // The order wraps around at both ends. With 20 controls, Up on index 0 gives (0 - 1 + 20) % 20
    // = 19, the fetch button; without adding n the remainder would be negative. Enter on the last
    // score box, index 16, goes to Kaydet at 17.
    QWidget *to = m_sira[(key == Qt::Key_Up ? i - 1 + n : i + 1) % n];
    to->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(to))
        e->selectAll();
}
