#include "content/helm/helm_sounds.hpp"

#include <map>
#include <mutex>
#include <string>

#include "content/sounds/sound_bank.hpp"

namespace tf::content {

std::shared_ptr<const AudioClip> helmSound(std::string_view name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> made;
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = made.find(name); it != made.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    for (const SoundRecipe& r : soundRecipes())
        if (r.name == name) clip = std::make_shared<AudioClip>(makeSound(r));
    made.emplace(std::string(name), clip);
    return clip;
}

}  // namespace tf::content
