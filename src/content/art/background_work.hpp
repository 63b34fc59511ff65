#pragma once
// The content's start-up work done beside the main thread: the game's pictures are painted,
// its sounds synthesised and the sea terrain read on a few worker threads while the window
// opens and the scene is built. Whatever needs a result waits for that one result only.
#include <functional>
#include <memory>
#include <string>

#include "content/art/painter.hpp"

namespace tf::content {

// Soon: wanted while the scene is built or by its first frame. Later: wanted after that; the
// threads doing it give way to the rest of the game.
enum class When { Soon, Later };

// Runs `job` on a worker thread, in the order given. Jobs still waiting when the program ends
// are dropped (no one is left to use their results).
void runInBackground(std::function<void()> job, When when = When::Soon);

// Returns once every job given so far has run and the workers wait for more. A process that
// forks calls it first: a worker busy at the fork (holding the allocator's lock, say) would
// leave the child stuck.
void finishBackgroundWork();

namespace art {

// A picture of `width` x `height` pixels painted by `paint` on a worker: returned at once,
// its pixels ready once Texture::waitUntilPainted() returns (the renderer waits for them when
// it first draws it). `shrink` > 1 paints that many times larger and averages it down.
std::shared_ptr<Texture> paintLater(std::string name, int width, int height,
                                    std::function<void(Painter&)> paint, int shrink = 1,
                                    When when = When::Later);

}  // namespace art
}  // namespace tf::content
