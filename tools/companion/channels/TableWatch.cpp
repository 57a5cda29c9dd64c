#include "tools/companion/channels/TableWatch.h"

#include <windows.h>

#include "tuning/ChannelTableLocation.h"

namespace {

const DWORD kWatchedChanges = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

}  // namespace

ChannelTableWatch::ChannelTableWatch()
{
    // Made when missing, so that the first entry any program adds is seen too.
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kChannelTablePath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_NOTIFY,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    key_ = key;
    event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (event_ != nullptr && !Arm()) {
        CloseHandle(static_cast<HANDLE>(event_));
        event_ = nullptr;
    }
}

ChannelTableWatch::~ChannelTableWatch()
{
    if (key_ != nullptr)
        RegCloseKey(static_cast<HKEY>(key_));
    if (event_ != nullptr)
        CloseHandle(static_cast<HANDLE>(event_));
}

bool ChannelTableWatch::Arm()
{
    return RegNotifyChangeKeyValue(static_cast<HKEY>(key_), TRUE, kWatchedChanges, static_cast<HANDLE>(event_),
                                   TRUE) == ERROR_SUCCESS;
}

bool ChannelTableWatch::TakeChange()
{
    if (event_ == nullptr || WaitForSingleObject(static_cast<HANDLE>(event_), 0) != WAIT_OBJECT_0)
        return false;
    // Armed again before the caller reads the table, so that no later change is missed.
    Arm();
    return true;
}
