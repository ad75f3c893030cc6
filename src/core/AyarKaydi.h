#pragma once

// A window's save of an exam's settings (GenelDegerler rows) where another desk may save the same
// exam meanwhile: the save writes only what the officer changed on screen since the window was
// filled, and a setting the file changed meanwhile is never written over unseen. A setting the
// officer changed and the file changed to another value is refused (nothing of the save is
// written) until the screen has shown the file's value; one only the file changed is left as the
// file holds it, and the screen takes it.
//
// A window keys its values by setting number (a window may add keys of its own for what it keeps
// beside the table); each value is the text the row stores, formed alike from the screen and from
// the file, so that an untouched screen reads as the file it was filled from.

#include <QList>
#include <QMap>
#include <QString>

namespace AyarKaydi {

using Degerler = QMap<int, QString>;

struct Plan
{
    Degerler yazilacak;    // changed on screen only: the save writes these
    QList<int> dosyadan;   // changed in the file only, or on both sides alike: the screen takes the file's
    QList<int> cakisanlar; // changed on both sides, differently: the save writes nothing
    bool yazilabilir() const { return cakisanlar.isEmpty(); }
};

class Anlik
{
public:
    // The window was filled: what its screen read then and what the file held.
    void doldu(const Degerler &ekran, const Degerler &dosya);

    // What a save does with the screen and the file as they are now. A key the screen no longer
    // writes (another mode's values) is neither written nor compared.
    Plan karsilastir(const Degerler &ekran, const Degerler &dosya) const;

    // The screen holds a change of the officer's: a value it writes differs from what it was
    // filled with.
    bool degisti(const Degerler &ekran) const;

    // The screen has taken the file's values of the plan's `dosyadan` and `cakisanlar` and the
    // save wrote its `yazilacak` (when `yazildi`): the file as it is now is the new starting
    // point, and an officer's change not written stays a change.
    void sonra(const Plan &plan, bool yazildi, const Degerler &ekran, const Degerler &dosya);

private:
    Degerler m_ekran;
    Degerler m_dosya;
};

// A refused setting as the officer reads it: the window's caption and the two values as shown.
struct CakisanAyar
{
    QString ad;
    QString dosyada;
    QString ekranda;
};

// The words of the refusal's box (title "DİKKAT").
QString CakismaMesaji(const QList<CakisanAyar> &ayarlar);

} // namespace AyarKaydi
