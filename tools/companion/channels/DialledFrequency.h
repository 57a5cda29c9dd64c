// A COM frequency as a pilot dials it, and the channel key the module sees.
//
// The simulator hands the module four BCD digits (123.45 arrives as 2345), so
// the third decimal never reaches it: 123.450 and 123.455 both reach Kestrune
// as 123.45. Dialled frequencies are 25 kHz channels (123.450, 123.475) or
// 8.33 kHz channel names (123.455, 123.460): within each 25 kHz block the
// names end in 00, 05, 10, 15 kHz; the fifth step (20) names no channel.
//
// The module keys 118.00 to 136.97, so the highest dialled frequency with a
// key is 136.975; 136.980 to 136.990 are channel names that would reach it as
// 136.98 or 136.99, which it refuses like any frequency outside the band.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FrequencyReading {
    std::string Key;      // "123.45": the registry sub-key the module reads
    std::string Dialled;  // "123.455"; empty when the text was a key itself
    std::string Problem;  // why the text is neither; empty when it was read
};

// A key ("123.45") or a dialled frequency with three decimals ("123.455").
FrequencyReading ReadFrequencyOrKey(const std::string& text);

// "123.455 reaches Kestrune as 123.45"; empty for a key given as a key.
std::string ReachNote(const FrequencyReading& reading);

// True for a dialled frequency on the 25 kHz raster (123.450, 123.475).
bool Is25kHzChannel(const std::string& dialled);

// The dialled frequencies that reach `key`, in order: the 25 kHz channels,
// or the 8.33 kHz channel names that are not 25 kHz channels.
std::vector<std::string> Dialled25kHzChannels(const std::string& key);
std::vector<std::string> Dialled833ChannelNames(const std::string& key);

// What `list` shows beside a key: every dialled frequency that reaches it,
// "123.450 123.455"; "123.460 123.465 (8.33 kHz)" for a key that no 25 kHz
// channel reaches; empty for no key.
std::string DialledFrequenciesText(const std::string& key);

// The COM variable's value for a key: 0x2345 for 123.45; 0 for no key.
uint32_t ComFrequencyBcd(const std::string& key);

// The COM variable's value for 100.00 to 199.99 MHz given in hundredths:
// the four BCD digits after the leading 1 (12345 gives 0x2345).
uint32_t ComBcdOfHundredths(int hundredths);
