// One entry of the channel table as the module reads it, and the rules an
// entry must meet so that the module can read and use all of it.
#pragma once

#include <string>

#include "tools/companion/outcome/Outcome.h"
#include "tools/companion/text/AnsiText.h"

// The seven values of an entry, in the order the module reads them.
enum ChannelField {
    FieldIpAddress,
    FieldPort,
    FieldLoginName,
    FieldPassword,
    FieldCallSign,
    FieldChannelName,
    FieldChannelPassword,
    ChannelFieldCount
};

// The key, where a refusal names the field at fault: the entry's name, not one of its values.
const int FieldKey = ChannelFieldCount;

// In the code page, as the module reads them and the registry stores them.
struct ChannelEntry {
    AnsiText Key;                        // e.g. 123.45: the registry sub-key's name
    AnsiText Values[ChannelFieldCount];  // indexed by ChannelField
};

// The registry value name of a field, e.g. "IpAddress".
const char* ChannelFieldName(int field);

// -1 when the name is not one of the seven value names.
int ChannelFieldByName(const std::string& name);

bool IsPasswordField(int field);

// The most characters of the field that the module can read and use.
size_t ChannelFieldLimit(int field);

// True for a key the module can make from a COM frequency: 118.00 to 136.97.
bool IsChannelKey(const std::string& key);
bool IsChannelKey(const AnsiText& key);

// Done, or refused with the first rule the entry breaks (UTF-8), naming the
// field at fault: a ChannelField, or FieldKey.
Outcome CheckChannelEntry(const ChannelEntry& entry);

// Where the entry takes the voice client, in UTF-8:
// "127.0.0.1:8768, call sign KST123, channel Approach" (", no channel" without one).
std::string ChannelEntrySummary(const ChannelEntry& entry);

// Texts that the module would pass on unchanged but the voice client may
// misread; they are written all the same. UTF-8; never holds a password.
std::string ChannelEntryWarning(const ChannelEntry& entry);
