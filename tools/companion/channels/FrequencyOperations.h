// The channel table's operations by a key or by a frequency as dialled:
// "123.455" names the entry 123.45, and the result says so first
// ("123.455 reaches Kestrune as 123.45"). Anything that is not a dialled
// frequency goes to the operation as typed, under its key rules.
#pragma once

#include <string>

#include "tools/companion/channels/EntryOperations.h"
#include "tools/companion/channels/TableFileOperations.h"
#include "tools/companion/outcome/FaceWording.h"

struct TypedKey {
    std::wstring Key;     // the key to use
    std::string Note;     // "123.455 reaches Kestrune as 123.45"; empty for a key
    std::string Problem;  // a dialled frequency that reaches no key, or is no channel
};

// How set, show and remove read a typed key.
enum KeyChoice {
    KeyAsTyped,          // a key that exists as written is that key; else a dialled form reaches its key
    KeyExactlyAsWritten  // the key as written, never read as dialled (--exact)
};

// A text with three decimals or more is read as dialled; anything else is the key itself.
TypedKey ResolveTypedKey(const std::wstring& typed);

// The existing entry a typed text names. A key that exists exactly as written
// ("123.450", put there by hand) is that key; when its dialled form reaches
// another entry too, the result is a problem that names both, so that nothing
// changes without an explicit choice.
TypedKey ResolveExistingKey(const std::wstring& typed, KeyChoice choice, CompanionFace face);

// add by a dialled frequency whose key holds an entry for another server or
// channel names both and writes nothing unless `replace`; by a key it is
// AddChannelEntry as it is.
Outcome AddEntryByFrequency(const TypedEntry& typed, bool replace, CompanionFace face);
Outcome SetValuesByFrequency(const TypedEntry& typed, KeyChoice choice, CompanionFace face);
Outcome RemoveByFrequency(const std::wstring& typed, KeyChoice choice, CompanionFace face);
Outcome ShowByFrequency(const std::wstring& typed, bool showPasswords, KeyChoice choice, CompanionFace face);
