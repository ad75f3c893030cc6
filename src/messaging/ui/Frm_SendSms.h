#pragma once

// The SMS send window: shows the queue, sends it in batches on "SMS &Gönder" and follows each
// answer. While a request is out both buttons are disabled and the window refuses to close.
// Rows whose earlier request got no answer ("Bilinmiyor") go out again only when the user
// answers yes to the question a press asks first.

#include "messaging/SmsGonderim.h"

#include <QDialog>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStatusBar;
class SpreadGrid;
class SpreadModel;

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

    std::unique_ptr<SmsGonderim::Gonderici> m_gonderici;
    bool m_gonderiyor = false;
};

// Shows the send window modally with the queue; answers true when at least one request of the
// run was accepted. Without a run id one is made. `atlanan`: messages the caller left out of the
// queue as sent before (SmsGonderim::GecmisiUygula), told in the status bar.
bool SmsGonderimPenceresiAc(const SpreadModel &kuyruk, int method, const QString &mesajTuru, QWidget *owner,
                            const QString &kayitID = {}, int atlanan = 0);

// What a composing window does with its fresh queue: refuses an empty queue with a box; asks
// whether the messages the service accepted before go again (SmsGonderim::GecmisiOku: the log of
// every earlier run too), leaving them out unless the user says yes; marks those whose send is
// unknown, which the send window asks about; then opens the send window. Answers
// SmsGonderimPenceresiAc's answer (false when nothing was opened).
bool SmsKuyrugunuGonder(SpreadModel &kuyruk, int method, const QString &mesajTuru, QWidget *owner);
