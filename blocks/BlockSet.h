#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/Atlas.h"
#include "blocks/Block.h"
#include "engine/core/Object.h"
#include "engine/gfx/Material.h"

namespace blocks {

// The atlases and block types of a world, read from the block-set text in `data` each time the
// asset loads. An atlas's position is its atlas index; a block's position is its block index.
class BlockSet : public engine::Object {
 public:
  using Atlases = std::vector<std::shared_ptr<Atlas>>;
  using BlockList = std::vector<std::shared_ptr<Block>>;
  // What a world cell's packed block index can name.
  static constexpr int kMaxBlocks = (1 << 14) - 1;

  // Reads a block-set text file and imports it; null (logged) when it cannot be read or imported. An empty file
  // is an empty text: a set without blocks, with a warning.
  static std::shared_ptr<BlockSet> LoadFile(const std::string& path);

  // The file's stem ("Temperate" for blocksets/Temperate.xml), shown in menus.
  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // None of these import anything.
  const std::string& GetData() const { return data_; }
  void SetData(std::string data) { data_ = std::move(data); }
  const Atlases& GetAtlases() const { return atlases_; }
  void SetAtlases(Atlases atlases) { atlases_ = std::move(atlases); }
  const BlockList& GetBlocks() const { return blocks_; }
  // Gives each block its index in this set.
  void SetBlocks(BlockList blocks);

  // Null when `i` is not an atlas index.
  std::shared_ptr<Atlas> GetAtlas(int i) const;
  // The materials of atlases 0 .. count - 1; null past the last atlas.
  std::vector<std::shared_ptr<engine::Material>> GetMaterials(int count) const;

  int GetBlockCount() const { return static_cast<int>(blocks_.size()); }
  // Null when out of range.
  const Block* GetBlock(int index) const;
  // The first block of that exact name, in index order; null when none.
  const Block* GetBlock(std::string_view name) const;
  // The first block of that name that is a T; blocks of the name but another class are skipped.
  template <class T>
  const T* GetBlock(std::string_view name) const {
    for (const auto& block : blocks_)
      if (block->GetName() == name)
        if (const T* typed = dynamic_cast<const T*>(block.get())) return typed;
    return nullptr;
  }
  // Every block of that name, in index order.
  std::vector<const Block*> GetBlocks(std::string_view name) const;

 private:
  std::string name_;
  std::string data_;
  Atlases atlases_;
  BlockList blocks_;
};

}  // namespace blocks
