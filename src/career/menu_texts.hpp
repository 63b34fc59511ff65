#pragma once
// Every text of the main menu, its dialogs and the tutorial, in the five languages
// (0 English, 1 Russian, 2 Portuguese, 3 French, 4 Italian).
#include <functional>
#include <string>
#include <string_view>

namespace tf::career {

enum class MenuText {
    Language,           // the language button shows the current language
    LanguageCaption,    // the small word above it saying what it changes
    DifficultyCaption,  // the same above the difficulty button
    NewGame,
    Continue,
    Tutorial,
    MiniGame,
    Quit,
    NewGameWarning,  // the new-game confirmation
    ConfirmNewGame,
    RefuseNewGame,
    SaveAndMenu,  // the question of the menu button at sea
    Yes,
    No,
    VersionPrefix,
};

// Brings any language index into 0..4 (English for anything unknown).
int languageIndex(int lng);

std::string_view menuText(MenuText key, int lng);
// The difficulty label: 0 easy, 1 middle, 2 hard, 3 harder.
std::string_view difficultyText(int difficult, int lng);
// The tutorial page's text, pages 1..13. The first page names keys as {W}, {Space} or a range
// {1-6}: `keyWords`, when given, writes each as the player's key reads in `lng`; without it
// they read as the game binds them.
using KeyWords = std::function<std::string(std::string_view key, int lng)>;
std::string tutorialText(int page, int lng, const KeyWords& keyWords = {});
// A key of the game's table as the tutorial names it in `lng` ("Space" is "Пробел").
std::string defaultKeyWords(std::string_view key, int lng);

}  // namespace tf::career
