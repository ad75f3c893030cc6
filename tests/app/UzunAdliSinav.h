#pragma once

// A scored YGS exam whose names are as long as a school's: topics of up to 61 characters, a
// sub-subject of a long name, students with two given names, two booklets, the last four
// questions of Temel Matematik open-ended, 24 students in three classes (or as many as a large
// school has, whose ranks read "718 / 2000"). Fills the active exam
// (gSinavID) of the year's program folder; the windows that list names are opened over it. An LYS
// exam of the same classes and names (lysHazirla) is added and activated beside it.

#include "core/AcikUcluSoru.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "scoring/PuanHesabiModule.h"

#include "ExamFixture.h"
#include "PuanlanmisSinav.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace UzunAdliSinav {

// Per main subject its topics, the longest first among them.
inline const QStringList &konular(int ders)
{
    static const QStringList trk{
        QStringLiteral("Paragrafta Anlam, Ana Düşünce ve Yardımcı Düşünceleri Bulma"),
        QStringLiteral("Sözcükte ve Söz Öbeklerinde Anlam"), QStringLiteral("Cümlenin Ögeleri")};
    static const QStringList sos{
        QStringLiteral("Osmanlı Devleti'nin Kuruluş ve Yükselme Dönemleri (1299-1579)"),
        QStringLiteral("Türkiye'nin Fiziki Coğrafyası")};
    static const QStringList mat{QStringLiteral("Rasyonel Sayılar ve Ondalık Kesirlerle İşlemler"),
                                 QStringLiteral("Üçgenler ve Üçgende Açı-Kenar Bağıntıları")};
    static const QStringList fen{QStringLiteral("Madde ve Özellikleri, Isı ve Sıcaklık"),
                                 QStringLiteral("Hücre Bölünmeleri ve Kalıtım")};
    static const QStringList bos;
    switch (ders) {
    case 1: return trk;
    case 2: return sos;
    case 3: return mat;
    case 4: return fen;
    default: return bos;
    }
}

inline const QString UzunDersAdi = QStringLiteral("Felsefe Grubu (Psikoloji, Sosyoloji, Mantık)");
inline const QStringList Adlar{QStringLiteral("MUSTAFA KEMAL"), QStringLiteral("İBRAHİM HALİL"),
                               QStringLiteral("AYŞE GÜLSÜM"), QStringLiteral("FATMA ZEHRA")};
inline const QStringList Soyadlar{QStringLiteral("KARAMUSTAFAOĞLU"), QStringLiteral("ÇELEBİOĞLU"),
                                  QStringLiteral("YILDIRIM"), QStringLiteral("ÖZTÜRK")};

// Fills and scores the active exam. The four open-ended questions of Temel Matematik are the
// last four of both booklets.
inline void hazirla(int ogrenciSayisi = 24)
{
    auto db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, QStringLiteral("2"), db.get()));
    gKitapcikSayisi = 2;
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE Dersler SET DersAd = ? WHERE DersID = 203"), {UzunDersAdi}));
    ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Sorular")));
    const QString secenekler = QStringLiteral("ABCDE");
    for (int ders = 1; ders <= 4; ++ders) {
        QList<qint64> konuIdleri;
        for (const QString &ad : konular(ders)) {
            ASSERT_TRUE(
                db->exec(QStringLiteral("INSERT INTO Konular (DersID, KonuAd) VALUES (?, ?)"), {ders, ad}));
            konuIdleri.append(db->lastInsertId());
        }
        for (int kitapcik = 1; kitapcik <= 2; ++kitapcik) {
            for (int s = 1; s <= 40; ++s) {
                const int soruId = 100000 + ders * 1000 + s;
                // Booklet B holds the questions in reverse order.
                const int sira = kitapcik == 1 ? s : 41 - s;
                ASSERT_TRUE(
                    db->exec(QStringLiteral("INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap, "
                                            "KonuID) VALUES (?, ?, ?, ?, ?, ?)"),
                             {soruId, kitapcik, ders, sira, QString(secenekler.at(s % 5)),
                              konuIdleri.at(s % konuIdleri.size())}));
                if (ders == 3 && s > 36) {
                    ASSERT_TRUE(
                        db->exec(QStringLiteral("INSERT INTO AcikUcluCevaplar (DersID, SoruID, Kitapcik, "
                                                "SiraNo, Cevap) VALUES (?, ?, ?, ?, '12')"),
                                 {ders, soruId, kitapcik, sira}));
                }
            }
        }
    }
    // The students in one write: a large school's thousands of rows go in at once.
    const bool yazildi = db->write([&] {
        for (int i = 0; i < ogrenciSayisi; ++i) {
            if (!db->exec(QStringLiteral("INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube) "
                                         "VALUES (1, ?, ?, ?, '12', ?)"),
                          {100 + i, Adlar.at(i % 4), Soyadlar.at(i / 4 % 4), QString(QChar(u'A' + i % 3))}))
                return false;
            const qint64 id = db->lastInsertId();
            const int kitapcik = 1 + i % 2;
            for (int ders = 1; ders <= 4; ++ders) {
                QString cevaplar;
                for (int s = 1; s <= 40; ++s)
                    cevaplar += (s + i) % 7 == 0 ? QChar(u' ') : secenekler.at((s * (i + 1)) % 5);
                if (!db->exec(QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik, "
                                             "KitapcikYok) VALUES (?, ?, ?, ?, 0)"),
                              {id, ders, cevaplar, kitapcik}))
                    return false;
            }
        }
        return true;
    });
    ASSERT_TRUE(yazildi) << db->lastError().toStdString();
    ASSERT_EQ(PuanHesabiModule::PuanHesapla(*db), PuanHesabiModule::RunStatus::Done)
        << db->lastError().toStdString();
}

// The longest classes and names the program stores: thirteen classes of 12-15 letters (a grade
// or "MEZUN" and a branch of ten letters) and a student "MUHAMMED ABDÜLKADİR YILDIRIMOĞLU".
inline const QList<std::pair<QString, QString>> UzunSiniflar{
    {QStringLiteral("10"), QStringLiteral("ANADOLUFEN")},
    {QStringLiteral("10"), QStringLiteral("ANADOLUSÖZ")},
    {QStringLiteral("MEZUN"), QStringLiteral("AKŞAMGRUBU")},
    {QStringLiteral("12"), QStringLiteral("FEN-A")},
    {QStringLiteral("12"), QStringLiteral("SÖZELDELTA")},
    {QStringLiteral("JN"), QStringLiteral("SABAHGRUBU")},
    {QStringLiteral("11"), QStringLiteral("EŞİTAĞIR-A")},
    {QStringLiteral("11"), QStringLiteral("SAYISAL-AB")},
    {QStringLiteral("MEZUN"), QStringLiteral("SABAHGRUBU")},
    {QStringLiteral("9"), QStringLiteral("ANADOLUDİL")},
    {QStringLiteral("12"), QStringLiteral("FEN-B")},
    {QStringLiteral("11"), QStringLiteral("DİLGRUBU-A")},
    {QStringLiteral("MEZUN"), QStringLiteral("HAFTASONU1")}};

// Fills and scores the active exam as hazirla() does, its 26 students in the long classes, two
// in each, the first of them "MUHAMMED ABDÜLKADİR YILDIRIMOĞLU".
inline void uzunSiniflarlaHazirla()
{
    hazirla(2 * int(UzunSiniflar.size()));
    auto db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    const bool yazildi = db->write([&] {
        int i = 0;
        for (const DbRow &satir :
             db->query(QStringLiteral("SELECT OgrenciID FROM Ogrenciler ORDER BY OgrenciID"))) {
            const QVariant id = satir.value(0);
            const auto &[sinif, sube] = UzunSiniflar.at(i / 2 % UzunSiniflar.size());
            if (!db->exec(QStringLiteral("UPDATE Ogrenciler SET Sinif = ?, Sube = ? WHERE OgrenciID = ?"),
                          {sinif, sube, id}))
                return false;
            if (i++ == 0
                && !db->exec(QStringLiteral("UPDATE Ogrenciler SET Ad = 'MUHAMMED ABDÜLKADİR', "
                                            "Soyad = 'YILDIRIMOĞLU' WHERE OgrenciID = ?"),
                             {id}))
                return false;
        }
        return true;
    });
    ASSERT_TRUE(yazildi) << db->lastError().toStdString();
    ASSERT_EQ(PuanHesabiModule::PuanHesapla(*db), PuanHesabiModule::RunStatus::Done)
        << db->lastError().toStdString();
}

// A scored LYS exam, activated, whose students stand in the long classes as uzunSiniflarlaHazirla's
// do (`ogrenciSayisi` of them, the first "MUHAMMED ABDÜLKADİR YILDIRIMOĞLU"): each has a net in
// every LYS subject, a score of the hundreds with three decimals and his ranks in the twelve
// score types (MF-1 … DİL-3).
inline void lysHazirla(int ogrenciSayisi = 2 * int(UzunSiniflar.size()))
{
    const int lys = addExam(2011, 2, SINAV_TURU_LYS);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(lys));
    ASSERT_EQ(gSinavTuru, SINAV_TURU_LYS);
    auto db = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(db);
    const bool yazildi = db->write([&] {
        for (int i = 0; i < ogrenciSayisi; ++i) {
            const auto &[sinif, sube] = UzunSiniflar.at(i / 2 % UzunSiniflar.size());
            const QString ad = i == 0 ? QStringLiteral("MUHAMMED ABDÜLKADİR") : Adlar.at(i % 4);
            const QString soyad = i == 0 ? QStringLiteral("YILDIRIMOĞLU") : Soyadlar.at(i / 4 % 4);
            if (!db->exec(QStringLiteral("INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube) "
                                         "VALUES (1, ?, ?, ?, ?, ?)"),
                          {100 + i, ad, soyad, sinif, sube}))
                return false;
            const qint64 id = db->lastInsertId();
            for (int ders : {5, 6, 7, 8, 9, 10, 11, 12, 13, 1401, 1402, 1403, 15}) {
                if (!db->exec(
                        QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (?, ?, ?)"),
                        {id, ders, 12.25 + i % 7}))
                    return false;
            }
            for (int tip = 7; tip <= 18; ++tip) {
                if (!db->exec(QStringLiteral("INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, "
                                             "SiraKurum) VALUES (?, ?, ?, ?, ?)"),
                              {id, tip, 444.123 - i, 1 + i % 2, 1 + i}))
                    return false;
            }
        }
        return true;
    });
    ASSERT_TRUE(yazildi) << db->lastError().toStdString();
    sonuclariKaydet(*db);
}

} // namespace UzunAdliSinav
