// The officers' corner of the headquarters: one officer at a time, with his frame lit.
#include <string>

#include "career/menu_script.hpp"
#include "engine/ui.hpp"
#include "office/mission_texts.hpp"
#include "office/office_button.hpp"

namespace tf {

namespace {

// The numbers shown for one officer: skill and mood are printed as text, progress sets the width
// of the skill bar.
struct OfficerValues {
    int skill;
    float progress, mood;
};

// Officer 1 has no case of his own: he and any number outside 2..5 get the chief engineer's
// values.
OfficerValues officer(int n) {
    using M = MenuScriptFields;
    switch (n) {
        case 2:
            return {M::skill_boatswain, M::exp_boatswainPr, M::exp_boatswainMd};
        case 3:
            return {M::skill_mine_officer, M::exp_minePr, M::exp_mineMd};
        case 4:
            return {M::skill_pilot, M::exp_pilotPr, M::exp_pilotMd};
        case 5:
            return {M::skill_motor_officer, M::exp_motorPr, M::exp_motorMd};
        default:
            return {M::skill_chief_engineer, M::exp_cheefPr, M::exp_cheefMd};
    }
}

}  // namespace

void OfficeButton::clearRamki() {
    for (UiNode* f : frames)
        if (f && f->image) f->image->colour = Colour{1, 1, 1, 1};
}

// Frames are cleared before one is lit, so a single frame stays green. A number without a frame
// lights none, yet the texts and bar are still written.
void OfficeButton::showOfficer(int n) {
    officerOnShow = n;
    clearRamki();
    if (n >= 1 && n <= static_cast<int>(frames.size())) {
        UiNode* f = frames[static_cast<std::size_t>(n - 1)];
        if (f && f->image) f->image->colour = Colour{0, 1, 0, 1};
    }
    const int lng = MenuScriptFields::lng;
    const OfficerValues v = officer(n);
    UiNode::write(text1, office::officerName(n, lng));
    UiNode::write(text2, office::officerRank(n, lng));
    UiNode::write(text3, std::string(office::officerSkillLabel(n, lng)) + std::to_string(v.skill));
    // The cast drops the fraction, so a mood of 79.9 reads 79.
    UiNode::write(text4, std::string(office::officerMoodLabel(n, lng)) +
                             std::to_string(static_cast<int>(v.mood)) +
                             std::string(office::officerMoodUnit(n, lng)));
    if (sizeSkill) {
        const double width = static_cast<double>(v.progress) * 3.5;
        sizeSkill->sizeDelta = {width, 10};
        // Moving the centre by half the width keeps the left edge at -175: progress 40 gives width
        // 140 and x -105, progress 100 gives 350 and 0.
        sizeSkill->anchoredPosition.x = width * 0.5 - 175;
    }
}

// Makes no click itself; pressOneOficer adds it.
void OfficeButton::press1Faces() {
    showOfficer(1);
}

void OfficeButton::pressOneOficer() {
    click();
    press1Faces();
}

void OfficeButton::press2Faces() {
    click();
    showOfficer(2);
}

void OfficeButton::press3Faces() {
    click();
    showOfficer(3);
}

void OfficeButton::press4Faces() {
    click();
    showOfficer(4);
}

void OfficeButton::press5Faces() {
    click();
    showOfficer(5);
}

}  // namespace tf
