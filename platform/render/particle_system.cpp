/*
 * Simulates particle effects on the CPU and leaves the result as plain data in particles_. Each
 * frame Update applies a pending play-on-awake and hands the frame time to Simulate, which first
 * moves and expires the live particles, then emits new ones. Emission cuts the frame at cycle ends
 * and works out when each particle is due; EmitOne draws its start values and ages it to the
 * frame's end. Play, Pause and Stop steer this through a few flags and the cycle clock. All draws
 * come from one generator per system, so their order is part of a repeatable run.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"

namespace af {
namespace {

constexpr float kGravity = 9.81f;
// Keeps a cycle from having zero length: a looping system with duration 0 would restart its cycle
// without using up any frame time, and EmitOverInterval would not return.
constexpr float kMinDuration = 0.05f;

// Hands out creation ordinals to the world's particle systems (their generators' seeds).
struct ParticleSeedCounter final : WorldSystem {
    uint64_t next = 0;
};

// The SplitMix64 step: neighbouring inputs, such as the ordinals 1 and 2, come out as unrelated
// seeds.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : sceneObject().GetComponentsInChildren<ParticleSystem>(true))
        f(*ps);
}

// The ordinal is taken once, at the first enable, Play, Emit or Simulate, so the order of first
// use within a world decides which seed a system gets.
void ParticleSystem::EnsureSeeded() {
    if (seeded_) return;
    seeded_ = true;
    ordinal_ = world().System<ParticleSeedCounter>().next++;
    Reseed();
}

void ParticleSystem::Reseed() {
    if (!useAutoRandomSeed)
        rng_.Seed(randomSeed);
    else
        rng_.Seed(Mix(world().random().seed() ^ Mix(ordinal_ + 1)));
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        ps.EnsureSeeded();
        ps.playPending_ = false;
        ps.paused_ = false;
        // A resume after Pause ends here, leaving the cycle time and the fraction of a particle
        // still owed untouched.
        if (ps.playing_) return;
        ps.playing_ = true;
        ps.emitting_ = true;
        ps.cycleTime_ = 0;
        ps.rateAccumulator_ = 0;
        // Rewinds a fixed seed so that a fresh start replays the same draws; an automatic seed
        // carries on in its stream instead.
        if (!ps.useAutoRandomSeed) ps.Reseed();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A pause before the first frame also cancels play-on-awake.
        ps.playPending_ = false;
        if (ps.playing_ || !ps.particles_.empty()) ps.paused_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        ps.playPending_ = false;
        ps.playing_ = false;
        ps.emitting_ = false;
        // Update skips paused systems, so particles left alive by Stop could not finish if this
        // stayed set.
        ps.paused_ = false;
        ps.cycleTime_ = 0;
        ps.rateAccumulator_ = 0;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    EnsureSeeded();
    for (int i = 0; i < count; ++i)
        EmitOne(0.0f);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* ps : sceneObject().GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && (ps->playing_ || !ps->particles_.empty())) return true;
    return false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
    return transform().TransformPoint(p.position);
}

EnabledRegistry<ParticleSystem>& ParticleSystem::Registry() {
    static EnabledRegistry<ParticleSystem> registry;
    return registry;
}

// Play-on-awake waits for the first frame, so settings made right after AddComponent (playOnAwake
// itself, a fixed seed) are the ones it plays with.
void ParticleSystem::OnEnable() {
    Registry().Add(this);
    EnsureSeeded();
    playPending_ = true;
}

void ParticleSystem::OnDisable() {
    Registry().Remove(this);
    // A hidden effect does not resume half-way through when shown again.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    if (playPending_) {
        playPending_ = false;
        if (playOnAwake) Play(false);
    }
    // A stopped system is still simulated while it holds particles, which is how those from Stop
    // or a bare Emit live out their time.
    if (paused_ || (!playing_ && particles_.empty())) return;
    const Time& t = world().time();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones. A
    // pause is not checked here: a direct call advances a paused system too.
    if (!(dt > 0.0f)) return;
    EnsureSeeded();
    // Ageing comes before emission because new particles arrive already aged to the frame's end;
    // in the other order they would be aged twice.
    AgeParticles(dt);
    if (playing_ && emitting_) EmitOverInterval(dt);
    // A finished non-looping cycle stops once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Gravity pulls along world -y; in local space that direction turns with the object.
Vector3 ParticleSystem::SimulationGravity() const {
    const Vector3 g(0, -kGravity * gravityModifier, 0);
    return simulationSpace == ParticleSystemSimulationSpace::World ? g
                                                                   : transform().InverseTransformDirection(g);
}

void ParticleSystem::AgeParticles(float dt) {
    const Vector3 gravity = SimulationGravity();
    size_t kept = 0;
    // Compacts in place: survivors slide down over the dead and keep their emission order. With
    // lifetime 1, age 0.98 and a step of 0.05 the age becomes 1.03, and the particle is dropped
    // without a last move.
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ApplyOverLifetime(p);
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

// Walks the frame in segments that end at the cycle's end or the frame's end. With a looping cycle
// of 1 s, cycleTime_ 0.9 and dt 0.3, it emits for [0.9, 1.0) at offset 0, then for [0, 0.2) at
// offset 0.1, and stores 0.2.
void ParticleSystem::EmitOverInterval(float dt) {
    const double cycle = std::max(duration, kMinDuration);
    double t = cycleTime_;
    double elapsed = 0;  // of this frame, up to the segment's start
    while (elapsed < dt && emitting_) {
        const double end = std::min(t + (dt - elapsed), cycle);
        EmitSegment(t, end, dt, elapsed);
        elapsed += end - t;
        t = end;
        if (t >= cycle) {
            if (looping) {
                t = 0;
            } else {
                // Ends the loop with the clock resting at the cycle's end; playing_ stays set
                // until Simulate finds no particles left.
                emitting_ = false;
            }
        }
    }
    cycleTime_ = t;
}

// Emits what falls into cycle time [from, to), which starts `segmentOffset` seconds into a frame of
// `frameEnd` seconds; each particle is aged by the rest of the frame.
void ParticleSystem::EmitSegment(double from, double to, double frameEnd, double segmentOffset) {
    // In a 0.3 s frame whose second segment starts at offset 0.1 from cycle time 0, a burst at
    // 0.05 is born 0.15 s into the frame and gets age 0.15.
    auto preAge = [&](double cycleTime) {
        return static_cast<float>(frameEnd - (segmentOffset + (cycleTime - from)));
    };
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to)
            for (int i = 0; i < b.count; ++i)
                EmitOne(preAge(b.time));
    if (rateOverTime > 0) {
        rateAccumulator_ += rateOverTime * (to - from);
        // A particle due within rounding of the segment's end is born now, so a whole number of
        // periods gives a whole number of particles.
        while (rateAccumulator_ >= 1.0 - 1e-6) {
            rateAccumulator_ -= 1.0;
            // The remainder tells how long ago this particle was due. At rate 10 with 0.5 carried
            // over, a segment [0, 0.25) brings the sum to 3, and the births fall at 0.05, 0.15 and
            // 0.25. The early birth allowed above can put the due time just past the frame, hence
            // the clamp.
            EmitOne(std::max(0.0f, preAge(to - rateAccumulator_ / rateOverTime)));
        }
    }
}

void ParticleSystem::EmitOne(float preAge) {
    // A particle over the limit is dropped, not postponed, and uses no random draws.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    auto draw = [this](ParticleRange r) { return r.min == r.max ? r.min : rng_.Range(r.min, r.max); };
    Particle p;
    // The order of draws from here on is what a seed replays; reordering them changes existing
    // effects. A range with equal ends takes no draw, so widening it shifts the later ones.
    p.lifetime = draw(startLifetime);
    const float speed = draw(startSpeed);
    p.startSize = draw(startSize);
    p.startColor = startColor.min == startColor.max
                       ? startColor.min
                       : Color::Lerp(startColor.min, startColor.max, rng_.Value());

    Vector3 pos, dir{0, 0, 1};
    switch (shape.type) {
        case ParticleShapeType::Point:
            break;
        case ParticleShapeType::Cone: {
            // Uniform over the disc; the further out, the more the direction leans out.
            const float phi = rng_.Range(0.0f, 2.0f * Mathf::PI);
            // The square root offsets the larger area further out: a draw of 0.25 gives f = 0.5,
            // and the inner half of the radius holds a quarter of the disc. With angle 25 that
            // particle tilts 12.5 degrees.
            const float f = std::sqrt(rng_.Value());
            const float tilt = shape.angle * Mathf::Deg2Rad * f;
            pos = {std::cos(phi) * shape.radius * f, std::sin(phi) * shape.radius * f, 0};
            dir = {std::cos(phi) * std::sin(tilt), std::sin(phi) * std::sin(tilt), std::cos(tilt)};
            break;
        }
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere: {
            // A uniform height plus a uniform angle gives uniform directions on a sphere; folding
            // z upwards keeps that true for the hemisphere.
            const float z = rng_.Range(-1.0f, 1.0f);
            const float phi = rng_.Range(0.0f, 2.0f * Mathf::PI);
            const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = {s * std::cos(phi), s * std::sin(phi),
                   shape.type == ParticleShapeType::Hemisphere ? std::fabs(z) : z};
            // The cube root does for volume what the square root does for the disc: a draw of
            // 0.125 lands at half the radius.
            pos = dir * (shape.radius * std::cbrt(rng_.Value()));
            break;
        }
    }
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // A particle that would be dead by the frame's end is never stored. The test follows the
    // draws, so the generator advances equally either way.
    if (preAge >= p.lifetime) return;
    if (preAge > 0) {
        p.velocity += SimulationGravity() * preAge;
        p.position += p.velocity * preAge;
        p.age = preAge;
    }
    ApplyOverLifetime(p);
    particles_.push_back(p);
}

void ParticleSystem::ApplyOverLifetime(Particle& p) const {
    // Both callers drop particles whose age has reached their lifetime, so t stays below 1.
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    p.color = colorOverLifetime.enabled
                  ? p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t)
                  : p.startColor;
    // Computed from the start size, not the current one, so the blend does not compound. Start
    // size 2 shrinking from 1 to 0 gives 1.5 a quarter of the way through.
    p.size =
        sizeOverLifetime.enabled
            ? p.startSize * (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t)
            : p.startSize;
}

}  // namespace af
