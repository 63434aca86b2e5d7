#include "qt/movie/host_methods.h"

#include <functional>
#include <string>
#include <vector>

#include "qt/movie/avm1_writer.h"

namespace pv::movie {

namespace {

// The attribute that hides a property from movies older than kFlashPackageVersion.
constexpr std::int32_t kVersion8Bit = 0x1000;
// Clearing every version bit makes a property visible to movies of any SWF version.
constexpr std::int32_t kAllVersionBits = 0xFFF8;

using Push = std::function<void(Avm1Writer&)>;

void pushCurrentFrame(Avm1Writer& w) {
    w.getVariable("_root").getMember("_currentframe").pushInt(1).op(action::Subtract);
}

using Path = std::vector<std::string>;

// In the outer function: the register holding the global object.
constexpr std::uint8_t kGlobalRegister = 1;
const std::string kGlobal = "_global";

// Pushes the object a path leads to: a variable (the global object from its register), then its
// members.
void pushPath(Avm1Writer& w, const Path& path) {
    if (path.front() == kGlobal) {
        w.pushRegister(kGlobalRegister);
    } else {
        w.getVariable(path.front());
    }
    for (std::size_t i = 1; i < path.size(); ++i) w.getMember(path[i]);
}

// ASSetPropFlags(object, property, set, clear); property nullptr: all of them.
void setFlags(Avm1Writer& w, const Path& object, const char* property, std::int32_t set, std::int32_t clear) {
    w.pushInt(clear).pushInt(set);
    if (property) {
        w.pushString(property);
    } else {
        w.pushNull();
    }
    pushPath(w, object);
    w.callFunction("ASSetPropFlags", 4).op(action::Pop);
}

// The set-up function's parameter: the player's ExternalInterface.
constexpr const char* kInterface = "__pvInterface";

// ExternalInterface.addCallback(name, null, function (params) { body });
void addCallback(Avm1Writer& w, const char* name, const std::vector<std::string>& params, const Push& body) {
    const std::size_t function = w.beginFunction(params);
    body(w);
    w.endFunction(function);
    w.pushNull().pushString(name).pushInt(3).getVariable(kInterface);
    w.callMethod("addCallback").op(action::Pop);
}

void returnCurrentFrame(Avm1Writer& w) {
    pushCurrentFrame(w);
    w.op(action::Return);
}

// The names of the parameters are the function's own: nothing of the movie's is touched but what
// the call names.
void registerMethods(Avm1Writer& w) {
    // GotoFrame(n): the control's frames count from 0; go there and stop.
    addCallback(w, "GotoFrame", {"__pvFrame"}, [](Avm1Writer& f) {
        f.getVariable("__pvFrame").op(action::ToNumber).pushInt(1).op(action::Add2).pushInt(1);
        f.getVariable("_root").callMethod("gotoAndStop").op(action::Pop);
        returnCurrentFrame(f);
    });
    addCallback(w, "Play", {}, [](Avm1Writer& f) {
        f.pushInt(0).getVariable("_root").callMethod("play").op(action::Pop);
        returnCurrentFrame(f);
    });
    addCallback(w, "StopPlay", {}, [](Avm1Writer& f) {
        f.pushInt(0).getVariable("_root").callMethod("stop").op(action::Pop);
        returnCurrentFrame(f);
    });
    addCallback(w, "CurrentFrame", {}, returnCurrentFrame);
    // A plain name is set on the main timeline, a path ("/clip:var", "clip.var") where it leads.
    addCallback(w, "SetVariable", {"__pvName", "__pvValue"}, [](Avm1Writer& f) {
        f.getVariable("__pvName").getVariable("__pvValue").op(action::SetVariable);
        returnCurrentFrame(f);
    });
    addCallback(w, "TSetProperty", {"__pvTarget", "__pvProperty", "__pvValue"}, [](Avm1Writer& f) {
        f.getVariable("__pvTarget").getVariable("__pvProperty").op(action::ToNumber);
        f.getVariable("__pvValue").op(action::SetProperty);
        returnCurrentFrame(f);
    });
}

const Path kExternalInterface{"_global", "flash", "external", "ExternalInterface"};

// Pushes arguments[index].
void pushArgument(Avm1Writer& w, std::int32_t index) {
    w.getVariable("arguments").pushInt(index).op(action::GetMember);
}

// A timeout's delay: setTimeout(function, delay, ...) or setTimeout(object, "method", delay, ...).
void pushTimeoutDelay(Avm1Writer& w) {
    pushArgument(w, 0);
    w.op(action::TypeOf).pushString("function").op(action::Equals2);
    const std::size_t functionForm = w.branchIfTrue();
    pushArgument(w, 2);
    const std::size_t pushed = w.jump();
    w.placeLabel(functionForm);
    pushArgument(w, 1);
    w.placeLabel(pushed);
}

// _global[name] becomes a function that calls the original with the same this and arguments,
// tells the page, and answers what the original answered. Left alone where the movie's version
// has no such function.
void reportTimer(Avm1Writer& w, const std::string& key, const std::string& name, std::int32_t kind) {
    const std::string original = "__pvOriginal" + name;  // a local of the set-up function
    w.pushString(original).getVariable("_global").getMember(name).op(action::DefineLocal);
    w.getVariable(original).op(action::TypeOf).pushString("function").op(action::Equals2).op(action::Not);
    const std::size_t absent = w.branchIfTrue();
    w.getVariable("_global").pushString(name);
    const std::size_t function = w.beginFunction({});
    w.pushString("__pvResult").getVariable("arguments").getVariable("this").pushInt(2).getVariable(original);
    w.callMethod("apply").op(action::DefineLocal);
    if (kind == kTimeoutStarted) {
        pushTimeoutDelay(w);
    } else {
        w.pushInt(0);
    }
    if (kind == kTimerCleared) {
        pushArgument(w, 0);
    } else {
        w.getVariable("__pvResult");
    }
    w.pushInt(kind).pushString(key).pushString(kTimerFunction).pushInt(5).getVariable(kInterface);
    w.callMethod("call").op(action::Pop);
    w.getVariable("__pvResult").op(action::Return);
    w.endFunction(function);
    w.op(action::SetMember);
    w.placeLabel(absent);
}

// The body of the set-up function: asks the page what to do, then offers the methods.
void setUp(Avm1Writer& w, const std::string& key) {
    w.pushString("__pvAnswer").pushString(key).pushString(kHoldFunction).pushInt(2).getVariable(kInterface);
    w.callMethod("call").op(action::DefineLocal);
    w.getVariable("__pvAnswer").pushInt(kAlreadySetUp).op(action::Equals2);
    const std::size_t setUpBefore = w.branchIfTrue();
    w.getVariable("__pvAnswer").pushInt(kSetUpAndHold).op(action::Equals2).op(action::Not);
    const std::size_t playOn = w.branchIfTrue();
    w.pushInt(0).getVariable("_root").callMethod("stop").op(action::Pop);
    w.placeLabel(playOn);
    registerMethods(w);
    reportTimer(w, key, "setInterval", kIntervalStarted);
    reportTimer(w, key, "setTimeout", kTimeoutStarted);
    reportTimer(w, key, "clearInterval", kTimerCleared);
    reportTimer(w, key, "clearTimeout", kTimerCleared);
    w.pushFsCommandUrl(kMethodsWord);
    pushCurrentFrame(w);
    w.getUrl2();
    w.placeLabel(setUpBefore);
}

}  // namespace

std::vector<std::uint8_t> hostMethodsActions(const std::string& key, int swfVersion) {
    Avm1Writer w;
    // Everything happens inside functions called at once: their names are their own, none lands
    // on the main timeline. The outer one holds the global object in a register (movies before
    // SWF 6 have no name for it); its ExternalInterface goes to the inner one as its argument,
    // taken from a flash package that older movies do not see: shown for that moment, then
    // hidden again.
    const std::size_t outer = w.beginFunctionWithGlobal();
    const bool hidden = swfVersion < kFlashPackageVersion;
    if (hidden) {
        setFlags(w, {kGlobal}, "flash", 0, kVersion8Bit);
        setFlags(w, {kGlobal, "flash"}, "external", 0, kAllVersionBits);
        setFlags(w, {kGlobal, "flash", "external"}, "ExternalInterface", 0, kAllVersionBits);
        setFlags(w, kExternalInterface, nullptr, 0, kAllVersionBits);
    }
    pushPath(w, kExternalInterface);
    if (hidden) setFlags(w, {kGlobal}, "flash", kVersion8Bit, 0);
    w.pushInt(1);
    const std::size_t inner = w.beginFunction({kInterface});
    setUp(w, key);
    w.endFunction(inner);
    // CallMethod with an empty name calls the object itself.
    w.pushString("").op(action::CallMethod).op(action::Pop);
    w.endFunction(outer);
    w.pushInt(0).op(action::StackSwap).pushString("").op(action::CallMethod).op(action::Pop);
    std::vector<std::uint8_t> bytes = w.bytes();
    bytes.push_back(0);  // end of the action list
    return bytes;
}

}  // namespace pv::movie
