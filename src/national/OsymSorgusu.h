#pragma once

// The query of one student's official YGS result: the answer parser and the service behind it.
//
// A query sends an identity number and that student's national-exam password and gets one
// answer text back: fields separated by chr(6), field 1 the identity number, field 2 the full
// name, fields 3 to 10 right/wrong counts of the four subjects, 11 to 16 the six scores and 17
// the YGS-1 rank (each "label=value").

#include <QString>

#include <array>
#include <memory>

namespace YgsSonucModule {

// One query's result, one field per pool column it feeds.
struct OsymSonuc
{
    QString Adi, Soyadi;
    qint16 TrkDogru = 0, TrkYanlis = 0;
    float TrkNet = 0;
    qint16 SosDogru = 0, SosYanlis = 0;
    float SosNet = 0;
    qint16 MatDogru = 0, MatYanlis = 0;
    float MatNet = 0;
    qint16 FenDogru = 0, FenYanlis = 0;
    float FenNet = 0;
    std::array<float, 6> YgsPuan{};  // Ygs1Puan .. Ygs6Puan
    std::array<qint32, 6> YgsSira{}; // Ygs1Sira .. Ygs6Sira (only the first is ever fed)
};

// Parses an answer for the identity number tc. False (and a cleared result) unless the answer
// has at least 18 fields and field 1 holds tc.
bool OsymCevabiCoz(const QString &cevap, const QString &tc, OsymSonuc &sonuc);

// The service that answers a query. Never throws.
class NationalResultsQuery
{
public:
    struct Answer
    {
        bool ok = false;
        QString body;   // the answer text when ok
        QString reason; // why not, when !ok (never holds the password)
    };
    virtual ~NationalResultsQuery() = default;
    virtual Answer query(const QString &tc, const QString &password) = 0;
};

// The HTTPS adapter: posts the identity number and password to the address of setting
// [YGS] SorguAdresi of Ayarlar.ini (https, or http to the loopback host only), with verified
// certificates; the response body is the answer.
class HttpsNationalResultsQuery : public NationalResultsQuery
{
public:
    // Where the address is set, as the boxes name it.
    static constexpr QStringView kAdresAyari =
        u"Ayarlar.ini dosyasının [YGS] bölümüne SorguAdresi olarak yazılır ya da burada girilir.";

    explicit HttpsNationalResultsQuery(QString url);
    // The address from Ayarlar.ini (empty when not set).
    static QString configuredUrl();
    // Why an address cannot be used ("" when it can): none set, or not https.
    static QString adresHatasi(const QString &adres);
    // Stores an address the user typed into Ayarlar.ini; false with the reason when it cannot
    // be used or not be written.
    [[nodiscard]] static bool adresiKaydet(const QString &adres, QString *hata);
    Answer query(const QString &tc, const QString &password) override;

private:
    QString m_url;
};

// Why no query can run now ("" when one can): the HTTPS adapter without a usable address.
// A run over many students asks this once before its first query.
QString SorguHazirDegil();

// Replaces the service the queries use (tests); nullptr restores the HTTPS adapter.
void setNationalResultsQuery(std::shared_ptr<NationalResultsQuery> query);

// One query and its parse: true with the result in sonuc, false with sonuc cleared and, when
// asked, the reason (for the log; it never holds the password).
bool OsymSonucGetir(const QString &tc, const QString &password, OsymSonuc &sonuc, QString *reason = nullptr);

} // namespace YgsSonucModule
