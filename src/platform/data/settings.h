#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/data/record.h"

namespace engine {

// A scene file that cannot be built: names the file, the JSON path inside it
// and what was expected there.
class SceneError : public std::runtime_error {
 public:
  SceneError(std::string file, std::string jsonPath, std::string expected, std::string found);
  const std::string& file() const { return file_; }
  const std::string& jsonPath() const { return jsonPath_; }
  const std::string& expected() const { return expected_; }

 private:
  std::string file_, jsonPath_, expected_;
};

// What a setting's reader knows while a scene file is being built.
class BindContext {
 public:
  std::string file;
  std::string jsonPath;            // of the value being read, e.g. "/objects/0/components/1/fillBar"
  Object* self = nullptr;          // the object that holds the component
  Object* sceneRoot = nullptr;     // root of the tree being built

  [[noreturn]] void fail(std::string_view expected, const nlohmann::json& found) const;
  // References are resolved after the whole tree exists.
  void defer(std::function<void()> work) { deferred.push_back(std::move(work)); }
  // What deferred work keeps of the context: where it was read, without the
  // work already queued (one context serves a whole build).
  BindContext forLater() const {
    BindContext c;
    c.file = file;
    c.jsonPath = jsonPath;
    c.self = self;
    c.sceneRoot = sceneRoot;
    return c;
  }
  // "./Icon", "../Lock" are relative to `self`; anything else is from the scene root.
  Object* resolve(std::string_view path) const;

  std::vector<std::function<void()>> deferred;
};

// Enumerations read from scene files by name; specialise with the names in
// value order starting at 0:
//   template <> struct EnumNames<Scenes> { static constexpr const char* names[] = {"Splash", "MyMainMenu"}; };
template <class E>
struct EnumNames;

template <class E>
std::string_view enumName(E value) {
  const auto& names = EnumNames<E>::names;
  auto i = static_cast<std::size_t>(value);
  return i < std::size(names) ? std::string_view(names[i]) : std::string_view();
}

// How a member type is read from a scene file. Specialise for new kinds.
template <class T, class Enable = void>
struct SettingTraits;

namespace detail {
std::string describeJson(const nlohmann::json& j);
}

// Points a copy's references into the copied tree (see cloneObject).
using RemapFn = std::function<Object*(Object*)>;

// Settings that hold references, and so need remapping when copied.
template <class T>
concept Remappable = requires(T& v, const RemapFn& f) { SettingTraits<T>::remap(v, f); };

template <>
struct SettingTraits<bool> {
  static constexpr const char* kind = "bool";
  static void read(bool& out, const nlohmann::json& j, BindContext& ctx) {
    if (!j.is_boolean()) ctx.fail("true or false", j);
    out = j.get<bool>();
  }
  static nlohmann::json write(const bool& v) { return v; }
};

// Whole numbers of any width, range-checked before converting so that a huge
// number in a file is an error rather than a wrapped value.
template <detail::Integer I>
struct SettingTraits<I> {
  static constexpr const char* kind = "int";
  static void read(I& out, const nlohmann::json& j, BindContext& ctx) {
    if (!j.is_number_integer()) ctx.fail("an integer", j);
    if (!detail::readInteger(out, j)) ctx.fail("an integer from " + std::to_string(std::numeric_limits<I>::min()) +
                                                   " to " + std::to_string(std::numeric_limits<I>::max()), j);
  }
  static nlohmann::json write(const I& v) { return v; }
};

// Finite numbers that fit the member (a float holds up to about 3.4e38).
template <std::floating_point F>
struct SettingTraits<F> {
  static constexpr const char* kind = "float";
  static void read(F& out, const nlohmann::json& j, BindContext& ctx) {
    if (!j.is_number()) ctx.fail("a number", j);
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<F>::max()))
      ctx.fail("a number in range", j);
    out = static_cast<F>(v);
  }
  static nlohmann::json write(const F& v) {
    if constexpr (std::is_same_v<F, float>) return detail::floatForJson(v);
    else return v;
  }
};

template <>
struct SettingTraits<std::string> {
  static constexpr const char* kind = "text";
  static void read(std::string& out, const nlohmann::json& j, BindContext& ctx) {
    if (!j.is_string()) ctx.fail("a text", j);
    out = j.get<std::string>();
  }
  static nlohmann::json write(const std::string& v) { return v; }
};

template <>
struct SettingTraits<Vec2> {
  static constexpr const char* kind = "vec2";
  static void read(Vec2& out, const nlohmann::json& j, BindContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      ctx.fail("[x, y]", j);
    out = {j[0].get<float>(), j[1].get<float>()};
  }
  static nlohmann::json write(const Vec2& v) { return {v.x, v.y}; }
};

template <>
struct SettingTraits<Vec3> {
  static constexpr const char* kind = "vec3";
  static void read(Vec3& out, const nlohmann::json& j, BindContext& ctx) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 2)) ctx.fail("[x, y, z]", j);
    for (const auto& e : j)
      if (!e.is_number()) ctx.fail("[x, y, z]", j);
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
  }
  static nlohmann::json write(const Vec3& v) { return {v.x, v.y, v.z}; }
};

// "#rrggbb" or "#rrggbbaa".
template <>
struct SettingTraits<Color> {
  static constexpr const char* kind = "color";
  static bool parse(std::string_view s, Color& out);
  static void read(Color& out, const nlohmann::json& j, BindContext& ctx) {
    if (!j.is_string() || !parse(j.get<std::string>(), out)) ctx.fail("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
  }
  static nlohmann::json write(const Color& c);
};

template <class E>
struct SettingTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* kind = "enum";
  static void read(E& out, const nlohmann::json& j, BindContext& ctx) {
    const auto& names = EnumNames<E>::names;
    if (j.is_string()) {
      for (std::size_t i = 0; i < std::size(names); ++i)
        if (j.get<std::string>() == names[i]) {
          out = static_cast<E>(i);
          return;
        }
    }
    std::string expected = "one of";
    for (const char* n : names) expected += std::string(" \"") + n + "\"";
    ctx.fail(expected, j);
  }
  static nlohmann::json write(const E& v) { return std::string(enumName(v)); }
};

template <class T>
struct SettingTraits<std::vector<T>> {
  static constexpr const char* kind = "list";
  static void read(std::vector<T>& out, const nlohmann::json& j, BindContext& ctx) {
    if (!j.is_array()) ctx.fail("a list", j);
    out.clear();
    out.resize(j.size());
    const std::string base = ctx.jsonPath;
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.jsonPath = base + "/" + std::to_string(i);
      if constexpr (std::is_same_v<T, bool>) {
        bool v = false;  // std::vector<bool> hands out proxies, not references
        SettingTraits<bool>::read(v, j[i], ctx);
        out[i] = v;
      } else {
        SettingTraits<T>::read(out[i], j[i], ctx);
      }
    }
    ctx.jsonPath = base;
  }
  static nlohmann::json write(const std::vector<T>& v) {
    auto a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(SettingTraits<T>::write(static_cast<T>(e)));
    return a;
  }
  static void remap(std::vector<T>& v, const RemapFn& map)
    requires Remappable<T>
  {
    for (auto& e : v) SettingTraits<T>::remap(e, map);
  }
};

// A reference to an object by path; null in the file (or absent) means none.
template <>
struct SettingTraits<Ref<Object>> {
  static constexpr const char* kind = "object";
  static void read(Ref<Object>& out, const nlohmann::json& j, BindContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) ctx.fail("an object path", j);
    std::string path = j.get<std::string>();
    BindContext at = ctx.forLater();
    ctx.defer([&out, path, at]() {
      Object* o = at.resolve(path);
      if (!o) at.fail("the path of an existing object", path);
      out = Ref<Object>(o);
    });
  }
  static nlohmann::json write(const Ref<Object>& r) { return r ? nlohmann::json(r->path()) : nlohmann::json(); }
  static void remap(Ref<Object>& r, const RemapFn& map) {
    if (Object* o = map(r.get())) r = Ref<Object>(o);
  }
};

// A reference to a component by the path of its object; the component of
// that type on the object is taken.
template <class C>
struct SettingTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr const char* kind = "component";
  static void read(Ref<C>& out, const nlohmann::json& j, BindContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) ctx.fail("an object path", j);
    std::string path = j.get<std::string>();
    BindContext at = ctx.forLater();
    ctx.defer([&out, path, at]() {
      Object* o = at.resolve(path);
      if (!o) at.fail("the path of an existing object", path);
      C* c = o->getComponent<C>();
      if (!c) at.fail("an object that has the referenced component", path);
      out = Ref<C>(c);
    });
  }
  static nlohmann::json write(const Ref<C>& r) {
    return r ? nlohmann::json(r->object().path()) : nlohmann::json();
  }
  static void remap(Ref<C>& r, const RemapFn& map) {
    if (!r) return;
    if (Object* o = map(&r->object()))
      if (C* c = o->getComponent<C>()) r = Ref<C>(c);
  }
};

// A plain record (a struct with a RecordFields<T> list, the same list the
// save file uses) read from a nested object: each key is a field, read with
// that field's own traits; fields the file leaves out keep their defaults.
//
//   struct PartyUiElements { engine::Ref<engine::Object> aLLScrollers; engine::Ref<engine::Image> dressImage; };
//   template <> struct engine::RecordFields<PartyUiElements> {
//     static constexpr auto fields = std::make_tuple(
//         engine::field("aLLScrollers", &PartyUiElements::aLLScrollers),
//         engine::field("dressImage", &PartyUiElements::dressImage));
//   };
//   ... t.setting("uIElements", &BridalFashiomMode::uIElements);
namespace detail {
template <class T>
constexpr bool anyFieldRemappable() {
  return std::apply(
      [](const auto&... f) {
        return (Remappable<std::remove_cvref_t<decltype(std::declval<T&>().*(f.member))>> || ...);
      },
      RecordFields<T>::fields);
}
}  // namespace detail

template <Record T>
struct SettingTraits<T> {
  static_assert(detail::hasUniqueFieldNames<T>(), "two fields of this record share a name");
  static constexpr const char* kind = "record";
  static void read(T& out, const nlohmann::json& j, BindContext& ctx) {
    if (!j.is_object()) ctx.fail("an object with the fields " + fieldNames(), j);
    const std::string base = ctx.jsonPath;
    // Plain references, not a structured binding: clang 14 (the fuzz build)
    // cannot capture bindings in the lambdas below.
    for (const auto& item : j.items()) {
      const std::string& key = item.key();
      const nlohmann::json& value = item.value();
      ctx.jsonPath = base + "/" + key;
      bool known = false;
      std::apply(
          [&](const auto&... f) {
            auto readOne = [&](const auto& one) {
              if (known || one.name != key) return;
              known = true;
              using M = std::remove_cvref_t<decltype(out.*(one.member))>;
              SettingTraits<M>::read(out.*(one.member), value, ctx);
            };
            (readOne(f), ...);
          },
          RecordFields<T>::fields);
      if (!known) ctx.fail("a field of the record (" + fieldNames() + ")", nlohmann::json(key));
    }
    ctx.jsonPath = base;
  }
  static nlohmann::json write(const T& v) {
    nlohmann::json out = nlohmann::json::object();
    std::apply(
        [&](const auto&... f) {
          ((out[std::string(f.name)] =
                SettingTraits<std::remove_cvref_t<decltype(v.*(f.member))>>::write(v.*(f.member))),
           ...);
        },
        RecordFields<T>::fields);
    return out;
  }
  static void remap(T& v, const RemapFn& map)
    requires(detail::anyFieldRemappable<T>())
  {
    std::apply(
        [&](const auto&... f) {
          auto one = [&](const auto& field) {
            using M = std::remove_cvref_t<decltype(v.*(field.member))>;
            if constexpr (Remappable<M>) SettingTraits<M>::remap(v.*(field.member), map);
          };
          (one(f), ...);
        },
        RecordFields<T>::fields);
  }

 private:
  static std::string fieldNames() {
    std::string names;
    std::apply([&](const auto&... f) { ((names += (names.empty() ? "" : ", ") + std::string(f.name)), ...); },
               RecordFields<T>::fields);
    return names;
  }
};

}  // namespace engine
