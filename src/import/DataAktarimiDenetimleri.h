#pragma once

// What the reader-file import checks of a request before it reads a line: the files the wizard
// would send, and a layout that reads every file's exam group (the run's own parts, not for
// windows).

#include "import/DataAktarimi.h"
#include "import/OptikDuzen.h"

#include <optional>

class Db;

namespace DataAktarimi {

// The wizard's rule on the files of the request, said with their paths: the run refuses what
// the wizard would not send. Empty when they pass.
std::optional<Sonuc> SecimiDenetle(const Istek &istek);

// The files whose exam group has no subject among the layout's ticked subject fields, each with
// the names of its group's subjects; "" when every file's group has at least one. `okunamadi` when
// the names could not be read (db.lastError()).
QString DersAlaniEksikMetni(Db &db, const Istek &istek, const OptikDuzen::Duzen &duzen, bool &okunamadi);

} // namespace DataAktarimi
