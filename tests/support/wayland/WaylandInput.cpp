// Keys (and, on KWin, a pointer) for a headless compositor, which has no input device of its own:
// a client that adds a keyboard to the seat and gives it the evdev key codes that its command line
// lists, as a real keyboard would. It uses what the compositor offers: the virtual-keyboard
// protocol (sway), which carries the keymap given here, so that Shift, dead keys and Compose act
// as on a real keyboard of that layout; or KWin's fake input, where KWin's own layout applies and
// the pointer can be moved and pressed as well.
//
//   wayland-input [--keymap FILE] STEP...
//
// The steps are "key CODE" (down and up), "down CODE", "up CODE", "wait MS", "pace MS" (from then
// on, a wait of that long after each key event; 0, the start, sends the events up to the next wait
// in one batch, as keys that reach a program at once), and on fake input "move X Y" (to that point
// of the output), "press B" and "release B" (button 1, 2 or 3). The compositor gives the window
// the new keyboard only a little after it is plugged in: the first step should be a wait.

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fake-input-client-protocol.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

struct Globals {
    wl_seat* Seat = nullptr;
    zwp_virtual_keyboard_manager_v1* Keyboards = nullptr;
    org_kde_kwin_fake_input* FakeInput = nullptr;
};

void Announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->Seat)
        globals->Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        globals->Keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    else if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        globals->FakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void Removed(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener RegistryListener{Announced, Removed};

std::uint32_t Now()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::uint32_t Number(const std::vector<std::string_view>& args, std::size_t at)
{
    if (at >= args.size()) throw std::invalid_argument("a number is missing at the end of the command line");
    const std::string text(args[at]);
    std::size_t used = 0;
    unsigned long value = 0;
    try {
        value = std::stoul(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || text.empty()) throw std::invalid_argument("\"" + text + "\" is not a number");
    return std::uint32_t(value);
}

std::uint32_t ButtonCode(std::uint32_t button)
{
    switch (button) {
    case 1: return BTN_LEFT;
    case 2: return BTN_MIDDLE;
    case 3: return BTN_RIGHT;
    }
    throw std::invalid_argument("button " + std::to_string(button) + " is none of 1, 2 and 3");
}

// The modifier that a key holds in the keymaps that the X keyboard tools write, whose modifier
// map puts Shift, Lock, Control and Mod1 to Mod5 at the first eight bits.
std::uint32_t ModifierBit(std::uint32_t code)
{
    switch (code) {
    case KEY_LEFTSHIFT:
    case KEY_RIGHTSHIFT: return 1U << 0;
    case KEY_LEFTCTRL:
    case KEY_RIGHTCTRL: return 1U << 2;
    case KEY_LEFTALT: return 1U << 3;
    case KEY_LEFTMETA: return 1U << 6;
    case KEY_RIGHTALT: return 1U << 7;  // AltGr, the third level
    }
    return 0;
}

// The keyboard and pointer of one protocol; each event is sent at once or batched (see Flush).
class Device {
public:
    virtual ~Device() = default;
    virtual void Key(std::uint32_t code, bool down) = 0;
    virtual void Move(std::uint32_t, std::uint32_t)
    {
        throw std::invalid_argument("this compositor's keyboard has no pointer (use wayland_pointer)");
    }
    virtual void Button(std::uint32_t, bool) { Move(0, 0); }
};

class VirtualKeyboard : public Device {
public:
    VirtualKeyboard(const Globals& globals, const std::string& keymap)
        : FKeyboard(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.Keyboards, globals.Seat))
    {
        // The compositor reads the keymap as a string that ends with a null character.
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, keymap.c_str(), keymap.size() + 1) != ssize_t(keymap.size() + 1))
            throw std::runtime_error("cannot hand the keymap over");
        zwp_virtual_keyboard_v1_keymap(FKeyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       std::uint32_t(keymap.size() + 1));
        close(fd);
    }
    ~VirtualKeyboard() override { zwp_virtual_keyboard_v1_destroy(FKeyboard); }
    VirtualKeyboard(const VirtualKeyboard&) = delete;
    VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

    // The compositor does not work out the modifiers from a virtual keyboard's keys: the keyboard
    // tells them after each key, as the keymap's modifier map has them.
    void Key(std::uint32_t code, bool down) override
    {
        zwp_virtual_keyboard_v1_key(FKeyboard, Now(), code,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        const std::uint32_t bit = ModifierBit(code);
        if (!bit) return;
        FHeld[code] = down;
        std::uint32_t depressed = 0;
        for (const auto& [key, held] : FHeld)
            if (held) depressed |= ModifierBit(key);
        zwp_virtual_keyboard_v1_modifiers(FKeyboard, depressed, 0, 0, 0);
    }

private:
    zwp_virtual_keyboard_v1* FKeyboard;
    std::map<std::uint32_t, bool> FHeld;
};

class FakeInput : public Device {
public:
    explicit FakeInput(const Globals& globals) : FInput(globals.FakeInput)
    {
        org_kde_kwin_fake_input_authenticate(FInput, "wayland-input", "input for tests");
    }
    void Key(std::uint32_t code, bool down) override
    {
        org_kde_kwin_fake_input_keyboard_key(FInput, code,
                                             down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    }
    void Move(std::uint32_t x, std::uint32_t y) override
    {
        org_kde_kwin_fake_input_pointer_motion_absolute(FInput, wl_fixed_from_int(int(x)), wl_fixed_from_int(int(y)));
    }
    void Button(std::uint32_t button, bool down) override
    {
        org_kde_kwin_fake_input_button(FInput, ButtonCode(button),
                                       down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    }

private:
    org_kde_kwin_fake_input* FInput;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) throw std::runtime_error("cannot read the keymap " + path);
    return text.str();
}

class Steps {
public:
    Steps(wl_display* display, Device& device) : FDisplay(display), FDevice(device) {}

    void Run(const std::vector<std::string_view>& args, std::size_t at)
    {
        while (at < args.size()) {
            const std::string_view step = args[at];
            if (step == "key") {
                Key(Number(args, at + 1), true);
                Key(Number(args, at + 1), false);
                at += 2;
            } else if (step == "down" || step == "up") {
                Key(Number(args, at + 1), step == "down");
                at += 2;
            } else if (step == "wait") {
                Wait(Number(args, at + 1));
                at += 2;
            } else if (step == "pace") {
                FPace = Number(args, at + 1);
                at += 2;
            } else if (step == "move") {
                FDevice.Move(Number(args, at + 1), Number(args, at + 2));
                Paced();
                at += 3;
            } else if (step == "press" || step == "release") {
                FDevice.Button(Number(args, at + 1), step == "press");
                Paced();
                at += 2;
            } else {
                throw std::invalid_argument("unknown step \"" + std::string(step) +
                                            "\" (key, down, up, wait, pace, move, press or release)");
            }
        }
        Flush();
    }

private:
    void Key(std::uint32_t code, bool down)
    {
        FDevice.Key(code, down);
        Paced();
    }
    void Paced()
    {
        if (FPace) Wait(FPace);
    }
    // What was sent since the last wait reaches the compositor together.
    void Wait(std::uint32_t ms)
    {
        Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    void Flush()
    {
        if (wl_display_roundtrip(FDisplay) < 0) throw std::runtime_error("the compositor closed the connection");
    }

    wl_display* FDisplay;
    Device& FDevice;
    std::uint32_t FPace = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        std::size_t first = 0;
        std::string keymap;
        if (!args.empty() && args[0] == "--keymap") {
            if (args.size() < 2) throw std::invalid_argument("--keymap needs a file");
            keymap = ReadFile(std::string(args[1]));
            first = 2;
        }
        wl_display* display = wl_display_connect(nullptr);
        if (!display) throw std::runtime_error("cannot connect to the Wayland compositor (is WAYLAND_DISPLAY set?)");
        Globals globals;
        wl_registry* registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &RegistryListener, &globals);
        wl_display_roundtrip(display);
        {
            std::unique_ptr<Device> device;
            if (globals.Keyboards && globals.Seat) {
                if (keymap.empty()) throw std::invalid_argument("a virtual keyboard needs --keymap FILE");
                device = std::make_unique<VirtualKeyboard>(globals, keymap);
            } else if (globals.FakeInput) {
                device = std::make_unique<FakeInput>(globals);
            } else {
                throw std::runtime_error("the compositor offers neither virtual keyboards nor fake input");
            }
            Steps(display, *device).Run(args, first);
        }
        wl_display_roundtrip(display);
        wl_display_disconnect(display);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "wayland-input: " << error.what() << "\n";
        return 2;
    }
}
