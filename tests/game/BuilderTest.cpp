/*
 * Runs Builder on key input in a headless engine and checks the result in the map, the marker and
 * the log. A test writes blocks into the map, places the player and camera with Stand, then taps a
 * key so that the builder works on the next frame. The aim cases form one table that several
 * parameterized tests share, each checking another result of the same ray. Positions must be set
 * before the frame is stepped, because the builder reads them while it updates.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "GameWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/gfx/Camera.h"
#include "game/edit/Builder.h"
#include "player/CharacterCollider.h"

namespace {
using engine::Key;
using game::Builder;
using world::BlockDirection;
using world::Vector3i;

// A map of stone, brick, a plant and water; a player (body 1.8 × 0.4) with a camera child and
// the builder, whose marker template is an inactive object.
class BuilderTest : public game_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    set_ = game_test::MakeBlockSet({game_test::MakeBlock("Stone"), game_test::MakeBlock("Brick"),
                                    game_test::MakeBlock<blocks::CrossBlock>("Flower"),
                                    game_test::MakeBlock<blocks::FluidBlock>("Water")});
    map_ = &game_test::AddMap(set_);
    template_ = &engine::GameObject::Create("CursorTemplate");
    template_->SetActive(false);
    player_ = &engine::GameObject::Create("Player");
    eye_ = &engine::GameObject::Create("Camera");
    eye_->transform().SetParent(&player_->transform());
    eye_->AddComponent<engine::Camera>();
    player_->AddComponent<player::CharacterCollider>();
    builder_ = &player_->AddComponent<Builder>();
    builder_->cursor = template_;
    builder_->SetSelectedBlock(Block("Brick"));
  }
  // A null name gives null, which is also what At returns for an empty cell. The check is needed
  // because a string_view must not be built from a null pointer.
  const blocks::Block* Block(const char* name) const { return name ? set_->GetBlock(std::string_view(name)) : nullptr; }
  // The player stands at `feet` turned by the yaw of `euler`; the camera looks from `eye` along `euler`.
  void Stand(glm::vec3 feet, glm::vec3 eye, glm::vec3 euler) {
    // The parent moves first: the eye is its child and would be carried along if it were placed
    // before the player. Only the yaw goes to the body, so it stays upright while the camera
    // pitches.
    player_->transform().SetPosition(feet);
    player_->transform().SetRotation(engine::EulerToQuat({0, euler.y, 0}));
    eye_->transform().SetPosition(eye);
    eye_->transform().SetRotation(engine::EulerToQuat(euler));
  }
  const blocks::Block* At(const Vector3i& c) const { return map_->GetBlock(c).block; }
  // Looked up on each call because the builder swaps the template in this field for its own copy;
  // a reference taken before the first frame would still mean the template.
  engine::GameObject& Marker() const { return *builder_->cursor; }

  std::shared_ptr<blocks::BlockSet> set_;
  world::Map* map_ = nullptr;
  engine::GameObject* template_ = nullptr;
  engine::GameObject* player_ = nullptr;
  engine::GameObject* eye_ = nullptr;
  Builder* builder_ = nullptr;
};

struct AimCase {
  const char* name;
  // Names rather than blocks, since the table exists before any block set does. The block aimed at
  // must come first: the placing test reads cells[0] as the target's original block.
  std::vector<std::pair<Vector3i, const char*>> cells;
  glm::vec3 eye, euler;  // the feet are 1.6 below the eye
  // Both are empty when nothing is within reach. With the block at z 7, an eye at z 17 still hits
  // it, and one at 17.5 does not.
  std::optional<Vector3i> target, front;
};

// Pitch 90 looks down, yaw 270 looks along -x, yaw 180 along -z.
const AimCase kAimCases[] = {
    {"top face", {{{3, 5, 7}, "Stone"}}, {3, 9, 7}, {90, 0, 0}, Vector3i{3, 5, 7}, Vector3i{3, 6, 7}},
    {"+x face", {{{3, 5, 7}, "Stone"}}, {6, 5, 7}, {0, 270, 0}, Vector3i{3, 5, 7}, Vector3i{4, 5, 7}},
    {"centre 10 away", {{{3, 5, 7}, "Stone"}}, {3, 5, 17}, {0, 180, 0}, Vector3i{3, 5, 7}, Vector3i{3, 5, 8}},
    {"centre 10.5 away", {{{3, 5, 7}, "Stone"}}, {3, 5, 17.5f}, {0, 180, 0}, std::nullopt, std::nullopt},
    {"through water",
     {{{3, 5, 7}, "Stone"}, {{3, 5, 8}, "Water"}},
     {3, 5, 12},
     {0, 180, 0},
     Vector3i{3, 5, 7},
     Vector3i{3, 5, 8}},
    {"plant", {{{3, 5, 7}, "Flower"}}, {3, 9, 7}, {90, 0, 0}, Vector3i{3, 5, 7}, Vector3i{3, 6, 7}},
};

class BuilderAimTest : public BuilderTest, public ::testing::WithParamInterface<AimCase> {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    const AimCase& c = GetParam();
    for (const auto& [cell, name] : c.cells) map_->SetBlock(Block(name), cell);
    Stand(c.eye - glm::vec3(0, 1.6f, 0), c.eye, c.euler);
    // One frame lets the builder make its marker and aim it before the test body looks.
    Step();
  }
  // Every given cell still holds its block.
  void ExpectCellsUnchanged() {
    for (const auto& [cell, name] : GetParam().cells) EXPECT_EQ(At(cell), Block(name)) << cell;
  }
};

TEST_P(BuilderAimTest, CursorGivesTheHitBlockOrTheCellInFrontOfItsFace) {
  // For the top face case this is (3, 5, 7), and the call below gives (3, 6, 7), one step along
  // the face's normal. Water does not stop the ray, so the water cell itself can be the one in
  // front.
  EXPECT_EQ(builder_->GetCursor(true), GetParam().target);
  EXPECT_EQ(builder_->GetCursor(false), GetParam().front);
}

TEST_P(BuilderAimTest, MarkerSitsOnTheTargetedBlockOrHides) {
  ASSERT_NE(&Marker(), template_) << "the builder draws its own copy";
  EXPECT_FALSE(template_->ActiveSelf());
  EXPECT_EQ(Marker().ActiveSelf(), GetParam().target.has_value());
  if (GetParam().target) {
    EXPECT_EQ(Marker().transform().Position(), glm::vec3(*GetParam().target));
  }
}

TEST_P(BuilderAimTest, TRemovesTheTargetedBlock) {
  TapKey(Key::T);
  if (const auto& target = GetParam().target) {
    EXPECT_TRUE(map_->GetBlock(*target).IsEmpty());
  } else {
    ExpectCellsUnchanged();
  }
}

TEST_P(BuilderAimTest, RPlacesTheSelectedBlockInFrontOfTheFace) {
  TapKey(Key::R);
  if (const auto& front = GetParam().front) {
    EXPECT_EQ(At(*front), Block("Brick")) << "a water cell is replaced";
    // Placing must leave the block that was aimed at as it was.
    EXPECT_EQ(At(*GetParam().target), Block(GetParam().cells[0].second));
  } else {
    ExpectCellsUnchanged();
    // This is the cell in front of the stone's +z face, where the brick would have landed had the
    // ray reached.
    EXPECT_TRUE(map_->GetBlock(3, 5, 8).IsEmpty());
  }
}

// Test names may hold only letters, digits and underscores, so "+x face" becomes "_x_face". The
// case names must stay distinct after this replacement.
INSTANTIATE_TEST_SUITE_P(Cases, BuilderAimTest, ::testing::ValuesIn(kAimCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// A wall in front of a player whose upper sphere (centre 1.9 over the feet at z = 0) reaches to z = 0.4.
TEST_F(BuilderTest, PlacingIntoTheBodyIsRefusedAndOneCellFurtherWorks) {
  struct Case {
    int wallZ;
    bool placed;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(::testing::Message() << "wall at z " << c.wallZ);
    for (int y = 1; y <= 3; ++y) map_->SetBlock(Block("Stone"), 0, y, c.wallZ);
    Stand({0, 0.5f, 0}, {0, 2.1f, 0}, {0, 0, 0});
    TapKey(Key::R);
    // The eye at y 2.1 looks into the wall's cell at y 2. With the wall at z 1 the front cell is z
    // 0, inside the body; at z 2 it is z 1, which begins at 0.5 and so clears the body's 0.4.
    const Vector3i front{0, 2, c.wallZ - 1};
    EXPECT_EQ(At(front), c.placed ? Block("Brick") : nullptr);
    // The wall is taken away again, or the one at z 1 would stop the next case's ray before z 2.
    for (int y = 1; y <= 3; ++y) map_->SetBlock(world::BlockData(), 0, y, c.wallZ);
  }
}

TEST_F(BuilderTest, APlacedBlockFacesThePlayer) {
  map_->SetBlock(Block("Stone"), 3, 5, 7);
  Stand({0, 3.4f, 7}, {0, 5, 7}, {0, 90, 0});  // looking along +x
  TapKey(Key::R);
  EXPECT_EQ(At({2, 5, 7}), Block("Brick"));
  // The view runs along +x, so the block turns the opposite way, back towards the player.
  EXPECT_EQ(map_->GetBlock(2, 5, 7).direction, BlockDirection::X_MINUS);
}

TEST_F(BuilderTest, DirectionIsTheNearestHorizontalFacingWithTiesToZ) {
  const float d = 0.70710677f;
  // The height is ignored: (0.1, -5, -0.2) is decided by 0.2 against 0.1. Equal x and z go to z,
  // and a zero z, even a negative zero, counts as plus.
  const std::pair<glm::vec3, BlockDirection> cases[] = {
      {{-1, 0, 0}, BlockDirection::X_MINUS},      {{1, 0, 0}, BlockDirection::X_PLUS},
      {{0, 0, 1}, BlockDirection::Z_PLUS},        {{0, 0, -1}, BlockDirection::Z_MINUS},
      {{-d, 0, -d}, BlockDirection::Z_MINUS},     {{d, 0, -d}, BlockDirection::Z_MINUS},
      {{0.6f, 0, -0.5f}, BlockDirection::X_PLUS}, {{0, 1, 0}, BlockDirection::Z_PLUS},
      {{0, 0, -0.0f}, BlockDirection::Z_PLUS},    {{0.1f, -5, -0.2f}, BlockDirection::Z_MINUS},
  };
  for (const auto& [dir, facing] : cases)
    EXPECT_EQ(Builder::GetDirection(dir), facing) << dir.x << "," << dir.y << "," << dir.z;
}

TEST_F(BuilderTest, RemoveAndPlaceInOneFramePlaceIntoTheChangedWorld) {
  map_->SetBlock(Block("Stone"), 3, 5, 7);
  map_->SetBlock(Block("Stone"), 3, 4, 7);
  Stand({3, 7.4f, 7}, {3, 9, 7}, {90, 0, 0});
  // Both keys go down before a single step; TapKey would spread them over separate frames.
  input_->KeyDown(Key::T);
  input_->KeyDown(Key::R);
  Step();
  // Removal comes first, so the second ray falls through to the stone at y 4 and the cell in front
  // of it is y 5. Reusing the first ray would have put the brick at y 6.
  EXPECT_EQ(At({3, 5, 7}), Block("Brick")) << "the placement's ray sees the removal";
  EXPECT_TRUE(map_->GetBlock(3, 6, 7).IsEmpty());
  EXPECT_EQ(At({3, 4, 7}), Block("Stone"));
  EXPECT_EQ(Marker().transform().Position(), glm::vec3(3, 5, 7));
}

TEST_F(BuilderTest, PlacingWithoutASelectionEmptiesTheCellInFront) {
  map_->SetBlock(Block("Stone"), 3, 5, 7);
  map_->SetBlock(Block("Water"), 3, 5, 8);
  Stand({3, 3.4f, 12}, {3, 5, 12}, {0, 180, 0});
  builder_->SetSelectedBlock(nullptr);
  TapKey(Key::R);
  EXPECT_TRUE(map_->GetBlock(3, 5, 8).IsEmpty());
}

TEST_F(BuilderTest, ControlKeysLogTheLightOfTheFrontAndTheTargetedCell) {
  map_->SetBlock(Block("Stone"), 3, 5, 7);
  // All four light values differ, so a swapped cell or a swapped light map shows up in the text.
  map_->GetSunLightmap().SetMaxLight(9, {3, 6, 7});
  map_->GetLightmap().SetLight(5, {3, 6, 7});
  map_->GetSunLightmap().SetMaxLight(3, {3, 5, 7});
  map_->GetLightmap().SetLight(12, {3, 5, 7});
  struct Case {
    Key key;
    glm::vec3 eye;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {Key::LeftCtrl, {3, 9, 7}, {"Sun  9  Light 5"}},
      {Key::RightCtrl, {3, 9, 7}, {"Sun 3  Light 12"}},
      {Key::LeftCtrl, {3, 16.5f, 7}, {}},  // out of reach
  };
  for (const Case& c : cases) {
    Stand(c.eye - glm::vec3(0, 1.6f, 0), c.eye, {90, 0, 0});
    // Opened for each case just before the tap, so it holds only that case's lines. The exact
    // comparison below also catches a key that logs twice.
    engine::LogCapture log;
    TapKey(c.key);
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries())
      if (entry.level == engine::LogLevel::Info) lines.push_back(entry.message);
    EXPECT_EQ(lines, c.lines) << engine::KeyName(c.key);
  }
}

}  // namespace
