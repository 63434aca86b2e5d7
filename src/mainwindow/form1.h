#pragma once

// The main window "Form1": every panel, box and list, the movie players and the timers, named as
// the rest of the program knows them. The controls are made from the window's design table
// (mainwindow/form1_design.h); behaviour lives in the subsystems.

#include <array>
#include <memory>

#include "platform/control.h"
#include "platform/ports.h"

namespace pv {

inline constexpr int kMaterialPanels = 15;
// The watch for a dialog raised by a paste into an outside window.
inline constexpr int kFollowUpWatchIntervalMs = 250;

class Form1 {
  public:
    Form1(FocusScope& focus, Ports& ports);

    Window window;

    // -- panels
    Control& vidcontname;
    Control& MainFlashCont;
    Control& BotBar;
    Control& Picture1;
    Control& tradebox;
    Control& ListShadow;
    Control& pbxHistory;
    Control& EnqShadow;
    Control& EnquiryBox;
    Control& Picture3;
    Control& FeedBox;
    Control& PreExcelBox;
    Control& AddPartShadow;
    Control& AddPartBox;
    std::array<Control*, kMaterialPanels + 1> MatBox{};  // 1..15

    // -- text boxes
    Control& Text2;
    Control& TextInputBox;
    Control& StandardInputBox;
    Control& NoFind;
    Control& NoFindCaption;
    Control& txtFeed1;
    Control& txtFeed2;
    Control& txtQty;
    Control& PVNameBox;
    Control& PVJobBox;
    Control& PVTelBox;
    Control& PVFaxBox;
    Control& PVMailBox;
    Control& PVCoNameBox;
    Control& PvAdd1Box;
    Control& PVAdd2Box;
    Control& PVZipBox;
    Control& PVCountryBox;
    Control& PVNameBox2;
    Control& PVJobBox2;
    Control& PVTelBox2;
    Control& PVFaxBox2;
    Control& PVMailBox2;
    Control& PVCoNameBox2;
    Control& PvAdd1Box2;
    Control& PVAdd2Box2;
    Control& PVZipBox2;
    Control& PVCountryBox2;
    Control& PartDescBox;
    Control& PartMatlBox;
    Control& PartSizeBox;
    Control& PartFinishBox;
    Control& PartQtyBox;
    Control& SelDescBox;
    Control& SelMatlBox;
    Control& SelSizeBox;
    Control& SelFinBox;
    Control& SelQtyBox;
    Control& Text1;
    Control& Text3;

    // -- lists and others
    Control& List1;
    Control& List2;
    Control& EnqQtyList;
    Control& EnqSizeList;
    Control& EnqDescList;
    Control& EnqMatlList;
    Control& EnqFinList;
    Control& VScroll1;
    Control& Command3;
    std::array<Control*, 2> optCopy1{};  // 0 and 1

    // -- movie players
    std::unique_ptr<MoviePlayer> flashy;
    std::unique_ptr<MoviePlayer> MainFlash;
    std::unique_ptr<MoviePlayer> botflash;
    std::unique_ptr<MoviePlayer> flashy2;
    std::unique_ptr<MoviePlayer> flashy3;
    std::unique_ptr<MoviePlayer> swfHistory;
    std::unique_ptr<MoviePlayer> EnqFlash;
    std::unique_ptr<MoviePlayer> feedFlash;
    std::unique_ptr<MoviePlayer> PreExcelFlash;
    std::unique_ptr<MoviePlayer> AddFlash;
    std::unique_ptr<MoviePlayer> FlashPrint;
    std::array<std::unique_ptr<MoviePlayer>, kMaterialPanels + 1> PBox{};  // 1..15

    // -- timers (created disabled; the main window wires their ticks)
    std::unique_ptr<Timer> Timer1;
    std::unique_ptr<Timer> Timer2;
    std::unique_ptr<Timer> Timer3;
    std::unique_ptr<Timer> Timer4;
    std::unique_ptr<Timer> Timer5;
    std::unique_ptr<Timer> Timer6;
    std::unique_ptr<Timer> RTimer;
    std::unique_ptr<Timer> PTester;
    std::unique_ptr<Timer> FollowUpWatch;

    // Tick handlers, set by whoever gives each timer its job.
    std::function<void()> Timer1_Timer, Timer2_Timer, Timer3_Timer, Timer4_Timer, Timer5_Timer, Timer6_Timer,
        RTimer_Timer, PTester_Timer, FollowUpWatch_Timer;

    // All players by name, for the front ends and the driver; PBox(i) as "PBox(3)".
    MoviePlayer* findPlayer(const std::string& name) const;
    std::vector<MoviePlayer*> players() const;
    Timer* findTimer(const std::string& name) const;

    // The five enquiry columns in their order Qty, Size, Desc, Matl, Finish.
    std::array<Control*, 5> enquiryLists() const {
        return {&EnqQtyList, &EnqSizeList, &EnqDescList, &EnqMatlList, &EnqFinList};
    }

  private:
    // Makes the window's controls from its design, then finds the first of them.
    Control& buildAndFind(const std::string& first);
    Control& designed(const std::string& name);
};

}  // namespace pv
