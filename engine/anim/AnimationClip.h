#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class T>
struct Keyframe {
  float time = 0;
  T value{};
};

// The keys of one animated transform, found by its path below the animated object ("" is the object itself).
// A missing key list leaves that part of the transform alone.
struct AnimationTrack {
  std::string path;
  std::vector<Keyframe<glm::vec3>> position;
  std::vector<Keyframe<glm::quat>> rotation;
  std::vector<Keyframe<glm::vec3>> scale;
};

// What a clip does past its last key: hold it, or start again. (Textures have their own WrapMode.)
enum class ClipWrap { Once, Loop };

// Keyframed local transforms, interpolated linearly (rotations spherically) between keys.
class AnimationClip : public Object {
 public:
  std::string name;
  ClipWrap wrapMode = ClipWrap::Once;
  std::vector<AnimationTrack> tracks;

  float Length() const;  // time of the last key
  // The clip time that `time` seconds of playing shows: held at the end once, repeated in a loop.
  float WrappedTime(float time) const;

  static glm::vec3 Sample(const std::vector<Keyframe<glm::vec3>>& keys, float time);
  static glm::quat Sample(const std::vector<Keyframe<glm::quat>>& keys, float time);

  // A clip file: {"name", "wrap": "once"|"loop", "tracks": [{"path", "position": [[t, x, y, z], ...],
  // "rotation": [[t, pitch, yaw, roll] in degrees or [t, w, x, y, z]], "scale": [[t, x, y, z], ...]}]}.
  // Keys of a list in increasing time. Null after logging the file and JSON path of the fault.
  static std::shared_ptr<AnimationClip> LoadFile(const std::string& path);
  // `file` names the source in `error`.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& file, std::string& error);
};

}  // namespace engine
