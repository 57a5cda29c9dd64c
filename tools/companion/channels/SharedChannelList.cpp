/*
 * Writes entries for sharing without the pilot's identity, and fills the identity in again on
 * import. IsIdentityField decides for both directions which fields that covers.
 */
#include "tools/companion/channels/SharedChannelList.h"

#include "tools/companion/channels/TableTextFormat.h"
#include "tools/companion/text/TextEncoding.h"

bool IsIdentityField(int field)
{
    return field == FieldLoginName || field == FieldPassword || field == FieldCallSign ||
           field == FieldChannelPassword;
}

std::string SharedTableTextHeading(CompanionFace readers)
{
    return TableTextHeading() +
           "# A shared list: servers, ports and channels without call signs, login names or\n"
           "# passwords. " + FaceActionText(ActionImportSharedList, readers) + "\n";
}

std::string FormatSharedTableBlock(const ChannelEntry& entry)
{
    ChannelEntry shared = entry;
    std::string block = "[" + AnsiToUtf8(entry.Key) + "]\n";
    // Identity values are emptied before formatting, so the passwords do not reach `full` even
    // though it is formatted with passwords shown.
    for (int field = 0; field < ChannelFieldCount; ++field)
        shared.Values[field] = IsIdentityField(field) ? AnsiText() : entry.Values[field];
    // The table's own block format, its identity lines left out.
    std::string full = FormatTableBlock(shared, true);
    // Lines are matched to fields by position: this needs FormatTableBlock to give one header
    // line, then one line per field in field order.
    size_t line = full.find('\n') + 1;
    for (int field = 0; field < ChannelFieldCount; ++field) {
        size_t end = full.find('\n', line) + 1;
        if (!IsIdentityField(field))
            block += full.substr(line, end - line);
        line = end;
    }
    return block;
}

void KeepIdentity(ChannelEntry* fromFile, const ChannelEntry* stored, const AnsiText& callSign,
                  const AnsiText& loginName)
{
    for (int field = 0; field < ChannelFieldCount; ++field) {
        if (!IsIdentityField(field))
            continue;
        // The stored value wins even when it is empty, and over a name given for new entries.
        if (stored)
            fromFile->Values[field] = stored->Values[field];
        else if (field == FieldCallSign && !callSign.Empty())
            fromFile->Values[field] = callSign;
        else if (field == FieldLoginName && !loginName.Empty())
            fromFile->Values[field] = loginName;
    }
}
