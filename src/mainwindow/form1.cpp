#include "mainwindow/form1.h"

namespace pv {

namespace {

using K = ControlKind;

Control& hidden(Control& control) {
    control.setVisible(false);
    return control;
}

}  // namespace

Form1::Form1(FocusScope& focus, Ports& ports)
    : window(focus, "Form1"),
      vidcontname(window.add(nullptr, "vidcontname", K::Panel)),
      MainFlashCont(window.add(nullptr, "MainFlashCont", K::Panel)),
      BotBar(window.add(nullptr, "BotBar", K::Panel)),
      Picture1(window.add(nullptr, "Picture1", K::Panel)),
      tradebox(window.add(nullptr, "tradebox", K::Panel)),
      ListShadow(window.add(nullptr, "ListShadow", K::Panel)),
      pbxHistory(window.add(nullptr, "pbxHistory", K::Panel)),
      EnqShadow(window.add(nullptr, "EnqShadow", K::Panel)),
      EnquiryBox(window.add(nullptr, "EnquiryBox", K::Panel)),
      Picture3(window.add(&EnquiryBox, "Picture3", K::Panel)),
      FeedBox(window.add(nullptr, "FeedBox", K::Panel)),
      PreExcelBox(window.add(nullptr, "PreExcelBox", K::Panel)),
      AddPartShadow(window.add(nullptr, "AddPartShadow", K::Panel)),
      AddPartBox(window.add(nullptr, "AddPartBox", K::Panel)),
      Text2(window.add(nullptr, "Text2", K::TextBox)),
      TextInputBox(window.add(&Picture1, "TextInputBox", K::TextBox)),
      StandardInputBox(window.add(&Picture1, "StandardInputBox", K::TextBox)),
      NoFind(window.add(&Picture1, "NoFind", K::TextBox)),
      NoFindCaption(window.add(&Picture1, "NoFindCaption", K::TextBox)),
      txtFeed1(window.add(&FeedBox, "txtFeed1", K::TextBox)),
      txtFeed2(window.add(&FeedBox, "txtFeed2", K::TextBox)),
      txtQty(window.add(&FeedBox, "txtQty", K::TextBox)),
      PVNameBox(window.add(&EnquiryBox, "PVNameBox", K::TextBox)),
      PVJobBox(window.add(&EnquiryBox, "PVJobBox", K::TextBox)),
      PVTelBox(window.add(&EnquiryBox, "PVTelBox", K::TextBox)),
      PVFaxBox(window.add(&EnquiryBox, "PVFaxBox", K::TextBox)),
      PVMailBox(window.add(&EnquiryBox, "PVMailBox", K::TextBox)),
      PVCoNameBox(window.add(&EnquiryBox, "PVCoNameBox", K::TextBox)),
      PvAdd1Box(window.add(&EnquiryBox, "PvAdd1Box", K::TextBox)),
      PVAdd2Box(window.add(&EnquiryBox, "PVAdd2Box", K::TextBox)),
      PVZipBox(window.add(&EnquiryBox, "PVZipBox", K::TextBox)),
      PVCountryBox(window.add(&EnquiryBox, "PVCountryBox", K::TextBox)),
      PVNameBox2(window.add(&FeedBox, "PVNameBox2", K::TextBox)),
      PVJobBox2(window.add(&FeedBox, "PVJobBox2", K::TextBox)),
      PVTelBox2(window.add(&FeedBox, "PVTelBox2", K::TextBox)),
      PVFaxBox2(window.add(&FeedBox, "PVFaxBox2", K::TextBox)),
      PVMailBox2(window.add(&FeedBox, "PVMailBox2", K::TextBox)),
      PVCoNameBox2(window.add(&FeedBox, "PVCoNameBox2", K::TextBox)),
      PvAdd1Box2(window.add(&FeedBox, "PvAdd1Box2", K::TextBox)),
      PVAdd2Box2(window.add(&FeedBox, "PVAdd2Box2", K::TextBox)),
      PVZipBox2(window.add(&FeedBox, "PVZipBox2", K::TextBox)),
      PVCountryBox2(window.add(&FeedBox, "PVCountryBox2", K::TextBox)),
      PartDescBox(window.add(&AddPartBox, "PartDescBox", K::TextBox)),
      PartMatlBox(window.add(&AddPartBox, "PartMatlBox", K::TextBox)),
      PartSizeBox(window.add(&AddPartBox, "PartSizeBox", K::TextBox)),
      PartFinishBox(window.add(&AddPartBox, "PartFinishBox", K::TextBox)),
      PartQtyBox(window.add(&AddPartBox, "PartQtyBox", K::TextBox)),
      SelDescBox(window.add(&EnquiryBox, "SelDescBox", K::TextBox)),
      SelMatlBox(window.add(&EnquiryBox, "SelMatlBox", K::TextBox)),
      SelSizeBox(window.add(&EnquiryBox, "SelSizeBox", K::TextBox)),
      SelFinBox(window.add(&EnquiryBox, "SelFinBox", K::TextBox)),
      SelQtyBox(window.add(&EnquiryBox, "SelQtyBox", K::TextBox)),
      Text1(hidden(window.add(nullptr, "Text1", K::TextBox))),
      Text3(hidden(window.add(nullptr, "Text3", K::TextBox))),
      List1(window.add(&Picture1, "List1", K::ListBox)),
      List2(window.add(&pbxHistory, "List2", K::ListBox)),
      EnqQtyList(window.add(&Picture3, "EnqQtyList", K::ListBox)),
      EnqSizeList(window.add(&Picture3, "EnqSizeList", K::ListBox)),
      EnqDescList(window.add(&Picture3, "EnqDescList", K::ListBox)),
      EnqMatlList(window.add(&Picture3, "EnqMatlList", K::ListBox)),
      EnqFinList(window.add(&Picture3, "EnqFinList", K::ListBox)),
      VScroll1(window.add(&EnquiryBox, "VScroll1", K::ScrollBar)),
      Command3(hidden(window.add(nullptr, "Command3", K::Button))) {
    window.setCaption("Partvane");
    window.setVisible(false);
    txtFeed1.setMultiLine(true);
    txtFeed2.setMultiLine(true);
    Text3.setMultiLine(true);
    NoFindCaption.setText("No results found - Please try another search");
    TextInputBox.setText("Enter search criteria here . . . . ");
    VScroll1.setVisible(false);
    VScroll1.setMax(0);
    // Drawn hidden: shown only by the commands that open them.
    for (Control* c : {&tradebox, &pbxHistory, &ListShadow, &NoFind, &NoFindCaption}) c->setVisible(false);
    // The no-find message lies over the result list it stands in for.
    NoFind.bringToFront();
    NoFindCaption.bringToFront();

    for (int i = 1; i <= kMaterialPanels; ++i) {
        MatBox[static_cast<std::size_t>(i)] = &window.add(nullptr, indexedName("MatBox", i), K::Panel);
    }
    for (int i = 0; i < 2; ++i) {
        optCopy1[static_cast<std::size_t>(i)] =
            &window.add(&FeedBox, indexedName("optCopy1", i), K::OptionButton);
    }
    optCopy1[0]->setCaption("Yes");
    optCopy1[1]->setCaption("No");
    optCopy1[0]->setOptionGroup({optCopy1[0], optCopy1[1]});
    optCopy1[1]->setOptionGroup({optCopy1[0], optCopy1[1]});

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

    auto timer = [&ports](const char* name, int interval, std::function<void()>& handler) {
        return ports.timers.createTimer(name, interval, [&handler] {
            if (handler) handler();
        });
    };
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

MoviePlayer* Form1::findPlayer(const std::string& name) const {
    for (MoviePlayer* player : players()) {
        if (player->name() == name) return player;
    }
    return nullptr;
}

std::vector<MoviePlayer*> Form1::players() const {
    std::vector<MoviePlayer*> all{flashy.get(),        MainFlash.get(),  botflash.get(),  flashy2.get(),
                                  flashy3.get(),       swfHistory.get(), EnqFlash.get(),  feedFlash.get(),
                                  PreExcelFlash.get(), AddFlash.get(),   FlashPrint.get()};
    for (int i = 1; i <= kMaterialPanels; ++i) all.push_back(PBox[static_cast<std::size_t>(i)].get());
    return all;
}

Timer* Form1::findTimer(const std::string& name) const {
    for (Timer* timer : {Timer1.get(), Timer2.get(), Timer3.get(), Timer4.get(), Timer5.get(), Timer6.get(),
                         RTimer.get(), PTester.get(), FollowUpWatch.get()}) {
        if (timer->name() == name) return timer;
    }
    return nullptr;
}

}  // namespace pv
