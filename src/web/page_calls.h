#pragma once

// The page's side of the back end: each function here is a call into the page's script (app.js,
// and the movie page's layer.js behind it). The few that wait for the user suspend the module
// until the page answers.

#include <string>

namespace pv::web::page {

// -- controls
void controlsChanged(const std::string& json);  // an array of control states
void focusChanged(const std::string& focusedName);
void scheduleFlush();  // the page calls pv_flush once the running handler has ended

// -- services
int messageBox(const std::string& json);      // waits; the answer's index among the box's buttons
int popupMenu(const std::string& itemsJson);  // waits; the item chosen, -1 when dismissed
void setClipboard(const std::string& text);
bool open(const std::string& target, const std::string& verb);
void download(const std::string& name, const std::string& cellsJson, const std::string& templatePath);
void startTimer(int id, int intervalMs);
void stopTimer(int id);
void sleep(int milliseconds);  // waits, the page running meanwhile
void endProgram();
std::string screen();  // "width height pixelsPerInch"
int today();           // yyyymmdd
void setMouseHook(bool on);

// -- the movie layer
void createPlayer(const std::string& name);
void removePlayer(const std::string& name);
void loadMovie(const std::string& name, int generation, const unsigned char* data, std::size_t size,
               const std::string& path, bool scripted);
void callPlayer(const std::string& name, int generation, const std::string& opJson);
void placePlayer(const std::string& name, const std::string& placeJson);
void focusPlayer(const std::string& name);
void passDone();
// True when the page fetches the installation's file at path now (it had left it for later); the
// page calls pv_files_arrived once it is there, or once it cannot be had.
bool fetchLater(const std::string& path);
void warn(const std::string& text);
// The program could not start: the message names the file, the field and what was expected.
void startFailed(const std::string& message);

}  // namespace pv::web::page
