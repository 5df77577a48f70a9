/*
 * Fills RGB pictures with a background colour and passes them to the platform's PNG writer,
 * turning a non-empty answer into a fault of the path.
 */
#include "tools/assets/png_file.h"

#include "platform/screen/png_writer.h"
#include "tools/assets/source_text.h"

namespace assets {

RgbImage MakeRgbImage(int width, int height, const uint8_t* background) {
    RgbImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 3))};
    // i % 3 cycles through red, green and blue, so background must point to three bytes.
    for (size_t i = 0; i < image.rgb.size(); ++i) image.rgb[i] = background[i % 3];
    return image;
}

void WritePng(const std::string& path, const RgbImage& image) {
    const std::string failure =
        platform::WritePng(path, {image.width, image.height, image.rgb.data(), {}});
    if (!failure.empty()) Fail(path, 0, "cannot write the picture (" + failure + ")");
}

}  // namespace assets
