#include "messaging/ui/Frm_TopluEMail.h"

#include "core/Genel_Ayarlar.h"
#include "core/MsgBox.h"
#include "core/RunPacing.h"
#include "core/Shell.h"
#include "core/SpreadModel.h"
#include "core/ui/DuzCubuk.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/RunGate.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SonucDenetimi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/frmIslem.h"
#include "core/ui/WindowHelpers.h"
#include "messaging/clsSendMAilTLS.h"
#include "messaging/ui/Frm_EMailProperties.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
using WindowHelpers::named;

namespace {

enum Sutun { ResimSutunu = 1, SecSutunu = 2, AdSutunu = 3, AdresSutunu = 4, DosyaSutunu = 5, KonuSutunu = 6 };

// The status lines wrap at the list's width, as a list's do. A tree measures a line without its
// column's width, so a long line (a run's closing line, a server's refusal) would stand on one
// line cut short: each line is measured here at the width it is shown in, and once the list's
// width changes the lines shown are measured again.
class DurumSatiri final : public QStyledItemDelegate
{
public:
    explicit DurumSatiri(QTreeWidget *liste)
        : QStyledItemDelegate(liste)
        , m_liste(liste)
    {
        liste->viewport()->installEventFilter(this);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        o.rect = QRect(0, 0, m_liste->viewport()->width(), o.fontMetrics.height());
        return QStyledItemDelegate::sizeHint(o, index);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_liste->viewport() && event->type() == QEvent::Resize
            && static_cast<QResizeEvent *>(event)->oldSize().width()
                   != static_cast<QResizeEvent *>(event)->size().width())
            emit sizeHintChanged(QModelIndex());
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    QTreeWidget *m_liste;
};

} // namespace

Frm_TopluEMail::Frm_TopluEMail(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"Frm_TopluEMail"_s);
    setWindowTitle(u"E-MAİL GÖNDER"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1100, 640);

    poSendMail = new clsSendMAilTLS(this);

    vaSpread1 = named(new SpreadGrid(this), u"vaSpread1"_s);
    vaSpread1->setAccessibleName(u"E-Posta Listesi"_s);
    SpreadModel &g = *vaSpread1->sheet();
    g.SetMaxCols(6);
    g.SetMaxRows(0);
    const QString basliklar[] = {u" "_s,     u"Seç"_s,           u"Öğrenci Adı Soyadı"_s,
                                 u"EMail"_s, u"EMail Dosyası"_s, u"Konu"_s};
    for (int c = 1; c <= 6; ++c) {
        g.SetText(0, c, basliklar[c - 1]);
        if (c != SecSutunu)
            g.SetLock(-1, c, true);
    }
    g.SetCheckCell(-1, SecSutunu);
    g.SetHAlign(-1, ResimSutunu, SpreadModel::HAlign::Center);
    const double genislikler[] = {4, 5, 28, 30, 50, 40};
    for (int c = 1; c <= 6; ++c)
        vaSpread1->SetColWidth(c, genislikler[c - 1]);

    Command3_0 = WindowHelpers::Dugme(this, u"Command3_0"_s, u"Tümü İşaretli"_s);
    Command3_1 = WindowHelpers::Dugme(this, u"Command3_1"_s, u"Tümü İşaretsiz"_s);
    Command2 = WindowHelpers::Dugme(this, u"Command2"_s, u"E-Mail Gönder "_s);
    Cmd_Durdur = WindowHelpers::Dugme(this, u"Cmd_Durdur"_s, u"&Durdur"_s);
    Cmd_Durdur->setEnabled(false);
    // While the cards go, it is the one control that takes a press.
    RunGate::markStop(Cmd_Durdur);
    Cmd_Ayarlar = WindowHelpers::Dugme(this, u"Cmd_Ayarlar"_s, u"E-Mail &Ayarları"_s);
    Command1 = WindowHelpers::Dugme(this, u"Command1"_s, u"Çı&kış (Esc)"_s);

    Frm_Aciklama = named(new QFrame(this), u"Frm_Aciklama"_s);
    Frm_Aciklama->setFrameShape(QFrame::StyledPanel);
    Label1 = named(new QLabel(u"E-Mail Gönderim Durumu"_s, Frm_Aciklama), u"Label1"_s);
    QFont kalin = Label1->font();
    kalin.setBold(true);
    Label1->setFont(kalin);
    Label1->hide();
    auto *Label4 = named(new QLabel(u"Gönderilen E-Mail :"_s, Frm_Aciklama), u"Label4"_s);
    Label2 = named(new QLabel(u"0"_s, Frm_Aciklama), u"Label2"_s);
    auto *Label5 = named(new QLabel(u"Toplam E-Mail :"_s, Frm_Aciklama), u"Label5"_s);
    Label3 = named(new QLabel(u"0"_s, Frm_Aciklama), u"Label3"_s);
    auto *Label6 = named(new QLabel(u"Gönderilemeyen E-Mail :"_s, Frm_Aciklama), u"Label6"_s);
    Lbl_Gonderilemeyen = named(new QLabel(u"0"_s, Frm_Aciklama), u"Lbl_Gonderilemeyen"_s);
    ProgressBar1 = named(new QProgressBar(Frm_Aciklama), u"ProgressBar1"_s);
    ProgressBar1->setAccessibleName(u"Gönderim İlerlemesi"_s);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // It moves at every row tried: drawn as flat rectangles, not through the style's painting
    // threads, which a busy machine makes every row wait for.
    DuzCubuk::uygula(ProgressBar1);
    auto *sayaclar = new QHBoxLayout;
    sayaclar->addWidget(Label4);
    sayaclar->addWidget(Label2);
    sayaclar->addSpacing(40);
    sayaclar->addWidget(Label6);
    sayaclar->addWidget(Lbl_Gonderilemeyen);
    sayaclar->addSpacing(40);
    sayaclar->addWidget(Label5);
    sayaclar->addWidget(Label3);
    sayaclar->addStretch(1);
    auto *cerceve = new QVBoxLayout(Frm_Aciklama);
    cerceve->addWidget(Label1);
    cerceve->addLayout(sayaclar);
    cerceve->addWidget(ProgressBar1);
    // The status panel's room is kept while it is hidden: the window is placed within the screen
    // with it, so showing it at a press moves nothing past the screen's edge.
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Frm_Aciklama)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    Frm_Aciklama->hide();

    // A list view lays every line out again at each line added (a failed run's thousands of lines
    // cost it seconds a line); a tree of one column without branches, scrolled by the line (by the
    // pixel it would measure every line for its scroll bar), measures only the lines it shows.
    Lst_Status = named(new QTreeWidget(this), u"Lst_Status"_s);
    Lst_Status->setAccessibleName(u"Gönderim Durumu"_s);
    Lst_Status->setColumnCount(1);
    WindowHelpers::BasliksizListe(Lst_Status);
    Lst_Status->setRootIsDecorated(false);
    Lst_Status->setItemsExpandable(false);
    Lst_Status->setWordWrap(true);
    Lst_Status->setItemDelegate(new DurumSatiri(Lst_Status));
    Lst_Status->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    Lst_Status->setMaximumHeight(140);
    Lbl_Aciklama =
        named(new QLabel(u"Not: Görmek istediğiniz EMail için satır üzerine çift tıklayınız veya Enter "
                         u"tuşuna basınız."_s,
                         this),
              u"Lbl_Aciklama"_s);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(Command3_0);
    dugmeler->addWidget(Command3_1);
    dugmeler->addStretch(1);
    dugmeler->addWidget(Cmd_Ayarlar);
    dugmeler->addWidget(Command2);
    dugmeler->addWidget(Cmd_Durdur);
    dugmeler->addWidget(Command1);

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(WindowHelpers::Baslik(this, windowTitle()));
    duzen->addWidget(vaSpread1, 1);
    duzen->addWidget(Lbl_Aciklama);
    duzen->addWidget(Frm_Aciklama);
    duzen->addWidget(Lst_Status);
    duzen->addLayout(dugmeler);

    connect(Command3_0, &QPushButton::clicked, this, [this] { Command3_Click(0); });
    connect(Command3_1, &QPushButton::clicked, this, [this] { Command3_Click(1); });
    connect(Command2, &QPushButton::clicked, this, &Frm_TopluEMail::Command2_Click);
    connect(Cmd_Ayarlar, &QPushButton::clicked, this, &Frm_TopluEMail::Cmd_Ayarlar_Click);
    connect(Cmd_Durdur, &QPushButton::clicked, this, &Frm_TopluEMail::Cmd_Durdur_Click);
    connect(Command1, &QPushButton::clicked, this, &Frm_TopluEMail::reject);
    // While the cards go out, the close box stops the sending and closes after it.
    RunGate::closeStops(this, [this] { return m_calisma.running(); });
    connect(vaSpread1, &SpreadGrid::DblClick, this, [this](int row, int) { Goruntule(row); });
    connect(vaSpread1, &SpreadGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers, bool *handled) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            *handled = true;
            Goruntule(vaSpread1->ActiveRow());
        }
    });

    connect(poSendMail, &clsSendMAilTLS::Status, this,
            [this](const QString &durum) { durumEkle(TopluEMail::DurumCevir(durum)); });
    connect(poSendMail, &clsSendMAilTLS::SendFailed, this, [this](const QString &aciklama) {
        QString neden = aciklama;
        while (neden.endsWith(u"\r\n"_s))
            neden.chop(2);
        m_sonHata = TopluEMail::HataCevir(neden);
        // A mail the server took whole and left unanswered did not fail: it may be delivered, and
        // the run names its row as the server's (below).
        if (poSendMail->sonGonderimSunucuyaUlasti())
            return;
        durumEkle(TopluEMail::kHataBasligi + u"\r\n"_s + m_sonHata);
        setResim(m_satir, Gonderilemedi);
        ++m_gonderim.gonderilemeyen;
    });
    // A sent row is unmarked at once, so a second press (or a run stopped after it) leaves it out.
    connect(poSendMail, &clsSendMAilTLS::SendSuccesful, this, [this] {
        setResim(m_satir, Gonderildi);
        vaSpread1->sheet()->SetText(m_satir, SecSutunu, u"0"_s);
        ++m_gonderim.gonderilen;
    });
}

Frm_TopluEMail::~Frm_TopluEMail() = default;

void Frm_TopluEMail::Hazirla(const QList<EMailSatiri> &satirlar, DigerSinavlar::Okuma sonuclar)
{
    m_sonuclar = std::move(sonuclar);
    SpreadModel &g = *vaSpread1->sheet();
    g.SetMaxRows(int(satirlar.size()));
    for (int r = 1; r <= satirlar.size(); ++r) {
        const EMailSatiri &s = satirlar[r - 1];
        g.SetText(r, AdSutunu, s.adSoyad);
        g.SetText(r, AdresSutunu, s.adres);
        g.SetText(r, DosyaSutunu, s.dosya);
        g.SetText(r, KonuSutunu, s.konu);
    }
    EMail_Ayarla(false);
    Command3_Click(0);
    m_gonderim.dur = false;
}

void Frm_TopluEMail::EMail_Ayarla(bool ayarPenceresi)
{
    TopluEMail::GonderimAyarlari a = TopluEMail::ayarlariOku();
    if (ayarPenceresi || !a.tamam()) {
        {
            Frm_EMailProperties ayarlar(this);
            showModal(&ayarlar);
        }
        a = TopluEMail::ayarlariOku();
        if (!a.tamam())
            return; // the sender stays unconfigured: every row fails on its address
    }
    Lst_Status->clear();
    TopluEMail::gondericiyiAyarla(*poSendMail, a);
}

void Frm_TopluEMail::Cmd_Ayarlar_Click()
{
    if (m_calisma.running())
        return;
    EMail_Ayarla(true);
}

void Frm_TopluEMail::Command3_Click(int index)
{
    SpreadModel &g = *vaSpread1->sheet();
    for (int r = 1; r <= g.MaxRows(); ++r)
        g.SetText(r, SecSutunu, index == 0 ? u"1"_s : u"0"_s);
}

int Frm_TopluEMail::resim(int row) const
{
    return vaSpread1->sheet()->GetTag(row, ResimSutunu).toInt();
}

void Frm_TopluEMail::setResim(int row, Resim r)
{
    SpreadModel &g = *vaSpread1->sheet();
    if (row < 1 || row > g.MaxRows())
        return;
    static const QString isaretler[] = {QString(), u"…"_s, u"✗"_s, u"✓"_s, u"?"_s};
    static const QColor renkler[] = {QColor(), QColor(0, 0, 160), QColor(200, 0, 0), QColor(0, 128, 0),
                                     QColor(176, 96, 0)};
    g.SetTag(row, ResimSutunu, int(r));
    g.SetText(row, ResimSutunu, isaretler[r]);
    g.SetForeColor(row, ResimSutunu, renkler[r]);
    g.SetBold(row, ResimSutunu, true);
}

void Frm_TopluEMail::durumEkle(const QString &metin)
{
    m_bekleyenDurum.append(metin);
    if (!m_durumBekletilsin)
        durumlariYaz();
}

void Frm_TopluEMail::durumlariYaz()
{
    if (m_bekleyenDurum.isEmpty())
        return;
    QList<QTreeWidgetItem *> satirlar;
    satirlar.reserve(m_bekleyenDurum.size());
    for (const QString &metin : std::as_const(m_bekleyenDurum))
        satirlar.append(new QTreeWidgetItem(QStringList{metin}));
    m_bekleyenDurum.clear();
    Lst_Status->addTopLevelItems(satirlar);
    Lst_Status->clearSelection();
    Lst_Status->setCurrentItem(nullptr);
    // The scroll to the last line lays the list out: once for every line a whole turn brings, not
    // for each line while a send goes.
    if (std::exchange(m_kaydirilacak, true))
        return;
    RunPacing::atWholeTurn(Lst_Status, [this] {
        m_kaydirilacak = false;
        Lst_Status->scrollToBottom();
    });
}

void Frm_TopluEMail::Command2_Click()
{
    RunGuard::Scope calisma(m_calisma);
    if (!calisma)
        return;
    yeniCalisma();
    // The sender and the server's settings would keep every mail back alike: checked once, before
    // the first, a refusal in one box; nothing goes and no row is marked or counted.
    if (const QString hata = TopluEMail::ayarHatasi(*poSendMail); !hata.isEmpty()) {
        MsgBox(hata, vb::Exclamation, u"DİKKAT"_s);
        return;
    }
    // The cards hold the results as they were when they were made: sent only while the exams
    // still hold them (another program may have changed the key or scored again since). A stop
    // in that check sends nothing and says so.
    const Denetim denetim = HazirlananSonuclarDegismediMi(
        m_sonuclar, u"Sonuç belgeleri"_s,
        u"Hiçbir e-mail gönderilmedi. Lütfen bu pencereyi kapatıp sonuç belgelerini "
        u"yeniden hazırlayınız."_s);
    if (m_gonderim.dur) { // closed while the check stood: nothing goes
        calisma.end();
        reject();
        return;
    }
    if (denetim == Denetim::Durduruldu)
        durumEkle(u"Gönderim durduruldu: hiçbir e-mail gönderilmedi, satırlar işaretli kaldı."_s);
    if (denetim != Denetim::Degismedi)
        return;
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Cmd_Ayarlar->setEnabled(false);
    Cmd_Durdur->setEnabled(true);
    Frm_Aciklama->show();
    const SpreadModel &g = *vaSpread1->sheet();
    for (int r = 1; r <= g.MaxRows(); ++r) {
        if (g.GetText(r, SecSutunu) == u"1"_s)
            ++m_gonderim.toplam;
    }
    ProgressBar1->setRange(0, std::max(1, kalanSatir(1)));
    sayaclariGoster();
    Label1->show();

    EMail_Gonder();
    if (m_gonderim.ulasilamayan > 0 && !m_gonderim.dur)
        MsgBox(u"Gönderim durduruldu: "_s
                   + TopluEMail::sayilar(m_gonderim.gonderilen, m_gonderim.gonderilemeyen, m_gonderim.ulasan,
                                         m_gonderim.ulasilamayan)
                   + u" (satırları işaretli kaldı).\r\n\r\n"_s + m_gonderim.ulasilamamaNedeni,
               vb::Exclamation, u"DİKKAT"_s);

    // The window stays open with the outcome until the user closes it (the cards live until
    // then), so failed rows can be sent again once their cause is mended.
    calisma.end();
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    Cmd_Ayarlar->setEnabled(true);
    Cmd_Durdur->setEnabled(false);
    if (m_gonderim.dur) { // closed while the run was going
        reject();
        return;
    }
    SonucuBildir();
}

void Frm_TopluEMail::SonucuBildir()
{
    if (m_gonderim.toplam == 0) {
        durumEkle(u"İşaretli satır olmadığı için e-mail gönderilmedi."_s);
        return;
    }
    QString metin =
        u"Gönderim bitti: %1 / %2 e-mail gönderildi."_s.arg(m_gonderim.gonderilen).arg(m_gonderim.toplam);
    // A run ended early names the rows that failed before its end too: its figures add up to the
    // rows ticked.
    const QString gonderilemeyen = m_gonderim.gonderilemeyen > 0
                                       ? u", %1 e-mail gönderilemedi"_s.arg(m_gonderim.gonderilemeyen)
                                       : QString();
    // A row the server took whole and left unanswered is counted apart: it may have been delivered.
    const QString ulasan =
        m_gonderim.ulasan > 0
            ? u"; %1 e-mail sunucuya ulaştı, %2, satırı işaretsiz bırakıldı"_s.arg(m_gonderim.ulasan)
                  .arg(m_gonderim.ulasanCevap)
            : QString();
    if (m_gonderim.ulasilamayan > 0)
        metin =
            u"Gönderim durduruldu: %1 / %2 e-mail gönderildi%3%4; mail sunucusuna ulaşılamadığı için kalan "
            u"%5 e-mail gönderilmedi. Gönderilemeyen satırlar işaretli kaldı; sebebini giderip "
            u"\"E-Mail Gönder\" ile yeniden gönderebilirsiniz."_s.arg(m_gonderim.gonderilen)
                .arg(m_gonderim.toplam)
                .arg(gonderilemeyen, ulasan)
                .arg(m_gonderim.ulasilamayan);
    else if (m_gonderim.durdurulan > 0 || (m_gonderim.durdurma && m_gonderim.ulasan > 0)) {
        metin = u"Gönderim durduruldu: %1 / %2 e-mail gönderildi%3%4"_s.arg(m_gonderim.gonderilen)
                    .arg(m_gonderim.toplam)
                    .arg(gonderilemeyen, ulasan);
        if (m_gonderim.durdurulan > 0)
            metin += u"; kalan %1 e-mail gönderilmedi, satırları işaretli kaldı. \"E-Mail Gönder\" ile "
                     u"gönderebilirsiniz."_s.arg(m_gonderim.durdurulan);
        else
            metin += u'.';
    } else if (m_gonderim.gonderilmeyen > 0)
        metin =
            u"Gönderim durduruldu: %1 / %2 e-mail gönderildi%3; sonuç belgelerindeki sonuçlar artık güncel "
            u"olmadığı için kalan %4 e-mail gönderilmedi. Lütfen bu pencereyi kapatıp sonuç belgelerini "
            u"yeniden hazırlayınız."_s.arg(m_gonderim.gonderilen)
                .arg(m_gonderim.toplam)
                .arg(gonderilemeyen)
                .arg(m_gonderim.gonderilmeyen);
    else {
        if (m_gonderim.ulasan > 0) // the last row the server took, silent after it
            metin = u"Gönderim bitti: %1 / %2 e-mail gönderildi%3."_s.arg(m_gonderim.gonderilen)
                        .arg(m_gonderim.toplam)
                        .arg(ulasan);
        if (m_gonderim.gonderilen + m_gonderim.ulasan < m_gonderim.toplam)
            metin +=
                u" Gönderilemeyen satırlar işaretli kaldı; sebebini giderip \"E-Mail Gönder\" ile yeniden "
                "gönderebilirsiniz."_s;
    }
    metin += u" Karne dosyaları pencere kapanınca silinir."_s;
    durumEkle(metin);
}

void Frm_TopluEMail::EMail_Gonder()
{
    std::optional<Genel_Ayarlar::KumSaati> kumSaati(std::in_place);
    TopluEMail::IzDosyasi iz;
    if (!iz.ac()) {
        kumSaati.reset();
        MsgBox(u"\""_s + TopluEMail::IzDosyasi::yol()
                   + u"\" dosyası oluşturulamadığı için E-Mail gönderilmedi."_s,
               vb::Critical, u"DİKKAT"_s);
        return;
    }
    poSendMail->Connect();
    // Every mail's exchange goes to one thread kept for the run.
    const RunPacing::TurningThread exchanges;
    // The rows' lines reach the list at the pace of a progress window, and all of them at the
    // run's end, however it ends.
    m_durumBekletilsin = true;
    const auto satirlar = qScopeGuard([this] {
        m_durumBekletilsin = false;
        durumlariYaz();
    });
    IlerlemeTemposu tempo;
    SpreadModel &g = *vaSpread1->sheet();
    bool ilk = true;
    int r = 1;
    for (; r <= g.MaxRows() && !m_gonderim.durdurma; ++r) {
        if (g.GetText(r, SecSutunu) != u"1"_s)
            continue;
        const QString dosya = g.GetText(r, DosyaSutunu);
        if (dosya.isEmpty())
            continue;
        // A mail takes seconds: another program may change the key or score again meanwhile.
        if (!std::exchange(ilk, false)) {
            kumSaati.reset();
            if (!KartlarGuncel(r))
                break;
            kumSaati.emplace();
        }
        // The stop may be asked while the check stands: then nothing more goes.
        if (m_gonderim.durdurma)
            break;
        m_satir = r;
        setResim(r, Gonderiliyor);
        poSendMail->setRecipient(g.GetText(r, AdresSutunu).trimmed());
        poSendMail->setRecipientDisplayName(g.GetText(r, AdSutunu));
        poSendMail->setSubject(g.GetText(r, KonuSutunu).trimmed());
        poSendMail->setMessage(QString());
        poSendMail->setAttachment(QString());
        poSendMail->setAttachment(dosya.trimmed());
        iz.yaz(poSendMail->Attachment(), dosya);
        // A stop pressed up to now is taken before the mail's connection begins: the exchange's
        // first turn comes only once it is under way.
        RunPacing::wholeTurn();
        if (m_gonderim.durdurma) {
            setResim(r, Resimsiz);
            break;
        }
        // The exchange runs off this thread: the window is drawn (the row's picture too) and the
        // stop taken while it waits. A turn the window takes while the row is still out (a
        // server slow to answer) shows its lines so far.
        m_satirDisarida = true;
        RunPacing::atWholeTurn(Lst_Status, [this] {
            if (m_satirDisarida)
                durumlariYaz();
        });
        poSendMail->Send();
        m_satirDisarida = false;
        const bool durdu = poSendMail->sonGonderimDurdu();
        if (poSendMail->sonGonderimSunucuyaUlasti()) {
            // The server holds the whole mail and had not answered (at the stop, or silent past
            // the time-out): it may deliver it, so the row does not go again unasked.
            setResim(r, SunucuyaUlasti);
            g.SetText(r, SecSutunu, u"0"_s);
            ++m_gonderim.ulasan;
            m_gonderim.ulasanCevap = durdu ? u"cevabı beklenmeden durduruldu"_s : u"cevabı gelmedi"_s;
            durumEkle(u"%1 (%2): sunucuya ulaştı, %3."_s.arg(
                g.GetText(r, AdSutunu), g.GetText(r, AdresSutunu).trimmed(), m_gonderim.ulasanCevap));
            if (!durdu)
                durumEkle(m_sonHata); // what to check, as a failure says it
        } else if (durdu) {
            setResim(r, Resimsiz); // not sent: it stays marked
            break;
        }
        ++m_gonderim.denenen;
        sayaclariGoster();
        if (durdu)
            break;
        if (tempo.gosterilsin(m_gonderim.denenen, m_gonderim.toplam))
            durumlariYaz();
        // Every further mail would wait as long and fail alike: the run stops at the first.
        if (poSendMail->sunucuyaUlasilamadi()) {
            // The row tried is counted failed, or apart when the server took it whole: the rest
            // are those after it.
            m_gonderim.ulasilamayan = kalanSatir(r + 1);
            m_gonderim.ulasilamamaNedeni = m_sonHata;
            break;
        }
    }
    // What a stop left unsent from the row it came at on (a stop in the check has counted it).
    if (m_gonderim.durdurma && m_gonderim.durdurulan == 0 && m_gonderim.gonderilmeyen == 0)
        m_gonderim.durdurulan = kalanSatir(r);
    poSendMail->Disconnect();
    iz.kapat();
}

void Frm_TopluEMail::sayaclariGoster()
{
    Label2->setText(QString::number(m_gonderim.gonderilen));
    Lbl_Gonderilemeyen->setText(QString::number(m_gonderim.gonderilemeyen));
    Label3->setText(QString::number(m_gonderim.toplam));
    ProgressBar1->setValue(std::min(m_gonderim.denenen, ProgressBar1->maximum()));
}

int Frm_TopluEMail::kalanSatir(int row) const
{
    const SpreadModel &g = *vaSpread1->sheet();
    int kalan = 0;
    for (int r = row; r <= g.MaxRows(); ++r)
        kalan += g.GetText(r, SecSutunu) == u"1"_s && !g.GetText(r, DosyaSutunu).isEmpty() ? 1 : 0;
    return kalan;
}

bool Frm_TopluEMail::KartlarGuncel(int row)
{
    const int kalan = kalanSatir(row);
    switch (HazirlananSonuclarDegismediMi(
        m_sonuclar, u"Sonuç belgeleri"_s,
        u"Gönderim durduruldu: "_s
            + TopluEMail::sayilar(m_gonderim.gonderilen, m_gonderim.gonderilemeyen, m_gonderim.ulasan, kalan)
            + u" (satırları işaretli kaldı). Lütfen bu pencereyi kapatıp sonuç belgelerini yeniden "
              u"hazırlayınız."_s)) {
    case Denetim::Degismedi: return true;
    case Denetim::Degisti: m_gonderim.gonderilmeyen = kalan; return false;
    case Denetim::Durduruldu:
        m_gonderim.durdurulan = kalan;
        return false; // the rest stay marked, to be sent again
    }
    return false;
}

void Frm_TopluEMail::Goruntule(int row)
{
    const SpreadModel &g = *vaSpread1->sheet();
    if (row < 1 || row > g.MaxRows())
        return;
    const QString yol = g.GetText(row, DosyaSutunu);
    if (!yol.isEmpty() && QFileInfo(yol).isFile())
        Shell::openDocument(yol);
}

void Frm_TopluEMail::Cmd_Durdur_Click()
{
    if (m_calisma.running())
        gonderimiDurdur();
}

void Frm_TopluEMail::kapanistaDur()
{
    m_gonderim.dur = true;
    gonderimiDurdur();
}

void Frm_TopluEMail::gonderimiDurdur()
{
    poSendMail->Durdur();
    // A check of the results between two mails is a step of the send: it stops with it, now.
    frmIslem::standingStop();
    if (std::exchange(m_gonderim.durdurma, true))
        return;
    Cmd_Durdur->setEnabled(false);
    // Said at once, not at the pace of the run's lines.
    durumEkle(u"Gönderim durduruluyor..."_s);
    durumlariYaz();
}

void Frm_TopluEMail::yeniCalisma()
{
    m_gonderim = {};
    m_bekleyenDurum.clear();
    Lst_Status->clear();
    ProgressBar1->setRange(0, 100);
    sayaclariGoster();
    for (int r = 1; r <= vaSpread1->sheet()->MaxRows(); ++r)
        if (resim(r) != Resimsiz)
            setResim(r, Resimsiz);
}

void Frm_TopluEMail::reject()
{
    if (!m_calisma.mayClose()) {
        kapanistaDur();
        return;
    }
    m_gonderim.dur = true;
    poSendMail->Disconnect();
    poSendMail->Shutdown();
    QDialog::reject();
}

void Frm_TopluEMail::closeEvent(QCloseEvent *event)
{
    if (!m_calisma.mayClose(event)) {
        kapanistaDur();
        return;
    }

    event->ignore();
    reject();
}

void Frm_TopluEMail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TopluEMailGoster(QWidget *owner, const QList<EMailSatiri> &rows, const DigerSinavlar::Okuma &sonuclar)
{
    {
        Frm_TopluEMail pencere(owner);
        pencere.Hazirla(rows, sonuclar);
        showModal(&pencere);
    }
    TopluEMail::kartDosyalariniSil(rows);
}
