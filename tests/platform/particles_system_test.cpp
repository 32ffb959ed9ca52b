// Particle effects, headless: emission counts and times, lifetimes, stop/clear/pause, spaces, gravity
// and the generator that makes a run repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"

namespace af {
namespace {

// Drives particle systems frame by frame without a display and compares their particles with
// values worked out by hand. A test creates a World, usually gets a quiet system from MakeEffect,
// sets its fields and then plays it, or calls Emit to skip playing. Time moves only through World,
// by Step or RunSeconds, so settings made before the first frame are in force when it runs.
// Particles are then read back from the system, oldest first where the order matters. The tests
// share no state but this frame length, which gives 50 frames to the second.
constexpr float kDt = 0.02f;

// A still effect: no shape spread, no emission of its own, long-lived particles; each test turns on
// what it looks at.
ParticleSystem& MakeEffect(World& world, const char* name = "Effect") {
    // The World owns the component, so the returned reference must not outlive the world passed
    // in.
    ParticleSystem& ps = world.CreateObject(name).AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.rateOverTime = 0;
    // Far longer than the runs here, so a count changes through ageing only in tests that set a
    // shorter lifetime.
    ps.startLifetime = 100;
    ps.startSpeed = 0;
    ps.shape.type = ParticleShapeType::Point;
    return ps;
}

void RunSeconds(World& world, float seconds, float dt = kDt) {
    // Adding 0.5 rounds to the nearest whole frame. A quotient such as 0.3 / 0.02 may come out
    // just under 15 in float, and plain truncation would then lose a frame.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    world.RunFrames(frames, dt);
}

// The sample times sit clear of the burst times, so rounding in the clock cannot move a burst
// across a check. Looping for 0.64 s passes bursts at 0, 0.1, 0.3, 0.4 and 0.6: 5 + 2 + 5 + 2 + 5
// = 19. Without looping the total stays at 7 however long it runs.
TEST(ParticleSystem, BurstsFireTheirCountOncePerCycle) {
    struct Case {
        bool looping;
        float seconds;
        int expected;
    };
    // Cycle of 0.3 s with bursts of 5 at 0 and 2 at 0.1 s.
    const Case cases[] = {{false, 0.04f, 5}, {false, 0.2f, 7},  {false, 1.0f, 7},
                          {true, 0.2f, 7},   {true, 0.34f, 12}, {true, 0.64f, 19}};
    for (const Case& c : cases) {
        World world;
        ParticleSystem& ps = MakeEffect(world);
        ps.looping = c.looping;
        ps.duration = 0.3f;
        ps.bursts = {{0.0f, 5}, {0.1f, 2}};
        ps.Play();
        RunSeconds(world, c.seconds);
        EXPECT_EQ(ps.particleCount(), c.expected) << (c.looping ? "looping " : "once ") << c.seconds << " s";
    }
}

// Particles due inside a frame must be born at their own moment, not at the frame's edge. With a
// step of 0.25 s about a dozen are born per frame, yet their ages must match those of a 0.02 s
// run. The rate ends the second half a particle past 47, so rounding cannot tip the count.
TEST(ParticleSystem, RateEmitsAtExactTimesWhateverTheFrameLength) {
    // 47.5 per second: after 1 s, 47 particles, the first born at 1/47.5 s.
    for (float dt : {0.02f, 0.05f, 0.1f, 0.25f}) {
        World world;
        ParticleSystem& ps = MakeEffect(world);
        ps.rateOverTime = 47.5f;
        ps.Play();
        RunSeconds(world, 1.0f, dt);
        // Fatal on a mismatch, because front() and back() below are undefined on an empty list.
        ASSERT_EQ(ps.particleCount(), 47) << "dt " << dt;
        EXPECT_NEAR(ps.particles().front().age, 1.0f - 1.0f / 47.5f, 1e-4f) << "dt " << dt;
        // The 47th particle is born at 47 / 47.5 = 0.9895 s, which leaves it about 0.0105 s old.
        EXPECT_NEAR(ps.particles().back().age, 1.0f - 47.0f / 47.5f, 1e-4f) << "dt " << dt;
    }
}

TEST(ParticleSystem, EachParticleDiesWhenItsLifetimeIsUsedUp) {
    World world;
    ParticleSystem& ps = MakeEffect(world);
    ps.looping = false;
    ps.duration = 0.1f;
    // Two values make a range from which every particle draws its own lifetime.
    ps.startLifetime = {0.3f, 0.7f};
    ps.bursts = {{0.0f, 40}};
    ps.Play();
    world.Step(kDt);
    ASSERT_EQ(ps.particleCount(), 40);
    // Kept apart from the system, since dead particles leave its list and take their lifetimes
    // with them.
    std::vector<float> lifetimes;
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.lifetime, 0.3f);
        EXPECT_LE(p.lifetime, 0.7f);
        lifetimes.push_back(p.lifetime);
    }
    // Burst particles are born at the start of the first frame: their age is the time played.
    for (int frame = 2; frame <= 40; ++frame) {
        // One step has already run, so frame 2 ends at 0.04 s. Frame 40 ends at 0.8 s, past the
        // longest lifetime of 0.7 s, so the list must be empty after the loop.
        world.Step(kDt);
        const float age = frame * kDt;
        // The strict comparison counts a particle as dead once its age reaches its lifetime.
        const auto alive =
            std::count_if(lifetimes.begin(), lifetimes.end(), [&](float l) { return l > age; });
        ASSERT_EQ(ps.particleCount(), alive) << "at " << age << " s";
        for (const Particle& p : ps.particles())
            EXPECT_NEAR(p.age, age, 1e-4f);
    }
    EXPECT_EQ(ps.particleCount(), 0);
    // A finished one-shot stops by itself once nothing is left.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, OneShotStaysPlayingUntilItsLastParticleDied) {
    World world;
    ParticleSystem& ps = MakeEffect(world);
    ps.looping = false;
    ps.duration = 0.2f;
    ps.startLifetime = 0.5f;
    ps.bursts = {{0.0f, 3}};
    ps.Play();
    // At 0.3 s the 0.2 s cycle is over but the particles have 0.2 s left to live: emitting has
    // ended while playing has not.
    RunSeconds(world, 0.3f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    RunSeconds(world, 0.3f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystem, StopEndsEmissionButLetsLiveParticlesFinish) {
    World world;
    ParticleSystem& ps = MakeEffect(world);
    ps.rateOverTime = 20;
    ps.startLifetime = 1.0f;
    ps.Play();
    RunSeconds(world, 0.5f);
    const int before = ps.particleCount();
    // At 20 per second births fall at 0.05, 0.10 and so on up to 0.50 s, the tenth landing on the
    // last frame's end.
    ASSERT_EQ(before, 10);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.IsAlive());
    EXPECT_EQ(ps.particleCount(), before);
    // Nothing new is born; the old ones keep ageing and die at 1 s of age.
    RunSeconds(world, 0.2f);
    EXPECT_EQ(ps.particleCount(), before);
    // The oldest was born at 0.05 s and the clock now stands at 0.7 s, so its age is 0.65 s.
    EXPECT_NEAR(ps.particles().front().age, 0.65f, 1e-4f);
    // The youngest was born as the system stopped: it goes a lifetime later.
    RunSeconds(world, 0.76f);
    // At 1.46 s the ninth particle, born at 0.45 s, has just passed its one second. The tenth
    // lasts until 1.5 s, which the next 0.06 s crosses.
    EXPECT_EQ(ps.particleCount(), 1);
    RunSeconds(world, 0.06f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
    // Play after a stop starts a fresh cycle.
    ps.Play();
    RunSeconds(world, 0.5f);
    EXPECT_EQ(ps.particleCount(), 10);
}

TEST(ParticleSystem, ClearRemovesParticlesAndStopCanClearToo) {
    World world;
    ParticleSystem& ps = MakeEffect(world);
    ps.rateOverTime = 20;
    ps.Play();
    RunSeconds(world, 0.5f);
    ASSERT_GT(ps.particleCount(), 0);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    // Clearing keeps the play state: emission carries on.
    EXPECT_TRUE(ps.isEmitting());
    RunSeconds(world, 0.5f);
    // Ten births in the second half second and none left from the first, which would have made 20.
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
    // Running on shows that emission ended as well; an empty list straight after the call would
    // not prove that.
    RunSeconds(world, 0.5f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, PauseFreezesAndPlayResumes) {
    World world;
    ParticleSystem& ps = MakeEffect(world);
    ps.rateOverTime = 10;
    ps.Play();
    RunSeconds(world, 0.5f);
    ps.Pause();
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isPlaying());
    const float age = ps.particles().front().age;
    RunSeconds(world, 1.0f);
    EXPECT_EQ(ps.particleCount(), 5);
    // Exact equality is meant: a paused system must not touch the age at all, not even by a
    // rounding error.
    EXPECT_EQ(ps.particles().front().age, age);
    ps.Play();
    EXPECT_NEAR(ps.time(), 0.5f, 1e-4f) << "resumed, not restarted";
    RunSeconds(world, 0.5f);
    // Five from before the pause and five after it; the paused second adds none.
    EXPECT_EQ(ps.particleCount(), 10);
}

// The lambda plays one effect in a world of the given seed, then takes one draw from the world's
// own generator. Comparing that draw with the one from a world without effects shows whether the
// effect used up game randomness.
TEST(ParticleSystem, SameWorldSeedGivesTheSameParticlesAndLeavesTheGameDrawsAlone) {
    auto run = [](uint64_t seed, bool withEffect, float* nextGameDraw) {
        World world(seed);
        std::vector<Particle> out;
        if (withEffect) {
            MakeEffect(world, "Other");  // a second system gets a different stream
            ParticleSystem& ps = MakeEffect(world);
            ps.rateOverTime = 30;
            ps.startSpeed = {1, 4};
            ps.startSize = {0.1f, 0.5f};
            ps.startLifetime = {0.5f, 2};
            ps.startColor = {Color::red(), Color::blue()};
            ps.shape = {ParticleShapeType::Sphere, 0, 2};
            ps.gravityModifier = 0.5f;
            ps.Play();
            RunSeconds(world, 1.0f);
            // Copied out because the world, and the system with it, is gone when the lambda
            // returns.
            out = ps.particles();
        } else {
            RunSeconds(world, 1.0f);
        }
        *nextGameDraw = world.random().Value();
        return out;
    };
    auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const Particle &p = a[i], &q = b[i];
            // The chosen fields go into plain float arrays, which have no padding, so comparing
            // their bytes is well defined.
            const float pa[] = {p.position.x, p.position.y, p.position.z, p.size,
                                p.color.r,    p.color.b,    p.age};
            const float qa[] = {q.position.x, q.position.y, q.position.z, q.size,
                                q.color.r,    q.color.b,    q.age};
            // Bytes are stricter than ==: even 0 and -0 count as different, so a repeat must match
            // to the last bit.
            if (std::memcmp(pa, qa, sizeof pa) != 0) return false;
        }
        return true;
    };
    float g1 = 0, g2 = 0, g3 = 0, gNone = 0;
    const auto a = run(7, true, &g1);
    const auto b = run(7, true, &g2);
    const auto c = run(8, true, &g3);
    run(7, false, &gNone);
    // Two empty runs would compare as equal, so the checks below mean something only with
    // particles present.
    ASSERT_GT(a.size(), 10u);
    EXPECT_TRUE(same(a, b));
    EXPECT_FALSE(same(a, c));
    EXPECT_EQ(g1, gNone) << "an effect must not take draws from the game's generator";
}

TEST(ParticleSystem, FixedSeedReplaysTheSameParticlesOnEveryPlay) {
    World world;
    ParticleSystem& ps = MakeEffect(world);
    ps.useAutoRandomSeed = false;
    ps.randomSeed = 1234;
    ps.startSpeed = {0, 5};
    ps.shape.type = ParticleShapeType::Cone;
    ps.bursts = {{0.0f, 6}};
    ps.Play();
    world.Step(kDt);
    // A copy, since the clearing stop below empties the system's own list.
    const std::vector<Particle> first = ps.particles();
    // Clearing leaves the second play with nothing but its own burst, so index i means the same
    // particle in both runs.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.Play();
    world.Step(kDt);
    ASSERT_EQ(ps.particleCount(), 6);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(ps.particles()[i].position.x, first[i].position.x);
        EXPECT_EQ(ps.particles()[i].velocity.z, first[i].velocity.z);
    }
}

TEST(ParticleSystem, GravityAcceleratesParticlesDownwardsInWorldSpace) {
    World world;
    ParticleSystem& ps = MakeEffect(world);
    ps.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.gravityModifier = 2;
    // Tipped over: the object's down is not the world's, gravity still pulls along world -y.
    ps.transform().SetEulerAngles({0, 0, 90});
    ps.bursts = {{0.0f, 1}};
    ps.Play();
    RunSeconds(world, 1.0f);
    ASSERT_EQ(ps.particleCount(), 1);
    const Particle& p = ps.particles()[0];
    // Start speed is 0, so all velocity comes from gravity: after about 1 s, 19.62 downwards, with
    // a fall near 9.81. The stepping error allowed there is about 0.2.
    const float g = 2 * 9.81f, t = p.age;
    EXPECT_NEAR(p.velocity.y, -g * t, 1e-3f);
    EXPECT_NEAR(p.velocity.x, 0, 1e-5f);
    // Stepwise integration lands within g * dt * t / 2 of the exact fall.
    EXPECT_NEAR(p.position.y, -0.5f * g * t * t, 0.5f * g * kDt * t + 1e-3f);
}

TEST(ParticleSystem, LocalParticlesMoveWithTheObjectWorldParticlesStayBehind) {
    for (auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
        World world;
        ParticleSystem& ps = MakeEffect(world);
        ps.simulationSpace = space;
        ps.transform().SetPosition({1, 2, 3});
        ps.startSpeed = 1;  // along the object's +z
        ps.bursts = {{0.0f, 1}};
        ps.Play();
        RunSeconds(world, 0.5f);
        // The jump comes halfway through the particle's flight, so a system that fixes its space
        // only at birth or only at the end would still be told apart by x.
        ps.transform().SetPosition({11, 2, 3});
        RunSeconds(world, 0.5f);
        ASSERT_EQ(ps.particleCount(), 1);
        // Stored positions are in the simulation space; this call brings both cases into world
        // space so that they can be compared.
        const Vector3 w = ps.WorldPosition(ps.particles()[0]);
        const float x = space == ParticleSystemSimulationSpace::Local ? 11 : 1;
        EXPECT_NEAR(w.x, x, 1e-4f);
        EXPECT_NEAR(w.z, 3 + 1.0f, 1e-3f);
    }
}

TEST(ParticleSystem, ShapesEmitFromTheirVolumeInTheirDirections) {
    World world;
    ParticleSystem& ps = MakeEffect(world);
    ps.startSpeed = 1;
    ps.shape = {ParticleShapeType::Cone, 30, 0.5f};
    // Emit creates particles at once, without Play or a frame, so the positions and velocities
    // below are still those of birth.
    ps.Emit(200);
    for (const Particle& p : ps.particles()) {
        EXPECT_NEAR(p.position.z, 0, 1e-6f);
        // The cone starts from a flat disc at z = 0 with radius 0.5, and its directions stay
        // within 30 degrees of +z.
        EXPECT_LE(Vector2(p.position.x, p.position.y).magnitude(), 0.5f + 1e-5f);
        EXPECT_NEAR(p.velocity.magnitude(), 1, 1e-5f);
        EXPECT_LE(Vector3::Angle(p.velocity, Vector3::forward()), 30 + 1e-2f);
    }
    // Without this the cone's particles would be checked against the hemisphere's limits too.
    ps.Clear();
    ps.shape = {ParticleShapeType::Hemisphere, 0, 2};
    ps.Emit(200);
    for (const Particle& p : ps.particles()) {
        EXPECT_LE(p.position.magnitude(), 2 + 1e-4f);
        EXPECT_GE(p.velocity.z, 0);
        EXPECT_NEAR(p.velocity.magnitude(), 1, 1e-5f);
    }
}

TEST(ParticleSystem, ColourAndSizeFollowTheLifetimeBlend) {
    World world;
    ParticleSystem& ps = MakeEffect(world);
    ps.startLifetime = 1;
    ps.startSize = 2;
    ps.startColor = Color(1, 0.5f, 0.5f, 1);
    // The blend multiplies the start values instead of replacing them. Halfway through life alpha
    // is 1 * 0.5 and size is 2 * 0.5 = 1, while green stays at 0.5 * 1.
    ps.colorOverLifetime = {true, Color::white(), Color(1, 1, 1, 0)};
    ps.sizeOverLifetime = {true, 1, 0};
    ps.bursts = {{0.0f, 1}};
    ps.Play();
    RunSeconds(world, 0.5f);
    ASSERT_EQ(ps.particleCount(), 1);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.size, 1, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-6f);
}

TEST(ParticleSystem, MaxParticlesCapsTheLiveCount) {
    World world;
    ParticleSystem& ps = MakeEffect(world);
    ps.maxParticles = 8;
    ps.bursts = {{0.0f, 20}};
    ps.Play();
    world.Step(kDt);
    // The burst asks for 20 in one frame, so the cap has to hold within a burst and not just
    // between frames.
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST(ParticleSystem, RunsOnScaledTimeUnlessToldOtherwise) {
    for (bool unscaled : {false, true}) {
        World world;
        // A scale of 0 stops game time while frames still carry 0.02 s of unscaled time, which
        // gives the unscaled system its 10 births.
        world.time().SetTimeScale(0);
        ParticleSystem& ps = MakeEffect(world);
        ps.useUnscaledTime = unscaled;
        ps.rateOverTime = 10;
        ps.Play();
        RunSeconds(world, 1.0f);
        EXPECT_EQ(ps.particleCount(), unscaled ? 10 : 0);
    }
}

TEST(ParticleSystem, PlayOnAwakeStartsOnEnableAndDisablingClears) {
    World world;
    SceneObject& go = world.CreateObject("Fx");
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.startLifetime = 10;
    // It starts with the first frame, using what was set after it was added.
    EXPECT_FALSE(ps.isPlaying());
    RunSeconds(world, 0.5f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 5);  // the default 10 per second
    go.SetActive(false);
    // Checked with no step in between: disabling must clear and stop at once.
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
    go.SetActive(true);
    world.Step(kDt);
    EXPECT_TRUE(ps.isPlaying());
    // A resumed cycle would read about 0.52 s here.
    EXPECT_NEAR(ps.time(), kDt, 1e-6f) << "a fresh cycle";
    // Turned off before its first frame, it does not start.
    ParticleSystem& quiet = world.CreateObject("Quiet").AddComponent<ParticleSystem>();
    quiet.playOnAwake = false;
    world.Step(kDt);
    EXPECT_TRUE(quiet.isStopped());
}

TEST(ParticleSystem, ControlReachesChildSystemsUnlessAskedNotTo) {
    World world;
    ParticleSystem& parent = MakeEffect(world, "Parent");
    ParticleSystem& child = MakeEffect(world, "Child");
    child.transform().SetParent(&parent.transform());
    parent.Play(false);
    EXPECT_FALSE(child.isPlaying());
    // The parent is already playing from the call above, and Play must still reach the child.
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    // The parent has no rate and no bursts, so these three are the only particles in the pair.
    child.Emit(3);
    parent.Stop(false);
    EXPECT_TRUE(parent.IsAlive()) << "a child still has particles";
    EXPECT_FALSE(parent.IsAlive(false));
    // The parent was stopped already, yet the clearing stop must still pass down and remove the
    // child's three.
    parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent.IsAlive());
}

}  // namespace
}  // namespace af
