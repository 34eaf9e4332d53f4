// Run-time errors as exceptions carrying the runtime's error numbers, and the pending-error
// state that error handlers read.
#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <string>

namespace rt {

constexpr int32_t ErrInvalidCall = 5;
constexpr int32_t ErrOverflow = 6;
constexpr int32_t ErrOutOfMemory = 7;
constexpr int32_t ErrSubscript = 9;
constexpr int32_t ErrDivisionByZero = 11;
constexpr int32_t ErrTypeMismatch = 13;
constexpr int32_t ErrBadFileName = 52;
constexpr int32_t ErrFileNotFound = 53;
constexpr int32_t ErrPathFileAccess = 75;
constexpr int32_t ErrPathNotFound = 76;
constexpr int32_t ErrObjectNotSet = 91;
constexpr int32_t ErrNoSuchElement = 340;
constexpr int32_t ErrAlreadyLoaded = 360;

// The standard description of an error number (empty for numbers without one).
QString ErrorDescription(int32_t number);

class Error : public std::exception {
public:
    // An empty description takes the standard one for the number.
    explicit Error(int32_t number, const QString& description = QString());
    int32_t Number() const { return number_; }
    const QString& Description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int32_t number_;
    QString description_;
    std::string what_;
};

// The pending error, set by a trap before its handler runs.
struct ErrObject {
    int32_t Number = 0;
    QString Description;
    void Clear() {
        Number = 0;
        Description.clear();
    }
    void Set(const Error& e) {
        Number = e.Number();
        Description = e.Description();
    }
    [[noreturn]] void Raise(int32_t number, const QString& description = QString()) const {
        throw Error(number, description);
    }
};
extern ErrObject Err;

// The error a trap reports for the exception being handled: an Error as it stands,
// std::bad_alloc as 7, anything else as 5 with its text. A process end is passed on untouched.
// Call only inside a catch block.
Error CaughtError();

// The object, or error 91 when it is not set.
template <class P> decltype(auto) Need(P&& p) {
    if (!p)
        throw Error(ErrObjectNotSet);
    return *p;
}

} // namespace rt
