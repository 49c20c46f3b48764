#pragma once
// The error types the run-time library and the layers raise.

#include <stdexcept>
#include <string>

// Base of every error our layers raise; Message() is the text shown to the user.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// The silent abort: unwinds to the message loop, which shows nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// A text that is not a valid number, date, time or currency.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A value out of its range (a date that does not exist, an overflow).
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// A file could not be read or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// Raises the silent abort.
[[noreturn]] void Abort();
