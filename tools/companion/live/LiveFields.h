// The seven fields of the module's shared block as another process read them,
// and the tuner's and the lamp's colours that follow from them.
#pragma once

#include <cstdint>
#include <string>

// In the module's order: the block is read field by field at these positions.
enum LiveField {
    LivePanelState,
    LiveExternalLamp,
    LiveNextState,
    LiveLastToken23,
    LiveLastFrequency,
    LiveRetunePending,
    LiveChannelScanLimit,
    LiveFieldCount
};

struct LiveFields {
    int32_t Values[LiveFieldCount];
};

bool operator==(const LiveFields& left, const LiveFields& right);

// "PanelState", ...: the names the module's block gives them.
const char* LiveFieldName(int field);

// The lamp pictures: index 0 grey, 1 red, 2 green.
enum LampColour { LampGrey, LampRed, LampGreen, LampNoPicture };

const char* LampColourName(LampColour colour);  // "grey", "red", "green", "no picture"

// False until the gauges' first frame since the module was first loaded:
// only a frame raises RetunePending or stores a frequency or variable 23.
bool LiveFramesSeen(const LiveFields& fields);

// Unpowered the module sets PanelState to 0 in both gauges' updates.
bool LivePowered(const LiveFields& fields);

// What the tuner gauge shows: grey unpowered, else the state it publishes.
LampColour LiveTunerColour(const LiveFields& fields);

// What the lamp gauge shows: grey unpowered, else the value set through SetKestrune.
LampColour LiveLampColour(const LiveFields& fields);

// The channel key ("123.45") of the COM frequency the gauge saw last; empty
// when it has seen none, or the value is no BCD frequency from 118.00 to 136.97.
std::string LiveChannelKey(const LiveFields& fields);

// "123.45" for the BCD value 0x2345 (any of 100.00 to 199.99), empty for no BCD value.
std::string ComBcdText(uint32_t bcd);
