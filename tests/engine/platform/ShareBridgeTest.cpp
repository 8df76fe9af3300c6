/*
 * Checks that a share request is logged and kept in static state, and that the text given back to
 * the caller names the file by its plain path.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/ShareBridge.h"

namespace {
using engine::ShareBridge;
using engine::ShareIntent;

TEST(ShareBridgeTest, ARequestIsRecordedAndThePlayerToldWhereTheFileIs) {
  // The list of started requests outlives a test, so it is emptied first; a leftover entry would
  // break the size check and put the wrong intent at index 0.
  ShareBridge::Forget();
  ShareIntent intent;
  intent.action = ShareIntent::kActionSend;
  intent.PutExtra(ShareIntent::kExtraStream, "file:///data/shots/a.png").PutExtra(ShareIntent::kExtraText, "see");
  intent.type = "image/png";
  engine::LogCapture log;
  const std::string told = ShareBridge::StartActivity(intent);
  EXPECT_NE(told.find("a.png"), std::string::npos) << told;
  EXPECT_NE(told.find("/data/shots"), std::string::npos) << told;
  EXPECT_EQ(told.find("file:"), std::string::npos) << told;
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ACTION_SEND"));
  ASSERT_EQ(ShareBridge::Started().size(), 1u);
  const ShareIntent& kept = ShareBridge::Started()[0];
  EXPECT_EQ(kept.action, "ACTION_SEND");
  EXPECT_EQ(kept.type, "image/png");
  EXPECT_EQ(kept.extras, intent.extras);
  ShareBridge::Forget();
  EXPECT_TRUE(ShareBridge::Started().empty());
}

TEST(ShareBridgeTest, AnExtraPutAgainReplacesTheEarlierValue) {
  ShareIntent intent;
  // The chained calls must act on the intent itself, since the values are read back from it below.
  intent.PutExtra("k", "first").PutExtra("other", "x").PutExtra("k", "second");
  EXPECT_EQ(intent.Extra("k"), "second");
  EXPECT_EQ(intent.Extra("missing"), "");
}

}  // namespace
