#pragma once

// Why a file could not be written, for the user: "<path>: <reason>" in Turkish. Every export
// (reports, grids) words its failure through this one rule.

#include <QFileDevice>
#include <QString>

// The reason is, in this order: no such folder, a folder of that name, the disk full (the error the write
// met), no right to write the file or into the folder, else that it could not be written.
QString fileWriteError(const QString &path, QFileDevice::FileError error = QFileDevice::UnspecifiedError);
