/*
 * Turns block-set XML into atlases and blocks. Import hands the text to a Reader, which parses it,
 * limits its nesting and reads the atlas list before the block list, because each block is checked
 * against the atlases. Atlas and block elements both go through ReadFields, which finds each child
 * element in the type's field table and converts its text. A failure is logged with its place and
 * passed up as false, null or nullopt, and the blocks get their Init call only when no step has
 * failed.
 */
#include "blocks/BlockSetImport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "blocks/Atlas.h"
#include "blocks/Block.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace blocks {
namespace {

// The value types the format reads, in the order they are tried.
constexpr std::array<std::string_view, 8> kParseableTypes = {"Boolean", "Byte",   "Int16",  "Int32",
                                                             "Int64",   "Single", "Double", "String"};

// With pugixml's default options, text made only of white space between elements yields no node,
// so the indentation of a file does not count as stray text.
bool IsText(const pugi::xml_node& node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// The next node after `node` in document order within `top`, and the change of depth; no recursion,
// so nesting costs no stack.
pugi::xml_node Next(pugi::xml_node node, const pugi::xml_node& top, int& depth) {
  // For a top element <a><b>1</b>2</a> the walk gives b at depth 1, "1" at depth 2 and "2" at
  // depth 1.
  if (node.first_child()) {
    ++depth;
    return node.first_child();
  }
  // Climbs until an ancestor has a next sibling. Stopping at `top` keeps the walk from running on
  // into the siblings of `top`.
  while (node != top) {
    if (node.next_sibling()) return node.next_sibling();
    node = node.parent();
    --depth;
  }
  return {};
}

// All text inside the node, concatenated in document order.
std::string TextContent(const pugi::xml_node& node) {
  std::string text;
  int depth = 0;
  // The depth is kept only because Next needs it. Text in nested elements counts too:
  // <name>a<i>b</i>c</name> reads as "abc".
  for (pugi::xml_node n = Next(node, node, depth); n; n = Next(n, node, depth))
    if (IsText(n)) text += n.value();
  return text;
}

// What makes an asset path name no file at all; empty when it may name one (which may still be missing).
std::string AssetPathProblem(std::string_view path) {
  // An element without text, such as an empty <material>, ends here as well.
  if (path.find_first_not_of(" \t\r\n") == std::string_view::npos) return "names no file";
  std::error_code error;
  // A failed query, as for a missing file, also gives false, so such a path goes on to the loader,
  // which can report it.
  if (std::filesystem::is_directory(engine::Assets::Path(std::string(path)), error))
    return engine::Cat("\"", path, "\" is a folder, not a file");
  return {};
}

// Built on the first call and then shared by the atlases of every import.
const engine::FieldTable& AtlasFields() {
  static const engine::FieldTable fields = Atlas::Fields();
  return fields;
}

}  // namespace

// One import: the text being read, for the line numbers of its reports.
class BlockSetImport::Reader {
 public:
  Reader(std::string_view xml, std::string_view source) : xml_(xml), source_(source) {}

  bool Read(BlockSet& blockSet) {
    // Checked before parsing, since Import can be called with a text that did not come through
    // LoadFile and its size limit.
    if (xml_.size() > kMaxTextBytes)
      return Fail(0, engine::Cat("the text has ", xml_.size(), " bytes, more than the ", kMaxTextBytes, " allowed"));
    pugi::xml_document document;
    // load_buffer parses a private copy, so xml_ keeps its line breaks for Where to count. The
    // nodes are handles into `document`, which therefore has to outlive the reading below.
    const pugi::xml_parse_result parsed = document.load_buffer(xml_.data(), xml_.size());
    if (!parsed) return Fail(parsed.offset, engine::Cat("malformed XML: ", parsed.description()));
    return CheckDepth(document) && ReadBlockSet(blockSet, document);
  }

 private:
  // "Block set SOURCE:LINE: " for a place in the text. The lines are counted from the last place asked for:
  // places come in document order, so a whole import counts each line about once.
  std::string Where(ptrdiff_t offset) const {
    offset = std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(xml_.size()));
    const ptrdiff_t from = std::min(offset, lineStart_.offset), to = std::max(offset, lineStart_.offset);
    const ptrdiff_t lines = std::count(xml_.begin() + from, xml_.begin() + to, '\n');
    lineStart_ = {offset, lineStart_.line + (offset >= lineStart_.offset ? lines : -lines)};
    return engine::Cat("Block set ", source_, ":", lineStart_.line, ": ");
  }
  // The false result lets a caller report and return in one statement; callers with another return
  // type use the comma operator to return null or nullopt instead.
  bool Fail(ptrdiff_t offset, std::string_view what) const {
    engine::Log::Error(engine::Cat(Where(offset), what));
    return false;
  }
  bool Fail(const pugi::xml_node& at, std::string_view what) const { return Fail(at.offset_debug(), what); }

  bool CheckDepth(const pugi::xml_document& document) const {
    int depth = 0;
    // The document node is the first level at depth 0 and the BlockSet element has depth 1, so a
    // node at depth 31 is on the 32nd and last level allowed.
    for (pugi::xml_node n = Next(document, document, depth); n; n = Next(n, document, depth))
      if (depth >= kMaxDepth) return Fail(n, engine::Cat("elements nested deeper than ", kMaxDepth, " levels"));
    return true;
  }

  bool ReadBlockSet(BlockSet& blockSet, const pugi::xml_document& document) const {
    const pugi::xml_node root = FindNodeByName(document, "BlockSet");
    if (!root) return Fail(0, "no top-level BlockSet element");
    std::optional<BlockSet::Atlases> atlases = ReadAtlasList(root);
    if (!atlases) return false;
    blockSet.SetAtlases(std::move(*atlases));
    // Uses the set's own list, because the local one was moved from in the line above.
    std::optional<BlockSet::BlockList> blocks = ReadBlockList(root, blockSet.GetAtlases());
    if (!blocks) return false;
    blockSet.SetBlocks(std::move(*blocks));
    return true;
  }

  std::optional<BlockSet::Atlases> ReadAtlasList(const pugi::xml_node& root) const {
    const pugi::xml_node list = FindNodeByName(root, "AtlasList");
    if (!list) return Fail(root, "BlockSet has no AtlasList"), std::nullopt;
    BlockSet::Atlases atlases;
    for (const pugi::xml_node& child : list.children()) {
      if (IsText(child)) return Fail(child, "text directly inside AtlasList is no atlas"), std::nullopt;
      // The element's name is not looked at: each child element is read as an atlas, and its
      // position becomes the index that blocks refer to.
      std::shared_ptr<Atlas> atlas = ReadAtlas(child, engine::Cat("atlas ", atlases.size()));
      if (!atlas) return std::nullopt;
      atlases.push_back(std::move(atlas));
    }
    return atlases;
  }

  std::shared_ptr<Atlas> ReadAtlas(const pugi::xml_node& node, const std::string& what) const {
    auto atlas = std::make_shared<Atlas>();
    if (!ReadFields(node, *atlas, AtlasFields(), what)) return nullptr;
    // ReadFields writes the members without the setters' lower limit, so a 0 can arrive here.
    // Refusing it keeps ToRect from dividing by zero. An atlas that leaves out a size keeps the
    // default of 16 and passes.
    const auto inRange = [](int32_t tiles) { return tiles >= 1 && tiles <= Atlas::kMaxTiles; };
    if (!inRange(atlas->GetWidth()) || !inRange(atlas->GetHeight()))
      return Fail(node, engine::Cat(what, ": width and height must be in 1..", Atlas::kMaxTiles)), nullptr;
    return atlas;
  }

  std::optional<BlockSet::BlockList> ReadBlockList(const pugi::xml_node& root, const BlockSet::Atlases& atlases) const {
    const pugi::xml_node list = FindNodeByName(root, "BlockList");
    if (!list) return Fail(root, "BlockSet has no BlockList"), std::nullopt;
    BlockSet::BlockList blocks;
    for (const pugi::xml_node& child : list.children()) {
      if (IsText(child)) return Fail(child, "text directly inside BlockList names no block class"), std::nullopt;
      // Tested before the next block is read: 16383 blocks are accepted and a further element
      // fails.
      if (blocks.size() == BlockSet::kMaxBlocks)
        return Fail(child, engine::Cat("more than ", BlockSet::kMaxBlocks, " blocks, more than a world cell can name")),
               std::nullopt;
      std::shared_ptr<Block> block = ReadBlock(child, blocks.size(), atlases);
      if (!block) return std::nullopt;
      blocks.push_back(std::move(block));
    }
    return blocks;
  }

  std::shared_ptr<Block> ReadBlock(const pugi::xml_node& node, size_t index, const BlockSet::Atlases& atlases) const {
    const auto* type = engine::TypeRegistry<Block>::Find(node.name());
    if (!type) return Fail(node, engine::Cat("block ", index, ": no block class named \"", node.name(), "\"")), nullptr;
    // The new block starts with the defaults of its class, and fields the element leaves out keep
    // them.
    std::shared_ptr<Block> block = type->create();
    const std::string what = engine::Cat("block ", index, " (", node.name(), ")");
    if (!ReadFields(node, *block, type->fields, what)) return nullptr;
    // Cells hold light levels 0..15, and the atlas index picks the sub-mesh of the block's faces.
    if (block->GetLightValue() < 0 || block->GetLightValue() > Block::kMaxLight)
      return Fail(node, engine::Cat(what, ": light ", block->GetLightValue(), " is not in 0..", Block::kMaxLight)),
             nullptr;
    // This check makes the lookup in the line after it valid and ensures that Init finds an atlas.
    // With 2 atlases, indices 0 and 1 pass and 2 fails; with an empty atlas list every block
    // fails.
    if (block->GetAtlasID() < 0 || block->GetAtlasID() >= static_cast<int>(atlases.size()))
      return Fail(node, engine::Cat(what, ": atlas ", block->GetAtlasID(), " names none of the ", atlases.size(),
                                    " atlases")),
             nullptr;
    WarnOfTilesOutside(node, *block, *atlases[static_cast<size_t>(block->GetAtlasID())], what);
    return block;
  }

  // A tile outside the atlas still draws, but a part of the sheet the set did not mean.
  void WarnOfTilesOutside(const pugi::xml_node& node, const Block& block, const Atlas& atlas,
                          std::string_view what) const {
    // Multiplied in 64 bits so that two large sides cannot overflow.
    const int64_t tiles = int64_t{atlas.GetWidth()} * atlas.GetHeight();
    for (const Block::Tile& tile : block.GetTiles()) {
      // A 16 x 16 atlas has tiles 0..255, so 255 passes and 256 is reported. This only warns; the
      // block is still used.
      if (tile.index >= 0 && tile.index < tiles) continue;
      pugi::xml_node field;  // the last element of the field's name is the one that set it
      for (const pugi::xml_node& child : node.children())
        if (tile.field == child.name()) field = child;
      engine::Log::Warning(engine::Cat(Where(field.offset_debug()), what, " \"", block.GetName(), "\", field \"",
                                       tile.field, "\": tile ", tile.index, " is none of the ", tiles, " tiles of its ",
                                       atlas.GetWidth(), "x", atlas.GetHeight(), " atlas"));
    }
  }

  // Fields are set one by one in document order, so a repeated field ends with its last value. On
  // failure the object is left partly filled, and both callers then drop it.
  bool ReadFields(const pugi::xml_node& node, engine::Object& object, const engine::FieldTable& fields,
                  std::string_view what) const {
    for (const pugi::xml_node& child : node.children()) {
      if (IsText(child)) return Fail(child, engine::Cat(what, ": text outside a field element"));
      const engine::Field* field = fields.Find(child.name());
      if (!field) return Fail(child, engine::Cat(what, ": no field named \"", child.name(), "\""));
      const std::string place = engine::Cat(what, ", field \"", child.name(), "\": ");
      const std::string text = TextContent(child);
      std::string error;
      // Asset fields skip Parse, whose list of value types would refuse them. An asset field
      // without a text reader goes to Parse instead and is reported there as an unsupported type.
      if (field->resource && field->fromText) {
        error = AssetPathProblem(text);
        // The loader's own messages then tell which set and line asked for the asset.
        const engine::LogContext context(engine::Cat(Where(child.offset_debug()), place));
        // Runs while `context` is alive; the context ends with this branch and so does not mark
        // later messages.
        if (error.empty()) error = field->fromText(object, text);
      } else {
        error = Parse(*field, object, text);
      }
      // The message reads, for example, "Block set S:12: atlas 0, field "width": " followed by the
      // error.
      if (!error.empty()) return Fail(child, engine::Cat(place, error));
    }
    return true;
  }

  // Both are views of the caller's strings, which must outlive the Reader; Import keeps it only
  // for a single call.
  std::string_view xml_;
  std::string_view source_;
  struct Place {
    ptrdiff_t offset;
    ptrdiff_t line;
  };
  mutable Place lineStart_{0, 1};  // the last place Where was asked for
};

bool BlockSetImport::Import(BlockSet& blockSet, std::string_view xml, std::string_view source) {
  if (!xml.empty() && !Reader(xml, source).Read(blockSet)) return false;
  // Runs after both lists are in place, since Init looks up the block's atlas by index in the set.
  // An empty text skips the reader, so the blocks already in the set are initialised again.
  for (const auto& block : blockSet.GetBlocks()) block->Init(blockSet);
  return true;
}

pugi::xml_node BlockSetImport::FindNodeByName(const pugi::xml_node& node, std::string_view name) {
  for (const pugi::xml_node& child : node.children())
    if (child.type() == pugi::node_element && name == child.name()) return child;
  return {};
}

std::string BlockSetImport::Parse(const engine::Field& field, engine::Object& object, std::string_view text) {
  const bool parseable =
      std::find(kParseableTypes.begin(), kParseableTypes.end(), field.typeName) != kParseableTypes.end();
  // Tests the type before calling the field's own reader, so a type outside the list is refused
  // even if its field could read text.
  if (!parseable || !field.fromText) return engine::Cat("Unsupported type: ", field.typeName);
  return field.fromText(object, text);
}

}  // namespace blocks
