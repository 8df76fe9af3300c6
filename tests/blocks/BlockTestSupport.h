#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "blocks/BlockSet.h"
#include "blocks/BlockSetImport.h"
#include "blocks/BlocksRegistration.h"
#include "engine/core/Text.h"

namespace blocks_test {

// A block-set text with the given atlas and block elements.
inline std::string SetText(std::string_view atlases, std::string_view blocks) {
  return engine::Cat("<BlockSet><AtlasList>", atlases, "</AtlasList><BlockList>", blocks, "</BlockList></BlockSet>");
}

// A block set imported from a text that must import cleanly.
inline std::shared_ptr<blocks::BlockSet> Imported(const std::string& text) {
  blocks::RegisterBlocks();
  auto set = std::make_shared<blocks::BlockSet>();
  EXPECT_TRUE(blocks::BlockSetImport::Import(*set, text, "test")) << text;
  return set;
}

}  // namespace blocks_test
