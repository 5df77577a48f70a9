// Test-play: the grid as it stands played by the game's rules, with its
// pictures and sound, in the editor's window, until the exit, a lost ball,
// the time running out or Esc; the editor then comes back as it was and
// nothing is written.
#pragma once

namespace editor {

void TestPlay();

}  // namespace editor
