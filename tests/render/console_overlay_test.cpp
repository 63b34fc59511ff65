/*
 * Tests the in-game console's text handling without drawing anything. Typed text gathers in an
 * input line, and keys edit that line, recall earlier ones or hand it to a Console, whose answer
 * joins a bounded list of lines. Enter's return value tells the caller that the command asked to
 * quit. The fixture opens the overlay and then reports the key press as over, because the first
 * character after opening is otherwise dropped.
 */
#include "engine/render/console_overlay.hpp"

#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace tf::render {
namespace {

class ConsoleOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        console_.addCommand("echo", [](const std::vector<std::string>& a) -> Console::Result {
            std::string s;
            // Word 0 is the command's own name, so joining starts at 1 and "echo 2" answers "2".
            for (std::size_t i = 1; i < a.size(); ++i) s += (i > 1 ? " " : "") + a[i];
            return {s};
        });
        overlay_.setOpen(true);
        overlay_.keyPressed();  // the opening key's own character has passed
    }
    void type(const std::string& s) { overlay_.typeText(s); }
    World world_;
    Console console_{world_};
    ConsoleOverlay overlay_;
};

TEST_F(ConsoleOverlayTest, RunsTheTypedLineThroughTheConsole) {
    type("echo ");
    type("\xD0\xA1rew");
    EXPECT_FALSE(overlay_.key(ConsoleOverlay::Key::Enter, console_));
    EXPECT_TRUE(overlay_.input().empty());
    ASSERT_EQ(overlay_.lines().size(), 2u);
    EXPECT_EQ(overlay_.lines()[0].text, "> echo \xD0\xA1rew");
    EXPECT_EQ(overlay_.lines()[0].kind, ConsoleOverlay::Line::Kind::Command);
    EXPECT_EQ(overlay_.lines()[1].text, "\xD0\xA1rew");
    type("nonsense");
    overlay_.key(ConsoleOverlay::Key::Enter, console_);
    EXPECT_EQ(overlay_.lines().back().kind, ConsoleOverlay::Line::Kind::Error);
    type("quit");
    EXPECT_TRUE(overlay_.key(ConsoleOverlay::Key::Enter, console_));
}

TEST_F(ConsoleOverlayTest, DropsTheCharacterOfTheKeyThatOpenedIt) {
    overlay_.setOpen(false);
    // Unlike the fixture, this does not call keyPressed() after opening, so the next character is
    // still taken for the opening key's.
    overlay_.setOpen(true);
    type("\xD1\x91");  // the key below Esc types "ё" on a Russian layout
    type("e");
    EXPECT_EQ(overlay_.input(), "e");
    overlay_.setOpen(false);
    type("x");  // closed: typing goes nowhere
    EXPECT_EQ(overlay_.input(), "e");
}

TEST_F(ConsoleOverlayTest, EditsByWholeCharactersAndRecallsHistory) {
    // The last character takes three bytes in UTF-8. Backspace must remove all three, or a broken
    // sequence would stay in the line.
    type("ab\xE2\x80\x99");
    overlay_.key(ConsoleOverlay::Key::Backspace, console_);
    EXPECT_EQ(overlay_.input(), "ab");
    type("\t");  // control characters are not part of a command
    EXPECT_EQ(overlay_.input(), "ab");
    overlay_.key(ConsoleOverlay::Key::Enter, console_);
    type("echo 2");
    overlay_.key(ConsoleOverlay::Key::Enter, console_);
    overlay_.key(ConsoleOverlay::Key::HistoryUp, console_);
    EXPECT_EQ(overlay_.input(), "echo 2");
    overlay_.key(ConsoleOverlay::Key::HistoryUp, console_);
    EXPECT_EQ(overlay_.input(), "ab");
    overlay_.key(ConsoleOverlay::Key::HistoryUp, console_);  // at the oldest: stays
    EXPECT_EQ(overlay_.input(), "ab");
    overlay_.key(ConsoleOverlay::Key::HistoryDown, console_);
    EXPECT_EQ(overlay_.input(), "echo 2");
    // Going down past the newest entry gives an empty line again.
    overlay_.key(ConsoleOverlay::Key::HistoryDown, console_);
    EXPECT_EQ(overlay_.input(), "");
    overlay_.key(ConsoleOverlay::Key::Close, console_);
    EXPECT_FALSE(overlay_.isOpen());
}

TEST_F(ConsoleOverlayTest, KeepsOnlyTheLastLines) {
    // The equality below needs more prints than kMaxLines; the last line surviving shows that the
    // oldest are dropped.
    for (int i = 0; i < 300; ++i)
        overlay_.print("line " + std::to_string(i), ConsoleOverlay::Line::Kind::Result);
    EXPECT_EQ(overlay_.lines().size(), ConsoleOverlay::kMaxLines);
    EXPECT_EQ(overlay_.lines().back().text, "line 299");
}

}  // namespace
}  // namespace tf::render
