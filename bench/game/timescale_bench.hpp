#pragma once
// `tinfish --bench timescale [--size WxH] [--seconds S] [--headless]`: the game itself, the
// boat under autopilot on the open Baltic with the sea map open at 55x, for 30 s of wall time.
// In a window it prints, last, one line
//   requested=55 delivered=... fps=...
// (delivered: game seconds per wall second over the requested scale's worth), after a line for
// the same run with the slider locked as a convoy near the boat locks it (time must stay at 1).
// Headless it runs frames as fast as the machine allows and prints, last,
//   sim_per_wall=... steps_per_wall=... requested=55
namespace tf::bench {

int runTimescaleBench(int argc, char** argv);

}  // namespace tf::bench
