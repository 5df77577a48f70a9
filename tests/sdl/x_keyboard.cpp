/*
 * Sends synthetic key presses and pointer motion to an X display through the XTest extension,
 * whose library is loaded at run time. The constructor tolerates a missing library or display, so
 * Ready must return true before other methods are called. FocusWindow then directs the keyboard to
 * a window, and Down, Up and the taps go to whichever window holds the focus.
 */
#include "sdl/x_keyboard.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <chrono>
#include <thread>

namespace x_session {

namespace {

using FakeKey = int (*)(Display*, unsigned int, int, unsigned long);
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);

void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Depth-first search, testing a window before its children; 0 means no exact title match, or a
// failed query, in this subtree.
Window Find(Display* display, Window from, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, from, &name) && name) {
        const bool found = title == name;
        XFree(name);
        if (found) return from;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, from, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) found = Find(display, children[i], title);
    if (children) XFree(children);
    return found;
}

}  // namespace

struct XKeyboard::Parts {
    void* library = nullptr;
    FakeKey fakeKey = nullptr;
    FakeMotion fakeMotion = nullptr;
    Display* display = nullptr;

    void Send(const char* key, bool press) {
        fakeKey(display, XKeysymToKeycode(display, XStringToKeysym(key)), press ? True : False, 0);
        // Without the flush the event could sit in Xlib's buffer through the pauses that time a
        // tap.
        XFlush(display);
    }
};

XKeyboard::XKeyboard(const std::string& display) : parts_(new Parts) {
    parts_->library = dlopen("libXtst.so.6", RTLD_NOW);
    if (parts_->library) {
        parts_->fakeKey = reinterpret_cast<FakeKey>(dlsym(parts_->library, "XTestFakeKeyEvent"));
        parts_->fakeMotion =
            reinterpret_cast<FakeMotion>(dlsym(parts_->library, "XTestFakeMotionEvent"));
    }
    parts_->display = XOpenDisplay(display.c_str());
}

XKeyboard::~XKeyboard() {
    // The display closes first because libXtst hooks into its closing; unloading the library
    // earlier would leave Xlib calling unmapped code.
    if (parts_->display) XCloseDisplay(parts_->display);
    if (parts_->library) dlclose(parts_->library);
    delete parts_;
}

bool XKeyboard::Ready() const {
    return parts_->display && parts_->fakeKey && parts_->fakeMotion;
}

bool XKeyboard::FocusWindow(const std::string& title, double seconds) {
    Display* display = parts_->display;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        const Window window = Find(display, DefaultRootWindow(display), title);
        XWindowAttributes attributes{};
        // Focusing a window that is not viewable is an X error, which by default ends the process.
        if (window != 0 && XGetWindowAttributes(display, window, &attributes) &&
            attributes.map_state == IsViewable) {
            parts_->fakeMotion(display, -1, attributes.x + 20, attributes.y + 20, 0);
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            // Waits until the server has handled the motion and focus requests, before any key
            // follows.
            XSync(display, False);
            return true;
        }
        Pause(0.05);
    }
    return false;
}

void XKeyboard::Down(const char* key) {
    parts_->Send(key, true);
}

void XKeyboard::Up(const char* key) {
    parts_->Send(key, false);
}

void XKeyboard::Tap(const char* key) {
    Down(key);
    Pause(0.03);
    Up(key);
    Pause(0.12);
}

// Shift stays down through Tap's closing pause, so it is released 0.12 s after the key.
void XKeyboard::TapShifted(const char* key) {
    Down("Shift_L");
    Tap(key);
    Up("Shift_L");
    Pause(0.1);
}

}  // namespace x_session
