// swf_dump: a movie file as the movie-file library reads it, as one line of JSON, for the tests
// written in Python (the demo's movies, the movie compiler's output). Reads the file named on the
// command line, or standard input.
//
// {"signature": "CWS", "version": 8, "length": 1234, "plainLength": 1234, "rate": 12.0,
//  "frames": 3, "width": 11000, "height": 8000, "tags": [{"code": 69, "body": "00000000"}, ...]}
// Width and height are in twips; a DefineSprite tag also has the "tags" of its own timeline.

#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "swf/movie_file.h"
#include "swf/tags.h"

namespace {

using pv::swf::Bytes;
using pv::swf::ByteView;

constexpr int kDefineSprite = 39;
constexpr std::size_t kSpriteHeader = 4;  // the sprite's id and frame count

std::string hex(ByteView bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

nlohmann::json timeline(ByteView data, std::size_t firstTag) {
    nlohmann::json tags = nlohmann::json::array();
    for (const pv::swf::TagSpan& t : pv::swf::scanTags(data, firstTag).tags) {
        const ByteView body = data.subspan(t.bodyStart, t.end - t.bodyStart);
        nlohmann::json tag = {{"code", t.code}, {"body", hex(body)}};
        if (t.code == kDefineSprite && body.size() >= kSpriteHeader)
            tag["tags"] = timeline(body, kSpriteHeader);
        tags.push_back(std::move(tag));
    }
    return tags;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: swf_dump [MOVIE_FILE]\n";
        return 2;
    }
    Bytes file;
    if (argc == 2) {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::cerr << "swf_dump: " << argv[1] << ": cannot be read\n";
            return 1;
        }
        file.assign(std::istreambuf_iterator<char>(in), {});
    } else {
        file.assign(std::istreambuf_iterator<char>(std::cin), {});
    }
    const std::string name = argc == 2 ? argv[1] : "standard input";
    const std::optional<pv::swf::FileHeader> header = pv::swf::readFileHeader(file);
    if (!header) {
        std::cerr << "swf_dump: " << name << ": expected an SWF movie (signature FWS, CWS or ZWS)\n";
        return 1;
    }
    const Bytes plain = pv::swf::plainForm(file);
    const std::optional<pv::swf::Stage> stage = pv::swf::readStage(plain);
    if (!stage) {
        std::cerr << "swf_dump: " << name
                  << ": expected a plain or zlib-compressed movie with a whole header\n";
        return 1;
    }
    const nlohmann::json out = {
        {"signature", std::string(file.begin(), file.begin() + 3)},
        {"version", header->version},
        {"length", header->declaredLength},
        {"plainLength", plain.size()},
        {"rate", stage->frameRate},
        {"frames", stage->frameCount},
        {"width", stage->widthTwips},
        {"height", stage->heightTwips},
        {"tags", timeline(plain, *pv::swf::firstTagOffset(plain))},
    };
    std::cout << out.dump() << "\n";
    return 0;
}
