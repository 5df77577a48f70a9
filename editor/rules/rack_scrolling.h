// Rotating the rack's contents by one column or row. Only columns 0..43 and
// rows 0..26 take part; what leaves one edge comes back at the other.
#pragma once

namespace editor {

void ScrollLeft();
void ScrollRight();
void ScrollUp();
void ScrollDown();

}  // namespace editor
