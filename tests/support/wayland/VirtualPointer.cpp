// A pointer for a headless compositor, which has no pointer device of its own: a client of the
// compositor's virtual-pointer protocol that adds a pointer to the seat, gives it the moves and
// button changes that its command line lists, and takes it away again.
//
//   wayland-pointer WIDTH HEIGHT STEP...
//
// WIDTH and HEIGHT are the output's size; the steps are "move X Y" (to that point of the output),
// "down B" and "up B" (button 1, 2 or 3: left, middle, right) and "wait MS". The compositor
// adds the pointer to the seat only once it has one, so clients learn of it a little later: the
// first step should be a wait.

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ClientArguments.h"
#include "virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
    wl_seat* Seat = nullptr;
    zwlr_virtual_pointer_manager_v1* Manager = nullptr;
};

void Announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->Seat)
        globals->Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->Manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void Removed(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener RegistryListener{Announced, Removed};

using ClientArguments::ButtonCode;
using ClientArguments::Now;
using ClientArguments::Number;

class Pointer {
public:
    Pointer(wl_display* display, const Globals& globals, std::uint32_t width, std::uint32_t height)
        : FDisplay(display),
          FPointer(zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.Manager, globals.Seat)),
          FWidth(width),
          FHeight(height)
    {
        if (wl_display_roundtrip(FDisplay) < 0) throw std::runtime_error("the compositor closed the connection");
    }
    ~Pointer()
    {
        zwlr_virtual_pointer_v1_destroy(FPointer);
        wl_display_roundtrip(FDisplay);
    }
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    void Move(std::uint32_t x, std::uint32_t y)
    {
        zwlr_virtual_pointer_v1_motion_absolute(FPointer, Now(), x, y, FWidth, FHeight);
        Send();
    }
    void Button(std::uint32_t button, bool down)
    {
        zwlr_virtual_pointer_v1_button(FPointer, Now(), ButtonCode(button),
                                       down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        Send();
    }

private:
    void Send()
    {
        zwlr_virtual_pointer_v1_frame(FPointer);
        if (wl_display_roundtrip(FDisplay) < 0) throw std::runtime_error("the compositor closed the connection");
    }

    wl_display* FDisplay;
    zwlr_virtual_pointer_v1* FPointer;
    std::uint32_t FWidth;
    std::uint32_t FHeight;
};

void Run(Pointer& pointer, const std::vector<std::string_view>& args)
{
    for (std::size_t at = 2; at < args.size();) {
        const std::string_view step = args[at];
        if (step == "move") {
            pointer.Move(Number(args, at + 1), Number(args, at + 2));
            at += 3;
        } else if (step == "down" || step == "up") {
            pointer.Button(Number(args, at + 1), step == "down");
            at += 2;
        } else if (step == "wait") {
            std::this_thread::sleep_for(std::chrono::milliseconds(Number(args, at + 1)));
            at += 2;
        } else {
            throw std::invalid_argument("unknown step \"" + std::string(step) + "\" (move, down, up or wait)");
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        if (args.size() < 2) throw std::invalid_argument("usage: wayland-pointer WIDTH HEIGHT STEP...");
        const std::uint32_t width = Number(args, 0), height = Number(args, 1);
        wl_display* display = wl_display_connect(nullptr);
        if (!display) throw std::runtime_error("cannot connect to the Wayland compositor (is WAYLAND_DISPLAY set?)");
        Globals globals;
        wl_registry* registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &RegistryListener, &globals);
        wl_display_roundtrip(display);
        if (!globals.Manager || !globals.Seat)
            throw std::runtime_error("the compositor offers no virtual pointers or no seat");
        {
            Pointer pointer(display, globals, width, height);
            Run(pointer, args);
        }
        wl_display_disconnect(display);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "wayland-pointer: " << error.what() << "\n";
        return 2;
    }
}
