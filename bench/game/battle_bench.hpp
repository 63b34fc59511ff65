#pragma once
// `tinfish --bench battle [--size WxH] [--frames N]`: the boat surfaced on the open Baltic with a
// full convoy group in view 300 units ahead (two cargo ships, two destroyers, the dreadnought and a
// third cargo ship), the cargo ships burning and smoking, the escorts hunting and their shells in
// the air, seen through the periscope. Prints, last, one line
//   median_ms=... p95_ms=... triangles=...
// `--headless [--seconds S]`: the same battle without a window at time scale 55, its first five
// game minutes or S wall seconds, printing
//   sim_per_wall=...
// (game seconds run per wall-clock second). Returns the exit status.

namespace tf::bench {

int runBattleBench(int argc, char** argv);

}  // namespace tf::bench
