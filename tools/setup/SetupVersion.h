// The version the build gives every program.
#pragma once

#ifndef KESTRUNE_VERSION
#error "the build defines KESTRUNE_VERSION"
#endif

inline const char* SetupVersion()
{
    return KESTRUNE_VERSION;
}
