// How long Kestrune Setup's channel list takes to appear with every one of
// the 1,898 possible keys in the table, beside the raw reads of those values
// in the same process: the list may take at most twice as long.
//
// The table is written into a key of its own that stands in for
// HKEY_CURRENT_USER (RegOverridePredefKey), so the prefix's own table and the
// tests that read it are not touched.
//
// Usage: kestrune-channel-list-benchmark [REPETITIONS]
// Prints "name microseconds" lines (medians) for run-benchmarks.sh; exits 1
// when the list takes more than twice the reads.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/benchmarks/FullTable.h"
#include "tools/benchmarks/Median.h"
#include "tools/benchmarks/Stopwatch.h"
#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/channels/RegistryStore.h"
#include "tools/setup/ChannelList.h"
#include "tools/setup/ChannelRows.h"

namespace {

const char* const kStandInUserKey = "Software\\Kestrune\\ChannelListBenchmark";
const double kAllowedRatio = 2.0;

// The raw reads: every key's seven values through the core's registry store.
double TimeRawReads(size_t* entries)
{
    LARGE_INTEGER start = Now();
    std::vector<AnsiText> keys;
    ListChannelKeys(&keys);
    for (const AnsiText& key : keys) {
        ChannelEntry entry;
        ReadChannelEntry(key, &entry);
    }
    double microseconds = MicrosecondsSince(start);
    *entries = keys.size();
    return microseconds;
}

// What the main window does to show the table: read the rows, fill the list, paint it.
double TimeListAppearing(HWND list)
{
    LARGE_INTEGER start = Now();
    std::vector<ChannelRow> rows;
    ReadChannelRows(&rows);
    ShowChannelRows(list, rows, AnsiText());
    UpdateWindow(list);
    return MicrosecondsSince(start);
}

HWND CreateListWindow(HWND* frame)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    *frame = CreateWindowExW(0, L"STATIC", L"Channel list benchmark", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 500,
                             nullptr, nullptr, nullptr, nullptr);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 0, 0, 880,
                                460, *frame, nullptr, nullptr, nullptr);
    SetUpChannelColumns(list);
    return list;
}

}  // namespace

int main(int argc, char** argv)
{
    int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The smoke run shares the machine with the whole test suite, where one
    // repetition's ratio says little: it checks the list and reports the ratio.
    bool holdToGoal = !(argc > 2 && std::strcmp(argv[2], "--report-ratio") == 0);
    HKEY standIn = nullptr;
    RegDeleteTreeA(HKEY_CURRENT_USER, kStandInUserKey);
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kStandInUserKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &standIn, nullptr) !=
            ERROR_SUCCESS ||
        RegOverridePredefKey(HKEY_CURRENT_USER, standIn) != ERROR_SUCCESS) {
        std::fprintf(stderr, "channel list benchmark: cannot stand in for HKEY_CURRENT_USER\n");
        return 1;
    }
    std::string error;
    bool filled = FillFullTable(FullTableEntry, error);
    HWND frame = nullptr;
    HWND list = filled ? CreateListWindow(&frame) : nullptr;
    std::vector<double> reads, lists;
    size_t entries = 0;
    // Taking turns at going first, so that neither meets a colder registry than the other.
    for (int i = 0; filled && i < repetitions; ++i) {
        if (i % 2)
            lists.push_back(TimeListAppearing(list));
        reads.push_back(TimeRawReads(&entries));
        if (i % 2 == 0)
            lists.push_back(TimeListAppearing(list));
    }
    int shown = list ? ListView_GetItemCount(list) : 0;
    if (frame)
        DestroyWindow(frame);
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(standIn);
    RegDeleteTreeA(HKEY_CURRENT_USER, kStandInUserKey);
    if (!filled || entries != static_cast<size_t>(kFullTableEntries) || shown != static_cast<int>(entries)) {
        std::fprintf(stderr, "channel list benchmark: %s (%u entries read, %d listed)\n",
                     filled ? "the table is incomplete" : error.c_str(), static_cast<unsigned>(entries), shown);
        return 1;
    }
    double read = Median(reads), listed = Median(lists);
    std::printf("entries %u\nrepetitions %d\nraw_read_us %.0f\nlist_us %.0f\n", static_cast<unsigned>(entries),
                repetitions, read, listed);
    if (holdToGoal && listed > kAllowedRatio * read) {
        std::fprintf(stderr, "channel list benchmark: the list took %.2f times the reads (at most %.0f)\n",
                     listed / read, kAllowedRatio);
        return 1;
    }
    return 0;
}
