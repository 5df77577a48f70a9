// Stored pictures: decoded from the current mode's layout straight into the
// framebuffer, and rectangles saved back into that layout.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/core_state.h"
#include "platform/platform.h"

namespace platform {

static_assert(std::endian::native == std::endian::little,
              "stored pictures are read as the bytes of little-endian words");

namespace {

struct Layout {
    int width;  // pixels of a row
    int rows;
    int rowBytes;  // bytes of one plane's row
    int planes;
    int bits;  // bits per pixel in a plane
};

// The layout of a picture in the current mode, or false when it is not one.
bool PictureLayout(const ScreenRecord& s, int widthBits, int rows, Layout& out) {
    if (s.mode == 0 || widthBits <= 0 || rows <= 0) return false;
    out.bits = s.bitsPerPlane;
    out.planes = s.planes;
    out.width = widthBits / s.bitsPerPlane;
    out.rows = rows;
    out.rowBytes = (widthBits + 7) / 8;
    return out.width > 0;
}

template <PutAction A>
inline void Combine(uint8_t& d, uint8_t c, uint8_t mask) {
    if constexpr (A == PutAction::Pset) d = c;
    if constexpr (A == PutAction::Preset) d = static_cast<uint8_t>(~c & mask);
    if constexpr (A == PutAction::And) d &= c;
    if constexpr (A == PutAction::Or) d |= c;
    if constexpr (A == PutAction::Xor) d ^= c;
}

// Byte i of Spread[b] is bit (7 - i) of b: the eight pixels of one plane byte,
// leftmost first, ready to be shifted into their plane's bit.
constexpr std::array<uint64_t, 256> MakeSpread() {
    std::array<uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i)
            if (b & (0x80 >> i)) table[b] |= uint64_t{1} << (8 * i);
    return table;
}
constexpr std::array<uint64_t, 256> Spread = MakeSpread();

// Byte i of Spread2[b] is the i-th two-bit pixel of b (i < 4).
constexpr std::array<uint32_t, 256> MakeSpread2() {
    std::array<uint32_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 4; ++i)
            table[b] |= static_cast<uint32_t>((b >> (6 - 2 * i)) & 3) << (8 * i);
    return table;
}
constexpr std::array<uint32_t, 256> Spread2 = MakeSpread2();

// The colours of the pixels of one group (8 pixels, or 4 in the two-bit
// layout) of a row whose planes start at `row`, one byte each, leftmost lowest.
template <int Bits, int Planes>
inline uint64_t Group(const uint8_t* row, int rowBytes, int group) {
    if constexpr (Bits == 2) {
        return Spread2[row[group]];
    } else if constexpr (Planes == 1) {
        return Spread[row[group]];
    } else {
        const uint8_t* b = row + group;
        return Spread[b[0]] | (Spread[b[rowBytes]] << 1) | (Spread[b[2 * rowBytes]] << 2) |
               (Spread[b[3 * rowBytes]] << 3);
    }
}

template <int Bits, int Planes, PutAction A>
void Blit(ScreenRecord& s, const uint8_t* data, const Layout& l, int x, int y) {
    int x0 = std::max(0, -x), x1 = std::min(l.width, s.width - x);
    int y0 = std::max(0, -y), y1 = std::min(l.rows, s.height - y);
    uint8_t mask = static_cast<uint8_t>(s.colours - 1);
    size_t stride = static_cast<size_t>(l.rowBytes) * Planes;
    for (int r = y0; r < y1; ++r) {
        const uint8_t* row = data + stride * r;
        // The first visible pixel: a pointer left of the screen would leave the framebuffer.
        uint8_t* out = &s.pixels[static_cast<size_t>(y + r) * s.width + (x + x0)];
        if constexpr (Bits == 8) {
            for (int i = x0; i < x1; ++i) Combine<A>(out[i - x0], row[i], mask);
        } else {
            constexpr int PerGroup = Bits == 2 ? 4 : 8;
            int i = x0;
            while (i < x1) {
                int group = i / PerGroup;
                uint64_t colours =
                    Group<Bits, Planes>(row, l.rowBytes, group) >> (8 * (i % PerGroup));
                int end = std::min(x1, (group + 1) * PerGroup);
                for (; i < end; ++i, colours >>= 8)
                    Combine<A>(out[i - x0], static_cast<uint8_t>(colours), mask);
            }
        }
    }
}

template <int Bits, int Planes>
void BlitWith(ScreenRecord& s, const uint8_t* data, const Layout& l, int x, int y, PutAction a) {
    switch (a) {
        case PutAction::Pset:
            return Blit<Bits, Planes, PutAction::Pset>(s, data, l, x, y);
        case PutAction::Preset:
            return Blit<Bits, Planes, PutAction::Preset>(s, data, l, x, y);
        case PutAction::And:
            return Blit<Bits, Planes, PutAction::And>(s, data, l, x, y);
        case PutAction::Or:
            return Blit<Bits, Planes, PutAction::Or>(s, data, l, x, y);
        case PutAction::Xor:
            return Blit<Bits, Planes, PutAction::Xor>(s, data, l, x, y);
    }
}

}  // namespace

void PutPicture(int x, int y, std::span<const int16_t> picture, PutAction action) {
    ScreenRecord& s = ScreenState();
    if (picture.size() < 2) return;
    Layout l;
    if (!PictureLayout(s, picture[0], picture[1], l)) return;
    size_t need = static_cast<size_t>(l.rowBytes) * l.planes * static_cast<size_t>(l.rows);
    if (need > (picture.size() - 2) * 2) return;
    if (x >= s.width || y >= s.height || x + l.width <= 0 || y + l.rows <= 0) return;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(picture.data() + 2);
    if (l.bits == 8) return BlitWith<8, 1>(s, data, l, x, y, action);
    if (l.bits == 2) return BlitWith<2, 1>(s, data, l, x, y, action);
    if (l.planes == 1) return BlitWith<1, 1>(s, data, l, x, y, action);
    return BlitWith<1, 4>(s, data, l, x, y, action);
}

bool SaveRect(int x1, int y1, int x2, int y2, std::span<int16_t> buffer) {
    const ScreenRecord& s = ScreenState();
    if (s.mode == 0) return false;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    long width = static_cast<long>(x2) - x1 + 1, rows = static_cast<long>(y2) - y1 + 1;
    long widthBits = width * s.bitsPerPlane;
    if (widthBits > 32767 || rows > 32767) return false;
    long rowBytes = (widthBits + 7) / 8;
    size_t bytes = static_cast<size_t>(rowBytes * s.planes * rows);
    if (buffer.size() < 2 + (bytes + 1) / 2) return false;
    buffer[0] = static_cast<int16_t>(widthBits);
    buffer[1] = static_cast<int16_t>(rows);
    uint8_t* data = reinterpret_cast<uint8_t*>(buffer.data() + 2);
    std::memset(data, 0, ((bytes + 1) / 2) * 2);
    for (long r = 0; r < rows; ++r) {
        uint8_t* row = data + static_cast<size_t>(r * rowBytes * s.planes);
        for (long i = 0; i < width; ++i) {
            int c = GetPixel(static_cast<int>(x1 + i), static_cast<int>(y1 + r));
            if (s.bitsPerPlane == 8) {
                row[i] = static_cast<uint8_t>(c);
            } else if (s.bitsPerPlane == 2) {
                row[i >> 2] |= static_cast<uint8_t>(c << (6 - 2 * (i & 3)));
            } else {
                for (int p = 0; p < s.planes; ++p)
                    if (c & (1 << p))
                        row[p * rowBytes + (i >> 3)] |= static_cast<uint8_t>(0x80 >> (i & 7));
            }
        }
    }
    return true;
}

}  // namespace platform
