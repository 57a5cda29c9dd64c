// The world the tuning tests share: the fakes, the per-process records of a
// freshly loaded module, and one complete channel table entry.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "state/SharedPanelState.h"
#include "tests/native/fakes/FakeVoiceClient.h"
#include "tests/native/fakes/FakeWin32.h"
#include "tests/native/fakes/FreshModule.h"
#include "tuning/ChannelTableLocation.h"
#include "tuning/LastErrorText.h"
#include "tuning/VoiceClient.h"

// Distinctive, so that a leak into LastErrorText shows.
constexpr const char* kTestPassword = "Sesame4711";
constexpr const char* kTestChannelPassword = "Kanal0815pw";

inline std::string ChannelEntryPath(const std::string& key)
{
    return std::string(kChannelTablePath) + "\\" + key;
}

inline const std::map<std::string, std::string>& StandardChannelValues()
{
    static const std::map<std::string, std::string> values = {
        {"IpAddress", "10.1.2.3"},   {"Port", "8767"},           {"LoginName", "pilot"},
        {"Password", kTestPassword}, {"CallSign", "KES123"},      {"ChannelName", "Lobby"},
        {"ChannelPassword", kTestChannelPassword},
    };
    return values;
}

inline void SetStandardChannelEntry(const std::string& key)
{
    for (const auto& [name, text] : StandardChannelValues())
        SetFakeRegistryText(ChannelEntryPath(key), name, text);
}

// The value names in the order the store reads them.
inline const std::vector<std::string>& ChannelValueOrder()
{
    static const std::vector<std::string> order = {"IpAddress", "Port", "LoginName", "Password",
                                                   "CallSign", "ChannelName", "ChannelPassword"};
    return order;
}

// `block` repeated `count` times: retry loops read best this way.
inline std::vector<std::string> Repeated(const std::vector<std::string>& block, int count)
{
    std::vector<std::string> calls;
    for (int i = 0; i < count; ++i)
        calls.insert(calls.end(), block.begin(), block.end());
    return calls;
}

inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string kPause = "Sleep 500";

inline std::string ChannelQuery(int id)
{
    return "tsrGetChannelInfoByID " + std::to_string(id);
}

inline std::string ChannelSwitch(int id, const std::string& password = kTestChannelPassword)
{
    return "tsrSwitchChannelID " + std::to_string(id) + " " + password;
}

// A fully bound voice client, with the bind's own calls forgotten.
inline void BindFakeVoiceClient(const std::string& missing = "")
{
    InstallFakeVoiceClient(missing);
    BindVoiceClient();
    FakeWin32.Calls.clear();
    FakeWin32.SleepCount = 0;
}

// Neither password may reach the diagnostic that the tooltip shows.
inline void ExpectNoPasswordInLastErrorText()
{
    const std::string text = LastErrorText;
    EXPECT_EQ(text.find(kTestPassword), std::string::npos) << text;
    EXPECT_EQ(text.find(kTestChannelPassword), std::string::npos) << text;
}
