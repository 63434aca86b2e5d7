/*
 * Keeps one program running across fuzzer inputs and appends each input, after it has run, to a
 * binary history file so that a failing sequence can be replayed. Each record is a four-byte
 * little-endian length followed by the input's bytes, and readHistory parses the same layout. run
 * replays the file named by PV_FUZZ_REPLAY once, before the first real input. Every input then
 * goes through runOne, which restarts the program through the hooks and empties the file when the
 * count since the start is reached or the program has ended.
 */
#include "support/kept_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

#include "support/fuzz_support.h"

namespace pv::fuzz {

namespace {

std::string historyPath() {
    const char* chosen = std::getenv("PV_FUZZ_HISTORY");
    // The process id is appended, e.g. PV_FUZZ_HISTORY=/tmp/h in process 1234 writes /tmp/h.1234,
    // so parallel processes write separate files.
    if (chosen && *chosen) return std::string(chosen) + "." + std::to_string(getpid());
    return scratchDir() + "/inputs-since-start";
}

void writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    // write may store fewer bytes than asked; the loop continues from where it stopped, and a zero
    // or negative result fails the run.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0) fail("cannot write the history of inputs");
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace

std::vector<std::string> readHistory(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read the history of inputs " + path);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> inputs;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Fewer than four bytes left means a cut-off length header.
        if (bytes.size() - at < 4) fail("the history of inputs " + path + " ends inside a length");
        std::uint32_t length = 0;
        // Bytes are read from the fourth down, so the first byte is the lowest: 05 00 00 00 gives
        // length 5, the layout record writes.
        for (int k = 3; k >= 0; --k) length = (length << 8) | static_cast<unsigned char>(bytes[at + k]);
        at += 4;
        // Compared as a difference so that at + length cannot overflow.
        if (bytes.size() - at < length) fail("the history of inputs " + path + " ends inside an input");
        inputs.emplace_back(bytes, at, length);
        at += length;
    }
    return inputs;
}

KeptProgram::KeptProgram(int inputsPerStart, Hooks hooks)
    : inputsPerStart_(inputsPerStart), hooks_(std::move(hooks)) {
    // Removed when the run ends normally; a crash or a failed check ends the process without it.
    static const std::string* const path = new std::string(historyPath());
    // The path string is made once per process and never freed, so this handler can still read it
    // at exit.
    std::atexit([] { std::remove(path->c_str()); });
    // O_TRUNC starts each process with an empty history; O_CLOEXEC keeps the descriptor from
    // passing to programs run through exec.
    historyFd_ = ::open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (historyFd_ < 0) fail("cannot create the history of inputs " + *path);
}

void KeptProgram::run(std::string_view input) {
    if (!replayed_) {
        // Set before replaying, so the replay happens once even though replayed inputs also pass
        // through runOne.
        replayed_ = true;
        if (const char* replay = std::getenv("PV_FUZZ_REPLAY"); replay && *replay) {
            const std::vector<std::string> earlier = readHistory(replay);
            std::fprintf(stderr, "replaying %zu earlier inputs from %s\n", earlier.size(), replay);
            for (const std::string& before : earlier) runOne(before);
        }
    }
    runOne(input);
}

void KeptProgram::runOne(std::string_view input) {
    // sinceStart_ is -1 before the first input, which forces a start. With inputsPerStart 100, the
    // 101st input after a start sees 100 and restarts.
    if (sinceStart_ < 0 || sinceStart_ >= inputsPerStart_ || hooks_.ended()) {
        hooks_.start();
        sinceStart_ = 0;
        // Emptied at each start so the file holds only inputs run on the current program; lseek
        // resets the write offset, which ftruncate leaves where it was.
        if (::ftruncate(historyFd_, 0) != 0 || ::lseek(historyFd_, 0, SEEK_SET) != 0)
            fail("cannot empty the history of inputs");
    }
    ++sinceStart_;
    hooks_.runInput(input);
    // Recorded only after the input has run, so the input that crashes is not in the history.
    record(input);
}

void KeptProgram::record(std::string_view input) {
    const auto length = static_cast<std::uint32_t>(input.size());
    const unsigned char header[4] = {
        static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
        static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
    writeAll(historyFd_, header, sizeof header);
    writeAll(historyFd_, input.data(), input.size());
}

}  // namespace pv::fuzz
