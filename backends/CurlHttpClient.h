#pragma once
// HttpClient over libcurl's multi interface. Everything runs on the thread that calls Get() and
// Poll() (the main thread): Poll() lets curl move every transfer on by what the sockets have
// ready and returns without waiting. Names are resolved by curl's threaded resolver, so a slow
// DNS server does not hold a frame either.
//
// Transfers: http and https only (redirects too, at most kMaxRedirects); https certificates and
// host names are verified against the system's CA store. A body larger than the cap ends the
// transfer as a data-processing error (and is logged), with no body kept.
//
// A server that stalls or trickles cannot hold a request for ever: each transfer has a connect
// limit, a total limit and a low-speed limit (HttpTimeLimits). One that runs out completes as a
// connection error whose text names the limit, and is logged.
//
// The client outlives the requests it runs. Requests still held when it is destroyed are
// completed as connection errors.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace fh {

// How long a transfer may take. The defaults leave a small document on a slow phone network
// plenty of time.
struct HttpTimeLimits {
  long connectMilliseconds = 10'000;   // to reach the server (name, TCP, TLS)
  long totalMilliseconds = 30'000;     // for the whole transfer, from the start
  long lowSpeedBytesPerSecond = 64;    // slower than this ...
  long lowSpeedSeconds = 10;           // ... for this long ends it
};

class CurlHttpClient : public HttpClient {
 public:
  static constexpr std::size_t kDefaultMaxBodyBytes = 16u << 20;  // 16 MiB
  static constexpr long kMaxRedirects = 8;

  explicit CurlHttpClient(std::string userAgent = "fernhollow", std::size_t maxBodyBytes = kDefaultMaxBodyBytes,
                          HttpTimeLimits limits = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<HttpRequest> Get(std::string_view url) override;
  void Poll() override;

  // Transfers not yet completed or released.
  std::size_t ActiveTransfers() const { return transfers_.size(); }

  struct Transfer;

 private:
  void Finish(Transfer& t, int curlCode);
  std::string TimeLimitReached(Transfer& t) const;
  // Completes the requests that could not start as connection errors.
  void EndFailedAtStart();
  void Remove(std::size_t index);

  void* multi_ = nullptr;  // CURLM*
  std::string userAgent_;
  std::size_t maxBodyBytes_;
  HttpTimeLimits limits_;
  std::vector<std::shared_ptr<Transfer>> transfers_;
  std::vector<std::shared_ptr<Transfer>> failedAtStart_;  // completed on the next Poll
};

}  // namespace fh
