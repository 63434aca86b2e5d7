// The delimited record reader on any bytes, read with any sequence of field types: it never reads
// past the text, each read takes exactly one field or reports the end, and every fault names the
// file and what was expected.

#include <cstdint>

#include "platform/record_reader.h"
#include "platform/text.h"
#include "support/fuzz_support.h"

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    // The first bytes choose a plan of up to 64 operation bytes, used in turn and repeated; the
    // rest is the text. With an empty plan every operation is 0, a string read.
    const auto plan =
        provider.ConsumeBytes<std::uint8_t>(provider.ConsumeIntegralInRange<std::size_t>(0, 64));
    const std::string bytes = provider.ConsumeRemainingBytesAsString();

    const std::string text = text::decodeFileText(bytes);
    fuzz::require(fuzz::isValidUtf8(text), "decoded text is not UTF-8");
    // Decoding may drop only a leading byte-order mark; any other valid UTF-8 must come through
    // unchanged.
    if (fuzz::isValidUtf8(bytes)) {
        const std::string_view withoutMark =
            bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? std::string_view(bytes).substr(3) : bytes;
        fuzz::require(text == withoutMark, "valid UTF-8 was changed by decoding");
    }
    fuzz::require(text::fromUtf32(text::toUtf32(text)) == text, "UTF-32 round trip changed the text");

    RecordReader reader("fuzz.txt", text);
    int lastLine = reader.line();
    for (std::size_t step = 0; step < 4096; ++step) {
        // Taken before the read, since only a read that starts at the end must fail.
        const bool wasAtEnd = reader.atEnd();
        const int fieldsBefore = reader.fieldsRead();
        const std::uint8_t op = plan.empty() ? 0 : plan[step % plan.size()];
        bool ok = false;
        std::string error;
        // The low two bits pick the read: 0 or 1 a string, 2 a bool, 3 an int. For example, op 27
        // (27 % 4 == 3, with bits 8 and 16 set) reads an int in -32768..32767.
        switch (op % 4) {
            case 0:
            case 1: {
                const Result<std::string> field = reader.readString(op & 4 ? "the field" : "");
                ok = field.ok();
                if (!ok) error = field.error().message();
                break;
            }
            case 2: {
                const Result<bool> field = reader.readBool();
                ok = field.ok();
                if (!ok) error = field.error().message();
                break;
            }
            default: {
                const int low = op & 8 ? -32768 : 0;
                const int high = op & 16 ? 32767 : 1000;
                const Result<int> field = reader.readInt(low, high, "a count");
                ok = field.ok();
                if (ok)
                    fuzz::require(*field >= low && *field <= high, "readInt gave a value outside its range");
                if (!ok) error = field.error().message();
                break;
            }
        }
        // Every failed read, at the end or not, must name the file in its message.
        if (!ok) fuzz::requireClearError(error, "fuzz.txt");
        // The first read at the end ends the input, after checking that it failed and counted
        // nothing.
        if (wasAtEnd) {
            fuzz::require(!ok, "a read past the end succeeded");
            fuzz::require(reader.fieldsRead() == fieldsBefore, "a read past the end counted a field");
            break;
        }
        // A read short of the end takes one field even when it fails, so the count still rises by
        // one.
        fuzz::require(reader.fieldsRead() == fieldsBefore + 1, "a read did not take exactly one field");
        fuzz::require(reader.line() >= lastLine, "the line number went back");
        lastLine = reader.line();
    }
    return 0;
}
