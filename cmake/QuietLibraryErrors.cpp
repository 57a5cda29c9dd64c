// Linked into each shipped program in place of the C++ runtime's own throwers
// for broken preconditions (a length or position past a text's end, say). The
// runtime's throw its logic_error family, which holds the older of the two
// std::string kinds and brings all of it (about 60 KB of every program). The
// programs catch std::exception, so these stay caught and said.
#include <bits/functexcept.h>

#include <exception>
#include <new>
#include <typeinfo>

namespace {

class LibraryError : public std::exception {
public:
    explicit LibraryError(const char* what) : What(what) {}
    const char* what() const noexcept override { return What; }

private:
    const char* What;
};

// The runtime's texts name its own internals; one plain text says what went wrong.
const char* const kPastTheEnd = "a length or position past the end of a text or list";

}  // namespace

namespace std {

void __throw_bad_exception() { throw std::bad_exception(); }
void __throw_bad_alloc() { throw std::bad_alloc(); }
void __throw_bad_array_new_length() { throw std::bad_array_new_length(); }
void __throw_bad_cast() { throw std::bad_cast(); }
void __throw_bad_typeid() { throw std::bad_typeid(); }
void __throw_logic_error(const char* what) { throw LibraryError(what); }
void __throw_domain_error(const char* what) { throw LibraryError(what); }
void __throw_invalid_argument(const char* what) { throw LibraryError(what); }
void __throw_length_error(const char*) { throw LibraryError(kPastTheEnd); }
void __throw_out_of_range(const char*) { throw LibraryError(kPastTheEnd); }
void __throw_out_of_range_fmt(const char*, ...) { throw LibraryError(kPastTheEnd); }
void __throw_runtime_error(const char* what) { throw LibraryError(what); }
void __throw_range_error(const char* what) { throw LibraryError(what); }
void __throw_overflow_error(const char* what) { throw LibraryError(what); }
void __throw_underflow_error(const char* what) { throw LibraryError(what); }
void __throw_bad_function_call() { throw LibraryError("a call through an empty function"); }

}  // namespace std
