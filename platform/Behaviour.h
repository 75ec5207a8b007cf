#pragma once
// A behaviour: a component with the engine's lifecycle and named handlers.
//
// Lifecycle, in the order a behaviour meets it:
//   Created      once, when its object is first active in the scene (a scene's objects: after the
//                scene builder has filled every field). Runs even when the behaviour is off.
//   Activated    each time it becomes running: object active in the scene and behaviour on.
//   FirstRun     once, before its first Tick, at the start of the frame after it first ran Activated.
//   Tick         every frame while running.            LateTick  every frame after all ticks.
//   Deactivated  each time it stops running (object hidden, behaviour switched off, destroyed).
//   Destroyed    once, just before it is deleted (if it was ever created).
// A behaviour that is switched off gets no ticks and no activation reactions.
//
// Handlers: each class lists its public handlers and fields in a static
//   static void Describe(fh::ClassInfo<T>& c) { FH_HANDLERS(c, T, Comp); FH_FIELDS(c, T, Player); }
// and declares FH_BEHAVIOUR(T). Controls, animation events and delayed calls name handlers;
// game code names them by member function (Invoke(&T::Comp, 1.0f)), see ClassInfo.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ClassInfo.h"
#include "platform/Component.h"
#include "platform/HandlerArg.h"
#include "platform/Sequence.h"

namespace fh {

class ProgressStore;
class Random;
class Collider;

// A behaviour class that lists its handlers and fields (see above).
template <class T>
concept HasDescribe = requires(ClassInfo<T>& c) { T::Describe(c); };
template <class T>
void DescribeClass(ClassInfo<T>& c) {
  if constexpr (HasDescribe<T>) T::Describe(c);
}

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other) {}
  ~Behaviour() override;

  virtual const ClassInfoBase& Info() const = 0;
  std::string_view ClassName() const { return Info().Name(); }

  // Calls a handler by name now. Logs and returns false when the class has no such handler or
  // the argument does not fit it.
  bool Call(std::string_view handler, const HandlerArg& arg = {});
  bool HasHandler(std::string_view handler) const { return Info().FindHandler(handler) != nullptr; }

  bool IsRunning() const;  // object active in the scene, behaviour on, created

  // Delayed calls: the handler runs once `delaySeconds` of game time from now (a delay of 0 runs
  // on the next frame's delayed-call step). They end with the behaviour or its scene; they run
  // whether or not the object is shown.
  void Invoke(std::string_view handler, float delaySeconds);
  void CancelInvoke(std::string_view handler);
  void CancelAllInvokes();
  bool IsInvoking(std::string_view handler) const;
  // The same, naming the handler by its member function (listed in its class's Describe).
  template <class F>
    requires std::is_member_function_pointer_v<F>
  void Invoke(F handler, float delaySeconds) {
    Invoke(std::string_view(HandlerName(handler)), delaySeconds);
  }
  template <class F>
    requires std::is_member_function_pointer_v<F>
  void CancelInvoke(F handler) {
    CancelInvoke(std::string_view(HandlerName(handler)));
  }
  template <class F>
    requires std::is_member_function_pointer_v<F>
  bool IsInvoking(F handler) const {
    return IsInvoking(std::string_view(HandlerName(handler)));
  }

  // Timed sequences: the first step runs at once; later steps on the frames their waits end.
  // A sequence ends when it returns, when StopAllSequences is called, when its object is hidden,
  // or with the behaviour or its scene.
  void StartSequence(Sequence sequence);
  void StopAllSequences();

 protected:
  virtual void Created() {}
  virtual void Activated() {}
  virtual void FirstRun() {}
  virtual void Tick() {}
  virtual void LateTick() {}
  virtual void Deactivated() {}
  virtual void Destroyed() {}
  // Trigger contacts of a collider on this object (or on the other object) with `other`,
  // handed out in the frame's contact step. Sent to running behaviours only.
 public:
  virtual void TriggerEntered(Collider& other) { (void)other; }
  virtual void TriggerExited(Collider& other) { (void)other; }
 protected:

  // Shortcuts to the engine every behaviour uses.
  ProgressStore& Store() const;
  Random& Rng() const;
  float DeltaTime() const;   // game seconds since the last frame (0 while paused)
  double GameTime() const;   // game seconds since start
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;

  void EnabledChanged() override;

 private:
  friend class Engine;
  std::uint32_t slot_ = 0;  // index in the engine's behaviour list
  bool created_ = false;
  bool activated_ = false;  // between an Activated and its Deactivated
  bool started_ = false;
};

}  // namespace fh

#define FH_BEHAVIOUR(T)                                                       \
  FH_COMPONENT(T)                                                             \
  static const ::fh::ClassInfo<T>& StaticInfo() {                             \
    static const ::fh::ClassInfo<T> info = [] {                               \
      ::fh::ClassInfo<T> c{#T};                                               \
      ::fh::DescribeClass<T>(c);                                              \
      return c;                                                               \
    }();                                                                      \
    return info;                                                              \
  }                                                                           \
  const ::fh::ClassInfoBase& Info() const override { return StaticInfo(); }

#include "platform/Engine.h"

template <class T>
T* fh::Behaviour::FindObjectOfType(bool includeInactive) const {
  return GetEngine().FindObjectOfType<T>(includeInactive);
}
