#pragma once

// A stand-in SMS web service on 127.0.0.1 (a free port), run by the test itself on a thread of
// its own. It records every request and answers each with the next scripted answer, or with
// the standing one.

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

class FakeSmsServer
{
public:
    struct Istek
    {
        QByteArray satir;                                   // "POST /Service1.asmx HTTP/1.1"
        QList<std::pair<QByteArray, QByteArray>> basliklar; // in the order received
        QByteArray govde;
        QString alan(const QString &oge) const; // text of an element of the body
    };
    struct Yanit
    {
        int durum = 200;
        QByteArray govde;
        bool cevapsiz = false; // the connection is closed without an answer
        int gecikme = 0;       // ms to wait before answering (a client's time-out runs out)
    };

    FakeSmsServer();
    ~FakeSmsServer();
    FakeSmsServer(const FakeSmsServer &) = delete;
    FakeSmsServer &operator=(const FakeSmsServer &) = delete;

    QString adres() const;
    void ekle(const Yanit &yanit);
    void setVarsayilan(const Yanit &yanit);
    QList<Istek> istekler() const;

    // A SOAP answer whose ReceiveSMSResult holds `sonuc`.
    static Yanit soap(const QString &sonuc);
    // The address of a port on 127.0.0.1 where nothing listens.
    static QString kapaliAdres();

private:
    void calis();
    void baglanti(int soket);

    int m_dinleyici = -1;
    int m_port = 0;
    std::atomic<bool> m_dur{false};
    mutable std::mutex m_kilit;
    QList<Yanit> m_sira;
    Yanit m_varsayilan;
    QList<Istek> m_istekler;
    std::thread m_is;
};
