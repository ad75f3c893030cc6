#pragma once

// What the workbook reader program `korven-xls` writes on its standard output for the program
// that started it. Plain C++ without Qt: the reader program includes it too.
//
//   KORVEN-XLS 1\n                         the first line
//   S <bytes>\n<name>\n                    the first worksheet's name (UTF-8)
//   C <row> <col> <kind> <bytes>\n<text>\n   one non-empty cell; row and column from 0; kind
//                                          I (whole number), D (number, "%.17g"), T (text,
//                                          dates and times as FreeXL gives them)
//   E\n                                    the end; nothing follows
//
// Cells come row by row, left to right. The exit code tells what happened.

namespace XlsCerceve {

inline constexpr char BASLIK[] = "KORVEN-XLS 1\n";

// Exit codes of the reader program.
inline constexpr int CIKIS_TAMAM = 0;
// The file is no workbook FreeXL reads (FreeXL refused it cleanly).
inline constexpr int CIKIS_OKUNAMADI = 2;
// Wrong command line.
inline constexpr int CIKIS_KULLANIM = 3;

} // namespace XlsCerceve
