/*
 * Holds the state of a command console and draws it. Typed text collects in the input line until
 * Enter, which runs it through Console::execute and prints the command and its answer into a
 * bounded list of lines. Commands that are not blank also enter a history, walked by the up and
 * down keys. Everything works on the same few members, and draw() reads them without changing
 * them.
 */
#include "engine/render/console_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/utf8.hpp"

namespace tf::render {

void ConsoleOverlay::setOpen(bool open) {
    // Arms the guard just on the change from closed to open. Arming it on a console that is
    // already open would swallow a character the player meant to type.
    if (open && !open_) dropNextText_ = true;
    open_ = open;
}

void ConsoleOverlay::typeText(std::string_view utf8) {
    if (!open_) return;
    if (std::exchange(dropNextText_, false)) return;
    for (char c : utf8) {
        // Control characters never belong in a command line.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return;
    }
    // Reached once the whole chunk has passed the check, so one control character rejects all of
    // it and no half is left in the input.
    input_ += utf8;
}

void ConsoleOverlay::print(std::string text, Line::Kind kind) {
    lines_.push_back({std::move(text), kind});
    while (lines_.size() > kMaxLines) lines_.pop_front();
}

bool ConsoleOverlay::key(Key k, Console& console) {
    dropNextText_ = false;
    switch (k) {
        case Key::Backspace:
            popBackUtf8(input_);
            return false;
        case Key::Close:
            open_ = false;
            return false;
        case Key::HistoryUp:
            // historyPos_ equal to history_.size() stands for a fresh line. After three commands
            // it is 3, so Up shows entry 2, then 1, then 0 and stays there.
            if (historyPos_ > 0) input_ = history_[--historyPos_];
            return false;
        case Key::HistoryDown:
            if (historyPos_ + 1 < history_.size()) {
                input_ = history_[++historyPos_];
            } else {
                // Going down past the newest entry returns to the fresh line, which is blank: text
                // typed before browsing is not kept.
                historyPos_ = history_.size();
                input_.clear();
            }
            return false;
        case Key::Enter:
            break;
    }
    const std::string command = std::exchange(input_, {});
    if (command.find_first_not_of(" \t") == std::string::npos) return false;
    // Repeating the newest command adds no second entry, so one press of Up steps past the
    // repeats.
    if (history_.empty() || history_.back() != command) history_.push_back(command);
    historyPos_ = history_.size();
    print("> " + command, Line::Kind::Command);
    const Console::Result r = console.execute(command);
    if (!r.line.empty()) print(r.line, r.error ? Line::Kind::Error : Line::Kind::Result);
    return r.quit;
}

void ConsoleOverlay::draw(QuadBatch& batch, TextRenderer& text, int width, int height,
                          double seconds) const {
    if (!open_) return;
    // A height of 720 gives 18-pixel text and 1080 gives 27; 2160 would give 54 and is held at 28.
    const double px = std::clamp(height / 40.0, 12.0, 28.0);
    const double lineHeight = std::ceil(text.font().verticalMetrics(px).lineHeight());
    const double panel = std::floor(height * 0.45);
    const double bottom = height - panel;
    const double margin = std::ceil(px * 0.5);
    batch.setSolid();
    batch.rect(0, static_cast<float>(bottom), static_cast<float>(width), static_cast<float>(height),
               0, 0, 1, 1, {0.02f, 0.03f, 0.07f, 0.88f});
    batch.rect(0, static_cast<float>(bottom), static_cast<float>(width),
               static_cast<float>(bottom + 2), 0, 0, 1, 1, {0.71f, 0.57f, 0.31f, 1});

    TextStyle style;
    style.pixelSize = px;
    style.align = TextAlign::LowerLeft;
    const double boxWidth = width - 2 * margin;
    double y = bottom + margin * 0.5;
    // The input line, with a blinking caret.
    const bool caret = std::fmod(seconds, 1.0) < 0.6;
    const std::string prompt = "> " + input_ + (caret ? "_" : "");
    text.draw(batch, text.layout(prompt, style, boxWidth, lineHeight),
              Affine2::translation(margin, y), {0.95f, 0.92f, 0.82f, 1});
    y += lineHeight;
    // Newest line first, climbing from the input line, and stopping before a line that would stick
    // out above the screen.
    for (auto it = lines_.rbegin(); it != lines_.rend() && y + lineHeight <= height; ++it) {
        Colour c{0.93f, 0.89f, 0.78f, 1};
        if (it->kind == Line::Kind::Command) c = {0.62f, 0.68f, 0.78f, 1};
        if (it->kind == Line::Kind::Error) c = {1.0f, 0.52f, 0.45f, 1};
        text.draw(batch, text.layout(it->text, style, boxWidth, lineHeight),
                  Affine2::translation(margin, y), c);
        y += lineHeight;
    }
}

}  // namespace tf::render
