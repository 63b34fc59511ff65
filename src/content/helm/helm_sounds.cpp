#include "content/helm/helm_sounds.hpp"

#include <future>
#include <map>
#include <mutex>
#include <string>

#include "content/art/background_work.hpp"
#include "content/sounds/sound_bank.hpp"

namespace tf::content {

namespace {

using Clip = std::shared_ptr<const AudioClip>;

// At namespace scope, so they outlive the background workers that fill them: the workers are
// made later, while the game starts, and so stop (and are joined) first at exit.
std::mutex gLock;
std::map<std::string, std::shared_future<Clip>, std::less<>> gMade;

std::mutex& lock() {
    return gLock;
}
std::map<std::string, std::shared_future<Clip>, std::less<>>& made() {
    return gMade;
}

}  // namespace

std::shared_ptr<const AudioClip> helmSound(std::string_view name) {
    std::promise<Clip> mine;
    std::shared_future<Clip> clip;
    bool maker = false;
    {
        std::lock_guard<std::mutex> guard(lock());
        if (auto it = made().find(name); it != made().end()) {
            clip = it->second;
        } else {
            clip = mine.get_future().share();
            made().emplace(std::string(name), clip);
            maker = true;
        }
    }
    // The first to ask makes it; anyone else (a worker, the scene) waits for that one.
    if (maker) {
        Clip c;
        for (const SoundRecipe& r : soundRecipes())
            if (r.name == name) c = std::make_shared<AudioClip>(makeSound(r));
        mine.set_value(c);
    }
    return clip.get();
}

void prepareSounds() {
    for (const SoundRecipe& r : soundRecipes()) {
        const std::string name(r.name);
        runInBackground([name] { helmSound(name); });
    }
}

}  // namespace tf::content
