// kestrune-lamp: sets the lamp gauge's value from outside the simulator.
// It loads the module into its own process and calls the exported
// SetKestrune; the module's shared state block carries the value to the
// lamp in every other process that has the module loaded.
//
// Usage: kestrune-lamp N [MODULE]   (MODULE defaults to Kestrune.gau beside this program)
// Exit codes: 0 accepted; 1 refused by the module; 2 bad arguments; 3 the
// module cannot be loaded or has no SetKestrune.

#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const int kExitAccepted = 0;
const int kExitRefused = 1;
const int kExitBadArguments = 2;
const int kExitNoModule = 3;

typedef int32_t (WINAPI *SetKestruneExport)(int32_t);

bool ParseLampValue(const char* text, int32_t& value)
{
    char* end = nullptr;
    errno = 0;
    long long number = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || number < INT32_MIN || number > INT32_MAX)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

std::string ModuleBesideProgram()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = length > 0 && length < sizeof path ? std::string(path, length) : std::string();
    size_t slash = folder.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : folder.substr(0, slash + 1)) + "Kestrune.gau";
}

// The module's SetKestrune, or nullptr after saying why not.
SetKestruneExport LoadSetKestrune(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        std::fprintf(stderr, "kestrune-lamp: no module file at %s\n", path.c_str());
        return nullptr;
    }
    char fullPath[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof fullPath, fullPath, nullptr);
    UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = length > 0 && length < sizeof fullPath ? LoadLibraryA(fullPath) : nullptr;
    DWORD code = GetLastError();
    SetErrorMode(previousMode);
    if (!module) {
        std::fprintf(stderr, "kestrune-lamp: cannot load %s (error %lu)\n", path.c_str(), code);
        return nullptr;
    }
    FARPROC address = GetProcAddress(module, "SetKestrune");
    if (!address) {
        std::fprintf(stderr, "kestrune-lamp: %s exports no SetKestrune\n", path.c_str());
        return nullptr;
    }
    return reinterpret_cast<SetKestruneExport>(reinterpret_cast<uintptr_t>(address));
}

}  // namespace

int main(int argc, char** argv)
{
    int32_t value = 0;
    if (argc < 2 || argc > 3 || !ParseLampValue(argv[1], value)) {
        std::fprintf(stderr, "usage: kestrune-lamp N [MODULE]   (N a whole number; the module accepts 0 to 3)\n");
        return kExitBadArguments;
    }
    std::string path = argc == 3 ? argv[2] : ModuleBesideProgram();
    SetKestruneExport setKestrune = LoadSetKestrune(path);
    if (!setKestrune)
        return kExitNoModule;
    if (!setKestrune(value)) {
        std::printf("SetKestrune(%ld) refused: the lamp keeps its value\n", static_cast<long>(value));
        return kExitRefused;
    }
    std::printf("SetKestrune(%ld) accepted\n", static_cast<long>(value));
    return kExitAccepted;
}
