#pragma once

// Which sub-subject a question of a subject falls in. The sub-subjects of a subject share its
// places: their ranges lie end to end by question count in DersID order, the first from place 1.
// A question falls in the one whose range holds its place. The topic analyses, the threshold
// scan and the key by topic place a question by its booklet-A place; the scoring run and the
// student window's recount place a student's open-ended answer by its place in the student's own
// booklet, whose slices split his bubbles too.

#include <QList>

namespace AltDersAraligi {

// The index into `soruSayilari` (the sub-subjects' question counts in DersID order; a count
// below 0 covers no place) of the sub-subject whose range holds `yer` (1-based); -1 when none
// does (no sub-subjects, or a place before the first or beyond their total).
int Bul(const QList<int> &soruSayilari, int yer);

} // namespace AltDersAraligi
