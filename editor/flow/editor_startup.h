// The editor program: its start-up steps, then the main key loop until the
// user leaves.
#pragma once

namespace editor {

void RunEditor();

}  // namespace editor
