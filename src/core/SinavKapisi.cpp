/*
 * Keeps one process-wide check and runs it anew at each question.
 */
#include "core/SinavKapisi.h"

namespace SinavKapisi {

namespace {
Denetim g_denetim;
}

void denetimKoy(Denetim denetim)
{
    g_denetim = std::move(denetim);
}

QString kapaliNedeni()
{
    return g_denetim ? g_denetim() : QString();
}

} // namespace SinavKapisi
