#pragma once
// HttpClient over the browser's own HTTP stack (Emscripten's fetch API), for the web page,
// which has no sockets of its own. The browser runs each transfer and hands its end to the page
// between frames; Poll() publishes what ended since the last poll, so a request's state still
// changes only inside Poll(). Addresses are http, https, or relative to the page; any other
// scheme ends as a connection error. Cross-origin addresses are subject to the browser's CORS
// rules: one the browser refuses ends as a connection error.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace fh {

class FetchHttpClient : public HttpClient {
 public:
  static constexpr std::size_t kDefaultMaxBodyBytes = 16u << 20;  // 16 MiB, as on the desktop

  // The browser sets the User-Agent itself; a body over `maxBodyBytes` ends as a
  // DataProcessingError.
  explicit FetchHttpClient(std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  std::shared_ptr<HttpRequest> Get(std::string_view url) override;
  void Poll() override;

  struct Transfer;

 private:
  std::size_t maxBodyBytes_;
  std::vector<std::shared_ptr<Transfer>> transfers_;  // started and not yet published
};

}  // namespace fh
