// Linked into each shipped program in place of the C++ runtime's verbose
// terminate handler, which names the uncaught exception's type and brings the
// whole name demangler (46 KB of every program) to do so. The programs catch
// what they throw; should one ever reach terminate, it still ends at once.
#include <cstdio>
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler()
{
    std::fputs("terminate called: the program ends\n", stderr);
    std::abort();
}

}  // namespace __gnu_cxx
