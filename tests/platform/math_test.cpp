// The engine's math as the game relies on it: scalar helpers at their edges, Euler angles applied Z,
// then X, then Y and read back in [0, 360), the left-handed axes, and matrices that undo each other.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace af {
namespace {

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-4f) {
    if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

TEST(Mathf, ScalarHelpersAtTheirEdges) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);  // t clamped
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);  // empty span: 0, not a division by zero
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Float to int saturates instead of being undefined.
    EXPECT_EQ(Mathf::SaturateToInt(NAN), 0);
    EXPECT_EQ(Mathf::SaturateToInt(1e20), INT32_MAX);
    EXPECT_EQ(Mathf::SaturateToInt(-1e20), INT32_MIN);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
}

TEST(Axes, AreLeftHandedWithYUp) {
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::forward(), Vector3::up()), -Vector3::right()));
    // A positive turn about y takes forward (+z) towards right (+x), as seen from above.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
}

TEST(Quaternion, EulerAnglesApplyZThenXThenYAndReadBackInRange) {
    const Vector3 angles[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 359}, {45, 0, 90}};
    for (Vector3 e : angles) {
        const Quaternion q = Quaternion::Euler(e);
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(q == composed) << e.x << ", " << e.y << ", " << e.z;
        const Vector3 back = q.eulerAngles();
        for (float c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
        EXPECT_TRUE(Quaternion::Euler(back) == q)
            << "read back " << back.x << ", " << back.y << ", " << back.z;
    }
}

TEST(Matrix4x4, InverseUndoesAScaledRotatedTranslation) {
    const Matrix4x4 m = Matrix4x4::TRS({3, -2, 7}, Quaternion::Euler(30, 60, 10), {2, 0.5f, 3});
    const Matrix4x4 inv = m.inverse();
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-4, 0.5f, 9)}) {
        EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p));
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(inv.MultiplyPoint3x4(p)), p));
    }
    // Translation, then rotation, then scale, applied right to left to a point.
    const Vector3 p{1, 1, 1};
    const Vector3 want = Vector3(3, -2, 7) + Quaternion::Euler(30, 60, 10) * Vector3(2, 0.5f, 3);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), want));
}

}  // namespace
}  // namespace af
