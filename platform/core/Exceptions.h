#pragma once
// The Exception family: every failure that the platform reports is one of these.

#include "platform/core/AnsiString.h"
#include "platform/core/System.h"

class Exception : public TObject {
    DECLARE_CLASS(Exception, TObject)
public:
    explicit Exception(AnsiString message) : FMessage(std::move(message)) {}
    // A thrown exception must be copyable, though objects in general are not.
    Exception(const Exception& other) : TObject(), FMessage(other.FMessage) {}
    const AnsiString& Message() const { return FMessage; }

private:
    AnsiString FMessage;
};

// A resource that the program looked up by name is not in the executable.
class EResNotFound : public Exception {
    DECLARE_CLASS(EResNotFound, Exception)
public:
    using Exception::Exception;
};

// Data that the platform reads (a layout, an icon, a version record) is malformed or does not fit.
// The message names the data, the place (line and column where there are lines) and what is wrong.
class EReadError : public Exception {
    DECLARE_CLASS(EReadError, Exception)
public:
    using Exception::Exception;
};

// An operation was asked of an object in a state that does not allow it.
class EInvalidOperation : public Exception {
    DECLARE_CLASS(EInvalidOperation, Exception)
public:
    using Exception::Exception;
};
