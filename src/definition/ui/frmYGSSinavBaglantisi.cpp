/*
 * Lets the user choose where an LYS exam takes its YGS results from and edit the values that
 * choice needs. Form_Load reads the exam's file, fills the widgets and records that state in
 * m_anlik. On saving, ekranKaydi collects the screen, YGSBaglantisi compares it with m_anlik and
 * the file, and DegeriGoster puts values the file changed meanwhile back on the screen. The mode
 * in the combo box decides which of the four value frames is visible.
 */
#include "definition/ui/frmYGSSinavBaglantisi.h"

#include "core/ui/SonucDenetimi.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SinavAyarlari.h"
#include "definition/YGSBaglantisi.h"
#include "definition/ui/DefinitionUi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

using WindowHelpers::named;

// Builds the widgets, joins them to their slots and only then calls Form_Load, which needs them
// all in place and relies on the combo box signal to switch the frames.
frmYGSSinavBaglantisi::frmYGSSinavBaglantisi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmYGSSinavBaglantisi"_s);
    // The link is part of the exam settings, also when the scoring window opens it.
    YazmaYetkisi::KomutaAit(this, u"S1");
    setWindowTitle(u"Sınavın YGS Bağlantısı"_s);
    lblBaslik = named(new QLabel(u"Sınavın YGS Bağlantısı"_s, this), u"lblBaslik"_s);
    cmbBaglantiSekli = named(new QComboBox(this), u"cmbBaglantiSekli"_s);

    frameSabitDegerler = named(new QGroupBox(u"LYS Puan Hesabında Aşağıdaki Sabit Değerleri Kullan"_s, this),
                               u"frameSabitDegerler"_s);
    // The mask allows up to three characters before the fixed point and two after it, each a digit
    // or a sign, and shows an underscore for a position left blank.
    auto maske = [this](const QString &name) {
        auto *m = named(new QLineEdit(frameSabitDegerler), name);
        m->setInputMask(u"###.##;_"_s);
        WindowHelpers::TumunuSec(m);
        return m;
    };
    mskTurkceNet = maske(u"mskTurkceNet"_s);
    mskMatematikNet = maske(u"mskMatematikNet"_s);
    mskSosyalNet = maske(u"mskSosyalNet"_s);
    mskFenNet = maske(u"mskFenNet"_s);
    auto *netler = new QFormLayout(frameSabitDegerler);
    netler->addRow(u"Türkçe Net"_s, mskTurkceNet);
    netler->addRow(u"Matematik Net"_s, mskMatematikNet);
    netler->addRow(u"Sosyal Net"_s, mskSosyalNet);
    netler->addRow(u"Fen Net"_s, mskFenNet);

    frameSinavDegerleri =
        named(new QGroupBox(u"LYS Puan Hesabında Önceki YGS Sınavlarının Değerlerini Kullan"_s, this),
              u"frameSinavDegerleri"_s);
    lstYGSSinavlari = named(new QListWidget(frameSinavDegerleri), u"lstYGSSinavlari"_s);
    lstYGSSinavlari->setAccessibleName(u"YGS Sınavları"_s);
    fraOgrenciAktar = named(
        new QGroupBox(u"Sınavlar arası öğrenciler hangi kritere göre eşleştirilsin?"_s, frameSinavDegerleri),
        u"fraOgrenciAktar"_s);
    eslestirme = DefinitionUi::EslestirmeSecimi::Olustur(fraOgrenciAktar);
    auto *not1 =
        new QLabel(u"Not: LYS sınavı puan hesabında kullanılacak YGS sınavlarının sayısı birden fazla olması "
                   u"durumunda, sınavlara "
                   "katılan öğrencilerin sınavlarda aldıkları ders netlerinin ortalaması hesaplanacaktır. "_s,
                   frameSinavDegerleri);
    not1->setWordWrap(true);
    auto *sv = new QVBoxLayout(frameSinavDegerleri);
    sv->addWidget(lstYGSSinavlari);
    sv->addWidget(fraOgrenciAktar);
    sv->addWidget(not1);

    frameOSYMSonuclari =
        named(new QGroupBox(u"ÖSYM Tarafından Açıklanan Sonuçları Kullan"_s, this), u"frameOSYMSonuclari"_s);
    auto *not2 = new QLabel(u"Not: Bu seçeneği kullanabilmek için sınava giren öğrencilerin ÖSYM tarafından "
                            u"açıklanan YGS sonuçları, "
                            "'Ana Menü' - 'Sınav İşlemleri' - 'ÖSYM YGS Sonuçları' programından girilmiş "
                            "olmaldır. Bağlantı T.C.Kimlik "
                            "Numarası, yoksa öğrenci numarası üzerinden yapılır. "_s,
                            frameOSYMSonuclari);
    not2->setWordWrap(true);
    (new QVBoxLayout(frameOSYMSonuclari))->addWidget(not2);

    frameSabitPuan =
        named(new QGroupBox(u"Tüm Öğrencilere Atanacak YGS Puanları"_s, this), u"frameSabitPuan"_s);
    auto *pv = new QVBoxLayout(frameSabitPuan);
    auto *ph = new QHBoxLayout;
    // Box i is limited by column Puan(i + 1) of LYSSabitPuan, so the boxes run from Puan1 to
    // Puan6. Their order in SabitPuan is also the order in which the scores are saved and shown.
    for (int i = 0; i < 6; ++i) {
        auto *t = named(new QLineEdit(frameSabitPuan), u"SabitPuan"_s + QString::number(i));
        ColumnLimits::limit(t, u"LYSSabitPuan"_s, u"Puan"_s + QString::number(i + 1));
        SabitPuan.append(t);
        ph->addWidget(t);
    }
    pv->addLayout(ph);
    pv->addWidget(
        new QLabel(u"Puanların tüm öğrencilere atanması için Kaydet tuşuna basınız."_s, frameSabitPuan));

    cmdKaydet = named(new QPushButton(u"Kaydet"_s, this), u"cmdKaydet"_s);
    cmdCikis = named(new QPushButton(u"Çıkış"_s, this), u"cmdCikis"_s);
    auto *d = new QHBoxLayout;
    d->addStretch();
    d->addWidget(cmdKaydet);
    d->addWidget(cmdCikis);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(lblBaslik);
    auto *f = new QFormLayout;
    f->addRow(u"Sınavın YGS Bağlantı Şekli :"_s, cmbBaglantiSekli);
    ana->addLayout(f);
    ana->addWidget(frameSabitDegerler);
    ana->addWidget(frameSinavDegerleri);
    ana->addWidget(frameOSYMSonuclari);
    ana->addWidget(frameSabitPuan);
    ana->addLayout(d);

    connect(cmbBaglantiSekli, &QComboBox::currentIndexChanged, this,
            &frmYGSSinavBaglantisi::cmbBaglantiSekli_Click);
    connect(cmdKaydet, &QPushButton::clicked, this, &frmYGSSinavBaglantisi::cmdKaydet_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

// Fills the combo box with the modes and selects the stored one. A value that findData does not
// know gives index -1, so no mode is selected, and the save then asks for one.
void frmYGSSinavBaglantisi::BaglantiSekilleriniDoldur(int baglanti)
{
    cmbBaglantiSekli->clear();
    for (int m = YGSBaglantisi::ModYok; m <= YGSBaglantisi::ModHavuz; ++m)
        cmbBaglantiSekli->addItem(YGSBaglantisi::ModMetni(m), m);
    // Added after the choice, so a stored 0 selects the first mode.
    cmbBaglantiSekli->setCurrentIndex(cmbBaglantiSekli->findData(baglanti));
    cmbBaglantiSekli->addItem(YGSBaglantisi::ModMetni(YGSBaglantisi::ModElle), YGSBaglantisi::ModElle);
    // Setting an index that is already current emits no signal, so the frames are brought in line
    // with the final choice by a direct call.
    cmbBaglantiSekli_Click();
}

// Lists the YGS exams of the year gYil, all unticked. Each item keeps its exam ID under UserRole,
// and ticking, saving and showing go by that ID, not by the text or the position.
void frmYGSSinavBaglantisi::SinavlariYukle()
{
    lstYGSSinavlari->clear();
    if (!gAnaVeritabani)
        return;
    const QList<YGSBaglantisi::YgsSinavi> sinavlar = YGSBaglantisi::SinavlariYukle(*gAnaVeritabani, gYil);
    // An empty list alone does not tell a failed read from a year without exams, so the database
    // state is asked as well.
    if (!gAnaVeritabani->ok()) {
        const QString tag = u"frmYGSSinavBaglantisi.SinavlariYukle"_s;
        Genel_Ayarlar::VeritabaniHatasiGoster(*gAnaVeritabani, tag, false);
        return;
    }
    for (const YGSBaglantisi::YgsSinavi &s : sinavlar) {
        auto *item = new QListWidgetItem(s.metin, lstYGSSinavlari);
        item->setData(Qt::UserRole, s.sinavID);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// The order matters here: the exams must be listed before the stored ones can be ticked, and
// m_anlik must be filled last, when the screen shows everything that was loaded.
void frmYGSSinavBaglantisi::Form_Load()
{
    KorvenModule::FormuOrtala(this);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    const YGSBaglantisi::Yukleme y = YGSBaglantisi::Yukle(db.get());
    BaglantiSekilleriniDoldur(y.baglanti);
    SinavlariYukle();
    eslestirme.Goster(y.eslestirme);

    // The four nets are shown only as a complete set; with another count the boxes stay blank.
    if (y.netler.size() == 4) {
        mskTurkceNet->setText(y.netler.at(0));
        mskMatematikNet->setText(y.netler.at(1));
        mskSosyalNet->setText(y.netler.at(2));
        mskFenNet->setText(y.netler.at(3));
    }
    // A linked exam that is not in the list finds no item to tick, so ekranKaydi does not return
    // it either.
    for (int id : y.isaretliSinavlar) {
        for (int i = 0; i < lstYGSSinavlari->count(); ++i) {
            QListWidgetItem *item = lstYGSSinavlari->item(i);
            if (item->data(Qt::UserRole).toInt() == id) {
                item->setCheckState(Qt::Checked);
                break;
            }
        }
    }
    // The manual mode is added to the combo box only after the stored choice was selected, so it
    // has to be chosen here. The index change also makes its frame visible.
    if (y.mod == YGSBaglantisi::ModElle) {
        cmbBaglantiSekli->setCurrentIndex(cmbBaglantiSekli->findData(YGSBaglantisi::ModElle));
        for (int i = 0; i < 6 && i < y.sabitPuanlar.size(); ++i)
            SabitPuan[i]->setText(y.sabitPuanlar.at(i));
    }
    // The snapshot comes from the screen and not from y, because a widget may give a value back in
    // another form: a masked box can read "12_.50" for 12.50. A later save reads the boxes the
    // same way, so like is compared with like.
    m_anlik.doldu(YGSBaglantisi::KayitDegerleri(ekranKaydi()), y.dosya);
}

// Collects the values of all the frames, the hidden ones included; choosing by mode is left to
// YGSBaglantisi. A mode of -1 means that none is selected.
YGSBaglantisi::Kayit frmYGSSinavBaglantisi::ekranKaydi() const
{
    YGSBaglantisi::Kayit k;
    k.mod = cmbBaglantiSekli->currentIndex() < 0 ? -1 : cmbBaglantiSekli->currentData().toInt();
    // The shown text keeps the prompt characters ("12_.50"), which read as zeros.
    k.netler = {mskTurkceNet->displayText(), mskMatematikNet->displayText(), mskSosyalNet->displayText(),
                mskFenNet->displayText()};
    for (int i = 0; i < lstYGSSinavlari->count(); ++i)
        if (lstYGSSinavlari->item(i)->checkState() == Qt::Checked)
            k.isaretliSinavlar.append(lstYGSSinavlari->item(i)->data(Qt::UserRole).toInt());
    k.eslestirme = eslestirme.Deger();
    for (QLineEdit *t : SabitPuan)
        k.sabitPuanlar.append(t->text());
    return k;
}

// Puts one value from the file into its widget. A field missing from d returns at once and leaves
// the widget as it is, so it is not blanked.
void frmYGSSinavBaglantisi::DegeriGoster(int alan, const AyarKaydi::Degerler &d)
{
    if (!d.contains(alan))
        return;
    const QString deger = d.value(alan);
    QLineEdit *const netler[] = {mskTurkceNet, mskMatematikNet, mskSosyalNet, mskFenNet};
    switch (alan) {
    case GD_YGS_BAGLANTI_SEKLI:
        cmbBaglantiSekli->setCurrentIndex(cmbBaglantiSekli->findData(deger.toInt()));
        break;
    case GD_YGS_ESLESTIRME: eslestirme.Goster(deger.toInt()); break;
    case GD_YGS_NET_TURKCE:
    case GD_YGS_NET_MATEMATIK:
    case GD_YGS_NET_SOSYAL:
    // The offset into netler works only while the four net constants are consecutive and in the
    // order of the array: the Türkçe constant gives 0 and the Fen constant gives 3.
    case GD_YGS_NET_FEN: netler[alan - GD_YGS_NET_TURKCE]->setText(deger); break;
    case GD_YGS_SINAVLARI: {
        QList<int> idler;
        for (const QString &p : deger.split(u','))
            idler.append(int(Val(p)));
        // The whole list is set, not just the exams named: a value of "12,15" ticks those two and
        // unticks the others. IDs without an item are passed over.
        for (int i = 0; i < lstYGSSinavlari->count(); ++i) {
            QListWidgetItem *item = lstYGSSinavlari->item(i);
            item->setCheckState(idler.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                 : Qt::Unchecked);
        }
        break;
    }
    case YGSBaglantisi::ElleGirilenPuanlar: {
        // The scores come as one text with a line for each box. Fewer than six lines leave the
        // remaining boxes unchanged, and further lines are ignored.
        const QStringList puanlar = deger.split(u'\n');
        for (int i = 0; i < 6 && i < puanlar.size(); ++i)
            SabitPuan[i]->setText(puanlar.at(i));
        break;
    }
    default: break;
    }
}

QString frmYGSSinavBaglantisi::ayarAdi(int alan)
{
    switch (alan) {
    case GD_YGS_BAGLANTI_SEKLI: return u"Sınavın YGS Bağlantı Şekli"_s;
    case GD_YGS_ESLESTIRME: return u"Sınavlar arası öğrencilerin eşleştirilme kriteri"_s;
    case GD_YGS_NET_TURKCE: return u"Türkçe Net"_s;
    case GD_YGS_NET_MATEMATIK: return u"Matematik Net"_s;
    case GD_YGS_NET_SOSYAL: return u"Sosyal Net"_s;
    case GD_YGS_NET_FEN: return u"Fen Net"_s;
    case GD_YGS_SINAVLARI: return u"YGS Sınavları"_s;
    case YGSBaglantisi::ElleGirilenPuanlar: return u"Tüm Öğrencilere Atanacak YGS Puanları"_s;
    default: return QString::number(alan);
    }
}

// Turns a stored value into the words the user sees on the screen, for the conflict message. A
// field that d lacks reads "(yok)", which keeps it apart from one stored as empty text.
QString frmYGSSinavBaglantisi::gorunen(int alan, const AyarKaydi::Degerler &d) const
{
    if (!d.contains(alan))
        return u"(yok)"_s;
    const QString deger = d.value(alan);
    switch (alan) {
    case GD_YGS_BAGLANTI_SEKLI: return YGSBaglantisi::ModMetni(deger.toInt());
    case GD_YGS_ESLESTIRME: {
        // Any value other than the two tested here is shown as the number-and-name choice.
        const QRadioButton *dugme = deger.toInt() == ESLESTIRME_TC       ? eslestirme.opTCKimlikNo
                                    : deger.toInt() == ESLESTIRME_NUMARA ? eslestirme.OpNumara
                                                                         : eslestirme.opNumaraAdSoyad;
        return dugme->text().trimmed();
    }
    case GD_YGS_SINAVLARI: {
        // The exams as the list names them; one the list does not hold, by its number.
        QStringList sinavlar;
        // With "12,15" and only exam 12 in the list, the result is the text of exam 12 followed by
        // ", 15".
        for (const QString &p : deger.split(u',', Qt::SkipEmptyParts)) {
            QString ad = p;
            for (int i = 0; i < lstYGSSinavlari->count(); ++i)
                if (lstYGSSinavlari->item(i)->data(Qt::UserRole).toInt() == int(Val(p)))
                    ad = lstYGSSinavlari->item(i)->text();
            sinavlar.append(ad);
        }
        return sinavlar.join(u", "_s);
    }
    case YGSBaglantisi::ElleGirilenPuanlar: return deger.split(u'\n').join(u" / "_s);
    default: return deger;
    }
}

// At most one frame is visible. With no selection mod is -1, which matches no frame, and ModYok
// likewise hides all four.
void frmYGSSinavBaglantisi::cmbBaglantiSekli_Click()
{
    const int mod = cmbBaglantiSekli->currentIndex() < 0 ? -1 : cmbBaglantiSekli->currentData().toInt();
    frameSabitDegerler->setVisible(mod == YGSBaglantisi::ModSabitNet);
    frameSinavDegerleri->setVisible(mod == YGSBaglantisi::ModSinavlar);
    frameOSYMSonuclari->setVisible(mod == YGSBaglantisi::ModHavuz);
    frameSabitPuan->setVisible(mod == YGSBaglantisi::ModElle);
}

// Writes the six boxes straight to the exam's file in box order, empty ones included, without the
// comparison with m_anlik that the save button makes. Only a failure is reported; without the
// exam's file it returns silently.
void frmYGSSinavBaglantisi::elleGirilenPuanlariKaydet()
{
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QStringList puanlar;
    for (QLineEdit *t : SabitPuan)
        puanlar.append(t->text());
    const Genel_Ayarlar::KumSaati kumSaati;
    if (!YGSBaglantisi::ElleGirilenPuanlariKaydet(*db, puanlar))
        MsgBox(YGSBaglantisi::Mesaj(YGSBaglantisi::Sonuc::Hata), vb::Critical, u"DİKKAT"_s);
}

// Saves the screen and leaves the dialog open whatever the outcome. The screen is read once into
// k, and both the save and the conflict message work from that copy, so rewriting the widgets
// further down cannot alter what is reported.
void frmYGSSinavBaglantisi::cmdKaydet_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    if (cmbBaglantiSekli->currentIndex() < 0) {
        MsgBox(u"Lütfen sınavın YGS bağlantı şeklini seçiniz."_s, vb::Information, u"UYARI"_s);
        return;
    }
    const YGSBaglantisi::Kayit k = ekranKaydi();
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    // Every student gets a row of the manual scores: that may take a moment.
    std::optional<Genel_Ayarlar::KumSaati> kumSaati;
    if (k.mod == YGSBaglantisi::ModElle)
        kumSaati.emplace();
    bool eskidi = false;
    YGSBaglantisi::Degisiklik d;
    // Without the exam's file no setting is written, and there is nothing to compare.
    const YGSBaglantisi::Sonuc s = db ? YGSBaglantisi::DegisenleriKaydet(*db, k, m_anlik, d, &eskidi)
                                      : YGSBaglantisi::Kaydet(nullptr, k, &eskidi);
    // Ended here and not at the end of the function, so that the wait state is over before a
    // message box waits for the user.
    kumSaati.reset();
    if (db && (s == YGSBaglantisi::Sonuc::Tamam || s == YGSBaglantisi::Sonuc::Cakisti)) {
        // The screen takes the file's value wherever the file changed since the window was filled;
        // the officer's other changes stay on it.
        const AyarKaydi::Degerler ekran = YGSBaglantisi::KayitDegerleri(k);
        // For each conflicting field the message gets its caption, the file's value and the user's
        // value. The last comes from k, since the widget itself is overwritten below.
        QList<AyarKaydi::CakisanAyar> cakisanlar;
        for (int alan : d.plan.cakisanlar)
            cakisanlar.append({ayarAdi(alan), gorunen(alan, d.dosya), gorunen(alan, ekran)});
        // The mode first: the values of its frame follow.
        QList<int> gosterilecek = d.plan.dosyadan + d.plan.cakisanlar;
        // The comparison puts only the mode ahead; the other fields count as equal and may come in
        // any order, which is harmless because each has its own widget.
        std::sort(gosterilecek.begin(), gosterilecek.end(),
                  [](int a, int b) { return (a == GD_YGS_BAGLANTI_SEKLI) > (b == GD_YGS_BAGLANTI_SEKLI); });
        for (int alan : gosterilecek)
            DegeriGoster(alan, d.dosya);
        // The starting point moves on to the screen as it now stands and the file's values, so
        // another save in this window is not measured against the state at opening.
        m_anlik.sonra(d.plan, s == YGSBaglantisi::Sonuc::Tamam, YGSBaglantisi::KayitDegerleri(ekranKaydi()),
                      d.dosya);
        // On a conflict the user has to look at the values first, so the messages further down are
        // skipped.
        if (s == YGSBaglantisi::Sonuc::Cakisti) {
            MsgBox(AyarKaydi::CakismaMesaji(cakisanlar), vb::Exclamation, u"DİKKAT"_s);
            return;
        }
    }
    EskidiyseSoyle(eskidi);
    // A missing exam selection is shown as information and other failures as errors; success has
    // no message of its own here.
    if (s == YGSBaglantisi::Sonuc::SinavSecilmedi)
        MsgBox(YGSBaglantisi::Mesaj(s), vb::Information | vb::OKOnly, u"UYARI"_s);
    else if (s != YGSBaglantisi::Sonuc::Tamam)
        MsgBox(YGSBaglantisi::Mesaj(s), vb::Critical, u"DİKKAT"_s);
}
