/*
 * Takes a prepared SMS queue from its last checks to the end of its sending. SmsKuyrugunuGonder
 * checks the account and the queue, settles what happens to messages accepted earlier, and opens
 * the window through SmsGonderimPenceresiAc. The window copies the queue into its own grid and
 * hands that sheet to a Gonderici, which does the sending and reports back through callbacks that
 * refresh counters, pictures and status. Two flags steer the window: m_gonderiyor holds it open
 * during a run, and m_sonuclarEskidi ends sending from it for good. Hazirla must come before
 * setAtlanan and before the window is shown.
 */
#include "messaging/ui/Frm_SendSms.h"

#include "core/MsgBox.h"
#include "core/SpreadModel.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "messaging/Module_SMSPN.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;
using namespace Module_SMSPN;

namespace {

// Makes one of the three large counters. The size is taken from the label's own font, so a 10
// point font gives 14 points in bold.
QLabel *degerEtiketi(const QString &ad, const QColor &renk, QWidget *parent)
{
    auto *l = new QLabel(u"0"_s, parent);
    l->setObjectName(ad);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, renk);
    l->setPalette(p);
    return l;
}

// Makes a picture label that starts hidden; the send callbacks show it. `parent` must not be null,
// since the icon comes from its style.
QLabel *resim(const QString &ad, QStyle::StandardPixmap simge, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(ad);
    l->setPixmap(parent->style()->standardIcon(simge).pixmap(48, 48));
    l->setAlignment(Qt::AlignCenter);
    l->hide();
    return l;
}

} // namespace

Frm_SendSms::Frm_SendSms(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"Frm_SendSms"_s);
    setWindowTitle(u"SMS Gönder"_s);
    resize(1100, 560);

    vaSpread1 = new SpreadGrid(this);
    vaSpread1->setObjectName(u"vaSpread1"_s);
    vaSpread1->setAccessibleName(u"SMS Listesi"_s);
    vaSpread1->SetOperationMode(SpreadGrid::OperationMode::ReadOnly);
    vaSpread1->SetMaxCols(kSutunSayisi);
    vaSpread1->SetMaxRows(0);

    auto *Label1 = new QLabel(u"Toplam SMS Sayısı"_s, this);
    Label1->setObjectName(u"Label1"_s);
    auto *Label4 = new QLabel(u"İşlenen SMS Sayısı"_s, this);
    Label4->setObjectName(u"Label4"_s);
    auto *Label6 = new QLabel(u"Kalan SMS Sayısı"_s, this);
    Label6->setObjectName(u"Label6"_s);
    Lbl_SMSCount = degerEtiketi(u"Lbl_SMSCount"_s, Qt::blue, this);
    Lbl_SMSGonderilen = degerEtiketi(u"Lbl_SMSGonderilen"_s, QColor(0, 128, 0), this);
    Lbl_SMSGonderilemeyen = degerEtiketi(u"Lbl_SMSGonderilemeyen"_s, Qt::red, this);

    Cmd_SendSMS = new QPushButton(u"SMS &Gönder"_s, this);
    Cmd_SendSMS->setObjectName(u"Cmd_SendSMS"_s);
    Cmd_Exit = new QPushButton(u"Çı&kış"_s, this);
    Cmd_Exit->setObjectName(u"Cmd_Exit"_s);
    // Buttons in a QDialog are auto-default, so Enter could press one of them; with this off,
    // Enter in the list does not start a send.
    Cmd_SendSMS->setAutoDefault(false);
    Cmd_Exit->setAutoDefault(false);

    Picture1 = new QLabel(u"Mesajınız Gönderiliyor\nLütfen Bekleyiniz"_s, this);
    Picture1->setObjectName(u"Picture1"_s);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->hide();
    Frame1 = resim(u"Frame1"_s, QStyle::SP_DialogApplyButton, this);
    Frame2 = resim(u"Frame2"_s, QStyle::SP_MessageBoxCritical, this);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);

    auto *sayaclar = new QGridLayout;
    sayaclar->addWidget(Label1, 0, 0, Qt::AlignCenter);
    sayaclar->addWidget(Label4, 0, 1, Qt::AlignCenter);
    sayaclar->addWidget(Label6, 0, 2, Qt::AlignCenter);
    sayaclar->addWidget(Lbl_SMSCount, 1, 0);
    sayaclar->addWidget(Lbl_SMSGonderilen, 1, 1);
    sayaclar->addWidget(Lbl_SMSGonderilemeyen, 1, 2);

    auto *alt = new QHBoxLayout;
    alt->addLayout(sayaclar, 1);
    alt->addWidget(Picture1);
    alt->addWidget(Frame1);
    alt->addWidget(Frame2);
    alt->addWidget(Cmd_SendSMS);
    alt->addWidget(Cmd_Exit);

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(vaSpread1, 1);
    duzen->addLayout(alt);
    duzen->addWidget(StatusBar1);

    connect(Cmd_SendSMS, &QPushButton::clicked, this, &Frm_SendSms::Cmd_SendSMS_Click);
    // Goes through the overridden reject, so this button, Esc and the close box follow the same
    // rule during a run.
    connect(Cmd_Exit, &QPushButton::clicked, this, &Frm_SendSms::reject);
}

Frm_SendSms::~Frm_SendSms() = default;

// Copies the texts only, header row 0 included, and leaves the caller's queue untouched. From here
// on, the status column of the grid's own sheet is what the window reads.
void Frm_SendSms::Hazirla(const SpreadModel &kuyruk, int method, const QString &mesajTuru,
                          const QString &kayitID)
{
    SpreadModel &k = *vaSpread1->sheet();
    k.SetMaxRows(kuyruk.MaxRows());
    for (int c = 1; c <= kSutunSayisi; ++c)
        k.SetText(0, c, kuyruk.GetText(0, c));
    for (int r = 1; r <= kuyruk.MaxRows(); ++r) {
        for (int c = 1; c <= kSutunSayisi; ++c)
            k.SetText(r, c, kuyruk.GetText(r, c));
    }
    // One width per column, read at c - 1: a new column needs a new width here, or the loop reads
    // past the end of the array.
    const double genislikler[] = {8, 12, 12, 8, 10, 18, 56, 13, 10};
    for (int c = 1; c <= kSutunSayisi; ++c)
        vaSpread1->SetColWidth(c, genislikler[c - 1]);
    // Built once the rows are in place and before SayaclariGoster, which uses it without a null
    // check.
    m_gonderici = std::make_unique<SmsGonderim::Gonderici>(k, method, mesajTuru, kayitID);
    SayaclariGoster();
    if (const int n = m_gonderici->bilinmeyen(); n > 0)
        StatusBar1->showMessage(QString::number(n)
                                + u" mesajın önceki gönderimi bilinmiyor; göndermeden önce sorulacak."_s);
}

void Frm_SendSms::setAtlanan(int atlanan)
{
    if (atlanan <= 0)
        return;
    // showMessage replaces the text on show, so the note Hazirla may have left about unknown rows
    // is read first and put in front: with 2 unknown and 3 left out, both sentences appear.
    const QString onceki = StatusBar1->currentMessage();
    StatusBar1->showMessage((onceki.isEmpty() ? QString() : onceki + u' ') + QString::number(atlanan)
                            + u" mesaj daha önce gönderildiği için kuyruğa alınmadı."_s);
}

int Frm_SendSms::method() const
{
    // Before Hazirla there is no sender, and the answer is 0.
    return m_gonderici ? m_gonderici->method() : 0;
}

void Frm_SendSms::SayaclariGoster()
{
    Lbl_SMSCount->setText(QString::number(m_gonderici->toplam()));
    Lbl_SMSGonderilen->setText(QString::number(m_gonderici->gonderilen()));
    Lbl_SMSGonderilemeyen->setText(QString::number(m_gonderici->kalan()));
    DurumlariBoya();
}

// Goes over every row, not just the unknown ones, so a row that got its answer in a later run
// loses its colour and bold.
void Frm_SendSms::DurumlariBoya()
{
    SpreadModel &k = *vaSpread1->sheet();
    for (int r = 1; r <= k.MaxRows(); ++r) {
        const bool bilinmiyor = k.GetText(r, kDurum) == SmsGonderim::kBilinmiyor;
        k.SetForeColor(r, kDurum, bilinmiyor ? QColor(190, 80, 0) : QColor());
        k.SetBold(r, kDurum, bilinmiyor);
    }
}

// Rows whose earlier request got no answer go out again only when the user says so.
std::optional<bool> Frm_SendSms::BilinmeyenleriSor()
{
    const int n = m_gonderici->bilinmeyen();
    // No question is needed with no unknown rows, and false leaves nothing out then.
    if (n == 0)
        return false;
    // "No" is the default button, so a hasty Enter does not send a message twice.
    const int cevap = MsgBox(QString::number(n)
                                 + u" mesajın önceki gönderiminde SMS servisinin cevabı gelmedi ya da "
                                   u"okunamadı; bu mesajlar alıcılara ulaşmış "
                                   "olabilir (satırları \"Bilinmiyor\" olarak işaretli).\r\n\r\n"
                                   "Evet: bu mesajlar da yeniden gönderilir (alıcılar iki kez alabilir).\r\n"
                                   "Hayır: bu mesajlar gönderilmez, yalnız diğerleri gönderilir.\r\n"
                                   "İptal: hiçbir mesaj gönderilmez."_s,
                             vb::YesNoCancel | vb::Question | vb::DefaultButton2, u"SMS Gönder"_s);
    if (cevap == vb::Yes)
        return true;
    if (cevap == vb::No)
        return false;
    // Whatever is neither yes nor no cancels the whole press.
    return std::nullopt;
}

// Tests the lasting flag first, so a queue once found out of date is refused without a second box.
// Messages that carry no results have no question set and pass at once.
bool Frm_SendSms::SonuclarDuruyor()
{
    if (m_sonuclarEskidi)
        return false;
    if (!m_sonucSorusu)
        return true;
    const int gonderilen = m_gonderici->gonderilen();
    // Leads the question's box and is also the status text after a stopped check. With 12 sent and
    // 8 left it reads "12 SMS gönderildi, kalan 8 SMS gönderilmedi".
    const QString basi =
        gonderilen == 0
            ? u"Hiçbir SMS gönderilmedi."_s
            : u"Gönderim durduruldu: %1 SMS gönderildi, kalan %2 SMS gönderilmedi."_s.arg(gonderilen)
                  .arg(m_gonderici->kalan());
    const Denetim denetim = m_sonucSorusu(basi);
    if (denetim == Denetim::Degismedi)
        return true;
    if (denetim == Denetim::Durduruldu) {
        // Stopped in the check: nothing was found of the results, so the rest may go later.
        StatusBar1->showMessage(basi);
        // m_sonuclarEskidi stays false here, which is what keeps the send button usable for
        // another press.
        return false;
    }
    // The rest of the queue holds the old results: it never goes from this window.
    m_sonuclarEskidi = true;
    Picture1->hide();
    Frame1->hide();
    Frame2->show();
    StatusBar1->showMessage(u"Mesajlardaki sonuçlar artık güncel olmadığı için kalan "_s
                            + QString::number(m_gonderici->kalan()) + u" SMS gönderilmedi."_s);
    return false;
}

void Frm_SendSms::Cmd_SendSMS_Click()
{
    // Covers a press before Hazirla, an empty queue, a press during a run and a queue whose
    // results went old.
    if (!m_gonderici || m_gonderici->toplam() == 0 || m_gonderiyor || m_sonuclarEskidi)
        return;
    if (!SonuclarDuruyor()) {
        Cmd_SendSMS->setEnabled(!m_sonuclarEskidi);
        return;
    }
    // The question above stands for the first request unless a box came between.
    bool sorulmus = m_gonderici->bilinmeyen() == 0;
    // Asked before any control is switched off, so cancelling leaves the window as it was.
    const std::optional<bool> bilinmeyenlerDahil = BilinmeyenleriSor();
    if (!bilinmeyenlerDahil)
        return;
    Frame1->hide();
    Frame2->hide();
    Cmd_SendSMS->setEnabled(false);
    Cmd_Exit->setEnabled(false);
    // Disabling the exit button does not cover Esc or the close box; reject and closeEvent read
    // this flag for them. It has to be set before Gonder starts.
    m_gonderiyor = true;

    // `devam` holds a reference to the local `sorulmus`, so these callbacks are valid only while
    // this method runs, that is, during the Gonder call below.
    SmsGonderim::Gonderici::Gozlemci g;
    g.istekBasladi = [this] {
        Frame1->hide();
        Frame2->hide();
        Picture1->show();
        // repaint draws at once; update would wait for the event loop, and the notice might not
        // show before the request goes out.
        repaint();
    };
    g.cevap = [this](bool kabul, const QString &durum) {
        Picture1->hide();
        (kabul ? Frame1 : Frame2)->show();
        StatusBar1->showMessage(durum);
        SayaclariGoster();
        repaint();
    };
    g.kaydedildi = [this] {
        SayaclariGoster();
        // Searches from the bottom for the last row with status "1" and brings it into view. If
        // rows 1 to 50 have it, the answer is 50, which is index 49 in the zero-based model. 0
        // means there is none, and the list stays where it is.
        const int son = [&] {
            for (int r = vaSpread1->MaxRows(); r >= 1; --r) {
                if (vaSpread1->sheet()->GetText(r, kDurum) == u"1")
                    return r;
            }
            return 0;
        }();
        if (son > 0) {
            vaSpread1->SetActiveCell(son, 1);
            vaSpread1->scrollTo(vaSpread1->model()->index(son - 1, 0));
        }
    };
    // With no unknown rows, the check made at the press serves the first request and only later
    // ones ask again. If the unknown-rows box was shown, `sorulmus` is false and even the first
    // request asks, since the results may have changed while the box stood open.
    g.devam = [this, &sorulmus] {
        if (std::exchange(sorulmus, false))
            return true;
        return SonuclarDuruyor();
    };
    const bool tamam = m_gonderici->Gonder(g, *bilinmeyenlerDahil);
    // Marks the rows once more, so statuses written after the last callback are coloured too.
    DurumlariBoya();
    m_gonderiyor = false;
    Picture1->hide();
    Cmd_Exit->setEnabled(true);
    // A finished run cannot be sent twice; a stopped one sends its unsent rows on the next press,
    // unless their results went old.
    Cmd_SendSMS->setEnabled(!tamam && !m_sonuclarEskidi);
}

void Frm_SendSms::reject()
{
    if (m_gonderiyor)
        return;
    QDialog::reject();
}

void Frm_SendSms::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open; QDialog::closeEvent would otherwise lead to
    // reject.
    if (m_gonderiyor) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool SmsGonderimPenceresiAc(const SpreadModel &kuyruk, int method, const QString &mesajTuru, QWidget *owner,
                            const QString &kayitID, int atlanan, const SonucSorusu &sonucSorusu)
{
    // Cleared first, so a send accepted in an earlier window is not reported as this one's.
    gSmsGonderildi = false;
    auto *pencere = new Frm_SendSms(owner);
    // The window is deleted by hand below; deletion on close as well would free it twice.
    pencere->setAttribute(Qt::WA_DeleteOnClose, false);
    pencere->Hazirla(kuyruk, method, mesajTuru, kayitID.isEmpty() ? YeniKayitID() : kayitID);
    pencere->setAtlanan(atlanan);
    pencere->setSonucSorusu(sonucSorusu);
    showModal(pencere);
    // The flag is a global, so it can still be read after the window is gone. Without this delete
    // the window would live as long as its owner.
    delete pencere;
    return gSmsGonderildi;
}

namespace {

// Messages the service accepted before go again only when the user says so; std::nullopt when
// the user sends nothing.
std::optional<bool> GonderilmisleriSor(int gonderilmis, int toplam)
{
    const QString sayi = QString::number(gonderilmis);
    // When all were sent before, leaving them out would empty the queue, so there are only two
    // choices and "No" sends nothing. With 5 of 5 this box appears; with 2 of 5 the three-way one
    // below does.
    if (gonderilmis == toplam) {
        const int cevap =
            MsgBox(u"Seçili öğrencilerin bu mesajları aynı numaralara daha önce gönderildi ("_s + sayi
                       + u" mesaj).\r\nYeniden gönderilsin mi? (Alıcılar ikinci kez alır.)"_s,
                   vb::YesNo | vb::Question | vb::DefaultButton2, u"Dikkat !"_s);
        return cevap == vb::Yes ? std::optional<bool>(true) : std::nullopt;
    }
    const int cevap = MsgBox(sayi
                                 + u" mesaj aynı numaralara daha önce gönderildi.\r\n\r\n"
                                   "Evet: bu mesajlar da yeniden gönderilir (alıcılar ikinci kez alır).\r\n"
                                   "Hayır: bu mesajlar gönderilmez, yalnız diğerleri gönderilir.\r\n"
                                   "İptal: hiçbir mesaj gönderilmez."_s,
                             vb::YesNoCancel | vb::Question | vb::DefaultButton2, u"Dikkat !"_s);
    if (cevap == vb::Cancel)
        return std::nullopt;
    // true sends the earlier ones again, false leaves them out and lets the rest go.
    return cevap == vb::Yes;
}

} // namespace

// The checks run before the log is read, and the user is asked before the queue is changed: a
// cancel returns with `kuyruk` as it came. After that GecmisiUygula may take rows out of the
// caller's queue.
bool SmsKuyrugunuGonder(SpreadModel &kuyruk, int method, const QString &mesajTuru, QWidget *owner,
                        const SonucSorusu &sonucSorusu)
{
    if (const QString eksik = SmsGonderim::HesapEksigi(); !eksik.isEmpty()) {
        MsgBox(eksik, vb::Critical, u"Dikkat !"_s);
        return false;
    }
    if (kuyruk.MaxRows() < 1) {
        MsgBox(u"Seçili uygun öğrenci bulunamadı.\r\nLütfen öğrenci işaretleyiniz veya GSM numaralarını "
               "kontrol ediniz."_s,
               vb::Critical, u"Dikkat !"_s);
        return false;
    }
    const SmsGonderim::Gecmis gecmis = SmsGonderim::GecmisiOku(kuyruk);
    bool yeniden = false;
    if (!gecmis.kabul.isEmpty()) {
        const std::optional<bool> cevap = GonderilmisleriSor(int(gecmis.kabul.size()), kuyruk.MaxRows());
        if (!cevap)
            return false;
        yeniden = *cevap;
    }
    // Runs even when nothing was accepted before, because it also marks the rows whose send is
    // unknown. With 20 rows, 5 of them accepted earlier and the answer "No", 15 stay in the queue
    // and `atlanan` is 5.
    const int atlanan = SmsGonderim::GecmisiUygula(kuyruk, gecmis, yeniden);
    return SmsGonderimPenceresiAc(kuyruk, method, mesajTuru, owner, {}, atlanan, sonucSorusu);
}
