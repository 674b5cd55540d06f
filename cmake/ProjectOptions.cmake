# project_options: what every target of ours compiles and links with. Each target links it
# privately; the toolkit's headers are system headers and stay out of the warnings.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra -Wpedantic)
# A build with the sanitizers is for finding faults, never for timing: optimized lightly, as they
# are meant to run, and with line tables only, enough for their reports; it compiles in about
# 60% of the time of a full optimization with full debugging information.
if(QUORVEL_SANITIZE)
    target_compile_options(project_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
    target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

# The distribution's hardening for the programs as they ship, as Debian's next release builds
# packages: position-independent executables, stack protection, stack clash protection (a large
# stack frame is probed page by page, so that it cannot step over the guard page), control-flow
# protection (indirect branches land only where the compiler marked, and returns match their
# calls, on processors that enforce it), checked string and memory functions, and a read-only
# relocation table bound at start-up. The sanitizers bring checks of their own and do not combine
# with fortification.
if(NOT QUORVEL_SANITIZE)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    target_compile_options(project_options INTERFACE -fstack-protector-strong -fstack-clash-protection
        $<$<STREQUAL:${CMAKE_SYSTEM_PROCESSOR},x86_64>:-fcf-protection>
        $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
    target_link_options(project_options INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
