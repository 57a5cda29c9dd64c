// What the fuzz targets share: a freshly loaded module for every input, the
// checks that abort (so libFuzzer keeps the input), and the ways fuzzer bytes
// become registry reads and library results.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "state/SharedPanelState.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/common/VoiceClientEntries.h"
#include "tests/native/fakes/FakeVoiceClient.h"
#include "tests/native/fakes/FakeWin32.h"
#include "tests/native/fakes/FreshModule.h"
#include "tuning/ChannelTableLocation.h"
#include "tuning/LastErrorText.h"
#include "tuning/VoiceClient.h"

// The input read front to back, so that seed files are easy to write; past
// its end every read gives zeros.
struct FuzzInput {
    const uint8_t* Data;
    size_t Size;
    size_t Offset = 0;

    uint8_t Byte() { return Offset < Size ? Data[Offset++] : 0; }

    uint32_t Word()   // little-endian
    {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word |= static_cast<uint32_t>(Byte()) << (8 * i);
        return word;
    }

    // lowest..highest, from one byte (highest - lowest below 256).
    int Range(int lowest, int highest) { return lowest + Byte() % (highest - lowest + 1); }

    std::vector<uint8_t> Bytes(size_t count)
    {
        std::vector<uint8_t> bytes;
        while (bytes.size() < count && Offset < Size)
            bytes.push_back(Data[Offset++]);
        return bytes;
    }
};

inline const std::string kChannelTablePrefix = std::string(kChannelTablePath) + "\\";

// The seven shared fields, to show that a call left them alone.
inline std::vector<int32_t> SharedFields()
{
    return {SharedPanelState.PanelState,    SharedPanelState.ExternalLamp,  SharedPanelState.NextState,
            SharedPanelState.LastToken23,   SharedPanelState.LastFrequency, SharedPanelState.RetunePending,
            SharedPanelState.ChannelScanLimit};
}

inline bool TerminatedWithin(const char* text, size_t size)
{
    return std::memchr(text, '\0', size) != nullptr;
}

// Secrets are made of bytes with the top bit set and every other text of bytes
// without it, so any such byte in a diagnostic is a leaked secret byte.
inline std::string SecretBytes(std::vector<uint8_t> bytes)
{
    for (uint8_t& b : bytes)
        if (b != 0)
            b |= 0x80;
    return std::string(bytes.begin(), bytes.end());
}

inline std::string PlainBytes(std::vector<uint8_t> bytes)
{
    for (uint8_t& b : bytes)
        b &= 0x7F;
    return std::string(bytes.begin(), bytes.end());
}

inline bool HoldsSecretByte(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c)
        if (static_cast<unsigned char>(*c) & 0x80)
            return true;
    return false;
}

// The exact secret, when it is long enough to be told apart from chance.
inline bool ShowsSecret(const char* text, const std::string& secret)
{
    return secret.size() >= 4 && std::strstr(text, secret.c_str()) != nullptr;
}

// Mostly success, so that inputs get deep; otherwise a telling failure value.
inline int32_t NextCallResult(FuzzInput& fuzz)
{
    const uint8_t choice = fuzz.Byte();
    if (choice < 160)
        return 0;
    switch (choice % 8) {
    case 0: return 1;
    case 1: return -1;
    case 2: return ERROR_FILE_NOT_FOUND;
    case 3: return ERROR_MORE_DATA;
    case 4: return 5;
    case 5: return INT32_MIN;
    case 6: return INT32_MAX;
    default: return static_cast<int32_t>(fuzz.Word());
    }
}

// One RegQueryValueExA outcome. The fake writes at most the caller's buffer size.
inline FakeScriptedRead NextRegistryRead(FuzzInput& fuzz, bool secret)
{
    FakeScriptedRead read;
    const uint8_t shape = fuzz.Byte();
    read.Result = NextCallResult(fuzz);
    read.StoresType = (shape & 0x01) == 0;
    switch ((shape >> 1) & 0x03) {
    case 0: read.Type = REG_SZ; break;
    case 1: read.Type = REG_DWORD; break;
    case 2: read.Type = 0; break;
    default: read.Type = fuzz.Word(); break;
    }
    std::vector<uint8_t> bytes = fuzz.Bytes(fuzz.Range(0, 72));
    const bool terminated = (shape & 0x08) == 0;
    if (terminated)
        bytes.push_back(0);
    const std::string text = secret ? SecretBytes(bytes) : PlainBytes(bytes);
    read.Bytes.assign(text.begin(), text.end());
    const DWORD size = static_cast<DWORD>(read.Bytes.size());
    switch ((shape >> 4) & 0x07) {
    case 0: case 1: case 2: read.ByteCount = size; break;   // what the real API reports
    case 3: read.ByteCount = 0; break;
    case 4: read.ByteCount = 64; break;
    case 5: read.ByteCount = size + 1; break;
    case 6: read.ByteCount = fuzz.Range(0, 70); break;
    default: read.ByteCount = fuzz.Word(); break;
    }
    return read;
}

inline const std::vector<std::string>& ChannelValueNames()
{
    static const std::vector<std::string> names = {"IpAddress", "Port", "LoginName", "Password",
                                                   "CallSign", "ChannelName", "ChannelPassword"};
    return names;
}

inline bool IsSecretValue(int slot)
{
    return slot == 3 || slot == 6;   // Password, ChannelPassword
}

// A voice client library whose results and channel records the fuzzer picks,
// registered as TSRemote.dll in FakeWin32. It records what the module did.
struct FuzzChannelQuery {
    int32_t ChannelId;
    int32_t Result;
    char Name[32];   // the record's name bytes as written, maybe unterminated
};

struct FuzzLibraryState {
    FuzzInput* Fuzz = nullptr;
    std::string WantedName;        // so that records can match it now and then
    std::string ChannelPassword;   // what every switch must pass
    bool CheckChannelPassword = true;
    std::vector<FuzzChannelQuery> Queries;
    std::vector<int32_t> SwitchIds;
    std::vector<int32_t> SwitchResults;
    int ConnectCalls = 0;
    // Optional: a text for tsrDisconnect to leave in LastErrorText, standing for
    // whatever the failing step wrote, so the status text meets every length.
    std::string DisconnectScribble;
};

inline FuzzLibraryState FuzzLibrary;

namespace fuzzlibrary {

inline int32_t WINAPI Connect(const char* url)
{
    FUZZ_CHECK(TerminatedWithin(url, 512), "URL without terminator in 512 bytes");
    ++FuzzLibrary.ConnectCalls;
    return NextCallResult(*FuzzLibrary.Fuzz);
}

inline int32_t WINAPI SwitchChannelId(int32_t channelId, const char* channelPassword)
{
    FUZZ_CHECK(!FuzzLibrary.CheckChannelPassword || FuzzLibrary.ChannelPassword == channelPassword,
               "switch with another channel password");
    FuzzLibrary.SwitchIds.push_back(channelId);
    const int32_t result = NextCallResult(*FuzzLibrary.Fuzz);
    FuzzLibrary.SwitchResults.push_back(result);
    return result;
}

inline void WriteRecordName(FuzzInput& fuzz, char* name)
{
    const std::string& wanted = FuzzLibrary.WantedName;
    std::string bytes = PlainBytes(fuzz.Bytes(32));
    bytes.resize(32, 'x');
    switch (fuzz.Byte() % 5) {
    case 0:   // the wanted name, terminated if it fits, tail left as junk
    case 1:
        std::memcpy(bytes.data(), wanted.data(), std::min<size_t>(wanted.size(), 32));
        if (wanted.size() < 32)
            bytes[wanted.size()] = '\0';
        break;
    case 2:   // the wanted name without its last byte
        std::memcpy(bytes.data(), wanted.data(), std::min<size_t>(wanted.size(), 32));
        if (!wanted.empty() && wanted.size() <= 32)
            bytes[wanted.size() - 1] = '\0';
        break;
    case 3:   // arbitrary, all 32 bytes, no terminator promised
        break;
    default:  // a short arbitrary name
        bytes[fuzz.Range(0, 31)] = '\0';
        break;
    }
    std::memcpy(name, bytes.data(), 32);
}

inline int32_t WINAPI GetChannelInfoById(int32_t channelId, ChannelInfoRecord* record, void* unused1,
                                         void* unused2)
{
    FUZZ_CHECK(unused1 == nullptr && unused2 == nullptr, "channel query with non-null extra arguments");
    FuzzInput& fuzz = *FuzzLibrary.Fuzz;
    FuzzChannelQuery query = {channelId, NextCallResult(fuzz), {}};
    if (query.Result == 0) {
        // All 52 bytes, as a library may: ASan sees a record that is too small.
        unsigned char leading[20];
        const std::vector<uint8_t> bytes = fuzz.Bytes(sizeof leading);
        std::memset(leading, 0, sizeof leading);
        if (!bytes.empty())
            std::memcpy(leading, bytes.data(), bytes.size());
        unsigned char* whole = reinterpret_cast<unsigned char*>(record);
        std::memcpy(whole, leading, sizeof leading);
        WriteRecordName(fuzz, query.Name);
        std::memcpy(whole + 20, query.Name, 32);
    }
    FuzzLibrary.Queries.push_back(query);
    return query.Result;
}

inline int32_t WINAPI Disconnect()
{
    const int32_t result = NextCallResult(*FuzzLibrary.Fuzz);
    if (!FuzzLibrary.DisconnectScribble.empty())
        std::snprintf(LastErrorText, sizeof LastErrorText, "%s", FuzzLibrary.DisconnectScribble.c_str());
    return result;
}

inline int32_t WINAPI GetServerInfo(ServerInfoRecord* record)
{
    std::memset(record->Opaque, 0x5A, sizeof record->Opaque);
    return NextCallResult(*FuzzLibrary.Fuzz);
}

inline int32_t WINAPI NeverCalled()
{
    FUZZ_CHECK(false, "an entry point the module must never call was called");
    return 0;
}

}  // namespace fuzzlibrary

// Registers the library; `missing` (0..9) names one entry point left out, or none.
inline void InstallFuzzLibrary(FuzzInput& fuzz, int missing = -1)
{
    FuzzLibrary = FuzzLibraryState();
    FuzzLibrary.Fuzz = &fuzz;
    // In the order of kVoiceClientEntries.
    const FARPROC entries[VoiceClientEntryCount] = {
        AsFarProc(&fuzzlibrary::Connect),         AsFarProc(&fuzzlibrary::NeverCalled),
        AsFarProc(&fuzzlibrary::SwitchChannelId), AsFarProc(&fuzzlibrary::GetChannelInfoById),
        AsFarProc(&fuzzlibrary::NeverCalled),     AsFarProc(&fuzzlibrary::NeverCalled),
        AsFarProc(&fuzzlibrary::NeverCalled),     AsFarProc(&fuzzlibrary::Disconnect),
        AsFarProc(&fuzzlibrary::GetServerInfo),
    };
    FakeLibrary library;
    for (int i = 0; i < VoiceClientEntryCount; ++i)
        if (i != missing)
            library.EntryPoints[kVoiceClientEntries[i].Name] = entries[i];
    FakeWin32.Libraries["TSRemote.dll"] = library;
}
