/*
 * Decides whether an entry can be used by the module, and words the refusals, summaries and
 * warnings about it. CheckChannelEntry runs a fixed chain of checks and returns the first refusal,
 * tagged with the field at fault so that a caller can point at it. Values are measured as code
 * page bytes and turned into UTF-8 when a message quotes them. Refusals about passwords name the
 * field and never quote its value. A warning is separate from the checks: it does not make an
 * entry invalid.
 */
#include "tools/companion/channels/ChannelEntry.h"

#include <cstdlib>
#include <vector>

#include "tools/companion/text/TextEncoding.h"
#include "tuning/ChannelTableLocation.h"

namespace {

// The module reads each value into 64 bytes, terminator included.
const size_t kValueLimit = kConfigTextSize - 1;
// The module joins address, colon and port into 64 bytes.
const size_t kAddressAndPortLimit = kConfigTextSize - 2;
// The voice client reports channel names in 32 bytes; a longer name never matches.
const size_t kChannelNameLimit = 31;
// 65535 has five digits.
const size_t kPortDigits = 5;

// Indexed by ChannelField, so the order must follow the enum; ChannelFieldByName compares against
// the same spellings, case included.
const char* const kFieldNames[ChannelFieldCount] = {
    "IpAddress", "Port", "LoginName", "Password", "CallSign", "ChannelName", "ChannelPassword"};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool HasControlCharacter(const std::string& text)
{
    // The bytes are read as unsigned, because with a signed char the code page's characters from
    // 0x80 up would be negative and count as control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

Outcome Problem(int field, const std::string& message)
{
    return RefusedOutcome(message, field);
}

Outcome NoProblem()
{
    return Outcome();
}

// A value as a message quotes it.
std::string Shown(const AnsiText& value)
{
    return AnsiToUtf8(value);
}

std::string TooLong(const std::string& what, size_t length, size_t limit)
{
    return what + " is " + std::to_string(length) + " characters long; the limit is " +
           std::to_string(limit);
}

Outcome CheckKey(const ChannelEntry& entry)
{
    if (IsChannelKey(entry.Key))
        return NoProblem();
    return Problem(FieldKey, "key \"" + Shown(entry.Key) +
                           "\" is not a channel key the module can make: it must be three digits, "
                           "a point and two digits, from 118.00 to 136.97");
}

Outcome CheckTextValues(const ChannelEntry& entry)
{
    for (int field = 0; field < ChannelFieldCount; ++field) {
        // The size counts bytes, which is what must fit the module's buffer; a character that
        // takes two bytes in the code page counts twice.
        const std::string& value = entry.Values[field].Bytes();
        if (value.size() > kValueLimit)
            return Problem(field, TooLong(ChannelFieldName(field), value.size(), kValueLimit));
        if (HasControlCharacter(value))
            return Problem(field, std::string(ChannelFieldName(field)) +
                                      " holds a control character (tab, line break or the like); "
                                      "only printable characters are allowed");
    }
    return NoProblem();
}

Outcome CheckServer(const ChannelEntry& entry)
{
    const std::string& address = entry.Values[FieldIpAddress].Bytes();
    if (address.empty())
        return Problem(FieldIpAddress, "IpAddress is empty; the module needs a server address");
    if (address.find(':') != std::string::npos)
        return Problem(FieldIpAddress,
                       "IpAddress holds a \":\"; give the port with Port, the module adds the colon");
    return NoProblem();
}

Outcome CheckPort(const ChannelEntry& entry)
{
    const std::string& port = entry.Values[FieldPort].Bytes();
    // Refusing a leading zero also refuses port 0, so the range test below needs to look at the
    // upper end only.
    bool digitsOnly = !port.empty() && port.size() <= kPortDigits && port[0] != '0';
    for (char c : port)
        digitsOnly = digitsOnly && IsDigit(c);
    // The conversion runs only on one to five digits, so it cannot overflow: "65536" gets as far
    // as the comparison and fails there, "100000" is already refused for its length.
    if (!digitsOnly || std::atol(port.c_str()) > 65535)
        return Problem(FieldPort, "Port \"" + Shown(entry.Values[FieldPort]) +
                                      "\" is not a port number: it must be 1 to 65535, digits only, "
                                      "without leading zero");
    // Both values can pass their own limits and still be too long together. With the 64-byte
    // buffer the limit is 62: an address of 58 bytes fits with port "8768" (62) but not with
    // "10011" (63). The refusal names the address, the part that can be shortened.
    size_t combined = entry.Values[FieldIpAddress].Size() + port.size();
    if (combined > kAddressAndPortLimit)
        return Problem(FieldIpAddress, "IpAddress and Port together are " + std::to_string(combined) +
                                           " characters long; the limit is " +
                                           std::to_string(kAddressAndPortLimit));
    return NoProblem();
}

Outcome CheckCallSign(const ChannelEntry& entry)
{
    if (entry.Values[FieldCallSign].Empty())
        return Problem(FieldCallSign, "CallSign is empty; the module sends it as the nickname");
    return NoProblem();
}

Outcome CheckDependentValues(const ChannelEntry& entry)
{
    // A dependent value without its partner would have no effect in the module, so it is refused
    // rather than stored silently.
    if (!entry.Values[FieldPassword].Empty() && entry.Values[FieldLoginName].Empty())
        return Problem(FieldPassword,
                       "Password is given without LoginName; the module sends no "
                       "password without a login name");
    if (!entry.Values[FieldChannelPassword].Empty() && entry.Values[FieldChannelName].Empty())
        return Problem(FieldChannelPassword,
                       "ChannelPassword is given without ChannelName; the module "
                       "switches no channel without a name");
    size_t nameLength = entry.Values[FieldChannelName].Size();
    if (nameLength > kChannelNameLimit)
        return Problem(FieldChannelName,
                       TooLong("ChannelName", nameLength, kChannelNameLimit) +
                           ", as the voice client reports channel names; a longer name never matches");
    return NoProblem();
}

}  // namespace

const char* ChannelFieldName(int field)
{
    // Any index outside the seven values gives "key"; FieldKey equals ChannelFieldCount and relies
    // on this.
    return field >= 0 && field < ChannelFieldCount ? kFieldNames[field] : "key";
}

int ChannelFieldByName(const std::string& name)
{
    for (int field = 0; field < ChannelFieldCount; ++field)
        if (name == kFieldNames[field])
            return field;
    return -1;
}

bool IsPasswordField(int field)
{
    return field == FieldPassword || field == FieldChannelPassword;
}

size_t ChannelFieldLimit(int field)
{
    // These limits hold for a field alone. An address at its full limit passes here, but CheckPort
    // refuses it with any port, because the two share one buffer.
    if (field == FieldPort)
        return kPortDigits;
    return field == FieldChannelName ? kChannelNameLimit : kValueLimit;
}

bool IsChannelKey(const AnsiText& key)
{
    return IsChannelKey(key.Bytes());
}

bool IsChannelKey(const std::string& key)
{
    // The length test must stay first, since the positions read afterwards exist only in a text of
    // six characters.
    if (key.size() != 6 || key[3] != '.')
        return false;
    for (int position : {0, 1, 2, 4, 5})
        if (!IsDigit(key[position]))
            return false;
    // Dropping the point gives a whole number in hundredths, so the band is compared exactly,
    // without floating point: "136.97" becomes 13697 and passes, "136.98" becomes 13698 and fails.
    std::string hundredths = key.substr(0, 3) + key.substr(4, 2);
    long number = std::atol(hundredths.c_str());
    return number >= 11800 && number <= 13697;
}

Outcome CheckChannelEntry(const ChannelEntry& entry)
{
    // Lengths and characters first: the later messages quote the values.
    Outcome (*const checks[])(const ChannelEntry&) = {
        CheckKey, CheckTextValues, CheckServer, CheckPort, CheckCallSign, CheckDependentValues};
    // The order decides which refusal the user sees when several rules are broken. CheckPort also
    // relies on CheckServer having refused an empty address before it.
    for (auto check : checks) {
        Outcome problem = check(entry);
        if (!problem.Succeeded())
            return problem;
    }
    return NoProblem();
}

std::string ChannelEntrySummary(const ChannelEntry& entry)
{
    const AnsiText* v = entry.Values;
    return Shown(v[FieldIpAddress]) + ":" + Shown(v[FieldPort]) + ", call sign " + Shown(v[FieldCallSign]) +
           (v[FieldChannelName].Empty() ? ", no channel" : ", channel " + Shown(v[FieldChannelName]));
}

std::string ChannelEntryWarning(const ChannelEntry& entry)
{
    // The connection URL separates its parameters with "?" and escapes nothing.
    const int urlFields[] = {FieldIpAddress, FieldLoginName, FieldPassword, FieldCallSign};
    // Collects names, not values, so a password that holds a "?" is reported without being shown.
    std::vector<std::string> fields;
    for (int field : urlFields) {
        if (entry.Values[field].Bytes().find('?') == std::string::npos)
            continue;
        // Without a login name the module sends no password, so its "?" never reaches the URL.
        if (field == FieldPassword && entry.Values[FieldLoginName].Empty())
            continue;
        fields.push_back(ChannelFieldName(field));
    }
    if (fields.empty())
        return "";
    // One warning for the entry: "IpAddress, LoginName and CallSign hold a ..."
    std::string list = fields[0];
    // The last name is joined with " and ", the ones between with a comma: two fields give
    // "LoginName and CallSign".
    for (size_t index = 1; index < fields.size(); ++index)
        list += (index + 1 == fields.size() ? " and " : ", ") + fields[index];
    return "entry " + Shown(entry.Key) + ": " + list + (fields.size() == 1 ? " holds" : " hold") +
           " a \"?\", which the connection URL uses between its parameters; the voice client may misread it";
}
