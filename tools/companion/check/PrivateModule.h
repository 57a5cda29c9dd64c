// A check flies its own copy of the module file: processes that load the same
// file share its state block, so a check of the original would disturb other
// checks and a simulator flying it. The copy has the same bytes, verified, in a
// folder of its own below the temporary folder, and is deleted after the check.
#pragma once

#include <string>

// Makes the copy; returns the reason it cannot, empty on success (*copy set).
std::string MakePrivateModuleCopy(const std::wstring& original, std::wstring* copy);

// Deletes the copy and its folder; the check's process must have ended.
void RemovePrivateModuleCopy(const std::wstring& copy);

// Deletes the copies of checks whose program has ended without deleting them.
void RemoveOrphanedModuleCopies();
