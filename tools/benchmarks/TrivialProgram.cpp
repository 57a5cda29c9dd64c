// The plainest console program, built as the shipped ones are (static C++
// runtime, same toolchain): what their --version is measured against.
#include <cstdio>

int main()
{
    std::fputs("trivial 1.0.0\n", stdout);
    return 0;
}
