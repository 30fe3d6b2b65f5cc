#pragma once

namespace rez::bench {

/// Time spent inside the GL driver since the program started, in milliseconds: every GL entry point the engine
/// calls is timed on its way through (see GlDriverTime.cpp), so that a frame's own work can be told from the driver's.
struct DriverTime {
    /// As the wall clock runs.
    double wallMs = 0;
    /// Processor time of the calling thread.
    double cpuMs = 0;
};
DriverTime glDriverTime();

/// How many GL calls of each costly kind went through since the program started.
struct GlCallCounts {
    long long textureUploads = 0;
    long long drawCalls = 0;
};
GlCallCounts glCallCounts();

}  // namespace rez::bench
