#pragma once

// The catalogue index: a record count, then per record one unused leading field and seven text
// fields. Field 4 is split at "|" into the record's standard numbers; field 5 and the words of
// fields 6 and 7 (split at single spaces) are its search words. Empty pieces are kept.

#include <string>

#include "platform/file_error.h"
#include "startup/app_state.h"

namespace pv {

// Reads folder + "/codec.txt" (or "/codec.exe" with the krf switch) into CatCount, CatRecords,
// CatParts and CatWords. An index beyond the tables (more than 1000 records, more than 50 parts
// or 50 words in a record) or shorter than its count is reported, and the tables are left as
// they were. A record whose sheet name holds a folder is kept under its number but refused alone:
// its sheet never opens and the search never finds it (the installation check names it).
FileStatus readCatalogueIndex(const std::string& folder, const Installation& installation,
                              Catalogue& catalogue);

// The same from the index's text; fileName names it in messages.
FileStatus readCatalogueIndexText(const std::string& fileName, std::string text, Catalogue& state);

}  // namespace pv
