// The editor program: its start-up steps, then the main key loop until the
// user leaves.
#pragma once

void RunEditor();
