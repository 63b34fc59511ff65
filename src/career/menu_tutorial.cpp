// The tutorial: thirteen pages turned with two arrows; it reopens on the page it was left on.
#include <string>

#include "career/menu_script.hpp"
#include "career/menu_texts.hpp"
#include "career/tutorial_pages.hpp"
#include "engine/ui.hpp"

namespace tf {

// currentPage is kept as it stands, so the arrows and the page both have to be brought into line
// with it here.
void MenuScript::pressTutorial() {
    UiNode::show(tutorialObj, true);
    buttonLR();
    wievText();
}

void MenuScript::leftTutorial() {
    // The guard comes before everything else, so a press on the first page neither redraws nor
    // clicks.
    if (currentPage <= 1) return;
    --currentPage;
    buttonLR();
    wievText();
}

void MenuScript::rightTutorial() {
    if (currentPage >= numPage) return;
    ++currentPage;
    buttonLR();
    wievText();
}

void MenuScript::exitTutorial() {
    sndClick();
    UiNode::show(tutorialObj, false);
}

// Reads currentPage, so it runs after a turn has changed it: with numPage 13, page 1 shows the
// right arrow alone and page 13 the left.
void MenuScript::buttonLR() {
    UiNode::show(buttonLeft, currentPage > 1);
    UiNode::show(buttonRight, currentPage < numPage);
}

// Redraws what depends on currentPage and plays the click for its callers; exitTutorial does not
// come through here and clicks by itself.
void MenuScript::wievText() {
    UiNode::write(page, std::to_string(currentPage));
    sndClick();
    const career::TutorialLayout layout = career::tutorialLayout(currentPage);
    if (rtText) {
        rtText->sizeDelta = layout.textSize;
        rtText->anchoredPosition = layout.textPosition;
        if (rtText->text) rtText->text->align = layout.align;
    }
    if (rtSprite) {
        rtSprite->sizeDelta = layout.pictureSize;
        rtSprite->anchoredPosition = layout.picturePosition;
    }
    if (picHelp && picHelp->image) {
        using P = career::TutorialPicture;
        switch (layout.picture) {
            case P::Button1:
                picHelp->image->sprite = button1;
                break;
            case P::Button2:
                picHelp->image->sprite = button2;
                break;
            case P::Button3:
                picHelp->image->sprite = button3;
                break;
            case P::MoveDrag:
                picHelp->image->sprite = moveDrag;
                break;
            case P::MovePoint:
                picHelp->image->sprite = movePoint;
                break;
            // Assigned like the others: going from page 4 to page 5, the buttons of page 4 would
            // otherwise stay on screen.
            case P::Empty:
                picHelp->image->sprite = empty;
                break;
        }
    }
    UiNode::write(tx, career::tutorialText(currentPage, lng, keyWords));
}

}  // namespace tf
