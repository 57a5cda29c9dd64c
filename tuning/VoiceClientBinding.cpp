#include "tuning/LastErrorText.h"
#include "tuning/VoiceClient.h"

VoiceClientBindingRecord VoiceClientBinding;

namespace {

constexpr const char* kVoiceClientLibrary = "TSRemote.dll";

struct EntryPointLookup {
    const char* Name;
    const char* MissingText;
};

// In lookup order, which is also the order of the binding's fields.
const EntryPointLookup kEntryPointLookups[] = {
    {"tsrConnect", "tsrConnect"},
    {"tsrSwitchChannelName", "SwitchChannelName"},
    {"tsrSwitchChannelID", "SwitchChannelId"},
    {"tsrGetChannelInfoByID", "GetChannelInfoById"},
    {"tsrGetChannels", "GetChannels"},
    {"tsrSendTextMessage", "SendTextMessage"},
    {"tsrGetLastError", "GetLastError"},
    {"tsrDisconnect", "Disconnect"},
    {"tsrGetServerInfo", "GetServerInfo"},
};

// The one place a looked-up address becomes a typed entry point; going through
// void* keeps -Wcast-function-type quiet.
template <typename Entry>
Entry EntryPointAs(FARPROC address)
{
    return reinterpret_cast<Entry>(reinterpret_cast<void*>(address));
}

void StoreEntryPoint(int order, FARPROC address)
{
    VoiceClientBindingRecord& binding = VoiceClientBinding;
    switch (order) {
    case 0: binding.Connect = EntryPointAs<TsrConnectEntry>(address); break;
    case 1: binding.SwitchChannelName = address; break;
    case 2: binding.SwitchChannelId = EntryPointAs<TsrSwitchChannelIdEntry>(address); break;
    case 3: binding.GetChannelInfoById = EntryPointAs<TsrGetChannelInfoByIdEntry>(address); break;
    case 4: binding.GetChannels = address; break;
    case 5: binding.SendTextMessage = address; break;
    case 6: binding.GetLastError = address; break;
    case 7: binding.Disconnect = EntryPointAs<TsrDisconnectEntry>(address); break;
    case 8: binding.GetServerInfo = EntryPointAs<TsrGetServerInfoEntry>(address); break;
    }
}

}  // namespace

int32_t BindVoiceClient()
{
    // Lookups happen only in the bind that loaded: a partial bind stays partial.
    if (VoiceClientBinding.Library != nullptr)
        return 0;

    // The bare name, so the system's standard library search applies.
    VoiceClientBinding.Library = LoadLibraryA(kVoiceClientLibrary);
    if (VoiceClientBinding.Library == nullptr) {
        WriteLastErrorText("%s", kVoiceClientLibrary);
        return -1;
    }

    int order = 0;
    for (const EntryPointLookup& lookup : kEntryPointLookups) {
        FARPROC address = GetProcAddress(VoiceClientBinding.Library, lookup.Name);
        StoreEntryPoint(order++, address);
        if (address == nullptr) {
            WriteLastErrorText("%s", lookup.MissingText);
            return -1;
        }
    }
    return 0;
}
