/*
 * Turns a loosely typed argument into the one type an operation takes, and calls operations by
 * name. callOperation finds the name in the component's type and runs its stored call, where the
 * lambdas made by TypeBuilder::operation convert the argument first. If that conversion fails, it
 * is logged, the component's method is not run and false comes back.
 */
#include "platform/data/type_builder.h"

namespace engine::detail {
namespace {
void complain(std::string_view op, std::string_view wanted) {
  log("Operation '" + std::string(op) + "' takes " + std::string(wanted) +
      "; the call's argument doesn't fit, so it was not called.");
}
}  // namespace

bool argAsInt(const OperationArg& arg, int& out, std::string_view op) {
  if (auto* i = std::get_if<int>(&arg)) {
    out = *i;
    return true;
  }
  if (auto* s = std::get_if<std::string>(&arg)) {
    // "12abc" stores 12 in out before the end check refuses it, so out counts only when the result
    // is true.
    auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
    if (ec == std::errc() && p == s->data() + s->size()) return true;
  }
  complain(op, "an integer");
  return false;
}

bool argAsFloat(const OperationArg& arg, float& out, std::string_view op) {
  if (auto* i = std::get_if<int>(&arg)) {
    out = static_cast<float>(*i);
    return true;
  }
  if (auto* s = std::get_if<std::string>(&arg)) {
    try {
      std::size_t used = 0;
      // Empty or out-of-range text throws; "1.5x" uses 3 of 4 characters and is refused.
      out = std::stof(*s, &used);
      if (used == s->size()) return true;
    } catch (...) {
    }
  }
  complain(op, "a number");
  return false;
}

bool argAsBool(const OperationArg& arg, bool& out, std::string_view op) {
  // Exact match: "True" and the text "1" fail, though the integer 1 passes below.
  if (auto* s = std::get_if<std::string>(&arg); s && (*s == "true" || *s == "false")) {
    out = *s == "true";
    return true;
  }
  if (auto* i = std::get_if<int>(&arg); i && (*i == 0 || *i == 1)) {
    out = *i == 1;
    return true;
  }
  complain(op, "true or false");
  return false;
}

bool argAsText(const OperationArg& arg, std::string& out, std::string_view op) {
  if (auto* s = std::get_if<std::string>(&arg)) {
    out = *s;
    return true;
  }
  if (auto* i = std::get_if<int>(&arg)) {
    out = std::to_string(*i);
    return true;
  }
  complain(op, "a text");
  return false;
}

}  // namespace engine::detail

namespace engine {

bool callOperation(Component& component, std::string_view operation, const OperationArg& arg) {
  const ComponentType* t = component.type();
  // A component without a type is reported like an unknown name.
  const Operation* op = t ? t->findOperation(operation) : nullptr;
  if (!op) {
    log(std::string(component.typeName()) + " has no operation named '" + std::string(operation) + "'.");
    return false;
  }
  return op->call(component, arg);
}

}  // namespace engine
