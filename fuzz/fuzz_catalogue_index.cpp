// The catalogue index text: an index that does not fit the tables is refused with a message that
// names the file and leaves the tables as they were; one that fits fills them within their bounds, and a
// record whose sheet name holds a folder never gives a sheet path.

#include <cstdint>

#include "mainwindow/catalogue_index.h"
#include "mainwindow/movie_files.h"
#include "platform/text.h"
#include "support/fuzz_support.h"

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static AppState* const state = new AppState;
    const std::string text = text::decodeFileText({reinterpret_cast<const char*>(data), size});

    const int countBefore = state->CatCount;
    const std::string firstBefore = state->CatRecords[1][1] + "\n" + state->CatRecords[1][7];
    const FileStatus status = readCatalogueIndexText("codec.txt", text, *state);
    if (status) {
        fuzz::requireClearError(status->message(), "codec.txt");
        fuzz::require(state->CatCount == countBefore &&
                          state->CatRecords[1][1] + "\n" + state->CatRecords[1][7] == firstBefore,
                      "a refused index changed the tables");
        return 0;
    }
    fuzz::require(state->CatCount >= 0 && state->CatCount <= kMaxCatRecords, "CatCount out of range");
    for (int i = 1; i <= state->CatCount; ++i) {
        const std::string& name = state->CatRecords[static_cast<std::size_t>(i)][1];
        if (name.find_first_of("/\\") != std::string::npos && sheetPathOfRecord(*state, *state, i))
            fuzz::fail("a sheet name holding a folder gives a path: " + name);
    }
    for (int i = state->CatCount + 1; i <= kMaxCatRecords && i <= state->CatCount + 2; ++i) {
        fuzz::require(state->CatRecords[static_cast<std::size_t>(i)][1].empty(),
                      "a record past CatCount kept text");
    }
    return 0;
}
