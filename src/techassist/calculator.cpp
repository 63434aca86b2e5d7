/*
 * A calculator whose entry buffer is the display text itself. digit and point edit Readout, while
 * op records Readout as operands and, once a second operand is complete, folds it into
 * FirstOperand through evaluatePending. LastKeyKind decides whether the next digit starts a new
 * entry and whether "-" means a sign or a subtraction. OperandCount counts completed entries, and
 * after each evaluation it drops back to 1. reset supplies the decimal separator that every edit
 * relies on.
 */
#include "techassist/calculator.h"

#include <algorithm>
#include <cmath>

namespace pv {

void Calculator::reset(const NumberSettings& settings) {
    numbers_ = settings;
    s_ = CalculatorState{};
    s_.Readout = "0" + separator();
}

std::optional<double> Calculator::valueOf(const CalcOperand& operand) const {
    if (const double* number = std::get_if<double>(&operand)) return *number;
    const std::string& text = std::get<std::string>(operand);
    if (text.empty()) return 0.0;
    return parseNumber(text, numbers_);
}

void Calculator::digit(int digit) {
    const std::string d = separator();
    // The first digit after any key other than a digit or point clears the entry. Right after
    // reset, pressing 5 gives "." and then "5.".
    if (s_.LastKeyKind != "NUMS") {
        s_.Readout = d;
        s_.PointTyped = false;
    }
    const char g = static_cast<char>('0' + std::clamp(digit, 0, 9));
    if (s_.PointTyped) {
        s_.Readout += g;
    } else {
        // Before the point is typed, Readout is the integer part followed by the separator, and
        // the digit goes before the separator: "12." plus 3 gives "123.".
        s_.Readout = s_.Readout.substr(0, s_.Readout.find(d)) + g + d;
    }
    // The entry was just cleared, so a pending negation has to put its "-" back.
    if (s_.LastKeyKind == "NEG") s_.Readout.insert(0, "-");
    s_.LastKeyKind = "NUMS";
}

void Calculator::point() {
    if (s_.LastKeyKind == "NEG") {
        s_.Readout = "-0" + separator();
    } else if (s_.LastKeyKind != "NUMS") {
        s_.Readout = "0" + separator();
    }
    s_.PointTyped = true;
    s_.LastKeyKind = "NUMS";
}

void Calculator::evaluatePending() {
    const auto first = valueOf(s_.FirstOperand);
    const auto second = valueOf(s_.SecondOperand);
    // A step whose operands do not read as numbers, or whose result overflows, is skipped.
    if (!second) return;
    double result = 0;
    const std::string& k = s_.PendingOperator;
    if (k == "=") {
        result = *second;
    } else if (k == "/" && *second == 0) {
        if (divideByZero_) divideByZero_();
        return;
    } else if (!first) {
        return;
    } else if (k == "+") {
        result = *first + *second;
    } else if (k == "-") {
        result = *first - *second;
    } else if (k == "X" || k == "%") {
        result = *first * *second;
    } else if (k == "/") {
        result = *first / *second;
    } else {
        return;
    }
    if (std::isfinite(result)) s_.FirstOperand = result;
}

void Calculator::op(const std::string& caption) {
    s_.ReadoutBeforeOp = s_.Readout;
    // Only an entry typed with digits or a point counts as a new operand.
    if (s_.LastKeyKind == "NUMS") ++s_.OperandCount;
    switch (s_.OperandCount) {
        case 0:
            // With nothing entered yet, "-" makes the entry negative. A second "-" is ignored.
            if (caption == "-" && s_.LastKeyKind != "NEG") {
                s_.Readout.insert(0, "-");
                s_.LastKeyKind = "NEG";
            }
            break;
        case 1:
            s_.FirstOperand = s_.Readout;
            // A "-" right after an operator starts a negative operand. For 5 X -, Readout becomes
            // "-", then 3 gives "-3.", and the pending X is kept.
            if (caption == "-" && s_.LastKeyKind != "NUMS" && s_.PendingOperator != "=") {
                s_.Readout = "-";
                s_.LastKeyKind = "NEG";
            }
            break;
        case 2:
            // The second operand is the display as it was before this key, which the line above
            // saved.
            s_.SecondOperand = s_.ReadoutBeforeOp;
            evaluatePending();
            if (const double* number = std::get_if<double>(&s_.FirstOperand)) {
                s_.Readout = generalFormat(*number, numbers_);
            } else {
                s_.Readout = std::get<std::string>(s_.FirstOperand);
            }
            s_.OperandCount = 1;
            break;
        default:
            break;
    }
    // While a sign is pending, the operator is not recorded, so the earlier pending operator
    // survives.
    if (s_.LastKeyKind != "NEG") {
        s_.LastKeyKind = "OPS";
        s_.PendingOperator = caption;
    }
}

void Calculator::percent() {
    // A display that is not a number (a lone "-") has no percentage: the key is ignored.
    const auto value = parseNumber(s_.Readout, numbers_);
    if (!value) return;
    s_.Readout = generalFormat(*value / 100, numbers_);
    // "Ops" differs from "NUMS", so the next digit starts fresh and the next operator does not
    // count the entry again. percent counts it itself. For 200 X 10 % =, 10 becomes 0.1 and "="
    // gives 200*0.1 = 20.
    s_.LastKeyKind = "Ops";
    s_.PendingOperator = "%";
    s_.PointTyped = true;
    s_.OperandCount = std::min(s_.OperandCount + 1, 32767);
}

void Calculator::clearEntry() {
    s_.Readout = "0" + separator();
    s_.PointTyped = false;
    // The operands, OperandCount and pending operator are kept, so the step in progress can be
    // re-entered.
    s_.LastKeyKind = "CE";
}

void Calculator::clear() {
    s_.Readout = "0" + separator();
    s_.FirstOperand = 0.0;
    s_.SecondOperand = 0.0;
    s_.PointTyped = false;
    s_.OperandCount = 0;
    s_.LastKeyKind = "NONE";
    s_.PendingOperator = " ";
}

}  // namespace pv
