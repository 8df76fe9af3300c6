/*
 * Loads a block set from its file and answers lookups by index or name. LoadFile reads the text,
 * stores it in a new set, lets the importer fill that set and returns it only when the import
 * succeeded.
 */
#include "blocks/BlockSet.h"

#include <filesystem>
#include <optional>

#include "blocks/BlockSetImport.h"
#include "engine/core/File.h"
#include "engine/core/Log.h"

namespace blocks {

std::shared_ptr<BlockSet> BlockSet::LoadFile(const std::string& path) {
  std::string error;
  std::optional<std::string> text = engine::File::Read(path, BlockSetImport::kMaxTextBytes, error);
  if (!text) {
    engine::Log::Error(engine::Cat("Block set ", error));
    return nullptr;
  }
  auto blockSet = std::make_shared<BlockSet>();
  blockSet->SetName(std::filesystem::path(path).stem().string());
  blockSet->SetData(std::move(*text));
  // The importer gets a view of the set's own copy of the text, so SetData has to come first, and
  // the text must not be replaced while the import runs.
  if (!BlockSetImport::Import(*blockSet, blockSet->GetData(), path)) return nullptr;
  if (blockSet->GetBlocks().empty()) engine::Log::Warning(engine::Cat("Block set ", path, ": the set has no blocks"));
  // Tiles are pixel art, and smoothing would blend neighbouring tiles at their edges.
  for (const auto& atlas : blockSet->GetAtlases())
    if (const auto texture = atlas->GetTexture()) texture->SetFilter(engine::FilterMode::Point);
  return blockSet;
}

void BlockSet::SetBlocks(BlockList blocks) {
  blocks_ = std::move(blocks);
  // The index is stored in the block itself, so a block shared by two sets carries the index of
  // the set that took it last.
  for (size_t i = 0; i < blocks_.size(); ++i)
    if (blocks_[i]) blocks_[i]->SetIndex(static_cast<int32_t>(i));
}

std::shared_ptr<Atlas> BlockSet::GetAtlas(int i) const {
  return i >= 0 && i < static_cast<int>(atlases_.size()) ? atlases_[i] : nullptr;
}

std::vector<std::shared_ptr<engine::Material>> BlockSet::GetMaterials(int count) const {
  // A negative count gives an empty list. With 2 atlases and a count of 3, the last entry stays
  // null.
  std::vector<std::shared_ptr<engine::Material>> materials(std::max(0, count));
  for (int i = 0; i < count; ++i)
    if (const auto atlas = GetAtlas(i)) materials[i] = atlas->GetMaterial();
  return materials;
}

const Block* BlockSet::GetBlock(int index) const {
  return index >= 0 && index < GetBlockCount() ? blocks_[index].get() : nullptr;
}

// Every block is a Block, so the template's class test passes and the first match by name wins.
const Block* BlockSet::GetBlock(std::string_view name) const { return GetBlock<Block>(name); }

std::vector<const Block*> BlockSet::GetBlocks(std::string_view name) const {
  std::vector<const Block*> found;
  for (const auto& block : blocks_)
    if (block->GetName() == name) found.push_back(block.get());
  return found;
}

}  // namespace blocks
