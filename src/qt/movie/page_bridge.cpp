/*
 * Each slot is called by the page over the web channel and passes its arguments unchanged to the
 * std::function of the same purpose. When that function is unset, the report is dropped. Owners
 * change these functions at any time; the trace tool installs its own for each run and clears them
 * afterwards.
 */
#include "qt/movie/page_bridge.h"

namespace pv::movie {

void PageBridge::pageReady() {
    if (onPageReady) onPageReady();
}

// frame and ack pass through untouched; the bridge gives them no meaning of its own.
void PageBridge::fsCommand(const QString& player, int generation, const QString& command, const QString& args,
                           int frame, int ack) {
    if (onFsCommand) onFsCommand(player, generation, command, args, frame, ack);
}

void PageBridge::frameReport(const QString& player, int generation, int frame, int ack, int frames) {
    if (onFrameReport) onFrameReport(player, generation, frame, ack, frames);
}

void PageBridge::movieShown(const QString& player, int generation) {
    if (onMovieShown) onMovieShown(player, generation);
}

void PageBridge::playerFocus(const QString& player, bool focused) {
    if (onFocus) onFocus(player, focused);
}

void PageBridge::pageWarning(const QString& player, const QString& text) {
    if (onWarning) onWarning(player, text);
}

void PageBridge::printRequested(const QString& player, int generation, const QString& url,
                                const QString& picture) {
    if (onPrint) onPrint(player, generation, url, picture);
}

// kind is forwarded as the raw text; the receiver decides between "trace" and "command".
void PageBridge::traceEvent(const QString& player, int generation, int frame, const QString& kind,
                            const QString& text, const QString& args) {
    if (onTraceEvent) onTraceEvent(player, generation, frame, kind, text, args);
}

void PageBridge::traceFinished(const QString& player, int generation, int frames) {
    if (onTraceFinished) onTraceFinished(player, generation, frames);
}

}  // namespace pv::movie
