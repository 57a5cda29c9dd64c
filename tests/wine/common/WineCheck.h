// Checks for the Windows test programs, after Wine's conformance tests: each
// failure prints where and the actual values; the summary line is what CTest
// and the CI read.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

inline int WineChecksPassed = 0;
inline int WineChecksFailed = 0;

__attribute__((format(printf, 4, 5)))
inline bool WineCheck(bool condition, const char* file, int line, const char* format, ...)
{
    if (condition) {
        ++WineChecksPassed;
        return true;
    }
    ++WineChecksFailed;
    std::printf("%s:%d: Test failed: ", file, line);
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::printf("\n");
    std::fflush(stdout);
    return false;
}

#define ok(condition, ...) WineCheck((condition), __FILE__, __LINE__, __VA_ARGS__)

// Prints "N passed, M failed" and gives the exit code.
inline int WineCheckSummary()
{
    std::printf("%d passed, %d failed\n", WineChecksPassed, WineChecksFailed);
    return WineChecksFailed == 0 && WineChecksPassed > 0 ? 0 : 1;
}

// A case of a test program that takes no arguments of its own, chosen by the
// name its CTest entry passes.
struct WineTestCase {
    const char* Name;
    void (*Run)();
};

// Runs the case called `name` and gives the exit code; no such case is a usage error.
template <size_t Count>
inline int RunWineTestCase(const WineTestCase (&cases)[Count], const char* name)
{
    for (const WineTestCase& test : cases)
        if (std::strcmp(name, test.Name) == 0) {
            test.Run();
            return WineCheckSummary();
        }
    std::printf("unknown case %s\n", name);
    return 2;
}
