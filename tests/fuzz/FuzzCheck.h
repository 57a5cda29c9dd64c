// The fuzzers' one way to state a property every input must keep: a failure
// names the condition and where it stands, then aborts, so that libFuzzer
// keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, ...)                                               \
    do {                                                                         \
        if (!(condition)) {                                                      \
            std::fprintf(stderr, "\nFUZZ_CHECK failed: %s\n  ", #condition);     \
            std::fprintf(stderr, __VA_ARGS__);                                   \
            std::fprintf(stderr, "\n");                                          \
            std::abort();                                                        \
        }                                                                        \
    } while (0)

// FUZZ_CHECK without more to say than the condition and its place.
#define Require(condition) FUZZ_CHECK(condition, "at %s:%d", __FILE__, __LINE__)
