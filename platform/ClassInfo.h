#pragma once
// What the engine knows of a behaviour class by name: its public handlers (so controls,
// animation events and delayed calls can name them) and its fields (so the scene inspector and
// scripts can follow a behaviour's references). Each behaviour class fills one ClassInfo in its
// static Describe(ClassInfo<T>&); FH_BEHAVIOUR wires it up.
//
// Game code names a handler by its member function (HandlerName, Binding::To, Button::Bind,
// Behaviour::Invoke): the compiler checks the member exists, and the class's table gives its
// name. Names as text remain for scripts, animation events and the inspector. Describe lists
// members with FH_HANDLERS / FH_FIELDS, which take each name from the member itself:
//
//   static void Describe(fh::ClassInfo<T>& c) {
//     FH_HANDLERS(c, T, Comp, GameFail);
//     FH_FIELDS(c, T, Player, Cash);
//   }
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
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
  // Whether `member`, a member function pointer of type `type`, is this handler's function.
  std::function<bool(const void* member, const std::type_info& type)> is;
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
// A member function given by pointer that the class's Describe does not list: a programming
// error that would leave a control or a delayed call doing nothing. Reports it and aborts.
[[noreturn]] void UnlistedHandler(std::string_view cls);

// The class a member function pointer belongs to, and the same function seen as a member of T.
template <class F>
struct MemberFunction;
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...)> {
  using Class = C;
  template <class T>
  using Of = R (T::*)(A...);
};
template <class T, class F>
using MemberFunctionOf = typename MemberFunction<F>::template Of<T>;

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

  // A handler with no parameter, or with one (see HandlerArg): a member of T or of a base of
  // T. The result, if any, is dropped.
  template <class B, class R>
    requires std::is_base_of_v<B, T>
  ClassInfo& Handler(std::string name, R (B::*member)()) {
    R (T::*fn)() = member;
    handlers_.push_back({std::move(name),
                         [fn](Behaviour& b, const HandlerArg&) {
                           (static_cast<T&>(b).*fn)();
                           return true;
                         },
                         Is(fn)});
    return *this;
  }
  template <class B, class R, class A>
    requires std::is_base_of_v<B, T>
  ClassInfo& Handler(std::string name, R (B::*member)(A)) {
    R (T::*fn)(A) = member;
    std::string label = name;
    handlers_.push_back({std::move(name),
                         [fn, label](Behaviour& b, const HandlerArg& arg) {
                           std::remove_cvref_t<A> value{};
                           if (!detail::ConvertArg<A>(arg, value)) {
                             ReportBadArg(b, label, arg);
                             return false;
                           }
                           (static_cast<T&>(b).*fn)(value);
                           return true;
                         },
                         Is(fn)});
    return *this;
  }

  // A field: a data member of T or of a base of T.
  template <class B, class F>
    requires std::is_base_of_v<B, T>
  ClassInfo& Field(std::string name, F B::*member) {
    F T::*own = member;
    fields_.push_back({std::move(name), [own](const Behaviour& b) {
                         return detail::ReadField(static_cast<const T&>(b).*own);
                       }});
    return *this;
  }

  // The name `member` (a member function of T or of a base of T) is listed under; aborts with
  // a report when Describe does not list it.
  template <class F>
    requires std::is_member_function_pointer_v<F>
  const std::string& NameOf(F member) const {
    using Own = detail::MemberFunctionOf<T, F>;
    const Own fn = member;
    for (const HandlerInfo& h : handlers_)
      if (h.is && h.is(&fn, typeid(Own))) return h.name;
    detail::UnlistedHandler(name_);
  }

 private:
  static void ReportBadArg(Behaviour& b, const std::string& handler, const HandlerArg& arg);
  template <class Own>
  static std::function<bool(const void*, const std::type_info&)> Is(Own fn) {
    return [fn](const void* member, const std::type_info& type) {
      return type == typeid(Own) && *static_cast<const Own*>(member) == fn;
    };
  }
};

void ReportBadHandlerArg(std::string_view cls, std::string_view handler, const HandlerArg& arg);

template <class T>
void ClassInfo<T>::ReportBadArg(Behaviour&, const std::string& handler, const HandlerArg& arg) {
  ReportBadHandlerArg(T::kClassName, handler, arg);
}

// The name a handler given by member function is listed under: in the class the member
// belongs to, or in T (a behaviour class deriving from it). Aborts with a report when the
// class's Describe does not list it.
template <class T, class F>
  requires std::is_member_function_pointer_v<F>
const std::string& HandlerNameIn(F member) {
  return T::StaticInfo().NameOf(member);
}
template <class F>
  requires std::is_member_function_pointer_v<F>
const std::string& HandlerName(F member) {
  return HandlerNameIn<typename detail::MemberFunction<F>::Class>(member);
}
}  // namespace fh

// Lists handlers (FH_HANDLERS) or fields (FH_FIELDS) of class T in ClassInfo `c`, each under
// its member's own name: FH_HANDLERS(c, T, Comp, GameFail) is
// c.Handler("Comp", &T::Comp).Handler("GameFail", &T::GameFail). A handler listed under another
// name than its member's keeps the explicit c.Handler("Name", &T::Member).
#define FH_HANDLERS(c, T, ...) (c) FH_DETAIL_FOR_EACH(FH_DETAIL_HANDLER, T, __VA_ARGS__)
#define FH_FIELDS(c, T, ...) (c) FH_DETAIL_FOR_EACH(FH_DETAIL_FIELD, T, __VA_ARGS__)

#define FH_DETAIL_HANDLER(T, name) .Handler(#name, &T::name)
#define FH_DETAIL_FIELD(T, name) .Field(#name, &T::name)
// Applies step(T, name) to each name (up to 256 of them).
#define FH_DETAIL_FOR_EACH(step, T, ...) __VA_OPT__(FH_DETAIL_EXPAND(FH_DETAIL_FOR_EACH_STEP(step, T, __VA_ARGS__)))
#define FH_DETAIL_FOR_EACH_STEP(step, T, name, ...) \
  step(T, name) __VA_OPT__(FH_DETAIL_FOR_EACH_AGAIN FH_DETAIL_PARENS(step, T, __VA_ARGS__))
#define FH_DETAIL_FOR_EACH_AGAIN() FH_DETAIL_FOR_EACH_STEP
#define FH_DETAIL_PARENS ()
#define FH_DETAIL_EXPAND(...) FH_DETAIL_EXPAND4(FH_DETAIL_EXPAND4(FH_DETAIL_EXPAND4(FH_DETAIL_EXPAND4(__VA_ARGS__))))
#define FH_DETAIL_EXPAND4(...) FH_DETAIL_EXPAND3(FH_DETAIL_EXPAND3(FH_DETAIL_EXPAND3(FH_DETAIL_EXPAND3(__VA_ARGS__))))
#define FH_DETAIL_EXPAND3(...) FH_DETAIL_EXPAND2(FH_DETAIL_EXPAND2(FH_DETAIL_EXPAND2(FH_DETAIL_EXPAND2(__VA_ARGS__))))
#define FH_DETAIL_EXPAND2(...) FH_DETAIL_EXPAND1(FH_DETAIL_EXPAND1(FH_DETAIL_EXPAND1(FH_DETAIL_EXPAND1(__VA_ARGS__))))
#define FH_DETAIL_EXPAND1(...) __VA_ARGS__
