#include "content/career_content.hpp"

namespace tf::content {

void registerCareerFields() {}
void buildCareerContent(World&, GameObject&) {}

}  // namespace tf::content
