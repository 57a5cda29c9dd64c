/*
 * Takes a connect URL apart from left to right and stops at the first fault, giving StandinBadUrl
 * and a reason. The address ends at the first "?"; the loop then handles one parameter per "?".
 * Rules about the URL as a whole are checked after the loop. Fields are filled as they are read,
 * so a refused URL can leave url partly set.
 */
#include "ConnectUrl.h"

#include "StandinRecords.h"

namespace {

int32_t Refuse(std::string& problem, const std::string& why)
{
    problem = why;
    return StandinBadUrl;
}

}  // namespace

int32_t ParseConnectUrl(const std::string& text, ConnectUrl& url, std::string& problem)
{
    const std::string scheme = "teamspeak://";
    if (text.compare(0, scheme.size(), scheme) != 0)
        return Refuse(problem, "not a teamspeak:// URL");
    std::string rest = text.substr(scheme.size());
    std::string::size_type mark = rest.find('?');
    url.Address = rest.substr(0, mark);
    if (url.Address.empty())
        return Refuse(problem, "no server address");
    bool seenPassword = false, seenNickname = false;
    while (mark != std::string::npos) {
        std::string::size_type next = rest.find('?', mark + 1);
        std::string parameter = rest.substr(mark + 1, next == std::string::npos ? std::string::npos : next - mark - 1);
        mark = next;
        std::string::size_type equals = parameter.find('=');
        if (equals == std::string::npos)
            // After the password it may be the password's own tail (a "?" inside it): never shown.
            return Refuse(problem, seenPassword ? std::string("parameter without '=' after Password (not shown)")
                                                : "parameter without '=': " + parameter);
        // Only the first "=" separates, so "Password=a=b" gives the value "a=b".
        std::string key = parameter.substr(0, equals), value = parameter.substr(equals + 1);
        // HasLogin also serves as the mark for a repeated Loginname, so the caller must pass a
        // fresh ConnectUrl.
        if (key == "Loginname" && !url.HasLogin) {
            url.HasLogin = true;
            url.LoginName = value;
        } else if (key == "Password" && !seenPassword) {
            seenPassword = true;
            url.Password = value;
        } else if (key == "Nickname" && !seenNickname) {
            seenNickname = true;
            url.Nickname = value;
        } else {
            return Refuse(problem, "unknown or repeated parameter " + key);
        }
    }
    if (url.Nickname.empty())
        return Refuse(problem, "no Nickname");
    if (seenPassword && !url.HasLogin)
        return Refuse(problem, "Password without Loginname");
    return StandinOk;
}
