// A scripted session of 10,000 steps through the command dispatch on the headless back end:
// product pages opened with their timer ticks, back and forward through the history, 50 enquiry
// rows added, amended and deleted, and conversions typed into the Technical Assistant. The
// figure is steps per second.

#include <benchmark/benchmark.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "limit_install.h"

namespace pv::bench {
namespace {

constexpr int kSessionSteps = 10000;
// The event log only grows in the headless back end; a front end has none.
constexpr int kLogClearEvery = 64;

struct Step {
    enum class Kind { Command, Advance, SetText, Select, Click, Focus, TypeChar, AnswerYes };
    Kind kind;
    std::string target;  // player or control name
    std::string word;    // command word, or text
    std::string arg;
    int number = 0;  // milliseconds, list index or character
};

class Script {
  public:
    std::vector<Step> steps;

    void command(const std::string& player, const std::string& word, const std::string& arg = "") {
        add({Step::Kind::Command, player, word, arg});
    }
    void advance(int ms) { add({Step::Kind::Advance, "", "", "", ms}); }
    void setText(const std::string& control, const std::string& text) {
        add({Step::Kind::SetText, control, text, ""});
    }
    void select(const std::string& list, int index) { add({Step::Kind::Select, list, "", "", index}); }
    void click(const std::string& control) { add({Step::Kind::Click, control, "", ""}); }
    void focus(const std::string& control) { add({Step::Kind::Focus, control, "", ""}); }
    void type(const std::string& control, const std::string& keys) {
        for (char key : keys) add({Step::Kind::TypeChar, control, "", "", key});
    }
    void answerYes() { add({Step::Kind::AnswerYes, "", "", ""}); }
    bool full() const { return static_cast<int>(steps.size()) >= kSessionSteps; }

  private:
    void add(Step step) {
        if (!full()) steps.push_back(std::move(step));
    }
};

void openPages(Script& s, int round) {
    for (int k = 0; k < 30; ++k) {
        s.command("flashy", "osm_load", std::to_string((round * 37 + k * 31) % 1000 + 1));
        s.advance(20);  // Timer1 loads the sheet
        s.command("MainFlash", "material", "Steel,Zinc plated");
    }
}

void walkHistory(Script& s) {
    for (const char* word : {"osm_back", "osm_forward"}) {
        for (int k = 0; k < 10; ++k) {
            s.command("flashy", word);
            s.advance(20);  // Timer2 brings the page back
            s.command("MainFlash", "material", "Steel,Zinc plated");
        }
    }
}

void keepEnquiry(Script& s) {
    s.command("flashy", "osm_addpart");  // opens the add-part form on the sheet on show
    for (int r = 1; r <= 50; ++r) {
        s.setText("PartQtyBox", std::to_string(r * 10));
        s.setText("PartSizeBox", "M8 x " + std::to_string(r * 5));
        s.command("AddFlash", "osm_addpart");
    }
    s.command("AddFlash", "osm_hide");
    s.command("flashy", "osm_enquiry");
    for (int r = 1; r <= 50; ++r) {
        s.select("EnqQtyList", r);
        s.setText("SelQtyBox", std::to_string(r * 20));
        s.command("EnqFlash", "osm_amend");
    }
    for (int r = 1; r <= 50; ++r) {
        s.select("EnqQtyList", 1);
        s.answerYes();
        s.command("EnqFlash", "osm_delete");
    }
    s.command("EnqFlash", "osm_hide");
}

void convertUnits(Script& s) {
    s.command("flashy", "osm_tech");
    s.select("Combo1", 1);  // the conversions panel
    s.select("Combo2", 2);  // two decimal places
    for (int option : {0, 1, 2, 3, 4, 6}) {
        s.click("TAConvOpt(" + std::to_string(option) + ")");
        for (int box = 0; box < 4; ++box) {
            const std::string name = "TAConvTB(" + std::to_string(box) + ")";
            s.focus(name);
            s.type(name, "125.5");
        }
    }
}

const std::vector<Step>& sessionScript() {
    static const std::vector<Step> steps = [] {
        Script s;
        for (int round = 0; !s.full(); ++round) {
            openPages(s, round);
            walkHistory(s);
            keepEnquiry(s);
            convertUnits(s);
        }
        return s.steps;
    }();
    return steps;
}

// A step with its player or control found, so the timed loop looks up nothing by name.
struct BoundStep {
    const Step* step;
    headless::HeadlessPlayer* player = nullptr;
    Control* control = nullptr;
};

std::vector<BoundStep> bind(testing::TestApp& program, const std::vector<Step>& steps) {
    std::vector<BoundStep> bound;
    bound.reserve(steps.size());
    for (const Step& step : steps) {
        BoundStep b{&step};
        if (step.kind == Step::Kind::Command) {
            b.player = program.platform.player(step.target);
            if (!b.player) throw std::invalid_argument("no player " + step.target);
        } else if (!step.target.empty()) {
            b.control = &program.control(step.target);
        }
        bound.push_back(b);
    }
    return bound;
}

void run(testing::TestApp& program, const BoundStep& b) {
    const Step& step = *b.step;
    switch (step.kind) {
        case Step::Kind::Command:
            if (b.player->onFSCommand) b.player->onFSCommand(step.word, step.arg);
            break;
        case Step::Kind::Advance:
            program.advance(step.number);
            break;
        case Step::Kind::SetText:
            b.control->userSetText(step.word);
            break;
        case Step::Kind::Select:
            b.control->userSelect(step.number);
            break;
        case Step::Kind::Click:
            b.control->userClick();
            break;
        case Step::Kind::Focus:
            b.control->userFocus();
            break;
        case Step::Kind::TypeChar:
            b.control->userTypeChar(static_cast<char32_t>(step.number));
            break;
        case Step::Kind::AnswerYes:
            program.platform.queueAnswer(MsgAnswer::Yes);
            break;
    }
}

void Session(benchmark::State& bm) {
    const std::vector<Step>& steps = sessionScript();
    int historyEntries = 0;
    for (auto _ : bm) {
        bm.PauseTiming();
        auto program = startedProgram();
        std::vector<BoundStep> bound;
        try {
            bound = bind(*program, steps);
        } catch (const std::exception& error) {
            bm.SkipWithError(error.what());  // the script names a player or control that is gone
            break;
        }
        bm.ResumeTiming();
        for (std::size_t i = 0; i < bound.size(); ++i) {
            run(*program, bound[i]);
            if (i % kLogClearEvery == 0) program->log().clear();
        }
        bm.PauseTiming();
        historyEntries = program->state().HistCount;
        program.reset();
        bm.ResumeTiming();
    }
    bm.SetItemsProcessed(bm.iterations() * static_cast<std::int64_t>(steps.size()));
    bm.counters["steps"] = static_cast<double>(steps.size());
    bm.counters["history"] = historyEntries;
}
BENCHMARK(Session)->Unit(benchmark::kMillisecond);

// The floor: the same steps handed to handlers that do nothing with them.
void Session_Floor(benchmark::State& bm) {
    const std::vector<Step>& steps = sessionScript();
    std::size_t seen = 0;
    const std::function<void(const std::string&, const std::string&)> ignore =
        [&seen](const std::string& word, const std::string& arg) { seen += word.size() + arg.size(); };
    for (auto _ : bm) {
        for (const Step& step : steps) ignore(step.word, step.arg);
        benchmark::DoNotOptimize(seen);
    }
    bm.SetItemsProcessed(bm.iterations() * static_cast<std::int64_t>(steps.size()));
}
BENCHMARK(Session_Floor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pv::bench
