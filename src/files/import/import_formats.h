#pragma once

// The readers of the import formats, each filling an ImportDraft from the
// file's text; permanence_import.cpp tells the formats apart and judges the
// draft.

#include "import_draft.h"
#include "import_text.h"

#include <string_view>

namespace files {

// The program's own file: true when the text begins with one of its header
// texts and its fourth item is no spin (a day file may begin like it, but
// goes on with the numbers at once).
bool looksLikeProgramFile(ImportText text);
void readProgramFile(ImportText text, ImportDraft& draft);

// A plain list, or a day file when header lines come first.
void readNumberList(ImportText text, ImportDraft& draft);

// A CSV file with a header line: true when the text looks like one and was
// read (or refused) into the draft. `csvHint` when the file's name ends in
// ".csv": a single heading then suffices.
bool readCsv(ImportText text, const ImportChoices& choices, bool csvHint, ImportDraft& draft);

// JSON: an array of records, or an object holding one.
void readJson(ImportText text, ImportDraft& draft);

} // namespace files
