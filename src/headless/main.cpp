#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "headless/driver.h"

namespace {

std::string programFolder(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path().string();
    return std::filesystem::absolute(argv0, error).parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // "partvane --headless ..." and the driver's own program alike.
    if (!args.empty() && args.front() == "--headless") args.erase(args.begin());
    return pv::headless::runDriver(args, programFolder(argc > 0 ? argv[0] : ""), std::cin, std::cout,
                                   std::cerr);
}
