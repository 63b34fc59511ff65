// Both dialects of every shader go through glslangValidator (the reference compiler), which
// is stricter than Mesa about the ES subset: what passes here compiles on phones too.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/shader_sources.hpp"

namespace tf::render {
namespace {

// What one validator run gave back. An output with a non-zero status holds the messages that the
// failing test prints.
struct Validation {
    int status;
    std::string output;
};

// Writes the source to a file under a directory named after the process id, so test processes
// running at once don't overwrite each other's files. The .vert or .frag suffix is how
// glslangValidator learns the stage.
Validation validate(const std::string& source, ShaderStage stage, const std::string& tag) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tinfish-glsl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / (tag + (stage == ShaderStage::Vertex ? ".vert" : ".frag"));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the validator opens the file.
    std::ofstream(file) << source;
    const std::string command = "glslangValidator " + file.string() + " 2>&1";
    // The status stays -1 if the pipe can't be opened, so callers expecting 0 fail instead of
    // passing unchecked.
    Validation v{-1, {}};
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p)) v.output += buffer;
        // The output is read to its end first; pclose then waits for the command and returns its
        // wait status, 0 only for a clean exit.
        v.status = ::pclose(p);
    }
    std::filesystem::remove(file);
    return v;
}

class ShaderValidation : public ::testing::TestWithParam<const ShaderSource*> {};

TEST_P(ShaderValidation, CompilesAsGlsl330AndAsGlslEs300) {
    const ShaderSource& s = *GetParam();
    for (ShaderDialect d : {ShaderDialect::Es300, ShaderDialect::Desktop330}) {
        const char* dialect = d == ShaderDialect::Es300 ? "es" : "gl";
        for (ShaderStage stage : {ShaderStage::Vertex, ShaderStage::Fragment}) {
            const std::string& body = stage == ShaderStage::Vertex ? s.vertex : s.fragment;
            const Validation v =
                validate(fullShaderSource(d, body), stage, std::string(s.name) + "." + dialect);
            EXPECT_EQ(v.status, 0)
                << s.name << " " << dialect << " "
                << (stage == ShaderStage::Vertex ? "vertex" : "fragment") << ":\n"
                << v.output;
        }
    }
}

// The shader's name becomes the test's suffix, so names must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(AllShaders, ShaderValidation, ::testing::ValuesIn(allShaders()),
                         [](const auto& info) { return std::string(info.param->name); });

TEST(ShaderValidationHarness, CatchesWhatOnlyDesktopGlAccepts) {
    // texture2D is gone from GLSL ES 3.00; Mesa lets it through, the validator must not.
    const std::string body =
        "uniform sampler2D t;\nin vec2 uv;\nout vec4 c;\nvoid main() { c = texture2D(t, uv); }\n";
    EXPECT_NE(
        validate(fullShaderSource(ShaderDialect::Es300, body), ShaderStage::Fragment, "negative")
            .status,
        0);
    // rfind with position 0 matches only at the very start, where a #version line has to stand.
    EXPECT_EQ(fullShaderSource(ShaderDialect::Es300, "").rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(shaderHeader(ShaderDialect::Es300).find("precision highp float;"),
              std::string_view::npos);
    EXPECT_EQ(fullShaderSource(ShaderDialect::Desktop330, "").rfind("#version 330 core\n", 0), 0u);
}

}  // namespace
}  // namespace tf::render
