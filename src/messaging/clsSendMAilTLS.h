#pragma once

// The mail sender: holds the settings of an SMTP connection and the parts of one message,
// checks each value as it is set and sends one message per recipient through an
// SmtpTransport. A value that fails its check does not stop the caller: its message waits on
// a pending-error list and makes the next Send fail with it (SendFailed). A bad port or server
// name keeps failing every Send until it is set right. Events are signals, delivered before
// the raising call goes on.
//
// A message's exchange runs on a thread of its own (the run's, where the caller keeps one for it:
// RunPacing::TurningThread) while the caller's thread turns its event loop
// (RunPacing::turningWhile; `setBekleyici` replaces that in tests), so its windows stay drawn and
// answer a screen reader, and its stop (Durdur) breaks the exchange under way off.
//
// With PersistentSettings on, the settings marked "saved" are kept in the per-user store
// "vbSendMail", group "Settings"; the password never is.

#include "messaging/MailKurallari.h"
#include "messaging/SmtpTransport.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class clsSendMAilTLS : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(clsSendMAilTLS)

public:
    static inline const QString kAdresHatasi = QStringLiteral("Hatalı E-Posta Adresi !!");
    static inline const QString kDosyaHatasi = QStringLiteral("EPosta'ya eklenecek dosya bulunamadı.");
    static inline const QString kSunucuHatasi = QStringLiteral("Mail Server Adını Hatalı Tanımladınız.");
    static inline const QString kPop3Hatasi = QStringLiteral("POP3 Server Adını Hatalı Tanımladınız.");
    static inline const QString kPortHatasi = QStringLiteral("Mail Server Portu Hatalıdır. (465,587,25,...)");
    static inline const QString kHtmlHatasi = QStringLiteral("Sending HTML requires MIME encoding");
    static inline const QString kCokAlici = QStringLiteral("Çok Fazla Kullanıcıya EMail Gönderiliyor.");
    static inline const QString kSatirSonuHatasi =
        QStringLiteral("Konu veya ad bilgisi satır sonu içerdiği için E-Mail gönderilmedi.");

    explicit clsSendMAilTLS(QObject *parent = nullptr);
    ~clsSendMAilTLS() override;

    // The transport the messages leave through (SmtpTransport::olustur() until set).
    void setTransport(std::unique_ptr<SmtpTransport> transport);

    bool AsHTML() const { return m_asHtml; }
    void setAsHTML(bool v) { m_asHtml = v; }
    QString Attachment() const { return m_ekler.join(m_delimiter); }
    void setAttachment(const QString &v);
    QString BccRecipient() const { return m_bcc.join(m_delimiter); }
    void setBccRecipient(const QString &v);
    QString CcDisplayName() const { return m_ccAd.join(m_delimiter); }
    void setCcDisplayName(const QString &v) { m_ccAd = temizListe(v); }
    QString CcRecipient() const { return m_cc.join(m_delimiter); }
    void setCcRecipient(const QString &v);
    int ConnectRetry() const { return m_connectRetry; }
    void setConnectRetry(int v);
    int ConnectTimeout() const { return m_connectTimeout; }
    void setConnectTimeout(int v);
    QString ContentBase() const { return m_contentBase; }
    void setContentBase(const QString &v);
    QString Delimiter() const { return m_delimiter; }
    void setDelimiter(const QString &v);
    int EmailAddressValidation() const { return m_adresDogrulama; }
    void setEmailAddressValidation(int v);
    int EncodeType() const { return m_encodeType; }
    void setEncodeType(int v);
    QString from() const { return m_from; }
    void setFrom(const QString &v);
    QString FromDisplayName() const { return m_fromAd; }
    void setFromDisplayName(const QString &v);
    int MaxRecipients() const { return m_maxRecipients; }
    void setMaxRecipients(int v);
    QString Message() const { return m_message; }
    void setMessage(const QString &v);
    bool sekizBit() const { return m_sekizBit; }
    int MessageTimeout() const { return m_messageTimeout; }
    void setMessageTimeout(int v);
    QString Password() const { return m_password; }
    void setPassword(const QString &v) { m_password = v; }
    bool PersistentSettings() const { return m_persistent != 0; }
    void setPersistentSettings(bool v);
    int Priority() const { return m_priority; }
    QString PriorityWord() const { return m_priorityWord; }
    void setPriority(int v);
    bool Receipt() const { return m_receipt; }
    void setReceipt(bool v) { m_receipt = v; }
    QString Recipient() const { return m_recipient.join(m_delimiter); }
    void setRecipient(const QString &v);
    QString RecipientDisplayName() const { return m_recipientAd.join(m_delimiter); }
    void setRecipientDisplayName(const QString &v) { m_recipientAd = temizListe(v); }
    QString ReplyToAddress() const { return m_replyTo; }
    void setReplyToAddress(const QString &v) { m_replyTo = v.trimmed(); }
    QString POP3Host() const { return m_pop3Host; }
    void setPOP3Host(const QString &v);
    QString SMTPHost() const { return m_smtpHost; }
    void setSMTPHost(const QString &v);
    int SMTPHostValidation() const { return m_hostDogrulama; }
    void setSMTPHostValidation(int v);
    int SMTPPort() const { return m_port; }
    void setSMTPPort(qint64 v);
    QString Subject() const { return m_subject; }
    void setSubject(const QString &v) { m_subject = v; }
    bool UseSSL_TLS() const { return m_tls; }
    void setUseSSL_TLS(bool v) { m_tls = v; }
    bool UseAuthentication() const { return m_auth; }
    void setUseAuthentication(bool v);
    bool UsePopAuthentication() const { return m_popAuth; }
    void setUsePopAuthentication(bool v);
    QString Username() const { return m_username; }
    void setUsername(const QString &v);

    // Connect begins a run: its stop is cleared.
    bool Connect();
    void Disconnect();
    void Shutdown() {}
    void Send();

    // Stops the run: the exchange under way ends at once in whatever phase it waits (its
    // connection cut, SmtpDurdurma), nothing more goes, and every further Send returns at once,
    // until the next Connect. Called from a turn of the event loop that Send gives.
    void Durdur() { m_dur.durdur(); }
    bool durduruldu() const { return m_dur.istendi(); }
    // How the last Send ended besides its signals: broken off at the stop (neither SendSuccesful
    // nor SendFailed came), or failed because the server could not be reached or did not answer
    // in time (SendFailed came with the reason; every further message would fail alike).
    bool sonGonderimDurdu() const { return m_sonDurdu; }
    bool sunucuyaUlasilamadi() const { return m_ulasilamadi; }
    // The last Send ended after the whole message had gone to the server, before its answer:
    // broken off at the stop, or failed as the server stood silent past the time-out (SendFailed
    // came, before which this is already told). The server may hold the message.
    bool sonGonderimSunucuyaUlasti() const { return m_sonUlasti; }

    // Runs a message's exchange; the standard one runs it on a thread of its own while this
    // thread's event loop turns (RunPacing::turningWhile). Tests may call straight through.
    using Bekleyici = std::function<void(const std::function<void()> &)>;
    static void setBekleyici(Bekleyici bekleyici);

    QString GetContentType(const QString &strFile, const QString &strDefault) const
    {
        return MailKurallari::GetContentType(strFile, strDefault);
    }
    QString GetIPAddress(const QString &sHostName) const { return MailKurallari::GetIPAddress(sHostName); }
    QString GetIPHost() const { return MailKurallari::GetIPHost(); }
    bool IsValidEmailAddress(const QString &a) const { return MailKurallari::IsValidEmailAddress(a); }
    bool Ping(const QString &address, MailKurallari::PingSonucu *sonuc = nullptr) const
    {
        return MailKurallari::Ping(address, sonuc);
    }
    QString DecodeBase64String(const QString &s) const { return MailKurallari::DecodeBase64String(s); }
    // The preferred mail exchanger of a domain; a failure is told through Status and gives "".
    QString MXQuery(const QString &IPDomain);

    // The texts waiting for the next Send, in order (each text once).
    QStringList bekleyenHatalar() const;
    // The connection's settings as they were set and checked, each of which keeps every message
    // back until it is set right: the sender missing or refused (the address rule; one address),
    // the server's name refused (with the name given), the port refused (with the number given).
    bool gonderenHatali() const { return m_from.isEmpty() || m_gonderenHatali; }
    bool sunucuHatali() const { return m_hostHatali; }
    QString reddedilenSunucu() const { return m_reddedilenSunucu; }
    bool portHatali() const { return m_portHatali; }
    qint64 reddedilenPort() const { return m_reddedilenPort; }
    // The refusal of a recipient's address, naming it: kAdresHatasi and the address in quotes.
    static QString aliciHatasi(const QString &adres);
    bool baglandi() const { return m_bagli; }

signals:
    void SendSuccesful();
    void SendFailed(const QString &Explanation);
    void Status(const QString &Status);
    void Progress(int PercentComplete);

private:
    struct Bekleyen
    {
        QString anahtar;
        QString metin;
    };
    QStringList temizListe(const QString &v) const;
    // Whether every entry of the list passes the address rule; the first refused one in
    // `reddedilen`.
    bool adresleriDene(const QString &v, QString *reddedilen = nullptr) const;
    // The sender given is refused: more than one address, or one the address rule refuses.
    bool gonderenReddedilir() const;
    bool hostDene(const QString &v, QString *saklanacak) const;
    void AddPendingError(const QString &text, const QString &anahtar = {});
    void RemovePendingError(const QString &anahtar);
    void FlushPendingErrors();
    void kaydet(const QString &anahtar, const QVariant &deger);
    void LinkInlineImages();

    std::unique_ptr<SmtpTransport> m_transport;
    QList<Bekleyen> m_bekleyen;
    bool m_portHatali = false;
    bool m_hostHatali = false;
    bool m_gonderenHatali = false;
    QString m_reddedilenSunucu;
    qint64 m_reddedilenPort = 0;
    bool m_bagli = false;
    bool m_basarisiz = false;
    SmtpDurdurma m_dur;
    bool m_sonDurdu = false;
    bool m_sonUlasti = false;
    bool m_ulasilamadi = false;

    QString m_from, m_fromAd, m_replyTo;
    QStringList m_recipient, m_recipientAd, m_cc, m_ccAd, m_bcc;
    QString m_subject, m_message;
    bool m_sekizBit = false;
    bool m_asHtml = false;
    QString m_contentBase;
    int m_encodeType = 0;
    int m_priority = 3;
    QString m_priorityWord;
    bool m_receipt = false;
    QStringList m_ekler;
    QStringList m_ekAdlari;
    QList<bool> m_ekSatirIci;
    qint64 m_ekBoyutu = 0;
    qint64 m_ekAdBoyu = 0;
    QString m_smtpHost, m_pop3Host;
    int m_port = 25;
    bool m_tls = false, m_auth = false, m_popAuth = false;
    QString m_username, m_password;
    int m_hostDogrulama = 3;
    int m_adresDogrulama = 1;
    int m_maxRecipients = 100;
    int m_connectTimeout = 40;
    int m_connectRetry = 4;
    int m_messageTimeout = 60;
    QString m_delimiter = QStringLiteral(";");
    int m_persistent = 0;
};
