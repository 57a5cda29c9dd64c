// One entry of the channel table as the module reads it, and the rules an
// entry must meet so that the module can read and use all of it.
#pragma once

#include <string>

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

struct ChannelEntry {
    std::string Key;                        // e.g. 123.45: the registry sub-key's name
    std::string Values[ChannelFieldCount];  // indexed by ChannelField
};

// What is wrong with an entry: Field is the value at fault, or -1 for the key
// or the entry as a whole; Message is empty when nothing is wrong.
struct EntryProblem {
    int Field;
    std::string Message;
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

// The first rule the entry breaks, or an empty Message.
EntryProblem CheckChannelEntry(const ChannelEntry& entry);

// Texts that the module would pass on unchanged but the voice client may
// misread; they are written all the same. Never holds a password.
std::string ChannelEntryWarning(const ChannelEntry& entry);
