#pragma once
// GL textures for the scene's and the interface's tf::Texture images, uploaded on first use
// and again when an image's version changes.
#include <memory>
#include <unordered_map>

#include "engine/render/gl_util.hpp"
#include "engine/scene.hpp"

namespace tf::render {

class TextureCache {
  public:
    void init();
    // White when `texture` is null or has no pixels.
    GLuint get(const std::shared_ptr<const Texture>& texture);
    GLuint white() const { return white_.get(); }
    GLuint softDot() const { return dot_.get(); }  // particles without a texture
    // Drops the textures of images nobody holds any more.
    void collect();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        std::uint64_t version = 0;
        GlTexture texture;
    };
    std::unordered_map<const Texture*, Entry> entries_;
    GlTexture white_, dot_;
};

// Uploads RGBA8 rows given top to bottom so that texture coordinate v = 0 is the bottom row.
void uploadRgba(GLuint texture, int width, int height, const std::uint8_t* rgbaTopDown, bool smooth,
                bool repeat);
// Uploads `channels` bytes a pixel (1: GL_R8, 4: GL_RGBA8) as they are, with a full mipmap
// chain made here: the driver's own mipmap generation compiles a shader on a software
// rasteriser, a tenth of a second at start-up.
// `blendLevels`: trilinear filtering; without it the nearest level is filtered bilinearly,
// half the texel reads, for the full-screen layers (sky, sea) on a software rasteriser.
void uploadWithMipmaps(GLuint texture, int width, int height, int channels,
                       const std::uint8_t* pixels, bool repeat, bool blendLevels = true);

}  // namespace tf::render
