/*
 * Wraps the raw OpenGL calls for creating and deleting objects, building shader programs and
 * naming errors. A program is built by compiling two stages and linking them, with the driver's
 * log returned as the error text if a step fails. Uniform locations are then looked up by name and
 * remembered per program. Everything here needs a current GL context on the calling thread.
 */
#include "engine/render/gl_util.hpp"

#include <vector>

namespace tf::render {

// GL wants a count and a pointer; this takes one id by value. An id of 0 is silently ignored by
// GL.
void deleteBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
void deleteVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
void deleteTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
void deleteProgram(GLuint id) {
    glDeleteProgram(id);
}
void deleteFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
void deleteRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}

// glGenBuffers just reserves a name; the buffer itself comes into being when it is first bound.
GlBuffer makeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}
GlVertexArray makeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}
GlTexture makeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and is 0 when there is no log. Keeping at
    // least one zeroed character makes that case an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// Returns 0 on failure, which is no valid shader id, and fills `log` in that case alone. On
// success the caller owns the shader.
GLuint compile(GLenum stage, const std::string& text, std::string& log) {
    GLuint shader = glCreateShader(stage);
    const char* src = text.c_str();
    // The null length array tells GL that the text ends at its zero byte. GL copies the text, so
    // the pointer need not outlast the call.
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log = shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool ShaderProgram::build(ShaderDialect dialect, const ShaderSource& source, std::string& error) {
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, fullShaderSource(dialect, source.vertex), log);
    if (!vs) {
        error = "shader " + std::string(source.name) + " (vertex): " + log;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fullShaderSource(dialect, source.fragment), log);
    if (!fs) {
        // The vertex shader has already compiled and would leak on this early return.
        glDeleteShader(vs);
        error = "shader " + std::string(source.name) + " (fragment): " + log;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Shaders still attached are merely marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader " + std::string(source.name) + " (link): " + programLog(program);
        glDeleteProgram(program);
        return false;
    }
    // Replaced after a successful link, so a failed build leaves the previous program and its
    // cached locations as they were.
    program_ = GlProgram(program);
    // Locations belong to one linked program, and the old ones could point at different uniforms
    // in the new one.
    uniforms_.clear();
    return true;
}

GLint ShaderProgram::uniform(std::string_view name) const {
    auto it = uniforms_.find(std::string(name));
    if (it != uniforms_.end()) return it->second;
    // The copy into a std::string supplies the closing zero that a string_view does not promise. A
    // result of -1 is cached as well.
    const GLint loc = glGetUniformLocation(program_.get(), std::string(name).c_str());
    uniforms_.emplace(std::string(name), loc);
    return loc;
}

std::string glErrorText() {
    // Reading an error also clears it, and several may be waiting, so a caller wanting all of them
    // must repeat until the text is empty.
    const GLenum e = glGetError();
    switch (e) {
        case GL_NO_ERROR:
            return {};
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "GL error " + std::to_string(e);
    }
}

}  // namespace tf::render
