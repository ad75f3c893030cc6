#pragma once

// What a report card reads of the result-documents window while it runs: the student grid
// (column 1 the tick, "1" when ticked; 2 class; 3 number; 4 name; 5 surname; 6 identity
// number; 7 the student's OgrenciID; 8 parent's e-mail), the class grid (column 3 the trimmed
// class, 4 the trimmed branch, 5 the number of the class's students) and the page option of
// the plain card. The window implements it; tests use a fake.

class SpreadModel;

class SonucBelgesiKaynak
{
public:
    virtual ~SonucBelgesiKaynak() = default;

    virtual const SpreadModel &SpOgrenci() const = 0;
    virtual const SpreadModel &SpSinif() const = 0;
    // "Her Sayfada 1 Öğrenci" / "Her Sayfada 2 Öğrenci"; the window keeps one of them on.
    virtual bool OpSayfadaBir() const = 0;
    virtual bool OpSayfadaIki() const = 0;
};
