#pragma once

// The report-card designers by name. The result-documents window picks a designer object name
// from the card kind and the exam type (arSinavKarneDuz, arSinavKarneDuzLYS, ...) and asks
// this register for a fresh designer of that name, for printing and for each card of the PDF
// run alike. A name nobody registered gives an empty maker: the window then says that the card
// is not ready.

#include <QString>

#include <functional>
#include <memory>

class KarneRaporu;
class SonucBelgesiKaynak;

namespace Karne {

using TasarimUretici = std::function<std::unique_ptr<KarneRaporu>(const SonucBelgesiKaynak &)>;

// Registers (or replaces) the maker of the designer of that object name.
void tasarimKaydet(const QString &ad, TasarimUretici uretici);

// The maker of that designer; empty when none is registered.
TasarimUretici tasarim(const QString &ad);

// Registers every card designer the program has. Called once by the composition root; calling
// it again only replaces the makers with equal ones.
void kartTasarimlariniKaydet();

} // namespace Karne
