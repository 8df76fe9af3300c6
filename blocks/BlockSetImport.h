#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "blocks/BlockSet.h"
#include "engine/core/FieldTable.h"

namespace blocks {

// Reads the block-set text, an XML dialect:
//   <BlockSet>
//     <AtlasList> <Atlas> <material>materials/X.json</material> <width>16</width> <alpha>True</alpha> </Atlas> ...
//     <BlockList> <CubeBlock> <name>Dirt</name> <atlas>0</atlas> <front>2</front> ... </CubeBlock> ...
//   </BlockSet>
// Each child of an atlas or block element sets the field of its name from its text. Attributes,
// comments and processing instructions are ignored; names are case-sensitive.
class BlockSetImport {
 public:
  static constexpr size_t kMaxTextBytes = size_t{1} << 20;
  static constexpr int kMaxDepth = 32;

  // Replaces the set's lists from `xml` (nothing is read from an empty text), then initialises
  // every block. A problem aborts the import with one error naming `source` and the line: a
  // failure before the block list changes nothing, one inside it keeps the new atlas list
  // beside the old blocks, and no block is initialised. False when aborted.
  static bool Import(BlockSet& blockSet, std::string_view xml, std::string_view source);

  // The first direct child element of that exact name; empty when none.
  static pugi::xml_node FindNodeByName(const pugi::xml_node& node, std::string_view name);
  // Sets the field of `object` from a text; an error text when it does not parse (or, for a Single or Double,
  // gives no finite number of the type's range), and "Unsupported type: " with the type's name for a type the
  // format cannot read.
  static std::string Parse(const engine::Field& field, engine::Object& object, std::string_view text);

 private:
  class Reader;
};

}  // namespace blocks
