// A number asked for over a picture that must stay as it is (the playfield).
#pragma once

#include <cstdint>
#include <string>

namespace library {

// Line input into a whole number, wiping every reply when Enter ends it: pixels
// and text cells are put back as they were; a reply that is not a number from
// `lowest` to `highest` shows "Redo from start" on the prompt's row and is
// asked for again on the row below, so however many replies are refused
// nothing piles up and the screen does not scroll (a reply too long for the
// rows below the prompt is wiped all the same).
int16_t InputNumberOverScreen(const std::string& prompt, int16_t lowest, int16_t highest);
// InputNumberOverScreen for any 16-bit number, giving up when a close is asked
// for while it waits (with CloseAction::Report): false, and `value` is left as
// it was. The screen is put back as it was in either case.
bool InputNumberUnlessClosed(const std::string& prompt, int16_t& value);

}  // namespace library
