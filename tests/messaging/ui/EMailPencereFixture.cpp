/*
 * Sets up and takes down what the e-mail window tests share, and gives them helpers to build
 * cards, rows and settings, open the bulk window and read it back. topluAc is the centre: it
 * installs a handler that gets the dialog in place of a user, so opening the window runs the
 * test's driver on the live object and then returns. Mails sent through the fake transport land in
 * kayit, other dialogs are counted in ayarPenceresi, and the window gets sonuclar as it stands
 * when topluAc is called. A test that wants the fake transport or saved settings therefore calls
 * sahteTransport and ayarlar before topluAc.
 */
#include "EMailPencereFixture.h"

#include "core/Db.h"
#include "core/FreedElsewhere.h"
#include "core/KarneDosyalari.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "messaging/EMailAyarlari.h"
#include "messaging/clsSendMAilTLS.h"
#include "messaging/ui/Frm_TopluEMail.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

const QString kSifre = u"Pa55-gizli!"_s;

void EMailPencereTest::SetUp()
{
    ActiveExamTest::SetUp();
    ASSERT_TRUE(m_ayarKlasoru.isValid());
    // setPath reaches only QSettings objects made after it, so it comes before a test opens a
    // window.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_ayarKlasoru.path());
}

void EMailPencereTest::TearDown()
{
    // The hooks outlive the test object, and topluAc's handler refers to locals that are gone by
    // now, so none may be left for the next test.
    setModalHandler({});
    SmtpTransport::setFabrika({});
    clsSendMAilTLS::setBekleyici({});
    SmtpTransport::setCaDosyasi(QString());
    // The cards a closed window let go of are deleted before the program folder goes.
    FreedElsewhere::waitForAll();
    ActiveExamTest::TearDown();
}

void EMailPencereTest::sahteTransport()
{
    // The lambda holds its own share of kayit, and each transport it makes writes to that one
    // record.
    SmtpTransport::setFabrika([k = kayit] { return std::make_unique<SahteTransport>(k); });
    clsSendMAilTLS::setBekleyici([](const std::function<void()> &gonder) { gonder(); });
}

void EMailPencereTest::ayarlar(const QString &port, bool ssl, bool giris)
{
    EMailAyarlari::Ayarlar a;
    a.smtp = u"127.0.0.1"_s;
    a.port = port;
    a.adSoyad = u"Deneme Dershanesi"_s;
    a.eMail = u"okul@example.com"_s;
    if (giris) {
        a.kullanici = u"okul"_s;
        a.sifre = kSifre;
    }
    a.ssl = ssl;
    ASSERT_EQ(EMailAyarlari::yaz(a), QString());
}

QString EMailPencereTest::kart(const QString &ad, const QByteArray &icerik)
{
    // A card of the same name a closed window handed off may still be being deleted.
    FreedElsewhere::waitForAll();
    QDir().mkpath(KarneDosyalari::klasor());
    const QString yol = QDir(KarneDosyalari::klasor()).filePath(ad);
    QFile f(yol);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
    return yol;
}

EMailSatiri EMailPencereTest::satir(const QString &ad, const QString &adres, const QString &dosya)
{
    return {ad, adres, dosya, ad + u"'in YGS Sınav Sonucu"_s};
}

void EMailPencereTest::topluAc(const QList<EMailSatiri> &satirlar,
                               const std::function<void(Frm_TopluEMail &)> &surucu)
{
    setModalHandler([&](QDialog *d) {
        if (auto *f = qobject_cast<Frm_TopluEMail *>(d)) {
            surucu(*f);
            return int(QDialog::Accepted);
        }
        ++ayarPenceresi;
        return int(QDialog::Rejected);
    });
    TopluEMailGoster(nullptr, satirlar, sonuclar);
}

void EMailPencereTest::puanlanmisOgrenci(Db &db)
{
    ASSERT_TRUE(db.exec(u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube) VALUES (1, 1, "
                        u"'Ayşe', 'Örnek', '10', 'A')"_s));
    // Read before the next insert, which would put its own row id in its place.
    const qint64 ayse = db.lastInsertId();
    ASSERT_TRUE(
        db.exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Yanlis, Bos, Net) VALUES (?, 1, 10, "
                u"0, 30, 10)"_s,
                {ayse}));
    ASSERT_TRUE(db.exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 300)"_s, {ayse}));
}

QStringList EMailPencereTest::durumlar(const Frm_TopluEMail &f)
{
    QStringList l;
    const QAbstractItemModel *m = f.Lst_Status->model();
    for (int i = 0; i < m->rowCount(); ++i)
        l << m->index(i, 0).data().toString();
    return l;
}

void EMailPencereTest::satirlariOku(const Frm_TopluEMail &f, int n, QList<int> &resimler,
                                    QStringList &isaretler)
{
    for (int r = 1; r <= n; ++r) {
        resimler << f.resim(r);
        isaretler << f.vaSpread1->sheet()->GetText(r, 2);
    }
}
