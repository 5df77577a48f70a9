// The editor program: start-up steps, the help screen and the main key loop.
#pragma once

void RunEditor();
