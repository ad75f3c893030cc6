#pragma once

// A program folder with the outcome bank open (one lease), the program version fixed, and a
// small tree of the bank for the grid tests.

#include "ProgramFolderFixture.h"
#include "outcomes/KazanimBankasi.h"

#include <QStringList>

class KazanimBankasiTest : public ProgramFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    Db &db();
    // Adds a row through the entry dialogs' save; its GUID.
    QString ekle(KazanimBankasi::Duzey d, const KazanimBankasi::Ebeveynler &e, const QString &ad);
    // A level with the given number, as a row the template could bring.
    void seviyeNoIle(int no, const QString &ad);
    int say(const QString &tablo);

    // Level "9. Sınıf" (No 1) / bank "Matematik" (BankaNo 1) / unit "Sayılar" (Unite_No 1):
    //   topic "Kümeler" (ID 1): sub-topics "Alt 1" (1) with outcomes a, b and "Alt 2" (2) with c;
    //                           outcome "z" directly under the topic;
    //   topic "Oranlar" (ID 2): outcomes p, q directly under it.
    struct Agac
    {
        QString a, b, c, z, p, q; // outcome GUIDs
        QString alt1, alt2;       // sub-topic GUIDs
    };
    Agac agacKur();
};
