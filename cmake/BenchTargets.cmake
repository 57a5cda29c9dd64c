# The module's logic for Linux as it would be shipped: optimised, without the
# sanitizers, timed by the benchmarks in tools/benchmarks.
# At -O2 GCC flags every snprintf that may cut its text; cutting is what the
# module's bounded formatting is for, and the texts that must not be cut are
# checked before they are formatted.
set(KESTRUNE_LOGIC_OPTIONS -Wno-format-truncation)

add_subdirectory(module)
add_subdirectory(tools/benchmarks)
