// Checks what the simulator reads of the built Kestrune.gau, from the loaded
// bytes: the descriptor and its gauge table, both gauges' records field by
// field, the forwarding routines and callbacks as the simulator calls them,
// and the bitmap resources. The exports are the module file test's.
//
// Usage: kestrune-records-test MODULE

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "host/HostVariableTokens.h"
#include "tests/wine/common/WineCheck.h"
#include "tests/wine/records/FakePanelServices.h"
#include "tests/wine/records/StdcallProbe.h"

namespace {

// Both stay zero until main has loaded the module; main sets them before the first check, because
// InImage, and through it each address check, depends on them. While they are zero, InImage
// rejects every address.
const BYTE* ModuleBase;
uint32_t ModuleImageSize;

// Copies the four bytes rather than casting the pointer, so the offset needs no alignment. x86 is
// little-endian: bytes 13 00 00 00 read as 0x13.
uint32_t ReadU32(const void* record, size_t offset)
{
    uint32_t value;
    std::memcpy(&value, static_cast<const BYTE*>(record) + offset, 4);
    return value;
}

// Does no checking of its own: callers pass an address that ReadAddress or InImage has accepted,
// and stop when ReadAddress gave 0.
const BYTE* At(uint32_t address)
{
    return reinterpret_cast<const BYTE*>(static_cast<uintptr_t>(address));
}

// Loses nothing, since the test is a 32-bit process like the module it loads and a pointer fits in
// four bytes.
uint32_t AddressOf(const void* pointer)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

bool InImage(uint32_t address)
{
    // The range is half open: the module's first byte is inside, the address just past its last
    // byte is not.
    return address >= AddressOf(ModuleBase) && address < AddressOf(ModuleBase) + ModuleImageSize;
}

// An address field that must lead into the module; 0 when it does not.
uint32_t ReadAddress(const char* what, const BYTE* record, size_t offset)
{
    // A field that points outside is reported here once and becomes 0, which callers take as the
    // sign not to follow it.
    uint32_t address = ReadU32(record, offset);
    if (!ok(InImage(address), "%s bytes %u-%u: 0x%08x is outside the module", what, unsigned(offset),
            unsigned(offset + 3), address))
        return 0;
    return address;
}

struct FieldValue {
    size_t Offset;
    uint32_t Value;
};

// The named 32-bit fields hold their values; every other byte is zero.
void CheckRecordBytes(const char* what, const BYTE* record, size_t size, std::initializer_list<FieldValue> fields)
{
    // Marks the bytes that a named field covers, so the second pass can tell them from the rest.
    // Callers often name a field with the value ReadAddress just took from it; such an entry only
    // excuses its bytes from the zero check, unless the address was outside and the wanted value
    // is therefore 0.
    std::vector<bool> named(size, false);
    for (const FieldValue& field : fields) {
        uint32_t actual = ReadU32(record, field.Offset);
        ok(actual == field.Value, "%s bytes %u-%u: 0x%08x, want 0x%08x", what, unsigned(field.Offset),
           unsigned(field.Offset + 3), actual, field.Value);
        // The four bytes count as named even when the value was wrong, so one bad field is not
        // reported again as stray bytes. Offset + 4 must not exceed size, or this writes past the
        // vector.
        for (size_t i = field.Offset; i < field.Offset + 4; ++i)
            named[i] = true;
    }
    int nonZero = 0;
    // Only an unnamed non-zero byte reaches the increment, so `first` keeps the lowest such
    // offset: with strays at 5 and 9 the count ends at 2 and `first` at 5. With no strays it stays
    // 0, which keeps record[first] readable for the message.
    size_t first = 0;
    for (size_t i = 0; i < size; ++i)
        if (!named[i] && record[i] != 0 && nonZero++ == 0)
            first = i;
    ok(nonZero == 0, "%s: %d unnamed bytes not zero, first byte %u is 0x%02x", what, nonZero, unsigned(first),
       record[first]);
}

// Addresses a gauge's records lead to, for the checks across gauges and the calls.
struct GaugeRecords {
    // CheckGauge starts these at 0 and each is filled as its record is reached, so 0 means not
    // reached or outside the module. ClickCallback stays 0 for the lamp, whose mouse rows hold no
    // click mark.
    uint32_t Header, RootList, Background, ChildList, Icon, FailureList, MouseList, TooltipArgument;
    uint32_t IconUpdate, TooltipCallback, ClickCallback;
};

// These marks stand in the mouse tables for addresses known only after loading. CheckMouseList
// compares every field with them, so they must differ from each real value in the tables,
// 0xFFFFFFFF included.
constexpr uint32_t kTooltipTextMark = 0xF0000001;  // function field: address of the tooltip text
constexpr uint32_t kTooltipArgumentMark = 0xF0000002;
constexpr uint32_t kClickCallbackMark = 0xF0000003;

// Field n lies at byte 4 * n of a 44-byte record, which puts the function at bytes 36-39 and the
// data at bytes 40-43.
struct MouseRow {
    uint32_t Fields[11];  // kind, x, y, width, height, cursor, help id, flags, event id, function, data
};

const MouseRow kLampMouseRows[] = {
    {{1, 0, 0, 0, 0, 0xFFFFFFFF, 0xaa5f, 0, 0, 0, 0}},
    {{4, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 1, kTooltipTextMark, kTooltipArgumentMark}},
    {{1, 0, 0, 24, 24, 0xFFFFFFFF, 0xaa5f, 0, 0, 0, 0}},
    {{3, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0}},
    {{3, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0}},
    {{0, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0}},
};

// Differs from the lamp's rows by one more, at index 4: kind 2 over the 24 by 24 area, with the
// click callback. The final row of kind 0 is compared like the others.
const MouseRow kTunerMouseRows[] = {
    {{1, 0, 0, 0, 0, 0xFFFFFFFF, 0xaa5f, 0, 0, 0, 0}},
    {{4, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 1, kTooltipTextMark, kTooltipArgumentMark}},
    {{1, 0, 0, 24, 24, 0xFFFFFFFF, 0xaa5f, 0, 0, 0, 0}},
    {{3, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0}},
    {{2, 0, 0, 24, 24, 5, 0, 0x20000000, 0, kClickCallbackMark, 0}},
    {{3, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0}},
    {{0, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0}},
};

// MouseRows is a bare pointer, so MouseRowCount has to be changed together with the table it
// points to.
struct GaugeExpectation {
    const char* Name;
    const char* TooltipText;
    const MouseRow* MouseRows;
    int MouseRowCount;
};

// Gives "Kestrune header" without an index and "Kestrune mouse record 3" with one. A temporary
// result lives to the end of the full expression, long enough for a .c_str() argument; callers
// that need it longer keep it in a string.
std::string Label(const char* gauge, const char* record, int index = -1)
{
    char text[96];
    if (index < 0)
        std::snprintf(text, sizeof text, "%s %s", gauge, record);
    else
        std::snprintf(text, sizeof text, "%s %s %d", gauge, record, index);
    return text;
}

void CheckFailureList(const char* gauge, uint32_t list)
{
    // Each pair fills bytes 0-7 of a 12-byte record. Bytes 8-11 are not named, so they must be
    // zero, and the last record must be zero throughout.
    const uint32_t expected[4][2] = {{22, 2}, {21, 2}, {9, 2}, {0, 0}};
    for (int i = 0; i < 4; ++i)
        CheckRecordBytes(Label(gauge, "failure record", i).c_str(), At(list) + 12 * i, 12,
                         {{0, expected[i][0]}, {4, expected[i][1]}});
}

// Root list -> background (96 bytes) -> child list -> icon (140 bytes).
void CheckElementTree(const GaugeExpectation& gauge, GaugeRecords& r)
{
    // Follows the tree downwards and fills in r on the way; r.Header and r.RootList must already
    // be set. An address of 0 ends the walk, because the next step would read through it.
    const BYTE* rootList = At(r.RootList);
    r.Background = ReadAddress(Label(gauge.Name, "root list").c_str(), rootList, 0);
    // The zero in the second entry ends the list, so the gauge has exactly one root element.
    ok(ReadU32(rootList, 4) == 0, "%s root list entry 1 is 0x%08x, want 0", gauge.Name, ReadU32(rootList, 4));
    if (!r.Background)
        return;
    const BYTE* background = At(r.Background);
    r.ChildList = ReadAddress(Label(gauge.Name, "background").c_str(), background, 40);
    r.FailureList = ReadAddress(Label(gauge.Name, "background").c_str(), background, 44);
    if (!r.ChildList || !r.FailureList)
        return;
    // Bytes 32-35 must lead back to this gauge's own header, so a background wired to the other
    // gauge's header fails here. The two list addresses were read first because they are among the
    // wanted values.
    CheckRecordBytes(Label(gauge.Name, "background").c_str(), background, 96,
                     {{0, 0}, {4, 0x1000}, {8, 0}, {12, 0}, {32, r.Header}, {40, r.ChildList},
                      {44, r.FailureList}, {48, 0x01}});
    CheckFailureList(gauge.Name, r.FailureList);

    const BYTE* childList = At(r.ChildList);
    r.Icon = ReadAddress(Label(gauge.Name, "child list").c_str(), childList, 0);
    ok(ReadU32(childList, 4) == 0, "%s child list entry 1 is 0x%08x, want 0", gauge.Name, ReadU32(childList, 4));
    if (!r.Icon)
        return;
    const BYTE* icon = At(r.Icon);
    r.IconUpdate = ReadAddress(Label(gauge.Name, "icon").c_str(), icon, 132);
    // The icon must name the same failure list as its background, whose address r already holds.
    // Its own child list field, bytes 40-43, must be 0: the tree ends here.
    CheckRecordBytes(Label(gauge.Name, "icon").c_str(), icon, 140,
                     {{0, 4}, {4, 0x1000}, {8, 0}, {12, 0}, {32, r.Header}, {40, 0}, {44, r.FailureList},
                      {48, 0x83}, {112, 3}, {132, r.IconUpdate}});
}

void CheckMouseList(const GaugeExpectation& gauge, GaugeRecords& r)
{
    for (int i = 0; i < gauge.MouseRowCount; ++i) {
        const std::string what = Label(gauge.Name, "mouse record", i);
        const BYTE* record = At(r.MouseList) + 44 * i;
        // A copy, so the marks can be replaced by the addresses found while the constant table
        // stays as it is.
        MouseRow row = gauge.MouseRows[i];
        for (uint32_t& field : row.Fields) {
            // The text is compared only when its address lies in the module. The message arguments
            // are evaluated even when the check passes, so they guard against 0 as well.
            if (field == kTooltipTextMark) {
                field = ReadAddress(what.c_str(), record, 36);
                ok(field && std::strcmp(reinterpret_cast<const char*>(At(field)), gauge.TooltipText) == 0,
                   "%s tooltip text '%s', want '%s'", what.c_str(),
                   field ? reinterpret_cast<const char*>(At(field)) : "", gauge.TooltipText);
            } else if (field == kTooltipArgumentMark) {
                field = r.TooltipArgument = ReadAddress(what.c_str(), record, 40);
            } else if (field == kClickCallbackMark) {
                field = r.ClickCallback = ReadAddress(what.c_str(), record, 36);
            }
        }
        // Naming all eleven fields covers the whole 44 bytes, leaving nothing to the zero check.
        // The list is a named variable, so its values live until the end of this pass of the loop.
        const std::initializer_list<FieldValue> fields = {
            {0, row.Fields[0]},  {4, row.Fields[1]},  {8, row.Fields[2]},  {12, row.Fields[3]},
            {16, row.Fields[4]}, {20, row.Fields[5]}, {24, row.Fields[6]}, {28, row.Fields[7]},
            {32, row.Fields[8]}, {36, row.Fields[9]}, {40, row.Fields[10]}};
        CheckRecordBytes(what.c_str(), record, 44, fields);
    }
    // Still 0 when the address in the tooltip row led outside the module; there is then no
    // argument block to read.
    if (!r.TooltipArgument)
        return;
    const BYTE* argument = At(r.TooltipArgument);
    r.TooltipCallback = ReadAddress(Label(gauge.Name, "tooltip argument").c_str(), argument, 68);
    // Of the 72 bytes only the callback's address in bytes 68-71 may be non-zero.
    CheckRecordBytes(Label(gauge.Name, "tooltip argument").c_str(), argument, 72, {{68, r.TooltipCallback}});
}

// Checks one header and everything it leads to. headerAddress must already be known to lie in the
// module. All seven elements of `routines` are written, with 0 for one that points outside, so the
// caller may pass an uninitialised array.
GaugeRecords CheckGauge(const GaugeExpectation& gauge, uint32_t headerAddress, uint32_t routines[7])
{
    GaugeRecords r = {};
    r.Header = headerAddress;
    const BYTE* header = At(headerAddress);
    const std::string what = Label(gauge.Name, "header");
    uint32_t name = ReadAddress(what.c_str(), header, 4);
    ok(name && std::strcmp(reinterpret_cast<const char*>(At(name)), gauge.Name) == 0, "%s names '%s'",
       what.c_str(), name ? reinterpret_cast<const char*>(At(name)) : "");
    r.RootList = ReadAddress(what.c_str(), header, 8);
    r.MouseList = ReadAddress(what.c_str(), header, 80);
    // The routine addresses fill bytes 12-39 without a gap: entry 0 at 12, entry 6 at 36.
    for (int i = 0; i < 7; ++i)
        routines[i] = ReadAddress(what.c_str(), header, 12 + 4 * i);
    // Addresses just read are listed to mark their bytes; the constants are the real comparison,
    // and every byte not listed must be zero.
    CheckRecordBytes(what.c_str(), header, 224,
                     {{0, 800}, {4, name}, {8, r.RootList}, {12, routines[0]}, {16, routines[1]},
                      {20, routines[2]}, {24, routines[3]}, {28, routines[4]}, {32, routines[5]},
                      {36, routines[6]}, {44, 100}, {80, r.MouseList}, {196, 38}});
    // The two lists are checked independently, so a bad root list does not hide faults in the
    // mouse list.
    if (r.RootList)
        CheckElementTree(gauge, r);
    if (r.MouseList)
        CheckMouseList(gauge, r);
    return r;
}

// Each gauge has records of its own; only the routines and bitmaps are shared.
void CheckNothingShared(const GaugeRecords& lamp, const GaugeRecords& tuner)
{
    const uint32_t lampOwn[] = {lamp.Header, lamp.RootList, lamp.Background, lamp.ChildList, lamp.Icon,
                                lamp.FailureList, lamp.MouseList, lamp.TooltipArgument, lamp.IconUpdate,
                                lamp.TooltipCallback};
    const uint32_t tunerOwn[] = {tuner.Header, tuner.RootList, tuner.Background, tuner.ChildList, tuner.Icon,
                                 tuner.FailureList, tuner.MouseList, tuner.TooltipArgument, tuner.IconUpdate,
                                 tuner.TooltipCallback};
    // The set drops repeats: ten addresses from each gauge and the tuner's click callback make 21
    // only if no two are equal. A field left at 0 in both gauges also collapses into one entry and
    // gives 20.
    std::set<uint32_t> all;
    for (uint32_t a : lampOwn)
        all.insert(a);
    for (uint32_t a : tunerOwn)
        all.insert(a);
    all.insert(tuner.ClickCallback);
    ok(all.size() == 21, "the two gauges' records and callbacks give %u distinct addresses, want 21",
       unsigned(all.size()));
}

// Service is the index in the fake services table that the routine has to call, and ArgumentCount
// the number of 32-bit arguments it takes from the stack.
struct Routine {
    const char* Name;
    int ArgumentCount;
    int Service;
};

// In the order of the header's routine fields, since CheckRoutineCalls pairs entry i with
// routines[i]. The services skip 30. The two routines with an argument match table entries 25 and
// 28, the fakes that record one.
const Routine kRoutines[7] = {
    {"GaugeQuery", 0, 24},  {"GaugeInstall", 1, 25}, {"GaugeInitialize", 0, 26}, {"GaugeUpdate", 0, 27},
    {"GaugeGenerate", 1, 28}, {"GaugeDraw", 0, 29},  {"GaugeKill", 0, 31},
};

// Takes the lamp's background for both gauges: the headers share the routines, so the ones found
// through the tuner's header must pass the lamp's element too.
void CheckRoutineCalls(const char* gauge, const uint32_t routines[7], uint32_t lampBackground, BYTE* importTable)
{
    for (int i = 0; i < 7; ++i) {
        const Routine& routine = kRoutines[i];
        if (!routines[i])
            continue;
        // Installing afresh for each routine empties the call records, so the counts below belong
        // to this routine alone.
        InstallFakeServices(importTable);
        // Differs for each routine, so a stale or made-up value shows: routine 1 gets 0xA500015A,
        // routine 4 gets 0xA500045A.
        const uint32_t argument = 0xA5000000u | (i << 8) | 0x5A;
        ProbeResult result = CallProbed(routines[i], routine.ArgumentCount, &argument);
        // Under stdcall the callee removes its own arguments: 4 bytes for GaugeInstall and
        // GaugeGenerate, 0 for the others.
        ok(result.BytesRemoved == 4 * routine.ArgumentCount, "%s %s removed %d argument bytes, want %d", gauge,
           routine.Name, result.BytesRemoved, 4 * routine.ArgumentCount);
        ok(FakeServices.OtherEntriesCalled.empty(), "%s %s called service entry %d", gauge, routine.Name,
           FakeServices.OtherEntriesCalled.empty() ? -1 : FakeServices.OtherEntriesCalled[0]);
        // Without exactly one call there is no single record to compare, and with none
        // ElementCalls[0] would not exist.
        if (!ok(FakeServices.ElementCalls.size() == 1, "%s %s made %u element calls, want 1", gauge,
                routine.Name, unsigned(FakeServices.ElementCalls.size())))
            continue;
        const ServiceCall& call = FakeServices.ElementCalls[0];
        ok(call.Index == routine.Service, "%s %s called service %d, want %d", gauge, routine.Name, call.Index,
           routine.Service);
        ok(call.Root == lampBackground, "%s %s passed root 0x%08x, want the lamp background 0x%08x", gauge,
           routine.Name, call.Root, lampBackground);
        // The fakes for services without an argument record 0, so 0 is wanted there.
        const uint32_t wanted = routine.ArgumentCount ? argument : 0;
        ok(call.Argument == wanted, "%s %s passed argument 0x%08x, want 0x%08x", gauge, routine.Name,
           call.Argument, wanted);
    }
}

typedef int32_t (WINAPI *SetKestruneFunction)(int32_t);

// Six arguments make the 24 bytes that a tooltip callback must remove.
const uint32_t kTooltipArguments[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};

std::string TooltipTextFrom(const char* what, uint32_t callback)
{
    ProbeResult result = CallProbed(callback, 6, kTooltipArguments);
    ok(result.BytesRemoved == 24, "%s removed %d argument bytes, want 24", what, result.BytesRemoved);
    // Only an address inside the module is read as text; any other result becomes a fixed string
    // that fails the comparison. The text is copied, so a later call into the module cannot change
    // it.
    return InImage(result.Eax) ? reinterpret_cast<const char*>(At(result.Eax)) : "(outside the module)";
}

double ImageIndexFrom(const char* what, uint32_t callback)
{
    const uint32_t argument = 0x77;
    // The last argument makes the probe pop the result from the x87 register stack into St0.
    // Without it the value would stay on that stack and St0 would keep its preset -1.0.
    ProbeResult result = CallProbed(callback, 1, &argument, true);
    ok(result.BytesRemoved == 4, "%s removed %d argument bytes, want 4", what, result.BytesRemoved);
    return result.St0;
}

void ExpectText(const char* what, const std::string& actual, const char* wanted)
{
    ok(actual == wanted, "%s gave '%s', want '%s'", what, actual.c_str(), wanted);
}

// Ends with the shared block as a fresh load has it: PanelState, ExternalLamp
// and NextState 1, RetunePending 0; the frequency fields are never touched.
void CheckCallbacks(const GaugeRecords& lamp, const GaugeRecords& tuner, SetKestruneFunction setKestrune,
                    BYTE* importTable)
{
    // Installed once for the whole function, so the last check on element calls and other entries
    // covers each callback made here. The variables set below stay in force until changed, as
    // installing does not clear them.
    InstallFakeServices(importTable);
    FakeServices.FloatVariables[kFirstPowerToken] = 1.0;
    FakeServices.FloatVariables[kSecondPowerToken] = 1.0;
    setKestrune(2);
    double index = ImageIndexFrom("LampUpdate", lamp.IconUpdate);
    ok(index == 2.0, "powered lamp with ExternalLamp 2 shows %g", index);
    // Vector equality also checks order: the first power token must be read before the second.
    ok(FakeServices.TokensRead == std::vector<uint32_t>({kFirstPowerToken, kSecondPowerToken}), "powered lamp read %u variables",
       unsigned(FakeServices.TokensRead.size()));
    ExpectText("lamp tooltip after the update", TooltipTextFrom("LampStatusText", lamp.TooltipCallback),
               "Power On - Connected");
    // No update runs between setting the state and reading the tooltip, so the text must follow
    // SetKestrune directly.
    setKestrune(0);
    ExpectText("lamp tooltip in state 0", TooltipTextFrom("LampStatusText", lamp.TooltipCallback), "Power Off");
    setKestrune(1);
    ExpectText("lamp tooltip in state 1", TooltipTextFrom("LampStatusText", lamp.TooltipCallback),
               "Power On - Disconnected");

    setKestrune(2);
    const std::string untouched = TooltipTextFrom("TunerStatusText", tuner.TooltipCallback);
    ExpectText("tuner tooltip in state 2, before any outcome", untouched, "");
    const uint32_t clickArguments[2] = {0x12, 0x34};
    ProbeResult click = CallProbed(tuner.ClickCallback, 2, clickArguments);
    ok(click.BytesRemoved == 8, "TunerClick removed %d argument bytes, want 8", click.BytesRemoved);
    ok(click.Eax == 0, "a click in state 2 gave %d, want 0", int32_t(click.Eax));

    // Only the first power variable drops to 0 and the second stays 1.0. The tuner must stop after
    // the first, so exactly one token is wanted; the lamp's earlier reads are cleared so that they
    // do not count.
    FakeServices.FloatVariables[kFirstPowerToken] = 0.0;
    FakeServices.TokensRead.clear();
    index = ImageIndexFrom("TunerUpdate", tuner.IconUpdate);
    ok(index == 0.0, "unpowered tuner shows %g", index);
    ok(FakeServices.TokensRead == std::vector<uint32_t>({kFirstPowerToken}), "unpowered tuner read %u variables",
       unsigned(FakeServices.TokensRead.size()));
    // The state was last set to 2, so "Power Off" here shows that the update itself moved it to 0.
    ExpectText("tuner tooltip in state 0", TooltipTextFrom("TunerStatusText", tuner.TooltipCallback), "Power Off");
    ok(FakeServices.ElementCalls.empty() && FakeServices.OtherEntriesCalled.empty(),
       "a callback called an element service or an unknown entry");
    setKestrune(1);
}

void CheckImportTableInFile(const BYTE* importTable)
{
    // Has to run before the first InstallFakeServices, which writes the table's address into bytes
    // 4-7; after that the zero check would fail.
    CheckRecordBytes("ImportTable before the simulator fills it", importTable, 16, {{0, 0x0F}});
}

// Checks the descriptor, then both gauges' records, and only then calls into the module, so that
// no call goes through an address that has not been checked.
void CheckLinkageAndGauges(const BYTE* linkage, BYTE* importTable, SetKestruneFunction setKestrune)
{
    uint32_t moduleRoutine = ReadAddress("Linkage", linkage, 4);
    uint32_t lampHeader = ReadAddress("Linkage gauge table entry 0", linkage, 24);
    uint32_t tunerHeader = ReadAddress("Linkage gauge table entry 1", linkage, 28);
    // Bytes 4-7 and 8-11 must hold the same routine. The gauge table starts at byte 24 and its
    // zero third entry, bytes 32-35, ends it after two gauges.
    CheckRecordBytes("Linkage", linkage, 36,
                     {{0, 0x13}, {4, moduleRoutine}, {8, moduleRoutine}, {20, 0x0800}, {24, lampHeader},
                      {28, tunerHeader}, {32, 0}});
    if (!lampHeader || !tunerHeader || !moduleRoutine)
        return;
    ok(lampHeader != tunerHeader, "both gauge table entries are 0x%08x", lampHeader);

    uint32_t lampRoutines[7], tunerRoutines[7];
    GaugeRecords lamp = CheckGauge({"Kestrune", "Comm Status: %1!s!", kLampMouseRows, 6}, lampHeader, lampRoutines);
    GaugeRecords tuner = CheckGauge({"Pallomer", "Status: %1!s!", kTunerMouseRows, 7}, tunerHeader, tunerRoutines);
    // Compares all 28 bytes, so the routines must agree in order as well as in value.
    ok(std::memcmp(lampRoutines, tunerRoutines, sizeof lampRoutines) == 0, "the headers name different routines");
    ok(std::set<uint32_t>(lampRoutines, lampRoutines + 7).size() == 7, "the seven routines are not distinct");
    CheckNothingShared(lamp, tuner);
    // These are the addresses called or compared below. The seven routines are not among them,
    // because CheckRoutineCalls skips any that is 0.
    if (!lamp.Background || !lamp.IconUpdate || !lamp.TooltipCallback || !tuner.IconUpdate ||
        !tuner.TooltipCallback || !tuner.ClickCallback)
        return;

    // The table goes in before the call, so that any service the module routine used would be
    // recorded; it must use none and remove no argument bytes.
    InstallFakeServices(importTable);
    ProbeResult result = CallProbed(moduleRoutine);
    ok(result.BytesRemoved == 0 && FakeServices.ElementCalls.empty() && FakeServices.OtherEntriesCalled.empty(),
       "ModuleInitDeinit removed %d bytes and made %u calls", result.BytesRemoved,
       unsigned(FakeServices.ElementCalls.size() + FakeServices.OtherEntriesCalled.size()));
    CheckRoutineCalls("Kestrune", lampRoutines, lamp.Background, importTable);
    CheckRoutineCalls("Pallomer", tunerRoutines, lamp.Background, importTable);
    CheckCallbacks(lamp, tuner, setKestrune, importTable);
}

// Pixel (x, y), y counted from the top; rows are stored bottom-up, blue first.
struct Pixel {
    int Red, Green, Blue;
};

Pixel PixelAt(const BYTE* bitmap, int x, int y)
{
    // After the 40-byte header come 24 rows of 72 bytes, 24 pixels of 3 bytes, already a multiple
    // of four and so without padding. Pixel (0, 23) is at byte 40, and (12, 1) at 40 + 22 * 72 +
    // 36 = 1660.
    const BYTE* p = bitmap + 40 + (23 - y) * 72 + x * 3;
    return {p[2], p[1], p[0]};
}

int Brightness(const Pixel& p)
{
    return p.Red + p.Green + p.Blue;
}

void CheckLampPicture(int id, const BYTE* bitmap)
{
    // The four corners and the points one step in on a diagonal must be black, so the picture is a
    // disc that leaves the corners empty.
    for (const auto& [x, y] : {std::pair{0, 0}, {23, 0}, {0, 23}, {23, 23}, {1, 1}, {22, 22}}) {
        Pixel corner = PixelAt(bitmap, x, y);
        ok(Brightness(corner) == 0, "bitmap %d corner (%d,%d) is %d,%d,%d, want black", id, x, y, corner.Red,
           corner.Green, corner.Blue);
    }
    Pixel rim = PixelAt(bitmap, 12, 1);
    ok(rim.Red == rim.Green && rim.Green == rim.Blue && rim.Red >= 170, "bitmap %d rim is %d,%d,%d", id, rim.Red,
       rim.Green, rim.Blue);
    Pixel centre = PixelAt(bitmap, 12, 12);
    Pixel upperLeft = PixelAt(bitmap, 8, 8), lowerRight = PixelAt(bitmap, 15, 15);
    ok(Brightness(upperLeft) > Brightness(lowerRight), "bitmap %d not lit from the upper left: %d vs %d", id,
       Brightness(upperLeft), Brightness(lowerRight));
    // The unlit lamp has a grey centre of limited brightness. It returns here because the colour
    // and highlight checks below suit only the lit pictures.
    if (id == 4096) {
        ok(centre.Red == centre.Green && centre.Green == centre.Blue && centre.Red < 160,
           "unlit lamp centre is %d,%d,%d", centre.Red, centre.Green, centre.Blue);
        return;
    }
    // Bitmap 4097 must be red and 4098 green. The lit channel has to exceed twice the sum of the
    // other two: with 200, a sum of 90 passes and a sum of 100 does not.
    const int lit = id == 4097 ? centre.Red : centre.Green;
    const int other = id == 4097 ? centre.Green + centre.Blue : centre.Red + centre.Blue;
    ok(lit > 150 && lit > 2 * other, "bitmap %d centre is %d,%d,%d", id, centre.Red, centre.Green, centre.Blue);
    ok(upperLeft.Red > 230 && upperLeft.Green > 200 && upperLeft.Blue > 200, "bitmap %d highlight is %d,%d,%d", id,
       upperLeft.Red, upperLeft.Green, upperLeft.Blue);
}

void CheckBitmaps(HMODULE module)
{
    for (int id = 4096; id <= 4098; ++id) {
        // MAKELANGID(9, 1) is 1 << 10 | 9 = 1033, the language the messages name.
        HRSRC found = FindResourceExA(module, reinterpret_cast<LPCSTR>(RT_BITMAP), MAKEINTRESOURCEA(id),
                                      MAKELANGID(9, 1));
        if (!ok(found != nullptr, "bitmap %d, language 1033, not found: %lu", id, GetLastError()))
            continue;
        DWORD size = SizeofResource(module, found);
        const BYTE* bitmap = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
        // The size is settled first, because the checks below read up to byte 1769.
        if (!ok(size == 1770 && bitmap != nullptr, "bitmap %d is %lu bytes, want 1770", id, size))
            continue;
        const std::string what = "bitmap " + std::to_string(id) + " header";
        ok(ReadU32(bitmap, 0) == 40 && ReadU32(bitmap, 4) == 24 && ReadU32(bitmap, 8) == 24,
           "%s: size %u, %d by %d", what.c_str(), ReadU32(bitmap, 0), int32_t(ReadU32(bitmap, 4)),
           int32_t(ReadU32(bitmap, 8)));
        // Two 16-bit fields read as one: planes, 1, in the low half and bits per pixel, 24, in the
        // high half, together 0x00180001.
        ok(ReadU32(bitmap, 12) == (24u << 16 | 1), "%s: planes and bits 0x%08x", what.c_str(), ReadU32(bitmap, 12));
        // The image size is 24 rows of 72 bytes plus the two zero bytes checked below: 1728 + 2 =
        // 1730, and with the header 1770.
        ok(ReadU32(bitmap, 16) == 0 && ReadU32(bitmap, 20) == 1730, "%s: compression %u, image size %u",
           what.c_str(), ReadU32(bitmap, 16), ReadU32(bitmap, 20));
        ok(ReadU32(bitmap, 24) == 2834 && ReadU32(bitmap, 28) == 2834, "%s: %u by %u pixels per metre",
           what.c_str(), ReadU32(bitmap, 24), ReadU32(bitmap, 28));
        ok(ReadU32(bitmap, 32) == 0 && ReadU32(bitmap, 36) == 0, "%s: %u colours, %u important", what.c_str(),
           ReadU32(bitmap, 32), ReadU32(bitmap, 36));
        ok(bitmap[1768] == 0 && bitmap[1769] == 0, "bitmap %d ends with %02x %02x", id, bitmap[1768], bitmap[1769]);
        CheckLampPicture(id, bitmap);
    }
}

// `found` carries the address of the caller's vector through the enumeration. Returning TRUE asks
// for the next entry; FALSE would end it after the first, and extra resources would go unseen.
BOOL CALLBACK CollectType(HMODULE, LPSTR type, LONG_PTR found)
{
    reinterpret_cast<std::vector<uintptr_t>*>(found)->push_back(reinterpret_cast<uintptr_t>(type));
    return TRUE;
}

BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR found)
{
    reinterpret_cast<std::vector<uintptr_t>*>(found)->push_back(reinterpret_cast<uintptr_t>(name));
    return TRUE;
}

BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found)
{
    reinterpret_cast<std::vector<uintptr_t>*>(found)->push_back(language);
    return TRUE;
}

// Integer ids show as themselves; a named entry shows as an address far above them.
void CheckNoOtherResources(HMODULE module)
{
    std::vector<uintptr_t> types, names;
    EnumResourceTypesA(module, CollectType, reinterpret_cast<LONG_PTR>(&types));
    // The whole list must equal {2}, so a version block or a manifest in the module would fail
    // this check as an additional type.
    ok(types == std::vector<uintptr_t>({2}), "%u resource types, first %lu, want only bitmaps (2)",
       unsigned(types.size()), types.empty() ? 0ul : static_cast<unsigned long>(types[0]));
    EnumResourceNamesA(module, reinterpret_cast<LPCSTR>(RT_BITMAP), CollectName, reinterpret_cast<LONG_PTR>(&names));
    ok(names == std::vector<uintptr_t>({4096, 4097, 4098}), "%u bitmaps, first %lu, want 4096 to 4098",
       unsigned(names.size()), names.empty() ? 0ul : static_cast<unsigned long>(names[0]));
    // Goes through the names actually found, so an unexpected bitmap has its languages checked
    // too.
    for (uintptr_t name : names) {
        std::vector<uintptr_t> languages;
        EnumResourceLanguagesA(module, reinterpret_cast<LPCSTR>(RT_BITMAP), reinterpret_cast<LPCSTR>(name),
                               CollectLanguage, reinterpret_cast<LONG_PTR>(&languages));
        ok(languages == std::vector<uintptr_t>({1033}), "bitmap %lu in %u languages, first %lu",
           static_cast<unsigned long>(name), unsigned(languages.size()),
           languages.empty() ? 0ul : static_cast<unsigned long>(languages[0]));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::printf("usage: %s MODULE\n", argv[0]);
        return 2;
    }
    HMODULE module = LoadLibraryA(argv[1]);
    if (!ok(module != nullptr, "LoadLibrary(%s) failed: %lu", argv[1], GetLastError()))
        return WineCheckSummary();
    // A module handle is the address the module is loaded at. SizeOfImage is its extent in memory,
    // not the file's size, which suits the address checks.
    ModuleBase = reinterpret_cast<const BYTE*>(module);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(
        ModuleBase + reinterpret_cast<const IMAGE_DOS_HEADER*>(ModuleBase)->e_lfanew);
    ModuleImageSize = nt->OptionalHeader.SizeOfImage;

    auto* linkage = reinterpret_cast<const BYTE*>(GetProcAddress(module, "Linkage"));
    auto* importTable = reinterpret_cast<BYTE*>(GetProcAddress(module, "ImportTable"));
    auto setKestrune = reinterpret_cast<SetKestruneFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "SetKestrune")));
    // Without all three exports the record checks are left out, while the resource checks below
    // still run.
    if (linkage && importTable && setKestrune) {
        CheckImportTableInFile(importTable);
        CheckLinkageAndGauges(linkage, importTable, setKestrune);
    }
    CheckBitmaps(module);
    CheckNoOtherResources(module);
    return WineCheckSummary();
}
