#pragma once
// `tinfish --bench render [--size 1280x720] [--frames 300]`: draws the standard heavy sea
// scene and prints, last, one line
//   median_ms=... p95_ms=... first_frame_ms=... triangles=...
// (first_frame_ms counts from the start of the process). Returns the exit status.
namespace tf {

int runRenderBench(int argc, char** argv);

}  // namespace tf
