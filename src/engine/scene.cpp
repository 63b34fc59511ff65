/*
 * Computes bounding spheres for meshes, runs particle emitters step by step and converts between
 * screen and world space for cameras. An emitter is armed by play() and driven by simulate(),
 * which first ages and moves the live particles and then emits new ones through spawn(). Fractions
 * of a particle are carried from step to step in the two debt counters. The camera methods share
 * one convention: pixels are mapped to -1..1 from the world's screen size, then scaled by the half
 * height of the view and the aspect ratio.
 */
#include "engine/scene.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace tf {

// Centres the sphere on the bounding box, then reaches out to the farthest vertex. It holds every
// vertex but need not be the smallest such sphere. Call it again after changing positions, since
// the stored bounds do not follow them.
void Mesh::computeBounds() {
    if (positions.empty()) {
        boundsCenter = glm::vec3(0);
        boundsRadius = 0;
        return;
    }
    glm::vec3 lo = positions[0], hi = positions[0];
    for (auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    boundsCenter = (lo + hi) * 0.5f;
    float r2 = 0;
    for (auto& p : positions) {
        glm::vec3 d = p - boundsCenter;
        // Squared lengths are compared so that the square root is taken once, at the end.
        r2 = std::max(r2, glm::dot(d, d));
    }
    boundsRadius = std::sqrt(r2);
}

// ---- particles --------------------------------------------------------------------------

void ParticleEmitter::attached() {
    // In an inactive hierarchy nothing starts here; activationChanged() starts it later.
    if (playOnAwake && gameObject().activeInHierarchy()) play();
}

void ParticleEmitter::activationChanged(bool active) {
    if (active && playOnAwake) play();
}

// Restarts the cycle but keeps live particles and any emission debt.
void ParticleEmitter::play() {
    playing_ = true;
    cycleTime_ = 0;
    hasLastPosition_ = false;  // where it was before it stopped is no move
}

// Without clearParticles the live particles fly on and die of age, because simulate() moves them
// before it looks at playing_.
void ParticleEmitter::stop(bool clearParticles) {
    playing_ = false;
    emitDebt_ = 0;
    distanceDebt_ = 0;
    hasLastPosition_ = false;
    if (clearParticles) particles_.clear();
}

// Works whether or not the emitter is playing. The particle limit still holds, so fewer than count
// may appear.
void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count; ++i) spawn(gameObject().position());
}

void ParticleEmitter::spawn(const Vec3& at) {
    int limit = static_cast<int>(std::floor(maxParticles * std::clamp(lightenScale, 0.0, 1.0)));
    // Keeps a small emitter visible at low quality: 3 particles at scale 0.25 floor to 0 and are
    // raised to 1.
    if (maxParticles > 0 && limit < 1) limit = 1;
    if (static_cast<int>(particles_.size()) >= limit) return;
    Random& rnd = world().random();
    GameObject& o = gameObject();
    Particle p;
    p.position = at + o.rotation() * emitterOffset;
    if (emitterRadius > 0) {
        Vec3 r(rnd.range(-1.0, 1.0), rnd.range(-1.0, 1.0), rnd.range(-1.0, 1.0));
        if (glm::length(r) > 1e-9) r = glm::normalize(r) * emitterRadius * rnd.value();
        p.position += r;
    }
    // A direction inside the cone around the emitter's forward axis.
    double cone = coneAngle * kDegToRad;
    double cosMax = std::cos(cone);
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap instead of
    // crowding the axis. For a 60 degree cone cosMax is 0.5, so a draw of 0.5 gives cosT 0.75,
    // about 41 degrees off axis.
    double cosT = 1 - rnd.value() * (1 - cosMax);
    double sinT = std::sqrt(std::max(0.0, 1 - cosT * cosT));
    double phi = rnd.range(0.0, 2 * 3.14159265358979323846);
    Vec3 local(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    double s = speed * (1 + speedSpread * rnd.range(-1.0, 1.0));
    const Quat frame = emitUpward ? quatFromEuler({-90, 0, 0}) : o.rotation();
    p.velocity = frame * local * s;
    p.lifetime = lifetime * (1 - lifetimeSpread * rnd.value());
    p.size = static_cast<float>(startSize);
    p.rotation = static_cast<float>(rnd.range(0.0, 360.0));
    particles_.push_back(p);
}

// Particles spawned in this call first move in the next one, as emission comes after the ageing
// loop.
void ParticleEmitter::simulate(double dt,
                               const std::function<bool(const Vec3&, const Vec3&)>& collide) {
    if (dt <= 0) return;
    // Age and move what is alive.
    double dragFactor = std::max(0.0, 1 - drag * dt);
    // Survivors are packed to the front in their old order; w never passes i, so no unread
    // particle is overwritten.
    std::size_t w = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        Vec3 from = p.position;
        // The factor is held at zero or above: drag 4 with dt 0.5 would give -1 and throw the
        // particle backwards.
        p.velocity = (p.velocity + gravity * dt) * dragFactor;
        p.position += p.velocity * dt;
        double t = p.lifetime > 0 ? p.age / p.lifetime : 1;
        p.size = static_cast<float>(startSize + (endSize - startSize) * t);
        if (collide && collide(from, p.position)) continue;
        particles_[w++] = p;
    }
    particles_.resize(w);
    // Emit for this stretch of the cycle.
    if (!playing_ || !enabled()) {
        hasLastPosition_ = false;
        return;
    }
    double emitTime = dt;
    if (!loop && cycleTime_ + dt >= duration) {
        // The last step emits only for what is left of the cycle: duration 5 at cycle time 4.9
        // leaves 0.1 seconds, whatever dt is. Clearing playing_ takes effect from the next call.
        emitTime = std::max(0.0, duration - cycleTime_);
        playing_ = false;
    }
    cycleTime_ += dt;
    if (loop && duration > 0) cycleTime_ = std::fmod(cycleTime_, duration);
    const Vec3 here = gameObject().position();
    // At rate 10 and dt 0.016 each step adds 0.16; the seventh reaches 1.12, spawns one and keeps
    // 0.12. The debt is paid even when spawn() refuses at the limit, so no burst follows later.
    emitDebt_ += rate * emitTime;
    int n = static_cast<int>(std::floor(emitDebt_));
    emitDebt_ -= n;
    for (int i = 0; i < n; ++i) spawn(here);
    if (ratePerDistance > 0) {
        // Laid along the stretch moved since the last step, so a fast move leaves an even
        // trail rather than clumps.
        const double moved = hasLastPosition_ ? glm::length(here - lastPosition_) : 0;
        const Vec3 from = hasLastPosition_ && moved <= maxTrailStep ? lastPosition_ : here;
        if (emitTime > 0 && moved <= maxTrailStep) distanceDebt_ += ratePerDistance * moved;
        const int m = static_cast<int>(std::floor(distanceDebt_));
        distanceDebt_ -= m;
        // Each particle sits in the middle of its share of the stretch: two land at 0.25 and 0.75.
        for (int i = 0; i < m; ++i) spawn(from + (here - from) * ((i + 0.5) / m));
    }
    lastPosition_ = here;
    hasLastPosition_ = true;
}

// ---- cameras ----------------------------------------------------------------------------

double Camera::aspect() const {
    Vec2 s = world().screenSize();
    return s.y > 0 ? s.x / s.y : 1.0;
}

// Perspective rays start at the camera itself, orthographic ones on the near plane.
Camera::Ray Camera::screenPointToRay(const Vec2& screen) const {
    Vec2 s = world().screenSize();
    double nx = s.x > 0 ? 2 * screen.x / s.x - 1 : 0;
    double ny = s.y > 0 ? 2 * screen.y / s.y - 1 : 0;
    const GameObject& o = gameObject();
    if (orthographic) {
        Vec3 origin = o.position() + o.right() * (nx * orthographicSize * aspect()) +
                      o.up() * (ny * orthographicSize);
        return {origin + o.forward() * nearClip, o.forward()};
    }
    double t = std::tan(fieldOfView * 0.5 * kDegToRad);
    Vec3 local(nx * t * aspect(), ny * t, 1);
    return {o.position(), glm::normalize(o.rotation() * local)};
}

// The depth sp.z is measured along the view axis, not along the slanted ray, so the sideways
// offsets grow with it.
Vec3 Camera::screenToWorldPoint(const Vec3& sp) const {
    Vec2 s = world().screenSize();
    double nx = s.x > 0 ? 2 * sp.x / s.x - 1 : 0;
    double ny = s.y > 0 ? 2 * sp.y / s.y - 1 : 0;
    const GameObject& o = gameObject();
    if (orthographic)
        return o.position() + o.right() * (nx * orthographicSize * aspect()) +
               o.up() * (ny * orthographicSize) + o.forward() * sp.z;
    double t = std::tan(fieldOfView * 0.5 * kDegToRad);
    Vec3 local(nx * t * aspect() * sp.z, ny * t * sp.z, sp.z);
    return o.position() + o.rotation() * local;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const GameObject& o = gameObject();
    Vec3 local = glm::inverse(o.rotation()) * (world - o.position());
    Vec2 s = this->world().screenSize();
    double nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * aspect());
        ny = local.y / orthographicSize;
    } else {
        double t = std::tan(fieldOfView * 0.5 * kDegToRad);
        // Avoids dividing by zero in the camera's own plane. Points behind the camera keep a
        // negative z and come out mirrored, so check the returned z before using x and y.
        double z = std::abs(local.z) < 1e-12 ? 1e-12 : local.z;
        nx = local.x / (z * t * aspect());
        ny = local.y / (z * t);
    }
    return {(nx + 1) * 0.5 * s.x, (ny + 1) * 0.5 * s.y, local.z};
}

Mat4 Camera::viewMatrix() const {
    const GameObject& o = gameObject();
    // Built from position and rotation alone, so the object's scale does not enter the view.
    Mat4 camToWorld = glm::translate(Mat4(1), o.position()) * glm::mat4_cast(o.rotation());
    return glm::inverse(camToWorld);
}

Mat4 Camera::projectionMatrix() const {
    // Our camera looks along +z; OpenGL's along -z. Flipping z here keeps the rest of the
    // pipeline in the game's own left-handed frame.
    Mat4 flip = glm::scale(Mat4(1), Vec3(1, 1, -1));
    Mat4 proj;
    if (orthographic) {
        double h = orthographicSize, w = orthographicSize * aspect();
        proj = glm::ortho(-w, w, -h, h, nearClip, farClip);
    } else {
        proj = glm::perspective(fieldOfView * kDegToRad, aspect(), nearClip, farClip);
    }
    // With flip on the right, z is negated before the projection is applied.
    return proj * flip;
}

}  // namespace tf
