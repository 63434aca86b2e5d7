#pragma once

// The desk calculator behind the Technical Assistant's calculator panel: a small state machine
// whose entry buffer is the display text itself. Steps are evaluated strictly left to right as
// the operator keys arrive; there is no precedence.

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "platform/number_text.h"

namespace pv {

// An operand is either the display text as it was taken or a computed number; empty text reads
// as 0.
using CalcOperand = std::variant<std::string, double>;

struct CalculatorState {
    std::string Readout;
    CalcOperand FirstOperand = std::string();
    CalcOperand SecondOperand = std::string();
    std::string ReadoutBeforeOp;
    bool PointTyped = false;
    int OperandCount = 0;
    std::string LastKeyKind = "NONE";  // "NONE", "NUMS", "OPS", "Ops", "NEG" or "CE"
    std::string PendingOperator = " ";
};

class Calculator {
  public:
    // Called when "/" meets a zero right operand; the caller shows the message.
    explicit Calculator(std::function<void()> divideByZero) : divideByZero_(std::move(divideByZero)) {}

    // The fresh state of a loaded window; the separator comes from the user's number settings.
    void reset(const NumberSettings& settings);

    void digit(int digit);
    void point();
    void op(const std::string& caption);  // "/", "-", "+", "X" or "="
    void percent();
    void clearEntry();
    void clear();

    const CalculatorState& state() const { return s_; }
    const std::string& readout() const { return s_.Readout; }
    const std::string& separator() const { return numbers_.decimalSeparator; }

  private:
    std::optional<double> valueOf(const CalcOperand& operand) const;
    void evaluatePending();

    std::function<void()> divideByZero_;
    NumberSettings numbers_;
    CalculatorState s_;
};

}  // namespace pv
