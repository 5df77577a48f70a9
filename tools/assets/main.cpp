// tumbix_assets: compiles the sources of data/ into the runtime files, or
// renders contact sheets and rack pictures from them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assets/compile_sources.h"
#include "tools/assets/icons.h"
#include "tools/assets/render_sheets.h"
#include "tools/assets/source_text.h"

namespace {
// Returns 2 so that a caller can tell a wrong command line from a fault in the sources, which ends
// with 1.
int Usage() {
    std::fprintf(
        stderr,
        "usage: tumbix_assets build DATA_DIR OUT_DIR    compile the runtime files\n"
        "       tumbix_assets render DATA_DIR OUT_DIR   contact sheets and rack PNGs\n"
        "       tumbix_assets icons DATA_DIR OUT_DIR    the programs' desktop icons\n"
        "       tumbix_assets window-icon DATA_DIR OUT_FILE PROGRAM\n"
        "                                               a program's built-in window icon\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    std::string command = argv[1], dataDir = argv[2], outDir = argv[3];
    const bool windowIcon = command == "window-icon";
    // window-icon needs PROGRAM as a further argument; the other commands accept exactly three
    // words after the program name.
    if (argc != (windowIcon ? 5 : 4)) return Usage();
    if (command != "build" && command != "render" && command != "icons" && !windowIcon)
        return Usage();
    try {
        // Every command compiles first, so a fault in the sources stops the run before the output
        // folder is created below.
        assets::CompiledAssets compiled = assets::CompileSources(dataDir);
        std::error_code error;
        // Here outDir is the path of a file, so this must return before create_directories would
        // make a folder of that name.
        if (windowIcon) {
            assets::WriteWindowIconSource(compiled, argv[4], outDir);
            return 0;
        }
        // The error_code form does not throw filesystem_error, which the catch below would not
        // take.
        std::filesystem::create_directories(outDir, error);
        if (command == "build")
            assets::WriteRuntimeFiles(compiled, outDir);
        else if (command == "icons")
            assets::WriteIcons(compiled, outDir);
        else
            assets::RenderSheets(compiled, outDir);
    } catch (const assets::SourceError& fault) {
        std::fprintf(stderr, "%s\n", fault.what());
        return 1;
    }
    return 0;
}
