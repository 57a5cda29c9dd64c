// Folders this process may not write for want of rights (under Program
// Files, say), found before anything is written so that an install is
// refused whole; and whether this process runs elevated.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/outcome/FaceWording.h"
#include "tools/companion/outcome/Outcome.h"

// Refused, naming the first folder that refuses a new file for want of
// rights and what to do in `face`'s words; done when every folder takes one.
// Other errors are left to the write itself, which words them.
Outcome CheckFoldersWritable(const std::vector<std::wstring>& folders, CompanionFace face);

// True when Windows refused the write for want of rights (access denied, a
// write-protected medium).
bool IsAccessRefusal(unsigned long error);

// The process's token is elevated (an administrator's full rights) while
// User Account Control is on: the one case where the account that runs it
// may not be the account that started it (with UAC off, every program of an
// administrator runs so).
bool RunsElevated();

// The account this process runs as, "DOMAIN\\name" or "name" (UTF-8).
std::string AccountName();
