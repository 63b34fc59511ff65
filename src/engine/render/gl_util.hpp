#pragma once
// Small owners of GL objects and the shader compiler with the dialect's header prepended.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/render/shader_sources.hpp"

namespace tf::render {

// A GL name deleted with its owner.
template <void (*Delete)(GLuint)>
class GlName {
  public:
    GlName() = default;
    explicit GlName(GLuint id) : id_(id) {}
    ~GlName() { reset(); }
    GlName(GlName&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlName& operator=(GlName&& o) noexcept {
        if (this != &o) {
            reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_) Delete(id_);
        id_ = 0;
    }

  private:
    GLuint id_ = 0;
};

void deleteBuffer(GLuint id);
void deleteVertexArray(GLuint id);
void deleteTexture(GLuint id);
void deleteProgram(GLuint id);
void deleteFramebuffer(GLuint id);
void deleteRenderbuffer(GLuint id);

using GlBuffer = GlName<deleteBuffer>;
using GlVertexArray = GlName<deleteVertexArray>;
using GlTexture = GlName<deleteTexture>;
using GlProgram = GlName<deleteProgram>;
using GlFramebuffer = GlName<deleteFramebuffer>;
using GlRenderbuffer = GlName<deleteRenderbuffer>;

GlBuffer makeBuffer();
GlVertexArray makeVertexArray();
GlTexture makeTexture();

class ShaderProgram {
  public:
    // Compiles and links; on failure `error` names the shader, the stage and the log.
    bool build(ShaderDialect dialect, const ShaderSource& source, std::string& error);
    void use() const { glUseProgram(program_.get()); }
    GLint uniform(std::string_view name) const;
    GLuint id() const { return program_.get(); }

  private:
    GlProgram program_;
    mutable std::unordered_map<std::string, GLint> uniforms_;
};

// The first GL error since the last call, as text ("" when none), for messages.
std::string glErrorText();

}  // namespace tf::render
