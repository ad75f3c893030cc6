#pragma once

// A line edit shows a text it is given while nobody types in it (a record brought up, a value
// filled in by the program) from its first letter: Qt leaves the cursor at the end of such a
// text, and a text longer than its box would then show its end with its first letters scrolled
// off ("IUHAMMED ABDÜLKADİR"). Typing keeps the cursor where the user puts it.

namespace MetinBasi {

// From now on for every line edit of the program; installed once, where the program starts.
void install();

} // namespace MetinBasi
