#pragma once

// The SMS send window: shows the queue, sends it in batches on "SMS &Gönder" and follows each
// answer. While a request is out both buttons are disabled and the window refuses to close.

#include "messaging/SmsGonderim.h"

#include <QDialog>
#include <memory>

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

    std::unique_ptr<SmsGonderim::Gonderici> m_gonderici;
    bool m_gonderiyor = false;
};

// Shows the send window modally with the queue; answers true when at least one request of the
// run was accepted. Without a run id one is made.
bool SmsGonderimPenceresiAc(const SpreadModel &kuyruk, int method, const QString &mesajTuru, QWidget *owner,
                            const QString &kayitID = {});
