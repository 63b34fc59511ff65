// Text on screen: every letter of the five languages is drawn from a real glyph, covers
// pixels where it should, and keeps its shape when the canvas scales to another window.
#include <SDL.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/utf8.hpp"
#include "fx/fps_display.hpp"
#include "window_fixture.hpp"

namespace tf::render::testing {
namespace {

class TextWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        objects_ = showcase::buildShowcase(*world_);
        open();
        if (!app_) return;
        app_->renderer().text().setRecording(true);
    }
    // The recorded glyphs of one line of text, found in drawing order.
    std::vector<TextRenderer::DrawnGlyph> glyphsOf(const std::string& utf8) {
        const std::u32string wanted = decodeUtf8(utf8);
        const auto& drawn = app_->renderer().text().drawnGlyphs();
        for (std::size_t start = 0; start < drawn.size(); ++start) {
            std::vector<TextRenderer::DrawnGlyph> found;
            std::size_t k = start;
            for (char32_t c : wanted) {
                if (c == U' ') continue;
                if (k >= drawn.size() || drawn[k].codepoint != c) break;
                found.push_back(drawn[k++]);
            }
            if (!found.empty() && found.front().codepoint == wanted.front() &&
                found.size() ==
                    static_cast<std::size_t>(std::count_if(wanted.begin(), wanted.end(),
                                                           [](char32_t c) { return c != U' '; }))) {
                return found;
            }
        }
        return {};
    }
    showcase::ShowcaseObjects objects_;
};

TEST_F(TextWindowTest, EveryLetterOfTheFiveLanguagesIsDrawnFromARealGlyph) {
    if (!app_) return;
    // Through the player's own screenshot command, PNG and all.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("tinfish-languages-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    const Console::Result shot = console_->execute("screenshot " + file);
    ASSERT_FALSE(shot.error) << shot.line;
    Image frame;
    int channels = 0;
    unsigned char* png = stbi_load(file.c_str(), &frame.width, &frame.height, &channels, 4);
    ASSERT_TRUE(png);
    frame.rgba.assign(png, png + static_cast<std::size_t>(frame.width) * frame.height * 4);
    stbi_image_free(png);
    std::filesystem::remove(file);
    ASSERT_EQ(frame.width, 1280);
    const Font& font = app_->renderer().text().font();
    for (const std::string& line : showcase::languageLines()) {
        const auto glyphs = glyphsOf(line);
        ASSERT_FALSE(glyphs.empty()) << "not drawn: " << line;
        for (const auto& g : glyphs) {
            EXPECT_NE(g.glyph, 0) << "U+" << std::hex << static_cast<unsigned>(g.codepoint);
            EXPECT_EQ(g.glyph, font.glyphIndex(g.codepoint));
            // Cream letters on the navy panel: the glyph's box holds bright ink and dark
            // panel both (a sky or a cloud would not).
            double brightest = 0, darkest = 255;
            // Two pixels round the box for the panel: a thin "l" is ink from edge to edge.
            const int x0 = static_cast<int>(g.x0), x1 = static_cast<int>(std::ceil(g.x1));
            const int y0 = static_cast<int>(g.y0), y1 = static_cast<int>(std::ceil(g.y1));
            for (int y = y0 - 2; y < y1 + 2; ++y) {
                for (int x = x0 - 2; x < x1 + 2; ++x) {
                    if (x < 0 || x >= frame.width || y < 0 || y >= frame.height) continue;
                    const double l = luminance(frame.pixel(x, frame.height - 1 - y));
                    if (x >= x0 && x < x1 && y >= y0 && y < y1) brightest = std::max(brightest, l);
                    darkest = std::min(darkest, l);
                }
            }
            EXPECT_GT(brightest, 150)
                << "U+" << std::hex << static_cast<unsigned>(g.codepoint) << " in " << line;
            EXPECT_LT(darkest, 60)
                << "U+" << std::hex << static_cast<unsigned>(g.codepoint) << " in " << line;
        }
    }
    EXPECT_TRUE(app_->renderer().text().missing().empty());
}

TEST_F(TextWindowTest, ACodePointOutsideTheFontIsReported) {
    if (!app_) return;
    UiNode& label = world_->ui().root().addChild("Foreign");
    label.place({0.5, 0.5}, {0, 0}, {300, 60});
    label.setText("\xE4\xB8\xAD", 30);
    app_->capture();
    EXPECT_EQ(app_->renderer().text().missing().count(0x4E2D), 1u);
}

TEST_F(TextWindowTest, TextScalesWithTheWindowWithoutStretching) {
    if (!app_) return;
    const std::string& line = showcase::languageLines()[0];
    app_->capture();
    const auto small = glyphsOf(line);
    ASSERT_FALSE(small.empty());
    const auto sizeOf = [](const TextRenderer::DrawnGlyph& g) {
        return std::pair<double, double>(g.x1 - g.x0, g.y1 - g.y0);
    };
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{1920, 1080}, Case{1280, 960}, Case{1600, 600}}) {
        SDL_SetWindowSize(app_->window().sdl(), c.w, c.h);
        app_->frame();
        ASSERT_EQ(world_->screenSize(), Vec2(c.w, c.h));
        app_->capture();
        const auto big = glyphsOf(line);
        ASSERT_EQ(big.size(), small.size()) << c.w << "x" << c.h;
        const double factor = world_->ui().scaleFactor();  // 1280x720 is the reference
        // The capital C, measured: it grows with the canvas, and as much across as up.
        const auto [w0, h0] = sizeOf(small[0]);
        const auto [w1, h1] = sizeOf(big[0]);
        EXPECT_NEAR(h1 / h0, factor, 0.12) << c.w << "x" << c.h;
        EXPECT_NEAR((w1 / h1) / (w0 / h0), 1.0, 0.12) << c.w << "x" << c.h;
    }
}

TEST_F(TextWindowTest, TheFrameRateLineSitsTopLeftAndF3HidesIt) {
    if (!app_) return;
    GameObject& holder = world_->create("FPS");
    holder.add<FPSDisplay>();
    world_->keys().bind("F3", {ObjectRef(&holder), "FPSDisplay", "toggle", {}});
    for (int i = 0; i < 3; ++i) app_->frame();
    const auto atTheTop = [](const TextRenderer::DrawnGlyph& g) { return g.y1 > 700; };
    const auto& drawn = app_->renderer().text().drawnGlyphs();
    const auto count = std::count_if(drawn.begin(), drawn.end(), atTheTop);
    EXPECT_GE(count, 10);  // "16.7 ms (60 fps)" without its spaces, give or take digits
    for (const auto& g : drawn) {
        if (atTheTop(g)) {
            EXPECT_LT(g.x1, 300) << "the line starts at the left edge";
        }
    }
    SDL_Event f3{};
    f3.type = SDL_KEYDOWN;
    f3.key.keysym.sym = SDLK_F3;
    f3.key.keysym.scancode = SDL_SCANCODE_F3;
    SDL_PushEvent(&f3);
    app_->frame();
    app_->capture();
    const auto& after = app_->renderer().text().drawnGlyphs();
    EXPECT_EQ(std::count_if(after.begin(), after.end(), atTheTop), 0)
        << "the frame-rate line is still drawn";
}

}  // namespace
}  // namespace tf::render::testing
