// The bench program defines the GL entry points the engine calls. The engine is linked into the program, so its
// calls land here first; each one forwards to the driver's own function (found with RTLD_NEXT) and adds the time
// spent there to one counter. What the engine does between GL calls is its own time; what the driver does inside
// them (state checks, buffer and texture copies, queueing and rasterising work) is the driver's. State setters are
// timed as well: every call the engine makes is counted on the driver's side of the line, and nothing else is.
#include "GlDriverTime.hpp"

#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "BenchTiming.hpp"

namespace rez::bench {

namespace {

// Grows for as long as the program runs; a span's share is the difference between two readings.
// There is no lock, and the processor time is that of the calling thread, so GL calls and readings
// belong on one thread.
DriverTime driverTime;
// Raised by the three definitions at the end that count their calls. Like the time, it is not
// reset here.
GlCallCounts counts;

/// The driver's library. The program's own definitions stand in for its functions, so the linker would not keep it:
/// it is opened by name.
void* driverLibrary() {
    // The library is opened at the first lookup, and the handle is kept for the rest of the run,
    // since the function pointers taken from it must stay valid.
    static void* const library = [] {
        // RTLD_NOW resolves the library's symbols while it is being opened, so that this work does
        // not fall into the first timed calls.
        void* opened = ::dlopen("libGLESv2.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (opened == nullptr) {
            std::fprintf(stderr, "bench: no GL ES 2 library: %s\n", ::dlerror());
            // Without the driver there is nothing to forward to, so the program ends here with a
            // message instead of calling through a null pointer.
            std::abort();
        }
        return opened;
    }();
    return library;
}

template <class Function>
Function driverFunction(const char* name) {
    // Searching by the library's handle finds the driver's function and not the definition of the
    // same name in this program, which would end up calling itself without end.
    void* found = ::dlsym(driverLibrary(), name);
    if (found == nullptr) {
        std::fprintf(stderr, "bench: the GL driver has no %s\n", name);
        std::abort();
    }
    // dlsym gives an untyped pointer and nothing checks the cast: `Function` must have exactly the
    // signature and calling convention of the driver's function.
    return reinterpret_cast<Function>(found);
}

/// Times one forwarded call.
class DriverCall {
public:
    // The processor clock is read first and the wall clock last, right before the forwarded call.
    // The destructor reads them the other way round, so the wall time does not include reading the
    // processor clock.
    DriverCall() : _cpuStart(threadCpuMs()), _start(Clock::now()) {}
    // Adding in the destructor lets a definition return the driver's result directly: the call is
    // evaluated first, then the time is added on the way out.
    ~DriverCall() {
        driverTime.wallMs += msBetween(_start, Clock::now());
        driverTime.cpuMs += threadCpuMs() - _cpuStart;
    }
    // A copy would add the same call to the counter a second time.
    DriverCall(const DriverCall&) = delete;
    DriverCall& operator=(const DriverCall&) = delete;

private:
    // Fields are initialized in the order they are declared, so this order decides which clock is
    // read first.
    double _cpuStart;
    Clock::time_point _start;
};

}  // namespace

// Returns a copy, so a caller can keep one reading and subtract it from a later one, as EngineSpan
// and BenchGame::frame() do.
DriverTime glDriverTime() { return driverTime; }

// Also a snapshot by value, to be compared with a later one.
GlCallCounts glCallCounts() { return counts; }

}  // namespace rez::bench

// One forwarding definition: the return type, the name, the parameters and the arguments.
#define REZ_TIMED_GL(Result, name, parameters, arguments)                                              \
    extern "C" GL_APICALL Result GL_APIENTRY name parameters {                                         \
        static const auto driver = rez::bench::driverFunction<Result(GL_APIENTRY*) parameters>(#name); \
        const rez::bench::DriverCall call;                                                             \
        return driver arguments;                                                                       \
    }

// Each line becomes a whole function. Here glActiveTexture looks up the driver's "glActiveTexture"
// at its first call, starts the timer and calls driver(texture). The lookup stands before the
// timer, so its one-time cost is not booked as driver time. Parameters and arguments come in
// parentheses so that their commas do not split the macro's arguments, and both lists must name
// the same values in the same order. C linkage gives the function the plain name that the engine's
// calls refer to. A GL function without a definition here is not timed, and its time counts as the
// engine's.
REZ_TIMED_GL(void, glActiveTexture, (GLenum texture), (texture))
REZ_TIMED_GL(void, glAttachShader, (GLuint program, GLuint shader), (program, shader))
REZ_TIMED_GL(void, glBindAttribLocation, (GLuint program, GLuint index, const GLchar* name), (program, index, name))
REZ_TIMED_GL(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
REZ_TIMED_GL(void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
REZ_TIMED_GL(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
REZ_TIMED_GL(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
REZ_TIMED_GL(void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage), (target, size, data, usage))
REZ_TIMED_GL(GLenum, glCheckFramebufferStatus, (GLenum target), (target))
REZ_TIMED_GL(void, glClear, (GLbitfield mask), (mask))
REZ_TIMED_GL(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))
REZ_TIMED_GL(void, glCompileShader, (GLuint shader), (shader))
REZ_TIMED_GL(GLuint, glCreateProgram, (void), ())
REZ_TIMED_GL(GLuint, glCreateShader, (GLenum type), (type))
REZ_TIMED_GL(void, glDeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))
REZ_TIMED_GL(void, glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))
REZ_TIMED_GL(void, glDeleteProgram, (GLuint program), (program))
REZ_TIMED_GL(void, glDeleteShader, (GLuint shader), (shader))
REZ_TIMED_GL(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
REZ_TIMED_GL(void, glDisable, (GLenum cap), (cap))
REZ_TIMED_GL(void, glEnable, (GLenum cap), (cap))
REZ_TIMED_GL(void, glEnableVertexAttribArray, (GLuint index), (index))
REZ_TIMED_GL(void, glFinish, (void), ())
REZ_TIMED_GL(void, glFlush, (void), ())
REZ_TIMED_GL(void, glFramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),
             (target, attachment, textarget, texture, level))
REZ_TIMED_GL(void, glGenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))
REZ_TIMED_GL(void, glGenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))
REZ_TIMED_GL(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
REZ_TIMED_GL(void, glGetIntegerv, (GLenum pname, GLint* data), (pname, data))
REZ_TIMED_GL(void, glGetProgramiv, (GLuint program, GLenum pname, GLint* params), (program, pname, params))
REZ_TIMED_GL(void, glGetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
             (program, bufSize, length, infoLog))
REZ_TIMED_GL(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))
REZ_TIMED_GL(void, glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
             (shader, bufSize, length, infoLog))
REZ_TIMED_GL(const GLubyte*, glGetString, (GLenum name), (name))
REZ_TIMED_GL(GLint, glGetUniformLocation, (GLuint program, const GLchar* name), (program, name))
REZ_TIMED_GL(void, glLinkProgram, (GLuint program), (program))
REZ_TIMED_GL(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
REZ_TIMED_GL(void, glReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),
             (x, y, width, height, format, type, pixels))
REZ_TIMED_GL(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
REZ_TIMED_GL(void, glShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),
             (shader, count, string, length))
REZ_TIMED_GL(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
REZ_TIMED_GL(void, glUniform1i, (GLint location, GLint v0), (location, v0))
REZ_TIMED_GL(void, glUniform2f, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))
REZ_TIMED_GL(void, glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3), (location, v0, v1, v2, v3))
REZ_TIMED_GL(void, glUniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
REZ_TIMED_GL(void, glUniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
             (location, count, transpose, value))
REZ_TIMED_GL(void, glUseProgram, (GLuint program), (program))
REZ_TIMED_GL(void, glVertexAttribPointer,
             (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),
             (index, size, type, normalized, stride, pointer))
REZ_TIMED_GL(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

// The costly kinds are counted as well as timed.
extern "C" GL_APICALL void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    // Written out because the macro has no place for a counter; otherwise it follows the same
    // steps: one lookup, the timer, the forwarded call.
    static const auto driver =
        rez::bench::driverFunction<void(GL_APIENTRY*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    // Counts calls, not indices: one call with 600 indices adds 1. It stands before the timer, so
    // the counting itself is not timed.
    ++rez::bench::counts.drawCalls;
    // Must be a named object: an unnamed temporary would be destroyed at the end of this
    // statement, before the driver is called.
    const rez::bench::DriverCall call;
    driver(mode, count, type, indices);
}
extern "C" GL_APICALL void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width,
                                                    GLsizei height, GLint border, GLenum format, GLenum type,
                                                    const void* pixels) {
    static const auto driver = rez::bench::driverFunction<void(GL_APIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint,
                                                                             GLenum, GLenum, const void*)>("glTexImage2D");
    // Each call adds 1 whatever its size, also one with null `pixels`, which reserves storage
    // without copying an image.
    ++rez::bench::counts.textureUploads;
    const rez::bench::DriverCall call;
    driver(target, level, internalformat, width, height, border, format, type, pixels);
}
extern "C" GL_APICALL void GL_APIENTRY glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                                       GLsizei height, GLenum format, GLenum type, const void* pixels) {
    static const auto driver = rez::bench::driverFunction<void(GL_APIENTRY*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei,
                                                                             GLenum, GLenum, const void*)>("glTexSubImage2D");
    // Shares the counter with glTexImage2D: creating a texture and then updating one 16 x 16 patch
    // of it makes two uploads.
    ++rez::bench::counts.textureUploads;
    const rez::bench::DriverCall call;
    driver(target, level, xoffset, yoffset, width, height, format, type, pixels);
}
