#pragma once

// How the importing system writes a short date, for the importer's reading
// of a slash date that could be day or month first (files/import/date_text.h).

#include "files/import/date_text.h"

class QLocale;

namespace window {

// Day or month first, as `locale`'s short date puts them where it writes
// them with slashes (M/d/yyyy of the United States, dd/MM/yyyy of Britain);
// Unknown for a short date without slashes between day and month.
files::SlashDateOrder slashDateOrderOf(const QLocale& locale);

// The same for the system's own regional settings.
files::SlashDateOrder systemSlashDateOrder();

} // namespace window
