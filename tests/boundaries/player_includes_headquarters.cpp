// Compiled as a player source: the headquarters lies above the helm and must not be seen; the
// helm reaches it through career/career_links.hpp.
#include "office/office_button.hpp"

int helmReadsTheMission() {
    return tf::OfficeButton::numTask;
}
