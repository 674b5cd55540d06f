/*
 * Brings up a headless mutter in the constructor, step by step: session bus, compositor, Wayland
 * socket, X server if asked for, then the input driver. StartBus and the two waits add variables
 * to the environment in FSession, which later programs are started with. Programs and X tools pass
 * through FXServer.Inside, while keys, clicks and clipboard reads go to FInput. Close takes the
 * parts down, after a failed start as well as on destruction.
 */
#include "support/wayland/MutterSession.h"

namespace wayland {

using desktop::DesktopError;

std::string MissingMutterParts()
{
    const std::string missing = MissingPrograms({"mutter", "dbus-daemon"}), input = MissingMutterInputParts();
    // With either part empty there is nothing to separate: "mutter" and "" give "mutter", without
    // a stray space.
    return missing.empty() || input.empty() ? missing + input : missing + " " + input;
}

std::string MissingMutterXWaylandParts() { return MissingXWaylandParts(MissingMutterParts()); }

MutterSession::MutterSession(MutterOptions options)
    : FOptions(options),
      FXServer("mutter", options.XWayland),
      // Settings in memory, so that no settings service starts and nothing is written.
      FSession("mutter", {"GSETTINGS_BACKEND=memory", "QT_WAYLAND_DISABLE_WINDOWDECORATION=1"})
{
    try {
        const std::vector<std::string> command =
            FXServer.CompositorCommand({"mutter", "--headless", "--wayland", "--virtual-monitor",
                                        std::to_string(options.Width) + "x" + std::to_string(options.Height)});
        // Must precede the compositor, whose environment is to hold the bus address already.
        FSession.StartBus();
        FCompositor = std::make_unique<desktop::ChildProcess>(command, FSession.Environment(),
                                                              FSession.Directory() / "mutter.log");
        FSession.AwaitWaylandSocket(*FCompositor, FCompositor->Log());
        FXServer.AwaitServer(*FCompositor, FSession);
        FInput = std::make_unique<MutterRemoteInput>(FSession);
    } catch (const DesktopError& error) {
        // Read before Close, which resets the objects that hold these logs.
        const std::string log = CompositorLog();
        Close();
        throw DesktopError(std::string(error.what()) + "\nmutter wrote:\n" + log);
    } catch (...) {
        Close();
        throw;
    }
}

MutterSession::~MutterSession() { Close(); }

void MutterSession::Close()
{
    // Programs stop while their compositor still runs. Left to the members' destructors they would
    // outlive it, as FSession is declared before FCompositor.
    FSession.StopPrograms();
    FInput.reset();
    FCompositor.reset();
}

desktop::ChildProcess& MutterSession::Start(const std::vector<std::string>& argv,
                                            const std::vector<std::string>& variables)
{
    // With an X server argv[0] becomes nsenter, so the first program's log is nsenter-0.log.
    return FSession.Start(FXServer.Inside(argv), variables);
}

std::string MutterSession::XTool(const std::vector<std::string>& argv) const
{
    return desktop::RunCommand(FXServer.Inside(argv), FSession.Environment(), desktop::ProgramTimeout).Out;
}

void MutterSession::RealKeys(const std::vector<std::string>& steps) { FInput->RealKeys(steps); }

void MutterSession::Click(int x, int y, int button) { FInput->Click(x, y, button); }

std::optional<std::string> MutterSession::Clipboard() { return FInput->Clipboard(); }

// The remote-desktop session cannot own the clipboard here: the log is copied afresh each time, so
// an empty clipboard only matters before the first copy, which the tests do not read.
void MutterSession::ClearClipboard() {}

std::string MutterSession::CompositorLog() const
{
    // Either pointer may be null when the constructor fails part way, for instance while the bus
    // starts.
    return (FCompositor ? FCompositor->Log() : "") + (FInput ? "\nIts input driver wrote:\n" + FInput->Log() : "");
}

}  // namespace wayland
