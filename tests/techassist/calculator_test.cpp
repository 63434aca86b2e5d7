/*
 * Drives the TechAss calculator through the fixture, by clicking its control arrays and by typing
 * keys, and checks the Readout caption and the state that ta.calculator() exposes. click turns a
 * spaced string of captions into clicks on Number, Operator, DPlace, Percent, CancelEntry and
 * Cancel. The table test clears with "C" before each case, so the cases do not depend on one
 * another. The comma test builds its own TechAss so the desktop's number settings are set before
 * it exists.
 */
#include <sstream>

#include "techass_fixture.h"

namespace pv::testing {
namespace {

class CalculatorTest : public TechAssTest {
  protected:
    // The window must be open before any control is found.
    CalculatorTest() { openWindow(); }

    // Clicks the calculator's buttons: "12" is two digit keys; "+", "-", "X", "/", "=", ".",
    // "%", "CE" and "C" are the keys with those captions.
    void click(const std::string& sequence) {
        // Tokens split on spaces, so "12" is one token clicked digit by digit.
        std::istringstream tokens(sequence);
        std::string token;
        while (tokens >> token) {
            if (token == "C") {
                c("Cancel").userClick();
            } else if (token == "CE") {
                c("CancelEntry").userClick();
            } else if (token == "%") {
                c("Percent").userClick();
            } else if (token == "/" || token == "-" || token == "+" || token == "X" || token == "=") {
                const std::string captions = "/-+X=";
                // The index is the caption's place in "/-+X=": "X" is Operator(3), "=" is
                // Operator(4).
                c("Operator", static_cast<int>(captions.find(token))).userClick();
            } else {
                for (char key : token) {
                    if (key == '.') {
                        c("DPlace").userClick();
                    } else {
                        // The character's distance from '0' picks the Number control: '7' is
                        // Number(7).
                        c("Number", key - '0').userClick();
                    }
                }
            }
        }
    }

    std::string readout() { return c("Readout").caption(); }
};

TEST_F(CalculatorTest, ButtonSequencesGiveTheClassicDisplay) {
    const struct {
        const char* keys;
        const char* display;
    } cases[] = {
        {"", "0."},
        {"1 2 3", "123."},
        {"2 + 3 X 4 =", "20"},     // left to right, no precedence
        {"2 + 3 X 4 = =", "20"},   // "=" again changes nothing
        {"2 + 3 = 7 + 1 =", "8"},  // a number after "=" starts again
        {"-", "-0."},
        {"- 5", "-5."},
        {"5 X - 3 =", "-15"},  // the minus starts a negative operand
        {"5 = - 3 =", "2"},    // after "=", minus subtracts
        {"5 + CE =", "0."},
        {"1 . 5 .", "1.5"},
        {". 5", "0.5"},
        {"- . 5", "-0.5"},
        {"0 0 5", "005."},
        {"1 5 %", "0.15"},
        {"200 X 15 % =", "30"},
        {"200 + 15 % =", "30"},  // the percent replaces the pending operator
        {"1 / 3 =", "0.333333333333333"},
        {"100000 X 100000 X 10000000000 =", "1E+20"},
        {"1 / 10000000 =", "1E-07"},
        {"5 + - %", "-"},  // a display that is not a number has no percentage
        {"7 + 2 C", "0."},
    };
    for (const auto& t : cases) {
        // Clearing first stops one case's pending operator or entry from reaching the next.
        click("C");
        click(t.keys);
        EXPECT_EQ(readout(), t.display) << t.keys;
    }
}

TEST_F(CalculatorTest, RepeatedPercentStopsTheOperatorsUntilClear) {
    // Each % divides by 100: 5, 0.05, 0.0005, 0.000005, which is shown as 5E-06.
    click("5 % % %");
    EXPECT_EQ(readout(), "5E-06");
    EXPECT_EQ(ta.calculator().OperandCount, 3);
    click("+ 2 =");
    // While the operators are stopped, "+ 2 =" leaves 2 showing instead of a sum.
    EXPECT_EQ(readout(), "2.");
    click("C 2 + 3 =");
    EXPECT_EQ(readout(), "5");
}

TEST_F(CalculatorTest, DividingByZeroWarnsAndKeepsTheLeftOperand) {
    click("8 / 0 =");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Can't divide by zero");
    EXPECT_EQ(desktop.messages[0].title, "Calculator");
    EXPECT_EQ(desktop.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(desktop.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(readout(), "8.");
    EXPECT_EQ(ta.calculator().PendingOperator, "=");
}

TEST_F(CalculatorTest, StateFollowsTheKeys) {
    click("5 X -");
    // A reference, so the later checks see the state after each click.
    const CalculatorState& s = ta.calculator();
    EXPECT_EQ(s.LastKeyKind, "NEG");
    EXPECT_EQ(s.PendingOperator, "X");
    EXPECT_EQ(s.OperandCount, 1);
    click("CE");
    EXPECT_EQ(s.LastKeyKind, "CE");
    click("C");
    EXPECT_EQ(s.LastKeyKind, "NONE");
    EXPECT_EQ(s.PendingOperator, " ");
    EXPECT_EQ(s.OperandCount, 0);
    EXPECT_FALSE(s.PointTyped);
}

TEST_F(CalculatorTest, TypedKeysActAsTheButtons) {
    // Typed '\r' acts as "=", and '*' acts as the X key.
    type("12+3\r");
    EXPECT_EQ(readout(), "15");
    type("*2=");
    EXPECT_EQ(readout(), "30");
    type("9/4=");
    EXPECT_EQ(readout(), "2.25");
    type("1.5-.5=");
    EXPECT_EQ(readout(), "1");
    type("12+3\b");  // backspace clears everything, not only the entry
    EXPECT_EQ(readout(), "0.");
    EXPECT_EQ(ta.calculator().OperandCount, 0);
    EXPECT_EQ(ta.calculator().PendingOperator, " ");
    type("7%,");  // keys without a button are left alone
    EXPECT_EQ(readout(), "7.");
}

TEST_F(CalculatorTest, TypingWithTheConversionsShownGoesToTheBox) {
    pick(c("Combo1"), "Conversions");
    ASSERT_EQ(focus.focusedName(), "TAConvTB(0)");
    // With the box focused, the keys go to it and '+' and '\r' are filtered out, so the calculator
    // stays at "0.".
    type("12+3\r");
    EXPECT_EQ(c("TAConvTB", 0).text(), "123");
    EXPECT_EQ(readout(), "0.");
    pick(c("Combo1"), "Calculators - Numbers and Dates");
    EXPECT_EQ(focus.focusedName(), "TechAss") << "the hidden box gave up the focus";
    type("4");
    EXPECT_EQ(readout(), "4.");
}

TEST(CalculatorComma, UsesTheUsersDecimalSeparator) {
    FocusScope focus;
    FakeDesktop desktop;
    // The first string is the decimal separator, so the readout shows ',' and a typed '.' still
    // enters it.
    desktop.settings.numbers = {",", "."};
    TechAss ta(focus, desktop, desktop);
    ta.open();
    Control& readout = *ta.window().find("Readout");
    EXPECT_EQ(readout.caption(), "0,");
    EXPECT_EQ(ta.window().find("DPlace")->caption(), ",");
    ta.window().userTypeChar('1');
    ta.window().userTypeChar('.');
    ta.window().userTypeChar('5');
    EXPECT_EQ(readout.caption(), "1,5");
    for (char key : std::string("+1=")) ta.window().userTypeChar(static_cast<unsigned char>(key));
    EXPECT_EQ(readout.caption(), "2,5");
    ta.window().find("Percent")->userClick();
    // 2,5 % gives 0,025.
    EXPECT_EQ(readout.caption(), "0,025");
}

}  // namespace
}  // namespace pv::testing
