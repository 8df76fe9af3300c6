#pragma once
#include <string>
#include <vector>

namespace engine {

// A picture of the screen: width × height pixels of 8-bit RGB, rows from the top.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  // The picture as PNG bytes; empty when it cannot be encoded.
  std::string ToPng() const;
};

}  // namespace engine
