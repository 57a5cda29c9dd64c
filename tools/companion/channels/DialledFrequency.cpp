/*
 * Converts between frequencies as dialled, channel keys and the COM variable's BCD value, using
 * whole numbers throughout. ReadFrequencyOrKey checks the shape of the text first and then goes by
 * the number of decimals: two lead to ReadKey, three to ReadDialled. The way back, from a key to
 * the names that reach it, goes through NamesReaching, which tries each kHz the key covers. Two
 * units are in play, kHz for dialled frequencies and tens of kHz for keys, and a factor of ten
 * separates them.
 */
#include "tools/companion/channels/DialledFrequency.h"

#include <cstdio>

#include "tools/companion/channels/ChannelEntry.h"

namespace {

// Frequencies in kHz; keys in units of 10 kHz, as the module's two decimals.
const int kLowestKhz = 118000;
const int kHighestKeyedKhz = 136975;
const int kChannelRasterKhz = 25;
const int kNameStepKhz = 5;
// Within a 25 kHz block the names end in 0, 5, 10, 15 kHz; 20 names nothing.
const int kLastNameOffsetKhz = 15;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool AllDigits(const std::string& text)
{
    for (char c : text)
        if (!IsDigit(c))
            return false;
    return !text.empty();
}

std::string KhzText(int khz)
{
    char text[16];
    // The padding keeps leading zeros of the decimals: 118005 gives "118.005", not "118.5".
    std::snprintf(text, sizeof text, "%d.%03d", khz / 1000, khz % 1000);
    return text;
}

std::string KeyText(int tensOfKhz)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", tensOfKhz / 100, tensOfKhz % 100);
    return text;
}

bool IsChannelName(int khz)
{
    // The offset is the place within the 25 kHz block: 123455 has offset 5 and is a name, 123470
    // has offset 20 and is none.
    int offset = khz % kChannelRasterKhz;
    return khz % kNameStepKhz == 0 && offset <= kLastNameOffsetKhz;
}

FrequencyReading NotAFrequency(const std::string& problem)
{
    FrequencyReading reading;
    reading.Problem = problem;
    return reading;
}

FrequencyReading ReadKey(const std::string& text)
{
    if (!IsChannelKey(text))
        return NotAFrequency(text + " has no key: the module keys 118.00 to 136.97");
    FrequencyReading reading;
    reading.Key = text;
    return reading;
}

FrequencyReading ReadDialled(const std::string& text, int khz)
{
    if (khz < kLowestKhz)
        return NotAFrequency(text + " is below 118.000, the lowest COM frequency");
    // This test comes before the raster test, so 136.980, a proper channel name, is refused for
    // its missing key: 136980 / 10 is shown as 136.98.
    if (khz > kHighestKeyedKhz)
        return NotAFrequency(text + " is above 136.975, the highest frequency that reaches a key: it would reach "
                              "Kestrune as " + KeyText(khz / 10) + ", and the module keys only up to 136.97");
    if (!IsChannelName(khz))
        return NotAFrequency(text + " is not a channel: 25 kHz channels end in 00, 25, 50 or 75, and the 8.33 kHz "
                              "names add 05, 10 or 15 to one of them (123.455, 123.460, 123.465)");
    FrequencyReading reading;
    // Integer division cuts off the third decimal as the simulator does, with no rounding: 123455
    // / 10 is 12345, the key 123.45.
    reading.Key = KeyText(khz / 10);
    reading.Dialled = text;
    return reading;
}

// Parses "123.455" into kHz; -1 when it is not three digits, a point and three.
int DialledKhz(const std::string& text)
{
    // The length and digit tests keep std::stoi below from throwing, as both parts are then
    // exactly three digits.
    if (text.size() != 7 || text[3] != '.' || !AllDigits(text.substr(0, 3)) || !AllDigits(text.substr(4)))
        return -1;
    return std::stoi(text.substr(0, 3)) * 1000 + std::stoi(text.substr(4));
}

int KeyTensOfKhz(const std::string& key)
{
    if (!IsChannelKey(key))
        return -1;
    return std::stoi(key.substr(0, 3)) * 100 + std::stoi(key.substr(4));
}

std::vector<std::string> NamesReaching(const std::string& key, bool raster25kHz)
{
    std::vector<std::string> names;
    int tens = KeyTensOfKhz(key);
    if (tens < 0)
        return names;
    // A key covers ten kHz. For 123.45 that is 123450 to 123459, where 123450 is on the 25 kHz
    // raster and 123455 is an 8.33 kHz name; for 123.47 only 123475 remains, since 123470 names
    // nothing.
    for (int khz = tens * 10; khz < tens * 10 + 10; ++khz)
        if (khz <= kHighestKeyedKhz && IsChannelName(khz) && (khz % kChannelRasterKhz == 0) == raster25kHz)
            names.push_back(KhzText(khz));
    return names;
}

}  // namespace

FrequencyReading ReadFrequencyOrKey(const std::string& text)
{
    // Only the first point is looked for; a second one lands in the decimals and fails the digit
    // test.
    size_t point = text.find('.');
    if (point == std::string::npos || !AllDigits(text.substr(0, point)) ||
        !AllDigits(text.substr(point + 1)))
        return NotAFrequency("\"" + text + "\" is not a frequency: give a key such as 123.45 or a dialled "
                       "frequency such as 123.455, digits and one point");
    size_t decimals = text.size() - point - 1;
    if (point != 3 || decimals < 2)
        return NotAFrequency(text + " is not a frequency: give three digits, a point and two (a key, 123.45) "
                              "or three decimals (as dialled, 123.455)");
    if (decimals > 3)
        return NotAFrequency(text + " has " + std::to_string(decimals) +
                       " decimals: a radio dials three (123.455), a key has two (123.45)");
    if (decimals == 2)
        return ReadKey(text);
    // The tests above leave exactly three digits, a point and three decimals, so DialledKhz cannot
    // return -1 here.
    return ReadDialled(text, DialledKhz(text));
}

std::string ReachNote(const FrequencyReading& reading)
{
    if (reading.Dialled.empty() || !reading.Problem.empty())
        return "";
    return reading.Dialled + " reaches Kestrune as " + reading.Key;
}

bool Is25kHzChannel(const std::string& dialled)
{
    // Text of the wrong shape gives -1, which the lower bound turns into false.
    int khz = DialledKhz(dialled);
    return khz >= kLowestKhz && khz <= kHighestKeyedKhz && khz % kChannelRasterKhz == 0;
}

std::vector<std::string> Dialled25kHzChannels(const std::string& key)
{
    return NamesReaching(key, true);
}

std::vector<std::string> Dialled833ChannelNames(const std::string& key)
{
    return NamesReaching(key, false);
}

std::string DialledFrequenciesText(const std::string& key)
{
    std::vector<std::string> names = Dialled25kHzChannels(key);
    // Noted before the 8.33 kHz names are added, because afterwards the list no longer shows
    // whether a 25 kHz channel was in it.
    const bool only833 = names.empty();
    for (const std::string& name : Dialled833ChannelNames(key))
        names.push_back(name);
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return only833 && !text.empty() ? text + " (8.33 kHz)" : text;
}

uint32_t ComFrequencyBcd(const std::string& key)
{
    int hundredths = KeyTensOfKhz(key);
    return hundredths < 0 ? 0 : ComBcdOfHundredths(hundredths);
}

uint32_t ComBcdOfHundredths(int hundredths)
{
    const int kBcdDigits = 4;
    uint32_t bcd = 0;
    int digits = hundredths;
    // The lowest digit goes into the lowest four bits: 12345 places 5, 4, 3 and 2, giving 0x2345,
    // and the loop ends before the leading 1.
    for (int place = 0; place < kBcdDigits; ++place, digits /= 10)
        bcd |= static_cast<uint32_t>(digits % 10) << (4 * place);
    return bcd;
}
