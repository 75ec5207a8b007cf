/*
 * Finds handlers and fields by name in a class's tables and turns handler arguments into text. A
 * bad argument is only logged, while a member function missing from Describe ends the program.
 */
#include "platform/ClassInfo.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextFormat.h"

namespace fh {

// A linear search where the first match wins. The pointer leads into the table itself, so it holds
// only while the table lives unchanged.
const HandlerInfo* ClassInfoBase::FindHandler(std::string_view name) const {
  for (const auto& h : handlers_)
    if (h.name == name) return &h;
  return nullptr;
}

const FieldInfo* ClassInfoBase::FindField(std::string_view name) const {
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

void ReportBadHandlerArg(std::string_view cls, std::string_view handler, const HandlerArg& arg) {
  Log(std::string(cls) + "." + std::string(handler) + " cannot take the argument '" + DescribeArg(arg) +
      "'; the call was dropped");
}

// std::visit needs an overload for every alternative of HandlerArg, so a new argument type needs
// one here too. Null pointers read "null", and no argument gives an empty text.
std::string DescribeArg(const HandlerArg& arg) {
  struct V {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const { return FormatFloat(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(GameObject* o) const { return o ? o->Path() : "null"; }
    std::string operator()(Component* c) const {
      return c ? std::string(c->TypeName()) + " on " + c->Object().Path() : "null";
    }
  };
  return std::visit(V{}, arg);
}

namespace detail {
GameObject* OwnerOf(const Component* c) { return &c->Object(); }
// The name is printed with an explicit length because a string_view need not end in a null
// character.
void UnlistedHandler(std::string_view cls) {
  // Straight to stderr: the headless tools may have switched the log's copy off.
  std::fprintf(stderr, "%.*s: a member function named as a handler is not listed in its Describe\n",
               static_cast<int>(cls.size()), cls.data());
  std::abort();
}
std::string FloatText(float v) { return FormatFloat(v); }
}  // namespace detail

}  // namespace fh
