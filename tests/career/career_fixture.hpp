#pragma once
// A whole game scene on a store the test keeps, so a second world can start on what the
// first one saved, as the next run of the program would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "career/menu_script.hpp"
#include "content/game_scene.hpp"
#include "engine/console.hpp"
#include "engine/store.hpp"
#include "engine/world.hpp"
#include "office/office_button.hpp"
#include "player/button_manager.hpp"

namespace tf::testing_career {

// Sets the locale variables for one test and puts them back afterwards.
class LocaleScope {
  public:
    LocaleScope(const char* lcAll, const char* lcMessages, const char* lang) {
        for (int i = 0; i < 3; ++i) {
            const char* v = std::getenv(kNames[i]);
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        put("LC_ALL", lcAll);
        put("LC_MESSAGES", lcMessages);
        put("LANG", lang);
    }
    ~LocaleScope() {
        for (int i = 0; i < 3; ++i) put(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }

  private:
    static void put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

class CareerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { content::registerSharedFields(); }

    // Starts the program: a fresh world on the kept store, the real scene built.
    void start(std::uint64_t seed = 1) {
        console.reset();
        world.reset();
        WorldOptions o;
        o.seed = seed;
        o.store = store.get();
        o.physicsBudgetSeconds = 0;
        world = std::make_unique<World>(std::move(o));
        content::buildGameScene(*world);
        console = std::make_unique<Console>(*world);
    }

    MenuScript& menu() { return *world->findScript<MenuScript>(); }
    OfficeButton& office() { return *world->findScript<OfficeButton>(); }
    UiNode& ui(const char* name) {
        UiNode* n = world->ui().find(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
    bool shown(const char* name) { return ui(name).activeInHierarchy(); }
    std::string text(const char* name) { return ui(name).text ? ui(name).text->text : ""; }
    std::string run(const std::string& command) {
        auto r = console->execute(command);
        EXPECT_FALSE(r.error) << command << ": " << r.line;
        return r.line;
    }

    std::unique_ptr<Store> store = Store::inMemory();
    std::unique_ptr<World> world;
    std::unique_ptr<Console> console;
};

}  // namespace tf::testing_career
