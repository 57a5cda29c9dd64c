# The module's logic for Linux as it would be shipped: optimised, without the
# sanitizers, timed by the benchmarks in tools/benchmarks.
add_library(kestrune_logic STATIC ${KESTRUNE_LOGIC_SOURCES})
target_include_directories(kestrune_logic PUBLIC ${PROJECT_SOURCE_DIR})
# At -O2 GCC flags every snprintf that may cut its text; cutting is what the
# module's bounded formatting is for, and the texts that must not be cut are
# checked before they are formatted.
target_compile_options(kestrune_logic PRIVATE -Wno-format-truncation)
add_subdirectory(tools/benchmarks)
