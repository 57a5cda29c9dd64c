// The version where a program has no version resource: the native tests.
#include "tools/companion/text/Version.h"

#ifndef KESTRUNE_VERSION
#error "the build passes KESTRUNE_VERSION, the version of the CMake project"
#endif

const char* KestruneVersion()
{
    return KESTRUNE_VERSION;
}
