#pragma once
// HttpClient over libcurl's multi interface. Everything runs on the thread that calls Get() and
// Poll() (the main thread): Poll() lets curl move every transfer on by what the sockets have
// ready and returns without waiting. Names are resolved by curl's threaded resolver, so a slow
// DNS server does not hold a frame either.
//
// Transfers: http and https only (redirects too, at most kMaxRedirects); https certificates and
// host names are verified against the system's CA store; no time limit of the client's own
// beyond curl's connect timeout. A body larger than the cap ends the transfer as a
// data-processing error (and is logged), with no body kept.
//
// The client outlives the requests it runs. Requests still held when it is destroyed are
// completed as connection errors.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace fh {

class CurlHttpClient : public HttpClient {
 public:
  static constexpr std::size_t kDefaultMaxBodyBytes = 16u << 20;  // 16 MiB
  static constexpr long kMaxRedirects = 8;

  explicit CurlHttpClient(std::string userAgent = "fernhollow", std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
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
  // Completes the requests that could not start as connection errors.
  void EndFailedAtStart();
  void Remove(std::size_t index);

  void* multi_ = nullptr;  // CURLM*
  std::string userAgent_;
  std::size_t maxBodyBytes_;
  std::vector<std::shared_ptr<Transfer>> transfers_;
  std::vector<std::shared_ptr<Transfer>> failedAtStart_;  // completed on the next Poll
};

}  // namespace fh
