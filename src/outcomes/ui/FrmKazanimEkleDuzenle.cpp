/*
 * Shows the parents' names above a single text box and saves that name for one of the six levels;
 * an empty GUID makes it an addition, any other a change. The name as opened is kept as a snapshot
 * and passed along with the save, so a change or deletion made elsewhere is reported instead of
 * overwritten. The dialog closes only on a successful save, which leaves the GUID and name for the
 * caller; otherwise it stays open with its message shown.
 */
#include "outcomes/ui/FrmKazanimEkleDuzenle.h"

#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/YazmaYetkisi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
struct DuzeyMetni
{
    // Object name of the dialog, also handed to the error box as the place of the error.
    const char16_t *pencere;
    const char16_t *kutu;
    const char16_t *etiket; // caption of the entry row and of the parent row of this level
    const char16_t *ekle;
    const char16_t *degistir;
    const char16_t *bos;
};

// Indexed by int(Duzey). Every `etiket` must end in the three characters " : ", because Kaydet
// cuts off exactly three to get the bare word for its messages.
const DuzeyMetni kMetin[] = {
    {u"FrmSeviyeEkleDuzenle", u"TxtSeviye", u"Seviye : ", u"Yeni Seviye Ekle", u"Seviye Değiştir",
     u"Seviye bilgisi boş bırakılmamalıdır."},
    {u"FrmBankaEkleDuzenle", u"TxtBanka", u"Ders : ", u"Yeni Banka Ekle", u"Banka Değiştir",
     u"Ders bilgisi boş bırakılmamalıdır."},
    {u"FrmUniteEkleDuzenle", u"TxtUnite", u"Ünite : ", u"Yeni Ünite Ekle", u"Ünite Değiştir",
     u"Ünite bilgisi boş bırakılmamalıdır."},
    {u"FrmKonuEkleDuzenle", u"TxtKonu", u"Konu : ", u"Yeni Konu Ekle", u"Konu Değiştir",
     u"Konu bilgisi boş bırakılmamalıdır."},
    {u"FrmAltKonuEkleDuzenle", u"TxtAltKonu", u"Alt Konu : ", u"Yeni Alt Konu Ekle", u"Alt Konu Değiştir",
     u"Alt konu bilgisi boş bırakılmamalıdır."},
    {u"FrmKazanimEkleDuzenle", u"TxtKazanim", u"Kazanım : ", u"Yeni Kazanım Ekle", u"Kazanım Değiştir",
     u"Kazanım bilgisi boş bırakılmamalıdır."},
};
// Five names for six levels: an outcome is never the parent of another row.
const char16_t *const kEtiketAdlari[] = {u"LblSeviye", u"LblBanka", u"LblUnite", u"LblKonu", u"LblAltKonu"};
} // namespace

QString FrmKazanimEkleDuzenle::pencereAdi(Duzey d)
{
    return QString::fromUtf16(kMetin[int(d)].pencere);
}

QString FrmKazanimEkleDuzenle::bosAdMesaji(Duzey d)
{
    return QString::fromUtf16(kMetin[int(d)].bos);
}

FrmKazanimEkleDuzenle::FrmKazanimEkleDuzenle(Duzey duzey, const KazanimIzgaralari::DiyalogBilgisi &bilgi,
                                             QWidget *parent)
    : QDialog(parent)
    , m_duzey(duzey)
    , m_bilgi(bilgi)
{
    const DuzeyMetni &m = kMetin[int(duzey)];
    setObjectName(QString::fromUtf16(m.pencere));
    setWindowTitle(QString::fromUtf16(bilgi.guid.isEmpty() ? m.ekle : m.degistir));

    auto *g = new QGridLayout;
    const QString adlar[] = {bilgi.seviyeAdi, bilgi.bankaAdi, bilgi.uniteAdi, bilgi.konuAdi,
                             bilgi.altKonuAdi};
    int satir = 0;
    // One row for each level above: a topic (3) shows level, bank and unit in rows 0 to 2, and
    // satir ends at 3 for the entry row.
    for (int i = 0; i < int(duzey); ++i, ++satir) {
        g->addWidget(new QLabel(QString::fromUtf16(kMetin[i].etiket), this), satir, 0, Qt::AlignRight);
        auto *l =
            WindowHelpers::named(new QLabel(u" "_s + adlar[i], this), QString::fromUtf16(kEtiketAdlari[i]));
        l->setWordWrap(true);
        g->addWidget(l, satir, 1);
    }
    auto *etiket = new QLabel(QString::fromUtf16(m.etiket), this);
    // A name (an outcome is a sentence or two) reads whole while it is typed: the box wraps it.
    txt = WindowHelpers::named(new WrappingLineEdit(bilgi.ad, this), QString::fromUtf16(m.kutu));
    WindowHelpers::etiketle(etiket, txt);
    // Names are held to the width of their table's Adi column; an outcome's text gets no limit
    // here.
    if (duzey != Duzey::Kazanim)
        txt->setMaxLength(ColumnLimits::width(KazanimBankasi::Tablo(duzey), u"Adi"_s));
    // Both sides of the snapshot start from the opening name, the state that Kaydet later passes
    // to the bank.
    m_anlik.doldu(KazanimBankasi::AdDegeri(duzey, bilgi.guid, bilgi.ad),
                  KazanimBankasi::AdDegeri(duzey, bilgi.guid, bilgi.ad));
    g->addWidget(etiket, satir, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(txt, satir, 1);
    g->setColumnStretch(1, 1);

    cmdKaydet = WindowHelpers::named(new QPushButton(u"Kaydet"_s, this), u"cmdKaydet"_s);
    cmdCikis = WindowHelpers::named(new QPushButton(u"Çıkış"_s, this), u"cmdCikis"_s);
    cmdKaydet->setAutoDefault(false);
    cmdCikis->setAutoDefault(false);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdKaydet);
    b->addWidget(cmdCikis);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(b);
    resize(duzey == Duzey::Kazanim ? 640 : 480, sizeHint().height());

    // With auto-default off on both buttons, this connection is what makes Enter in the box save.
    connect(txt, &WrappingLineEdit::returnPressed, cmdKaydet, &QPushButton::click);
    connect(cmdKaydet, &QPushButton::clicked, this, [this] {
        if (Kaydet())
            accept();
    });
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);
    KorvenModule::FormuOrtala(this);
}

void FrmKazanimEkleDuzenle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Waits for the event loop, so the focus is set after the show has been handled. With txt as
    // the context object, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, txt, [t = txt] { t->setFocus(); });
}

// Returns true only when the bank has stored the name; each refusal shows its own message and
// returns false, which keeps the dialog open.
bool FrmKazanimEkleDuzenle::Kaydet()
{
    if (!YazmaYetkisiVar(this))
        return false;
    // Cleared before the attempt, so a failed save leaves nothing the caller could take for a
    // saved row.
    m_kayitGuid.clear();
    m_kayitAd.clear();
    // Trimming serves the test only: a name of blanks is refused, but the text goes to the bank as
    // typed.
    if (txt->text().trimmed().isEmpty()) {
        MsgBox(bosAdMesaji(m_duzey), vb::Critical, u"Açıklama"_s);
        txt->setFocus();
        return false;
    }
    if (!gKazanimBaglanti || !gKazanimBaglanti->isOpen()) {
        Genel_Ayarlar::HataGoster(0, u"Kazanım bankası açık değil."_s, pencereAdi(m_duzey), true);
        return false;
    }
    AyarKaydi::HucreKaydi k;
    const KazanimBankasi::KayitSonucu s = KazanimBankasi::Kaydet(*gKazanimBaglanti, m_duzey, m_bilgi.no,
                                                                 m_bilgi.guid, txt->text(), &m_anlik, &k);
    // "Alt Konu : " becomes "Alt Konu".
    const QString adi = QString::fromUtf16(kMetin[int(m_duzey)].etiket).chopped(3);
    if (s.durum == KazanimBankasi::KayitDurumu::Silinmis) {
        // Another desk deleted the row: it is named, not made again.
        MsgBox(AyarKaydi::CakismaMesaji({{adi + u" \""_s + m_bilgi.ad.trimmed() + u"\""_s, u"(silinmiş)"_s,
                                          txt->text().trimmed()}},
                                        u"şu kayıt"_s),
               vb::Exclamation, u"DİKKAT"_s);
        return false;
    }
    if (s.durum == KazanimBankasi::KayitDurumu::Cakisti) {
        // The box shows the file's name; the officer sees it before saving again.
        const QString ekranda = txt->text().trimmed();
        // The typed text was copied first, because this replaces it and the message shows both
        // names.
        txt->setText(s.ad);
        // Moves the snapshot on to the file's name; otherwise the next save would be measured
        // against the opening name and meet the same conflict.
        m_anlik.sonra(k.plan, false, KazanimBankasi::AdDegeri(m_duzey, m_bilgi.guid, s.ad), k.dosya);
        MsgBox(AyarKaydi::CakismaMesaji({{adi, s.ad, ekranda}}, u"şu kayıt"_s), vb::Exclamation, u"DİKKAT"_s);
        return false;
    }
    if (s.durum != KazanimBankasi::KayitDurumu::Kaydedildi) {
        Genel_Ayarlar::HataGoster(0, s.hata, pencereAdi(m_duzey), true);
        return false;
    }
    // The name comes from the bank's result, not from the box, so the grid shows what the bank
    // reported.
    m_kayitGuid = s.guid;
    m_kayitAd = s.ad;
    return true;
}
