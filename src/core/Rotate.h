#pragma once

// Draws a text at an angle. The font description starts as the system's: height 10, bold,
// proof quality, no face name; the angle is kept in tenths of a degree.

#include <QString>

class QPainter;

class Rotate
{
public:
    Rotate() = default;

    // Draws the text at (x, y), both rounded with halves to the even number, with a font made
    // from the description; the painter's previous font is restored afterwards.
    void dispText(QPainter *painter, const QString &text, float x, float y) const;
    // Whole degrees, counter-clockwise.
    void setAngle(int degrees) { m_escapement = degrees * 10; }
    // The face name, blanks trimmed, cut to the 32-character field.
    void setFontName(const QString &name) { m_faceName = name.trimmed().left(32); }
    // The height, rounded with halves to the even number (10.5 -> 10, 11.5 -> 12).
    void setPointSize(float size);

    int escapement() const { return m_escapement; }
    int height() const { return m_height; }
    int weight() const { return m_weight; }
    QString faceName() const { return m_faceName; }

private:
    int m_height = 10;
    int m_escapement = 0;
    int m_weight = 700;
    QString m_faceName;
};
