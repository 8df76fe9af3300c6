/*
 * Feeds block set texts to BlockSetImport::Import and checks the atlases and blocks that result,
 * or the messages that are logged. The atlas list is taken over before the block list is read, and
 * this order decides both what a failed import leaves behind and the order of the messages. Where
 * messages count, a LogCapture is created before the import under test. The last test needs no
 * document: it calls Parse directly on the fields of a local type.
 */
#include <gtest/gtest.h>

#include <string>

#include "blocks/BlockSetImport.h"
#include "blocks/BlockTestSupport.h"
#include "blocks/CactusBlock.h"
#include "blocks/CrossBlock.h"
#include "blocks/CubeBlock.h"
#include "blocks/FluidBlock.h"
#include "engine/core/Log.h"

namespace {

using blocks::BlockSetImport;
using blocks_test::Imported;
using blocks_test::SetText;
using engine::LogCapture;
using engine::LogLevel;

TEST(BlockSetImportTest, ReadsAtlasesAndBlocksInDocumentOrder) {
  const auto set = Imported(R"(<?xml version="1.0"?>
<!-- a comment beside the root -->
<Other/>
<BlockSet unused="attribute">
  <BlockList>
    <CubeBlock><top>4</top><name>Grass</name><atlas>1</atlas><light> 3 </light><top>5</top></CubeBlock>
    <!-- comments are no blocks -->
    <CrossBlock><name><![CDATA[Flower]]></name><atlas>1</atlas><face>-2</face></CrossBlock>
    <CactusBlock><side>+7</side></CactusBlock>
    <FluidBlock><name> Water </name><alpha> tRuE </alpha></FluidBlock>
  </BlockList>
  <AtlasList>
    <Whatever><width>8</width><height>4</height><alpha>TRUE</alpha></Whatever>
    <!-- comments are no atlases -->
    <Atlas><width>2</width></Atlas>
    <Atlas/>
  </AtlasList>
  <AtlasList><Atlas/></AtlasList>
</BlockSet>)");
  // Three, not four: the atlas in the second AtlasList is not read. The element called Whatever
  // does count, as an atlas element may have any name.
  ASSERT_EQ(set->GetAtlases().size(), 3u);
  const blocks::Atlas& first = *set->GetAtlas(0);
  EXPECT_EQ(first.GetWidth(), 8);
  EXPECT_EQ(first.GetHeight(), 4);
  EXPECT_TRUE(first.IsAlpha());
  EXPECT_EQ(first.GetMaterial(), nullptr);
  EXPECT_EQ(set->GetAtlas(1)->GetWidth(), 2);
  // This atlas gives only a width, so its height stays at the default of 16.
  EXPECT_EQ(set->GetAtlas(1)->GetHeight(), 16);
  EXPECT_EQ(set->GetAtlas(2)->GetWidth(), 16);
  EXPECT_FALSE(set->GetAtlas(2)->IsAlpha());

  ASSERT_EQ(set->GetBlockCount(), 4);
  const auto* grass = set->GetBlock<blocks::CubeBlock>("Grass");
  ASSERT_EQ(grass, set->GetBlock(0));
  EXPECT_EQ(grass->GetAtlasID(), 1);
  // Spaces around a number are ignored, while the name " Water " below keeps its own.
  EXPECT_EQ(grass->GetLight(), 3);
  // The text gives top twice, 4 and then 5, and the later value wins.
  EXPECT_EQ(grass->GetFaceUV(blocks::CubeFace::Top, world::BlockDirection::Z_PLUS), grass->ToTexCoords(5));
  EXPECT_EQ(set->GetBlock<blocks::CrossBlock>("Flower"), set->GetBlock(1));
  // A negative tile is kept as it is. Atlas 1 is 2 tiles wide and 16 high, so tile -2 is column 0
  // of row -1, just below the sheet.
  EXPECT_EQ(set->GetBlock(1)->GetPreviewFace(), set->GetAtlas(1)->ToRect(-2));
  EXPECT_EQ(set->GetBlock(2)->GetName(), "");
  // The block names no atlas and so gets the first one; the plus sign in its side value is
  // accepted.
  EXPECT_EQ(set->GetBlock(2)->GetPreviewFace(), first.ToRect(7));
  EXPECT_TRUE(set->GetBlock(2)->IsAlpha());  // from its atlas
  EXPECT_EQ(set->GetBlock(3)->GetName(), " Water ");
  EXPECT_TRUE(set->GetBlock(3)->IsFluid());
}

TEST(BlockSetImportTest, AnEmptyTextKeepsTheListsAndInitialisesAgain) {
  const auto set = Imported(SetText("<Atlas/>", "<CubeBlock><name>Stone</name></CubeBlock>"));
  // The replacement is alpha and the imported atlas is not, so a block still tied to the old atlas
  // would fail both of the last checks.
  auto replacement = std::make_shared<blocks::Atlas>();
  replacement->SetAlpha(true);
  set->SetAtlases({replacement});
  const blocks::Block* stone = set->GetBlock(0);
  // Empty text counts as success, unlike text that holds no XML, which is an error in the failure
  // cases below.
  EXPECT_TRUE(BlockSetImport::Import(*set, "", "test"));
  EXPECT_EQ(set->GetBlock(0), stone);
  EXPECT_EQ(stone->GetAtlas(), replacement);
  EXPECT_TRUE(stone->IsAlpha());
}

// Every failure aborts with one error, leaves the blocks as they were and initialises none of them.
struct FailureCase {
  const char* name;
  std::string text;
  std::string message;           // part of the one error line
  bool atlasesReplaced = false;  // the new atlas list stays when the block list fails
};

// Puts the digit 1 inside the given number of nested elements. They all share one name, so the
// closing tags can be added in the same loop without reversing their order.
std::string Nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) open += "<n>", close += "</n>";
  return open + "1" + close;
}

// A case whose fault is found while the block list is read sets atlasesReplaced. The nesting and
// length cases also have their fault inside a block but leave the flag false, because such a text
// is refused before either list is taken over.
std::vector<FailureCase> FailureCases() {
  const std::string atlas = "<Atlas/>";
  // Places the element behind one valid default atlas, so that the atlas list passes and the fault
  // lies in the block. With a single atlas, index 1 is the first one past the list.
  const auto block = [&](std::string_view element) { return SetText(atlas, element); };
  // Many numbers sit right at a limit: 8193 is one above the largest atlas width, 2147483648 and
  // -2147483649 are one outside a 32-bit int, and 16 is one above the brightest light. Light 258
  // would become 2 if it were cut to eight bits first, so the range check has to see the full
  // value. In the last case the name alone has kMaxTextBytes characters, and the elements around
  // it push the text over the limit.
  return {
      {"malformed", "<BlockSet><AtlasList></BlockSet>", "malformed XML"},
      {"not xml", "just text", "malformed XML"},
      {"no root", "<Blockset><AtlasList/><BlockList/></Blockset>", "no top-level BlockSet"},
      {"root not at top", "<Top><BlockSet><AtlasList/><BlockList/></BlockSet></Top>", "no top-level BlockSet"},
      {"no atlas list", "<BlockSet><BlockList/></BlockSet>", "BlockSet has no AtlasList"},
      {"no block list", "<BlockSet><AtlasList><Atlas/></AtlasList></BlockSet>", "BlockSet has no BlockList", true},
      {"text in atlas list", SetText("stray", ""), "text directly inside AtlasList"},
      {"text in atlas", SetText("<Atlas>stray</Atlas>", ""), "atlas 0: text outside a field element"},
      {"unknown atlas field", SetText("<Atlas/><Atlas><colour>red</colour></Atlas>", ""),
       "atlas 1: no field named \"colour\""},
      {"atlas field case", SetText("<Atlas><Width>8</Width></Atlas>", ""), "no field named \"Width\""},
      {"atlas width not a number", SetText("<Atlas><width>wide</width></Atlas>", ""),
       "atlas 0, field \"width\": expected an integer"},
      {"atlas width zero", SetText("<Atlas><width>0</width></Atlas>", ""), "width and height must be in 1..8192"},
      {"atlas height negative", SetText("<Atlas><height>-3</height></Atlas>", ""),
       "width and height must be in 1..8192"},
      {"atlas wider than a texture's pixels", SetText("<Atlas><width>8193</width></Atlas>", ""),
       "atlas 0: width and height must be in 1..8192"},
      {"material names no file", SetText("<Atlas><material> </material></Atlas>", ""),
       "atlas 0, field \"material\": names no file"},
      {"material names a folder", SetText("<Atlas/><Atlas><material>materials</material></Atlas>", ""),
       "atlas 1, field \"material\": \"materials\" is a folder, not a file"},
      {"atlas alpha", SetText("<Atlas><alpha>yes</alpha></Atlas>", ""), "field \"alpha\": expected True or False"},
      {"text in block list", block("stray"), "text directly inside BlockList names no block class", true},
      {"unknown class", block("<StairBlock/>"), "block 0: no block class named \"StairBlock\"", true},
      {"class case", block("<CubeBlock/><cubeblock/>"), "block 1: no block class named \"cubeblock\"", true},
      {"abstract base", block("<Block/>"), "no block class named \"Block\"", true},
      {"text in block", block("<CubeBlock>stray</CubeBlock>"), "block 0 (CubeBlock): text outside a field element",
       true},
      {"unknown block field", block("<CubeBlock><face>1</face></CubeBlock>"), "no field named \"face\"", true},
      {"derived atlas", block("<CubeBlock><_atlas>0</_atlas></CubeBlock>"), "Unsupported type: Atlas", true},
      {"cube quads", block("<CubeBlock><texCoords/></CubeBlock>"), "Unsupported type: TexCoords[]", true},
      {"cross quad", block("<CrossBlock><_face>1</_face></CrossBlock>"), "Unsupported type: TexCoords", true},
      {"cactus quad", block("<CactusBlock><_top>1</_top></CactusBlock>"), "Unsupported type: TexCoords", true},
      {"fluid quad", block("<FluidBlock><texCoords>1</texCoords></FluidBlock>"), "Unsupported type: TexCoords", true},
      {"integer too big", block("<CubeBlock><front>2147483648</front></CubeBlock>"), "integer out of range", true},
      {"integer too small", block("<CubeBlock><front>-2147483649</front></CubeBlock>"), "integer out of range", true},
      {"huge integer", block("<CubeBlock><front>99999999999999999999999</front></CubeBlock>"), "integer out of range",
       true},
      {"two signs", block("<CubeBlock><front>+-5</front></CubeBlock>"), "expected an integer", true},
      {"fraction", block("<CubeBlock><front>1.5</front></CubeBlock>"), "expected an integer", true},
      {"empty integer", block("<CubeBlock><atlas/></CubeBlock>"), "expected an integer", true},
      {"light too high", block("<CubeBlock><light>16</light></CubeBlock>"), "light 16 is not in 0..15", true},
      {"light wraps to a level", block("<CubeBlock><light>258</light></CubeBlock>"), "light 258 is not in 0..15", true},
      {"light negative", block("<CubeBlock><light>-1</light></CubeBlock>"), "light -1 is not in 0..15", true},
      {"atlas index past the list", block("<CubeBlock><atlas>1</atlas></CubeBlock>"), "atlas 1 names none of the 1",
       true},
      {"atlas index negative", block("<CubeBlock><atlas>-1</atlas></CubeBlock>"), "atlas -1 names none of the 1", true},
      {"deep nesting", block("<CubeBlock><front>" + Nested(40) + "</front></CubeBlock>"), "nested deeper than 32"},
      {"too long",
       SetText(atlas, "<CubeBlock><name>" + std::string(BlockSetImport::kMaxTextBytes, 'x') + "</name></CubeBlock>"),
       "more than the 1048576 allowed"},
  };
}

TEST(BlockSetImportTest, EachFailureAbortsWithOneErrorAndKeepsTheOldBlocks) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.name);
    // The old block uses the second atlas, the alpha one. The new list in the atlasesReplaced
    // cases has only one atlas, so initialising the old block against it could not give the same
    // result.
    const auto set = Imported(SetText("<Atlas/><Atlas><alpha>True</alpha></Atlas>",
                                      "<CubeBlock><name>Old</name><atlas>1</atlas></CubeBlock>"));
    // This is a copy of the list, so it still has the old atlases for comparison after Import has
    // replaced those of the set.
    const auto oldAtlases = set->GetAtlases();
    const blocks::Block* old = set->GetBlock(0);
    // Capturing starts after the set-up import, so the single entry expected below comes from the
    // failing one.
    LogCapture log;
    EXPECT_FALSE(BlockSetImport::Import(*set, c.text, "sets/Test.xml"));
    // An assertion, not an expectation, because the next lines read entry 0.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_NE(log.Entries()[0].message.find(c.message), std::string::npos) << log.Entries()[0].message;
    EXPECT_NE(log.Entries()[0].message.find("sets/Test.xml:"), std::string::npos);
    ASSERT_EQ(set->GetBlockCount(), 1);
    // Comparing pointers shows that the block was not rebuilt; an equal count alone would not.
    EXPECT_EQ(set->GetBlock(0), old);
    EXPECT_EQ(old->GetAtlas(), oldAtlases[1]);  // not initialised again
    EXPECT_TRUE(old->IsAlpha());
    // A fault in the block list is found once the new atlases are in place, so they stay next to
    // the old blocks. After an earlier fault both lists are the old ones.
    if (c.atlasesReplaced) {
      EXPECT_EQ(set->GetAtlases().size(), 1u);
      EXPECT_NE(set->GetAtlas(0), oldAtlases[0]);
    } else {
      EXPECT_EQ(set->GetAtlases(), oldAtlases);
    }
  }
}

// A tile outside its atlas draws another part of the sheet: the set still loads, with one warning per field.
TEST(BlockSetImportTest, TilesOutsideTheAtlasAreWarnedOfAndKept) {
  struct Case {
    const char* name;
    std::string block;  // the second block, on line 3 of the text
    const char* message;
    // The number the block must still use after the warning.
    int tile;
  };
  const Case cases[] = {
      {"negative", "<CubeBlock><name>Dirt</name><front>4</front>\n<front>-1</front></CubeBlock>",
       "Block set test:4: block 1 (CubeBlock) \"Dirt\", field \"front\": tile -1 is none of the 64 tiles of its 8x8 "
       "atlas",
       -1},
      {"one past the last", "<CubeBlock><atlas>1</atlas><front>64</front></CubeBlock>",
       "Block set test:3: block 1 (CubeBlock) \"\", field \"front\": tile 64 is none of the 64 tiles", 64},
      {"the largest integer", "<CrossBlock><name>Rose</name><face>2147483647</face></CrossBlock>",
       "block 1 (CrossBlock) \"Rose\", field \"face\": tile 2147483647", 2147483647},
      {"cactus side", "<CactusBlock><side>100</side></CactusBlock>", "field \"side\": tile 100", 100},
      {"fluid face", "<FluidBlock><face>-5</face></FluidBlock>", "field \"face\": tile -5", -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The warnings are logged during the import, so the capture has to exist before Imported is
    // called.
    LogCapture log;
    // The first block uses tile 63, the last valid one, and must cause no warning. The one entry
    // expected below therefore belongs to the second block.
    const auto set =
        Imported(engine::Cat("<BlockSet><AtlasList><Atlas><width>8</width><height>8</height></Atlas><Atlas><width>4</"
                             "width><height>16</height>"
                             "</Atlas></AtlasList>\n<BlockList><CubeBlock><top>63</top></CubeBlock>\n",
                             c.block, "</BlockList></BlockSet>"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.message)) << log.Entries()[0].message;
    ASSERT_EQ(set->GetBlockCount(), 2);
    // The tile number is neither clamped nor wrapped, so the face equals the rectangle of that
    // same number, even when it lies outside the sheet.
    EXPECT_EQ(set->GetBlock(1)->GetPreviewFace(), set->GetBlock(1)->ToRect(c.tile));
  }
}

TEST(BlockSetImportTest, ErrorsNameTheLine) {
  // The block classes are registered before the first import so that element names such as
  // CubeBlock can be resolved.
  blocks::RegisterBlocks();
  blocks::BlockSet set;
  // One capture spans all three imports. The first two add one error each, so entries 0, 1 and 2
  // belong to successive calls.
  LogCapture log;
  EXPECT_FALSE(
      BlockSetImport::Import(set, "<BlockSet>\n<AtlasList/>\n<BlockList>\n\n<CubeBlock><light>x</light>", "T"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Block set T:5: malformed XML")) << log.Entries()[0].message;
  EXPECT_FALSE(BlockSetImport::Import(
      set, "<BlockSet>\n<AtlasList/>\n<BlockList>\n\n<CubeBlock>\n<light>x</light></CubeBlock></BlockList></BlockSet>",
      "T"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Block set T:6: block 0 (CubeBlock), field \"light\": expected an integer"))
      << log.Entries()[1].message;
  // Blocks are checked after the atlases, wherever their lists stand in the text.
  EXPECT_TRUE(BlockSetImport::Import(set,
                                     "<BlockSet>\n<BlockList><CubeBlock><front>999</front></CubeBlock></BlockList>\n\n"
                                     "<AtlasList><Atlas><material>materials/Missing.json</material></Atlas></AtlasList>"
                                     "</BlockSet>",
                                     "T"));
  // A material file that is missing is logged as an error, yet the import succeeds. A material
  // that names no file or a folder makes it fail, as the failure cases show.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Block set T:4: atlas 0, field \"material\": "))
      << log.Entries()[2].message;
  // The atlas has the default 16 by 16 tiles, so its last tile is 255 and 999 lies outside.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Block set T:2: block 0 (CubeBlock) \"\", field \"front\": tile 999"));
}

TEST(BlockSetImportTest, ParseReadsOnlyTheFormatsValueTypes) {
  struct AllTypes : engine::Object {
    bool flag = false;
    uint8_t byte = 0;
    int8_t signedByte = 0;
    int16_t shortValue = 0;
    uint32_t unsignedValue = 0;
    int64_t longValue = 0;
    float single = 0;
    double real = 0;
    std::string text;
  };
  // The parse helper below dereferences what Find returns, so each name used there has to be in
  // this table.
  const engine::FieldTable table = engine::FieldTable()
                                       .Add("flag", &AllTypes::flag)
                                       .Add("byte", &AllTypes::byte)
                                       .Add("signedByte", &AllTypes::signedByte)
                                       .Add("shortValue", &AllTypes::shortValue)
                                       .Add("unsignedValue", &AllTypes::unsignedValue)
                                       .Add("longValue", &AllTypes::longValue)
                                       .Add("single", &AllTypes::single)
                                       .Add("real", &AllTypes::real)
                                       .Add("text", &AllTypes::text);
  AllTypes o;
  // Returns Parse's message, which is empty on success. All calls write to the same object, so
  // later checks can see whether a failed call changed a value stored earlier.
  const auto parse = [&](const char* field, std::string_view text) {
    return BlockSetImport::Parse(*table.Find(field), o, text);
  };
  EXPECT_EQ(parse("flag", " FALSE "), "");
  EXPECT_EQ(parse("byte", "255"), "");
  EXPECT_EQ(parse("shortValue", "-32768"), "");
  // This value does not fit in 32 bits, so it shows that the full 64-bit range is read.
  EXPECT_EQ(parse("longValue", "-9000000000"), "");
  EXPECT_EQ(parse("single", "0.5"), "");
  EXPECT_EQ(parse("real", "-2.25"), "");
  EXPECT_EQ(parse("text", "  spaced  "), "");
  EXPECT_EQ(o.byte, 255);
  EXPECT_EQ(o.shortValue, -32768);
  EXPECT_EQ(o.longValue, -9000000000);
  EXPECT_EQ(o.single, 0.5f);
  EXPECT_EQ(o.real, -2.25);
  EXPECT_EQ(o.text, "  spaced  ");
  // 256 and 32768 are each one above the largest value of their type, and must be refused rather
  // than wrapped.
  EXPECT_NE(parse("byte", "256"), "");
  EXPECT_NE(parse("shortValue", "32768"), "");
  // 1e39 fits a double but exceeds the largest float, about 3.4e38, while 1e400 exceeds a double
  // too. After each refusal the field must still hold the 0.5 parsed above.
  for (const char* unreal : {"inf", "-infinity", "nan", "1e39", "1e400"}) {
    SCOPED_TRACE(unreal);
    EXPECT_NE(parse("single", unreal), "");
    EXPECT_EQ(o.single, 0.5f);
  }
  // The largest double is about 1.8e308, so -1e309 is out of range on the negative side.
  for (const char* unreal : {"inf", "NaN", "-1e309"}) {
    SCOPED_TRACE(unreal);
    EXPECT_NE(parse("real", unreal), "");
    EXPECT_EQ(o.real, -2.25);
  }
  // Large values just inside the range are accepted, so the refusals above are not due to the
  // exponent notation.
  EXPECT_EQ(parse("single", "3.4e38"), "");
  EXPECT_EQ(parse("real", "1e300"), "");
  // The value 1 would fit both fields; they are refused for their type alone, and the message uses
  // the format's type name instead of the C++ one.
  EXPECT_EQ(parse("signedByte", "1"), "Unsupported type: SByte");
  EXPECT_EQ(parse("unsignedValue", "1"), "Unsupported type: UInt32");
}

}  // namespace
