#pragma once
// The course program's student data for the import (exam setting 13 = 1): before each file the
// course main file is opened read-only, or, without it, the student register is read whole;
// each line is then looked up by the key of setting 14 and, when found, takes the course
// program's record. With neither file the sheet's values stand, without a message.
#include "import/DataAktarimi.h"
#include "scoring/KurumProgrami.h"

#include <functional>
#include <memory>

class RunProgress;

namespace DataAktarimi {

class KursOgrenciVerisi : public KursVerisi
{
public:
    // Asked with the user's message when a course file is damaged: true tries to open it again
    // (the window asks Retry or Cancel); without it a damaged file is given up at once.
    using BozukDosyaSorusu = std::function<bool(const QString &mesaj)>;

    // `klasor` setting 6, `eslestirme` setting 14, `kurumAd` the institution's name (the school
    // of a student found in the register); `kutukGostergesi` shows the register's loading.
    KursOgrenciVerisi(QString klasor, int eslestirme, QString kurumAd, RunProgress *kutukGostergesi = nullptr,
                      BozukDosyaSorusu bozukIse = {});

    // The message of a damaged course file.
    static QString BozukDosyaMesaji();

    bool hazirla(QString *hata) override;
    bool bul(DatSatiri::Degerler &degerler, QString *hata) override;
    void kapat() override;

private:
    QString m_klasor;
    int m_eslestirme = 0;
    QString m_kurumAd;
    RunProgress *m_gosterge = nullptr;
    BozukDosyaSorusu m_bozukIse;
    std::unique_ptr<Db> m_ana;
    bool m_kutukYuklu = false;
    QList<KurumProgrami::KayitliOgrenci> m_kutuk;
};

} // namespace DataAktarimi
