#include <type_traits>

#include "tuning/LastErrorText.h"
#include "tuning/VoiceClient.h"

VoiceClientBindingRecord VoiceClientBinding;

namespace {

constexpr const char* kVoiceClientLibrary = "TSRemote.dll";

// The one place a looked-up address becomes a typed entry point; going through
// void* keeps -Wcast-function-type quiet.
template <typename Entry>
Entry EntryPointAs(FARPROC address)
{
    return reinterpret_cast<Entry>(reinterpret_cast<void*>(address));
}

// Stores an address into one field of the binding, as that field's type.
template <auto Field>
void StoreEntryPoint(FARPROC address)
{
    using Entry = std::remove_reference_t<decltype(VoiceClientBinding.*Field)>;
    VoiceClientBinding.*Field = EntryPointAs<Entry>(address);
}

struct EntryPointLookup {
    const char* Name;
    const char* MissingText;
    void (*Store)(FARPROC address);
};

// In lookup order, which is also the order of the binding's fields.
const EntryPointLookup kEntryPointLookups[] = {
    {"tsrConnect", "tsrConnect", StoreEntryPoint<&VoiceClientBindingRecord::Connect>},
    {"tsrSwitchChannelName", "SwitchChannelName", StoreEntryPoint<&VoiceClientBindingRecord::SwitchChannelName>},
    {"tsrSwitchChannelID", "SwitchChannelId", StoreEntryPoint<&VoiceClientBindingRecord::SwitchChannelId>},
    {"tsrGetChannelInfoByID", "GetChannelInfoById", StoreEntryPoint<&VoiceClientBindingRecord::GetChannelInfoById>},
    {"tsrGetChannels", "GetChannels", StoreEntryPoint<&VoiceClientBindingRecord::GetChannels>},
    {"tsrSendTextMessage", "SendTextMessage", StoreEntryPoint<&VoiceClientBindingRecord::SendTextMessage>},
    {"tsrGetLastError", "GetLastError", StoreEntryPoint<&VoiceClientBindingRecord::GetLastError>},
    {"tsrDisconnect", "Disconnect", StoreEntryPoint<&VoiceClientBindingRecord::Disconnect>},
    {"tsrGetServerInfo", "GetServerInfo", StoreEntryPoint<&VoiceClientBindingRecord::GetServerInfo>},
};

}  // namespace

int32_t BindVoiceClient()
{
    // Lookups happen only in the bind that loaded: a partial bind stays partial.
    if (VoiceClientBinding.Library != nullptr)
        return 0;

    // The bare name, so the system's standard library search applies.
    VoiceClientBinding.Library = LoadLibraryA(kVoiceClientLibrary);
    if (VoiceClientBinding.Library == nullptr) {
        SetLastErrorText("%s", kVoiceClientLibrary);
        return -1;
    }

    for (const EntryPointLookup& lookup : kEntryPointLookups) {
        FARPROC address = GetProcAddress(VoiceClientBinding.Library, lookup.Name);
        lookup.Store(address);
        if (address == nullptr) {
            SetLastErrorText("%s", lookup.MissingText);
            return -1;
        }
    }
    return 0;
}
