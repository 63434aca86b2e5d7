#include "qt/movie/host_methods.h"

#include <functional>
#include <string>
#include <vector>

#include "qt/movie/avm1_writer.h"

namespace pv::movie {

namespace {

// Clearing every version bit makes a property visible to movies of any SWF version.
constexpr std::int32_t kAllVersionBits = 0xFFF8;

using Push = std::function<void(Avm1Writer&)>;

void pushCurrentFrame(Avm1Writer& w) {
    w.getVariable("_root").getMember("_currentframe").pushInt(1).op(action::Subtract);
}

using Path = std::vector<std::string>;

// Pushes the object a path leads to: a variable, then its members.
void pushPath(Avm1Writer& w, const Path& path) {
    w.getVariable(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) w.getMember(path[i]);
}

// ASSetPropFlags(object, property, 0, all version bits); property nullptr: all of them.
void unhide(Avm1Writer& w, const Path& object, const char* property) {
    w.pushInt(kAllVersionBits).pushInt(0);
    if (property) {
        w.pushString(property);
    } else {
        w.pushNull();
    }
    pushPath(w, object);
    w.callFunction("ASSetPropFlags", 4).op(action::Pop);
}

void pushExternalInterface(Avm1Writer& w) {
    pushPath(w, {"_global", "flash", "external", "ExternalInterface"});
}

// ExternalInterface.addCallback(name, null, function (params) { body });
void addCallback(Avm1Writer& w, const char* name, const std::vector<std::string>& params, const Push& body) {
    const std::size_t function = w.beginFunction(params);
    body(w);
    w.endFunction(function);
    w.pushNull().pushString(name).pushInt(3);
    pushExternalInterface(w);
    w.callMethod("addCallback").op(action::Pop);
}

void returnCurrentFrame(Avm1Writer& w) {
    pushCurrentFrame(w);
    w.op(action::Return);
}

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
    // The names of the parameters keep clear of the movie's own variables: a plain name is set on
    // the main timeline, a path ("/clip:var", "clip.var") where it leads.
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

// _global.__pvSig(clip): the frames of the clip and of every clip in it, as text; a clip with
// an enter-frame handler (other than the watcher's) adds the time, so it never looks still.
constexpr const char* kSignatureFunction = "__pvSig";

void defineSignature(Avm1Writer& w) {
    w.getVariable("_global").pushString(kSignatureFunction);
    const std::size_t function = w.beginFunction({"__pvMc"});
    w.pushString("__pvS").getVariable("__pvMc").getMember("_currentframe").op(action::DefineLocal);
    // if (typeof __pvMc.onEnterFrame == "function" && __pvMc._name != "__pvWatch")
    //     __pvS = __pvS + "e" + getTimer();
    w.getVariable("__pvMc").getMember("onEnterFrame").op(action::TypeOf).pushString("function");
    w.op(action::Equals2).op(action::Not);
    const std::size_t noHandler = w.branchIfTrue();
    w.getVariable("__pvMc").getMember("_name").pushString("__pvWatch").op(action::Equals2);
    const std::size_t watcher = w.branchIfTrue();
    w.pushString("__pvS").getVariable("__pvS").pushString("e").op(action::Add2).op(action::GetTime);
    w.op(action::Add2).op(action::DefineLocal);
    w.placeLabel(noHandler);
    w.placeLabel(watcher);
    // for (var __pvK in __pvMc): the names lie on the stack above an end marker.
    w.getVariable("__pvMc").op(action::Enumerate2);
    const std::size_t loop = w.mark();
    w.op(action::PushDuplicate).pushNull().op(action::Equals2);
    const std::size_t done = w.branchIfTrue();
    w.pushString("__pvK").op(action::StackSwap).op(action::DefineLocal);
    w.pushString("__pvC").getVariable("__pvMc").getVariable("__pvK").op(action::GetMember);
    w.op(action::DefineLocal);
    // Only clips placed in this one: a variable may point anywhere, even back up.
    w.getVariable("__pvC").op(action::TypeOf).pushString("movieclip").op(action::Equals2).op(action::Not);
    const std::size_t notClip = w.branchIfTrue();
    w.getVariable("__pvC").getMember("_parent").getVariable("__pvMc").op(action::Equals2).op(action::Not);
    const std::size_t notChild = w.branchIfTrue();
    w.pushString("__pvS").getVariable("__pvS").pushString(",").op(action::Add2);
    w.getVariable("__pvK").op(action::Add2).pushString(":").op(action::Add2);
    w.getVariable("__pvC").callFunction(kSignatureFunction, 1).op(action::Add2).op(action::DefineLocal);
    w.placeLabel(notClip);
    w.placeLabel(notChild);
    w.jumpBack(loop);
    w.placeLabel(done);
    w.op(action::Pop);  // the end marker
    w.getVariable("__pvS").op(action::Return);
    w.endFunction(function);
    w.op(action::SetMember);
}

// Tells the page when the movie stops moving and when it moves again.
void reportStillness(Avm1Writer& w) {
    w.pushString("__pvG").getVariable("_root").callFunction(kSignatureFunction, 1).op(action::DefineLocal);
    w.getVariable("__pvG").getVariable("this").getMember("__pvLastSig").op(action::Equals2);
    const std::size_t same = w.branchIfTrue();
    // Changed: moving again if it had been still.
    w.getVariable("this").pushString("__pvLastSig").getVariable("__pvG").op(action::SetMember);
    w.getVariable("this").getMember("__pvSame").pushInt(kStillTicks).op(action::Less2);
    const std::size_t wasMoving = w.branchIfTrue();
    w.pushFsCommandUrl(kMovingWord).pushInt(0).getUrl2();
    w.placeLabel(wasMoving);
    w.getVariable("this").pushString("__pvSame").pushInt(0).op(action::SetMember);
    const std::size_t reported = w.jump();
    // The same: still once it has stayed so long enough.
    w.placeLabel(same);
    w.getVariable("this").pushString("__pvSame").getVariable("this").getMember("__pvSame");
    w.op(action::Increment).op(action::SetMember);
    w.getVariable("this").getMember("__pvSame").pushInt(kStillTicks).op(action::Equals2).op(action::Not);
    const std::size_t notYet = w.branchIfTrue();
    w.pushFsCommandUrl(kStillWord).pushInt(0).getUrl2();
    w.placeLabel(notYet);
    w.placeLabel(reported);
}

// this.member = __pvF
void setFromFrame(Avm1Writer& w, const char* member) {
    w.getVariable("this").pushString(member).getVariable("__pvF").op(action::SetMember);
}

void addFrameWatcher(Avm1Writer& w) {
    w.pushInt(kWatcherDepth).pushString("__pvWatch").pushInt(2).getVariable("_root");
    w.callMethod("createEmptyMovieClip").op(action::Pop);
    // The first enter-frame comes once frame 1 is complete (its text fields bound to their
    // variables): the movie is ready. Later ones report changes of frame.
    w.getVariable("_root").getMember("__pvWatch").pushString("onEnterFrame");
    const std::size_t function = w.beginFunction({});
    reportStillness(w);
    w.pushString("__pvF");
    pushCurrentFrame(w);
    w.op(action::DefineLocal);
    w.getVariable("this").getMember("__pvStarted");
    const std::size_t started = w.branchIfTrue();
    w.getVariable("this").pushString("__pvStarted").pushBool(true).op(action::SetMember);
    setFromFrame(w, "__pvLast");
    w.pushFsCommandUrl(kReadyWord).getVariable("__pvF").getUrl2();
    const std::size_t readySent = w.jump();
    w.placeLabel(started);
    w.getVariable("__pvF").getVariable("this").getMember("__pvLast").op(action::Equals2);
    const std::size_t unchanged = w.branchIfTrue();
    setFromFrame(w, "__pvLast");
    w.pushFsCommandUrl(kFrameWord).getVariable("__pvF").getUrl2();
    w.placeLabel(unchanged);
    w.placeLabel(readySent);
    w.endFunction(function);
    w.op(action::SetMember);
}

// if (ExternalInterface.call(kHoldFunction, _root[kKeyVariable])) _root.stop();
// Asked before the movie's own frame-1 actions run, which may still move it on.
void holdIfCallsWait(Avm1Writer& w) {
    w.getVariable("_root").getMember(kKeyVariable).pushString(kHoldFunction).pushInt(2);
    pushExternalInterface(w);
    w.callMethod("call").op(action::Not);
    const std::size_t playOn = w.branchIfTrue();
    w.pushInt(0).getVariable("_root").callMethod("stop").op(action::Pop);
    w.placeLabel(playOn);
}

}  // namespace

std::vector<std::uint8_t> hostMethodsActions() {
    Avm1Writer w;
    // Once per movie: going back to frame 1 runs this block again.
    w.getVariable("_global").getMember("__pvHost");
    const std::size_t done = w.branchIfTrue();
    w.getVariable("_global").pushString("__pvHost").pushBool(true).op(action::SetMember);

    // Older movies do not see these; the block needs them whatever the movie's version.
    unhide(w, {"_global"}, "flash");
    unhide(w, {"_global", "flash"}, "external");
    unhide(w, {"_global", "flash", "external"}, "ExternalInterface");
    unhide(w, {"_global", "flash", "external", "ExternalInterface"}, nullptr);
    unhide(w, {"MovieClip", "prototype"}, "createEmptyMovieClip");

    registerMethods(w);
    defineSignature(w);
    addFrameWatcher(w);
    holdIfCallsWait(w);
    w.pushFsCommandUrl(kMethodsWord);
    pushCurrentFrame(w);
    w.getUrl2();
    w.placeLabel(done);
    std::vector<std::uint8_t> bytes = w.bytes();
    bytes.push_back(0);  // end of the action list
    return bytes;
}

}  // namespace pv::movie
