#include "content/helm_content.hpp"

namespace tf::content {

void registerHelmFields() {}
void buildHelmContent(World&, GameObject&) {}

}  // namespace tf::content
