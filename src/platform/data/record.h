#pragma once

// JSON reflection for plain records: list a struct's members once and get
// serialising and tolerant, in-place reading for free.
//
//   struct PlayerProps { std::string playerName; int playerHealth = 0; bool isLocked = true; };
//   template <> struct engine::RecordFields<PlayerProps> {
//     static constexpr auto fields = std::make_tuple(
//         engine::field("playerName", &PlayerProps::playerName),
//         engine::field("playerHealth", &PlayerProps::playerHealth),
//         engine::field("isLocked", &PlayerProps::isLocked));
//   };
//
// Member types: bool, integers (int is the usual; any width is range-checked),
// float, double, std::string, std::vector of these, and other records.
// A std::shared_ptr of any of these is written as its pointee (null as null) and
// read into the pointee in place, so every holder of the pointer sees what was read.

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <fast_float/fast_float.h>
#include <fmt/format.h>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class Owner, class Member>
struct Field {
  std::string_view name;
  Member Owner::*member;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view name, Member Owner::*member) {
  return {name, member};
}

// Specialise for each record type with a `static constexpr auto fields` tuple of
// field(...) entries; their order is the member order in the JSON output.
template <class T>
struct RecordFields {};

template <class T>
concept Record = requires {
  std::tuple_size<std::remove_cvref_t<decltype(RecordFields<T>::fields)>>::value;
};

template <class T>
inline constexpr bool isRecord = Record<T>;

// One member that could not be read. path is a JSON pointer to it, e.g.
// "/casualProps/dressLocked/3" ("" is the top level); expected and found name
// JSON types, found with the offending value where it is short, e.g. `string "3"`.
struct ReadIssue {
  std::string path;
  std::string expected;
  std::string found;

  bool operator==(const ReadIssue&) const = default;
};

// The issues of one read. A hostile file can hold millions of bad members, so
// only the first kKept are kept whole and the rest are only counted.
struct ReadIssues : std::vector<ReadIssue> {
  static constexpr std::size_t kKept = 64;
  std::size_t notKept = 0;
  std::size_t total() const { return size() + notKept; }
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class E>
struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {};

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                  !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                  !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

template <class>
inline constexpr bool unsupportedMember = false;

template <Record T>
constexpr bool hasUniqueFieldNames() {
  return std::apply(
      [](const auto&... fields) {
        std::array<std::string_view, sizeof...(fields)> names{fields.name...};
        for (std::size_t i = 0; i < names.size(); ++i) {
          for (std::size_t j = i + 1; j < names.size(); ++j) {
            if (names[i] == names[j]) return false;
          }
        }
        return true;
      },
      RecordFields<T>::fields);
}

// A float written through double would print as 0.10000000149011612; going via the
// float's shortest decimal form prints 0.1 and still reads back to the same float.
inline double floatForJson(float value) {
  if (!std::isfinite(value)) return value;
  // fmt and fast_float rather than std::to_chars/from_chars: the browser
  // build's standard library has no floating-point versions of those.
  char text[32];
  const auto written = fmt::format_to_n(text, sizeof text, "{}", value);
  double wide = value;
  fast_float::from_chars(text, text + written.size, wide);
  return wide;
}

template <class T>
nlohmann::ordered_json valueToJson(const T& value) {
  if constexpr (Record<T>) {
    static_assert(hasUniqueFieldNames<T>(), "two fields of this record share a name");
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    std::apply(
        [&](const auto&... fields) {
          // Growing the object would deep-copy every member written so far (its const
          // keys make the move throwing), so make room for all of them first.
          out.get_ref<nlohmann::ordered_json::object_t&>().reserve(sizeof...(fields));
          (out.emplace(std::string(fields.name), valueToJson(value.*(fields.member))), ...);
        },
        RecordFields<T>::fields);
    return out;
  } else if constexpr (IsVector<T>::value) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    out.get_ref<nlohmann::ordered_json::array_t&>().reserve(value.size());
    for (const auto& element : value) {
      out.push_back(valueToJson<typename T::value_type>(element));
    }
    return out;
  } else if constexpr (IsSharedPtr<T>::value) {
    if (!value) return nullptr;
    return valueToJson<typename T::element_type>(*value);
  } else if constexpr (std::same_as<T, float>) {
    return floatForJson(value);
  } else if constexpr (std::same_as<T, bool> || Integer<T> || std::same_as<T, double> ||
                       std::same_as<T, std::string>) {
    return value;
  } else {
    static_assert(unsupportedMember<T>, "record member type not supported");
    return {};
  }
}

template <class T>
std::string expectedName() {
  if constexpr (IsSharedPtr<T>::value) {
    return expectedName<typename T::element_type>();
  } else if constexpr (Record<T>) {
    return "object";
  } else if constexpr (IsVector<T>::value) {
    return "array";
  } else if constexpr (std::same_as<T, bool>) {
    return "boolean";
  } else if constexpr (Integer<T>) {
    return std::to_string(sizeof(T) * 8) +
           (std::is_signed_v<T> ? "-bit integer" : "-bit unsigned integer");
  } else if constexpr (std::floating_point<T>) {
    return "number";
  } else {
    return "string";
  }
}

template <class Json>
std::string describe(const Json& j) {
  if (j.is_object() || j.is_array() || j.is_null()) return j.type_name();
  std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  constexpr std::size_t longest = 40;
  if (text.size() > longest) {
    std::size_t cut = longest;
    // Never cut inside a UTF-8 sequence, so the text stays valid for logs and JSON.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return std::string(j.type_name()) + " " + text;
}

template <class T, class Json>
bool reject(const Json& j, const std::string& path, ReadIssues& issues) {
  if (issues.size() < ReadIssues::kKept) {
    issues.push_back({path, expectedName<T>(), describe(j)});
  } else {
    ++issues.notKept;
  }
  return false;
}

// Whole numbers in T's range; 2.0 counts as 2 since some tools write integers that way.
template <Integer T, class Json>
bool readInteger(T& out, const Json& j) {
  using Limits = std::numeric_limits<T>;
  if (j.is_number_unsigned()) {
    auto v = j.template get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(Limits::max())) return false;
    out = static_cast<T>(v);
    return true;
  }
  if (j.is_number_integer()) {
    auto v = j.template get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (v < static_cast<std::int64_t>(Limits::min()) ||
          v > static_cast<std::int64_t>(Limits::max())) {
        return false;
      }
    } else if (v < 0 || static_cast<std::uint64_t>(v) > Limits::max()) {
      return false;
    }
    out = static_cast<T>(v);
    return true;
  }
  if (j.is_number_float()) {
    double v = j.template get<double>();
    // Bounds compared as doubles; the top bound is exclusive because max()+1 is exact there.
    const double lowest = static_cast<double>(Limits::min());
    const double pastHighest = static_cast<double>(Limits::max()) + 1.0;
    if (std::trunc(v) != v || v < lowest || v >= pastHighest) return false;
    out = static_cast<T>(v);
    return true;
  }
  return false;
}

inline void appendPointerToken(std::string& path, std::string_view token) {
  path += '/';
  for (char c : token) {
    if (c == '~') {
      path += "~0";
    } else if (c == '/') {
      path += "~1";
    } else {
      path += c;
    }
  }
}

// Returns whether the JSON value had a usable type; if not, `out` is untouched and
// an issue is reported. A record with bad members still counts as usable.
template <class T, class Json>
bool readValue(T& out, const Json& j, std::string& path, ReadIssues& issues) {
  if constexpr (Record<T>) {
    static_assert(hasUniqueFieldNames<T>(), "two fields of this record share a name");
    if (!j.is_object()) return reject<T>(j, path, issues);
    std::apply(
        [&](const auto&... fields) {
          auto readMember = [&](const auto& f) {
            auto found = j.find(f.name);
            if (found == j.end()) return;  // missing: keep the current value
            const std::size_t length = path.size();
            appendPointerToken(path, f.name);
            readValue(out.*(f.member), *found, path, issues);
            path.resize(length);
          };
          (readMember(fields), ...);
        },
        RecordFields<T>::fields);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return reject<T>(j, path, issues);
    T fresh;
    fresh.reserve(j.size());
    bool allUsable = true;
    const std::size_t length = path.size();
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename T::value_type element{};
      path += '/';
      path += std::to_string(i);
      if (readValue(element, j[i], path, issues)) {
        if (allUsable) fresh.push_back(std::move(element));
      } else {
        allUsable = false;  // keep going to report every bad element
      }
      path.resize(length);
    }
    if (allUsable) out = std::move(fresh);
    return allUsable;
  } else if constexpr (IsSharedPtr<T>::value) {
    if (out) return readValue(*out, j, path, issues);
    auto fresh = std::make_shared<typename T::element_type>();
    const bool usable = readValue(*fresh, j, path, issues);
    if (usable) out = std::move(fresh);
    return usable;
  } else if constexpr (std::same_as<T, bool>) {
    if (!j.is_boolean()) return reject<T>(j, path, issues);
    out = j.template get<bool>();
    return true;
  } else if constexpr (Integer<T>) {
    return readInteger(out, j) || reject<T>(j, path, issues);
  } else if constexpr (std::floating_point<T>) {
    if (!j.is_number()) return reject<T>(j, path, issues);
    const double v = j.template get<double>();
    if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
      return reject<T>(j, path, issues);
    }
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::same_as<T, std::string>) {
    if (!j.is_string()) return reject<T>(j, path, issues);
    out = j.template get_ref<const std::string&>();
    return true;
  } else {
    static_assert(unsupportedMember<T>, "record member type not supported");
    return false;
  }
}

template <Record T, class Json>
ReadIssues readRecord(T& record, const Json& j) {
  ReadIssues issues;
  std::string path;
  readValue(record, j, path, issues);
  return issues;
}

}  // namespace detail

// The record as a JSON object, members in field-list order.
template <Record T>
nlohmann::ordered_json toJson(const T& record) {
  return detail::valueToJson(record);
}

// toJson(record).dump(2): two-space indent, field-list order, no trailing newline.
// Invalid UTF-8 in strings is written as U+FFFD rather than failing.
template <Record T>
std::string toPrettyJson(const T& record) {
  return toJson(record).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Reads JSON onto an existing record, tolerating old or hand-edited files:
// - a member present replaces the current value; a missing one keeps it; unknown
//   members are ignored;
// - a nested record is read in place the same way, so members it lacks keep theirs;
// - a list takes the file's elements (a record element starts from its defaults);
// - a member of the wrong type keeps its current value and is reported; a list
//   with any element of the wrong type keeps its whole current value, with each
//   bad element reported (a record element's bad members are reported but do not
//   reject the list);
// - types are strict: a bool takes only true/false, an integer only whole numbers
//   in range (2.0 is fine, true and "3" are not), a string only a string;
// - a top level that is not an object is reported and nothing changes.
// Returns the issues in field-list order (the first ReadIssues::kKept of them,
// with a count of the rest); empty when everything was read.
template <Record T>
ReadIssues readInto(T& record, const nlohmann::json& j) {
  return detail::readRecord(record, j);
}

template <Record T>
ReadIssues readInto(T& record, const nlohmann::ordered_json& j) {
  return detail::readRecord(record, j);
}

}  // namespace engine
