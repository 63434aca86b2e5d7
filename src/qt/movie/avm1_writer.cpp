/*
 * Builds a byte stream of action records for a movie's script. Each record is a code byte, and
 * codes from 0x80 up also carry a two-byte little-endian payload length and the payload. Push
 * helpers start their payload with a type tag: 0 for text, 7 for an int, 5 for a bool, 2 for null
 * and 4 for a register. Functions and forward branches are written with a zero size and return a
 * handle just past that size field, so endFunction or placeLabel can fill it in later with the
 * byte distance.
 */
#include "qt/movie/avm1_writer.h"

#include <stdexcept>

namespace pv::movie {

namespace {

void appendString(Avm1Writer::Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void append16(Avm1Writer::Bytes& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

void Avm1Writer::record(std::uint8_t code, const Bytes& payload) {
    bytes_.push_back(code);
    // Codes below 0x80 take no length or payload, and any payload given is dropped.
    if (code < 0x80) return;
    if (payload.size() > 0xFFFF) throw std::length_error("action record too long");
    append16(bytes_, payload.size());
    bytes_.insert(bytes_.end(), payload.begin(), payload.end());
}

void Avm1Writer::patch16(std::size_t at, std::size_t value) {
    if (value > 0xFFFF) throw std::length_error("action block too long");
    bytes_[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

Avm1Writer& Avm1Writer::pushString(const std::string& text) {
    Bytes payload{0};
    appendString(payload, text);
    record(action::Push, payload);
    return *this;
}

// The value is written as four bytes, low byte first; -1 gives 07 FF FF FF FF.
Avm1Writer& Avm1Writer::pushInt(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    record(action::Push,
           {7, static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>((bits >> 8) & 0xFF),
            static_cast<std::uint8_t>((bits >> 16) & 0xFF), static_cast<std::uint8_t>(bits >> 24)});
    return *this;
}

Avm1Writer& Avm1Writer::pushBool(bool value) {
    record(action::Push, {5, static_cast<std::uint8_t>(value ? 1 : 0)});
    return *this;
}

Avm1Writer& Avm1Writer::pushNull() {
    record(action::Push, {2});
    return *this;
}

Avm1Writer& Avm1Writer::op(std::uint8_t code) {
    record(code, {});
    return *this;
}

Avm1Writer& Avm1Writer::getVariable(const std::string& name) {
    return pushString(name).op(action::GetVariable);
}

Avm1Writer& Avm1Writer::getMember(const std::string& member) {
    return pushString(member).op(action::GetMember);
}

Avm1Writer& Avm1Writer::pushFsCommandUrl(const std::string& word) {
    return pushString("FSCommand:" + word);
}

Avm1Writer& Avm1Writer::getUrl2() {
    record(action::GetUrl2, {0});
    return *this;
}

Avm1Writer& Avm1Writer::callMethod(const std::string& method) {
    return pushString(method).op(action::CallMethod);
}

Avm1Writer& Avm1Writer::callFunction(const std::string& function, int argCount) {
    // The argument count goes on before the name, so the name is on top of the stack; the
    // arguments themselves must already have been pushed.
    pushInt(argCount).pushString(function).op(action::CallFunction);
    return *this;
}

Avm1Writer& Avm1Writer::pushRegister(std::uint8_t reg) {
    record(action::Push, {4, reg});
    return *this;
}

std::size_t Avm1Writer::beginFunctionWithGlobal() {
    constexpr std::uint8_t kPreloadGlobal = 0x01;  // the second flag byte; preloaded into register 1
    Bytes payload{0};                              // anonymous
    append16(payload, 0);                          // no parameters
    payload.push_back(2);                          // registers: 0 and the global object's
    payload.push_back(0);
    payload.push_back(kPreloadGlobal);
    append16(payload, 0);  // body size, patched by endFunction
    record(action::DefineFunction2, payload);
    return bytes_.size();
}

std::size_t Avm1Writer::beginFunction(const std::vector<std::string>& params) {
    Bytes payload{0};  // anonymous: the function is pushed on the stack
    append16(payload, params.size());
    for (const std::string& p : params) appendString(payload, p);
    append16(payload, 0);  // body size, patched by endFunction
    record(action::DefineFunction, payload);
    return bytes_.size();
}

void Avm1Writer::endFunction(std::size_t handle) {
    // The size field is the two bytes just before the handle. Example: a handle of 20 with the
    // stream at 45 writes a body size of 25.
    patch16(handle - 2, bytes_.size() - handle);
}

std::size_t Avm1Writer::branchIfTrue() {
    record(action::If, {0, 0});
    return bytes_.size();
}

std::size_t Avm1Writer::jump() {
    record(action::Jump, {0, 0});
    return bytes_.size();
}

void Avm1Writer::placeLabel(std::size_t branch) {
    patch16(branch - 2, bytes_.size() - branch);
}

void Avm1Writer::jumpBack(std::size_t mark) {
    // One code byte, two length bytes and two offset bytes.
    const std::size_t after = bytes_.size() + 5;  // this jump's record is 5 bytes long
    // The offset is counted from the end of this jump and must fit a signed 16-bit value, so it
    // reaches at most 0x8000 bytes back. Example: mark 10 and a stream of 30 bytes give after 35
    // and an offset of -25, written as E7 FF.
    if (after - mark > 0x8000) throw std::length_error("loop too long");
    const auto offset = static_cast<std::uint16_t>(-static_cast<std::int32_t>(after - mark));
    record(action::Jump, {static_cast<std::uint8_t>(offset & 0xFF), static_cast<std::uint8_t>(offset >> 8)});
}

}  // namespace pv::movie
