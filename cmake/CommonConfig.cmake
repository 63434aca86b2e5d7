# One interface target carries the language level, warnings and hardening for every target.
# Warnings are errors only where we build (CMAKE_COMPILE_WARNING_AS_ERROR in CMakePresets.json):
# a distribution's compiler and flags must not break the build.
add_library(pv_common INTERFACE)
target_compile_features(pv_common INTERFACE cxx_std_20)
target_compile_options(pv_common INTERFACE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Wshadow -Wnon-virtual-dtor)
target_compile_definitions(pv_common INTERFACE _GLIBCXX_ASSERTIONS)
# A distribution that sets its own level (often 3) keeps it; redefining it would clash.
string(TOUPPER "${CMAKE_BUILD_TYPE}" pv_build_type)
set(pv_given_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${pv_build_type}}")
if(NOT pv_build_type STREQUAL "DEBUG" AND NOT pv_given_flags MATCHES "_FORTIFY_SOURCE")
    target_compile_definitions(pv_common INTERFACE _FORTIFY_SOURCE=2)
endif()

option(PV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(PV_SANITIZE)
    target_compile_options(pv_common INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(pv_common INTERFACE -fsanitize=address,undefined)
endif()
