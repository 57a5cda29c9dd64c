// Bytes in the ANSI code page: what the module reads from the registry, and
// what the channel table stores. A type of its own, distinct from UTF-8 text
// (std::string) and wide text (std::wstring), so that a text is converted
// once and on purpose: AnsiToUtf8 of a UTF-8 text does not compile.
#pragma once

#include <string>

class AnsiText {
public:
    AnsiText() = default;
    // Says of these bytes that they are in the code page: the registry's and the conversions' word.
    explicit AnsiText(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& Bytes() const { return bytes_; }
    const char* CString() const { return bytes_.c_str(); }
    bool Empty() const { return bytes_.empty(); }
    size_t Size() const { return bytes_.size(); }

    friend bool operator==(const AnsiText& a, const AnsiText& b) { return a.bytes_ == b.bytes_; }
    friend bool operator!=(const AnsiText& a, const AnsiText& b) { return a.bytes_ != b.bytes_; }
    friend bool operator<(const AnsiText& a, const AnsiText& b) { return a.bytes_ < b.bytes_; }

private:
    std::string bytes_;
};
