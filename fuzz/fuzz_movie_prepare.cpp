// A movie file's bytes as the desktop movie layer prepares them for the player: a movie that
// cannot take the host methods passes through unchanged with a warning; one that can comes out
// in the plain form with its declared length matching its size.

#include <QtGlobal>
#include <cstdint>

#include "qt/movie/swf_rewriter.h"
#include "support/fuzz_support.h"

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Qt's warning for each broken compressed movie would fill the log and slow the run.
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    (void)quiet;
    static const movie::Bytes actions = {0x07, 0x00};  // Stop, End
    const movie::Bytes file(data, data + size);
    const movie::PreparedMovie prepared = movie::prepareMovie(file, actions);
    if (!prepared.scripted) {
        fuzz::require(prepared.bytes == file, "a movie left alone was changed");
        return 0;
    }
    fuzz::require(prepared.bytes.size() >= 8 && prepared.bytes[0] == 'F' && prepared.bytes[1] == 'W' &&
                      prepared.bytes[2] == 'S',
                  "a prepared movie is not in the plain form");
    const std::uint32_t declared = prepared.bytes[4] | (prepared.bytes[5] << 8) | (prepared.bytes[6] << 16) |
                                   (static_cast<std::uint32_t>(prepared.bytes[7]) << 24);
    fuzz::require(declared == prepared.bytes.size(), "a prepared movie's length is wrong");
    (void)movie::readTags(prepared.bytes);
    return 0;
}
