#pragma once

// The movie players of the main window in the page: one web player element per player control,
// driven through the desktop's movie page script. Like the desktop's layer, a player keeps what
// the program told it, and its element is made when its panel is first shown; movies are read
// from the module's file system and prepared (the host methods put into frame 1) here.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace pv::web {

class PagePlayer;

class MovieLayer final : public PlayerFactory {
  public:
    // pixelsPerInch and devicePixelRatio: how twips become the page's pixels.
    void setScale(double pixelsPerInch, double devicePixelRatio);

    std::unique_ptr<MoviePlayer> createPlayer(const std::string& name, Control& panel) override;

    // -- from the page
    void frameReported(const std::string& name, int generation, long frame, long ack);
    void fsCommand(const std::string& name, int generation, const std::string& command,
                   const std::string& args, long frame, long ack);
    void playerFocus(const std::string& name, bool focused);
    void movieShown(const std::string& name, int generation);
    // The page gets what changed: new elements, movies, calls, places.
    void sync();
    bool syncDue() const { return syncDue_; }
    // Whether the named player's current movie is on screen.
    bool showingMovie(const std::string& name) const;
    // The form the named player's movie shows, its texts as the program set them (JSON: the stage
    // and each field's box in twips, text and layout); empty when that movie is no longer there.
    std::string printedForm(const std::string& name, int generation) const;

    // -- for PagePlayer
    void scheduleSync();
    void forget(PagePlayer& player);
    void focus(PagePlayer& player);

    std::function<void(const Control& panel)> onPanel;  // a panel that a player draws in

  private:
    struct PageSide {
        bool created = false;
        int loadedGeneration = -1;
        bool scripted = false;
        int unreadable = -1;
        std::string placed;
    };

    void syncPlayer(PagePlayer& player, PageSide& side, int z);
    bool load(PagePlayer& player, PageSide& side);
    PagePlayer* find(const std::string& name) const;
    int toPixels(double twips) const;

    double twipsPerDevicePixel_ = 15;
    double devicePixelRatio_ = 1;
    std::map<PagePlayer*, PageSide> players_;
    std::vector<PagePlayer*> order_;
    bool syncDue_ = false;
};

}  // namespace pv::web
