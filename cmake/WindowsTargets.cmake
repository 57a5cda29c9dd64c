# The 32-bit module, the Windows tools and the tests that run them under Wine.
enable_testing()

# No runtime DLL of the compiler may follow the module into the simulator.
set(KESTRUNE_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
set(KESTRUNE_LOGIC_OPTIONS -fno-exceptions -fno-rtti)

set(WINE_PREFIX_DIR ${PROJECT_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${WINE_PREFIX_DIR})

# Every Wine test needs the prefix made once, before any of them starts.
add_test(NAME wine_prefix_setup COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${WINE_PREFIX_DIR} wineboot -i)
set_tests_properties(wine_prefix_setup PROPERTIES FIXTURES_SETUP wine_prefix)

# kestrune_add_wine_test(NAME [LOADS_MODULE] PROGRAM [ARG...])
# A Wine test: one run of a Windows test program, in the shared prefix.
# LOADS_MODULE marks a test any of whose processes loads Kestrune.gau: all of
# them under one wineserver share its state block, so such tests take turns
# instead of disturbing each other's panel. The others run side by side.
function(kestrune_add_wine_test name)
    cmake_parse_arguments(PARSE_ARGV 1 wine_test "LOADS_MODULE" "" "")
    add_test(NAME ${name} COMMAND ${wine_test_UNPARSED_ARGUMENTS})
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED wine_prefix
        TIMEOUT 120)
    if(wine_test_LOADS_MODULE)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK kestrune_shared_block)
    endif()
endfunction()

include(${PROJECT_SOURCE_DIR}/cmake/WindowTests.cmake)

add_subdirectory(module)
add_subdirectory(tools)
add_subdirectory(tests/wine)
