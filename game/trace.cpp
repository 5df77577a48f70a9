/*
 * Turns the current state of the run and one key into a line of text and hands it to the platform.
 * TraceTick gets the line from TraceText, which reads GameState() and has KeyName spell the key.
 * The state is only read here, so a line shows the values held at the moment of the call.
 */
#include "game/trace.h"

#include <array>
#include <cstdio>

#include "game/game_state.h"
#include "library/settings/settings.h"
#include "platform/platform.h"

namespace {
struct NamedKey {
    const std::string* key;
    const char* name;
};

const std::string KeyEnter{"\r"}, KeySpace{" "};

// Holds addresses rather than copies, so the table does not depend on the key strings being built
// before it.
const std::array<NamedKey, 28> NamedKeys{{
    {&KeyUp, "Up"},
    {&KeyDown, "Down"},
    {&KeyLeft, "Left"},
    {&KeyRight, "Right"},
    {&KeyHome, "Home"},
    {&KeyEnd, "End"},
    {&KeyPgUp, "PgUp"},
    {&KeyPgDn, "PgDn"},
    {&KeyIns, "Ins"},
    {&KeyDel, "Del"},
    {&KeyEsc, "Esc"},
    {&KeyEnter, "Enter"},
    {&KeyBackspace, "Backspace"},
    {&KeyTab, "Tab"},
    {&KeyShiftTab, "ShiftTab"},
    {&KeySpace, "Space"},
    {&KeyF1, "F1"},
    {&KeyF2, "F2"},
    {&KeyF3, "F3"},
    {&KeyF4, "F4"},
    {&KeyF5, "F5"},
    {&KeyF6, "F6"},
    {&KeyF7, "F7"},
    {&KeyF8, "F8"},
    {&KeyF9, "F9"},
    {&KeyF10, "F10"},
    {&KeyF11, "F11"},
    {&KeyF12, "F12"},
}};
}  // namespace

std::string KeyName(const std::string& key) {
    if (key.empty()) return "-";
    // The table is searched before the control range: Enter is byte 13 and would otherwise come
    // out as Ctrl+M.
    for (const NamedKey& named : NamedKeys) {
        if (*named.key == key) return named.name;
    }
    // Past this test the key has at least two bytes, so key[1] exists.
    if (key.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(key[0]);
        if (c >= 1 && c <= 26) return std::string("Ctrl+") + static_cast<char>('A' + c - 1);
        return key;
    }
    // An extended key no script line can name: its scan code.
    return "Scan" + std::to_string(static_cast<unsigned char>(key[1]));
}

std::string TraceText(const std::string& key) {
    const auto& g = GameState();
    std::array<char, 256> line{};
    // Nine significant digits tell any two different floats apart. A line over 255 characters is
    // cut, not overrun.
    std::snprintf(line.data(), line.size(), "%u %d %s %.9g %.9g %.9g %.9g %d %.9g %d %d",
                  static_cast<unsigned>(g.TickCount), g.RackNumber, KeyName(key).c_str(),
                  static_cast<double>(g.x), static_cast<double>(g.y), static_cast<double>(g.vx),
                  static_cast<double>(g.vy), g.GroundCode, static_cast<double>(g.TimeLeft),
                  static_cast<int>(g.Score), g.Lives);
    return line.data();
}

void TraceTick(const std::string& key) {
    platform::TraceLine(TraceText(key));
}
