// Component-wise comparison of world vectors in tests, reporting which component is off.
#pragma once

#include <gtest/gtest.h>

#include "platform/maths.h"

namespace tl {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace tl
