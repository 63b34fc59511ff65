// Compiled as a career source: the arcade machine lies above the career, reached only through
// the link the career declares.
#include "arcade/zx_script.hpp"

bool careerReadsTheArcade(const tf::ZXScript& zx) {
    return zx.open();
}
