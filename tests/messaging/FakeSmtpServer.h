#pragma once

// A stand-in SMTP server on 127.0.0.1 (a free port), run by the test on a thread of its own.
// It offers AUTH PLAIN always (so a client that would log in without TLS shows it), STARTTLS
// when asked to, and records every transaction and every byte received before TLS.

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

class FakeSmtpServer
{
public:
    struct Islem
    {
        QList<QByteArray> komutlar; // every command line, in order
        bool tls = false;           // the transaction ran over TLS
        bool auth = false;          // an AUTH command came
        QByteArray mailFrom;        // "MAIL FROM:<...>" as received
        QList<QByteArray> rcpt;     // "RCPT TO:<...>" lines
        QByteArray veri;            // the message (dot-stuffing undone)
    };
    struct Ayar
    {
        bool starttls = true;
        QByteArray mailYaniti = "250 OK";      // the answer to MAIL FROM
        QByteArray rcptYaniti = "250 OK";      // the answer to RCPT TO
        QByteArray govdeYaniti = "250 Queued"; // the answer to a whole message
        QByteArray sifre;                      // the password a login must carry ("" takes any)
        bool sessiz = false;                   // never greets (a client's time-out runs out)
        // Takes a whole message and never answers it, nor anything after it (a QUIT): holds the
        // connection until the client gives up.
        bool govdedenSonraSessiz = false;
    };

    explicit FakeSmtpServer(const Ayar &ayar);
    FakeSmtpServer()
        : FakeSmtpServer(Ayar{})
    {}
    ~FakeSmtpServer();
    FakeSmtpServer(const FakeSmtpServer &) = delete;
    FakeSmtpServer &operator=(const FakeSmtpServer &) = delete;

    int port() const { return m_port; }
    // Connections taken so far (a silent server's too).
    int kabulEdilen() const { return m_kabulEdilen; }
    // Whole messages taken so far (their last line, the lone dot, received).
    int alinanGovde() const { return m_alinanGovde; }
    // Connections that sent at least one command (each one transaction). Both readers first
    // wait until the connection being served is over: a client may be done before the server
    // has recorded what it received.
    QList<Islem> islemler() const;
    // Everything received in the clear, over every connection.
    QByteArray acikAlinan() const;

    static QString sertifikaKlasoru();

private:
    void calis();
    void baglanti(int soket);
    void bosalmasiniBekle() const;

    Ayar m_ayar;
    int m_dinleyici = -1;
    int m_port = 0;
    std::atomic<bool> m_dur{false};
    std::atomic<int> m_kabulEdilen{0};
    std::atomic<int> m_alinanGovde{0};
    std::atomic<bool> m_hizmette{false}; // set on accept, before the greeting; cleared once recorded
    mutable std::mutex m_kilit;
    QList<Islem> m_islemler;
    QByteArray m_acik;
    std::thread m_is;
};
