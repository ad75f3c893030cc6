/*
 * Sends the queue in packets and keeps track of what went out, so that no message is repeated
 * unasked. Gonderici::Gonder takes the packets from Paketler and PaketGonder posts them, marks the
 * rows in kDurum, enters them in the book of this run and writes the log through SMSSession_Kayit.
 * GecmisiOku later compares a new queue with book and log, and GecmisiUygula marks or removes the
 * matching rows; this belongs before the sending. Rows, book and log share the same two marks:
 * accepted and unknown.
 */
#include "messaging/SmsGonderim.h"

#include "core/Clock.h"
#include "core/DAOModule.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/RunPacing.h"
#include "core/SpreadModel.h"
#include "messaging/Module_SMSPN.h"
#include "messaging/SMSWebService.h"

#include <QCoreApplication>
#include <algorithm>
#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace Module_SMSPN;

namespace SmsGonderim {

namespace {

// Holds the function that runs a request while the caller waits. It must not return before the job
// has ended, because the job writes into local variables of PaketGonder, which reads them right
// afterwards.
Gonderici::Bekleyici &bekleyici()
{
    static Gonderici::Bekleyici b = RunPacing::turningWhile;
    return b;
}

bool gonderildi(const SpreadModel &kuyruk, int row)
{
    return kuyruk.GetText(row, kDurum) == u"1";
}

bool bilinmiyor(const SpreadModel &kuyruk, int row)
{
    return kuyruk.GetText(row, kDurum) == kBilinmiyor;
}

// A row marked "1" stays out in either case; bilinmeyenlerDahil brings back just the unknown ones.
bool gonderilecek(const SpreadModel &kuyruk, int row, bool bilinmeyenlerDahil)
{
    return !gonderildi(kuyruk, row) && (bilinmeyenlerDahil || !bilinmiyor(kuyruk, row));
}

// SMSDetay keeps a message's first 249 characters.
constexpr int kLogMesajUzunlugu = 249;

// What this run of the program sent, by number and text: the part of the send book that a log
// which could not be written would otherwise lose.
QHash<QString, PaketSonucu> &defter()
{
    static QHash<QString, PaketSonucu> d;
    return d;
}

// A message by number and text, the text as far as the log keeps it.
QString defterAnahtari(const QString &telefon, const QString &mesaj)
{
    // The 0x1F keeps number and text apart. The cut at 249 makes a key from the queue equal to one
    // read back from the log; parts made by SmsParcala are shorter, so their " k/n" mark stays
    // inside the key.
    return telefon + QChar(0x1F) + mesaj.left(kLogMesajUzunlugu);
}

QString defterAnahtari(const SpreadModel &kuyruk, int row)
{
    return defterAnahtari(kuyruk.GetText(row, kGsm), kuyruk.GetText(row, kMesaj));
}

// Logs written before the log kept the time hold a 10-character date column.
void logTarihiniGenislet(Db *db)
{
    constexpr int kGenislik = 19; // yyyy-MM-dd hh:mm:ss
    // Altered only when the column exists and is too narrow, so a table that already fits is left
    // alone.
    if (DAOModule::AlanVarmi(db, u"SMSLog"_s, u"Tarih"_s)
        && !DAOModule::AlanBoyutuUygunmu(db, u"SMSLog"_s, u"Tarih"_s, kGenislik))
        DAOModule::AlanTipiDegistir(db, u"SMSLog"_s, u"Tarih"_s, DAOModule::dbText, kGenislik, true);
}

} // namespace

int PaketBoyu()
{
    // At least 1, because Paketler steps through the rows by this size and a step of 0 would never
    // end.
    return std::clamp(gSmsPaket, 1, 16383);
}

QString MethodAdi(int method)
{
    switch (method) {
    case 1: return u"SEND"_s;
    case 3: return u"MULTIPLE"_s;
    case 5: return u"DISTRIBUTED"_s;
    default: return {};
    }
}

QList<Paket> Paketler(const SpreadModel &kuyruk, int method, bool bilinmeyenlerDahil)
{
    QList<Paket> paketler;
    // Method 5 sends one text to many numbers, so rows are grouped by text. With a PaketBoyu of
    // 100, 450 rows of the same text give packets of 200, 200 and 50.
    if (method == 5) {
        const int boy = 2 * PaketBoyu();
        QHash<QString, QList<int>> gruplar;
        // The hash has no order of its own; this list keeps the texts in the order in which the
        // queue first shows them.
        QStringList sira;
        for (int r = 1; r <= kuyruk.MaxRows(); ++r) {
            if (!gonderilecek(kuyruk, r, bilinmeyenlerDahil))
                continue;
            const QString metin = kuyruk.GetText(r, kMesaj);
            if (!gruplar.contains(metin))
                sira.append(metin);
            gruplar[metin].append(r);
        }
        for (const QString &metin : sira) {
            const QList<int> &satirlar = gruplar.value(metin);
            for (qsizetype i = 0; i < satirlar.size(); i += boy)
                paketler.append({satirlar.mid(i, boy), {metin}});
        }
        return paketler;
    }
    // Method 3 packs numbers with as many texts, paired by position; other methods send row by
    // row.
    const int boy = method == 3 ? PaketBoyu() : 1;
    Paket paket;
    for (int r = 1; r <= kuyruk.MaxRows(); ++r) {
        if (!gonderilecek(kuyruk, r, bilinmeyenlerDahil))
            continue;
        paket.satirlar.append(r);
        paket.metinler.append(kuyruk.GetText(r, kMesaj));
        if (paket.satirlar.size() == boy) {
            paketler.append(paket);
            paket = {};
        }
    }
    // The last packet is usually not full: 250 rows at a size of 100 leave 50 here.
    if (!paket.satirlar.isEmpty())
        paketler.append(paket);
    return paketler;
}

QString DurumMetni(const QString &sonuc)
{
    // Acceptance is asked of KabulOturumu, the same test that PaketGonder uses, so text and mark
    // cannot disagree.
    if (KabulOturumu(sonuc))
        return u"Mesaj Gönderildi."_s;
    static const QHash<QString, QString> hatalar{
        {u"ERROR 2"_s, u"Mesaj miktarınız yetersiz."_s},
        {u"ERROR 3"_s, u"Kullanıcı AKTİF değil."_s},
        {u"ERROR 4"_s, u"Kullanıcı Adı/Şifresi Hatalı!"_s},
        {u"ERROR 5"_s, u"Kullanıcı Adı Eksik."_s},
        {u"ERROR 6"_s, u"Oparatör (SMS sunucu) bağlantısı sağlanamadı."_s}};
    // The whole answer has to match a key; an empty text, as from an HTTP error status, ends at
    // the general message.
    return hatalar.value(sonuc, u"Mesaj Gönderilemedi."_s);
}

QString UlasmadiMetni()
{
    // Rows of such a packet stay unmarked, so the next send takes them again without asking.
    return u"SMS servisine bağlanılamadı; mesajlar gönderilmedi. İnternet bağlantısını ve SMS servisinin "
           "adresini (Ayarlar.ini, [SMS] ServisAdresi) kontrol edip yeniden gönderiniz."_s;
}

QString BilinmiyorMetni()
{
    return u"SMS servisinin cevabı gelmedi; mesajların gidip gitmediği bilinmiyor. Satırlar \"Bilinmiyor\" "
           "olarak işaretlendi; yeniden göndermeden önce servis hesabınızdan kontrol ediniz."_s;
}

QString OkunamadiMetni()
{
    // Leads to the same row mark as a missing answer; just the message to the user differs.
    return u"SMS servisinin cevabı okunamadı; mesajların gidip gitmediği bilinmiyor. Satırlar \"Bilinmiyor\" "
           "olarak işaretlendi; yeniden göndermeden önce servis hesabınızdan kontrol ediniz."_s;
}

int BilinmeyenSayisi(const SpreadModel &kuyruk)
{
    // Counts rows, not messages: a text in three unknown parts counts as 3.
    int n = 0;
    for (int r = 1; r <= kuyruk.MaxRows(); ++r)
        n += bilinmiyor(kuyruk, r) ? 1 : 0;
    return n;
}

QList<QList<int>> Mesajlar(const SpreadModel &kuyruk)
{
    static const QRegularExpression parcaEki(u" ([0-9]+)/([0-9]+)$"_s);
    const auto parca = [&](int r) -> std::pair<int, int> {
        const QRegularExpressionMatch m = parcaEki.match(kuyruk.GetText(r, kMesaj));
        // {0, 0} stands for a row without a part mark and can never open a group.
        return m.hasMatch() ? std::pair{m.captured(1).toInt(), m.captured(2).toInt()} : std::pair{0, 0};
    };
    // The number alone is not enough: the same phone can belong to two students whose messages
    // follow each other.
    const auto ayniAlici = [&](int a, int b) {
        for (const int c : {kGsm, kOgrNo, kVeliStatu, kAktifSatir})
            if (kuyruk.GetText(a, c) != kuyruk.GetText(b, c))
                return false;
        return true;
    };
    QList<QList<int>> mesajlar;
    for (int r = 1; r <= kuyruk.MaxRows();) {
        const auto [k, n] = parca(r);
        QList<int> mesaj{r};
        // A group forms only when parts 1 to n follow each other for one recipient. Rows 4 to 6
        // ending in 1/3, 2/3 and 3/3 become {4, 5, 6} and the walk goes on at 7; if row 6 does not
        // fit, row 4 stands alone and the walk goes on at 5.
        if (k == 1 && n > 1 && r + n - 1 <= kuyruk.MaxRows()) {
            for (int i = 2; i <= n && ayniAlici(r, r + i - 1) && parca(r + i - 1) == std::pair{i, n}; ++i)
                mesaj.append(r + i - 1);
            if (mesaj.size() != n)
                mesaj = {r};
        }
        mesajlar.append(mesaj);
        r += int(mesaj.size());
    }
    return mesajlar;
}

Gecmis GecmisiOku(const SpreadModel &kuyruk)
{
    // Filled with the messages of this queue first, so that log and book entries about others find
    // no key and are passed over.
    QHash<QString, PaketSonucu> bilinen;
    for (int r = 1; r <= kuyruk.MaxRows(); ++r)
        bilinen.insert(defterAnahtari(kuyruk, r), PaketSonucu::Red);
    // The log outlives the program's run: what went out (or may have) before a restart counts.
    // An acceptance is never hidden by an unknown send of the same message.
    const auto not_ = [&](const QString &anahtar, PaketSonucu sonuc) {
        const auto it = bilinen.find(anahtar);
        if (it != bilinen.end() && *it != PaketSonucu::Kabul)
            *it = sonuc;
    };
    Db *db = gAnaVeritabani;
    // Without an open database the book of this run alone decides.
    if (db && db->isOpen() && !bilinen.isEmpty()) {
        const DbRows satirlar =
            db->query(u"SELECT Telefon, Mesaj, Sonuc FROM SMSDetay WHERE Sonuc = ? OR Sonuc = ?"_s,
                      {kKabulSonucu, kBilinmiyor});
        for (const DbRow &satir : satirlar)
            not_(defterAnahtari(satir.value(0).toString(), satir.value(1).toString()),
                 satir.value(2).toString() == kKabulSonucu ? PaketSonucu::Kabul : PaketSonucu::Bilinmiyor);
    }
    // The order of log and book does not matter, since an acceptance once entered is not replaced.
    for (auto it = defter().cbegin(); it != defter().cend(); ++it)
        not_(it.key(), it.value());

    // A message's parts go, or stay out, together: one part that matches another message sent
    // before must not leave a parent with "... 2/2" alone. A message was sent when every part
    // was; it may have been when any part may have been.
    Gecmis gecmis;
    for (const QList<int> &mesaj : Mesajlar(kuyruk)) {
        bool hepsiKabul = true;
        bool bilinmeyenVar = false;
        for (const int r : mesaj) {
            const PaketSonucu sonuc = bilinen.value(defterAnahtari(kuyruk, r));
            hepsiKabul = hepsiKabul && sonuc == PaketSonucu::Kabul;
            bilinmeyenVar = bilinmeyenVar || sonuc == PaketSonucu::Bilinmiyor;
        }
        // Accepted and unknown parts together make the message unknown. Accepted and unsent parts
        // put it in neither list, so it goes out again whole.
        if (hepsiKabul)
            gecmis.kabul.append(mesaj);
        else if (bilinmeyenVar)
            gecmis.bilinmiyor.append(mesaj);
    }
    return gecmis;
}

int GecmisiUygula(SpreadModel &kuyruk, const Gecmis &gecmis, bool kabulEdilenlerDahil)
{
    // Marks come before deletions, because the row numbers in both lists hold for the queue as
    // GecmisiOku saw it.
    for (const int r : gecmis.bilinmiyor)
        kuyruk.SetText(r, kDurum, kBilinmiyor);
    if (kabulEdilenlerDahil)
        return 0;
    // From the bottom up: the lists ascend, and deleting row 2 first would turn row 5 into row 4.
    for (auto it = gecmis.kabul.crbegin(); it != gecmis.kabul.crend(); ++it)
        kuyruk.DeleteRows(*it);
    return int(gecmis.kabul.size());
}

int GecmisiUygula(SpreadModel &kuyruk)
{
    // Read and applied in one go, so no change to the queue can shift the row numbers in between.
    return GecmisiUygula(kuyruk, GecmisiOku(kuyruk));
}

void GecmisiTemizle()
{
    // Empties the book of this run only; entries in SMSDetay remain and still count in GecmisiOku.
    defter().clear();
}

std::optional<QString> KabulOturumu(const QString &sonuc)
{
    if (sonuc == u"OK")
        return QString();
    // The third character must separate: "OK 12345" gives the session "12345", while "OKAY" is no
    // acceptance. A bare "OK" is accepted above with an empty session, which is not the same as
    // std::nullopt.
    if (sonuc.size() >= 3 && sonuc.startsWith(u"OK"_s) && !sonuc.at(2).isLetterOrNumber())
        return sonuc.mid(3);
    return std::nullopt;
}

Gonderici::Gonderici(SpreadModel &kuyruk, int method, QString mesajTuru, QString kayitID)
    : m_kuyruk(kuyruk)
    , m_method(kuyruk.MaxRows() == 1 ? 1 : method)
    , m_mesajTuru(std::move(mesajTuru))
    , m_kayitID(std::move(kayitID))
{}

int Gonderici::toplam() const
{
    // Includes rows that were already sent or are left out as unknown.
    return m_kuyruk.MaxRows();
}

void Gonderici::setBekleyici(Bekleyici b)
{
    // An empty function restores the standard one, so PaketGonder can call it without a test.
    bekleyici() = b ? std::move(b) : Bekleyici(RunPacing::turningWhile);
}

QString HesapEksigi()
{
    // Blanks around the user name do not count, but the password is taken as it is, since blanks
    // may belong to it.
    if (!gSmsKullanici.trimmed().isEmpty() && !gSmsSifre.isEmpty())
        return {};
    return u"SMS hesabının kullanıcı adı ya da şifresi girilmemiş; mesajlar gönderilmedi.\r\nLütfen "
           u"'Sabit Bilgiler' ekranının 'Kısa Mesaj Bilgileri' bölümüne SMS kullanıcı adını ve şifresini "
           u"giriniz."_s;
}

// Stops at the first packet that is not accepted. The packets behind it stay unmarked, so a
// further call goes on from there, as Paketler passes over the rows marked "1". A queue with
// nothing to send gives true.
bool Gonderici::Gonder(const Gozlemci &gozlemci, bool bilinmeyenlerDahil)
{
    if (!HesapEksigi().isEmpty())
        return false;
    // Every packet's request goes to one thread kept for the send.
    const RunPacing::TurningThread requests;
    // The packets hold row numbers fixed before the first request, so no row may be added or
    // deleted until the loop ends; the send itself changes nothing but cells.
    for (const Paket &paket : Paketler(m_kuyruk, m_method, bilinmeyenlerDahil)) {
        if (gozlemci.devam && !gozlemci.devam())
            return false;
        if (!PaketGonder(paket, gozlemci))
            return false;
    }
    return true;
}

bool Gonderici::PaketGonder(const Paket &paket, const Gozlemci &gozlemci)
{
    if (gozlemci.istekBasladi)
        gozlemci.istekBasladi();
    // Collected in the order of paket.satirlar, which is also the order of the texts; the service
    // pairs them by position.
    QStringList numaralar;
    for (const int r : paket.satirlar)
        numaralar.append(m_kuyruk.GetText(r, kGsm));
    // Copies are taken and the ini file is read before the job starts, so the request itself uses
    // neither globals nor files.
    const QString kullanici = gSmsKullanici;
    const QString sifre = gSmsSifre;
    const QString method = MethodAdi(m_method);
    const QString numaraListesi = numaralar.join(SMSWebService::kAyirici);
    const QString metinListesi = paket.metinler.join(SMSWebService::kAyirici);
    const QString tur = m_mesajTuru;
    const SMSWebService::ServisAyarlari ayarlar = SMSWebService::ServisAyarlariOku();
    SMSWebService::ServisSonucu sonuc;
    bekleyici()([&] {
        sonuc = SMSWebService::SmsIstegi(ayarlar, kullanici, sifre, method, tur, numaraListesi, metinListesi);
    });
    // Holds a value on acceptance alone, and from here on it decides between counting, logging and
    // stopping.
    std::optional<QString> oturum;
    QString durum;
    switch (sonuc.ulasim) {
    case SMSWebService::Ulasim::Cevap:
        oturum = KabulOturumu(sonuc.metin);
        m_sonPaket = oturum ? PaketSonucu::Kabul : PaketSonucu::Red;
        durum = DurumMetni(sonuc.metin);
        break;
    case SMSWebService::Ulasim::Baglanamadi:
        m_sonPaket = PaketSonucu::Ulasmadi;
        durum = UlasmadiMetni();
        break;
    case SMSWebService::Ulasim::CevapGelmedi:
        m_sonPaket = PaketSonucu::Bilinmiyor;
        durum = BilinmiyorMetni();
        break;
    case SMSWebService::Ulasim::CevapOkunamadi:
        m_sonPaket = PaketSonucu::Bilinmiyor;
        durum = OkunamadiMetni();
        break;
    }
    // Marked before anything else: a sent row is never sent again, whatever the log does, and a
    // row that may have gone is never sent again unasked.
    if (m_sonPaket == PaketSonucu::Kabul || m_sonPaket == PaketSonucu::Bilinmiyor) {
        const QString isaret = m_sonPaket == PaketSonucu::Kabul ? u"1"_s : kBilinmiyor;
        for (const int r : paket.satirlar) {
            m_kuyruk.SetText(r, kDurum, isaret);
            // An unknown send never hides an earlier acceptance of the same message.
            const QString anahtar = defterAnahtari(m_kuyruk, r);
            if (m_sonPaket == PaketSonucu::Kabul
                || defter().value(anahtar, PaketSonucu::Red) != PaketSonucu::Kabul)
                defter().insert(anahtar, m_sonPaket);
        }
    }
    // Counts rows, that is single SMS, and not packets.
    if (oturum)
        m_gonderilen += int(paket.satirlar.size());
    // Called before the log is written, so the window shows the outcome even if the log then
    // fails.
    if (gozlemci.cevap)
        gozlemci.cevap(oturum.has_value(), durum);
    // An unknown packet is logged with an empty session, so that GecmisiOku finds it after a
    // restart. Refused packets and those that did not arrive are not logged.
    if (m_sonPaket == PaketSonucu::Bilinmiyor) {
        SMSSession_Kayit(QString(), paket, kBilinmiyor);
        if (gozlemci.kaydedildi)
            gozlemci.kaydedildi();
    }
    if (!oturum)
        return false;
    gSmsGonderildi = true;
    SMSSession_Kayit(*oturum, paket, kKabulSonucu);
    if (gozlemci.kaydedildi)
        gozlemci.kaydedildi();
    return true;
}

// Writes one SMSLog row for the packet and one SMSDetay row per SMS. A failure is reported but not
// returned: the messages are out already, and row marks and book keep that knowledge for this run.
void Gonderici::SMSSession_Kayit(const QString &oturum, const Paket &paket, const QString &sonuc)
{
    const QString rutin = u"SMSSession_Kayit"_s;
    Db *db = gAnaVeritabani;
    QString hata;
    if (!db || !db->isOpen()) {
        hata = u"Ortak veritabanı açık değil."_s;
    } else {
        // Done before the insert, since Tarih now takes date and time and would not fit the old
        // width.
        logTarihiniGenislet(db);
        const bool yazildi = db->write([&] {
            if (!db->exec(
                    u"INSERT INTO SMSLog (KayitID, SessionID, MesajTuru, MesajMethod, Tarih, MesajSayisi, "
                    "ProgramKodu, AktifKurum, AktifDonem, Sonuc) VALUES (?,?,?,?,?,?,?,?,?,?)"_s,
                    {m_kayitID, oturum, m_mesajTuru, m_method, Clock::now(), int(paket.satirlar.size()), 3,
                     gKurumKod, gYil, sonuc}))
                return false;
            // The first insert that fails ends the job with false, and the error is then read from
            // the database.
            for (const int r : paket.satirlar) {
                if (!db->exec(
                        u"INSERT INTO SMSDetay (SessionID, OgrNo, Ad, Soyad, Sinif, VeliStatu, Telefon, "
                        "Mesaj, Sonuc) VALUES (?,?,?,?,?,?,?,?,?)"_s,
                        {oturum, m_kuyruk.GetText(r, kOgrNo), m_kuyruk.GetText(r, kAd),
                         m_kuyruk.GetText(r, kSoyad), m_kuyruk.GetText(r, kSinif),
                         m_kuyruk.GetText(r, kVeliStatu), m_kuyruk.GetText(r, kGsm),
                         m_kuyruk.GetText(r, kMesaj).left(kLogMesajUzunlugu), sonuc}))
                    return false;
            }
            return true;
        });
        if (!yazildi)
            hata = db->lastError();
    }
    if (!hata.isEmpty())
        Genel_Ayarlar::HataBildir(0, Genel_Ayarlar::VeritabaniHatasi(hata, rutin), rutin, true);
}

} // namespace SmsGonderim
