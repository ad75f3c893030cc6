/*
 * Two checks on a transfer request, made before a line of its files is read, each answering with
 * text ready for the user. SecimiDenetle hands the files to the wizard's own rule and turns its
 * verdict into a refusing Sonuc. DersAlaniEksikMetni compares the subjects the layout reads with
 * those of each file's exam group. Neither writes to the database; the second queries it only for
 * names to show.
 */
#include "import/DataAktarimiDenetimleri.h"

#include "core/Db.h"
#include "import/DatListeleri.h"
#include "import/DatSatiri.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DataAktarimi {

std::optional<Sonuc> SecimiDenetle(const Istek &istek)
{
    QList<DatListeleri::Dosya> liste;
    // Each file goes in as a ticked row and in the request's order, so the row number the rule
    // answers with leads back to the same entry of istek.dosyalar.
    for (const Dosya &d : istek.dosyalar)
        liste.append({0, d.yol, d.sinif, d.sinavGrubu, true});
    const DatListeleri::SecimHatasi h = DatListeleri::DatSecimiDenetle(liste);
    Sonuc sonuc;
    const QString hicbiri = u" Hiçbir bilgi aktarılmadı."_s;
    switch (h.tur) {
    case DatListeleri::SecimHatasi::Tur::Yok:
        // The open-ended step is asked only once the reader files have passed, so when both have a
        // fault the reader files' one is told.
        if (istek.acikUclu) {
            if (const QString au = istek.acikUclu->dosyaHatasi(); !au.isEmpty()) {
                sonuc.durum = Durum::DosyaOkunamadi;
                sonuc.mesaj = au + hicbiri;
                return sonuc;
            }
        }
        return std::nullopt;
    case DatListeleri::SecimHatasi::Tur::Bulunamadi:
        sonuc.durum = Durum::DosyaOkunamadi;
        // satir counts from 1: row 1 is dosyalar.at(0).
        sonuc.mesaj = istek.dosyalar.at(h.satir - 1).yol + u" dosyası bulunamadı."_s + hicbiri;
        return sonuc;
    case DatListeleri::SecimHatasi::Tur::SeciliYok:
        sonuc.durum = Durum::Reddedildi;
        sonuc.mesaj = u"Lütfen en az bir Optik Dosyası seçiniz!"_s + hicbiri;
        return sonuc;
    case DatListeleri::SecimHatasi::Tur::Ayni:
        sonuc.durum = Durum::Reddedildi;
        sonuc.mesaj = istek.dosyalar.at(h.satir - 1).yol.trimmed()
                      + u" dosyası iki kez seçilmiş. Lütfen Optik Dosyalarını kontrol ediniz!"_s + hicbiri;
        return sonuc;
    }
    return std::nullopt;
}

// An empty text has two meanings, nothing missing or names not readable, so the caller must look
// at okunamadi before taking it as a pass.
QString DersAlaniEksikMetni(Db &db, const Istek &istek, const OptikDuzen::Duzen &duzen, bool &okunamadi)
{
    okunamadi = false;
    QSet<int> okunan;
    for (const OptikDuzen::Duzen::CevapAlani &a : duzen.cevapAlanlari())
        okunan.insert(a.dersId);
    QString satirlar;
    QHash<int, QString> adlar;
    for (const Dosya &dosya : istek.dosyalar) {
        const QList<int> dersler = DatSatiri::AlinanDersler(istek.sinavTuru, dosya.sinavGrubu);
        // One subject in common is enough: a group with subjects 1, 2 and 3 passes a layout that
        // reads only 2. A group without subjects passes too.
        if (dersler.isEmpty()
            || std::any_of(dersler.cbegin(), dersler.cend(), [&](int d) { return okunan.contains(d); }))
            continue;
        // The names are fetched at the first file that fails, so a request whose files pass costs
        // no query.
        if (adlar.isEmpty()) {
            for (const DbRow &r : db.query(u"SELECT DersID, DersAd FROM Dersler"_s))
                adlar.insert(r.value(0).toInt(), r.value(1).toString().trimmed());
            if (!db.ok()) {
                okunamadi = true;
                return {};
            }
        }
        QStringList dersAdlari;
        for (int d : dersler)
            dersAdlari << adlar.value(d, QString::number(d));
        satirlar += u"\n"_s + dosya.yol + u": "_s + dersAdlari.join(u", "_s);
    }
    if (satirlar.isEmpty())
        return {};
    QString form;
    // The first layout row with a form id names the form; without one, or with a blank name, the
    // text speaks of an optical form in general.
    for (const OptikDuzen::Satir &s : istek.duzen)
        if (s.formId > 0) {
            form = db.scalar(u"SELECT FormAd FROM OptikFormlar WHERE FormID = ?"_s, {s.formId})
                       .toString()
                       .trimmed();
            break;
        }
    return (form.isEmpty() ? u"Optik form"_s : u"\""_s + form + u"\" optik formu"_s)
           + u", aşağıdaki dosyaların sınav grubundaki derslerin hiçbirinin cevap alanını içermiyor; bu "
             u"dosyalardaki cevaplar okunamaz:"_s
           + satirlar
           + u"\n\nLütfen Sınav Ayarları ekranından sınava uygun optik formu seçiniz ya da dosyaların sınav "
             u"grubunu düzeltiniz. Hiçbir bilgi aktarılmadı."_s;
}

} // namespace DataAktarimi
