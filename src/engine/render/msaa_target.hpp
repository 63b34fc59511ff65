#pragma once
// A multisampled offscreen framebuffer the frame is drawn into and then resolved to the
// window, where the machine can afford it (never on a software rasteriser).
#include "engine/render/gl_util.hpp"

namespace tf::render {

class MsaaTarget {
  public:
    // False (and drawing goes straight to the window) when the driver refuses.
    bool prepare(int width, int height, int samples);
    void bind() const;
    void resolve() const;  // into the window's framebuffer
    bool active() const { return active_; }

  private:
    GlFramebuffer fbo_;
    GlRenderbuffer colour_, depth_;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool active_ = false;
    bool failed_ = false;
};

}  // namespace tf::render
