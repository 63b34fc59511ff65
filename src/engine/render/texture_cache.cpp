/*
 * Uploads RGBA and one-channel images to GL and keeps one texture per image, keyed by the image's
 * address. A lookup uploads on first sight or after a version change and otherwise returns the
 * stored handle. Rows are flipped first, then smooth images get a mipmap chain built on the CPU
 * and the others a single level with nearest filtering. init must run before the white fallback
 * and the soft dot can be used, and collect removes the entries of released images.
 */
#include "engine/render/texture_cache.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tf::render {

// `pixels` must hold width * height * channels bytes without row padding, both sizes at least 1.
// Every channel count other than 1 is uploaded as RGBA. The texture stays bound on return.
void uploadWithMipmaps(GLuint texture, int width, int height, int channels,
                       const std::uint8_t* pixels, bool repeat, bool blendLevels) {
    const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    const GLint internal = channels == 1 ? GL_R8 : GL_RGBA8;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel level 2 texels wide
    // would be read as 4 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> level(pixels,
                                    pixels + static_cast<std::size_t>(width) * height * channels);
    int w = width, h = height, mip = 0;
    while (true) {
        glTexImage2D(GL_TEXTURE_2D, mip, internal, w, h, 0, format, GL_UNSIGNED_BYTE, level.data());
        // The chain must reach 1 x 1 or GL treats the texture as incomplete: 8 x 2 goes to 4 x 1,
        // 2 x 1, 1 x 1.
        if (w == 1 && h == 1) break;
        // Each level averages 2 x 2 texels of the one above (edge texels repeat on odd sizes).
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<std::uint8_t> next(static_cast<std::size_t>(nw) * nh * channels);
        for (int y = 0; y < nh; ++y) {
            for (int x = 0; x < nw; ++x) {
                // The clamp matters once one side is down to 1 while the other still shrinks: with
                // w = 1, x0 and x1 are both 0.
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                for (int c = 0; c < channels; ++c) {
                    const auto at = [&](int xx, int yy) {
                        return level[(static_cast<std::size_t>(yy) * w + xx) * channels + c];
                    };
                    // Bytes add up as int, so the sum cannot overflow, and the + 2 rounds to
                    // nearest: 10, 11, 11, 11 gives 45 / 4 = 11.
                    next[(static_cast<std::size_t>(y) * nw + x) * channels + c] =
                        static_cast<std::uint8_t>(
                            (at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
                }
            }
        }
        level = std::move(next);
        w = nw;
        h = nh;
        ++mip;
    }
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    blendLevels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void uploadRgba(GLuint texture, int width, int height, const std::uint8_t* rgba, bool smooth,
                bool repeat) {
    std::vector<std::uint8_t> flipped(static_cast<std::size_t>(width) * height * 4);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // With height 3, row 0 of the copy is source row 2.
        std::copy(rgba + (height - 1 - y) * stride, rgba + (height - y) * stride,
                  flipped.begin() + static_cast<std::ptrdiff_t>(y * stride));
    }
    if (smooth) {
        uploadWithMipmaps(texture, width, height, 4, flipped.data(), repeat);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Nearest filtering reads level 0 alone, so this texture is complete without mipmaps; GL's
    // default minifying filter would need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void TextureCache::init() {
    white_ = makeTexture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    uploadRgba(white_.get(), 1, 1, white, false, true);

    // A soft round dot: smoke, spray and sparks without a texture of their own.
    constexpr int n = 64;
    std::vector<std::uint8_t> dot(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const double dx = (x + 0.5) / n * 2 - 1, dy = (y + 0.5) / n * 2 - 1;
            const double r = std::sqrt(dx * dx + dy * dy);
            // The test on r comes first because a negative base with exponent 1.5 gives NaN. At r
            // = 0.5 the alpha is 0.65, stored as 166.
            const double a = r >= 1 ? 0 : std::pow(1 - r * r, 1.5);
            std::uint8_t* p = &dot[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    dot_ = makeTexture();
    uploadRgba(dot_.get(), n, n, dot.data(), true, false);
}

GLuint TextureCache::get(const std::shared_ptr<const Texture>& texture) {
    // The wait comes before the size, pixels and version are read.
    if (texture) texture->waitUntilPainted();
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < static_cast<std::size_t>(texture->width) * texture->height * 4) {
        return white_.get();
    }
    Entry& e = entries_[texture.get()];
    // The address may belong to a new image if the old one was released.
    if (!e.texture || e.source.lock() != texture || e.version != texture->version) {
        // A changed image refills its existing texture, so the handle returned earlier stays the
        // same.
        if (!e.texture) e.texture = makeTexture();
        uploadRgba(e.texture.get(), texture->width, texture->height, texture->rgba.data(),
                   texture->smooth, texture->repeat);
        // A weak reference does not keep the image alive, which is what lets collect notice its
        // release.
        e.source = texture;
        e.version = texture->version;
    }
    return e.texture.get();
}

void TextureCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tf::render
