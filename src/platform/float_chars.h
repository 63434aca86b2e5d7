#pragma once

// std::from_chars and std::to_chars for doubles, where the standard library lacks them (the
// WebAssembly one): the same results through the C library, which there only knows the "C"
// locale.

#include <charconv>

namespace pv::text {

std::from_chars_result readDouble(const char* first, const char* last, double& value);
// format: general or scientific, with the given precision.
std::to_chars_result writeDouble(char* first, char* last, double value, std::chars_format format,
                                 int precision);

}  // namespace pv::text
