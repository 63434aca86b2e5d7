/*
 * Builds complete uncompressed SWF movies in memory for the sleeping tests, each one driven by
 * AVM1 bytecode from an Avm1Writer. Every movie starts from definePainting, which installs
 * _root.paint and _root.flip and sets _root.n to 0, and then paints red. The movie makers differ
 * only in what later calls flip: a second frame, a sound's end, setInterval, a setTimeout chain or
 * a load callback. movieOf wraps per-frame action lists and any definition tags in the file
 * header, and the small byte helpers write little-endian fields and long-form tag headers.
 */
#include "scripted_movies.h"

#include <string>

namespace pv::movie::testing {

namespace {

constexpr std::uint8_t kMultiply = 0x0C;

// Pushes the arguments last to first so the first argument sits nearest the top, then the count,
// the object and the name; e.g. {100, 0} pushes 0, 100, 2. The method's result is popped so the
// stack stays balanced.
void call(Avm1Writer& w, const char* method, std::vector<std::int32_t> args) {
    for (auto it = args.rbegin(); it != args.rend(); ++it) w.pushInt(*it);
    w.pushInt(static_cast<std::int32_t>(args.size())).getVariable("_root").callMethod(method).op(action::Pop);
}

// Little-endian; 0x1234 becomes 34 12, and bits above 16 are lost in the cast.
void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Always uses the long tag form: the six length bits all set (0x3F) mean a 32-bit length follows.
// For example, code 12 with a 10-byte body writes 3F 03 and then 0A 00 00 00.
void longTag(std::vector<std::uint8_t>& b, int code, const std::vector<std::uint8_t>& body) {
    put16(b, static_cast<unsigned>(code << 6) | 0x3F);
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
}

void paintRed(Avm1Writer& w) {
    w.pushInt(kRed).pushInt(1).getVariable("_root").callMethod("paint").op(action::Pop);
}

void callRoot(Avm1Writer& w, const char* method) {
    w.pushInt(0).getVariable("_root").callMethod(method).op(action::Pop);
}

}  // namespace

// Each SetMember takes the object, the name and the value from the stack, so _root and the name
// are pushed before the function body that becomes the value.
void definePainting(Avm1Writer& w) {
    w.getVariable("_root").pushString("paint");
    const std::size_t paint = w.beginFunction({"colour"});
    call(w, "clear", {});
    // beginFill gets the one argument colour; the count 1 is pushed after it.
    w.getVariable("colour").pushInt(1).getVariable("_root").callMethod("beginFill").op(action::Pop);
    call(w, "moveTo", {0, 0});
    call(w, "lineTo", {100, 0});
    call(w, "lineTo", {100, 100});
    call(w, "lineTo", {0, 100});
    call(w, "endFill", {});
    w.endFunction(paint);
    w.op(action::SetMember);
    // flip: _root.n = 1 - _root.n; paint(red + n * (blue - red))
    w.getVariable("_root").pushString("flip");
    const std::size_t flip = w.beginFunction({});
    // Subtract takes the top value from the one below it; with 1 pushed before n, the result is 1
    // - n.
    w.getVariable("_root").pushString("n").pushInt(1).getVariable("_root").getMember("n");
    w.op(action::Subtract).op(action::SetMember);
    // Computes red + n * (blue - red): with n = 1 this gives blue, and with n = 0 it gives red.
    w.pushInt(kRed).getVariable("_root").getMember("n").pushInt(kBlue - kRed).op(kMultiply).op(action::Add2);
    w.pushInt(1).getVariable("_root").callMethod("paint").op(action::Pop);
    w.endFunction(flip);
    w.op(action::SetMember);
    // n starts at 0, so the first flip sets it to 1 and paints blue.
    w.getVariable("_root").pushString("n").pushInt(0).op(action::SetMember);
}

namespace {

constexpr int kDoAction = 12;
constexpr unsigned kShowFrame = 1 << 6;

// frameActions: the actions of each frame, in order (an empty list: none); definitions go
// before the first frame's actions.
std::vector<std::uint8_t> movieOf(int version, const std::vector<Avm1Writer::Bytes>& frameActions,
                                  const std::vector<std::uint8_t>& definitions = {}) {
    std::vector<std::uint8_t> body{0x78, 0x00, 0x00, 0xFA, 0x00, 0x00, 0x03, 0xE8, 0x00};  // 100 x 100
    // The frame rate is 8.8 fixed point, so 30 << 8 gives 30 frames a second.
    put16(body, 30 << 8);
    put16(body, static_cast<unsigned>(frameActions.size()));
    body.insert(body.end(), definitions.begin(), definitions.end());
    // Takes each list by value so the appended end byte never changes the caller's actions. An
    // empty list gets only its ShowFrame.
    for (Avm1Writer::Bytes code : frameActions) {
        if (!code.empty()) {
            code.push_back(0);
            longTag(body, kDoAction, code);
        }
        put16(body, kShowFrame);
    }
    put16(body, 0);  // End
    std::vector<std::uint8_t> movie{'F', 'W', 'S', static_cast<std::uint8_t>(version)};
    // The length counts the whole file, including the 8-byte signature, version and length.
    put32(movie, static_cast<std::uint32_t>(8 + body.size()));
    movie.insert(movie.end(), body.begin(), body.end());
    return movie;
}

}  // namespace

std::vector<std::uint8_t> scriptedMovie(const Avm1Writer& actions) {
    return movieOf(8, {actions.bytes()});
}

std::vector<std::uint8_t> framesMovie(int version, int frames) {
    // frames must be at least 1 because back() needs an element; every frame except the last is
    // empty.
    std::vector<Avm1Writer::Bytes> actions(static_cast<std::size_t>(frames));
    actions.back() = {0x07};  // stop
    return movieOf(version, actions);
}

std::vector<std::uint8_t> twoColourMovie() {
    Avm1Writer first;
    definePainting(first);
    paintRed(first);
    first.op(0x07);
    Avm1Writer second;
    callRoot(second, "flip");
    second.op(0x07);
    // Frame 1 stops, so frame 2 runs only when the movie is sent there; its flip then paints blue
    // because n is still 0.
    return movieOf(8, {first.bytes(), second.bytes()});
}

std::vector<std::uint8_t> soundMovie(int seconds) {
    // DefineSound 1: uncompressed, 11 kHz, 8-bit, mono; a square wave loud enough to hear.
    constexpr int kRate = 11025;
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::vector<std::uint8_t> sound;
    put16(sound, 1);
    sound.push_back(0x34);  // format 3 (uncompressed, little-endian), rate 1 (11 kHz), 8-bit, mono
    put32(sound, samples);
    // Alternates between 96 and 160 every 25 samples, a 50-sample period, which is about 220 Hz at
    // 11025 samples a second.
    for (std::uint32_t i = 0; i < samples; ++i) sound.push_back((i / 25) % 2 ? 160 : 96);
    std::vector<std::uint8_t> definitions;
    longTag(definitions, 14, sound);
    // ExportAssets: sound 1 as "tone".
    std::vector<std::uint8_t> exported;
    // Writes the export count and then the sound's character id 1, then the null-terminated name.
    put16(exported, 1);
    put16(exported, 1);
    for (const char c : std::string("tone")) exported.push_back(static_cast<std::uint8_t>(c));
    exported.push_back(0);
    longTag(definitions, 56, exported);

    Avm1Writer w;
    definePainting(w);
    paintRed(w);
    // _root.s = new Sound(); _root.s.attachSound("tone");
    // _root.s.onSoundComplete = function () { _root.flip(); }; _root.s.start();
    w.getVariable("_root").pushString("s").pushInt(0).pushString("Sound").op(0x40).op(action::SetMember);
    w.pushString("tone")
        .pushInt(1)
        .getVariable("_root")
        .getMember("s")
        .callMethod("attachSound")
        .op(action::Pop);
    w.getVariable("_root").getMember("s").pushString("onSoundComplete");
    const std::size_t done = w.beginFunction({});
    callRoot(w, "flip");
    w.endFunction(done);
    w.op(action::SetMember);
    w.pushInt(0).getVariable("_root").getMember("s").callMethod("start").op(action::Pop);
    w.op(0x07);
    // The definitions go before frame 1's actions, so "tone" is already exported when attachSound
    // runs.
    return movieOf(8, {w.bytes()}, definitions);
}

std::vector<std::uint8_t> slideshowMovie(int periodMs) {
    Avm1Writer w;
    definePainting(w);
    paintRed(w);
    // The delay is pushed first and the anonymous function last, so setInterval gets (function,
    // periodMs).
    w.pushInt(periodMs);
    const std::size_t tick = w.beginFunction({});
    callRoot(w, "flip");
    w.endFunction(tick);
    w.callFunction("setInterval", 2).op(action::Pop);
    w.op(0x07);  // stop
    return scriptedMovie(w);
}

std::vector<std::uint8_t> clockMovie(int periodMs) {
    Avm1Writer w;
    definePainting(w);
    paintRed(w);
    // _root.tick = function () { _root.flip(); setTimeout(_root.tick, periodMs); }; setTimeout(...)
    w.getVariable("_root").pushString("tick");
    const std::size_t tick = w.beginFunction({});
    callRoot(w, "flip");
    w.pushInt(periodMs).getVariable("_root").getMember("tick").callFunction("setTimeout", 2).op(action::Pop);
    w.endFunction(tick);
    w.op(action::SetMember);
    // This runs after the SetMember, because it reads _root.tick, which must already hold the
    // function.
    w.pushInt(periodMs).getVariable("_root").getMember("tick").callFunction("setTimeout", 2).op(action::Pop);
    w.op(0x07);
    return scriptedMovie(w);
}

std::vector<std::uint8_t> loadingMovie(const std::string& className, const std::string& url) {
    Avm1Writer w;
    definePainting(w);
    paintRed(w);
    // _root.answer = new className();
    // _root.answer.onLoad = function (ok) { if (ok) _root.flip(); }; _root.answer.load(url)
    w.getVariable("_root").pushString("answer");
    w.pushInt(0).pushString(className).op(0x40).op(action::SetMember);
    w.getVariable("_root").getMember("answer").pushString("onLoad");
    const std::size_t loaded = w.beginFunction({"ok"});
    // Negates ok so the branch jumps to the label at the end of the body and skips flip when the
    // load failed.
    w.getVariable("ok").op(action::Not);
    const std::size_t failed = w.branchIfTrue();
    callRoot(w, "flip");
    w.placeLabel(failed);
    w.endFunction(loaded);
    w.op(action::SetMember);
    w.pushString(url).pushInt(1).getVariable("_root").getMember("answer").callMethod("load").op(action::Pop);
    w.op(0x07);
    return scriptedMovie(w);
}

}  // namespace pv::movie::testing
