#include "tuning/ChannelConfig.h"

#include <cstdio>
#include <cstring>

#include "tuning/BoundedText.h"
#include "tuning/ChannelTableLocation.h"
#include "tuning/LastErrorText.h"
#include "winapi/WinApi.h"

namespace {

constexpr int kSubKeyPathSize = 128;

enum ChannelValueSlot {
    IpAddressSlot,
    PortSlot,
    LoginNameSlot,
    PasswordSlot,
    CallSignSlot,
    ChannelNameSlot,
    ChannelPasswordSlot,
    ChannelValueCount
};

// What the parentheses of a failed read's text show.
enum class FailureShows { OwnBuffer, IpAddressText, OwnBufferIfText, Nothing };

struct ChannelValue {
    const char* Name;
    const char* Tag;
    FailureShows Shows;
};

// In reading order.
const ChannelValue kChannelValues[ChannelValueCount] = {
    {"IpAddress", "IP", FailureShows::OwnBuffer},
    {"Port", "P", FailureShows::IpAddressText},
    {"LoginName", "LN", FailureShows::OwnBufferIfText},
    {"Password", "PW", FailureShows::Nothing},
    {"CallSign", "NN", FailureShows::OwnBuffer},
    {"ChannelName", "CN", FailureShows::OwnBuffer},
    {"ChannelPassword", "CP", FailureShows::Nothing},
};

struct ChannelEntryRead {
    HKEY Key;
    DWORD Type;       // shared by all seven reads and never reset between them
    DWORD ByteCount;  // shared; set to the buffer size before each read
    char Values[ChannelValueCount][kConfigTextSize];
};

long Signed32(DWORD value)
{
    return static_cast<int32_t>(value);
}

bool OpenChannelEntry(const char* channelKey, HKEY* key)
{
    char keyCopy[kConfigTextSize];
    std::snprintf(keyCopy, sizeof keyCopy, "%.*s", kLongestChannelKey, channelKey);
    char subKeyPath[kSubKeyPathSize];
    std::snprintf(subKeyPath, sizeof subKeyPath, "%s\\%s", kChannelTablePath, keyCopy);

    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, subKeyPath, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, key);
    if (result != ERROR_SUCCESS) {
        SetLastErrorText("ROK:%ld", static_cast<long>(result));
        return false;
    }
    return true;
}

// A failed read may leave its buffer without a terminator: never show more than its bytes.
void WriteReadFailure(const ChannelEntryRead& read, int slot, LONG result)
{
    const ChannelValue& value = kChannelValues[slot];
    const char* shown = read.Values[slot];
    switch (value.Shows) {
    case FailureShows::IpAddressText:
        shown = read.Values[IpAddressSlot];
        break;
    case FailureShows::OwnBufferIfText:
        if (read.Type != REG_SZ) {
            SetLastErrorText("%s:Corrupt", value.Tag);
            return;
        }
        break;
    case FailureShows::Nothing:
        shown = "";
        break;
    case FailureShows::OwnBuffer:
        break;
    }
    SetLastErrorText("%s:%ld %ld (%.*s)", value.Tag, static_cast<long>(result),
                       Signed32(read.ByteCount), kConfigTextSize, shown);
}

// The count includes a stored terminator; a value stored without one loses its
// last byte. A count beyond the buffer is taken as the buffer's size.
void TerminateValue(char* value, DWORD byteCount)
{
    if (byteCount > static_cast<DWORD>(kConfigTextSize))
        byteCount = kConfigTextSize;
    value[byteCount > 0 ? byteCount - 1 : 0] = '\0';
}

bool ReadChannelValue(ChannelEntryRead& read, int slot)
{
    read.ByteCount = kConfigTextSize;
    LONG result = RegQueryValueExA(read.Key, kChannelValues[slot].Name, nullptr, &read.Type,
                                   reinterpret_cast<LPBYTE>(read.Values[slot]), &read.ByteCount);
    if (result != ERROR_SUCCESS) {
        WriteReadFailure(read, slot, result);
        return false;
    }
    TerminateValue(read.Values[slot], read.ByteCount);
    return true;
}

// The server address "IpAddress:Port" must fit its 64 bytes with the colon and terminator.
bool ServerAddressFits(const ChannelEntryRead& read)
{
    const size_t joinedLength = std::strlen(read.Values[IpAddressSlot]) + std::strlen(read.Values[PortSlot]);
    if (joinedLength <= static_cast<size_t>(kConfigTextSize - 2))
        return true;
    SetLastErrorText("IP:TooLong %d", static_cast<int>(joinedLength));
    return false;
}

bool ReadChannelValues(ChannelEntryRead& read)
{
    for (int slot = 0; slot < ChannelValueCount; ++slot) {
        if (!ReadChannelValue(read, slot))
            return false;
        if (slot == PortSlot && !ServerAddressFits(read))
            return false;
    }
    return true;
}

void CopyText(char* field, const char* text)
{
    FormatText(field, kConfigTextSize, "%s", text);
}

// ServerAddressFits passed during the read, so nothing is cut here.
void WriteServerAddress(char* serverAddress, const ChannelEntryRead& read)
{
    FormatText(serverAddress, kConfigTextSize, "%s:%s", read.Values[IpAddressSlot], read.Values[PortSlot]);
}

}  // namespace

int32_t ReadChannelConfig(const char* channelKey, char* serverAddress, char* loginName,
                          char* password, char* callSign, char* channelName,
                          char* channelPassword)
{
    // Cleared: a failed read shows its buffer in LastErrorText, which must never
    // show bytes an earlier call left on the stack, a password perhaps.
    ChannelEntryRead read = {};
    if (!OpenChannelEntry(channelKey, &read.Key))
        return -1;
    const bool complete = ReadChannelValues(read);
    RegCloseKey(read.Key);
    if (!complete)
        return -1;

    WriteServerAddress(serverAddress, read);
    CopyText(loginName, read.Values[LoginNameSlot]);
    CopyText(password, read.Values[PasswordSlot]);
    CopyText(callSign, read.Values[CallSignSlot]);
    CopyText(channelName, read.Values[ChannelNameSlot]);
    CopyText(channelPassword, read.Values[ChannelPasswordSlot]);
    return 0;
}
