/*
 * Gives the number code one way to read and write doubles: the standard's own conversions where
 * the library has them, otherwise strtod and snprintf shaped to return the same result types.
 */
#include "platform/float_chars.h"

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#endif

namespace pv::text {

#if defined(__cpp_lib_to_chars)

std::from_chars_result readDouble(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result writeDouble(char* first, char* last, double value, std::chars_format format,
                                 int precision) {
    return std::to_chars(first, last, value, format, precision);
}

#else

std::from_chars_result readDouble(const char* first, const char* last, double& value) {
    // strtod also takes what from_chars refuses: leading space, a "+" and hexadecimal.
    const std::string text(first, last);
    if (text.empty() || text.find_first_of(" \t\n\v\f\r+xXpP") != std::string::npos)
        return {first, std::errc::invalid_argument};
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // The end is carried back into the caller's range by its offset in the copy; on overflow the
    // value is left as it was.
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = read;
    return {ptr, std::errc()};
}

std::to_chars_result writeDouble(char* first, char* last, double value, std::chars_format format,
                                 int precision) {
    const char* pattern = format == std::chars_format::scientific ? "%.*e" : "%.*g";
    const int size = static_cast<int>(last - first);
    const int written = std::snprintf(first, static_cast<std::size_t>(size), pattern, precision, value);
    // snprintf reports the length it wanted, so a length that fills the buffer means the text was
    // cut.
    if (written < 0 || written >= size) return {last, std::errc::value_too_large};
    return {first + written, std::errc()};
}

#endif

}  // namespace pv::text
