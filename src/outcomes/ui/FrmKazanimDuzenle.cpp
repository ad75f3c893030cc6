/*
 * Builds the editor window from tables indexed by level and sends its buttons, keys and double
 * clicks down one path for each action. A click first checks that the needed row exists, then
 * opens the entry dialog or asks for confirmation and deletes. The grids are touched only after a
 * reported success, when the shared grid model puts the new state in place. The bank connection is
 * leased at the end of construction and given back when the dialog finishes, so loading and saving
 * belong between those two points.
 */
#include "outcomes/ui/FrmKazanimDuzenle.h"

#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"
#include "outcomes/ui/FrmKazanimEkleDuzenle.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using KazanimBankasi::Duzey;

namespace {

// Place of one level's grid and of the three buttons under it, in twips; ekle, degistir and sil
// are the buttons' left edges.
struct Yerlesim
{
    int left, top, width, height, butonTop, ekle, degistir, sil;
};

// Indexed by int(Duzey), like the other tables here, so their order must follow the enum. The
// outcome grid is the tall one: 3270 + 4995 = 8265, the same bottom edge as the sub-topic grid at
// 6270 + 1995.
const Yerlesim kYer[] = {
    {60, 270, 3210, 2295, 2610, 600, 1425, 2250},    {3555, 270, 3690, 2295, 2610, 4110, 5055, 6030},
    {7530, 270, 4410, 2295, 2610, 8070, 9015, 9990}, {60, 3270, 3810, 2295, 5610, 570, 1515, 2460},
    {60, 6270, 3810, 1995, 8280, 570, 1515, 2460},   {3930, 3270, 8010, 4995, 8280, 4440, 5385, 6330},
};

// Middle part of the buttons' object names: "Banka" gives CmdBankaEkle, CmdBankaDegistir and
// CmdBankaSil.
const char16_t *const kDugmeKoku[] = {u"Seviye", u"Banka", u"Unite", u"Konu", u"AltKonu", u"Kazanim"};
// What each level's buttons are read with: six of each caption stand in the window.
const char16_t *const kDuzeyAdi[] = {u"Seviye", u"Ders", u"Ünite", u"Konu", u"Alt Konu", u"Kazanım"};

// The refusals of "Ekle" (the parent grid is empty) and "Değiştir" (no current row).
const char16_t *const kEkleRet[] = {
    nullptr,
    u"Yeni ders eklemek için seviye girişi yapılmış olmalıdır!",
    u"Yeni ünite eklemek için ders girişi yapılmış olmalıdır!",
    u"Yeni konu eklemek için ünite girişi yapılmış olmalıdır!",
    u"Yeni alt konu eklemek için konu girişi yapılmış olmalıdır!",
    u"Yeni kazanım eklemek için konu girişi yapılmış olmalıdır!",
};
const char16_t *const kDegistirRet[] = {
    u"Seviye değiştirmek için bir seviye seçilmiş olmalıdır!",
    u"Ders değiştirmek için bir ders seçilmiş olmalıdır!",
    u"Ünite değiştirmek için bir ünite seçilmiş olmalıdır!",
    u"Konu değiştirmek için bir konu seçilmiş olmalıdır!",
    u"Alt konu değiştirmek için bir alt konu seçilmiş olmalıdır!",
    u"Kazanım değiştirmek için bir kazanım seçilmiş olmalıdır!",
};

// Texts of a deletion: `ret` when no row is active, `onay` inside the question, `basarisiz` when
// the bank does not find the record.
struct SilmeMetni
{
    const char16_t *ret;
    const char16_t *onay;
    const char16_t *basarisiz;
};
const SilmeMetni kSilme[] = {
    {u"Silinecek Seviye Bilgisi Yok!",
     u"Seviye ve Bu Seviyeye Ait Ders, Ünite, Konu, Alt Konu ve Kazanımlar Silinecek!",
     u"Seviye Bilgisi Silinemedi!"},
    {u"Silinecek Ders Bilgisi Yok!", u"Ders ve Bu Derse Ait Ünite, Konu, Alt Konu ve Kazanımlar Silinecek!",
     u"Ders Bilgisi Silinemedi!"},
    {u"Silinecek Ünite Bilgisi Yok!", u"Ünite ve Bu Üniteye Ait Konu, Alt Konu ve Kazanımlar Silinecek!",
     u"Ünite Bilgisi Silinemedi!"},
    {u"Silinecek Konu Bilgisi Yok!", u"Konu ve Bu Konuya Ait Alt Konu ve Kazanımlar Silinecek!",
     u"Konu Kayıdı Silinemedi!"},
    {u"Silinecek Alt Konu Bilgisi Yok!", u"Alt Konu ve Bu Alt Konuya Bağlı Kazanımlar Silinecek!",
     u"Alt Konu Kayıdı Silinemedi!"},
    {u"Silinebilecek kazanım bilgisi yok!", u"Kazanım Silinecek!", u"Kazanım Kayıdı Silinemedi!"},
};

// The grid whose rows "Ekle" of a level needs: the outcomes hang under a topic.
Duzey ekleEbeveyni(Duzey d)
{
    // Outcomes skip the sub-topic level, so a topic without sub-topics can still take outcomes.
    // The top level has no parent and would give Duzey(-1); ekleTikla tests for it before calling.
    return d == Duzey::Kazanim ? Duzey::Konu : Duzey(int(d) - 1);
}

bool baglantiAcik()
{
    return gKazanimBaglanti && gKazanimBaglanti->isOpen();
}

} // namespace

FrmKazanimDuzenle::FrmKazanimDuzenle(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"FrmKazanimDuzenle"_s);
    setWindowTitle(u"Kazanım Bilgileri"_s);
    setFixedSize(twip(11970), twip(8715));
    m_panel = new KazanimIzgaraPaneli(this, false);
    for (int i = 0; i < KazanimBankasi::kDuzeySayisi; ++i) {
        const Duzey d = Duzey(i);
        const Yerlesim &y = kYer[i];
        m_panel->yerlestir(d, y.left, y.top, y.width, y.height);
        const QString kok = QString::fromUtf16(kDugmeKoku[i]);
        // Captures by reference, which holds only because the lambda is used within the same pass
        // of the loop; the click handlers below outlive it and so take d by value.
        auto dugme = [&](const QString &ad, const QString &baslik, int left) {
            auto *b = new QPushButton(baslik, this);
            b->setObjectName(ad);
            // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could
            // then press one of them; here Enter in a grid means "Değiştir".
            b->setAutoDefault(false);
            b->setGeometry(twip(left), twip(y.butonTop), twip(795), twip(405));
            b->setAccessibleName(QString::fromUtf16(kDuzeyAdi[i]) + u' ' + baslik);
            return b;
        };
        m_ekle[size_t(i)] = dugme(u"Cmd"_s + kok + u"Ekle"_s, u"Ekle"_s, y.ekle);
        m_degistir[size_t(i)] = dugme(u"Cmd"_s + kok + u"Degistir"_s, u"Değiştir"_s, y.degistir);
        m_sil[size_t(i)] = dugme(u"Cmd"_s + kok + u"Sil"_s, u"Sil"_s, y.sil);
        connect(m_ekle[size_t(i)], &QPushButton::clicked, this, [this, d] { ekleTikla(d); });
        connect(m_degistir[size_t(i)], &QPushButton::clicked, this, [this, d] { degistirTikla(d); });
        // Sil leaves the focus alone, so it is set here, whether the deletion went through or was
        // refused.
        connect(m_sil[size_t(i)], &QPushButton::clicked, this, [this, d] {
            Sil(d);
            m_sil[size_t(d)]->setFocus();
        });
        connect(m_panel->grid(d), &SpreadGrid::DblClick, this, [this, d](int row, int col) {
            if (row >= 1 && col >= 1) {
                // The row the double click names: a screen reader's click does not make it the
                // active row first, as a mouse press does.
                izgaralar().aktifYap(d, row);
                degistirTikla(d);
                // degistirTikla ends with the focus on its button; after a double click it goes
                // back to the grid.
                m_panel->grid(d)->setFocus();
            }
        });
    }
    cmdCikis = new QPushButton(u"Çıkış"_s, this);
    cmdCikis->setObjectName(u"cmdCikis"_s);
    cmdCikis->setAutoDefault(false);
    cmdCikis->setGeometry(twip(10680), twip(8280), twip(1245), twip(405));
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::close);
    // Both callbacks are set before the first load, so that an error while loading the levels
    // already reaches the user.
    m_panel->tusIsle = [this](Duzey d, int key) { return tus(d, key); };
    m_panel->model().hataBildir = [this](const QString &metin) { hataGoster(metin); };

    KorvenModule::FormuOrtala(this);
    // Empties all six grids first; if the lease does not open the bank, they stay that way.
    m_panel->model().Bosalt(Duzey::Seviye);
    m_baglanti = std::make_unique<KorvenModule::KazanimBaglantisi>();
    if (m_baglanti->acik())
        m_panel->model().SeviyeleriYukle();
}

FrmKazanimDuzenle::~FrmKazanimDuzenle() = default;

// Closing, accepting and rejecting a QDialog all lead here, so the lease ends with the dialog and
// not only when the object is destroyed.
void FrmKazanimDuzenle::done(int result)
{
    m_baglanti.reset();
    QDialog::done(result);
}

void FrmKazanimDuzenle::hataGoster(const QString &metin)
{
    Genel_Ayarlar::HataGoster(0, metin, objectName(), true);
}

// Insert works without an active row, since ekleTikla makes its own check; Enter and Delete need
// one and are otherwise reported as not handled. The key presses the real button, so keyboard and
// mouse run the same checks, and the focus then returns to the grid.
bool FrmKazanimDuzenle::tus(Duzey d, int key)
{
    const bool aktif = izgaralar().aktifSatirVar(d);
    QPushButton *b = nullptr;
    if (key == Qt::Key_Insert)
        b = cmdEkle(d);
    else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && aktif)
        b = cmdDegistir(d);
    else if (key == Qt::Key_Delete && aktif)
        b = cmdSil(d);
    if (!b)
        return false;
    b->click();
    m_panel->grid(d)->setFocus();
    return true;
}

void FrmKazanimDuzenle::ekleTikla(Duzey d)
{
    // Rows in the parent grid are enough, none need be active. The top level is let through first,
    // so the null entry of kEkleRet is never read.
    if (d != Duzey::Seviye && !izgaralar().satirVar(ekleEbeveyni(d))) {
        MsgBox(QString::fromUtf16(kEkleRet[int(d)]), vb::Critical, u"Açıklama"_s);
        return;
    }
    EkleDegistir(d, 1);
    cmdEkle(d)->setFocus();
}

void FrmKazanimDuzenle::degistirTikla(Duzey d)
{
    if (!izgaralar().aktifSatirVar(d)) {
        MsgBox(QString::fromUtf16(kDegistirRet[int(d)]), vb::Critical, u"Açıklama"_s);
        return;
    }
    EkleDegistir(d, 2);
    cmdDegistir(d)->setFocus();
}

// The dialog is filled from the active rows and run modally. An empty GUID afterwards means
// nothing was saved, and the grids are left as they are. GGUID and GAdi are cleared before and
// after, so they hold values only while KayitSonrasi works.
void FrmKazanimDuzenle::EkleDegistir(Duzey d, int mod)
{
    const size_t i = size_t(d);
    GGUID[i].clear();
    GAdi[i].clear();
    FrmKazanimEkleDuzenle dlg(d, izgaralar().Baslatici(d, mod), this);
    showModal(&dlg);
    GGUID[i] = dlg.kaydedilenGuid();
    GAdi[i] = dlg.kaydedilenAd();
    if (!GGUID[i].isEmpty())
        izgaralar().KayitSonrasi(d, GGUID[i], GAdi[i]);
    GGUID[i].clear();
    GAdi[i].clear();
}

// Gathers everything about the row before asking, so the question can name the exams affected; any
// failure on the way ends without deleting. The grid changes only when the bank reports the
// deletion as done.
void FrmKazanimDuzenle::Sil(Duzey d)
{
    if (!YazmaYetkisiVar(this))
        return;
    KazanimIzgaralari &m = izgaralar();
    const SilmeMetni &t = kSilme[int(d)];
    if (!m.aktifSatirVar(d)) {
        MsgBox(QString::fromUtf16(t.ret), vb::Critical, u"Uyarı"_s);
        return;
    }
    const int r = m.aktifSatir(d);
    const QString ad = m.metin(d, r, m.adSutunu(d));
    const int s = m.aktifSatir(Duzey::Seviye), b = m.aktifSatir(Duzey::Banka), u = m.aktifSatir(Duzey::Unite),
              k = m.aktifSatir(Duzey::Konu);
    KazanimBankasi::Silme silme;
    silme.duzey = d;
    // Units and sub-topics carry their number in column 2, the other levels in column 1. The
    // sub-topic number is filled only when a sub-topic is deleted; for an outcome it stays 0 and
    // the GUID below goes along.
    silme.e = {m.sayi(Duzey::Seviye, s, 1), m.sayi(Duzey::Banka, b, 1), m.sayi(Duzey::Unite, u, 2),
               m.sayi(Duzey::Konu, k, 1), d == Duzey::AltKonu ? m.sayi(Duzey::AltKonu, r, 2) : 0};
    if (d == Duzey::AltKonu || d == Duzey::Kazanim)
        silme.guid = m.metin(d, r, m.guidSutunu(d));
    // The bank is shared by every exam: the outcomes leave every key that carries them, or none.
    QList<KazanimBankasi::SinavDosyasi> sinavlar;
    // Without a main database the exam list stays empty. A list that cannot be read stops the
    // deletion, as the question could not tell which exams are affected.
    if (gAnaVeritabani) {
        Result<QList<KazanimBankasi::SinavDosyasi>> liste = KazanimBankasi::ProgramSinavlari(*gAnaVeritabani);
        if (!liste) {
            MsgBox(liste.error(), vb::Critical, u"Uyarı"_s);
            return;
        }
        sinavlar = std::move(liste).value();
    }
    QList<KazanimBankasi::Kullanim> kullanan;
    if (baglantiAcik()) {
        Result<QList<KazanimBankasi::Kullanim>> sonuc =
            KazanimBankasi::KullananSorular(*gKazanimBaglanti, silme, sinavlar);
        if (!sonuc) {
            MsgBox(sonuc.error(), vb::Critical, u"Uyarı"_s);
            return;
        }
        kullanan = std::move(sonuc).value();
    }
    QString soru = ad + u"\r\n\r\n"_s + QString::fromUtf16(t.onay) + u"\r\n"_s;
    if (!kullanan.isEmpty())
        soru += KullanimUyarisi(d, kullanan) + u"\r\n"_s;
    soru += u"Silme İşlemine Devam Etmek İstiyor musunuz?"_s;
    // "No" is the default button, so a hasty Enter deletes nothing.
    if (MsgBox(soru, vb::YesNo | vb::Question | vb::DefaultButton2, u"Uyarı"_s) != vb::Yes)
        return;
    // Tested again because the connection may have closed while the question was open.
    if (!baglantiAcik()) {
        hataGoster(u"Kazanım bankası açık değil."_s);
        return;
    }
    Genel_Ayarlar::KumSaati kum;
    // Gets the same request and exam list as the usage lookup, so the question and the deletion
    // speak of the same exams.
    const KazanimBankasi::SilmeSonucu sonuc = KazanimBankasi::Sil(*gKazanimBaglanti, silme, sinavlar);
    switch (sonuc.durum) {
    case KazanimBankasi::SilmeDurumu::Silindi: m.SilmeSonrasi(d, r); break;
    case KazanimBankasi::SilmeDurumu::Bulunamadi:
        MsgBox(QString::fromUtf16(t.basarisiz), vb::Critical, u"Uyarı"_s);
        break;
    case KazanimBankasi::SilmeDurumu::Reddedildi: MsgBox(sonuc.hata, vb::Critical, u"Uyarı"_s); break;
    case KazanimBankasi::SilmeDurumu::Hata: hataGoster(sonuc.hata); break;
    }
}

// Sums the questions over the exams while listing them, because the total stands before the list.
// Two exams with 3 and 2 questions give "2 sınavın cevap anahtarlarında 5 soru", then one line for
// each exam. Sil calls it only with a list that is not empty.
QString FrmKazanimDuzenle::KullanimUyarisi(Duzey d, const QList<KazanimBankasi::Kullanim> &kullanan)
{
    int soruSayisi = 0;
    QString sinavlar;
    for (const KazanimBankasi::Kullanim &k : kullanan) {
        soruSayisi += k.soruSayisi;
        sinavlar += u"\r\n"_s + k.sinav + u": "_s + QString::number(k.soruSayisi) + u" soru"_s;
    }
    const QString giris =
        QString::number(kullanan.size())
        + (kullanan.size() > 1 ? u" sınavın cevap anahtarlarında "_s : u" sınavın cevap anahtarında "_s)
        + QString::number(soruSayisi);
    if (d == Duzey::Kazanim)
        return giris + u" soru bu kazanımı kullanıyor; kazanım bu sorulardan da çıkarılacak:"_s + sinavlar;
    return giris + u" soru silinecek kazanımları kullanıyor; kazanımlar bu sorulardan da çıkarılacak:"_s
           + sinavlar;
}
