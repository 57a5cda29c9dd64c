// Fake simulator trees that the tests write (never copied from anywhere): a
// program file, Gauges, a folder of aircraft and aircraft with panels; and
// the file system helpers the cases share.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A panel configuration with two windows and no Kestrune line.
extern const char* const PlainPanel;

// Makes every folder of the path.
void MakeFolders(const std::wstring& folder);
void DeleteTree(const std::wstring& folder);

// A simulator folder: simulator.exe, Gauges and aircraftFolder ("Aircraft" or
// "SimObjects\\Airplanes"), with one aircraft of one variation in it.
void MakeSimulator(const std::wstring& folder, const std::wstring& aircraftFolder, const std::wstring& aircraft);

// Every file below a folder with its bytes, as one text to compare before and after.
std::string TreeSnapshot(const std::wstring& folder);

// HKEY_CURRENT_USER\Software\Kestrune's SimulatorFolder; empty when not there.
std::wstring RememberedFolderValue();
void ForgetRememberedFolder();

std::wstring KnownFolder(int csidl);
