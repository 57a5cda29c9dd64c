// Channel lists an organiser shares for an event or a virtual airline:
// servers, ports and channels, never a pilot's identity (call sign, login
// name and passwords). The file is the table's own text format, so this
// version's plain import reads it too.
#pragma once

#include <string>

#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/outcome/FaceWording.h"

// LoginName, Password, CallSign and ChannelPassword.
bool IsIdentityField(int field);

// The heading of a shared list: what it leaves out and how to import it, in
// the words of the face its readers use.
std::string SharedTableTextHeading(CompanionFace readers);

// The block of one entry without its identity lines, in UTF-8.
std::string FormatSharedTableBlock(const ChannelEntry& entry);

// The identity an import --keep-identity gives each entry of the file: the
// stored entry's own when there is one, else the call sign and login name
// named (ANSI, as stored), or the file's when none is named; passwords of a
// new entry are the file's.
void KeepIdentity(ChannelEntry* fromFile, const ChannelEntry* stored, const AnsiText& callSign,
                  const AnsiText& loginName);
