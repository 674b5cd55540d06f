#pragma once
// What the windows and their event delivery need of the application that runs them. The
// application object installs itself as the host when it is made; without one, an Exception
// from a handler is written to standard error and anything else ends the process.

#include <exception>

class AnsiString;
class Exception;
class TCustomForm;

class TApplicationHost {
public:
    // The host in force, or null.
    static TApplicationHost* Current() { return FCurrent; }

    // An Exception that a handler raised: the host shows it, and the program goes on.
    virtual void HandleException(const Exception& E) = 0;
    // Any other exception from a handler: the host ends its message loop and raises it again.
    virtual void AbandonRun(std::exception_ptr exception) = 0;
    // The window was closed by its close button or by Close.
    virtual void FormClosed(TCustomForm* form) = 0;
    // The text of what the pointer last rested on.
    virtual void SetHint(const AnsiString& hint) = 0;

protected:
    TApplicationHost() { FCurrent = this; }
    ~TApplicationHost()
    {
        if (FCurrent == this) FCurrent = nullptr;
    }
    TApplicationHost(const TApplicationHost&) = delete;
    TApplicationHost& operator=(const TApplicationHost&) = delete;

private:
    static inline TApplicationHost* FCurrent = nullptr;
};
