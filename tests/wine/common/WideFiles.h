// UTF-8 and Windows' wide text, and whole files by wide path, byte for byte,
// for the Windows test programs whose paths hold what no code page can.
#pragma once

#include <windows.h>

#include <string>

// Asks for the length first, then converts into a string of that size. The explicit source length
// keeps a terminator out of the count and carries embedded zeros through.
inline std::wstring Wide(const std::string& utf8)
{
    // The conversion call treats a source length of zero as an error, so empty text is answered
    // here.
    if (utf8.empty())
        return L"";
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(length > 0 ? length : 0, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], length);
    return wide;
}

// The same two calls the other way: one wide unit can need several bytes, as U+0141 becomes C5 81,
// so the length must be measured.
inline std::string Utf8(const std::wstring& wide)
{
    if (wide.empty())
        return "";
    int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                     nullptr);
    std::string utf8(length > 0 ? length : 0, '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], length, nullptr,
                            nullptr);
    return utf8;
}

// Empty when the file cannot be read.
inline std::string ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char chunk[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with zero bytes, so both results are tested.
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

// Replaces an existing file, but creates no missing folder.
inline bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                 written == bytes.size();
    // CloseHandle stands first so that the handle is closed even when the write fell short.
    return CloseHandle(file) && whole;
}
