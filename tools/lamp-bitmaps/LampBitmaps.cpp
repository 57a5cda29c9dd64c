// kestrune-lamp-bitmaps write DIR   draws grey-lamp.bmp, red-lamp.bmp, green-lamp.bmp into DIR
// kestrune-lamp-bitmaps check DIR   fails unless the files in DIR are byte for byte those drawings

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/lamp-bitmaps/BitmapFile.h"
#include "tools/lamp-bitmaps/LampPicture.h"

namespace {

struct LampFile {
    LampColour Colour;
    const char* Name;
};

// In resource order: 4096, 4097, 4098.
const LampFile kLampFiles[] = {
    {LampColour::Grey, "grey-lamp.bmp"},
    {LampColour::Red, "red-lamp.bmp"},
    {LampColour::Green, "green-lamp.bmp"},
};

// A file that cannot be opened gives the same empty result as an empty one. CheckFile then reports
// it as 0 bytes against 1784 drawn, which is the 14-byte file header plus the 1770-byte resource.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    // An int keeps the byte 0xFF apart from EOF; a char could end the reading early.
    int c;
    while ((c = std::fgetc(file)) != EOF)
        bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(file);
    return bytes;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // because buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

// Comparing sizes first keeps the index below inside both vectors. Only the first differing byte
// is printed.
bool CheckFile(const std::string& path, const std::vector<uint8_t>& drawn)
{
    std::vector<uint8_t> committed = ReadFile(path);
    if (committed.size() != drawn.size()) {
        std::printf("%s: %zu bytes, drawn %zu\n", path.c_str(), committed.size(), drawn.size());
        return false;
    }
    for (size_t i = 0; i < drawn.size(); ++i)
        if (committed[i] != drawn[i]) {
            std::printf("%s: byte %zu is 0x%02X, drawn 0x%02X\n", path.c_str(), i, committed[i], drawn[i]);
            return false;
        }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "check") != 0)) {
        std::printf("usage: %s write|check DIR\n", argv[0]);
        // Status 2 means bad arguments, apart from 1 for a lamp that failed.
        return 2;
    }
    const bool writing = std::strcmp(argv[1], "write") == 0;
    int failures = 0;
    for (const LampFile& lamp : kLampFiles) {
        const std::string path = std::string(argv[2]) + "/" + lamp.Name;
        const std::vector<uint8_t> drawn = EncodeBitmapFile(DrawLamp(lamp.Colour));
        bool good = writing ? WriteFile(path, drawn) : CheckFile(path, drawn);
        if (!good && writing)
            std::printf("%s: cannot write\n", path.c_str());
        // A failure does not end the loop, so one run writes or checks all the lamps and reports
        // each that fails.
        failures += good ? 0 : 1;
    }
    // The 3 stands for the length of kLampFiles and has to change with it.
    if (!writing)
        std::printf("%d of 3 lamp bitmaps match their drawing\n", 3 - failures);
    return failures == 0 ? 0 : 1;
}
