#pragma once

// The e-mail windows as a user drives them: an active exam stands by for the cards' results, the
// settings are written to a folder of the test's own, and the cards lie in the program's card
// folder (core/KarneDosyalari), the program folder around it. The window is given the cards'
// results only where a test reads them (sonuclar).

#include "../SahteTransport.h"
#include "ExamFixture.h"

#include "core/DigerSinavlar.h"
#include "messaging/TopluEMail.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class Db;
class Frm_TopluEMail;

// The password the tests' settings hold.
extern const QString kSifre;

class EMailPencereTest : public ActiveExamTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The fake's mails go where the window is (what another desk does meanwhile writes the exam).
    void sahteTransport();
    void ayarlar(const QString &port, bool ssl = false, bool giris = false);
    // A card file in the card folder.
    QString kart(const QString &ad, const QByteArray &icerik);
    static EMailSatiri satir(const QString &ad, const QString &adres, const QString &dosya);
    // Opens the bulk window with the rows; `surucu` drives it before it closes.
    void topluAc(const QList<EMailSatiri> &satirlar, const std::function<void(Frm_TopluEMail &)> &surucu);
    // One student scored, as a run leaves him: the cards' results.
    static void puanlanmisOgrenci(Db &db);
    // The lines of the window's status list.
    static QStringList durumlar(const Frm_TopluEMail &f);
    // The first `n` rows' pictures and ticks, in row order.
    static void satirlariOku(const Frm_TopluEMail &f, int n, QList<int> &resimler, QStringList &isaretler);

    QTemporaryDir m_ayarKlasoru;
    std::shared_ptr<SahteTransportKaydi> kayit = std::make_shared<SahteTransportKaydi>();
    int ayarPenceresi = 0;
    // The results the cards were made from: none unless a test reads an exam's.
    DigerSinavlar::Okuma sonuclar;
};
