#pragma once
// What the engine knows of a behaviour class by name: its public handlers (so controls,
// animation events and delayed calls can name them) and its fields (so the scene inspector and
// scripts can follow a behaviour's references). Each behaviour class fills one ClassInfo in its
// static Describe(ClassInfo<T>&); FH_BEHAVIOUR wires it up.
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/HandlerArg.h"

namespace fh {

class Behaviour;
class Component;
class GameObject;

// A field as the inspector shows it: a text for values, the objects for references.
struct FieldValue {
  bool isReference = false;
  std::string text;                    // values: the value; references: "" (see objects)
  std::vector<GameObject*> objects;    // references: each referenced object (nullptr if unset)
};

struct HandlerInfo {
  std::string name;
  // False when the argument does not fit the handler (logged; nothing was called).
  std::function<bool(Behaviour&, const HandlerArg&)> call;
};

struct FieldInfo {
  std::string name;
  std::function<FieldValue(const Behaviour&)> read;
};

class ClassInfoBase {
 public:
  explicit ClassInfoBase(std::string_view name) : name_(name) {}
  std::string_view Name() const { return name_; }
  const HandlerInfo* FindHandler(std::string_view name) const;
  const FieldInfo* FindField(std::string_view name) const;
  const std::vector<FieldInfo>& Fields() const { return fields_; }

 protected:
  std::string name_;
  std::vector<HandlerInfo> handlers_;
  std::vector<FieldInfo> fields_;
};

namespace detail {
GameObject* OwnerOf(const Component* c);
std::string FloatText(float v);
// Converts a configured argument to a handler's parameter type; false when it does not fit.
template <class A>
bool ConvertArg(const HandlerArg& arg, A& out) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, int>) {
    if (auto* v = std::get_if<int>(&arg)) return out = *v, true;
    return false;
  } else if constexpr (std::is_same_v<D, float>) {
    if (auto* v = std::get_if<float>(&arg)) return out = *v, true;
    if (auto* v = std::get_if<int>(&arg)) return out = static_cast<float>(*v), true;
    return false;
  } else if constexpr (std::is_same_v<D, bool>) {
    if (auto* v = std::get_if<bool>(&arg)) return out = *v, true;
    return false;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* v = std::get_if<std::string>(&arg)) return out = *v, true;
    return false;
  } else if constexpr (std::is_same_v<D, GameObject*>) {
    if (auto* v = std::get_if<GameObject*>(&arg)) return out = *v, true;
    return false;
  } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Component, std::remove_pointer_t<D>>) {
    if (auto* v = std::get_if<Component*>(&arg)) {
      out = dynamic_cast<D>(*v);
      return *v == nullptr || out != nullptr;
    }
    return false;
  } else {
    static_assert(sizeof(D) == 0, "handler parameter must be int, float, bool, std::string, GameObject* or a component pointer");
  }
}

template <class F>
FieldValue ReadField(const F& f) {
  FieldValue v;
  if constexpr (std::is_same_v<F, GameObject*>) {
    v.isReference = true;
    v.objects.push_back(f);
  } else if constexpr (std::is_pointer_v<F> && std::is_base_of_v<Component, std::remove_pointer_t<F>>) {
    v.isReference = true;
    v.objects.push_back(f ? OwnerOf(f) : nullptr);
  } else if constexpr (std::is_same_v<F, bool>) {
    v.text = f ? "true" : "false";
  } else if constexpr (std::is_same_v<F, float>) {
    v.text = FloatText(f);
  } else if constexpr (std::is_same_v<F, double>) {
    v.text = FloatText(static_cast<float>(f));
  } else if constexpr (std::is_integral_v<F> || std::is_enum_v<F>) {
    v.text = std::to_string(static_cast<long long>(f));
  } else if constexpr (std::is_same_v<F, std::string>) {
    v.text = f;
  } else if constexpr (requires { f.begin(); f.end(); typename F::value_type; }) {
    bool first = true;
    for (const auto& e : f) {
      FieldValue ev = ReadField(e);
      if (ev.isReference) {
        v.isReference = true;
        v.objects.insert(v.objects.end(), ev.objects.begin(), ev.objects.end());
      } else {
        v.text += (first ? "" : ", ") + ev.text;
      }
      first = false;
    }
    if (!v.isReference) v.text = "[" + v.text + "]";
  } else {
    v.text = "?";
  }
  return v;
}
}  // namespace detail

template <class T>
class ClassInfo : public ClassInfoBase {
 public:
  using ClassInfoBase::ClassInfoBase;

  // A handler with no parameter, or with one (see HandlerArg). The result, if any, is dropped.
  template <class R>
  ClassInfo& Handler(std::string name, R (T::*fn)()) {
    handlers_.push_back({std::move(name), [fn](Behaviour& b, const HandlerArg&) {
                           (static_cast<T&>(b).*fn)();
                           return true;
                         }});
    return *this;
  }
  template <class R, class A>
  ClassInfo& Handler(std::string name, R (T::*fn)(A)) {
    std::string label = name;
    handlers_.push_back({std::move(name), [fn, label](Behaviour& b, const HandlerArg& arg) {
                           std::remove_cvref_t<A> value{};
                           if (!detail::ConvertArg<A>(arg, value)) {
                             ReportBadArg(b, label, arg);
                             return false;
                           }
                           (static_cast<T&>(b).*fn)(value);
                           return true;
                         }});
    return *this;
  }

  template <class F>
  ClassInfo& Field(std::string name, F T::*member) {
    fields_.push_back({std::move(name), [member](const Behaviour& b) {
                         return detail::ReadField(static_cast<const T&>(b).*member);
                       }});
    return *this;
  }

 private:
  static void ReportBadArg(Behaviour& b, const std::string& handler, const HandlerArg& arg);
};

void ReportBadHandlerArg(std::string_view cls, std::string_view handler, const HandlerArg& arg);

template <class T>
void ClassInfo<T>::ReportBadArg(Behaviour&, const std::string& handler, const HandlerArg& arg) {
  ReportBadHandlerArg(T::kClassName, handler, arg);
}

}  // namespace fh
