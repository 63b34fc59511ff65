#pragma once
// Runs GMT to rasterise the GSHHG full-resolution shorelines over the Baltic. The command
// lines are fixed: nothing from our own command line or the environment is spliced into them.
#include <string>

#include "land_mask.hpp"

namespace tf::terrain_tool {

// Runs grdlandmask and grdconvert in a private temporary folder and reads the result.
// If `keepRawCopy` is not empty the raw byte grid is also copied there for later runs
// (--mask). Returns an empty string on success, else what went wrong.
std::string makeLandMaskWithGmt(LandMask& mask, const std::string& keepRawCopy);

}  // namespace tf::terrain_tool
