/*
 * Builds the exam databases that the history tests read. sinav registers an exam and has its file
 * opened once; ac reopens that file by the same id and year, and ogrenci, puan and cevap then add
 * rows through the open connection. The id ogrenci returns links a student's score and subject
 * rows, so it has to run first.
 */
#pragma once

// Exams of several years with their own database files, for following one student across
// exams: exam files made from the template, students with scores and subject rows.

#include "PuanlanmisSinav.h"
#include "ExamFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <memory>

class GecmisSinavTest : public CommonDbTest
{
protected:
    // An exam of the year with its database file.
    int sinav(int yil, int kod, const QDate &tarih, int turu = 1,
              const QString &ad = QStringLiteral("Deneme"))
    {
        const int id = addExam(yil, kod, turu, tarih, ad);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile
        // in an int function. The returned pointer is dropped at once, so callers open their own
        // connection with ac.
        EXPECT_TRUE(KorvenModule::OpenSinavMDB(id, yil) != nullptr);
        return id;
    }
    std::unique_ptr<Db> ac(int id, int yil) { return KorvenModule::OpenSinavMDB(id, yil); }

    static int ogrenci(Db &db, const QVariant &numara, const QString &ad, const QString &soyad,
                       const QString &tc = QString(), const QString &sinif = QStringLiteral("12"),
                       const QString &sube = QStringLiteral("A"))
    {
        EXPECT_TRUE(
            db.exec(QStringLiteral("INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, TCKimlikNo, Sinif, "
                                   "Sube) VALUES (1, ?, ?, ?, ?, ?, ?)"),
                    {numara, ad, soyad, tc, sinif, sube}))
            << db.lastError().toStdString();
        // Read before sonuclariKaydet, which gets the same connection: an insert there could
        // replace the last id.
        const int id = int(db.lastInsertId());
        sonuclariKaydet(db);
        return id;
    }
    // A null sira stores a score without a rank.
    static void puan(Db &db, int ogr, int tip, const QVariant &p, const QVariant &sira)
    {
        EXPECT_TRUE(
            db.exec(QStringLiteral("INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraKurum) VALUES "
                                   "(?, ?, ?, ?)"),
                    {ogr, tip, p, sira}));
        sonuclariKaydet(db);
    }
    static void cevap(Db &db, int ogr, int ders, const QVariant &d, const QVariant &y, const QVariant &net,
                      const QString &cevaplar = QString(), int kitapcik = 1)
    {
        EXPECT_TRUE(
            db.exec(QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Yanlis, Net, Cevaplar, "
                                   "Kitapcik) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {ogr, ders, d, y, net, cevaplar, kitapcik}));
        // A null net leaves out the marking, as for an exam not yet scored; a non-numeric net such
        // as "x" still marks it.
        if (!QVariant(net).isNull())
            puanlanmisIsaretle(db);
    }

    // Every file of the program's Data folder with the hash of its bytes.
    QMap<QString, QByteArray> dosyalar() const
    {
        // Keyed by path, so an added, removed or altered file makes two snapshots unequal. Take
        // the first one after all setup writes.
        QMap<QString, QByteArray> out;
        QDirIterator it(path(QStringLiteral("Data")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            QFile file(f);
            if (file.open(QIODevice::ReadOnly))
                out.insert(f, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
        }
        return out;
    }
};
