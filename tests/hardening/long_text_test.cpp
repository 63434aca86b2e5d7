// A request line may carry a text of any length: typing it character by character ends with the
// same text as pasting it, and takes time in proportion to its length (before, each character
// walked and copied the whole text, so 100,000 characters held the driver for seconds).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "headless/driver.h"
#include "support/test_app.h"

namespace pv {
namespace {

TEST(LongText, TypingALongTextGivesWhatPastingItGives) {
    testing::TestApp t;
    ASSERT_EQ(t.start(PV_DEMO_DIR).status, StartStatus::Shown);
    headless::Session session(t.platform, *t.app);

    std::string text;
    const char* const pieces[] = {"M8", " ", "\xC3\xA9", "x", "\xE2\x82\xAC", "7", "\xF0\x9F\x94\xA9", "-"};
    for (int i = 0; i < 200000; ++i) text += pieces[i % 8];
    const auto send = [&](const char* request, const std::string& value) {
        const nlohmann::json line = {{"do", request}, {"control", "TextInputBox"}, {"text", value}};
        const auto out = session.handleLine(line.dump());
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back().value("ok", false), true) << request << ": " << out.back().dump();
    };
    const Control& box = t.control("TextInputBox");
    send("set", "");  // the box starts with a prompt
    send("type", text);
    EXPECT_EQ(box.text().size(), text.size());
    EXPECT_EQ(box.text(), text);
    EXPECT_EQ(box.selStart(), 200000 + 200000 / 8);  // "M8" is two characters
    send("set", "");
    send("set", text);
    EXPECT_EQ(box.text(), text);
    EXPECT_EQ(box.selStart(), 200000 + 200000 / 8);
}

}  // namespace
}  // namespace pv
