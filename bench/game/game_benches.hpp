#pragma once
// The whole-game benchmarks the game binary runs: `tinfish --bench
// physics|render|sea|startup|timescale|battle`.
#include <string>
#include <vector>

namespace tf::bench {

// Runs the benchmark called `name`: `argc`/`argv` are the whole command line, `rest` what
// main() did not read of it. -1 when no benchmark has that name.
int runGameBench(const std::string& name, int argc, char** argv,
                 const std::vector<std::string>& rest);

}  // namespace tf::bench
