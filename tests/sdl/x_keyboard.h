// Key presses as a virtual X server's own keyboard makes them, through its
// test extension, for tests that play the programs in their window by hand.
#pragma once

#include <string>

namespace x_session {

class XKeyboard {
   public:
    // The extension's library is loaded at run time, so only its runtime
    // part need be installed.
    explicit XKeyboard(const std::string& display);
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    bool Ready() const;
    // Waits for the window with this title and gives it the keyboard.
    bool FocusWindow(const std::string& title, double seconds);

    // Keys by their X names ("Return", "a", "Down", "Shift_L").
    void Down(const char* key);
    void Up(const char* key);
    void Tap(const char* key);
    void TapShifted(const char* key);

   private:
    struct Parts;
    Parts* parts_;
};

}  // namespace x_session
