#pragma once
// The world owns every scene object, the clock, physics, sound, the interface and the store.
// One world per run; tests make a fresh one per test.
//
// A frame (step) runs, in this order:
//   1. physics steps: as many 0.02 s steps as the scaled frame time asks. Each step runs the
//      pending starts, every fixedUpdate, the physics simulation, then the contact and trigger
//      callbacks. A time scale of 55 really runs 55 times as many steps; the guard against a
//      spiral of ever longer frames limits the real time spent on steps in one frame
//      (physicsBudgetSeconds), never the game time asked for while the machine keeps up.
//   2. pending starts, then every update;
//   3. particles (and their contacts), onGui, sound;
//   4. due delayed calls, then due delayed destroys;
//   5. release of the objects destroyed during the frame.
//
// Destroying an object takes it out of the world at once: it is gone from every find, its
// ObjectRefs read empty, its body leaves physics, its scripts get onDestroy and no further
// callbacks. Its memory is released at the end of the frame, so a pointer held during the
// current callback stays valid until the callback returns.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio.hpp"
#include "engine/behaviour.hpp"
#include "engine/clock.hpp"
#include "engine/game_object.hpp"
#include "engine/gamepad.hpp"
#include "engine/key_bindings.hpp"
#include "engine/physics.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace tf {

class Store;
class PhysicsWorld;

// A template: a function that builds an object tree and returns its root, or a dormant tree
// made with World::createDormant. instantiate() names the clone "<name>(Clone)".
struct Template {
    std::string name;
    std::function<GameObject&(World&)> build{};
    ObjectRef dormantRoot{};
    bool valid() const { return bool(build) || bool(dormantRoot); }
};

struct WorldOptions {
    std::uint64_t seed = 1;
    std::unique_ptr<AudioBackend> audio;  // null: silent
    Store* store = nullptr;               // not owned; null: an in-memory store
    double physicsBudgetSeconds = 0.25;   // real time per frame for physics steps; 0: no cap
    Vec2 screenSize{1280, 720};
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Every world has its own serial number; `alive` tells whether that world still exists
    // (a new world may reuse an old one's address).
    std::uint64_t serial() const { return serial_; }
    static bool alive(const World* world, std::uint64_t serial);

    // Objects.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // An object kept out of the world, to be cloned as a template.
    GameObject& createDormant(std::string name, GameObject* parent = nullptr);
    // A shown object by name, or by path ("Igrok/Per/Periscope"): the first part is any
    // shown object of that name, the rest walks its shown children.
    GameObject* find(std::string_view nameOrPath) const;
    // The same walk over hidden objects too (the console's find, tools); not for scripts.
    GameObject* findIncludingHidden(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // A shown object's script by class name, preferring the one on "ScriptObject".
    Behaviour* findScript(std::string_view className) const;
    template <class T>
    T* findScript() const {
        return dynamic_cast<T*>(findScript(T::kClassName));
    }
    GameObject* byId(std::uint64_t id) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Every live, shown object, in creation order.
    void forEachActive(const std::function<void(GameObject&)>& fn) const;
    std::size_t objectCount() const { return objects_.size(); }

    GameObject* instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    GameObject* instantiate(const Template& t, const Vec3& position = Vec3(0)) {
        return instantiate(t, position, Quat(1, 0, 0, 0));
    }
    void destroy(GameObject* object, double delaySeconds = 0);

    // Objects built inside a build scope awake together when the outermost scope closes,
    // after the whole tree exists (instantiate opens one itself).
    class BuildScope {
      public:
        explicit BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }
        ~BuildScope() { w_.closeBuildScope(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        World& w_;
    };

    // The loop.
    void step(double frameSeconds);
    // Runs frames of `frameSeconds` until `gameSeconds` of game time have passed (or, with
    // the time scale at 0, that much real time). Returns the frames run.
    long long advance(double gameSeconds, double frameSeconds = 1.0 / 60.0);

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    void setTimeScale(double s) { clock_.timeScale = s < 0 ? 0 : s; }
    Random& random() { return random_; }
    PhysicsWorld& physics() { return *physics_; }
    AudioBackend& audio() { return *audio_; }
    // The player's own volumes, applied to every source at once (and to sources made later).
    const PlayerVolumes& playerVolumes() const { return playerVolumes_; }
    void setPlayerVolumes(const PlayerVolumes& v);
    Ui& ui() { return ui_; }
    const Ui& ui() const { return ui_; }
    ImmediateGui& gui() { return gui_; }
    KeyBindings& keys() { return keys_; }
    const KeyBindings& keys() const { return keys_; }
    Gamepad& pad() { return pad_; }
    const Gamepad& pad() const { return pad_; }
    Store& store() { return *store_; }
    Environment& environment() { return environment_; }
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 pixels);
    // The enabled camera with the highest depth on a shown object.
    Camera* mainCamera() const;
    void setPhysicsBudget(double seconds) { physicsBudget_ = seconds; }
    // The game asks to end: the program's loop (window or script) stops after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Ray casts, triggers ignored. `ignore`: a body whose colliders the ray passes through.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, double maxDistance,
                                      const GameObject* ignore = nullptr);
    // A contact found by other means than the simulation (a fast body's ray cast along its
    // path): both bodies' scripts hear onCollisionEnter at once, as for a contact of a step.
    // `a` and `b` are any objects of the two bodies; `normal` points from b toward a.
    void reportContact(GameObject& a, GameObject& b, const Vec3& point, const Vec3& normal);

    // Delayed calls of a script's named operation, in game time.
    void invoke(Behaviour& script, std::string_view operation, double delaySeconds);
    void cancelInvoke(const Behaviour& script, std::string_view operation);
    bool isInvoking(const Behaviour& script, std::string_view operation) const;
    // Every delayed call still to run (its script's object alive), in no particular order.
    void forEachDelayedCall(
        const std::function<void(const Behaviour& script, std::string_view operation)>& fn) const;

    // Scripts that want to hear of every frame without a scene object (the console, the
    // renderer's hooks) register here; they run after the updates.
    void addFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

    // Physics-step count of the last frame, and whether the budget cut it short.
    int lastFrameSteps() const { return lastFrameSteps_; }
    bool lastFrameThrottled() const { return lastFrameThrottled_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class ObjectRef;

    void fixedStep();
    void runStarts();
    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    void componentActivated(Component& c);
    void awakeNow(Behaviour& b);
    void closeBuildScope();
    void markDestroyed(GameObject& o);
    void releaseDestroyed();
    void retireComponent(std::unique_ptr<Component> c) { retired_.push_back(std::move(c)); }
    GameObject* cloneTree(const GameObject& source, GameObject* parent);
    void simulateParticles(double dt);
    void deliverContacts();
    void dispatchContact(Collider* ca, GameObject* oa, Collider* cb, GameObject* ob,
                         const Vec3& point, const Vec3& normalOnB);
    std::uint64_t nextId() { return ++lastId_; }

    Clock clock_;
    Random random_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AudioBackend> audio_;
    PlayerVolumes playerVolumes_;
    std::unique_ptr<Store> ownedStore_;
    Store* store_;
    Ui ui_;
    ImmediateGui gui_;
    KeyBindings keys_;
    Gamepad pad_{ui_};
    Environment environment_;
    Vec2 screen_;
    double physicsBudget_;
    double accumulator_ = 0;
    int lastFrameSteps_ = 0;
    bool lastFrameThrottled_ = false;
    bool quitRequested_ = false;
    std::uint64_t serial_;

    std::uint64_t lastId_ = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Behaviour*> behaviours_;  // creation order; null slots are removed later
    std::vector<Behaviour*> pendingAwake_;
    std::vector<ParticleEmitter*> emitters_;
    std::vector<AudioSource*> audioSources_;
    int buildDepth_ = 0;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> retired_;
    bool compactBehaviours_ = false;

    struct DelayedCall {
        double due;
        std::uint64_t seq;
        ObjectRef object;
        Behaviour* script;
        std::string operation;
    };
    std::vector<DelayedCall> delayedCalls_;
    struct DelayedDestroy {
        double due;
        ObjectRef object;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::uint64_t callSeq_ = 0;
    std::vector<std::function<void()>> frameHooks_;
};

}  // namespace tf
