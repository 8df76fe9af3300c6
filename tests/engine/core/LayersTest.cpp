/*
 * Checks that layer names and numbers map to each other, and that unknown ones give -1 or an empty
 * name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Layers.h"

namespace {
using engine::Layers::LayerToName;
using engine::Layers::NameToLayer;

TEST(LayersTest, NamesAndNumbersLookEachOtherUp) {
  struct Case {
    const char* name;
    int layer;
  };
  const Case named[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
                        {"UI", 5},      {"Player", 8}};
  for (const Case& c : named) {
    EXPECT_EQ(NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(LayerToName(c.layer), c.name) << c.layer;
  }
  // Near misses count as unknown: the wrong case, or two spaces where the name has one.
  for (const char* unknown : {"", "default", "Nowhere", "Ignore  Raycast"})
    EXPECT_EQ(NameToLayer(unknown), -1) << '"' << unknown << '"';
  for (const int unnamed : {3, 6, 31, -1, 32}) EXPECT_EQ(LayerToName(unnamed), "") << unnamed;
}

}  // namespace
