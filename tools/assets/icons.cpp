#include "tools/assets/icons.h"

#include <filesystem>
#include <span>
#include <vector>

#include "tools/assets/image_files.h"
#include "tools/assets/png_file.h"
#include "tools/assets/source_text.h"

namespace assets {

namespace {

// Where one block picture goes in a scene, its top left corner on the grid;
// pictures may run past the grid's edge and are cut there.
struct Placed {
    int block;
    int x, y;
};

struct Scene {
    const char* program;
    int background;    // a block tiled under everything, or 0 for black
    int tileX, tileY;  // where one of the tiles begins
    std::vector<Placed> blocks;
    bool ball = false;  // the ball drawn over everything, as the game draws it
    int ballX = 0, ballY = 0;
};

// The game: the ball resting on a pad, the checkpoint the player aims for.
// The editor: four kinds of block set out apart, as a level maker picks them.
const std::array<Scene, 2> Scenes = {{
    {"tumbix", 13, 1, 4, {{PadLeft, 1, 4}, {PadRight, 8, 4}}, true, 4, 4},
    {"tileforg", 0, 0, 0, {{2, 0, 0}, {10, 9, 0}, {8, 0, 9}, {96, 9, 9}}, true, 9, 9},
}};

using Grid = std::array<uint8_t, IconGrid * IconGrid>;  // VGA colour numbers

void Put(Grid& grid, const std::vector<uint8_t>& colours, int x, int y, const uint8_t* mask) {
    for (int dy = 0; dy < BlockSize; ++dy)
        for (int dx = 0; dx < BlockSize; ++dx) {
            const int gx = x + dx, gy = y + dy;
            if (gx < 0 || gy < 0 || gx >= IconGrid || gy >= IconGrid) continue;
            const size_t at = static_cast<size_t>(dy * BlockSize + dx);
            if (mask && mask[at] != 0) continue;
            grid[static_cast<size_t>(gy * IconGrid + gx)] = colours[at];
        }
}

std::vector<uint8_t> Picture(const CompiledAssets& a, int block) {
    const Block& b = a.catalogue.blocks[static_cast<size_t>(block)];
    if (!b.picture) Fail(a.catalogue.folder, 0, "an icon needs block " + std::to_string(block));
    return ColourNumbers(*b.picture, a.colours, Mode::Vga);
}

Grid DrawScene(const CompiledAssets& a, const Scene& scene) {
    Grid grid{};
    if (scene.background != 0) {
        const std::vector<uint8_t> tile = Picture(a, scene.background);
        for (int y = scene.tileY % BlockSize - BlockSize; y < IconGrid; y += BlockSize)
            for (int x = scene.tileX % BlockSize - BlockSize; x < IconGrid; x += BlockSize)
                Put(grid, tile, x, y, nullptr);
    }
    for (const Placed& p : scene.blocks) Put(grid, Picture(a, p.block), p.x, p.y, nullptr);
    if (scene.ball) {
        // Under the mask's cleared pixels the ball's colours replace the scene.
        const std::vector<uint8_t> mask = Picture(a, BallMask);
        Put(grid, Picture(a, Ball), scene.ballX, scene.ballY, mask.data());
    }
    return grid;
}

// The scene enlarged by a whole number to size x size.
RgbImage IconImage(const CompiledAssets& assets, const Scene& scene, int size) {
    const auto screen = ScreenColours(Mode::Vga, assets.palette);
    const Grid grid = DrawScene(assets, scene);
    const int scale = size / IconGrid;
    const uint8_t black[3] = {0, 0, 0};
    RgbImage image = MakeRgbImage(size, size, black);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.Set(x, y,
                      screen[grid[static_cast<size_t>(y / scale * IconGrid + x / scale)]].data());
    return image;
}

}  // namespace

void WriteIcons(const CompiledAssets& assets, const std::string& outDir) {
    for (const Scene& scene : Scenes) {
        for (int size : IconSizes) {
            const std::string folder =
                outDir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            WritePng(folder + "/" + scene.program + ".png", IconImage(assets, scene, size));
        }
    }
}

void WriteWindowIconSource(const CompiledAssets& assets, const std::string& program,
                           const std::string& outFile) {
    const Scene* scene = nullptr;
    for (const Scene& s : Scenes)
        if (program == s.program) scene = &s;
    if (!scene) Fail(outFile, 0, "no icon is drawn for a program named " + program);
    const RgbImage image = IconImage(assets, *scene, WindowIconSize);
    std::string text = "// The window icon of " + program +
                       ", drawn by the asset compiler from the block pictures.\n"
                       "#include \"platform/sdl/window_icon.h\"\n\nnamespace {\n\n"
                       "const unsigned char Pixels[] = {";
    for (size_t i = 0; i < image.rgb.size(); ++i) {
        text += i % 24 == 0 ? "\n    " : " ";
        text += std::to_string(image.rgb[i]);
        text += ',';
    }
    text += "\n};\n[[maybe_unused]] const bool Offered = platform::sdl::OfferWindowIcon({";
    text += std::to_string(WindowIconSize);
    text += ", Pixels});\n\n}  // namespace\n";
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(outFile).parent_path(), error);
    WriteBytes(outFile, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace assets
