#pragma once

// An active LYS exam on the standard template (subjects 5 to 15, sub-subjects 1401 to 1403 of
// ten questions each, score types 7 to 18), two booklets, four wrong answers cancel one right.

#include "KarneFixture.h"

class KarneLYSTest : public KarneTest
{
protected:
    void SetUp() override;

    // A key of one row per position whose every question has its own topic; returns the topics.
    QList<int> konuluAnahtar(int dersId, const QString &anahtar, const QString &onEk);
    // An open-ended row of a student's subject.
    void acikUclu(int ogrenciId, int dersId, const QVariant &dogru, const QVariant &yanlis,
                  const QVariant &bos);
};

// The lines of a multi-line topic field.
QStringList satirlar(const QString &metin);
