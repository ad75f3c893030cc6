#pragma once

// Reference-output tests: a text (a report's PageModel::dump(), for instance) compared with an
// expected file kept beside the test program's sources, in tests/<subsystem>/reference/<name>.txt.
//
// On a difference the test fails with the differing lines, unified-diff style: "-" the expected
// file, "+" what the test produced, with line numbers. With KORVEN_UPDATE_REFERENCES=1 in the
// environment the file is written from the test's text instead (after a deliberate change) and
// the test says which files it rewrote; review them with git diff before committing.

#include <QString>

// The folder of the expected files; the test main sets it to its program's reference folder.
void setReferenceFolder(const QString &folder);

// The expected file's path for a name.
QString referencePath(const QString &name);

// Adds a test failure when the text differs from the expected file (or the file is missing).
void expectMatchesReference(const QString &actual, const QString &name);

class PageModel;

// A report's pages against their expected dump (PageModel::dump()), and read as a person reads
// the paper: no text stands under a rule's ink or against it (cizgiyeDegenMetinler), and none
// off the baseline of the texts its design sets level with it (tabandanKayanMetinler), on every
// page of every report kept as a reference.
void expectMatchesReference(const PageModel &pages, const QString &name);

namespace ReferenceDiff {
// The differences of two texts line by line, as hunks of a unified diff with two lines of
// context; at most maxLines lines of output, then a note of how many more lines differ.
// Empty when the texts are equal.
QString unified(const QString &expected, const QString &actual, int maxLines = 60);
} // namespace ReferenceDiff
