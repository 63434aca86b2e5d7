/*
 * Builds the main window from its design table and binds each named member to the control of that
 * name, then puts a movie player into each panel that holds one and creates the timers. Members
 * are initialised in declaration order, so window comes first and vidcontname, the first
 * reference, triggers the build through buildAndFind; every later reference only looks up. Each
 * timer forwards its ticks to a std::function member that other code fills in after construction.
 * findPlayer and findTimer search the created players and timers by name.
 */
#include "mainwindow/form1.h"

#include <stdexcept>

#include "mainwindow/form1_design.h"

namespace pv {

Control& Form1::buildAndFind(const std::string& first) {
    // Hidden before anything else is told, so that no front end shows the window early.
    window.setVisible(false);
    window.setCaption("Partvane");
    addDesignedControls(window, form1Design());
    return designed(first);
}

// Any name the design lacks throws std::logic_error and stops construction, so the design table
// and the member list must name the same controls.
Control& Form1::designed(const std::string& name) {
    Control* control = window.find(name);
    if (!control) throw std::logic_error("Form1 design: no control " + name);
    return *control;
}

Form1::Form1(FocusScope& focus, Ports& ports)
    : window(focus, "Form1"),
      vidcontname(buildAndFind("vidcontname")),
      MainFlashCont(designed("MainFlashCont")),
      BotBar(designed("BotBar")),
      Picture1(designed("Picture1")),
      tradebox(designed("tradebox")),
      ListShadow(designed("ListShadow")),
      pbxHistory(designed("pbxHistory")),
      EnqShadow(designed("EnqShadow")),
      EnquiryBox(designed("EnquiryBox")),
      Picture3(designed("Picture3")),
      FeedBox(designed("FeedBox")),
      PreExcelBox(designed("PreExcelBox")),
      AddPartShadow(designed("AddPartShadow")),
      AddPartBox(designed("AddPartBox")),
      Text2(designed("Text2")),
      TextInputBox(designed("TextInputBox")),
      StandardInputBox(designed("StandardInputBox")),
      NoFind(designed("NoFind")),
      NoFindCaption(designed("NoFindCaption")),
      txtFeed1(designed("txtFeed1")),
      txtFeed2(designed("txtFeed2")),
      txtQty(designed("txtQty")),
      PVNameBox(designed("PVNameBox")),
      PVJobBox(designed("PVJobBox")),
      PVTelBox(designed("PVTelBox")),
      PVFaxBox(designed("PVFaxBox")),
      PVMailBox(designed("PVMailBox")),
      PVCoNameBox(designed("PVCoNameBox")),
      PvAdd1Box(designed("PvAdd1Box")),
      PVAdd2Box(designed("PVAdd2Box")),
      PVZipBox(designed("PVZipBox")),
      PVCountryBox(designed("PVCountryBox")),
      PVNameBox2(designed("PVNameBox2")),
      PVJobBox2(designed("PVJobBox2")),
      PVTelBox2(designed("PVTelBox2")),
      PVFaxBox2(designed("PVFaxBox2")),
      PVMailBox2(designed("PVMailBox2")),
      PVCoNameBox2(designed("PVCoNameBox2")),
      PvAdd1Box2(designed("PvAdd1Box2")),
      PVAdd2Box2(designed("PVAdd2Box2")),
      PVZipBox2(designed("PVZipBox2")),
      PVCountryBox2(designed("PVCountryBox2")),
      PartDescBox(designed("PartDescBox")),
      PartMatlBox(designed("PartMatlBox")),
      PartSizeBox(designed("PartSizeBox")),
      PartFinishBox(designed("PartFinishBox")),
      PartQtyBox(designed("PartQtyBox")),
      SelDescBox(designed("SelDescBox")),
      SelMatlBox(designed("SelMatlBox")),
      SelSizeBox(designed("SelSizeBox")),
      SelFinBox(designed("SelFinBox")),
      SelQtyBox(designed("SelQtyBox")),
      Text1(designed("Text1")),
      Text3(designed("Text3")),
      List1(designed("List1")),
      List2(designed("List2")),
      EnqQtyList(designed("EnqQtyList")),
      EnqSizeList(designed("EnqSizeList")),
      EnqDescList(designed("EnqDescList")),
      EnqMatlList(designed("EnqMatlList")),
      EnqFinList(designed("EnqFinList")),
      VScroll1(designed("VScroll1")),
      Command3(designed("Command3")) {
    VScroll1.setMax(0);
    // The no-find message lies over the result list it stands in for.
    NoFind.bringToFront();
    // The caption is raised after NoFind so that it ends up above the box as well as above the
    // list.
    NoFindCaption.bringToFront();

    // Slot 0 stays null; the names come from indexedName, as do the design rows that create these
    // panels, so the two must keep the same format.
    for (int i = 1; i <= kMaterialPanels; ++i) {
        MatBox[static_cast<std::size_t>(i)] = &designed(indexedName("MatBox", i));
    }
    for (int i = 0; i < 2; ++i) {
        optCopy1[static_cast<std::size_t>(i)] = &designed(indexedName("optCopy1", i));
    }
    // Each of the two buttons is handed the same two-member group.
    optCopy1[0]->setOptionGroup({optCopy1[0], optCopy1[1]});
    optCopy1[1]->setOptionGroup({optCopy1[0], optCopy1[1]});

    // Each player is created inside the control given as its second argument; FlashPrint sits on
    // the window itself and PBox(i) inside MatBox(i).
    PlayerFactory& make = ports.players;
    flashy = make.createPlayer("flashy", vidcontname);
    MainFlash = make.createPlayer("MainFlash", MainFlashCont);
    botflash = make.createPlayer("botflash", BotBar);
    flashy2 = make.createPlayer("flashy2", Picture1);
    flashy3 = make.createPlayer("flashy3", tradebox);
    swfHistory = make.createPlayer("swfHistory", pbxHistory);
    EnqFlash = make.createPlayer("EnqFlash", EnquiryBox);
    feedFlash = make.createPlayer("feedFlash", FeedBox);
    PreExcelFlash = make.createPlayer("PreExcelFlash", PreExcelBox);
    AddFlash = make.createPlayer("AddFlash", AddPartBox);
    FlashPrint = make.createPlayer("FlashPrint", window);
    for (int i = 1; i <= kMaterialPanels; ++i) {
        PBox[static_cast<std::size_t>(i)] =
            make.createPlayer(indexedName("PBox", i), *MatBox[static_cast<std::size_t>(i)]);
    }

    // The tick callback holds a reference to the handler member, not a copy, so a handler assigned
    // after construction is the one called, and a tick while it is still empty does nothing. ports
    // is used only while these timers are created.
    auto timer = [&ports](const char* name, int interval, std::function<void()>& handler) {
        return ports.timers.createTimer(name, interval, [&handler] {
            if (handler) handler();
        });
    };
    // Intervals are in milliseconds, as kFollowUpWatchIntervalMs on the last line shows: Timer1
    // and Timer2 tick every 10 ms, RTimer every 5.
    Timer1 = timer("Timer1", 10, Timer1_Timer);
    Timer2 = timer("Timer2", 10, Timer2_Timer);
    Timer3 = timer("Timer3", 1000, Timer3_Timer);
    Timer4 = timer("Timer4", 1000, Timer4_Timer);
    Timer5 = timer("Timer5", 1000, Timer5_Timer);
    Timer6 = timer("Timer6", 100, Timer6_Timer);
    RTimer = timer("RTimer", 5, RTimer_Timer);
    PTester = timer("PTester", 250, PTester_Timer);
    FollowUpWatch = timer("FollowUpWatch", kFollowUpWatchIntervalMs, FollowUpWatch_Timer);
}

// A linear scan of players(); the first player whose name matches is returned, and nullptr when
// none does.
MoviePlayer* Form1::findPlayer(const std::string& name) const {
    for (MoviePlayer* player : players()) {
        if (player->name() == name) return player;
    }
    return nullptr;
}

// Eleven single players, then PBox 1 to 15, making 26 entries; PBox slot 0 is skipped.
std::vector<MoviePlayer*> Form1::players() const {
    std::vector<MoviePlayer*> all{flashy.get(),        MainFlash.get(),  botflash.get(),  flashy2.get(),
                                  flashy3.get(),       swfHistory.get(), EnqFlash.get(),  feedFlash.get(),
                                  PreExcelFlash.get(), AddFlash.get(),   FlashPrint.get()};
    for (int i = 1; i <= kMaterialPanels; ++i) all.push_back(PBox[static_cast<std::size_t>(i)].get());
    return all;
}

// Searches the nine timers in declaration order and returns nullptr for an unknown name.
Timer* Form1::findTimer(const std::string& name) const {
    for (Timer* timer : {Timer1.get(), Timer2.get(), Timer3.get(), Timer4.get(), Timer5.get(), Timer6.get(),
                         RTimer.get(), PTester.get(), FollowUpWatch.get()}) {
        if (timer->name() == name) return timer;
    }
    return nullptr;
}

}  // namespace pv
