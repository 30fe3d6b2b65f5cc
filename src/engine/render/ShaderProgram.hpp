#pragma once

#include <string>

namespace rez {

/// A GL program built from source on first use and again after a lost context.
class ShaderProgram {
public:
    ShaderProgram(std::string vertexSource, std::string fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Makes the program current; false when it cannot be built.
    bool use();
    int uniform(const char* name);
    unsigned glName() const { return _program; }

private:
    void build();

    std::string _vertexSource;
    std::string _fragmentSource;
    unsigned _program = 0;
    unsigned _generation = 0;
    bool _failed = false;
};

/// Attribute slots shared by every program of the renderer.
enum AttributeSlot : unsigned { ATTRIBUTE_POSITION = 0, ATTRIBUTE_UV = 1, ATTRIBUTE_COLOR = 2 };

}  // namespace rez
