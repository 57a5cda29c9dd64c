// The module's shared state block as a loaded module holds it, read straight
// from its ".shared" section rather than through the module's own headers.
#pragma once

#include <windows.h>

#include <cstdint>

#include "state/PanelStates.h"
#include "tests/wine/common/PeImage.h"

// Fields of the shared block, in the module's order.
enum SharedField {
    FieldPanelState, FieldExternalLamp, FieldNextState, FieldLastToken23,
    FieldLastFrequency, FieldRetunePending, FieldChannelScanLimit, SharedFieldCount
};

// Null when the module is missing or has no ".shared".
inline volatile int32_t* SharedFieldsOf(HMODULE module)
{
    IMAGE_SECTION_HEADER* section = module ? FindSection(module, ".shared") : nullptr;
    if (!section)
        return nullptr;
    return reinterpret_cast<volatile int32_t*>(reinterpret_cast<BYTE*>(module) + section->VirtualAddress);
}
