/*
 * Interprets the raw values of the shared block: whether the panel has power, which colours the
 * gauges show and which channel key the frequency gives. The functions keep no state and take the
 * fields as read. Values outside the known range become "no picture" or an empty text, never an
 * error.
 */
#include "tools/companion/live/LiveFields.h"

#include "state/PanelStates.h"
#include "tools/companion/channels/ChannelEntry.h"

namespace {

// In the order of LiveField, which indexes this table.
const char* const kFieldNames[LiveFieldCount] = {
    "PanelState", "ExternalLamp", "NextState", "LastToken23", "LastFrequency", "RetunePending", "ChannelScanLimit",
};

const uint32_t kBcdDigitCount = 4;
const uint32_t kBcdDigitMask = 0xF;
const uint32_t kBcdHighestDigit = 9;

LampColour ColourOfImage(int32_t image)
{
    // The value comes from another process and may be anything; 3 or -1 has no picture, and the
    // test must come before the cast.
    if (image >= LampGrey && image <= LampGreen)
        return static_cast<LampColour>(image);
    return LampNoPicture;
}

}  // namespace

bool operator==(const LiveFields& left, const LiveFields& right)
{
    for (int field = 0; field < LiveFieldCount; ++field)
        if (left.Values[field] != right.Values[field])
            return false;
    return true;
}

const char* LiveFieldName(int field)
{
    return field >= 0 && field < LiveFieldCount ? kFieldNames[field] : "";
}

const char* LampColourName(LampColour colour)
{
    switch (colour) {
    case LampGrey: return "grey";
    case LampRed: return "red";
    case LampGreen: return "green";
    case LampNoPicture: break;
    }
    return "no picture";
}

bool LiveFramesSeen(const LiveFields& fields)
{
    return fields.Values[LiveRetunePending] != 0 || fields.Values[LiveLastFrequency] != 0 ||
           fields.Values[LiveLastToken23] != 0;
}

bool LivePowered(const LiveFields& fields)
{
    return fields.Values[LivePanelState] != kPanelPowerOff;
}

LampColour LiveTunerColour(const LiveFields& fields)
{
    return LivePowered(fields) ? ColourOfImage(fields.Values[LiveNextState]) : LampGrey;
}

LampColour LiveLampColour(const LiveFields& fields)
{
    return LivePowered(fields) ? ColourOfImage(fields.Values[LiveExternalLamp]) : LampGrey;
}

std::string ComBcdText(uint32_t bcd)
{
    // More than four digits is no COM value: 0x12345 shifted right by 16 leaves 1.
    if (bcd >> (4 * kBcdDigitCount) != 0)
        return "";
    std::string digits;
    // From the highest digit down: 0x2345 gives 2, 3, 4, 5 at shifts 12, 8, 4 and 0, and the
    // return adds the leading 1 and the point for "123.45". In 0x23A5 the digit A is 10, so the
    // text is empty.
    for (int shift = 4 * (kBcdDigitCount - 1); shift >= 0; shift -= 4) {
        uint32_t digit = (bcd >> shift) & kBcdDigitMask;
        if (digit > kBcdHighestDigit)
            return "";
        digits += static_cast<char>('0' + digit);
    }
    return "1" + digits.substr(0, 2) + "." + digits.substr(2);
}

std::string LiveChannelKey(const LiveFields& fields)
{
    // The cast turns a negative value into one with high bits set, which ComBcdText rejects. Zero
    // becomes "100.00", which IsChannelKey then drops as outside the band.
    std::string key = ComBcdText(static_cast<uint32_t>(fields.Values[LiveLastFrequency]));
    return IsChannelKey(key) ? key : "";
}
