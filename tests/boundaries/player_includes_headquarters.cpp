// Compiled as a player source: the headquarters lies above the helm and must not be seen; the
// helm reaches it through player/headquarters_link.hpp.
#include "office/office_button.hpp"

int helmReadsTheMission() {
    return tf::OfficeButton::numTask;
}
