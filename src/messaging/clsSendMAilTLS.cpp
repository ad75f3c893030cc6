/*
 * Holds one mail's parts and the server's settings, checks the values as setters receive them, and
 * sends the mail once per recipient through the transport. A value that fails its check leaves a
 * keyed entry on a pending list instead of stopping the caller; Send adds its own checks, and if
 * the list holds anything it reports it all in one SendFailed and sends nothing. A refused sender,
 * server or port also sets a flag, because reporting empties the list and the flag lets the next
 * Send fail again. Connect has to come before the first Send after a stop, since it alone clears
 * the stop.
 */
#include "messaging/clsSendMAilTLS.h"

#include "core/Cp1254.h"
#include "core/RunPacing.h"
#include "messaging/MXSorgu.h"

#include <QFileInfo>
#include <QSettings>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// The recipient setters remove entries under kAdresHatasi; with that as its key, a refused
// sender's entry would vanish as soon as a recipient was set.
const QString kGonderenAnahtari = u"\x01from"_s; // the sender's own entry, same text

// Opens the store afresh for each use; destroying the returned object writes its changes out, so a
// setting does not wait for the sender's own end.
std::unique_ptr<QSettings> depo()
{
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, u"vbSendMail"_s);
    s->beginGroup(u"Settings"_s);
    return s;
}

// Goes through text because kaydet stores text: "587" gives 587, while an empty or non-numeric
// entry gives the default.
int sayi(const QSettings &s, const QString &anahtar, int varsayilan)
{
    bool ok = false;
    const int v = s.value(anahtar, varsayilan).toString().toInt(&ok);
    return ok ? v : varsayilan;
}

// Fits what kaydet writes for a bool, "-1" or "0"; a word such as "true" is no number and so reads
// as false.
bool mantiksal(const QSettings &s, const QString &anahtar)
{
    return sayi(s, anahtar, 0) != 0;
}

// One runner shared by every sender of the program; being a local static, it is made at its first
// use.
clsSendMAilTLS::Bekleyici &bekleyici()
{
    static clsSendMAilTLS::Bekleyici b = RunPacing::turningWhile;
    return b;
}

} // namespace

clsSendMAilTLS::clsSendMAilTLS(QObject *parent)
    : QObject(parent)
    , m_transport(SmtpTransport::olustur())
{
    const auto s = depo();
    m_persistent = sayi(*s, u"PersistentSettings"_s, 0);
    // The values go straight into the members rather than through the setters, so starting up
    // neither looks up the server's name nor writes the store again.
    if (m_persistent != 0) {
        m_from = s->value(u"From"_s).toString();
        m_fromAd = s->value(u"FromDisplayName"_s).toString();
        m_pop3Host = s->value(u"Pop3Host"_s).toString();
        m_smtpHost = s->value(u"RemoteHost"_s).toString();
        m_port = sayi(*s, u"RemotePort"_s, 25);
        m_hostDogrulama = sayi(*s, u"SMTPHostValidation"_s, 3);
        m_adresDogrulama = sayi(*s, u"EmailValidation"_s, 1);
        m_connectTimeout = sayi(*s, u"ConnectTimeout"_s, 40);
        m_messageTimeout = sayi(*s, u"MessageTimeout"_s, 60);
        m_connectRetry = sayi(*s, u"ConnectRetry"_s, 4);
        m_encodeType = sayi(*s, u"EncodeType"_s, 0);
        m_username = s->value(u"Username"_s).toString();
        m_auth = mantiksal(*s, u"UseAuthentication"_s);
        m_popAuth = mantiksal(*s, u"UsePopAuthentication"_s);
        m_maxRecipients = sayi(*s, u"MaxRecipients"_s, 100);
        if (m_port < 1 || m_port > 65535)
            m_port = 25;
        // setFrom saves a sender even when it is refused, so the stored one is judged again here.
        // This must follow the reading of EmailValidation, which decides whether the address rule
        // applies.
        m_gonderenHatali = gonderenReddedilir();
    }
    // A limit of 0 or less would make Send refuse every message that has a recipient.
    if (m_maxRecipients <= 0)
        m_maxRecipients = 100;
}

clsSendMAilTLS::~clsSendMAilTLS() = default;

// A null transport is accepted: Send then makes the standard one.
void clsSendMAilTLS::setTransport(std::unique_ptr<SmtpTransport> transport)
{
    m_transport = std::move(transport);
}

void clsSendMAilTLS::kaydet(const QString &anahtar, const QVariant &deger)
{
    if (m_persistent == 0)
        return;
    QString metin;
    if (deger.typeId() == QMetaType::Bool)
        metin = deger.toBool() ? u"-1"_s : u"0"_s;
    else
        metin = deger.toString();
    depo()->setValue(anahtar, metin);
}

// ---- pending errors ------------------------------------------------------------------------

void clsSendMAilTLS::AddPendingError(const QString &text, const QString &anahtar)
{
    const QString a = anahtar.isEmpty() ? text : anahtar;
    for (const Bekleyen &b : std::as_const(m_bekleyen)) {
        if (b.anahtar.compare(a, Qt::CaseInsensitive) == 0)
            return;
    }
    m_bekleyen.append({a, text});
}

// Stopping at the first match is enough, as AddPendingError never lets two entries share a key.
void clsSendMAilTLS::RemovePendingError(const QString &anahtar)
{
    for (qsizetype i = 0; i < m_bekleyen.size(); ++i) {
        if (m_bekleyen[i].anahtar.compare(anahtar, Qt::CaseInsensitive) == 0) {
            m_bekleyen.removeAt(i);
            return;
        }
    }
}

// Entries with different keys can carry the same text, as a bad sender and a bad recipient may, so
// texts are compared again here.
QStringList clsSendMAilTLS::bekleyenHatalar() const
{
    QStringList metinler;
    for (const Bekleyen &b : m_bekleyen) {
        if (!metinler.contains(b.metin, Qt::CaseInsensitive))
            metinler << b.metin;
    }
    return metinler;
}

void clsSendMAilTLS::FlushPendingErrors()
{
    QString aciklama;
    for (const QString &t : bekleyenHatalar())
        aciklama += t + u"\r\n"_s;
    // Emptied before the signal, so a slot that already sets values for the next message does not
    // lose the errors they raise.
    m_bekleyen.clear();
    m_basarisiz = true;
    emit SendFailed(aciklama);
}

// ---- lists and addresses -------------------------------------------------------------------

QStringList clsSendMAilTLS::temizListe(const QString &v) const
{
    // Splitting an empty text would give one empty entry, which Send would count as a recipient.
    if (v.isEmpty())
        return {};
    QStringList liste = v.split(m_delimiter);
    // Entries left empty stay in the list, so "a;;b" gives three and the display names keep
    // matching their addresses by position.
    for (QString &e : liste) {
        e = e.trimmed();
        e.remove(u"\r\n"_s);
        e.remove(u'\t');
    }
    return liste;
}

bool clsSendMAilTLS::adresleriDene(const QString &v, QString *reddedilen) const
{
    // Any validation value but 1 turns the address rule off. An empty text passes as well; Send
    // finds out whether a recipient is missing.
    if (m_adresDogrulama != 1 || v.isEmpty())
        return true;
    // Entries are tested as they will be stored: without the blanks around them.
    const QStringList liste = v.split(m_delimiter);
    for (const QString &e : liste) {
        if (!MailKurallari::IsValidEmailAddress(e.trimmed())) {
            if (reddedilen)
                *reddedilen = e.trimmed();
            return false;
        }
    }
    return true;
}

QString clsSendMAilTLS::aliciHatasi(const QString &adres)
{
    // The address as a line of the report shows it: a line break or control character it carries
    // shown as a blank.
    QString gosterilen = adres;
    for (QChar &c : gosterilen) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            c = u' ';
    }
    return kAdresHatasi + u" \""_s + gosterilen + u'"';
}

void clsSendMAilTLS::setRecipient(const QString &v)
{
    m_recipient = temizListe(v);
    RemovePendingError(kAdresHatasi);
    // The refusal names the address, so the line of its row says which one.
    QString reddedilen;
    // The list is kept even when an address is refused; the pending entry is what holds the mail
    // back. It goes under the plain kAdresHatasi key so that the next setRecipient can remove it
    // whatever address it names.
    if (!adresleriDene(v, &reddedilen))
        AddPendingError(aliciHatasi(reddedilen), kAdresHatasi);
}

void clsSendMAilTLS::setCcRecipient(const QString &v)
{
    m_cc = temizListe(v);
    RemovePendingError(kAdresHatasi);
    if (!adresleriDene(v))
        AddPendingError(kAdresHatasi);
}

void clsSendMAilTLS::setBccRecipient(const QString &v)
{
    m_bcc = temizListe(v);
    RemovePendingError(kAdresHatasi);
    if (!adresleriDene(v))
        AddPendingError(kAdresHatasi);
}

bool clsSendMAilTLS::gonderenReddedilir() const
{
    // The delimiter is looked for separately because adresleriDene accepts everything when
    // validation is off, and would otherwise pass two valid addresses as one sender.
    return !m_from.isEmpty() && (m_from.contains(m_delimiter) || !adresleriDene(m_from));
}

void clsSendMAilTLS::setFrom(const QString &v)
{
    m_from = v.trimmed();
    kaydet(u"From"_s, m_from);
    RemovePendingError(kGonderenAnahtari);
    // An empty sender is reported by Send; a sender is one address. A refused one keeps every
    // message back until it is set right, as a bad server name or port does.
    m_gonderenHatali = gonderenReddedilir();
    if (m_gonderenHatali)
        AddPendingError(kAdresHatasi, kGonderenAnahtari);
}

void clsSendMAilTLS::setFromDisplayName(const QString &v)
{
    m_fromAd = v.trimmed();
    kaydet(u"FromDisplayName"_s, m_fromAd);
}

// ---- server --------------------------------------------------------------------------------

bool clsSendMAilTLS::hostDene(const QString &v, QString *saklanacak) const
{
    QString h = v;
    h.remove(QChar(0));
    h = h.trimmed();
    *saklanacak = h;
    if (h.isEmpty())
        return true;
    // Only 1, 2 and 3 check anything; 3, the default, needs the name to resolve to an address, and
    // any other value accepts it.
    switch (m_hostDogrulama) {
    case 1: return MailKurallari::IsValidDomain(h);
    case 2: return MailKurallari::Ping(h);
    case 3: return !MailKurallari::GetIPAddress(h).isEmpty();
    default: return true;
    }
}

void clsSendMAilTLS::setSMTPHost(const QString &v)
{
    QString h;
    if (hostDene(v, &h)) {
        kaydet(u"RemoteHost"_s, h);
        RemovePendingError(kSunucuHatasi);
        m_smtpHost = h;
        m_hostHatali = false;
        m_reddedilenSunucu.clear();
    } else {
        // m_smtpHost keeps the last accepted name; m_hostHatali stops Send from quietly using that
        // older server.
        AddPendingError(kSunucuHatasi);
        m_hostHatali = true;
        m_reddedilenSunucu = h;
    }
}

void clsSendMAilTLS::setPOP3Host(const QString &v)
{
    QString h;
    if (hostDene(v, &h)) {
        kaydet(u"Pop3Host"_s, h);
        RemovePendingError(kPop3Hatasi);
        m_pop3Host = h;
    } else {
        AddPendingError(kPop3Hatasi);
    }
}

void clsSendMAilTLS::setSMTPHostValidation(int v)
{
    m_hostDogrulama = v;
    kaydet(u"SMTPHostValidation"_s, v);
    // The name already held was accepted under the former rule, so it is put through the new one.
    if (!m_smtpHost.isEmpty())
        setSMTPHost(m_smtpHost);
}

void clsSendMAilTLS::setSMTPPort(qint64 v)
{
    // The wide parameter lets a number too large for an int be refused rather than cut down. With
    // 70000, m_port keeps its earlier value and the flag makes Send fail.
    if (v < 1 || v > 65535) {
        AddPendingError(kPortHatasi);
        m_portHatali = true;
        m_reddedilenPort = v;
        return;
    }
    m_port = int(v);
    m_portHatali = false;
    kaydet(u"RemotePort"_s, m_port);
    RemovePendingError(kPortHatasi);
}

// ---- plain settings ------------------------------------------------------------------------

void clsSendMAilTLS::setConnectRetry(int v)
{
    // A value outside 1 to 20 is ignored without an error, and the earlier one stays.
    if (v >= 1 && v <= 20) {
        m_connectRetry = v;
        kaydet(u"ConnectRetry"_s, v);
    }
}

void clsSendMAilTLS::setConnectTimeout(int v)
{
    if (v >= 1 && v <= 120) {
        m_connectTimeout = v;
        kaydet(u"ConnectTimeout"_s, v);
    }
}

void clsSendMAilTLS::setMessageTimeout(int v)
{
    // The sign is dropped, so -30 is taken as 30.
    m_messageTimeout = std::abs(v);
    kaydet(u"MessageTimeout"_s, m_messageTimeout);
}

void clsSendMAilTLS::setMaxRecipients(int v)
{
    m_maxRecipients = std::abs(v);
    kaydet(u"MaxRecipients"_s, m_maxRecipients);
}

// Addresses already set are not tested again, so the rule has to be chosen before they are given.
void clsSendMAilTLS::setEmailAddressValidation(int v)
{
    m_adresDogrulama = v;
    kaydet(u"EmailValidation"_s, v);
}

void clsSendMAilTLS::setEncodeType(int v)
{
    m_encodeType = v;
    kaydet(u"EncodeType"_s, v);
}

void clsSendMAilTLS::setPersistentSettings(bool v)
{
    m_persistent = v ? 1 : 0;
    kaydet(u"PersistentSettings"_s, v);
}

void clsSendMAilTLS::setUseAuthentication(bool v)
{
    m_auth = v;
    kaydet(u"UseAuthentication"_s, v);
}

void clsSendMAilTLS::setUsePopAuthentication(bool v)
{
    m_popAuth = v;
    kaydet(u"UsePopAuthentication"_s, v);
}

void clsSendMAilTLS::setUsername(const QString &v)
{
    m_username = v;
    kaydet(u"Username"_s, v);
}

void clsSendMAilTLS::setDelimiter(const QString &v)
{
    // Only the first character counts. Lists already split stay as they are, so the delimiter has
    // to be set before them.
    if (!v.isEmpty())
        m_delimiter = v.left(1);
}

void clsSendMAilTLS::setContentBase(const QString &v)
{
    if (v.isEmpty()) {
        m_contentBase.clear();
        return;
    }
    QString c = v;
    c.replace(u'\\', u'/');
    if (!c.contains(u"http://"_s, Qt::CaseInsensitive))
        c.prepend(u"http://"_s);
    if (!c.endsWith(u'/'))
        c += u'/';
    m_contentBase = c;
}

void clsSendMAilTLS::setPriority(int v)
{
    m_priority = v;
    // Only 1, 3 and 5 have a word; another number leaves the word as it was.
    if (v == 1)
        m_priorityWord = u"High"_s;
    else if (v == 3)
        m_priorityWord = u"Normal"_s;
    else if (v == 5)
        m_priorityWord = u"Low"_s;
}

void clsSendMAilTLS::setMessage(const QString &v)
{
    m_message = MailKurallari::PrepareMessageText(v);
    m_sekizBit = false;
    for (const char c : Cp1254::encode(m_message)) {
        // The cast matters where char is signed: "ü" is 0xFC in code page 1254, which would be
        // negative there and never exceed 126; unsigned it is 252.
        if (static_cast<unsigned char>(c) > 126) {
            m_sekizBit = true;
            break;
        }
    }
}

void clsSendMAilTLS::setAttachment(const QString &v)
{
    m_ekler = v.isEmpty() ? QStringList() : v.split(m_delimiter);
    m_ekAdlari.clear();
    m_ekSatirIci = QList<bool>(m_ekler.size(), false);
    m_ekBoyutu = 0;
    m_ekAdBoyu = 0;
    RemovePendingError(kDosyaHatasi);
    // Names are added in step with m_ekler up to the first missing file, so index i means the same
    // attachment in m_ekAdlari, m_ekler and m_ekSatirIci.
    for (const QString &yol : std::as_const(m_ekler)) {
        const QFileInfo fi(yol);
        if (yol.isEmpty() || !fi.isFile()) {
            AddPendingError(kDosyaHatasi);
            break;
        }
        const QString ad = fi.fileName();
        m_ekAdlari << ad;
        m_ekBoyutu += fi.size();
        m_ekAdBoyu += ad.size();
    }
}

// ---- sending -------------------------------------------------------------------------------

void clsSendMAilTLS::setBekleyici(Bekleyici b)
{
    // An empty function brings the standard runner back.
    bekleyici() = b ? std::move(b) : Bekleyici(RunPacing::turningWhile);
}

bool clsSendMAilTLS::Connect()
{
    // No network is touched here; each exchange is left to the transport in Send.
    m_bagli = true;
    m_dur.temizle();
    return true;
}

void clsSendMAilTLS::Disconnect()
{
    m_bagli = false;
}

// Turns each mention of an attached file inside a tag into a "cid:" reference. In <img
// src="img/a.png"> the name is found at 14 and the opening quote at 9, so everything from 10 to
// the name's end is replaced, giving <img src="cid:a.png">. A second pass over the result changes
// nothing, so a repeated Send does no harm.
void clsSendMAilTLS::LinkInlineImages()
{
    if (!m_asHtml)
        return;
    for (qsizetype i = 0; i < m_ekAdlari.size(); ++i) {
        const QString &ad = m_ekAdlari[i];
        QString &m = m_message;
        qsizetype p = m.indexOf(ad, 0, Qt::CaseInsensitive);
        while (p >= 0) {
            const qsizetype lt = m.lastIndexOf(u'<', p);
            const qsizetype gt = lt >= 0 ? m.indexOf(u'>', lt) : -1;
            qsizetype sonraki = p + ad.size();
            // The first ">" after the last "<" must lie beyond the name; in "<b>a.png" it comes
            // earlier, so the name is plain text and stays.
            if (lt >= 0 && gt >= 0 && lt < p && p < gt) {
                const qsizetype eq = m.lastIndexOf(u'=', p);
                const qsizetype qt = eq >= 0 ? m.indexOf(u'"', eq) : -1;
                // The value starts after its quote, or right after "=" when no quote stands before
                // the name.
                const qsizetype s = (qt >= 0 && qt < p) ? qt + 1 : eq + 1;
                m = m.left(s) + u"cid:"_s + ad + m.mid(p + ad.size());
                m_ekSatirIci[i] = true;
                // Past the inserted "cid:" (4 characters) and the name, in the example 10 + 5 + 4
                // = 19; a search from any earlier would find the same name for ever.
                sonraki = s + ad.size() + 4;
            }
            p = m.indexOf(ad, sonraki, Qt::CaseInsensitive);
        }
    }
}

void clsSendMAilTLS::Send()
{
    m_sonDurdu = false;
    m_sonUlasti = false;
    m_ulasilamadi = false;
    // After a stop, Send raises no signal and leaves the pending errors waiting; sonGonderimDurdu
    // tells the caller what happened.
    if (m_dur.istendi()) {
        m_sonDurdu = true;
        return;
    }
    if (m_from.isEmpty() || m_gonderenHatali)
        AddPendingError(kAdresHatasi, kGonderenAnahtari);
    if (m_asHtml && m_encodeType == 1)
        AddPendingError(kHtmlHatasi);
    const qsizetype n = m_recipient.size() + m_cc.size() + m_bcc.size();
    if (n == 0)
        AddPendingError(kAdresHatasi);
    else if (n > m_maxRecipients)
        AddPendingError(kCokAlici);
    // A bad port or server name keeps every message back until it is set right.
    if (m_portHatali)
        AddPendingError(kPortHatasi);
    if (m_hostHatali)
        AddPendingError(kSunucuHatasi);
    if (!m_recipient.isEmpty())
        m_recipientAd.resize(m_recipient.size());
    if (!m_cc.isEmpty())
        m_ccAd.resize(m_cc.size());
    // These values belong in mail headers, where a line break would end the header and begin
    // another, so the mail is refused rather than the text altered.
    auto satirSonu = [](const QString &t) { return t.contains(u'\r') || t.contains(u'\n'); };
    bool baslikBozuk = satirSonu(m_fromAd) || satirSonu(m_subject);
    for (const QString &ad : std::as_const(m_recipientAd))
        baslikBozuk = baslikBozuk || satirSonu(ad);
    if (baslikBozuk)
        AddPendingError(kSatirSonuHatasi);
    // Looked at only after all the checks, so one SendFailed lists every reason together.
    if (!m_bekleyen.isEmpty()) {
        FlushPendingErrors();
        return;
    }
    // Left until nothing is pending, because it rewrites m_message itself.
    if (!m_ekler.isEmpty())
        LinkInlineImages();
    m_basarisiz = false;

    SmtpSunucu sunucu;
    sunucu.host = m_smtpHost;
    sunucu.port = m_port;
    sunucu.tls = m_tls;
    sunucu.giris = m_auth;
    sunucu.kullanici = m_username;
    sunucu.sifre = m_password;
    sunucu.zamanAsimi = 60;
    if (!m_transport)
        m_transport = SmtpTransport::olustur();
    // The share sent, as the exchange's thread last told it: told on this thread once it is over.
    std::atomic<int> yuzde{-1};
    const auto ilerleme = [&yuzde](int y) { yuzde = y; };
    // The first failure or stop ends the loop: recipients before it have had their mail, those
    // after it get none.
    for (qsizetype i = 0; i < m_recipient.size(); ++i) {
        SmtpMesaji mesaj;
        mesaj.gonderen = m_from;
        mesaj.gonderenAdi = m_fromAd;
        mesaj.alici = m_recipient[i];
        mesaj.aliciAdi = m_recipientAd.value(i);
        mesaj.konu = m_subject;
        mesaj.metin = m_message;
        mesaj.dosyalar = m_ekler;
        emit Status(u"Connecting to Server..."_s);
        SmtpGonderimi sonuc;
        SmtpTransport &transport = *m_transport;
        // The work refers to locals of this loop, so a runner must not return before it is
        // finished. The event loop may turn meanwhile, which is how a call to Durdur gets in and
        // reaches the exchange through m_dur.
        bekleyici()([&] { sonuc = transport.gonder(sunucu, mesaj, ilerleme, &m_dur); });
        // Taking the value also resets it, so the next recipient does not report this one's share.
        if (const int y = yuzde.exchange(-1); y >= 0)
            emit Progress(y);
        // Tested before the failure, so an exchange broken off by the user is not reported as
        // SendFailed.
        if (sonuc.durduruldu) {
            m_sonDurdu = true;
            m_sonUlasti = sonuc.govdeUlasti;
            return;
        }
        if (!sonuc.gitti()) {
            // Both flags are set before FlushPendingErrors, because slots of SendFailed may
            // already ask for them.
            m_ulasilamadi = sonuc.ulasilamadi;
            m_sonUlasti = sonuc.govdeUlasti;
            AddPendingError(sonuc.hata);
            FlushPendingErrors();
            return;
        }
    }
    emit Progress(100);
    emit Status(u"Transmission Complete..."_s);
    // Raised once for the whole list, after the last recipient, not per message.
    emit SendSuccesful();
}

QString clsSendMAilTLS::MXQuery(const QString &IPDomain)
{
    const QString alan = IPDomain.trimmed();
    emit Status(alan.isEmpty() ? u"Performing MX Query"_s : u"Performing MX Query, Domain: "_s + alan);
    const MXSorgu::Sonuc s = MXSorgu::QueryMailExchanger(alan);
    // A failed query is told through Status alone; it leaves no pending error and so does not hold
    // back a later Send.
    if (!s.hata.isEmpty()) {
        emit Status(s.hata);
        return QString();
    }
    return s.sunucu;
}
