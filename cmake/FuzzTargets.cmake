# libFuzzer targets: the module's logic and the native fakes built with clang
# under ASan and UBSan, one executable per listed tests/fuzz/*Fuzz.cpp. CTest runs each
# for a few seconds on a copy of its seed corpus in the build tree.
enable_testing()

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KESTRUNE_FUZZ needs clang (libFuzzer); use the fuzz preset")
endif()

set(KESTRUNE_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
set(KESTRUNE_FUZZ_SECONDS 10 CACHE STRING "Length of each bounded fuzz run in CTest")

# Instrumented for coverage, without libFuzzer's main.
set(KESTRUNE_LOGIC_OPTIONS -fsanitize=fuzzer-no-link ${KESTRUNE_FUZZ_SANITIZERS} -g)
set(KESTRUNE_LOGIC_LINK_OPTIONS ${KESTRUNE_FUZZ_SANITIZERS})
add_subdirectory(module)
add_library(kestrune_fuzz_world STATIC
    ${PROJECT_SOURCE_DIR}/tests/native/fakes/FakeWin32.cpp
    ${PROJECT_SOURCE_DIR}/tests/native/fakes/FakeHost.cpp
    ${PROJECT_SOURCE_DIR}/tests/native/fakes/FakeVoiceClient.cpp)
target_link_libraries(kestrune_fuzz_world PUBLIC kestrune_logic)

# The companion core's rules (no Windows call), for the import file parser's target.
set(KESTRUNE_SANITIZERS -fsanitize=fuzzer-no-link ${KESTRUNE_FUZZ_SANITIZERS})
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/companion ${CMAKE_BINARY_DIR}/companion)

set(KESTRUNE_FUZZ_SOURCES
    ${PROJECT_SOURCE_DIR}/tests/fuzz/AircraftConfigFuzz.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/ChannelConfigFuzz.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/ChannelKeyFuzz.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/ChannelSwitchFuzz.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/PanelConfigFuzz.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/TableFileFuzz.cpp
    ${PROJECT_SOURCE_DIR}/tests/fuzz/TunerStatusFuzz.cpp)
foreach(source IN LISTS KESTRUNE_FUZZ_SOURCES)
    get_filename_component(target ${source} NAME_WE)
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE kestrune_fuzz_world kestrune_channels kestrune_panel_config
        kestrune_simulator)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)

    # The seeds are copied so that the inputs a run adds stay out of the repository.
    set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${target})
    set(artifacts ${CMAKE_BINARY_DIR}/fuzz-artifacts/${target})
    file(MAKE_DIRECTORY ${corpus} ${artifacts})
    add_test(NAME ${target}.seeds
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${target} ${corpus})
    set_tests_properties(${target}.seeds PROPERTIES FIXTURES_SETUP ${target}.corpus)
    add_test(NAME ${target}.bounded
        COMMAND ${target} -max_total_time=${KESTRUNE_FUZZ_SECONDS} -timeout=10 -print_final_stats=1
                -artifact_prefix=${artifacts}/ ${corpus})
    set_tests_properties(${target}.bounded PROPERTIES FIXTURES_REQUIRED ${target}.corpus
        TIMEOUT 120)
endforeach()
