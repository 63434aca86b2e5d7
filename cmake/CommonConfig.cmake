# One interface target carries the language level, warnings and hardening for every target.
add_library(pv_common INTERFACE)
target_compile_features(pv_common INTERFACE cxx_std_20)
target_compile_options(pv_common INTERFACE
    -Wall -Wextra -Wpedantic -Werror -Wold-style-cast -Wshadow -Wnon-virtual-dtor)
target_compile_definitions(pv_common INTERFACE _GLIBCXX_ASSERTIONS)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_definitions(pv_common INTERFACE _FORTIFY_SOURCE=2)
endif()

option(PV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(PV_SANITIZE)
    target_compile_options(pv_common INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(pv_common INTERFACE -fsanitize=address,undefined)
endif()
