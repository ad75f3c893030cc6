#pragma once

// A program folder with earlier exams for the topic list over several exams: YGS exams of the
// year, each with its own students (no student takes two), 4 subjects of 40 questions in
// `konuSayisi` topics (spread over the subjects), 2 booklets, answers at random, scored (results
// current). The bench and the program that writes a folder to walk share it.

#include "exam_rows.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SonucDurumu.h"

#include <QList>
#include <QString>

#include <memory>
#include <random>

namespace TopicListExam {

struct Sinav
{
    int kod;
    int ogrenciler;
};

// Writes the exams into the program folder `klasor` (gProgramYolu). False when anything failed.
inline bool programKlasoru(const QString &klasor, const QList<Sinav> &sinavlar, int konuSayisi)
{
    gProgramYolu = klasor;
    gSinavTuru = SINAV_TURU_YGS;
    if (!KorvenModule::OpenSabitMDB() || !KorvenModule::LoadSabitler())
        return false;
    Db &ana = *gAnaVeritabani;
    const QVariant sabitId = ana.scalar(QStringLiteral("SELECT SabitID FROM SabitBilgiler LIMIT 1"));
    gYil = ana.scalar(QStringLiteral("SELECT Yil FROM SabitBilgiler LIMIT 1")).toInt();
    std::mt19937 rng(20121015);
    const QString secenekler = QStringLiteral("ABCDE ");
    const int konuDersBasina = (konuSayisi + 3) / 4;
    int sonOgrenci = 0;
    for (const Sinav &s : sinavlar) {
        if (!ana.exec(
                QStringLiteral("INSERT INTO Sinavlar (SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) "
                               "VALUES (?, ?, 'Deneme', ?, 1)"),
                {sabitId, QString::number(s.kod),
                 QStringLiteral("2012-10-%1").arg(s.kod, 2, 10, QChar(u'0'))}))
            return false;
        const int sinavId = int(ana.lastInsertId());
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(sinavId, gYil);
        if (!db)
            return false;
        const bool ok = db->write([&] {
            bool ok =
                db->exec(QStringLiteral("INSERT OR REPLACE INTO GenelDegerler (AlanID, AlanAd, AlanDeger) "
                                        "VALUES (2, 'Kitapçık Sayısı', '2')"));
            QList<int> konuIdleri;
            for (int d = 1; d <= 4; ++d)
                for (int t = 1; t <= konuDersBasina && ok && konuIdleri.size() < konuSayisi; ++t) {
                    ok = db->exec(
                        QStringLiteral("INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (?, ?, ?)"),
                        {d, QStringLiteral("K%1-%2").arg(d).arg(t),
                         QStringLiteral("Konu %1-%2").arg(d).arg(t)});
                    konuIdleri.append(int(db->lastInsertId()));
                }
            QString anahtar[5][3];
            for (int k = 1; k <= 2; ++k)
                for (int d = 1; d <= 4; ++d)
                    for (int q = 1; q <= 40 && ok; ++q) {
                        const QString c(secenekler.at(int(rng() % 5)));
                        anahtar[d][k] += c;
                        const int konu = (d - 1) * konuDersBasina + (q - 1) * konuDersBasina / 40;
                        ok = db->exec(QStringLiteral("INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, "
                                                     "Cevap, KonuID) VALUES (?, ?, ?, ?, ?, ?)"),
                                      {d * 1000 + q, k, d, q, c, konuIdleri.value(konu)});
                    }
            for (int i = 0; ok && i < s.ogrenciler; ++i) {
                const int n = ++sonOgrenci;
                ok = db->exec(
                    QStringLiteral("INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube) "
                                   "VALUES (1, ?, ?, ?, ?, ?)"),
                    {n, QStringLiteral("AD%1").arg(n), QStringLiteral("SOYAD%1").arg(n),
                     QString::number(9 + i % 4), QString(QChar(u'A' + (i / 4) % 10))});
                ok = ok && ExamRows::cevaplarVePuanlar(*db, db->lastInsertId(), i, anahtar, rng);
            }
            return ok;
        });
        // The results stand for what the exam holds now, as a scoring run leaves them.
        const std::optional<QString> girdi = ok ? SonucDurumu::GirdiOzeti(*db) : std::nullopt;
        if (!girdi || !db->write([&] { return SonucDurumu::SonuclariKaydet(*db, *girdi, {}); }))
            return false;
    }
    return true;
}

} // namespace TopicListExam
