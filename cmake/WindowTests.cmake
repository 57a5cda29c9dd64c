# Window tests: real windows on a virtual X display (xvfb-run), in a Wine
# prefix of their own made under that display; the headless tests' prefix and
# runner stay as they are. One case at a time, since they share the prefix's
# Wine server; a case exits 77 (skipped) where xvfb-run is not installed.
set(WINE_WINDOW_PREFIX_DIR ${PROJECT_BINARY_DIR}/wineprefix-windows)
set(KESTRUNE_WINDOW_RUN ${PROJECT_SOURCE_DIR}/cmake/wine-window-run.sh ${WINE_WINDOW_PREFIX_DIR})

function(kestrune_add_window_test name program)
    add_test(NAME ${name} COMMAND ${KESTRUNE_WINDOW_RUN} $<TARGET_FILE:${program}> ${ARGN})
    set_tests_properties(${name} PROPERTIES
        RESOURCE_LOCK kestrune_window_prefix
        SKIP_RETURN_CODE 77
        TIMEOUT 180)
endfunction()
