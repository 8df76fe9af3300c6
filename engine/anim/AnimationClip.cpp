/*
 * Builds clips from JSON files and samples their keys at a given time. LoadFile reads the file and
 * passes the document to FromJson, which checks it track by track through ReadTrack and ReadKeys.
 * The first fault comes back up as a text, an empty text meaning success, and LoadFile logs it.
 * Sampling relies on the order that loading enforces: key times within a list strictly increase,
 * so a binary search finds the neighbouring keys and the last key gives the list's length.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

using nlohmann::json;

// 1 MiB, the size limit handed to JsonFile::Read.
constexpr size_t kMaxFileBytes = 1 << 20;

// Two overloads of one name let SampleKeys choose linear or spherical mixing by the key's type.
glm::vec3 Mix(const glm::vec3& a, const glm::vec3& b, float t) { return glm::mix(a, b, t); }
glm::quat Mix(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }

// Finds the first key later than `time` and mixes it with the one before. With keys at 1 and 3,
// time 1.5 gives the fraction 0.5 / 2 = 0.25. A time before the first key or past the last holds
// that key's value.
template <class T>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float time) {
  if (keys.empty()) return T{};
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& key) { return t < key.time; });
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const Keyframe<T>& before = *(after - 1);
  // Here before.time <= time < after->time, so the divisor is above zero and the fraction stays
  // below 1.
  return Mix(before.value, after->value, (time - before.time) / (after->time - before.time));
}

// Reads keys of `sizes` numbers after the time; the error names the JSON path of the fault.
template <class T, class Make>
std::string ReadKeys(const json& list, const std::string& where, std::initializer_list<size_t> sizes, Make make,
                     std::vector<Keyframe<T>>& out) {
  if (!list.is_array()) return Cat(where, ": expected an array of keys");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& key = list[i];
    const std::string at = Cat(where, "/", i);
    // The sizes count the time as well: 4 is a time and three numbers, 5 a time and a quaternion.
    const bool sized = key.is_array() && std::find(sizes.begin(), sizes.end(), key.size()) != sizes.end();
    if (!sized || !std::all_of(key.begin(), key.end(), [](const json& n) { return n.is_number(); }))
      return Cat(at, ": expected [time, ", sizes.size() > 1 ? "3 or 4 numbers]" : "3 numbers]");
    std::vector<float> numbers;
    for (const json& n : key) numbers.push_back(n.get<float>());
    // Tested after the conversion, because a number such as 1e39 is valid JSON but too large for a
    // float.
    if (!std::all_of(numbers.begin(), numbers.end(), [](float n) { return std::isfinite(n); }))
      return Cat(at, ": numbers must be finite");
    // `out` ends with the previous key of this list. Equal times are refused too, and the
    // comparison is between floats, so times that round to the same float count as equal.
    if (numbers[0] < 0 || (!out.empty() && numbers[0] <= out.back().time))
      return Cat(at, ": key times must be non-negative and increasing");
    out.push_back({numbers[0], make(numbers)});
  }
  return {};
}

glm::vec3 MakeVector(const std::vector<float>& n) { return {n[1], n[2], n[3]}; }
// The count selects the form: 4 numbers are a time and Euler angles, 5 a time and a quaternion
// with w first. The quaternion is normalized because slerp expects unit length.
glm::quat MakeRotation(const std::vector<float>& n) {
  return n.size() == 4 ? EulerToQuat({n[1], n[2], n[3]}) : glm::normalize(glm::quat(n[1], n[2], n[3], n[4]));
}

// Absent members keep the track's defaults and unknown ones are ignored. Reading stops at the
// first fault, which may leave `track` partly filled.
std::string ReadTrack(const json& j, const std::string& where, AnimationTrack& track) {
  if (!j.is_object()) return Cat(where, ": expected an object");
  if (j.contains("path")) {
    if (!j["path"].is_string()) return Cat(where, "/path: expected a text");
    track.path = j["path"].get<std::string>();
  }
  if (j.contains("position"))
    if (std::string e = ReadKeys(j["position"], where + "/position", {4}, MakeVector, track.position); !e.empty())
      return e;
  if (j.contains("rotation"))
    if (std::string e = ReadKeys(j["rotation"], where + "/rotation", {4, 5}, MakeRotation, track.rotation); !e.empty())
      return e;
  if (j.contains("scale"))
    if (std::string e = ReadKeys(j["scale"], where + "/scale", {4}, MakeVector, track.scale); !e.empty()) return e;
  return {};
}

}  // namespace

// The longest key list of any track decides. It is worked out anew on each call, and is 0 for a
// clip without keys or with keys only at time 0.
float AnimationClip::Length() const {
  float length = 0;
  for (const AnimationTrack& track : tracks) {
    if (!track.position.empty()) length = std::max(length, track.position.back().time);
    if (!track.rotation.empty()) length = std::max(length, track.rotation.back().time);
    if (!track.scale.empty()) length = std::max(length, track.scale.back().time);
  }
  return length;
}

float AnimationClip::WrappedTime(float time) const {
  const float length = Length();
  // Also keeps the loop below from dividing by zero.
  if (length <= 0) return 0;
  // With length 2, time 5 gives 5 - 2 * 2 = 1 and time -0.5 gives -0.5 + 2 = 1.5; floor, unlike
  // truncation, keeps negative times in range. Time 2 gives 0, so a loop shows its start there.
  if (wrapMode == ClipWrap::Loop) return time - length * std::floor(time / length);
  return std::clamp(time, 0.0f, length);
}

glm::vec3 AnimationClip::Sample(const std::vector<Keyframe<glm::vec3>>& keys, float time) {
  return SampleKeys(keys, time);
}

glm::quat AnimationClip::Sample(const std::vector<Keyframe<glm::quat>>& keys, float time) {
  // Without keys the result is the identity rotation, which a value-initialized quaternion need
  // not be.
  return keys.empty() ? glm::quat(1, 0, 0, 0) : SampleKeys(keys, time);
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& path) {
  json file;
  std::string error;
  std::shared_ptr<AnimationClip> clip;
  // Either step leaves `clip` null and its reason in `error`, so one check below serves both.
  if (JsonFile::Read(path, file, error, kMaxFileBytes)) clip = FromJson(file, path, error);
  if (!clip) {
    Log::Error(error);
    return nullptr;
  }
  // An unnamed clip takes the file name without folder or extension: "anims/run.json" becomes
  // "run".
  if (clip->name.empty()) clip->name = std::filesystem::path(path).stem().string();
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& file, std::string& error) {
  const auto fail = [&](std::string_view what) {
    error = Cat(file, ": ", what);
    return nullptr;
  };
  if (!j.is_object()) return fail("/: expected an object");
  auto clip = std::make_shared<AnimationClip>();
  if (j.contains("name")) {
    if (!j["name"].is_string()) return fail("/name: expected a text");
    clip->name = j["name"].get<std::string>();
  }
  if (j.contains("wrap")) {
    const json& wrap = j["wrap"];
    // A value that is not a text compares unequal to both words, so it ends in the same error.
    // Without "wrap" the clip keeps ClipWrap::Once.
    if (wrap == "loop")
      clip->wrapMode = ClipWrap::Loop;
    else if (wrap != "once")
      return fail("/wrap: expected \"once\" or \"loop\"");
  }
  if (!j.contains("tracks") || !j["tracks"].is_array()) return fail("/tracks: expected an array of tracks");
  const json& tracks = j["tracks"];
  // Sized first so that each track is filled in place. An empty array is accepted and gives a clip
  // of length 0.
  clip->tracks.resize(tracks.size());
  for (size_t i = 0; i < tracks.size(); ++i)
    if (std::string e = ReadTrack(tracks[i], Cat("/tracks/", i), clip->tracks[i]); !e.empty()) return fail(e);
  return clip;
}

}  // namespace engine
