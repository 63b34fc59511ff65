/*
 * Turns TrueType data into glyph numbers, metrics and coverage bitmaps by way of stb_truetype.
 * Loading from a file ends in fromMemory, which checks the table directory before the library
 * parses anything. Lookups, advances and kerning are then cached in the font as they are first
 * asked for. Those caches are filled from const methods without a lock, so threads must not share
 * a font unguarded.
 */
#include "engine/render/font.hpp"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace tf::render {

// Both ends of a range are included, so a single character has the same first and last value.
const std::vector<CodepointRange> kInterfaceCodepoints = {
    {0x20, 0x7E},      // ASCII
    {0xA0, 0xFF},      // Latin-1: Portuguese, French and Italian accents, guillemets
    {0x100, 0x17F},    // Latin Extended-A: Œ, œ
    {0x400, 0x45F},    // Cyrillic
    {0x2013, 0x2014},  // dashes
    {0x2018, 0x201E},  // quotation marks, the apostrophe U+2019 among them
    {0x2026, 0x2026},  // ellipsis
    {0x2116, 0x2116},  // numero sign
    {0x26A0, 0x26A0},  // the warning sign on the message line's warnings
    {0x2713, 0x2713},  // the tick of a weapon ready to fire
};

// stbtt_fontinfo keeps a pointer into the font bytes instead of a copy. Holding both here ties
// their lifetimes together; data must not be resized or replaced once info is set up.
struct Font::Impl {
    std::vector<std::uint8_t> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

Font::Font(std::unique_ptr<Impl> impl, std::string name)
    : impl_(std::move(impl)), name_(std::move(name)) {}
Font::~Font() = default;

std::filesystem::path Font::defaultPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

Font::LoadResult Font::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {nullptr,
                "cannot read the font " + file.string() + " (Debian package fonts-dejavu-core)"};
    }
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    return fromMemory(std::move(data), file.filename().string());
}

namespace {

// Reads `bytes` bytes, most significant first: 0x01 0x02 gives 0x0102, which is 258. There is no
// range check, so the caller must know that the bytes exist.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& d, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + static_cast<std::size_t>(i)];
    return v;
}

// stb_truetype trusts its input. A file cut short (a broken download) must be refused here:
// every table the directory names has to lie inside the data.
bool tableDirectoryFits(const std::vector<std::uint8_t>& d) {
    // The header takes 12 bytes, with the table count at byte 4, and each table record takes 16.
    // Ten tables therefore need at least 172 bytes before any record may be read.
    if (d.size() < 12) return false;
    const std::size_t tables = bigEndian(d, 4, 2);
    if (tables == 0 || 12 + tables * 16 > d.size()) return false;
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t record = 12 + t * 16;
        const std::uint64_t offset = bigEndian(d, record + 8, 4);
        const std::uint64_t length = bigEndian(d, record + 12, 4);
        // Both values are 32-bit in the file. Adding them as 64-bit keeps a huge offset from
        // wrapping round to a small sum that would pass.
        if (offset + length > d.size()) return false;
    }
    return true;
}

}  // namespace

Font::LoadResult Font::fromMemory(std::vector<std::uint8_t> data, std::string name) {
    auto impl = std::make_unique<Impl>();
    // The bytes move to their final home first, because stbtt_InitFont below remembers their
    // address.
    impl->data = std::move(data);
    if (!tableDirectoryFits(impl->data)) {
        return {nullptr, "the font " + name + " is damaged or not a TrueType font"};
    }
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        return {nullptr, "the font " + name + " is not a TrueType font"};
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // The constructor is private, so std::make_unique could not call it.
    return {std::unique_ptr<Font>(new Font(std::move(impl), std::move(name))), {}};
}

int Font::glyphIndex(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    const int g = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
    // A result of 0, no glyph, is cached too, so a missing character is searched for once.
    glyphs_.emplace(codepoint, g);
    return g;
}

std::vector<char32_t> Font::missingGlyphs(std::u32string_view text) const {
    std::vector<char32_t> missing;
    for (char32_t c : text) {
        // Line breaks and tabs are not expected to have glyphs. Other characters are reported at
        // each occurrence, so repeats appear repeatedly.
        if (c == '\n' || c == '\t') continue;
        if (!hasGlyph(c)) missing.push_back(c);
    }
    return missing;
}

double Font::scaleFor(double pixelSize) const {
    // Scales by the em square, not by ascent minus descent as stbtt_ScaleForPixelHeight does; the
    // two give different text sizes for the same number.
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
}

VerticalMetrics Font::verticalMetrics(double pixelSize) const {
    const double s = scaleFor(pixelSize);
    return {impl_->ascent * s, impl_->descent * s, impl_->lineGap * s};
}

double Font::advance(int glyph, double pixelSize) const {
    auto it = advances_.find(glyph);
    int units = 0;
    if (it != advances_.end()) {
        units = it->second;
    } else {
        int lsb = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, glyph, &units, &lsb);
        // Cached in font units, before scaling, so one entry serves every pixel size.
        advances_.emplace(glyph, units);
    }
    return units * scaleFor(pixelSize);
}

double Font::kerning(int leftGlyph, int rightGlyph, double pixelSize) const {
    // Packs the pair with the left glyph in the upper half: 3 and 5 give 0x0000000300000005, while
    // 5 and 3 give another key. Order matters because kerning depends on it.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(leftGlyph)) << 32) |
        static_cast<std::uint32_t>(rightGlyph);
    auto it = kerns_.find(key);
    int units = 0;
    if (it != kerns_.end()) {
        units = it->second;
    } else {
        units = stbtt_GetGlyphKernAdvance(&impl_->info, leftGlyph, rightGlyph);
        kerns_.emplace(key, units);
    }
    return units * scaleFor(pixelSize);
}

GlyphBitmap Font::rasterise(int glyph, int pixelSize) const {
    GlyphBitmap out;
    const float s = static_cast<float>(scaleFor(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, s, s, &x0, &y0, &x1, &y1);
    out.left = x0;
    // stb_truetype's y grows downwards from the baseline, so a glyph reaching 12 pixels up has y0
    // = -12 and top = 12.
    out.top = -y0;
    out.width = x1 - x0;
    out.height = y1 - y0;
    // Blank glyphs such as the space come back with zero size and no coverage; the pen still moves
    // by advance().
    if (out.width <= 0 || out.height <= 0 || stbtt_IsGlyphEmpty(&impl_->info, glyph)) {
        out.width = out.height = 0;
        return out;
    }
    out.coverage.assign(static_cast<std::size_t>(out.width * out.height), 0);
    // The row stride equals the width, so rows are packed without padding.
    stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, s, s,
                          glyph);
    return out;
}

}  // namespace tf::render
