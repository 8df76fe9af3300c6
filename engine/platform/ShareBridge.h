#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A request to hand something to another app, in the shape a phone's share mechanism takes.
struct ShareIntent {
  static constexpr const char* kActionSend = "ACTION_SEND";
  static constexpr const char* kExtraStream = "EXTRA_STREAM";
  static constexpr const char* kExtraText = "EXTRA_TEXT";

  std::string action;
  std::vector<std::pair<std::string, std::string>> extras;  // in the order they were put
  std::string type;

  ShareIntent& PutExtra(std::string key, std::string value);
  // The value of the last extra put under `key`; empty when none.
  std::string Extra(std::string_view key) const;
};

// The bridge to the device's share mechanism. No other app can receive a request here, so the bridge
// records it (and logs it) and says what the player should be told instead: where the shared file is.
class ShareBridge {
 public:
  // Records the request; returns the text to show the player, naming the file of EXTRA_STREAM.
  static std::string StartActivity(const ShareIntent& intent);
  // The requests started since the program began (or since Forget).
  static const std::vector<ShareIntent>& Started();
  static void Forget();
};

}  // namespace engine
