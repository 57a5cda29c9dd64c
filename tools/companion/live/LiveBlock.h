// The running simulator's shared block, seen from this process: the given
// Kestrune.gau is mapped as an image, so that its shared section is the one
// every process that loaded the same file uses, and only read.
//
// No entry point runs and no import is bound: nothing of the module's code is
// ever called. This process's view of the block is made read-only, so that a
// store by mistake faults here instead of changing the simulator's state.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "tools/companion/live/LiveFields.h"
#include "tools/companion/outcome/Outcome.h"

class LiveBlock {
public:
    LiveBlock() = default;
    ~LiveBlock();
    LiveBlock(const LiveBlock&) = delete;
    LiveBlock& operator=(const LiveBlock&) = delete;

    // Maps the module file; OutcomeModuleUnusable says why not. An open block is closed first.
    Outcome Open(const std::wstring& modulePath);
    // Gives the view's protection back and releases the module.
    void Close();

    bool IsOpen() const { return Module != nullptr; }
    const std::wstring& Path() const { return ModulePath; }

    // Each field with one aligned 32-bit load.
    LiveFields Read() const;

    // Where this process sees the block; for the tests that store into it on purpose.
    const volatile int32_t* Fields() const { return Block; }

private:
    HMODULE Module = nullptr;
    std::wstring ModulePath;
    const volatile int32_t* Block = nullptr;
    void* ProtectedStart = nullptr;
    size_t ProtectedSize = 0;
    DWORD SavedProtection = 0;
};
