#include "tools/companion/text/LibraryLoad.h"

#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// Our own words for what a module file does wrong most often; the system's are vaguer.
std::string LoadErrorSaid(DWORD code, const std::string& shown)
{
    if (code == ERROR_BAD_EXE_FORMAT)
        return "not a 32-bit Windows module (error 193)";
    if (code == ERROR_MOD_NOT_FOUND)
        return "it or a DLL it needs was not found (error 126)";
    if (code == ERROR_DLL_INIT_FAILED)
        return "its entry point refused the load (error 1114)";
    // Observed in Wine: an entry point that crashes fails the load with this code.
    if (code == ERROR_NOACCESS)
        return "its entry point failed while it was loaded (it crashed, error 998): the file is damaged or no "
               "gauge module";
    return SystemMessage(code, {shown});
}

}  // namespace

HMODULE LoadLibraryByFullPath(const std::wstring& path, std::string* problem)
{
    const std::string shown = WideToUtf8(path);
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        *problem = "no module file at " + shown;
        return nullptr;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        *problem = shown + " is a folder, not a module file";
        return nullptr;
    }
    // The file exists, so the system can make its full path.
    const std::wstring fullPath = FullPath(path);
    UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryW(fullPath.c_str());
    DWORD code = GetLastError();
    SetErrorMode(previousMode);
    if (module == nullptr)
        *problem = "cannot load " + shown + ": " + LoadErrorSaid(code, shown);
    return module;
}
