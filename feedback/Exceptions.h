#pragma once
// The exception family. Every failure that reaches the user is an Exception carrying the text that the
// user sees: the program's own failures raise Error (Messages.h) with a message number, the platform's
// failures raise the types below, named after what failed. SilentAbort carries no text and is shown by
// nobody.

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// An index outside a list's entries; the list is left unchanged.
class ListIndexError : public Exception {
public:
    ListIndexError() : Exception("List index out of bounds") {}
};

// A failure of the run time's file operations. Code is the system's error number (errno).
class InOutError : public Exception {
public:
    explicit InOutError(int code) : Exception(TextFor(code)), code_(code) {}
    int Code() const noexcept { return code_; }
    // "File not found", "File access denied", "Disk full", or "I/O error N".
    static std::string TextFor(int code);

private:
    int code_;
};

// Faults of extended arithmetic: an invalid operation (0/0, a root of a negative number) or an overflow.
class FloatingPointError : public Exception {
public:
    using Exception::Exception;
};

class InvalidOpError : public FloatingPointError {
public:
    InvalidOpError() : FloatingPointError("Invalid floating point operation") {}
};

class OverflowError : public FloatingPointError {
public:
    OverflowError() : FloatingPointError("Floating point overflow") {}
};

// Ends a command without a message: the error box shows nothing for it.
class SilentAbort : public Exception {
public:
    SilentAbort() : Exception("") {}
};
