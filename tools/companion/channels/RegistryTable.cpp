/*
 * Builds the registry path of an entry, recognises its work keys by their suffix and turns ANSI
 * names into UTF-8 for messages.
 */
#include "tools/companion/channels/RegistryTable.h"

#include "tools/companion/text/TextEncoding.h"
#include "tuning/ChannelTableLocation.h"

const char* const StagedEntrySuffix = ".kestrune-new";
const char* const RetiredEntrySuffix = ".kestrune-old";

std::string EntryPath(const std::string& key)
{
    return std::string(kChannelTablePath) + "\\" + key;
}

std::string EntryOfWorkKey(const std::string& name, const char* suffix)
{
    std::string ending = suffix;
    // A name made of the suffix alone belongs to no entry; "123.45.kestrune-old" gives "123.45".
    if (name.size() <= ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
        return "";
    return name.substr(0, name.size() - ending.size());
}

std::string ShownKey(const AnsiText& key)
{
    return AnsiToUtf8(key);
}

std::string ShownKey(const std::string& name)
{
    return ShownKey(AnsiText(name));
}
