/*
 * Keeps a framebuffer with multisampled colour and depth, which the frame is drawn into and then
 * copied from to the window. prepare comes first and allocates only when the size or sample count
 * changes; bind and resolve then follow the active_ flag it leaves. While active_ is false, bind
 * selects the window and resolve does nothing.
 */
#include "engine/render/msaa_target.hpp"

#include <algorithm>
#include <cstdio>

namespace tf::render {

bool MsaaTarget::prepare(int width, int height, int samples) {
    if (samples <= 0 || failed_ || width <= 0 || height <= 0) {
        active_ = false;
        return false;
    }
    // samples_ holds the count asked for, not the clamped n: a request for 8 where the driver
    // allows 4 stores 8, so the next equal request returns here instead of allocating again.
    if (active_ && width == width_ && height == height_ && samples == samples_) return true;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int n = std::min(samples, static_cast<int>(maxSamples));
    if (n < 2) {
        // failed_ is never cleared, so later calls stop at the first test without asking the
        // driver again.
        failed_ = true;
        active_ = false;
        return false;
    }
    GLuint ids[2] = {0, 0};
    glGenRenderbuffers(2, ids);
    colour_ = GlRenderbuffer(ids[0]);
    depth_ = GlRenderbuffer(ids[1]);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, width, height);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    fbo_ = GlFramebuffer(fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        std::fprintf(stderr, "tinfish: multisampling unavailable; drawing without it\n");
        fbo_.reset();
        colour_.reset();
        depth_.reset();
        failed_ = true;
        active_ = false;
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    active_ = true;
    return true;
}

void MsaaTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, active_ ? fbo_.get() : 0);
}

void MsaaTarget::resolve() const {
    if (!active_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination rectangles must match in size for a multisample resolve. Only colour
    // is copied; depth stays behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace tf::render
