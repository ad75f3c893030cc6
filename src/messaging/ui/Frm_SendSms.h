#pragma once

// The SMS send window: shows the queue, sends it in batches on "SMS &Gönder" and follows each
// answer. While a request is out both buttons are disabled and the window refuses to close.
// Rows whose earlier request got no answer ("Bilinmiyor") go out again only when the user
// answers yes to the question a press asks first. Messages that carry an exam's results go only
// while those results stand: asked at the press and again before each request; once they no
// longer do, the run stops and nothing more of the queue goes.

#include "core/ui/SonucDenetimi.h"
#include "messaging/SmsGonderim.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStatusBar;
class SpreadGrid;
class SpreadModel;

// The question a send of results asks before its messages go: Degismedi while the results they
// carry stand; Degisti once they do not, its box shown, led by `basi` (what went and what did
// not); Durduruldu when the officer stopped the check (nothing found of the results: the rest waits
// for the next press). Messages without results ask none.
using SonucSorusu = std::function<Denetim(const QString &basi)>;

class Frm_SendSms : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Frm_SendSms)

public:
    explicit Frm_SendSms(QWidget *parent = nullptr);
    ~Frm_SendSms() override;

    // Takes the queue's rows and the run's settings (SmsGonderimPenceresiAc).
    void Hazirla(const SpreadModel &kuyruk, int method, const QString &mesajTuru, const QString &kayitID);
    // Tells in the status bar how many messages were left out as sent before.
    void setAtlanan(int atlanan);
    // The messages carry results: `soru` is asked at each press and before each request.
    void setSonucSorusu(SonucSorusu soru) { m_sonucSorusu = std::move(soru); }

    int method() const;
    bool gonderiyor() const { return m_gonderiyor; }

    SpreadGrid *vaSpread1 = nullptr;
    QLabel *Lbl_SMSCount = nullptr;
    QLabel *Lbl_SMSGonderilen = nullptr;
    QLabel *Lbl_SMSGonderilemeyen = nullptr;
    QPushButton *Cmd_SendSMS = nullptr;
    QPushButton *Cmd_Exit = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *Frame1 = nullptr;
    QLabel *Frame2 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

public slots:
    void reject() override;
    void Cmd_SendSMS_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void SayaclariGoster();
    void DurumlariBoya();
    // Whether rows marked unknown go too; std::nullopt when the user cancels the press.
    std::optional<bool> BilinmeyenleriSor();
    // Whether the results the messages carry still stand; once they do not, the box has been
    // shown and nothing more of this queue goes. A check the officer stopped answers false too,
    // and the rest of the queue waits for the next press.
    bool SonuclarDuruyor();

    std::unique_ptr<SmsGonderim::Gonderici> m_gonderici;
    bool m_gonderiyor = false;
    SonucSorusu m_sonucSorusu;
    bool m_sonuclarEskidi = false;
};

// Shows the send window modally with the queue; answers true when at least one request of the
// run was accepted. Without a run id one is made. `atlanan`: messages the caller left out of the
// queue as sent before (SmsGonderim::GecmisiUygula), told in the status bar. `sonucSorusu`: the
// messages carry results, asked about as they go (Frm_SendSms::setSonucSorusu).
bool SmsGonderimPenceresiAc(const SpreadModel &kuyruk, int method, const QString &mesajTuru, QWidget *owner,
                            const QString &kayitID = {}, int atlanan = 0,
                            const SonucSorusu &sonucSorusu = {});

// What a composing window does with its fresh queue: refuses an empty queue with a box; asks
// whether the messages the service accepted before go again (SmsGonderim::GecmisiOku: the log of
// every earlier run too), leaving them out unless the user says yes; marks those whose send is
// unknown, which the send window asks about; then opens the send window. Answers
// SmsGonderimPenceresiAc's answer (false when nothing was opened). Messages that carry results
// come with the question their window asked (`sonucSorusu`), which the send window asks again.
bool SmsKuyrugunuGonder(SpreadModel &kuyruk, int method, const QString &mesajTuru, QWidget *owner,
                        const SonucSorusu &sonucSorusu = {});
