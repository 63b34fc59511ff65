/*
 * Owns the game's objects and drives them through time. An object lives in a map by id, while the
 * tree and the lists of scripts, emitters and sound sources only point at it. step() is the heart:
 * it runs fixed steps with physics and contacts, then starts, updates, particles, overlay, sound
 * and delayed work. Scripts may create or destroy objects at nearly any point of this, so
 * destruction only unlinks an object and blanks its list entries; memory is freed and lists are
 * compacted at the end of the step. Awakes are held back while a build scope is open, so that a
 * script wakes in a finished tree.
 */
#include "engine/world.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/physics_world.hpp"
#include "engine/shared_fields.hpp"
#include "engine/store.hpp"

namespace tf {

namespace {

// The worlds that exist now (usually one), with their serial numbers.
struct LiveWorld {
    const World* world;
    // Tells a world from an earlier one that happened to have the same address.
    std::uint64_t serial;
};
std::vector<LiveWorld>& liveWorlds() {
    // Built on first use, so it is ready however early the first world is made.
    static std::vector<LiveWorld> worlds;
    return worlds;
}
std::uint64_t nextWorldSerial() {
    static std::uint64_t serial = 0;
    // Serials start at 1, so 0 matches no world.
    return ++serial;
}

}  // namespace

// Compares the pointer without following it, so it may be asked about a world that is long gone.
bool World::alive(const World* world, std::uint64_t serial) {
    for (const LiveWorld& w : liveWorlds())
        if (w.world == world && w.serial == serial) return true;
    return false;
}

World::World(WorldOptions options)
    : random_(options.seed),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      audio_(options.audio ? std::move(options.audio) : std::make_unique<NullAudioBackend>()),
      store_(options.store),
      ui_(this),
      screen_(options.screenSize),
      physicsBudget_(options.physicsBudgetSeconds) {
    // Without a store from the caller, the world keeps one in memory, which goes when the world
    // does.
    if (!store_) {
        ownedStore_ = Store::inMemory();
        store_ = ownedStore_.get();
    }
    ui_.setScreenSize(screen_);
    gui_.screenSize = screen_;
    serial_ = nextWorldSerial();
    liveWorlds().push_back({this, serial_});
    // The shared fields sit in one instance outside any world, so a new world resets what an
    // earlier one left in them.
    SharedFields::instance().resetAll();
}

World::~World() {
    // Scripts hear of the end like of any destroy; then everything is released before the
    // physics world it may still be registered with.
    auto roots = roots_;
    // Walks a copy, because markDestroyed() takes each root out of roots_. The check skips a root
    // that another's onDestroy has already destroyed.
    for (auto* r : roots)
        if (!r->destroyed()) markDestroyed(*r);
    // Templates without a parent are not in roots_, so they are found through the map, along with
    // anything the onDestroy calls above created. The pointers are gathered first because
    // markDestroyed() erases from the map.
    std::vector<GameObject*> dormant;
    for (auto& [id, o] : objects_) dormant.push_back(o.get());
    for (auto* o : dormant)
        if (!o->destroyed() && !o->parent()) markDestroyed(*o);
    releaseDestroyed();
    objects_.clear();
    physics_.reset();
    // Done last, so alive() still answers true for this world while the onDestroy calls run.
    std::erase_if(liveWorlds(), [this](const LiveWorld& w) { return w.world == this; });
}

// ---- objects ----------------------------------------------------------------------------

GameObject& World::create(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, nextId(), std::move(name)));
    GameObject& o = *owned;
    objects_.emplace(o.id(), std::move(owned));
    if (parent) {
        // Whatever is built under a template belongs to the template, so it stays dormant too.
        o.dormant_ = parent->dormant_;
        o.parent_ = parent;
        parent->children_.push_back(&o);
    } else {
        roots_.push_back(&o);
    }
    return o;
}

// Without a parent the object is held by the map alone and not listed in roots_, which keeps it
// out of the searches and walks that begin there.
GameObject& World::createDormant(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, nextId(), std::move(name)));
    GameObject& o = *owned;
    o.dormant_ = true;
    objects_.emplace(o.id(), std::move(owned));
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    return o;
}

GameObject* World::byId(std::uint64_t id) const {
    auto it = objects_.find(id);
    if (it == objects_.end() || it->second->destroyed()) return nullptr;
    return it->second.get();
}

namespace {

bool shown(const GameObject& o) {
    return !o.destroyed() && !o.dormant() && o.activeInHierarchy();
}

// Follows the path down one level per part, taking the first shown child of that name without
// going back to try a namesake. Empty parts are skipped, so "a//b" equals "a/b"; null when a part
// has no match.
GameObject* walkShown(GameObject* o, std::string_view path) {
    while (o && !path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        GameObject* next = nullptr;
        for (auto* c : o->children())
            if (c->activeSelf() && !c->destroyed() && c->name() == part) {
                next = c;
                break;
            }
        o = next;
    }
    return o;
}

// Parent before children, in child order; a hidden object hides its whole subtree. The child lists
// are walked in place, so `fn` must not add or remove children of an object being visited.
template <class Fn>
void visitShown(GameObject& o, Fn&& fn) {
    if (!o.activeSelf() || o.destroyed()) return;
    fn(o);
    for (auto* c : o.children()) visitShown(*c, fn);
}

}  // namespace

GameObject* World::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    // A leading slash is dropped and does not tie the path to a root: "/Door" and "Door" find the
    // same object.
    if (path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Every shown object named like the first part is a candidate; the first whose path
    // resolves wins, so two objects of one name do not hide a deeper match.
    GameObject* found = nullptr;
    for (auto* r : roots_) {
        visitShown(*r, [&](GameObject& o) {
            // The visit cannot be broken off, so once there is a hit the remaining calls return at
            // once and the first in tree order is kept.
            if (found || o.name() != first) return;
            if (GameObject* hit = rest.empty() ? &o : walkShown(&o, rest)) found = hit;
        });
        if (found) break;
    }
    return found;
}

GameObject* World::findIncludingHidden(std::string_view path) const {
    // A shown match wins over a hidden one, even if the hidden one comes earlier in the tree.
    if (GameObject* shownHit = find(path)) return shownHit;
    if (path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    std::function<GameObject*(GameObject&)> visit = [&](GameObject& o) -> GameObject* {
        if (o.name() == first) {
            if (rest.empty()) return &o;
            // When the rest of the path fails below this object, the search goes on into its
            // children and beyond.
            if (GameObject* hit = o.find(rest)) return hit;
        }
        for (auto* c : o.children())
            if (GameObject* hit = visit(*c)) return hit;
        return nullptr;
    };
    for (auto* r : roots_)
        if (GameObject* hit = visit(*r)) return hit;
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    for (auto* r : roots_) {
        visitShown(*r, [&](GameObject& o) {
            if (!found && o.tag() == tag) found = &o;
        });
        if (found) break;
    }
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto* r : roots_)
        visitShown(*r, [&](GameObject& o) {
            if (o.tag() == tag) out.push_back(&o);
        });
    return out;
}

void World::forEachActive(const std::function<void(GameObject&)>& fn) const {
    // The copy lets `fn` create or destroy roots; one destroyed meanwhile is still allocated and
    // visitShown() passes over it.
    auto roots = roots_;
    for (auto* r : roots) visitShown(*r, fn);
}

// Prefers the script on an object named "ScriptObject", otherwise the one registered first. A
// disabled script is found as well, since only its object has to be shown.
Behaviour* World::findScript(std::string_view className) const {
    Behaviour* first = nullptr;
    for (auto* b : behaviours_) {
        if (!b || !shown(b->gameObject()) || b->className() != className) continue;
        if (b->gameObject().name() == "ScriptObject") return b;
        if (!first) first = b;
    }
    return first;
}

GameObject* World::cloneTree(const GameObject& source, GameObject* parent) {
    // With no parent the copy is a live root even when the source is dormant, which is how a
    // template comes to life.
    GameObject& copy = create(source.name(), parent);
    copy.tag_ = source.tag_;
    // State and transform are set before the components go on, so a component registered on the
    // copy finds them in place.
    copy.active_ = source.active_;
    copy.localPosition_ = source.localPosition_;
    copy.localRotation_ = source.localRotation_;
    copy.localScale_ = source.localScale_;
    for (auto& c : source.components_) {
        auto cloned = c->clone();
        copy.attach(std::move(cloned));
    }
    for (auto* child : source.children_)
        if (!child->destroyed()) cloneTree(*child, &copy);
    return &copy;
}

GameObject* World::instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    if (!t.valid()) return nullptr;
    // While the scope is open awakes are queued, so they run once the object has its name, parent
    // and place. Without it, a cloned script would wake before its children were copied.
    BuildScope scope(*this);
    GameObject* root = nullptr;
    // A build function takes precedence over a dormant tree.
    if (t.build) {
        root = &t.build(*this);
    } else if (GameObject* source = t.dormantRoot.get()) {
        root = cloneTree(*source, nullptr);
    }
    if (!root) return nullptr;
    root->setName(t.name + "(Clone)");
    if (parent) root->setParent(parent, false);
    // Set after parenting, so whatever that does to position and rotation is overwritten.
    root->setPosition(position);
    root->setRotation(rotation);
    return root;
}

// A delay counts game time and so stands still while the game is paused: two seconds asked for at
// time 10 fall due in the first step that reaches 12. The reference goes empty if the object is
// destroyed sooner.
void World::destroy(GameObject* object, double delaySeconds) {
    if (!object || object->destroyed()) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({clock_.time + delaySeconds, ObjectRef(object)});
        return;
    }
    markDestroyed(*object);
}

void World::markDestroyed(GameObject& o) {
    if (o.destroyed_) return;
    // Children first, so a script's onDestroy still sees its parent.
    auto children = o.children_;
    for (auto* c : children) markDestroyed(*c);
    // Only scripts that had their awake hear of the end; a template's scripts hear nothing.
    for (auto& c : o.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_ && !o.dormant_)
            b->onDestroy();
    // Last attached, first unregistered.
    for (auto it = o.components_.rbegin(); it != o.components_.rend(); ++it)
        unregisterComponent(**it);
    o.destroyed_ = true;
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
        o.parent_ = nullptr;
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
    }
    // The object moves to the graveyard instead of being freed, since its own script may be what
    // is running now. Pointers to it hold until releaseDestroyed().
    auto it = objects_.find(o.id());
    if (it != objects_.end()) {
        graveyard_.push_back(std::move(it->second));
        objects_.erase(it);
    }
}

// Runs at the end of a step or of the world, when no loop is walking the lists; compacting during
// one would shift entries under its index.
void World::releaseDestroyed() {
    graveyard_.clear();
    retired_.clear();
    if (compactBehaviours_) {
        std::erase(behaviours_, nullptr);
        std::erase(emitters_, nullptr);
        std::erase(audioSources_, nullptr);
        compactBehaviours_ = false;
    }
}

void World::setPlayerVolumes(const PlayerVolumes& v) {
    // Limits a level to 0..1: 1.5 becomes 1 and -0.2 becomes 0. A value that is not finite counts
    // as full volume.
    auto level = [](float x) { return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 1.0f; };
    playerVolumes_ = {level(v.master), level(v.effects), level(v.music), level(v.ambience)};
    for (AudioSource* a : audioSources_)
        if (a) a->applyPlayerVolumes();
}

// ---- components -------------------------------------------------------------------------

void World::registerComponent(Component& c) {
    GameObject& o = c.gameObject();
    if (o.dormant_) return;  // a template's parts come alive only in their clones
    if (auto* b = dynamic_cast<Behaviour*>(&c)) behaviours_.push_back(b);
    if (auto* e = dynamic_cast<ParticleEmitter*>(&c)) emitters_.push_back(e);
    if (auto* a = dynamic_cast<AudioSource*>(&c)) audioSources_.push_back(a);
    // The component is listed and attached before its awake, so awake can already rely on both.
    c.attached();
    // A script on a hidden object is not woken here; componentActivated() does it when the object
    // is first shown.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && o.activeInHierarchy()) {
        if (buildDepth_ > 0)
            pendingAwake_.push_back(b);
        else
            awakeNow(*b);
    }
}

void World::unregisterComponent(Component& c) {
    // Dormant components were not registered, so there is nothing to undo.
    if (c.gameObject().dormant_) return;
    c.detached();
    // Blanks the entry instead of erasing it. If the script at index 2 is destroyed during its own
    // update, those at 3 and 4 keep their places and none is skipped; in return, the loops must
    // check for null.
    auto clear = [&](auto& list) {
        for (auto& p : list)
            if (static_cast<Component*>(p) == &c) {
                p = nullptr;
                compactBehaviours_ = true;
            }
    };
    clear(behaviours_);
    clear(pendingAwake_);
    clear(emitters_);
    clear(audioSources_);
}

void World::componentActivated(Component& c) {
    GameObject& o = c.gameObject();
    if (o.dormant_ || o.destroyed_) return;
    bool active = o.activeInHierarchy();
    // The late awake of a script that was hidden until now. It may already be queued from
    // registration; awakeNow() ignores the second turn.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && active && !b->awoken_) {
        if (buildDepth_ > 0)
            pendingAwake_.push_back(b);
        else
            awakeNow(*b);
    }
    c.activationChanged(active);
}

void World::awakeNow(Behaviour& b) {
    if (b.awoken_) return;
    // Set before the call, so an awake that leads back here does not run twice.
    b.awoken_ = true;
    b.awake();
}

void World::closeBuildScope() {
    // Scopes nest, and only the outermost one lets the awakes run.
    if (--buildDepth_ > 0) return;
    // Awakes may create more objects; those awake in turn.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Behaviour* b = pendingAwake_[i];
        // An awake may open and close a scope of its own, which runs this loop from the start and
        // empties the list. awoken_ prevents repeats, and the outer loop ends because it reads the
        // size afresh. Scripts hidden by now wait for componentActivated().
        if (b && !b->gameObject().destroyed() && b->gameObject().activeInHierarchy()) awakeNow(*b);
    }
    pendingAwake_.clear();
}

// Gives each awoken, enabled script on a shown object its start once, before its first update or
// fixedUpdate. Scripts added by a start wait for the next call, as the count is taken beforehand.
void World::runStarts() {
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->started_ || !b->awoken_ || !b->enabled() || !shown(b->gameObject())) continue;
        b->started_ = true;
        b->start();
    }
}

// ---- the loop ---------------------------------------------------------------------------

void World::setScreenSize(Vec2 pixels) {
    screen_ = pixels;
    ui_.setScreenSize(pixels);
    gui_.screenSize = pixels;
}

void World::step(double frameSeconds) {
    if (frameSeconds < 0) frameSeconds = 0;
    clock_.frameCount++;
    clock_.unscaledDeltaTime = frameSeconds;
    clock_.realtimeSinceStartup += frameSeconds;
    const double scaled = frameSeconds * clock_.timeScale;
    // Time is saved up and spent in whole fixed steps. With a fixed step of 0.02, a frame of 0.05
    // runs two and carries 0.01 over.
    accumulator_ += scaled;
    // Controls held on a gamepad repeat in real time, paused or not.
    pad_.update(frameSeconds);

    using Steady = std::chrono::steady_clock;
    const auto started = Steady::now();
    lastFrameSteps_ = 0;
    lastFrameThrottled_ = false;
    const double dt = clock_.fixedDeltaTime;
    // The tolerance keeps rounding errors from pushing a step that is due into the next frame. It
    // can leave a tiny negative rest, which is zeroed after the loop.
    while (accumulator_ >= dt - 1e-9) {
        // Asked only after the first step, so even a very slow machine moves forward each frame. A
        // budget of 0 turns the limit off.
        if (physicsBudget_ > 0 && lastFrameSteps_ > 0 &&
            std::chrono::duration<double>(Steady::now() - started).count() > physicsBudget_) {
            // The machine cannot keep up: let game time fall behind rather than pile up
            // ever more steps for the next frame.
            lastFrameThrottled_ = true;
            accumulator_ = 0;
            break;
        }
        accumulator_ -= dt;
        fixedStep();
        ++lastFrameSteps_;
    }
    if (accumulator_ < 0) accumulator_ = 0;

    // The fixed steps left the clock on their own time; scripts' update sees the leftover too, so
    // time also moves in frames without a fixed step.
    clock_.time = clock_.fixedTime + accumulator_;
    clock_.deltaTime = scaled;
    // Needed besides the call in fixedStep(), because a short frame may run no fixed step at all.
    runStarts();
    {
        std::size_t n = behaviours_.size();
        // Scripts registered during the loop wait for the next frame. The list is indexed afresh
        // each turn, as such additions may move its storage.
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->enabled() && shown(b->gameObject())) b->update();
        }
    }
    for (auto& hook : frameHooks_) hook();

    simulateParticles(scaled);

    // Cleared just before it is refilled, so the labels stay available to the renderer between
    // steps.
    gui_.clear();
    {
        std::size_t n = behaviours_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->enabled() && shown(b->gameObject())) b->onGui(gui_);
        }
    }

    // After the updates, so sound is heard from where the camera and the sources stand in this
    // frame.
    if (Camera* cam = mainCamera()) {
        GameObject& co = cam->gameObject();
        audio_->setListener(co.position(), co.forward(), co.up());
    }
    for (auto* a : audioSources_)
        if (a && a->spatial) a->syncPosition();
    // Sound runs on real time, unlike the particles above, which follow the time scale.
    audio_->update(frameSeconds);

    // Delayed calls that are due, in the order they fall due; new ones wait for later.
    if (!delayedCalls_.empty()) {
        std::vector<DelayedCall> due;
        std::vector<DelayedCall> later;
        // Split before anything runs, so a call that schedules itself again with no delay lands in
        // the new list and runs next step instead of looping here.
        for (auto& c : delayedCalls_) (c.due <= clock_.time ? due : later).push_back(std::move(c));
        delayedCalls_ = std::move(later);
        std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
            // Equal times go by sequence number, the order in which they were requested.
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        for (auto& c : due) {
            GameObject* o = c.object.get();
            if (!o) continue;
            // The script may have been removed from an object that still exists, so its pointer is
            // only compared until it is found among the components.
            bool stillThere = std::any_of(o->components().begin(), o->components().end(),
                                          [&](auto& p) { return p.get() == c.script; });
            if (stillThere) c.script->call(c.operation);
        }
    }
    // Comes after the delayed calls, so a call due in the same step still reaches its object.
    if (!delayedDestroys_.empty()) {
        std::vector<DelayedDestroy> due;
        std::vector<DelayedDestroy> later;
        for (auto& d : delayedDestroys_) (d.due <= clock_.time ? due : later).push_back(d);
        delayedDestroys_ = std::move(later);
        for (auto& d : due)
            if (GameObject* o = d.object.get()) markDestroyed(*o);
    }
    releaseDestroyed();
}

void World::fixedStep() {
    clock_.inFixedStep = true;
    clock_.fixedTime += clock_.fixedDeltaTime;
    // During a fixed step scripts read the fixed time and delta from the ordinary clock fields;
    // step() puts the frame's values back afterwards.
    clock_.time = clock_.fixedTime;
    clock_.deltaTime = clock_.fixedDeltaTime;
    clock_.fixedStepCount++;
    runStarts();
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Runs before the physics step, so that step already works with what the scripts changed
        // here.
        if (b && b->started_ && b->enabled() && shown(b->gameObject())) b->fixedUpdate();
    }
    deliverContacts();
    clock_.inFixedStep = false;
}

void World::deliverContacts() {
    std::vector<ContactEvent> contacts;
    std::vector<TriggerEvent> triggers;
    // The events are collected first and handed out after the simulation is done, so scripts are
    // free to destroy objects in their handlers.
    physics_->step(clock_.fixedDeltaTime, contacts, triggers);

    // A collider on a child speaks for the body it is attached to; without a body, for its own
    // object.
    auto bodyObject = [](Collider* c) -> GameObject* {
        if (RigidBody* b = c->attachedBody()) return &b->gameObject();
        return &c->gameObject();
    };
    for (auto& e : contacts)
        dispatchContact(e.a, bodyObject(e.a), e.b, bodyObject(e.b), e.point, e.normalOnB);
    // Returns a snapshot, so a handler may add or remove components while the others are being
    // called.
    auto scriptsOf = [](GameObject* o) {
        std::vector<Behaviour*> out;
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->started_ && b->enabled())
                out.push_back(b);
        return out;
    };
    for (auto& t : triggers) {
        GameObject* ot = bodyObject(t.trigger);
        GameObject* oo = bodyObject(t.other);
        // A handler can destroy either object, which empties its reference; both are checked
        // before each further script.
        ObjectRef rt(ot), ro(oo);
        Collider* trigger = t.trigger;
        Collider* other = t.other;
        // The object that touched the trigger hears first, then the trigger's own object.
        if (ro && shown(*oo))
            for (auto* s : scriptsOf(oo)) {
                if (!rt || !ro) break;
                t.entered ? s->onTriggerEnter(*trigger) : s->onTriggerStay(*trigger);
            }
        if (rt && shown(*ot))
            for (auto* s : scriptsOf(ot)) {
                if (!rt || !ro) break;
                t.entered ? s->onTriggerEnter(*other) : s->onTriggerStay(*other);
            }
    }
}

void World::dispatchContact(Collider* ca, GameObject* oa, Collider* cb, GameObject* ob,
                            const Vec3& point, const Vec3& normalOnB) {
    auto scriptsOf = [](GameObject* o) {
        std::vector<Behaviour*> out;
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->started_ && b->enabled())
                out.push_back(b);
        return out;
    };
    auto velocityOf = [](GameObject* o) {
        auto* rb = o->get<RigidBody>();
        return rb ? rb->velocity() : Vec3(0);
    };
    ObjectRef ra(oa), rb(ob);
    // Velocities are read before any handler runs, so both sides get the same picture even if the
    // first handler changes a speed. With 3 and -1 along x, the first side sees a relative
    // velocity of 4 and the second -4. An object without a rigid body counts as resting.
    Vec3 va = velocityOf(oa), vb = velocityOf(ob);
    Collision forA{ob, cb, ob->tag(), point, normalOnB, va - vb};
    Collision forB{oa, ca, oa->tag(), point, -normalOnB, vb - va};
    if (ra && shown(*oa))
        for (auto* s : scriptsOf(oa))
            if (ra) s->onCollisionEnter(forA);
    if (rb && shown(*ob))
        for (auto* s : scriptsOf(ob))
            if (rb) s->onCollisionEnter(forB);
}

void World::reportContact(GameObject& a, GameObject& b, const Vec3& point, const Vec3& normal) {
    // Each side is heard as its body's object, as the simulation reports it.
    auto bodyOf = [](GameObject& o) -> std::pair<Collider*, GameObject*> {
        Collider* c = o.get<Collider>();
        if (RigidBody* body = o.getInParent<RigidBody>()) return {c, &body->gameObject()};
        return {c, &o};
    };
    auto [ca, oa] = bodyOf(a);
    auto [cb, ob] = bodyOf(b);
    // Two parts of one body do not collide with each other, and both sides must be shown for
    // either to hear of it.
    if (oa == ob || !shown(*oa) || !shown(*ob)) return;
    dispatchContact(ca, oa, cb, ob, point, normal);
}

void World::simulateParticles(double dt) {
    std::size_t n = emitters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        ParticleEmitter* e = emitters_[i];
        if (!e || !shown(e->gameObject())) continue;
        if (!e->collides) {
            e->simulate(dt);
            continue;
        }
        ObjectRef emitterObject(&e->gameObject());
        GameObject* self = &e->gameObject();
        // Called for a particle's move from one point to the next; true means that it hit
        // something.
        e->simulate(dt, [&](const Vec3& from, const Vec3& to) {
            Vec3 d = to - from;
            double len = glm::length(d);
            // A particle that hardly moved has no direction, and dividing by its length would give
            // nonsense.
            if (len < 1e-12) return false;
            // The emitter's whole tree is passed as the object to ignore.
            auto hit = raycast(from, d / len, len, self->root());
            if (!hit) return false;
            GameObject* target = hit->gameObject;
            ObjectRef targetRef(target);
            for (auto& c : target->components()) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (!b || !b->started_ || !b->enabled()) continue;
                // Checked for each script, since the one before may have destroyed the target or
                // the emitter.
                if (!emitterObject || !targetRef) break;
                b->onParticleCollision(*emitterObject);
            }
            return true;
        });
        if (!emitters_[i]) continue;  // a hit script destroyed the emitter
    }
}

long long World::advance(double gameSeconds, double frameSeconds) {
    long long frames = 0;
    if (gameSeconds <= 0 || frameSeconds <= 0) return 0;
    // At a time scale of zero game time never arrives, so the span is counted in real frame time
    // instead.
    if (clock_.timeScale <= 0) {
        for (double t = 0; t < gameSeconds - 1e-9; t += frameSeconds, ++frames) step(frameSeconds);
        return frames;
    }
    const double target = clock_.time + gameSeconds;
    while (clock_.time < target - 1e-9) {
        // The last frame is shortened to land on the target. At time scale 2, one second in frames
        // of 0.2 advances 0.4, 0.4 and then a frame of 0.1 for the last 0.2: three frames.
        double remaining = (target - clock_.time) / clock_.timeScale;
        step(std::min(frameSeconds, remaining));
        ++frames;
    }
    return frames;
}

Camera* World::mainCamera() const {
    Camera* best = nullptr;
    for (auto* r : roots_)
        visitShown(*r, [&](GameObject& o) {
            // The greatest depth wins; on a tie the first in tree order stays. Null when no shown
            // object has an enabled camera.
            for (auto* c : o.getAll<Camera>())
                if (c->enabled() && (!best || c->depth > best->depth)) best = c;
        });
    return best;
}

std::optional<RaycastHit> World::raycast(const Vec3& origin, const Vec3& direction,
                                         double maxDistance, const GameObject* ignore) {
    return physics_->raycast(origin, direction, maxDistance, ignore);
}

// ---- delayed calls ----------------------------------------------------------------------

void World::invoke(Behaviour& script, std::string_view operation, double delaySeconds) {
    // A negative delay counts as none. Even then the call is not made here but waits for the
    // delayed part of a step.
    delayedCalls_.push_back({clock_.time + std::max(0.0, delaySeconds), ++callSeq_,
                             ObjectRef(&script.gameObject()), &script, std::string(operation)});
}

void World::cancelInvoke(const Behaviour& script, std::string_view operation) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& c) {
        // An empty operation matches all the calls of this script.
        return c.script == &script && (operation.empty() || c.operation == operation);
    });
}

void World::forEachDelayedCall(
    const std::function<void(const Behaviour&, std::string_view)>& fn) const {
    for (const DelayedCall& c : delayedCalls_)
        if (c.object) fn(*c.script, c.operation);
}

bool World::isInvoking(const Behaviour& script, std::string_view operation) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& c) {
        return c.script == &script && (operation.empty() || c.operation == operation);
    });
}

}  // namespace tf
