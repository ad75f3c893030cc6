#pragma once

// How the program's heap hands memory back. Report files and scoring runs allocate and free
// buffers of a few hundred kilobytes by the thousand (a compressed PDF page, the compressor's
// own state); with the C library's starting settings each free at the top of the heap gives the
// pages back and the next allocation asks for them again, and on a virtual machine every such
// page costs a fault. The program keeps freed memory for reuse up to a bound instead, the state
// the library itself reaches after its first large free. Called once, before any window.
namespace HeapSettings {

void apply();

} // namespace HeapSettings
