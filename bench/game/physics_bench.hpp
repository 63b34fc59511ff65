#pragma once
#include <string>
#include <vector>

namespace tf::bench {

// 100 moving bodies over a sea bottom with 20 ray casts a step; prints its figures last as
// key=value pairs on one line.
int runPhysicsBench(const std::vector<std::string>& args);

}  // namespace tf::bench
