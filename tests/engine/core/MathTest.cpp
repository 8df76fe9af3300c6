#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Math.h"

namespace {

TEST(MoveTowardsTest, StepsByAtMostTheLimitAndNeverPastTheTarget) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  const Case cases[] = {
      {0.0f, 10.0f, 3.0f, 3.0f}, {0.0f, -10.0f, 3.0f, -3.0f}, {9.0f, 10.0f, 3.0f, 10.0f},
      {5.0f, 5.0f, 1.0f, 5.0f},  {0.0f, 10.0f, -2.0f, -2.0f},  // a negative step moves away
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(engine::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
}

TEST(MoveTowardsTest, VectorsStepAlongTheStraightLine) {
  const glm::vec3 step = engine::MoveTowards(glm::vec3(1.0f), glm::vec3(1.0f, 4.0f, 5.0f), 2.5f);
  EXPECT_FLOAT_EQ(step.x, 1.0f);
  EXPECT_FLOAT_EQ(step.y, 2.5f);  // 1 + 3/5 * 2.5
  EXPECT_FLOAT_EQ(step.z, 3.0f);  // 1 + 4/5 * 2.5
  EXPECT_EQ(engine::MoveTowards(glm::vec3(1.0f), glm::vec3(1.0f, 2.0f, 1.0f), 5.0f), glm::vec3(1.0f, 2.0f, 1.0f));
  const glm::vec3 same = engine::MoveTowards(glm::vec3(2.0f), glm::vec3(2.0f), 0.0f);
  EXPECT_EQ(same, glm::vec3(2.0f)) << "no step, and no division by a zero distance";
}

}  // namespace
