/*
 * Sets an owner's fields from JSON through a table of names and converters, and holds the text and
 * JSON conversions for basic values, layers and curves. A conversion returns an error text, empty
 * on success, and writes its output only when it succeeds. Errors gain their path on the way out:
 * Within puts one step in front at each level, giving for example ".mask[2]: expected a string",
 * and SplitFieldError later separates the path from the message.
 */
#include "engine/core/FieldTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Text.h"

namespace engine {

FieldTable& FieldTable::AddOpaque(std::string name, std::string typeName) {
  // No converter is set, so the field can be found by name but SetFromJson refuses it and reports
  // typeName.
  Field field;
  field.name = std::move(name);
  field.typeName = std::move(typeName);
  fields_.push_back(std::move(field));
  return *this;
}

FieldTable& FieldTable::Inherit(const FieldTable& base) {
  // Base entries go to the end and lookups return the first match, so a field or operation added
  // before Inherit hides a base one of the same name.
  fields_.insert(fields_.end(), base.fields_.begin(), base.fields_.end());
  operations_.insert(operations_.end(), base.operations_.begin(), base.operations_.end());
  return *this;
}

const Operation* FieldTable::FindOperation(std::string_view name) const {
  for (const Operation& o : operations_)
    if (o.name == name) return &o;
  return nullptr;
}

const Field* FieldTable::Find(std::string_view name) const {
  for (const Field& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

// Stops at the first failing field. Fields handled before it keep their new values, so an error
// does not mean the owner is unchanged.
std::string FieldTable::SetFromJson(FieldOwner owner, const nlohmann::json& fields, FieldContext& context) const {
  if (!fields.is_object()) return "expected an object of fields";
  for (const auto& [key, value] : fields.items()) {
    const Field* field = Find(key);
    std::string e;
    if (!field)
      e = "no field of that name";
    else if (!field->fromJson)
      e = Cat("fields of type ", field->typeName, " cannot be set");
    else
      e = field->fromJson(owner, value, context);
    if (!e.empty()) return detail::Within("." + key, e);
  }
  return {};
}

void FieldTable::Remap(FieldOwner owner, const ObjectRemap& remap) const {
  for (const Field& f : fields_)
    if (f.remap) f.remap(owner, remap);
}

// Splits ".speed: expected a number" into ".speed" and "expected a number". Text that does not
// start with a path step comes back whole, with an empty path.
std::pair<std::string, std::string> SplitFieldError(const std::string& error) {
  if (error.empty() || (error.front() != '.' && error.front() != '[')) return {{}, error};
  const size_t colon = error.find(": ");
  if (colon == std::string::npos) return {{}, error};
  return {error.substr(0, colon), error.substr(colon + 2)};
}

namespace detail {
namespace {
std::string_view Trim(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal takes its length from a alone and could otherwise
  // read past the end of b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool WithinLimit(double value, double limit) { return std::isfinite(value) && std::abs(value) <= limit; }

std::string Quote(std::string_view t) {
  // Long input is cut so that messages stay short: 41 characters show as the first 40 followed by
  // dots.
  constexpr size_t kShown = 40;
  return "\"" + std::string(t.substr(0, kShown)) + (t.size() > kShown ? "...\"" : "\"");
}
}  // namespace

std::string ParseBool(std::string_view text, bool& out) {
  const std::string_view t = Trim(text);
  if (EqualsIgnoreCase(t, "true"))
    out = true;
  else if (EqualsIgnoreCase(t, "false"))
    out = false;
  else
    return "expected True or False, found " + Quote(t);
  return {};
}

std::string ParseInteger(std::string_view text, long long min, long long max, long long& out) {
  std::string_view t = Trim(text);
  // std::from_chars accepts a minus but no plus, so "+5" loses its sign here. "+-5" keeps its plus
  // and is rejected below.
  if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);  // one sign at most
  long long value = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The end test rejects trailing characters, as in "12x". An overflowing number is still consumed
  // to its last digit, so it passes here and gets the range message instead.
  if (t.empty() || error == std::errc::invalid_argument || end != t.data() + t.size())
    return "expected an integer, found " + Quote(Trim(text));
  if (error == std::errc::result_out_of_range || value < min || value > max)
    return "integer out of range: " + Quote(Trim(text));
  out = value;
  return {};
}

std::string ParseReal(std::string_view text, double limit, double& out) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || error == std::errc::invalid_argument || end != t.data() + t.size())
    return "expected a number, found " + Quote(Trim(text));
  // std::from_chars also reads "inf" and "nan"; WithinLimit turns both away.
  if (error == std::errc::result_out_of_range || !WithinLimit(value, limit))
    return "expected a finite number within the range of the field's type, found " + Quote(Trim(text));
  out = value;
  return {};
}

std::string JsonToBool(const nlohmann::json& j, bool& out) {
  if (!j.is_boolean()) return "expected true or false";
  out = j.get<bool>();
  return {};
}

std::string JsonToInteger(const nlohmann::json& j, long long min, long long max, long long& out) {
  // Unsigned values are compared before the cast, since one above the long long range would turn
  // negative and could slip under max.
  if (j.is_number_unsigned()) {
    const auto u = j.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(max)) return "integer out of range";
    out = static_cast<long long>(u);
    return {};
  }
  // The JSON type decides, not the value: 3.0 is a floating-point number and is refused.
  if (!j.is_number_integer()) return "expected an integer";
  const auto n = j.get<long long>();
  if (n < min || n > max) return "integer out of range";
  out = n;
  return {};
}

std::string JsonToReal(const nlohmann::json& j, double limit, double& out) {
  if (!j.is_number()) return "expected a number";
  const double value = j.get<double>();
  if (!WithinLimit(value, limit)) return Cat("number out of the range of the field's type: ", value);
  out = value;
  return {};
}

std::string JsonToString(const nlohmann::json& j, std::string& out) {
  if (!j.is_string()) return "expected a string";
  out = j.get<std::string>();
  return {};
}

std::string JsonToFloats(const nlohmann::json& j, float* out, int count) {
  if (!j.is_array() || static_cast<int>(j.size()) != count)
    return "expected an array of " + std::to_string(count) + " numbers";
  // Room for four, so count must not exceed 4. Values are collected here first, so a bad third
  // element leaves out untouched.
  float values[4];
  for (int i = 0; i < count; ++i) {
    double value = 0;
    if (!j[i].is_number()) return "expected an array of " + std::to_string(count) + " numbers";
    // Limiting each element to the largest float keeps the narrowing below within range; 1e39 is
    // an error, not infinity.
    if (std::string e = JsonToReal(j[i], std::numeric_limits<float>::max(), value); !e.empty())
      return Cat("element ", i, ": ", e);
    values[i] = static_cast<float>(value);
  }
  std::copy(values, values + count, out);
  return {};
}

std::string CheckRange(double value, double min, double max) {
  // Both ends are included. Testing for being inside, not outside, makes NaN fail, since its
  // comparisons are false.
  if (value >= min && value <= max) return {};
  return Cat(value, " is outside the field's range of ", min, " to ", max);
}

std::string JsonToPath(const nlohmann::json& j, std::string& out) {
  if (!j.is_string()) return "expected an asset path";
  out = j.get<std::string>();
  return {};
}

std::string JsonToLayer(const nlohmann::json& j, int& out) {
  // A string is looked up only as a name, so "3" is not read as layer number 3.
  if (j.is_string()) {
    const int layer = Layers::NameToLayer(j.get<std::string>());
    if (layer < 0) return Cat("unknown layer \"", j.get<std::string>(), "\"");
    out = layer;
    return {};
  }
  long long n = 0;
  if (!JsonToInteger(j, 0, Layers::kCount - 1, n).empty())
    return Cat("expected a layer number from 0 to ", Layers::kCount - 1, " or a layer name");
  out = static_cast<int>(n);
  return {};
}

std::string JsonToLayerMask(const nlohmann::json& j, LayerMask& out) {
  if (j.is_number()) {
    long long n = 0;
    // A number is taken as the finished bit mask, not as a layer: 8 selects layer 3 alone.
    if (std::string e = JsonToInteger(j, 0, UINT32_MAX, n); !e.empty()) return e;
    out = static_cast<uint32_t>(n);
    return {};
  }
  if (!j.is_array()) return "expected a mask number or an array of layer names";
  LayerMask mask;
  for (size_t i = 0; i < j.size(); ++i) {
    int layer = 0;
    if (std::string e = JsonToLayer(j[i], layer); !e.empty()) return Within(Cat("[", i, "]"), e);
    // Layers combine as bits, so layers 0 and 3 give 1 | 8 = 9, and repeating a layer changes
    // nothing. Elements may be numbers as well as names.
    mask.value |= 1u << layer;
  }
  out = mask;
  return {};
}

std::string JsonToCurve(const nlohmann::json& j, KeyedCurve& out) {
  if (!j.is_array()) return "expected an array of [time, value] keys";
  std::vector<KeyedCurve::Key> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    float key[2];
    // Each key needs exactly two numbers; a bad third key is reported under "[2]", counting from
    // zero.
    if (std::string e = JsonToFloats(j[i], key, 2); !e.empty()) return Within(Cat("[", i, "]"), e);
    keys.push_back({key[0], key[1]});
  }
  out = KeyedCurve(std::move(keys));
  return {};
}

std::string Within(std::string_view step, const std::string& error) {
  // The separator goes in only before the message itself: ".a" with "wrong" gives ".a: wrong",
  // while ".a" with "[2]: wrong" gives ".a[2]: wrong".
  const bool deeper = !error.empty() && (error.front() == '.' || error.front() == '[');
  return std::string(step) + (deeper ? "" : ": ") + error;
}

// Gives null for a non-array or an index past the end. The pointer refers into the array, so it
// must not outlive it or a change to it.
const nlohmann::json* JsonElement(const nlohmann::json& array, size_t i) {
  return array.is_array() && i < array.size() ? &array[i] : nullptr;
}

// Not limited to arrays: null counts as 0 and a plain number or string as 1, so check JsonIsArray
// where that matters.
size_t JsonSize(const nlohmann::json& j) { return j.size(); }

bool JsonIsArray(const nlohmann::json& j) { return j.is_array(); }

bool JsonIsNull(const nlohmann::json& j) { return j.is_null(); }

std::shared_ptr<Object> LoadAsset(const std::type_info& type, const std::string& path) {
  return Assets::LoadAs(type, path);
}

}  // namespace detail
}  // namespace engine
