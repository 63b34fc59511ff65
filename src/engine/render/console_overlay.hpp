#pragma once
// The in-game console: opened with the key below Esc, a line of input and the last lines of
// output over the top of the screen. Commands run through tf::Console.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console.hpp"
#include "engine/render/quad_batch.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/render/texture_cache.hpp"

namespace tf::render {

class ConsoleOverlay {
  public:
    enum class Key { Enter, Backspace, HistoryUp, HistoryDown, Close };
    struct Line {
        std::string text;
        enum class Kind { Command, Result, Error } kind;
    };
    static constexpr std::size_t kMaxLines = 200;

    bool isOpen() const { return open_; }
    void setOpen(bool open);
    void toggle() { setOpen(!open_); }

    // Typed text (UTF-8). The character of the key that opened the console is dropped.
    void typeText(std::string_view utf8);
    // Any other key press clears the "drop the opening key's character" guard.
    void keyPressed() { dropNextText_ = false; }
    // True when the key asked to quit the program (the `quit` command).
    bool key(Key key, Console& console);

    void print(std::string text, Line::Kind kind);
    const std::deque<Line>& lines() const { return lines_; }
    const std::string& input() const { return input_; }

    void draw(QuadBatch& batch, TextRenderer& text, int width, int height, double seconds) const;

  private:
    bool open_ = false;
    bool dropNextText_ = false;
    std::string input_;
    std::deque<Line> lines_;
    std::vector<std::string> history_;
    std::size_t historyPos_ = 0;
};

}  // namespace tf::render
