#pragma once
// The arcade machine's picture: a low-resolution screen of palette indices, a pixel font drawn
// in code, and the ship, torpedo and explosion sprites. Rows run downwards.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tf {
struct Texture;
}

namespace tf::zx {

// The machine's sixteen colours: eight at normal and eight at bright intensity.
enum Ink : std::uint8_t {
    Black,
    Blue,
    Red,
    Magenta,
    Green,
    Cyan,
    Yellow,
    White,
    Grey,
    BrightBlue,
    BrightRed,
    BrightMagenta,
    BrightGreen,
    BrightCyan,
    BrightYellow,
    BrightWhite
};
struct Rgb {
    std::uint8_t r, g, b;
};
Rgb paletteColour(Ink ink);

class Frame {
  public:
    Frame(int width, int height)
        : w_(width), h_(height), ink_(std::size_t(width) * height, Black) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Ink at(int x, int y) const { return inside(x, y) ? ink_[std::size_t(y) * w_ + x] : Black; }
    void plot(int x, int y, Ink ink) {
        if (inside(x, y)) ink_[std::size_t(y) * w_ + x] = ink;
    }
    void fill(int x0, int y0, int x1, int y1, Ink ink);  // x1, y1 excluded
    void clear(Ink ink) { ink_.assign(ink_.size(), ink); }
    // Writes the palette colours into `texture` (opaque, nearest filtering) and bumps its version.
    void toTexture(Texture& texture) const;

  private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    int w_, h_;
    std::vector<Ink> ink_;
};

// The pixel font: 5 x 7 glyphs in 6 x 8 cells. Digits, capitals, a few small letters and signs;
// a character it lacks draws as a box.
inline constexpr int kGlyphW = 5, kGlyphH = 7, kCellW = 6, kCellH = 8;
int textWidth(std::string_view text, int scale = 1);
// Draws `text` with its top-left corner at (x, y); returns the x after it.
int drawText(Frame& frame, int x, int y, std::string_view text, Ink ink, int scale = 1);
bool hasGlyph(char c);

// Sprites as rows of characters: '.' clear, a palette digit (hex) a colour.
struct Sprite {
    int width, height;
    const char* const* rows;
};
// The four ships, bows to the left, by picture 1..4.
const Sprite& shipSprite(int picture);
const Sprite& torpedoSprite();
const Sprite& bangSprite(int frame);  // two frames that alternate
// Draws `sprite` scaled by nearest neighbour into the box (x, y, w, h), mirrored when asked;
// rows at or below `clipRow` are left out (the sea in front of a sinking ship).
void drawSprite(Frame& frame, const Sprite& sprite, int x, int y, int w, int h, bool mirror,
                int clipRow = 1 << 30);

}  // namespace tf::zx
