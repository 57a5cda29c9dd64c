// The window test cases, one CTest test each.
#pragma once

// Cases without parameters or result: a caller learns nothing from the call itself. Those defined
// beside this header report through ok and mostly prepare the entries they need themselves.
void OpenAndClose();
void OpensBeforeReading();
void AddThroughDialog();
void RefusedValues();
void EditLimits();
void EditEntry();
void RemoveEntry();
void ScaledWindow();
void KeyboardUse();
void ImportAndExport();
void RefusedImport();
void TryEntries();
void TryCancel();
void TryInForeignFolder();
void ForeignKeyListed();
void InstallIntoPanel();
void DoctorReport();
void LiveWindow();
void HelpSpellings();
void ListFollowsConsole();
void EditAfterConsole();
void InstallAircraftList();
void InstallAsAdministrator();
void StartNotices();
void SharedListOnImportExport();
