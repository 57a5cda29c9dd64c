// The connect URL: "teamspeak://ADDRESS?Nickname=NICK", or with
// "?Loginname=LOGIN?Password=PASSWORD" before the nickname. Every parameter is
// introduced by "?"; texts are taken byte for byte, without unescaping.
#pragma once

#include <cstdint>
#include <string>

struct ConnectUrl {
    std::string Address;
    bool HasLogin = false;
    std::string LoginName;
    std::string Password;
    std::string Nickname;
};

// StandinOk, or StandinBadUrl with what is wrong in `problem`.
int32_t ParseConnectUrl(const std::string& text, ConnectUrl& url, std::string& problem);
