# The 32-bit module, the Windows tools and the tests that run them under Wine.
enable_testing()

# No runtime DLL of the compiler may follow the module into the simulator.
set(KESTRUNE_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
set(KESTRUNE_LOGIC_OPTIONS -fno-exceptions -fno-rtti)

# kestrune_add_windows_program(NAME [WINDOW] [WIDE_MAIN] SOURCE...)
# A 32-bit Windows program, shipped or a test: the compiler's runtime linked
# in, so that it runs from any folder with no DLL of the compiler beside it,
# and the project's root as its include path. WIDE_MAIN: the entry point is
# wmain, so the command line arrives as wide text. WINDOW: a window program
# with no console. Warnings are errors in every target (the top CMakeLists);
# a shipped program's version resource comes from kestrune_program_version.
function(kestrune_add_windows_program name)
    cmake_parse_arguments(PARSE_ARGV 1 program "WINDOW;WIDE_MAIN" "" "")
    set(kind)
    set(options ${KESTRUNE_STATIC_RUNTIME})
    if(program_WINDOW)
        set(kind WIN32)
        list(APPEND options -mwindows)
    endif()
    if(program_WIDE_MAIN)
        list(APPEND options -municode)
    endif()
    add_executable(${name} ${kind} ${program_UNPARSED_ARGUMENTS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_options(${name} PRIVATE ${options})
endfunction()

set(WINE_PREFIX_DIR ${PROJECT_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${WINE_PREFIX_DIR})

# Every Wine test needs the prefix made once, before any of them starts.
add_test(NAME wine_prefix_setup COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${WINE_PREFIX_DIR} wineboot -i)
set_tests_properties(wine_prefix_setup PROPERTIES FIXTURES_SETUP wine_prefix)

# The prefix named TAG (build/windows/wineprefix-TAG), made once before the
# first test that runs in it.
function(kestrune_wine_prefix tag)
    if(NOT TEST wine_prefix_setup_${tag})
        add_test(NAME wine_prefix_setup_${tag}
            COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${WINE_PREFIX_DIR}-${tag} wineboot -i)
        set_tests_properties(wine_prefix_setup_${tag} PROPERTIES FIXTURES_SETUP wine_prefix_${tag})
    endif()
endfunction()

# kestrune_add_wine_test(NAME [LOADS_MODULE] [PREFIX TAG] PROGRAM [ARG...])
# A Wine test: one run of a Windows test program, in the shared prefix.
# LOADS_MODULE marks a test any of whose processes loads Kestrune.gau: all of
# them under one wineserver share its state block, so such tests take turns
# instead of disturbing each other's panel. The others run side by side.
# PREFIX TAG runs the test in a prefix of its own group, with its own registry:
# for tests whose result depends on the whole channel table (export, doctor),
# which an odd entry planted by another group's test would change. A PROGRAM
# that is not a target (a script) names the prefix, ${WINE_PREFIX_DIR}-TAG, itself.
function(kestrune_add_wine_test name)
    cmake_parse_arguments(PARSE_ARGV 1 wine_test "LOADS_MODULE" "PREFIX" "")
    set(command ${wine_test_UNPARSED_ARGUMENTS})
    set(fixture wine_prefix)
    if(wine_test_PREFIX)
        kestrune_wine_prefix(${wine_test_PREFIX})
        list(GET command 0 program)
        if(TARGET ${program})
            list(POP_FRONT command)
            set(command ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${WINE_PREFIX_DIR}-${wine_test_PREFIX}
                $<TARGET_FILE:${program}> ${command})
        endif()
        set(fixture wine_prefix_${wine_test_PREFIX})
    endif()
    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED ${fixture}
        TIMEOUT 120)
    if(wine_test_LOADS_MODULE)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK kestrune_shared_block)
    endif()
endfunction()

include(${PROJECT_SOURCE_DIR}/cmake/WindowTests.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/DelayLoad.cmake)

add_subdirectory(module)
add_subdirectory(tools)
add_subdirectory(tests/wine)
