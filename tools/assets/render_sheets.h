// Pictures for people: a contact sheet of the block catalogue per display
// mode and a picture of every rack in every mode, drawn from the compiled sets.
#pragma once

#include <string>

#include "tools/assets/compile_sources.h"

namespace assets {

// Writes blocks_CGA.png, blocks_EGL.png, blocks_VGA.png and rackN_CGA.png ...
// into the folder.
void RenderSheets(const CompiledAssets& assets, const std::string& outDir);

}  // namespace assets
