#pragma once

// Bringing layouts over from another exam of the same year and type (the active exam included):
// one optical layout with its fields under a new name, or open-ended forms with their subject
// regions. The source is read in full before the target is written, so an exam may be its own
// source; each copy writes in one transaction.

#include <QList>
#include <QString>
#include <QStringList>

class Db;

namespace OptikFormKopyalama {

struct KaynakSinav
{
    int sinavID = 0;
    QString metin; // "dd.MM.yyyy <SinavKod> - <SinavAd>"
};

// The exams of the year and type, oldest first (the exam list of both panels).
QList<KaynakSinav> KaynakSinavlar(Db &ana, int yil, int sinavTuru);

enum class Sonuc {
    Tamam,
    SecimYok,  // nothing chosen to copy
    KaynakYok, // the source exam has no database
    FormYok,   // the chosen layout is no longer in the source
    Hata,      // a write failed; nothing was written
};

// The text of a refusal and its title.
QString Mesaj(Sonuc sonuc);
QString Baslik(Sonuc sonuc);

// Copies the source's layout kaynakFormID with its fields into the target under the trimmed
// name, or the source's name when that is empty; layout and fields get new keys, the open-ended
// link is not copied. yeniFormID receives the new layout's key.
Sonuc OptikFormKopyala(Db &hedef, Db &kaynak, int kaynakFormID, const QString &yeniAd,
                       int *yeniFormID = nullptr);

struct AUKopya
{
    int kaynakFormID = 0;
    QString yeniAd;
};

struct AUKopyaSonucu
{
    Sonuc sonuc = Sonuc::Tamam;
    QStringList varOlanlar; // new names that the target already had, in the order met
    QList<int> yeniFormIDler;
};

// The box of a new name that already exists: "<ad> isimli açık uçlu optik form zaten var."
QString VarOlanFormMesaji(const QString &ad);

// Copies the chosen open-ended forms: each gets the next key of the target (the highest + 1,
// 1 for the first) and the source's subject regions under it. A form gone from the source is
// passed over, a name that already exists is refused; neither uses up a key.
AUKopyaSonucu AUFormlariKopyala(Db &hedef, Db &kaynak, const QList<AUKopya> &secilenler);

} // namespace OptikFormKopyalama
