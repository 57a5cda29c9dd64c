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

# A Wine test: one run of a Windows test program, in the shared prefix.
# Every process that loads Kestrune.gau under one wineserver shares its state
# block, so the tests take turns instead of disturbing each other's panel.
function(kestrune_add_wine_test name)
    add_test(NAME ${name} COMMAND ${ARGN})
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED wine_prefix
        RESOURCE_LOCK kestrune_shared_block
        TIMEOUT 120)
endfunction()

include(${PROJECT_SOURCE_DIR}/cmake/WindowTests.cmake)

add_subdirectory(module)
add_subdirectory(tools)
add_subdirectory(tests/wine)
