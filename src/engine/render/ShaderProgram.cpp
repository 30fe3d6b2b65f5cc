/*
 * Turns a pair of GLSL sources into a linked GL program on demand. use() calls build() when there
 * is no program yet or when the context generation has changed since the last build. build()
 * records the generation before compiling, so a failure is tied to that generation as well.
 * uniform() neither builds nor checks the context, so it belongs after a successful use().
 */
#include "engine/render/ShaderProgram.hpp"

#include <GLES2/gl2.h>

#include "engine/core/EngineLog.hpp"
#include "engine/render/GlContextState.hpp"

namespace rez {

namespace {
GLuint compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        EngineLog::error("ShaderProgram", "shader does not compile: {}", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

ShaderProgram::ShaderProgram(std::string vertexSource, std::string fragmentSource)
    : _vertexSource(std::move(vertexSource)), _fragmentSource(std::move(fragmentSource)) {}

ShaderProgram::~ShaderProgram() {
    // The name is deleted only in the generation that made it; in a newer context the same number
    // could belong to another program.
    if (_program != 0 && GlContextState::current() && _generation == GlContextState::generation()) glDeleteProgram(_program);
}

void ShaderProgram::build() {
    _program = 0;
    _generation = GlContextState::generation();
    GLuint vertex = compile(GL_VERTEX_SHADER, _vertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, _fragmentSource);
    if (vertex == 0 || fragment == 0) {
        _failed = true;
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute slots must be bound before linking, because a binding takes effect only at the
    // next link.
    glBindAttribLocation(program, ATTRIBUTE_POSITION, "aPosition");
    glBindAttribLocation(program, ATTRIBUTE_UV, "aUv");
    glBindAttribLocation(program, ATTRIBUTE_COLOR, "aColor");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        EngineLog::error("ShaderProgram", "program does not link: {}", log);
        glDeleteProgram(program);
        _failed = true;
        return;
    }
    _program = program;
}

bool ShaderProgram::use() {
    if (!GlContextState::current()) return false;
    if (_program == 0 || _generation != GlContextState::generation()) {
        // A failed build is not repeated within one generation, so bad source is not recompiled on
        // every call.
        if (_failed && _generation == GlContextState::generation()) return false;
        _failed = false;
        build();
    }
    if (_program == 0) return false;
    glUseProgram(_program);
    return true;
}

// GL silently ignores uniform writes to location -1.
int ShaderProgram::uniform(const char* name) { return _program != 0 ? glGetUniformLocation(_program, name) : -1; }

}  // namespace rez
