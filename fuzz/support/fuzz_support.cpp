/*
 * Gives the fuzz targets a scratch folder for each process, a file writer, a strict UTF-8 test, a
 * failing check that aborts, and an adapter that turns FuzzedDataProvider bytes into
 * hardening::Choices. scratchDir builds its folder on the first call and registers its own removal
 * at exit. writeFile and requireClearError report trouble through fail, whose abort makes the
 * fuzzer keep the input as a crash. FuzzChoices only reads from the provider it is given, so that
 * provider must outlive it.
 */
#include "support/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pv::fuzz {

namespace fs = std::filesystem;

const std::string& scratchDir() {
    // Never destroyed: the clean-up at exit still needs the name.
    static const std::string* const dir = [] {
        // /dev/shm is preferred when it exists so that scratch files stay in memory; otherwise the
        // system's temporary folder is used.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps parallel fuzzing processes apart, e.g. pid 1234 gives pv-fuzz-1234.
        const fs::path folder = base / ("pv-fuzz-" + std::to_string(getpid()));
        // A folder left by an earlier process with the same id, one that ended before its exit
        // handler ran, is cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // By the time this handler runs the static is set, so scratchDir just returns the name;
        // the error_code form keeps removal failures from throwing during exit.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(scratchDir(), ignored);
        });
        return new std::string(folder.string());
    }();
    return *dir;
}

void writeFile(const std::string& folder, const std::string& name, std::string_view bytes) {
    const fs::path path = fs::path(folder) / name;
    // A name with slashes, such as "a/b.txt", gets its subfolders made first.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's state covers both a failed open and a failed write, so one test reports either.
    if (!out) fail("cannot write " + path.string());
}

// Refuses lead bytes 80–C1 and F5–FF at once, then refuses decoded values that are overlong, above
// 0x10FFFF or surrogates.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        // Catches overlong forms: E0 80 80 decodes to 0, below 0x800, and F0 80 80 80 decodes to
        // 0, below 0x10000.
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        // F4 90 80 80 decodes to 0x110000 and is refused; ED A0 80 decodes to 0xD800, a surrogate.
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

void fail(const std::string& what) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void requireClearError(const std::string& message, std::string_view fileName) {
    // Messages are built only on failure: this runs for every field of every input.
    if (message.find(fileName) == std::string::npos) {
        fail("the message does not name " + std::string(fileName) + ": " + message);
    }
    if (message.find("expected ") == std::string::npos)
        fail("the message does not say what was expected: " + message);
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        // Tab and newline count as control characters here too; bytes from 0x80 up are left to the
        // UTF-8 test.
        if (byte < 0x20 || byte == 0x7f) fail("the message holds a control character: " + message);
    }
    if (!isValidUtf8(message)) fail("the message is not UTF-8: " + message);
}

std::size_t FuzzChoices::below(std::size_t n) {
    // With n of 0 or 1 the answer can only be 0, so no input byte is consumed.
    if (n <= 1) return 0;
    return data_.ConsumeIntegralInRange<std::size_t>(0, n - 1);
}

std::string FuzzChoices::bytes(std::size_t maxLength) {
    return data_.ConsumeRandomLengthString(maxLength);
}

}  // namespace pv::fuzz
