#pragma once

// Helpers shared by the fuzz targets: a scratch installation folder per process, a check that
// stops the run with a message, and the fuzzer's bytes as the choices of a random session.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <string_view>

#include "hardening/random_session.h"

namespace pv::fuzz {

// A folder of this process's own, on a memory file system when there is one; created empty once.
const std::string& scratchDir();

// Writes bytes to folder + "/" + name, creating the folders on the way.
void writeFile(const std::string& folder, const std::string& name, std::string_view bytes);

bool isValidUtf8(std::string_view text);

// Stops the run: the fuzzer records the input as a crash.
[[noreturn]] void fail(const std::string& what);
// Takes a fixed text so that nothing is built while the check holds; a check with a text made
// from the input is written as `if (!condition) fail(...)`.
inline void require(bool condition, const char* what) {
    if (!condition) fail(what);
}

// A file error must name the file and say what was expected.
void requireClearError(const std::string& message, std::string_view fileName);

class FuzzChoices final : public hardening::Choices {
  public:
    explicit FuzzChoices(FuzzedDataProvider& data) : data_(data) {}
    std::size_t below(std::size_t n) override;
    std::string bytes(std::size_t maxLength) override;
    bool exhausted() const override { return data_.remaining_bytes() == 0; }

  private:
    FuzzedDataProvider& data_;
};

}  // namespace pv::fuzz
