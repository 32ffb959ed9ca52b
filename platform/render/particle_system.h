#pragma once
// A particle effect, simulated headless: emission (a rate over time and timed bursts), per-particle
// start values drawn from ranges, gravity, colour and size over the lifetime. The particles are plain
// data the window backend draws as camera-facing quads; nothing here draws.
//
//   auto& fx = go.AddComponent<ParticleSystem>();
//   fx.playOnAwake = false;
//   fx.looping = false;
//   fx.duration = 0.5f;
//   fx.rateOverTime = 0;
//   fx.bursts = {{0.0f, 20}};                  // 20 sparks at the start of each cycle
//   fx.startLifetime = {0.4f, 0.8f};           // ranges: a value drawn per particle, both ends included
//   fx.gravityModifier = 1;
//   fx.Play();                                  // ... Stop() lets the live ones finish, Clear() drops them
//
// Timing: the system runs in its own Update on scaled frame time (unscaled with useUnscaledTime). A
// cycle lasts `duration` seconds; a looping system starts the next cycle (bursts fire again), a
// non-looping one stops emitting and stays playing until its last particle died. A particle is
// emitted at its exact time inside the frame and already aged to the frame's end, so lifetimes and
// rates do not depend on the frame length. It dies in the first frame its age reaches its lifetime.
//
// Space: with Local simulation particle positions are in the object's space (they move with it);
// with World they are left where they were emitted. WorldPosition() gives the drawn position either
// way. The emitter shape points along the object's +z.
//
// Randomness: each system has its own generator, seeded from the world's generator seed and the
// order in which the world's particle systems were created, so a run is repeatable for a world seed
// and an effect never takes draws from the game's rules. A fixed `randomSeed` (useAutoRandomSeed
// false) replays the same particles on every Play from a stop.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/enabled_registry.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/random/random.h"
#include "platform/render/material.h"

namespace af {

// A value drawn uniformly per particle from [min, max] (a constant when both are equal).
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// A colour drawn per particle between two colours (one blend factor for all channels).
struct ParticleColorRange {
    Color min = Color::white(), max = Color::white();
    constexpr ParticleColorRange() = default;
    constexpr ParticleColorRange(Color c) : min(c), max(c) {}
    constexpr ParticleColorRange(Color a, Color b) : min(a), max(b) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 0;
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

enum class ParticleShapeType {
    Point,       // from the origin, along +z
    Cone,        // from a disc of `radius` in the xy plane, spreading out to `angle` degrees off +z
    Sphere,      // from inside a ball of `radius`, outwards in every direction
    Hemisphere,  // the +z half of the sphere
};

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25;  // degrees (cone)
    float radius = 1;  // world units
};

// Multiplies the start colour / size by a blend from `start` to `end` over each particle's life.
struct ParticleColorOverLifetime {
    bool enabled = false;
    Color start = Color::white(), end = Color::white();
};
struct ParticleSizeOverLifetime {
    bool enabled = false;
    float start = 1, end = 1;
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second, in the simulation space
    float size = 1;    // current diameter in world units
    Color color;       // current colour
    float startSize = 1;
    Color startColor;
    float age = 0;       // seconds since emission
    float lifetime = 1;  // seconds it lives in all
    float remainingLifetime() const { return lifetime - age; }
};

class ParticleSystem final : public Behaviour {
public:
    // --- main ---
    float duration = 5;  // seconds per cycle (at least 0.05)
    bool looping = true;
    bool playOnAwake = true;  // plays from the first frame after the object becomes enabled
    ParticleRange startLifetime{5};
    ParticleRange startSpeed{5};
    ParticleRange startSize{1};
    ParticleColorRange startColor;
    float gravityModifier = 0;  // times 9.81 units/s^2 downwards (world -y)
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool useUnscaledTime = false;
    int maxParticles = 1000;  // further emissions are dropped while this many live
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;  // used when useAutoRandomSeed is false

    // --- emission and shape ---
    float rateOverTime = 10;  // particles per second of cycle time
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    // --- over the lifetime ---
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;

    // How the window backend draws the particles: colour tint and main texture. Null: a soft round
    // dot in the particle's colour.
    std::shared_ptr<Material> material;

    // --- control (withChildren: also every particle system below this object) ---
    // Starts a cycle from the beginning, or resumes after Pause. No effect while playing.
    void Play(bool withChildren = true);
    // Keeps the particles frozen until Play.
    void Pause(bool withChildren = true);
    // Ends emission and rewinds the cycle; live particles go on until they die unless cleared too.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every live particle; the play state is kept.
    void Clear(bool withChildren = true);
    // Emits `count` particles now (playing or not), as a burst would.
    void Emit(int count);

    // Playing: emitting, or a finished non-looping cycle whose particles still live.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Playing, paused with particles, or particles still alive (with the children's too).
    bool IsAlive(bool withChildren = true) const;

    // Seconds into the current cycle.
    float time() const { return static_cast<float>(cycleTime_); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Live particles, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is in the world (its position through the object's transform in Local space).
    Vector3 WorldPosition(const Particle& p) const;

    // Every enabled particle system of every world, in enabling order (what the window backend draws).
    static EnabledRegistry<ParticleSystem>& Registry();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Advances the simulation by `dt` seconds now (what Update does with the frame time).
    void Simulate(float dt);

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void EnsureSeeded();
    void Reseed();
    void AgeParticles(float dt);
    void EmitOverInterval(float dt);
    void EmitSegment(double from, double to, double frameEnd, double segmentOffset);
    void EmitOne(float preAge);
    void ApplyOverLifetime(Particle& p) const;
    Vector3 SimulationGravity() const;

    std::vector<Particle> particles_;
    Random rng_;
    bool seeded_ = false;
    uint64_t ordinal_ = 0;      // creation order among the world's particle systems
    bool playPending_ = false;  // enabled since the last frame: playOnAwake still to apply
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    double cycleTime_ = 0;
    double rateAccumulator_ = 0;
};

}  // namespace af
