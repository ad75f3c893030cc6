#pragma once

// The class success charts of the topic analysis: one per subject, the topics along the
// horizontal axis (drawn by the shared class success chart).

#include "reports/ui/BasariGrafigiCizimi.h"

namespace KonuGrafikleri {

using BasariGrafigi::Boyut;
using BasariGrafigi::Ciz;
using BasariGrafigi::Grafik;

} // namespace KonuGrafikleri
