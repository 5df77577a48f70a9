// Stored pictures: decoded from the current mode's layout straight into the
// framebuffer, and rectangles saved back into that layout.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/core_state.h"
#include "platform/screen/screen.h"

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
    // A shift rather than a division: this runs for every picture put.
    out.width = s.bitsPerPlane == 8   ? widthBits >> 3
                : s.bitsPerPlane == 2 ? widthBits >> 1
                                      : widthBits;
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

// Eight bytes as one word, in memory order (the leftmost pixel lowest).
inline uint64_t Load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline void Store8(uint8_t* p, uint64_t v) {
    std::memcpy(p, &v, 8);
}

template <PutAction A>
inline uint64_t Combine8(uint64_t d, uint64_t c, uint64_t mask) {
    if constexpr (A == PutAction::Pset) return c;
    if constexpr (A == PutAction::Preset) return ~c & mask;
    if constexpr (A == PutAction::And) return d & c;
    if constexpr (A == PutAction::Or) return d | c;
    if constexpr (A == PutAction::Xor) return d ^ c;
}

// The colours of the eight pixels from pixel i of a row (fewer past its end:
// the bytes beyond are left for the caller to mask). `row` is at byte `at` of
// data that holds `bytes` bytes, so nothing is read past the caller's array.
template <int Bits, int Planes>
inline uint64_t EightPixels(const uint8_t* row, const Layout& l, int i, size_t at, size_t bytes) {
    if constexpr (Bits == 8) {
        const size_t from = at + static_cast<size_t>(i);
        if (from + 8 <= bytes) return Load8(row + i);
        uint64_t v = 0;
        std::memcpy(&v, row + i, bytes - from < 8 ? bytes - from : 8);
        return v;
    } else if constexpr (Bits == 2) {
        const int group = i / 4;
        uint64_t v = Spread2[row[group]];
        if (i + 4 < l.width) v |= static_cast<uint64_t>(Spread2[row[group + 1]]) << 32;
        return v;
    } else {
        return Group<Bits, Planes>(row, l.rowBytes, i / 8);
    }
}

// Puts up to eight pixels at `out`: all eight as one word, fewer as a word
// that keeps the bytes beyond them when the framebuffer holds that word.
template <PutAction A>
inline void PutStep(uint8_t* out, uint64_t c, uint64_t mask, int n, bool wordFits) {
    if (n >= 8) {
        Store8(out, Combine8<A>(A == PutAction::Pset ? 0 : Load8(out), c, mask));
    } else if (wordFits) {
        const uint64_t keep = ~uint64_t{0} << (8 * n);
        const uint64_t d = Load8(out);
        Store8(out, (d & keep) | (Combine8<A>(d, c, mask) & ~keep));
    } else {
        for (int k = 0; k < n; ++k, c >>= 8)
            Combine<A>(out[k], static_cast<uint8_t>(c), static_cast<uint8_t>(mask));
    }
}

// A block picture (up to eight pixels a row) wholly on the screen, each of
// whose rows can be read as one word and put as one framebuffer word: the
// playfield's blocks, the ball and the glyphs. Only the loop over its rows,
// with what it needs in registers, so that a put costs little more than them.
template <int Bits, int Planes, PutAction A>
void PutBlockRows(uint8_t* out, const uint8_t* row, size_t stride, int rows, int width) {
    const ScreenRecord& s = ScreenState();
    const size_t screenWidth = static_cast<size_t>(s.width);
    const uint64_t mask = 0x0101010101010101ull * static_cast<uint8_t>(s.colours - 1);
    // The framebuffer bytes beyond the row's pixels stay as they are.
    const uint64_t keep = width == 8 ? 0 : ~uint64_t{0} << (8 * width);
    for (int r = 0; r < rows; ++r, out += screenWidth, row += stride) {
        uint64_t c;
        if constexpr (Bits == 8) {
            c = Load8(row);
        } else if constexpr (Bits == 2) {
            c = Spread2[row[0]];
            if (width > 4) c |= static_cast<uint64_t>(Spread2[row[1]]) << 32;
        } else {
            c = Group<Bits, Planes>(row, static_cast<int>(stride / Planes), 0);
        }
        const uint64_t d = Load8(out);
        Store8(out, (d & keep) | (Combine8<A>(d, c, mask) & ~keep));
    }
}

using BlockRoutine = void (*)(uint8_t*, const uint8_t*, size_t, int, int);

template <int Bits, int Planes>
constexpr std::array<BlockRoutine, 5> BlockRoutinesFor = {
    PutBlockRows<Bits, Planes, PutAction::Pset>, PutBlockRows<Bits, Planes, PutAction::Preset>,
    PutBlockRows<Bits, Planes, PutAction::And>, PutBlockRows<Bits, Planes, PutAction::Or>,
    PutBlockRows<Bits, Planes, PutAction::Xor>};

// By layout (8-bit, 2-bit, one plane, four planes), then by action in the
// order of PutAction.
static_assert(static_cast<int>(PutAction::Pset) == 0 && static_cast<int>(PutAction::Preset) == 1 &&
              static_cast<int>(PutAction::And) == 2 && static_cast<int>(PutAction::Or) == 3 &&
              static_cast<int>(PutAction::Xor) == 4);
constexpr std::array<std::array<BlockRoutine, 5>, 4> BlockRoutines = {
    BlockRoutinesFor<8, 1>, BlockRoutinesFor<2, 1>, BlockRoutinesFor<1, 1>, BlockRoutinesFor<1, 4>};

// Where a block picture goes when it is one, wholly on the screen, with
// every row's word in reach of the data and the framebuffer (the last row's
// reach furthest); `out` is null otherwise. One for each layout, so that the
// layout's sizes are constants.
struct BlockPlace {
    uint8_t* out = nullptr;  // the top row's first pixel
    const uint8_t* row = nullptr;
    size_t stride = 0;
    int rows = 0;
    int width = 0;
};

template <int Bits, int Planes>
inline BlockPlace PlaceBlock(ScreenRecord& s, int x, int y, std::span<const int16_t> picture) {
    const int widthBits = picture[0];
    const int rows = picture[1];
    const int width = Bits == 8 ? widthBits >> 3 : Bits == 2 ? widthBits >> 1 : widthBits;
    if (width <= 0 || width > 8 || rows <= 0 || x < 0 || y < 0 || x > s.width - width ||
        y > s.height - rows)
        return {};
    const size_t stride = static_cast<size_t>((widthBits + 7) >> 3) * Planes;
    const size_t lastRow = static_cast<size_t>(rows - 1);
    const size_t reach = Bits == 8 && stride < 8 ? 8 : stride;
    if (stride * lastRow + reach > (picture.size() - 2) * 2) return {};
    const size_t screenWidth = static_cast<size_t>(s.width);
    const size_t start = static_cast<size_t>(y) * screenWidth + static_cast<size_t>(x);
    if (start + screenWidth * lastRow + 8 > s.pixels.size()) return {};
    return {s.pixels.data() + start, reinterpret_cast<const uint8_t*>(picture.data() + 2), stride,
            rows, width};
}

// Puts a block picture by its rows alone; false, having drawn nothing, when
// it is none. What it draws is what the general put would.
template <int Bits, int Planes>
inline bool PutBlockIn(ScreenRecord& s, int x, int y, std::span<const int16_t> picture,
                       size_t actionIndex, size_t layout) {
    const BlockPlace b = PlaceBlock<Bits, Planes>(s, x, y, picture);
    if (!b.out) return false;
    BlockRoutines[layout][actionIndex](b.out, b.row, b.stride, b.rows, b.width);
    return true;
}

inline bool PutAsBlock(ScreenRecord& s, int x, int y, std::span<const int16_t> picture,
                       PutAction action) {
    const size_t actionIndex = static_cast<size_t>(action);
    if (picture.size() < 2 || s.mode == 0 || actionIndex >= 5) return false;
    if (s.bitsPerPlane == 8) return PutBlockIn<8, 1>(s, x, y, picture, actionIndex, 0);
    if (s.bitsPerPlane == 2) return PutBlockIn<2, 1>(s, x, y, picture, actionIndex, 1);
    if (s.planes == 1) return PutBlockIn<1, 1>(s, x, y, picture, actionIndex, 2);
    return PutBlockIn<1, 4>(s, x, y, picture, actionIndex, 3);
}

// A picture wholly on the screen: eight pixels a step, the framebuffer
// written a word at a time. The layout is copied into locals, which the
// framebuffer's stores cannot alias.
template <int Bits, int Planes, PutAction A>
void BlitInside(ScreenRecord& s, const uint8_t* data, size_t bytes, const Layout& layout, int x,
                int y) {
    const Layout l = layout;
    const uint64_t mask = 0x0101010101010101ull * static_cast<uint8_t>(s.colours - 1);
    const size_t stride = static_cast<size_t>(l.rowBytes) * Planes;
    const size_t screenWidth = static_cast<size_t>(s.width);
    uint8_t* frame = s.pixels.data();
    const size_t frameBytes = s.pixels.size();
    size_t start = static_cast<size_t>(y) * screenWidth + static_cast<size_t>(x);
    if (l.width <= 8) {
        // A block picture near the framebuffer's end: one step a row.
        for (int r = 0; r < l.rows; ++r, start += screenWidth) {
            const size_t at = stride * static_cast<size_t>(r);
            const uint64_t c = EightPixels<Bits, Planes>(data + at, l, 0, at, bytes);
            PutStep<A>(frame + start, c, mask, l.width, start + 8 <= frameBytes);
        }
        return;
    }
    for (int r = 0; r < l.rows; ++r, start += screenWidth) {
        const size_t at = stride * static_cast<size_t>(r);
        for (int i = 0; i < l.width; i += 8) {
            const uint64_t c = EightPixels<Bits, Planes>(data + at, l, i, at, bytes);
            const size_t to = start + static_cast<size_t>(i);
            PutStep<A>(frame + to, c, mask, l.width - i, to + 8 <= frameBytes);
        }
    }
}

template <int Bits, int Planes, PutAction A>
void Blit(ScreenRecord& s, const uint8_t* data, size_t bytes, const Layout& l, int x, int y) {
    if (x >= 0 && y >= 0 && x + l.width <= s.width && y + l.rows <= s.height)
        return BlitInside<Bits, Planes, A>(s, data, bytes, l, x, y);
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
void BlitWith(ScreenRecord& s, const uint8_t* data, size_t bytes, const Layout& l, int x, int y,
              PutAction a) {
    switch (a) {
        case PutAction::Pset:
            return Blit<Bits, Planes, PutAction::Pset>(s, data, bytes, l, x, y);
        case PutAction::Preset:
            return Blit<Bits, Planes, PutAction::Preset>(s, data, bytes, l, x, y);
        case PutAction::And:
            return Blit<Bits, Planes, PutAction::And>(s, data, bytes, l, x, y);
        case PutAction::Or:
            return Blit<Bits, Planes, PutAction::Or>(s, data, bytes, l, x, y);
        case PutAction::Xor:
            return Blit<Bits, Planes, PutAction::Xor>(s, data, bytes, l, x, y);
    }
}

// A rectangle wholly on the screen, read straight from the framebuffer.
void SaveInside(const ScreenRecord& s, long x1, long y1, long width, long rows, long rowBytes,
                uint8_t* data) {
    const size_t stride = static_cast<size_t>(rowBytes) * static_cast<size_t>(s.planes);
    for (long r = 0; r < rows; ++r) {
        uint8_t* row = data + stride * static_cast<size_t>(r);
        const uint8_t* in = s.pixels.data() +
                            static_cast<size_t>(y1 + r) * static_cast<size_t>(s.width) +
                            static_cast<size_t>(x1);
        if (s.bitsPerPlane == 8) {
            std::memcpy(row, in, static_cast<size_t>(width));
        } else if (s.bitsPerPlane == 2) {
            for (long i = 0; i < width; ++i)
                row[i >> 2] |= static_cast<uint8_t>(in[i] << (6 - 2 * (i & 3)));
        } else {
            for (long i = 0; i < width; ++i) {
                const int c = in[i];
                for (int p = 0; p < s.planes; ++p)
                    if (c & (1 << p))
                        row[p * rowBytes + (i >> 3)] |= static_cast<uint8_t>(0x80 >> (i & 7));
            }
        }
    }
}

// The same in the 256-colour layout, where the rows are the framebuffer's
// bytes: a row of up to eight pixels is one word, the bytes beyond the row
// zeroed (the next row covers them, or they are the data's last pad byte),
// so the rows fill the `padded` bytes whole and nothing needs clearing first.
void SaveInsideEightBit(const ScreenRecord& s, long x1, long y1, long width, long rows,
                        uint8_t* data, size_t padded) {
    const size_t screenWidth = static_cast<size_t>(s.width);
    const uint8_t* in =
        s.pixels.data() + static_cast<size_t>(y1) * screenWidth + static_cast<size_t>(x1);
    const uint8_t* frameEnd = s.pixels.data() + s.pixels.size();
    const size_t w = static_cast<size_t>(width);
    const uint64_t low = w >= 8 ? ~uint64_t{0} : ~(~uint64_t{0} << (8 * w));
    size_t at = 0;
    for (long r = 0; r < rows; ++r, in += screenWidth, at += w) {
        if (w <= 8 && at + 8 <= padded && in + 8 <= frameEnd)
            Store8(data + at, Load8(in) & low);
        else
            std::memcpy(data + at, in, w);
    }
    if (at < padded) data[at] = 0;
}

// Every picture that is not put as a block.
[[gnu::noinline]] void PutGeneralPicture(int x, int y, std::span<const int16_t> picture,
                                         PutAction action) {
    ScreenRecord& s = ScreenState();
    if (picture.size() < 2) return;
    Layout l;
    if (!PictureLayout(s, picture[0], picture[1], l)) return;
    size_t need = static_cast<size_t>(l.rowBytes) * l.planes * static_cast<size_t>(l.rows);
    const size_t bytes = (picture.size() - 2) * 2;
    if (need > bytes) return;
    if (x >= s.width || y >= s.height || x + l.width <= 0 || y + l.rows <= 0) return;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(picture.data() + 2);
    if (l.bits == 8) return BlitWith<8, 1>(s, data, bytes, l, x, y, action);
    if (l.bits == 2) return BlitWith<2, 1>(s, data, bytes, l, x, y, action);
    if (l.planes == 1) return BlitWith<1, 1>(s, data, bytes, l, x, y, action);
    return BlitWith<1, 4>(s, data, bytes, l, x, y, action);
}

}  // namespace

void PutPicture(int x, int y, std::span<const int16_t> picture, PutAction action) {
    if (!PutAsBlock(ScreenState(), x, y, picture, action)) PutGeneralPicture(x, y, picture, action);
}

namespace {

// The byte of bit p of each of the eight bytes of v, the first byte's bit
// leftmost (highest): a row of eight pixels as one plane stores it.
inline uint8_t PlaneByte(uint64_t v, int p) {
    return static_cast<uint8_t>((((v >> p) & 0x0101010101010101ull) * 0x8040201008040201ull) >> 56);
}

// Four pixels (the bytes of v from the `first`) as the 2-bit layout stores
// them, leftmost highest; each shifted colour is cut to its byte, as the
// general save does.
inline uint8_t TwoBitByte(uint64_t v, int first) {
    const auto pixel = [v, first](int i) { return static_cast<uint8_t>(v >> (8 * (first + i))); };
    return static_cast<uint8_t>(pixel(0) << 6 | pixel(1) << 4 | pixel(2) << 2 | pixel(3));
}

// A rectangle of up to eight pixels a row wholly on the screen, every row's
// pixels read as one word: the ball's background. In the 256-colour layout a
// row is stored as one word too, the bytes beyond it zeroed (the next row
// covers them, or they are the data's pad byte), when the last row's word
// stays within the data's padding; in the others each byte of the row is
// built from its pixels. The data is written whole, pad byte included, so
// nothing is cleared first. False, having stored nothing, otherwise.
template <int Bits, int Planes>
inline bool SaveBlockIn(const ScreenRecord& s, int x1, int y1, int x2, int y2,
                        std::span<int16_t> buffer) {
    const size_t width = static_cast<size_t>(x2 - x1 + 1);
    const size_t rows = static_cast<size_t>(y2 - y1 + 1);
    const size_t rowBytes = (width * Bits + 7) / 8;
    const size_t stride = rowBytes * Planes;
    const size_t bytes = stride * rows;
    const size_t padded = (bytes + 1) & ~size_t{1};
    const size_t screenWidth = static_cast<size_t>(s.width);
    const size_t first = static_cast<size_t>(y1) * screenWidth + static_cast<size_t>(x1);
    if (buffer.size() < 2 + padded / 2 || (Bits == 8 && width * (rows - 1) + 8 > padded) ||
        first + screenWidth * (rows - 1) + 8 > s.pixels.size())
        return false;
    buffer[0] = static_cast<int16_t>(width * Bits);
    buffer[1] = static_cast<int16_t>(rows);
    uint8_t* data = reinterpret_cast<uint8_t*>(buffer.data() + 2);
    const uint8_t* in = s.pixels.data() + first;
    const uint64_t low = width == 8 ? ~uint64_t{0} : ~(~uint64_t{0} << (8 * width));
    for (size_t r = 0; r < rows; ++r, in += screenWidth, data += stride) {
        const uint64_t v = Load8(in) & low;
        if constexpr (Bits == 8) {
            Store8(data, v);
        } else if constexpr (Bits == 2) {
            data[0] = TwoBitByte(v, 0);
            if (rowBytes == 2) data[1] = TwoBitByte(v, 4);
        } else {
            for (int p = 0; p < Planes; ++p) data[p] = PlaneByte(v, p);
        }
    }
    if (Bits != 8 && bytes < padded) *data = 0;
    return true;
}

inline bool SaveAsBlock(const ScreenRecord& s, int x1, int y1, int x2, int y2,
                        std::span<int16_t> buffer) {
    if (s.mode == 0 || x1 < 0 || y1 < 0 || x1 > x2 || y1 > y2 || x2 >= s.width || y2 >= s.height ||
        x2 - x1 >= 8)
        return false;
    if (s.bitsPerPlane == 8) return SaveBlockIn<8, 1>(s, x1, y1, x2, y2, buffer);
    if (s.bitsPerPlane == 2) return SaveBlockIn<2, 1>(s, x1, y1, x2, y2, buffer);
    if (s.planes == 1) return SaveBlockIn<1, 1>(s, x1, y1, x2, y2, buffer);
    return SaveBlockIn<1, 4>(s, x1, y1, x2, y2, buffer);
}

// Every rectangle that is not saved as a block.
[[gnu::noinline]] bool SaveGeneralRect(int x1, int y1, int x2, int y2, std::span<int16_t> buffer) {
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
    const size_t padded = ((bytes + 1) / 2) * 2;
    const bool inside = x1 >= 0 && y1 >= 0 && x2 < s.width && y2 < s.height;
    if (inside && s.bitsPerPlane == 8) {
        SaveInsideEightBit(s, x1, y1, width, rows, data, padded);
        return true;
    }
    std::memset(data, 0, padded);
    if (inside) {
        SaveInside(s, x1, y1, width, rows, rowBytes, data);
        return true;
    }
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

}  // namespace

bool SaveRect(int x1, int y1, int x2, int y2, std::span<int16_t> buffer) {
    return SaveAsBlock(ScreenState(), x1, y1, x2, y2, buffer) ||
           SaveGeneralRect(x1, y1, x2, y2, buffer);
}

namespace {

bool Overlap(std::span<const int16_t> a, std::span<const int16_t> b) {
    const auto start = [](std::span<const int16_t> v) {
        return reinterpret_cast<uintptr_t>(v.data());
    };
    return start(a) < start(b) + b.size_bytes() && start(b) < start(a) + a.size_bytes();
}

// The row step of a picture of the 256-colour layout `width` pixels wide and
// `height` rows high, with every row's word in reach of its array; 0 when it
// is not such a picture.
size_t EightBitBlockStride(std::span<const int16_t> picture, int width, int height) {
    if (picture.size() < 2 || (picture[0] >> 3) != width || picture[1] != height) return 0;
    const size_t stride = static_cast<size_t>((picture[0] + 7) >> 3);
    const size_t reach = stride < 8 ? 8 : stride;
    return stride * static_cast<size_t>(height - 1) + reach <= (picture.size() - 2) * 2 ? stride
                                                                                        : 0;
}

// The whole move at once: every part a block of the 256-colour layout wholly
// on the screen (as PlaceBlock and SaveAsBlock take them), the mask and the
// picture the size of the saved rectangle, and the background's array apart
// from theirs (so that no part reads what another writes). False, having
// done nothing, otherwise.
bool MoveMaskedBlocks(ScreenRecord& s, bool putBack, int fromX, int fromY,
                      std::span<int16_t> background, int x, int y, int width, int height,
                      std::span<const int16_t> mask, std::span<const int16_t> picture) {
    if (s.mode == 0 || s.bitsPerPlane != 8 || width <= 0 || width > 8 || height <= 0 || x < 0 ||
        y < 0 || x > s.width - width || y > s.height - height)
        return false;
    const size_t screenWidth = static_cast<size_t>(s.width);
    const size_t w = static_cast<size_t>(width);
    const size_t rows = static_cast<size_t>(height);
    const size_t start = static_cast<size_t>(y) * screenWidth + static_cast<size_t>(x);
    const size_t padded = (w * rows + 1) & ~size_t{1};
    if (start + screenWidth * (rows - 1) + 8 > s.pixels.size() ||
        background.size() < 2 + padded / 2 || w * (rows - 1) + 8 > padded)
        return false;
    const size_t maskStride = EightBitBlockStride(mask, width, height);
    const size_t pictureStride = EightBitBlockStride(picture, width, height);
    if (maskStride == 0 || pictureStride == 0 || Overlap(background, mask) ||
        Overlap(background, picture))
        return false;
    if (putBack) {
        const BlockPlace back = PlaceBlock<8, 1>(s, fromX, fromY, background);
        if (!back.out) return false;
        const uint64_t keep = back.width == 8 ? 0 : ~uint64_t{0} << (8 * back.width);
        uint8_t* out = back.out;
        const uint8_t* row = back.row;
        for (int r = 0; r < back.rows; ++r, out += screenWidth, row += back.stride)
            Store8(out, (Load8(out) & keep) | (Load8(row) & ~keep));
    }
    background[0] = static_cast<int16_t>(8 * width);
    background[1] = static_cast<int16_t>(height);
    uint8_t* saved = reinterpret_cast<uint8_t*>(background.data() + 2);
    const uint64_t keep = w == 8 ? 0 : ~uint64_t{0} << (8 * w);
    uint8_t* out = s.pixels.data() + start;
    const uint8_t* maskRow = reinterpret_cast<const uint8_t*>(mask.data() + 2);
    const uint8_t* pictureRow = reinterpret_cast<const uint8_t*>(picture.data() + 2);
    for (size_t r = 0; r < rows;
         ++r, out += screenWidth, saved += w, maskRow += maskStride, pictureRow += pictureStride) {
        const uint64_t d = Load8(out);
        Store8(saved, d & ~keep);
        Store8(out, (d & keep) | (((d & Load8(maskRow)) | Load8(pictureRow)) & ~keep));
    }
    return true;
}

}  // namespace

bool MoveMaskedPicture(bool putBack, int fromX, int fromY, std::span<int16_t> background, int x,
                       int y, int width, int height, std::span<const int16_t> mask,
                       std::span<const int16_t> picture) {
    if (MoveMaskedBlocks(ScreenState(), putBack, fromX, fromY, background, x, y, width, height,
                         mask, picture))
        return true;
    if (putBack) PutPicture(fromX, fromY, background, PutAction::Pset);
    const bool saved = SaveRect(x, y, x + width - 1, y + height - 1, background);
    PutPicture(x, y, mask, PutAction::And);
    PutPicture(x, y, picture, PutAction::Or);
    return saved;
}

}  // namespace platform
