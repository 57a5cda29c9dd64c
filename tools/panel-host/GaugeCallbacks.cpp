// Reaching the module's callbacks the simulator's way: only through the
// records that the gauge header leads to.
#include "tools/panel-host/PanelHost.h"
#include "tools/panel-host/ModuleImage.h"
#include "tools/panel-host/PanelModule.h"

namespace {

// Gauge header.
const size_t kHeaderElementListOffset = 8;
// Routine slots are 4 bytes each from here on, so slot 2 is at offset 20.
const size_t kHeaderFirstRoutineOffset = 12;
const size_t kHeaderMouseListOffset = 80;
// Element records.
const size_t kElementKindOffset = 0;
const size_t kElementChildListOffset = 40;
const size_t kIconUpdateCallbackOffset = 132;
// Covers the update callback field, which occupies bytes 132 to 135.
const size_t kIconRecordSize = 140;
const uint32_t kIconKind = 4;
// Mouse rectangle records: kind, x, y, width, height, cursor, help id, event flags, event id, function, data.
const size_t kMouseRecordSize = 44;
const size_t kMouseKindOffset = 0;
const size_t kMouseEventFlagsOffset = 28;
const size_t kMouseFunctionOffset = 36;
const size_t kMouseDataOffset = 40;
// Bounds the search, so that a list without an end record cannot keep it running.
const size_t kMostMouseRecords = 64;
const uint32_t kMouseEnd = 0;
const uint32_t kMouseClickArea = 2;
const uint32_t kMouseTooltip = 4;
// Tooltip-argument record.
const size_t kTooltipCallbackOffset = 68;
const size_t kLongestTooltipText = 1023;

// Under 32-bit WINAPI the called function removes its arguments from the stack, so the parameter
// count in each of these types must match the module's function exactly.
typedef const char* (WINAPI *TooltipTextCallback)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
typedef int32_t (WINAPI *ClickCallback)(uint32_t, uint32_t);
typedef void (WINAPI *RoutineWithoutArgument)();
typedef void (WINAPI *RoutineWithArgument)(uint32_t);
typedef int32_t (WINAPI *SetKestruneExport)(int32_t);

// Checks nothing; the address must come from CodeAddress or GetProcAddress first.
template <typename Function>
Function AsFunction(uintptr_t address)
{
    return reinterpret_cast<Function>(address);
}

// Field `offset` of `record`, which must itself be inside the image.
bool Field(uintptr_t record, size_t offset, uint32_t& value, const std::string& what, std::string& error)
{
    if (ReadModuleField(record, offset, value))
        return true;
    error = what + " at " + HexAddress(record) + " lies outside the module image";
    return false;
}

// Refuses zero and any address outside the image, so that a bad record yields an error text
// instead of a wild call.
bool CodeAddress(uintptr_t address, const std::string& what, std::string& error)
{
    if (address != 0 && InsideModuleImage(address, 1))
        return true;
    error = what + " is " + HexAddress(address) + ", not an address inside the module";
    return false;
}

// A list is an array of 32-bit addresses, and a zero in the first place means it is empty. The
// entry itself is not checked here; the caller's next Field call on it does that.
bool FirstListEntry(uintptr_t list, uintptr_t& entry, const std::string& what, std::string& error)
{
    uint32_t first = 0;
    if (!Field(list, 0, first, what, error))
        return false;
    if (first == 0) {
        error = what + " is empty";
        return false;
    }
    entry = first;
    return true;
}

// Walks from the header to the root element list, its first entry (the background), that element's
// child list and its first entry (the icon). Each step needs the address read by the one before,
// so the || chain must keep its order; it stops at the first failure, whose text is already in
// error.
bool FindIconElement(const char* gaugeName, uintptr_t& icon, std::string& error)
{
    uintptr_t header = 0;
    uint32_t rootList = 0, childList = 0, kind = 0;
    uintptr_t background = 0;
    std::string gauge = std::string("gauge \"") + gaugeName + "\": ";
    if (!FindGaugeHeader(gaugeName, header, error) ||
        !Field(header, kHeaderElementListOffset, rootList, gauge + "header", error) ||
        !FirstListEntry(rootList, background, gauge + "root element list", error) ||
        !Field(background, kElementChildListOffset, childList, gauge + "background element", error) ||
        !FirstListEntry(childList, icon, gauge + "background element's child list", error) ||
        !Field(icon, kElementKindOffset, kind, gauge + "icon element", error))
        return false;
    if (kind != kIconKind) {
        error = gauge + "the background's child has element kind " + std::to_string(kind) + ", not 4 (icon)";
        return false;
    }
    // Field checked only the part it read; this makes sure that the whole record lies in the
    // image.
    if (!InsideModuleImage(icon, kIconRecordSize)) {
        error = gauge + "the icon element runs off the module image";
        return false;
    }
    return true;
}

// The first mouse record of `kind` in the gauge's mouse rectangle list; 0 when there is none.
bool FindMouseRecord(const char* gaugeName, uint32_t kind, uintptr_t& record, std::string& error)
{
    uintptr_t header = 0;
    uint32_t list = 0;
    std::string gauge = std::string("gauge \"") + gaugeName + "\": ";
    if (!FindGaugeHeader(gaugeName, header, error) ||
        !Field(header, kHeaderMouseListOffset, list, gauge + "header", error))
        return false;
    // From here on, true with a record of 0 means the list was read properly but holds no such
    // kind. Callers have to test for it separately from false.
    record = 0;
    if (list == 0)
        return true;
    for (size_t i = 0; i < kMostMouseRecords; ++i) {
        uintptr_t candidate = list + i * kMouseRecordSize;
        uint32_t candidateKind = 0;
        // The whole record is checked, the end record included. The callers depend on this when
        // they read fields of the record without testing the result.
        if (!InsideModuleImage(candidate, kMouseRecordSize)) {
            error = gauge + "mouse rectangle list runs off the module image";
            return false;
        }
        ReadModuleField(candidate, kMouseKindOffset, candidateKind);
        if (candidateKind == kMouseEnd)
            return true;
        if (candidateKind == kind) {
            record = candidate;
            return true;
        }
    }
    error = gauge + "mouse rectangle list has no end within " + std::to_string(kMostMouseRecords) + " records";
    return false;
}

// Replaces each placeholder: "Lamp %1!s!" with "red" gives "Lamp red". The search resumes after
// the placeholder in the format and never looks into the inserted argument, so an argument that
// contains the placeholder cannot cause endless replacement. A format without one comes back
// unchanged.
std::string ReplacePlaceholder(const std::string& format, const std::string& argument)
{
    const std::string placeholder = "%1!s!";
    std::string text;
    size_t start = 0;
    for (size_t at = format.find(placeholder); at != std::string::npos; at = format.find(placeholder, start)) {
        text += format.substr(start, at - start) + argument;
        start = at + placeholder.size();
    }
    return text + format.substr(start);
}

}  // namespace

bool FindIconUpdate(const char* gaugeName, PanelIconUpdate& callback, uint32_t& argument, std::string& error)
{
    uintptr_t icon = 0;
    uint32_t address = 0;
    if (!FindIconElement(gaugeName, icon, error) ||
        !Field(icon, kIconUpdateCallbackOffset, address, "icon element", error) ||
        !CodeAddress(address, std::string("gauge \"") + gaugeName + "\": icon update callback", error))
        return false;
    callback = AsFunction<PanelIconUpdate>(address);
    // The callback's argument is the address of its own icon record. It was read from a 32-bit
    // field, so the cast loses nothing.
    argument = static_cast<uint32_t>(icon);
    return true;
}

// Looks the callback up anew on each call and runs it in this process. On failure imageIndex keeps
// its old value.
bool RunIconUpdate(const char* gaugeName, double& imageIndex, std::string& error)
{
    PanelIconUpdate callback = nullptr;
    uint32_t argument = 0;
    if (!FindIconUpdate(gaugeName, callback, argument, error))
        return false;
    imageIndex = callback(argument);
    return true;
}

// Builds the text in three steps: read the format from the tooltip record, call the module for the
// argument, then join the two. Format is filled in before the callback is checked, so after false
// the tooltip may be partly filled and should not be used.
bool ReadTooltip(const char* gaugeName, PanelTooltip& tooltip, std::string& error)
{
    uintptr_t record = 0;
    uint32_t textAddress = 0, argumentRecord = 0, callback = 0;
    std::string gauge = std::string("gauge \"") + gaugeName + "\": ";
    if (!FindMouseRecord(gaugeName, kMouseTooltip, record, error))
        return false;
    if (record == 0) {
        error = gauge + "no tooltip record (kind 4) in its mouse rectangle list";
        return false;
    }
    ReadModuleField(record, kMouseFunctionOffset, textAddress);
    ReadModuleField(record, kMouseDataOffset, argumentRecord);
    if (!ReadModuleText(textAddress, kLongestTooltipText, tooltip.Format)) {
        error = gauge + "tooltip text at " + HexAddress(textAddress) + " is not a text inside the module";
        return false;
    }
    if (!Field(argumentRecord, kTooltipCallbackOffset, callback, gauge + "tooltip-argument record", error) ||
        !CodeAddress(callback, gauge + "tooltip text callback", error))
        return false;
    // The callback gets the address of the record it was found in, and zeros for its other five
    // parameters. The address it returns is checked like any other before text is read from it.
    uintptr_t argument = reinterpret_cast<uintptr_t>(
        AsFunction<TooltipTextCallback>(callback)(argumentRecord, 0, 0, 0, 0, 0));
    if (!ReadModuleText(argument, kLongestTooltipText, tooltip.Argument)) {
        error = gauge + "tooltip text callback returned " + HexAddress(argument) +
                ", not a text of at most 1023 characters inside the module";
        return false;
    }
    tooltip.Text = ReplacePlaceholder(tooltip.Format, tooltip.Argument);
    return true;
}

bool ClickGauge(const char* gaugeName, int32_t& result, std::string& error)
{
    uintptr_t record = 0;
    uint32_t function = 0, eventFlags = 0;
    std::string gauge = std::string("gauge \"") + gaugeName + "\": ";
    if (!FindMouseRecord(gaugeName, kMouseClickArea, record, error))
        return false;
    if (record == 0) {
        error = gauge + "no click area (no kind 2 record in its mouse rectangle list)";
        return false;
    }
    ReadModuleField(record, kMouseFunctionOffset, function);
    ReadModuleField(record, kMouseEventFlagsOffset, eventFlags);
    if (!CodeAddress(function, gauge + "click function", error))
        return false;
    // The function receives the event flags stored in its own record, so the click is one that the
    // area says it handles.
    result = AsFunction<ClickCallback>(function)(0, eventFlags);
    return true;
}

bool CallGaugeRoutine(const char* gaugeName, GaugeRoutine routine, uint32_t argument, std::string& error)
{
    uintptr_t header = 0;
    uint32_t address = 0;
    std::string what = std::string("gauge \"") + gaugeName + "\": routine slot " + std::to_string(routine);
    if (!FindGaugeHeader(gaugeName, header, error) ||
        !Field(header, kHeaderFirstRoutineOffset + 4 * routine, address, "gauge header", error) ||
        !CodeAddress(address, what, error))
        return false;
    // These two routines take one argument and the others none. A call through the wrong type
    // would unbalance the stack, and for the others the given argument is ignored.
    if (routine == RoutineInstall || routine == RoutineGenerate)
        AsFunction<RoutineWithArgument>(address)(argument);
    else
        AsFunction<RoutineWithoutArgument>(address)();
    return true;
}

// Goes through the module's export table rather than a gauge header, so it needs no gauge name.
// True means only that the call was made; whether the module accepted the value is in result.
bool SetLampThroughExport(int32_t value, int32_t& result, std::string& error)
{
    HMODULE module = PanelModuleHandle();
    if (!module) {
        error = "no gauge module is loaded";
        return false;
    }
    auto address = reinterpret_cast<uintptr_t>(GetProcAddress(module, "SetKestrune"));
    if (!address) {
        error = "the module exports no SetKestrune";
        return false;
    }
    result = AsFunction<SetKestruneExport>(address)(value);
    return true;
}
