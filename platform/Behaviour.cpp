/*
 * Hands a behaviour's delayed calls, sequences and shortcuts to the engine, which keys them by the
 * behaviour's pointer. Call goes through the class's handler table instead and runs at once.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace fh {

Behaviour::~Behaviour() {
  // The derived part is already destroyed here, so Info() must not be called through this pointer.
  if (IsAttached()) GetEngine().BehaviourGone(this);
}

bool Behaviour::Call(std::string_view handler, const HandlerArg& arg) {
  const HandlerInfo* h = Info().FindHandler(handler);
  if (!h) {
    Log(std::string(ClassName()) + " has no handler '" + std::string(handler) + "'; the call was dropped");
    return false;
  }
  return h->call(*this, arg);
}

bool Behaviour::IsRunning() const { return created_ && activated_ && !IsDestroyed(); }

void Behaviour::Invoke(std::string_view handler, float delaySeconds) {
  GetEngine().ScheduleCall(this, handler, delaySeconds);
}
void Behaviour::CancelInvoke(std::string_view handler) {
  // To CancelCalls an empty name means every call, as CancelAllInvokes uses it; without this test
  // an empty handler would cancel them all.
  if (!handler.empty()) GetEngine().CancelCalls(this, handler);
}
void Behaviour::CancelAllInvokes() { GetEngine().CancelCalls(this, {}); }
bool Behaviour::IsInvoking(std::string_view handler) const { return GetEngine().HasCall(this, handler); }

void Behaviour::StartSequence(Sequence sequence) { GetEngine().StartSequence(this, std::move(sequence)); }
void Behaviour::StopAllSequences() { GetEngine().StopSequences(this); }

ProgressStore& Behaviour::Store() const { return GetEngine().Store(); }
Random& Behaviour::Rng() const { return GetEngine().Rng(); }
float Behaviour::DeltaTime() const { return GetEngine().DeltaTime(); }
double Behaviour::GameTime() const { return GetEngine().GameTime(); }

void Behaviour::EnabledChanged() { GetEngine().BehaviourEnabledChanged(*this); }

}  // namespace fh
