#pragma once

// Writes ActionScript 2 bytecode (the action records of a DoAction tag) from readable calls.
// Forward jumps go to labels placed after the branch; a loop jumps back to a mark.

#include <cstdint>
#include <string>
#include <vector>

namespace pv::movie {

class Avm1Writer {
  public:
    using Bytes = std::vector<std::uint8_t>;

    Avm1Writer& pushString(const std::string& text);
    Avm1Writer& pushInt(std::int32_t value);
    Avm1Writer& pushBool(bool value);
    Avm1Writer& pushNull();
    Avm1Writer& op(std::uint8_t code);  // an action without payload

    Avm1Writer& getVariable(const std::string& name);  // pushes the variable's value
    Avm1Writer& getMember(const std::string& member);  // object on the stack -> its member
    // fscommand(word, argument): the URL goes under the argument, so call this first, then push
    // the argument, then getUrl2().
    Avm1Writer& pushFsCommandUrl(const std::string& word);
    Avm1Writer& getUrl2();
    // object.method(args...): the caller has pushed the arguments (last first), their count and
    // then the object; leaves the result on the stack.
    Avm1Writer& callMethod(const std::string& method);
    // function(args...): the arguments (last first) are on the stack.
    Avm1Writer& callFunction(const std::string& function, int argCount);

    Avm1Writer& pushRegister(std::uint8_t reg);

    // A function value on the stack: body written by the caller between the two calls.
    std::size_t beginFunction(const std::vector<std::string>& params);
    // The same without parameters, with the global object in register 1 (whatever the movie's
    // version, even where the name _global means nothing); ended by endFunction.
    std::size_t beginFunctionWithGlobal();
    void endFunction(std::size_t handle);

    // Jumps when the popped value is true; the target is set by placeLabel.
    std::size_t branchIfTrue();
    std::size_t jump();
    void placeLabel(std::size_t branch);
    // Where a loop starts, and the jump back to it.
    std::size_t mark() const { return bytes_.size(); }
    void jumpBack(std::size_t mark);

    const Bytes& bytes() const { return bytes_; }

  private:
    void record(std::uint8_t code, const Bytes& payload);
    void patch16(std::size_t at, std::size_t value);

    Bytes bytes_;
};

// Action codes used by the writers.
namespace action {
inline constexpr std::uint8_t Play = 0x06;
inline constexpr std::uint8_t Add2 = 0x47;
inline constexpr std::uint8_t Subtract = 0x0B;
inline constexpr std::uint8_t Not = 0x12;
inline constexpr std::uint8_t GetTime = 0x34;
inline constexpr std::uint8_t TypeOf = 0x44;
inline constexpr std::uint8_t Less2 = 0x48;
inline constexpr std::uint8_t PushDuplicate = 0x4C;
inline constexpr std::uint8_t StackSwap = 0x4D;
inline constexpr std::uint8_t Increment = 0x50;
inline constexpr std::uint8_t Enumerate2 = 0x55;
inline constexpr std::uint8_t Pop = 0x17;
inline constexpr std::uint8_t ToNumber = 0x4A;
inline constexpr std::uint8_t GetVariable = 0x1C;
inline constexpr std::uint8_t SetVariable = 0x1D;
inline constexpr std::uint8_t SetProperty = 0x23;
inline constexpr std::uint8_t DefineLocal = 0x3C;
inline constexpr std::uint8_t CallFunction = 0x3D;
inline constexpr std::uint8_t Return = 0x3E;
inline constexpr std::uint8_t Equals2 = 0x49;
inline constexpr std::uint8_t GetMember = 0x4E;
inline constexpr std::uint8_t SetMember = 0x4F;
inline constexpr std::uint8_t CallMethod = 0x52;
inline constexpr std::uint8_t Push = 0x96;
inline constexpr std::uint8_t Jump = 0x99;
inline constexpr std::uint8_t GetUrl2 = 0x9A;
inline constexpr std::uint8_t DefineFunction = 0x9B;
inline constexpr std::uint8_t DefineFunction2 = 0x8E;
inline constexpr std::uint8_t If = 0x9D;
}  // namespace action

}  // namespace pv::movie
