#pragma once
// HTTP GET as the game uses it. A request runs inside the client; the game keeps a handle and
// looks at it once per frame. Nothing here blocks: Get() only queues the request, and the
// client's Poll() (run once per frame by the HttpPolling frame system) moves every transfer on
// by what the network has ready, then returns.
//
// A request is polled and read on the main thread only. Its state changes only inside Poll(), so
// within one frame it reads the same everywhere.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/FrameSystem.h"

namespace fh {

enum class HttpResult {
  InProgress,           // not completed yet
  Success,              // a status below 400 and the whole body
  ConnectionError,      // no answer: refused, unreachable, reset, no address, bad address
  ProtocolError,        // the server answered with an HTTP status of 400 or above
  DataProcessingError,  // an answer the client would not keep (a body over the size cap)
};

class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  virtual HttpResult Result() const = 0;
  // True once the request has completed, whatever its result.
  virtual bool Done() const = 0;
  // What went wrong, for the log ("" on success).
  virtual const std::string& Error() const = 0;
  // The HTTP status, 0 when no answer came.
  virtual long Status() const = 0;
  // The response body as received (raw bytes, not checked as text). Empty unless the result is
  // Success: a failed request never leaves a partial body.
  virtual const std::string& Body() const = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts a GET of `url`. The request lives as long as the caller holds the handle: letting go
  // of it before it completes abandons the transfer. An empty or malformed url completes as a
  // connection error on a later Poll, never at once.
  virtual std::shared_ptr<HttpRequest> Get(std::string_view url) = 0;
  // Moves every transfer on without waiting; completes those that finished.
  virtual void Poll() = 0;
};

// Polls the run's HttpClient at the input step of every frame, so a request that completes is
// seen by the same frame's delayed calls and sequences. Engine::System<HttpPolling>() installs it.
class HttpPolling : public FrameSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;
  void Step(Engine& engine) override {
    if (HttpClient* client = engine.Services().Get<HttpClient>()) client->Poll();
  }
};

}  // namespace fh
