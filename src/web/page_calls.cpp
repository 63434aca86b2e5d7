/*
 * Gives the program a plain C++ function for each call into the page's script, each a thin wrapper
 * over an EM_JS or EM_ASYNC_JS function that calls a method of the global pvWeb object or its
 * players. Strings go as C strings decoded with UTF8ToString, JSON payloads are parsed on the
 * page's side, and booleans travel as 0 or 1 and are turned back with !!. The message box, popup
 * menu and sleep wait on the page's promise, so their C++ callers return only once the page has
 * answered.
 */
#include "web/page_calls.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// Strings cross as UTF-8 pointers; those coming back are malloc'ed by the page and freed here.
EM_JS(void, js_controlsChanged, (const char* json), { pvWeb.controlsChanged(UTF8ToString(json)); });
EM_JS(void, js_focusChanged, (const char* name), { pvWeb.focusChanged(UTF8ToString(name)); });
EM_JS(void, js_scheduleFlush, (), { pvWeb.scheduleFlush(); });
// EM_ASYNC_JS suspends the C++ caller until the page's promise settles; the number it resolves to
// is the answer.
EM_ASYNC_JS(int, js_messageBox, (const char* json),
            { return await pvWeb.messageBox(JSON.parse(UTF8ToString(json))); });
EM_ASYNC_JS(int, js_popupMenu, (const char* json),
            { return await pvWeb.popupMenu(JSON.parse(UTF8ToString(json))); });
EM_JS(void, js_setClipboard, (const char* text), { pvWeb.setClipboard(UTF8ToString(text)); });
EM_JS(int, js_open, (const char* target, const char* verb),
      { return pvWeb.open(UTF8ToString(target), UTF8ToString(verb)) ? 1 : 0; });
EM_JS(void, js_download, (const char* name, const char* cells, const char* templatePath),
      { pvWeb.download(UTF8ToString(name), JSON.parse(UTF8ToString(cells)), UTF8ToString(templatePath)); });
EM_JS(void, js_startTimer, (int id, int ms), { pvWeb.startTimer(id, ms); });
EM_JS(void, js_stopTimer, (int id), { pvWeb.stopTimer(id); });
// The caller resumes only after the page's sleep promise resolves.
EM_ASYNC_JS(void, js_sleep, (int ms), { await pvWeb.sleep(ms); });
EM_JS(void, js_endProgram, (), { pvWeb.endProgram(); });
// The size counts the terminating zero; screen() copies the text and frees this buffer.
EM_JS(char*, js_screen, (), {
    const text = pvWeb.screen();
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(int, js_today, (), { return pvWeb.today(); });
EM_JS(void, js_setMouseHook, (int on), { pvWeb.setMouseHook(!!on); });
EM_JS(void, js_createPlayer, (const char* name), { pvWeb.players.create(UTF8ToString(name)); });
EM_JS(void, js_removePlayer, (const char* name), { pvWeb.players.remove(UTF8ToString(name)); });
// HEAPU8.slice copies the bytes, so the prepared buffer may be released once this returns.
EM_JS(void, js_loadMovie,
      (const char* name, int generation, const unsigned char* data, int size, const char* path, int scripted),
      {
          pvWeb.players.load(UTF8ToString(name), generation, HEAPU8.slice(data, data + size),
                             UTF8ToString(path), !!scripted);
      });
// op must be valid JSON, as JSON.parse throws in the page otherwise; the same holds for every JSON
// payload here.
EM_JS(void, js_callPlayer, (const char* name, int generation, const char* op),
      { pvWeb.players.call(UTF8ToString(name), generation, JSON.parse(UTF8ToString(op))); });
EM_JS(void, js_placePlayer, (const char* name, const char* place),
      { pvWeb.players.place(UTF8ToString(name), JSON.parse(UTF8ToString(place))); });
EM_JS(void, js_focusPlayer, (const char* name), { pvWeb.players.focus(UTF8ToString(name)); });
EM_JS(void, js_passDone, (), { pvWeb.players.passDone(); });
// The page answers true when it will fetch the path later, which crosses as 1.
EM_JS(int, js_fetchLater, (const char* path), { return pvWeb.fetchLater(UTF8ToString(path)) ? 1 : 0; });
EM_JS(void, js_warn, (const char* text), { pvWeb.warn(UTF8ToString(text)); });
EM_JS(void, js_startFailed, (const char* text), { pvWeb.startFailed(UTF8ToString(text)); });

}  // namespace

namespace pv::web::page {

void controlsChanged(const std::string& json) {
    js_controlsChanged(json.c_str());
}
void focusChanged(const std::string& focusedName) {
    js_focusChanged(focusedName.c_str());
}
void scheduleFlush() {
    js_scheduleFlush();
}
int messageBox(const std::string& json) {
    return js_messageBox(json.c_str());
}
int popupMenu(const std::string& itemsJson) {
    return js_popupMenu(itemsJson.c_str());
}
void setClipboard(const std::string& text) {
    js_setClipboard(text.c_str());
}
bool open(const std::string& target, const std::string& verb) {
    // Any nonzero answer from the page counts as opened.
    return js_open(target.c_str(), verb.c_str()) != 0;
}
void download(const std::string& name, const std::string& cellsJson, const std::string& templatePath) {
    js_download(name.c_str(), cellsJson.c_str(), templatePath.c_str());
}
void startTimer(int id, int intervalMs) {
    js_startTimer(id, intervalMs);
}
void stopTimer(int id) {
    js_stopTimer(id);
}
void sleep(int milliseconds) {
    js_sleep(milliseconds);
}
void endProgram() {
    js_endProgram();
}
std::string screen() {
    // The buffer was allocated with _malloc by the page, so it is released with free after being
    // copied.
    char* text = js_screen();
    std::string out(text);
    std::free(text);
    return out;
}
int today() {
    return js_today();
}
void setMouseHook(bool on) {
    js_setMouseHook(on ? 1 : 0);
}
void createPlayer(const std::string& name) {
    js_createPlayer(name.c_str());
}
void removePlayer(const std::string& name) {
    js_removePlayer(name.c_str());
}
void loadMovie(const std::string& name, int generation, const unsigned char* data, std::size_t size,
               const std::string& path, bool scripted) {
    // The size is narrowed to int for the JS side.
    js_loadMovie(name.c_str(), generation, data, static_cast<int>(size), path.c_str(), scripted ? 1 : 0);
}
void callPlayer(const std::string& name, int generation, const std::string& opJson) {
    js_callPlayer(name.c_str(), generation, opJson.c_str());
}
void placePlayer(const std::string& name, const std::string& placeJson) {
    js_placePlayer(name.c_str(), placeJson.c_str());
}
void focusPlayer(const std::string& name) {
    js_focusPlayer(name.c_str());
}
void passDone() {
    js_passDone();
}

bool fetchLater(const std::string& path) {
    return js_fetchLater(path.c_str()) != 0;
}
void warn(const std::string& text) {
    js_warn(text.c_str());
}
void startFailed(const std::string& message) {
    js_startFailed(message.c_str());
}

}  // namespace pv::web::page
