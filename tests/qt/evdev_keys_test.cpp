// Send-keys notation as presses on a keyboard that only reports key codes.

#include <gtest/gtest.h>

#include "qt/evdev_keys.h"

namespace pv::qt {
namespace {

TEST(EvdevKeys, NotationToKeyCodesOnAUsKeyboard) {
    struct Case {
        std::string keys;
        std::vector<KeyStroke> strokes;
    };
    const Case cases[] = {
        {"^v", {{47, kControlMask}}},
        {"{TAB}", {{15, 0}}},
        {"{ENTER}", {{28, 0}}},
        {"{F1}", {{59, 0}}},
        {"{F12}", {{88, 0}}},
        {"+{TAB}", {{15, kShiftMask}}},
        {"%{F4}", {{62, kAltMask}}},
        {"Ab1", {{30, kShiftMask}, {48, 0}, {2, 0}}},
        {"{+}", {{13, kShiftMask}}},
        {"a-b/c", {{30, 0}, {12, 0}, {48, 0}, {53, 0}, {46, 0}}},
        {"^{+}", {{13, kShiftMask | kControlMask}}},
    };
    for (const Case& c : cases) {
        std::vector<KeyStroke> strokes;
        for (const KeyStep& step : parseSendKeys(c.keys)) {
            for (const KeyStroke& stroke : keyStrokesOf(step)) strokes.push_back(stroke);
        }
        EXPECT_EQ(strokes, c.strokes) << c.keys;
    }
}

// A character the keyboard has no key for types nothing of its text: half a word is worse.
TEST(EvdevKeys, TextWithAnUntypableCharacterGivesNoStrokes) {
    EXPECT_TRUE(keyStrokesOf({KeyStep::Kind::Text,
                              "M8 \xc3\xa9"
                              "crou"})
                    .empty());
    EXPECT_TRUE(keyStrokesOf({KeyStep::Kind::Keys, "ctrl+eacute"}).empty());
}

TEST(EvdevKeys, ModifierKeysArePressedControlFirst) {
    EXPECT_EQ(modifierCodes(kShiftMask | kControlMask | kAltMask),
              (std::vector<unsigned>{kLeftControlCode, kLeftAltCode, kLeftShiftCode}));
    EXPECT_TRUE(modifierCodes(0).empty());
}

}  // namespace
}  // namespace pv::qt
