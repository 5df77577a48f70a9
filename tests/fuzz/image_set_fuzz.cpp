// Image sets: any file loaded into the programs' arrays (10001 and 9001
// words) in any mode, then every picture number 0..300 drawn with every
// drawing routine, and put from its slot with every action as the game puts
// the ball and its mask, at the corners and edges of the screen.
#include <array>
#include <span>

#include "fuzz/fuzz_support.h"
#include "library/screen/display.h"
#include "library/screen/image_drawing.h"
#include "library/settings/settings.h"
#include "platform/screen/screen.h"

using namespace library;

namespace {

// Spends the first five input bytes on a mode, an array size, a translation switch and one place
// on the screen, and takes everything after them as the image file. The mode is set first because
// it supplies the screen limits used as places, and the set is loaded before anything is drawn
// from it. Nothing drawn is compared with an expected picture; the calls only have to survive.
constexpr std::array<int16_t, 8> Modes = {1, 7, 5, 0, 2, 3, 4, 6};
constexpr std::array<platform::PutAction, 5> Actions = {
    platform::PutAction::Pset, platform::PutAction::Preset, platform::PutAction::And,
    platform::PutAction::Or, platform::PutAction::Xor};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    fuzz::StartFresh();
    uint8_t choice = input.Byte();
    // The low three bits pick the mode and the next two are independent switches: 26 = 16 + 8 + 2
    // gives mode 5, the glyph array and translation.
    int16_t mode = Modes[choice % Modes.size()];
    bool glyphArray = (choice & 8) != 0;
    bool translate = (choice & 16) != 0;
    int16_t x = static_cast<int16_t>(input.Byte() | (input.Byte() << 8));
    int16_t y = static_cast<int16_t>(input.Byte() | (input.Byte() << 8));
    fuzz::WriteInputFile("FUZZ.SET", input.Rest());
    ImageArray set(glyphArray ? GlyphSetWords : BlockSetWords, 0);
    fuzz::Guarded([&] {
        int16_t maxX, maxY, maxColour;
        std::string extension;
        SetGraphicsValues(mode, maxX, maxY, maxColour, extension);
        int16_t skip = 0, count = 0, width = 0, height = 0;
        LoadImageSet("FUZZ.SET", set, skip, count, width, height);
        if (translate) {
            ApplySettingCommand("TRANSLATIONTABLE ON");
            // Entries run from -300 to 1485, so lookups yield negative values and values past 255
            // too.
            for (int c = 0; c < 256; ++c) TranslationTable()[c] = static_cast<int16_t>(c * 7 - 300);
        }
        const std::array<std::array<int16_t, 2>, 5> places = {
            {{0, 0}, {x, y}, {maxX, maxY}, {static_cast<int16_t>(maxX - 3), 0}, {-4, -4}}};
        std::string allCodes;
        for (int c = 0; c < 256; ++c) allCodes.push_back(static_cast<char>(c));
        for (int16_t picture = 0; picture <= 300; ++picture) {
            for (const auto& place : places) {
                DrawImageAt(picture, place[0], place[1], set);
                DrawImageInCell(picture, place[0], place[1], set);
                // Computed in size_t because 300 times a large skip does not fit 16 bits. Picture
                // 2 with a skip of 30 starts at word 60. The check below drops slots that start
                // outside the array, since subspan needs an offset within it.
                const size_t slot = static_cast<size_t>(picture) * static_cast<size_t>(skip);
                if (skip > 0 && slot < set.size())
                    for (platform::PutAction action : Actions)
                        platform::PutPicture(place[0], place[1],
                                             std::span<const int16_t>(set).subspan(slot), action);
            }
        }
        for (const auto& place : places) {
            DrawCellText(allCodes, place[0], place[1], set);
            DrawImageText(allCodes, place[0], place[1], set);
        }
    });
    return 0;
}
