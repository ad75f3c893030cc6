#pragma once

// Question types of the institution (SoruTurleri of the common database).

#include <QList>
#include <QString>

class Db;

namespace SoruTuruIslemleri {

struct SoruTuru
{
    int id = 0;
    QString kod;
    QString ad;
};

// Every type in ascending SoruTurID.
QList<SoruTuru> SoruTurleriniOku(Db &ana);

bool SoruTuruSil(Db &ana, int id);
bool TumSoruTurleriniSil(Db &ana);

enum class Sonuc { Tamam, KodBos, AdBos, AdVar, Hata };

// Checks and writes one type (code and name trimmed, otherwise as typed); a type changed after
// it was deleted is added again. `id` receives the stored row's SoruTurID.
[[nodiscard]] Sonuc SoruTuruKaydet(Db &ana, int &id, const QString &kod, const QString &ad);

QString Mesaj(Sonuc sonuc, const QString &ad);

} // namespace SoruTuruIslemleri
