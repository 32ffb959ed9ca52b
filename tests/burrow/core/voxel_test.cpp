/*
 * Checks the packed voxel: a float value followed by a 32-bit word that holds two texture indices,
 * the blend between them, four weights and an alteration code. A test starts from known bits,
 * calls a setter or texture operation, and reads back through the getters or the raw word, so that
 * a field leaking into its neighbour shows up. The texture tests rely on the integer fields and on
 * the blend being cut down to 63 steps, which the setter tests establish first.
 */
#include "burrow/core/voxel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace burrow {
namespace {

uint32_t Bits(const Voxel& v) {
    return v.properties;
}

TEST(Voxel, ConstructedFromValueHasNoProperties) {
    // Negative values lie inside the ground, and the test for inside is strict, so zero falls on
    // the air side.
    const Voxel v(-0.5f);
    EXPECT_TRUE(v.IsInside());
    EXPECT_EQ(v.Alteration(), Voxel::Unaltered);
    EXPECT_EQ(v.FirstTextureIndex(), 0u);
    EXPECT_EQ(v.SecondTextureIndex(), 0u);
    EXPECT_EQ(v.NormalizedTextureLerp(), 0.0f);
    EXPECT_FALSE(Voxel(0.0f).IsInside());  // the surface itself counts as air
}

TEST(Voxel, FileLayoutIsValueThenPropertyWord) {
    Voxel v(1.5f);
    v.properties = 0xA1B2C3D4u;
    // Copying raw bytes avoids aliasing trouble and pins the offsets: the float at 0, the word at
    // 4. Swapping the two members would fail here even though the getters still worked.
    unsigned char bytes[8];
    std::memcpy(bytes, &v, 8);
    float value;
    uint32_t props;
    std::memcpy(&value, bytes, 4);
    std::memcpy(&props, bytes + 4, 4);
    EXPECT_EQ(value, 1.5f);
    EXPECT_EQ(props, 0xA1B2C3D4u);
}

// Each field: its shift and width; setting all-ones must touch only its own bits.
struct Field {
    const char* name;
    int shift;
    int width;
    // Pointers to members let one loop drive all seven integer fields.
    void (Voxel::*set)(uint32_t);
    uint32_t (Voxel::*get)() const;
};

TEST(Voxel, IntegerSettersMaskAndKeepOtherBits) {
    const Field fields[] = {
        {"first", 0, 5, &Voxel::SetFirstTextureIndex, &Voxel::FirstTextureIndex},
        {"second", 5, 5, &Voxel::SetSecondTextureIndex, &Voxel::SecondTextureIndex},
        {"lerp", 10, 6, &Voxel::SetTextureLerp, &Voxel::TextureLerp},
        {"wetness", 16, 3, &Voxel::SetWetnessWeight, &Voxel::WetnessWeight},
        {"puddles", 19, 3, &Voxel::SetPuddlesWeight, &Voxel::PuddlesWeight},
        {"streams", 22, 3, &Voxel::SetStreamsWeight, &Voxel::StreamsWeight},
        {"lava", 25, 3, &Voxel::SetLavaWeight, &Voxel::LavaWeight},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        // For lerp, 63 shifted by 10 gives 0xFC00. The seven rows cover bits 0 to 27 without a
        // gap, which leaves the top four bits to the alteration code.
        const uint32_t mask = ((1u << f.width) - 1u) << f.shift;
        Voxel v(0.0f);
        (v.*f.set)(0xFFFFFFFFu);  // masked to the width
        EXPECT_EQ(Bits(v), mask);
        EXPECT_EQ((v.*f.get)(), (1u << f.width) - 1u);

        // Starting from all ones catches the opposite mistake: a setter that ORs its value in
        // without clearing the field first would leave old bits behind.
        Voxel w(0.0f, 0xFFFFFFFFu);
        (w.*f.set)(0);
        EXPECT_EQ(Bits(w), ~mask);
        (w.*f.set)((1u << f.width) + 2u);  // overflowing value keeps only its low bits
        EXPECT_EQ((w.*f.get)(), 2u);
        // For a 3-bit field the input was 10, binary 1010, of which 010 stays; the neighbours must
        // still be ones from the fill.
        EXPECT_EQ(Bits(w) & ~mask, ~mask);
    }
}

TEST(Voxel, AlterationKeepsLowBitsAndUsesTopNibble) {
    Voxel v(0.0f, 0xFFFFFFFFu);
    v.SetAlteration(5);
    // Only the top nibble changes, from 0xF to 0x5.
    EXPECT_EQ(Bits(v), 0x5FFFFFFFu);
    EXPECT_EQ(v.Alteration(), 5u);
    v.SetAlteration(0);
    EXPECT_EQ(Bits(v), 0x0FFFFFFFu);
}

TEST(Voxel, NormalisedSettersClampScaleAndTruncate) {
    struct Case {
        float in;
        uint32_t lerp;    // stored of 63
        uint32_t weight;  // stored of 7
    };
    // Scaling truncates: 0.999 gives 62.9 of 63 and 6.99 of 7, stored as 62 and 6, so the top step
    // needs a full 1.0. NaN must end as 0, because converting it to an integer is undefined
    // behaviour.
    const Case cases[] = {{1.7f, 63, 7}, {-2.0f, 0, 0}, {0.5f, 31, 3}, {0.999f, 62, 6},
                          {1.0f, 63, 7}, {0.0f, 0, 0},  {NAN, 0, 0},   {0.2f, 12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        Voxel v(0.0f);
        v.SetNormalizedTextureLerp(c.in);
        EXPECT_EQ(v.TextureLerp(), c.lerp);
        v.SetNormalizedWetnessWeight(c.in);
        v.SetNormalizedPuddlesWeight(c.in);
        v.SetNormalizedStreamsWeight(c.in);
        v.SetNormalizedLavaWeight(c.in);
        EXPECT_EQ(v.WetnessWeight(), c.weight);
        EXPECT_EQ(v.PuddlesWeight(), c.weight);
        EXPECT_EQ(v.StreamsWeight(), c.weight);
        EXPECT_EQ(v.LavaWeight(), c.weight);
        // Reading back divides by the largest stored value, so 0.5 returns as 31 / 63, about
        // 0.492.
        EXPECT_FLOAT_EQ(v.NormalizedTextureLerp(), c.lerp / 63.0f);
        EXPECT_FLOAT_EQ(v.NormalizedLavaWeight(), c.weight / 7.0f);
    }
}

TEST(Voxel, AlterationTests) {
    // Codes 0 and 1 answer false to all four queries. Codes 2 and 3 are near the surface, 4 and 5
    // far from it, and the combined query is true from 2 upwards.
    const struct {
        uint32_t code;
        bool nearBelow, nearAbove, farOrNear, far;
    } cases[] = {{0, false, false, false, false}, {1, false, false, false, false},
                 {2, true, false, true, false},   {3, false, true, true, false},
                 {4, false, false, true, true},   {5, false, false, true, true}};
    for (const auto& c : cases) {
        Voxel v(0.0f);
        v.SetAlteration(c.code);
        EXPECT_EQ(v.IsAlteredNearBelowSurface(), c.nearBelow) << c.code;
        EXPECT_EQ(v.IsAlteredNearAboveSurface(), c.nearAbove) << c.code;
        EXPECT_EQ(v.IsAlteredFarOrNearSurface(), c.farOrNear) << c.code;
        EXPECT_EQ(v.IsAlteredFarSurface(), c.far) << c.code;
    }
}

TEST(Voxel, AddTextureNewTextureReplacesLessVisible) {
    Voxel v(0.0f);
    v.AddTexture(7, 1.0f);  // lerp 0 < 0.5: the second slot is the less visible one
    EXPECT_EQ(v.FirstTextureIndex(), 0u);
    EXPECT_EQ(v.SecondTextureIndex(), 7u);
    EXPECT_EQ(v.NormalizedTextureLerp(), 1.0f);  // shows texture 7 only

    Voxel w(0.0f);
    w.SetFirstTextureIndex(2);
    w.SetSecondTextureIndex(3);
    w.SetTextureLerp(63);  // second dominates: the first slot gets replaced
    // A quarter of the blend goes to the new first texture, so the lerp falls from 1 to 0.75:
    // 47.25 of 63, stored as 47.
    w.AddTexture(9, 0.25f);
    EXPECT_EQ(w.FirstTextureIndex(), 9u);
    EXPECT_EQ(w.SecondTextureIndex(), 3u);
    EXPECT_EQ(w.TextureLerp(), static_cast<uint32_t>(0.75f * 63.0f));
}

TEST(Voxel, AddTextureMovesBlendTowardKnownTexture) {
    Voxel v(0.0f);
    v.SetFirstTextureIndex(2);
    v.SetSecondTextureIndex(5);
    v.SetNormalizedTextureLerp(0.5f);  // 31
    // Texture 5 sits in the second slot, so the blend rises: 0.492 + 0.25 is 46.75 of 63, stored
    // as 46.
    v.AddTexture(5, 0.25f);
    EXPECT_EQ(v.TextureLerp(), static_cast<uint32_t>((31.0f / 63.0f + 0.25f) * 63.0f));
    v.AddTexture(2, 2.0f);  // clamped at the first texture
    EXPECT_EQ(v.TextureLerp(), 0u);
    EXPECT_EQ(v.FirstTextureIndex(), 2u);
    EXPECT_EQ(v.SecondTextureIndex(), 5u);
}

// Weight shown by texture t: 1 - lerp for the first slot, lerp for the second.
float WeightOf(const Voxel& v, uint32_t t) {
    // The first slot is asked first, so if both slots held t only the first share would be
    // reported.
    if (v.FirstTextureIndex() == t) return 1.0f - v.NormalizedTextureLerp();
    if (v.SecondTextureIndex() == t) return v.NormalizedTextureLerp();
    return 0.0f;
}

TEST(Voxel, SetTextureIsATargetWhereverTheTextureSits) {
    const uint32_t t = 6;
    Voxel first(0.0f), second(0.0f), neither(0.0f), neitherHigh(0.0f);
    first.SetFirstTextureIndex(t);
    first.SetSecondTextureIndex(1);
    second.SetFirstTextureIndex(1);
    second.SetSecondTextureIndex(t);
    neither.SetFirstTextureIndex(1);
    neither.SetSecondTextureIndex(2);
    neitherHigh = neither;
    // At 50 of 63 the second texture dominates, so t has to take the first slot here, but the
    // second slot in neither.
    neitherHigh.SetTextureLerp(50);
    for (Voxel* v : {&first, &second, &neither, &neitherHigh}) {
        v->SetTexture(t, 0.8f);
        // The blend has 63 steps and cannot hold 0.8 exactly; 50 / 63 is about 0.794, hence a
        // tolerance of one step.
        EXPECT_NEAR(WeightOf(*v, t), 0.8f, 1.0f / 63.0f);
    }
    EXPECT_EQ(neither.SecondTextureIndex(), t);
    EXPECT_EQ(neitherHigh.FirstTextureIndex(), t);
}

}  // namespace
}  // namespace burrow
