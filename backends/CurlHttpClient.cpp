/*
 * Runs GET requests without blocking, with one curl easy handle per request inside a shared multi
 * handle. Get builds a Transfer that the caller and transfers_ share, and gives curl raw pointers
 * into it, so it must stay alive until its easy handle is cleaned up. Poll drives everything: curl
 * calls OnBody and OnHeader from inside it, Finish turns curl's code into a result and error text,
 * and Remove then frees the handle. A request that fails before curl takes it waits in
 * failedAtStart_ with its error already set, so its result changes on a later poll and not inside
 * Get.
 */
#include "backends/CurlHttpClient.h"

#include <curl/curl.h>

#include <cassert>
#include <mutex>
#include <string_view>

#include "platform/Log.h"

namespace fh {

// One request as both sides see it: the caller reads it through HttpRequest, while the client and
// curl's callbacks write it. A request that failed at the start has its error set while result is
// still InProgress, so Done() is the test for completion, not a non-empty error.
struct CurlHttpClient::Transfer : HttpRequest {
  HttpResult result = HttpResult::InProgress;
  std::string error;
  long status = 0;
  std::string body;
  std::string url;
  std::string statusLine;    // "HTTP/1.1 404 Not Found", the last one (after redirects)
  // Copied from the client, because OnBody is handed only the Transfer.
  std::size_t maxBody = 0;
  // Lets Finish tell a body over the cap from other write errors, since curl reports both with the
  // same code.
  bool overCap = false;
  CURL* easy = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  HttpResult Result() const override { return result; }
  bool Done() const override { return result != HttpResult::InProgress; }
  const std::string& Error() const override { return error; }
  long Status() const override { return status; }
  const std::string& Body() const override { return body; }
};

namespace {

void GlobalInit() {
  // curl's global set-up is per process, so several clients share this one call.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<CurlHttpClient::Transfer*>(user);
  const std::size_t n = size * count;
  // A body of exactly maxBody bytes is accepted: with a cap of 100 and 90 bytes held, a chunk of
  // 10 fits and a chunk of 11 ends the transfer. The chunk that goes over is not appended at all.
  if (t.body.size() + n > t.maxBody) {
    t.overCap = true;
    return 0;  // curl ends the transfer with CURLE_WRITE_ERROR
  }
  t.body.append(data, n);
  return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<CurlHttpClient::Transfer*>(user);
  const std::size_t n = size * count;
  // curl does not null-terminate header data, so the length has to come from n.
  std::string_view line(data, n);
  // Each response in a redirect chain starts with its own status line, and assigning over the
  // previous one leaves the final answer's.
  if (line.substr(0, 5) == "HTTP/") {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    t.statusLine.assign(line);
  }
  return n;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::string userAgent, std::size_t maxBodyBytes, HttpTimeLimits limits)
    : userAgent_(std::move(userAgent)), maxBodyBytes_(maxBodyBytes), limits_(limits) {
  GlobalInit();
  multi_ = curl_multi_init();
  assert(multi_ && "curl_multi_init failed: out of memory or a broken libcurl");
}

CurlHttpClient::~CurlHttpClient() {
  while (!transfers_.empty()) {
    // Handles that callers still hold outlive the client, so they get a final result before the
    // client drops its own reference. Working from the back keeps each erase cheap.
    Transfer& t = *transfers_.back();
    t.result = HttpResult::ConnectionError;
    t.error = "The request was abandoned: the HTTP client shut down";
    Remove(transfers_.size() - 1);
  }
  EndFailedAtStart();  // as the next Poll would have
  // The multi handle goes last, after Remove has detached and freed each easy handle.
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// The returned handle is never null, even when the request could not start. The caller must keep
// it: once transfers_ holds the only reference, the next Poll drops the transfer.
std::shared_ptr<HttpRequest> CurlHttpClient::Get(std::string_view url) {
  auto t = std::make_shared<Transfer>();
  t->url.assign(url);
  t->maxBody = maxBodyBytes_;
  if (t->url.empty()) {
    t->error = "No address is set for the request";
    failedAtStart_.push_back(t);
    return t;
  }
  CURL* easy = curl_easy_init();
  if (!easy) {
    t->error = "The HTTP client could not create a transfer";
    failedAtStart_.push_back(t);
    return t;
  }
  t->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Poll gets back only an easy handle from curl, and this pointer leads from there to the
  // Transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(t.get()));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent_.c_str());
  // Keeps curl from using signals, which would act on the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Only web addresses: a configured "file://" or other scheme must not reach other protocols.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirect targets have a protocol list of their own, so the one above does not cover them.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 makes curl require that the certificate names the host being contacted.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectMilliseconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalMilliseconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
  const CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
  if (added != CURLM_OK) {
    // The multi handle did not take the easy handle, so it is freed here directly and Remove never
    // sees it.
    curl_easy_cleanup(easy);
    t->easy = nullptr;
    t->error = std::string("The HTTP client could not start the transfer: ") + curl_multi_strerror(added);
    failedAtStart_.push_back(t);
    return t;
  }
  transfers_.push_back(t);
  return t;
}

void CurlHttpClient::Poll() {
  // Requests that could not start complete now, on a poll, like every other request.
  EndFailedAtStart();

  // Transfers whose handle the caller let go of are abandoned.
  for (std::size_t i = transfers_.size(); i-- > 0;)
    if (transfers_[i].use_count() == 1) Remove(i);
  if (transfers_.empty()) return;

  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  // The callbacks run inside this call, on this thread. An error here is only logged, and the
  // transfers stay in the list for the next Poll.
  const CURLMcode mc = curl_multi_perform(multi, &running);
  if (mc != CURLM_OK) Log(std::string("HTTP client: ") + curl_multi_strerror(mc) + "; transfers go on next frame");

  int queued = 0;
  // Handles are not removed inside this loop, because removing one invalidates the message curl
  // returned for it. Finish only records the outcome, and the loop below does the removing.
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    char* priv = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    assert(priv && "a curl transfer without its Transfer record");
    Finish(*reinterpret_cast<Transfer*>(priv), msg->data.result);
  }
  // Going backwards means an erase shifts only entries already visited.
  for (std::size_t i = transfers_.size(); i-- > 0;)
    if (transfers_[i]->Done()) Remove(i);
}

void CurlHttpClient::EndFailedAtStart() {
  for (auto& t : failedAtStart_) t->result = HttpResult::ConnectionError;  // each keeps its error
  failedAtStart_.clear();
}

// Must run while t.easy is still alive, since the status and the connect time are read from it.
void CurlHttpClient::Finish(Transfer& t, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
  if (code == CURLE_OK) {
    // curl reports CURLE_OK for any complete HTTP exchange, so a 404 arrives here and the status
    // decides. The error is then the server's own line, such as "HTTP/1.1 404 Not Found", or "HTTP
    // status 404" if none was seen.
    if (t.status >= 400) {
      t.result = HttpResult::ProtocolError;
      t.error = t.statusLine.empty() ? "HTTP status " + std::to_string(t.status) : t.statusLine;
    } else {
      t.result = HttpResult::Success;
    }
  } else if (code == CURLE_WRITE_ERROR && t.overCap) {
    t.result = HttpResult::DataProcessingError;
    t.error = "The response body is larger than " + std::to_string(t.maxBody) + " bytes";
    Log("HTTP GET " + t.url + ": " + t.error + "; it was not kept");
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    t.result = HttpResult::ConnectionError;
    t.error = TimeLimitReached(t);
    Log("HTTP GET " + t.url + ": " + t.error + "; it was abandoned");
  } else {
    t.result = HttpResult::ConnectionError;
    t.error = curl_easy_strerror(code);
    if (t.errorBuffer[0] != '\0') t.error += std::string(": ") + t.errorBuffer;
  }
  // Drops error pages and partly received bodies, so a failed request has an empty Body().
  if (t.result != HttpResult::Success) t.body.clear();
}

// Which limit a timed-out transfer ran into: curl's own message names the low-speed limit
// ("Operation too slow"); otherwise one that never connected ran into the connect limit, and
// one that did into the total limit.
std::string CurlHttpClient::TimeLimitReached(Transfer& t) const {
  // Writes whole seconds plainly and pads the rest to three digits: 10000 gives "10", 1500 gives
  // "1.500", and 50 gives "0.050", because 1050 loses its leading 1.
  auto seconds = [](long milliseconds) {
    std::string s = std::to_string(milliseconds / 1000);
    if (milliseconds % 1000) s += "." + std::to_string(1000 + milliseconds % 1000).substr(1);
    return s;
  };
  if (std::string_view(t.errorBuffer).starts_with("Operation too slow"))
    return "Timed out: the answer came slower than " + std::to_string(limits_.lowSpeedBytesPerSecond) +
           " bytes/s for " + std::to_string(limits_.lowSpeedSeconds) + " s (the low-speed limit)";
  curl_off_t connectedMicroseconds = 0;
  curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connectedMicroseconds);
  if (connectedMicroseconds == 0)
    return "Timed out: no connection within " + seconds(limits_.connectMilliseconds) + " s (the connect limit)";
  return "Timed out: the answer did not complete within " + seconds(limits_.totalMilliseconds) + " s (the total limit)";
}

// Frees the curl side first, detaching the easy handle before its cleanup as curl requires, and
// then drops the client's reference. If that was the last one, t dangles after the erase.
void CurlHttpClient::Remove(std::size_t index) {
  Transfer& t = *transfers_[index];
  if (t.easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace fh
