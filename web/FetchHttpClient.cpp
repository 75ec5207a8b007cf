#include "web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

namespace fh {

// One GET. The browser's callbacks fill `arrived*`; Poll copies them into what the game reads.
struct FetchHttpClient::Transfer : HttpRequest {
  HttpResult result = HttpResult::InProgress;
  std::string error;
  long status = 0;
  std::string body;

  emscripten_fetch_t* fetch = nullptr;  // null once the browser has ended it
  bool arrived = false;
  HttpResult arrivedResult = HttpResult::InProgress;
  std::string arrivedError;
  long arrivedStatus = 0;
  std::string arrivedBody;
  std::size_t maxBodyBytes = 0;

  HttpResult Result() const override { return result; }
  bool Done() const override { return result != HttpResult::InProgress; }
  const std::string& Error() const override { return error; }
  long Status() const override { return status; }
  const std::string& Body() const override { return body; }

  void End(HttpResult r, std::string why) {
    arrived = true;
    arrivedResult = r;
    arrivedError = std::move(why);
  }
};

namespace {

using Transfer = FetchHttpClient::Transfer;

// Shared end of both callbacks. Null userData marks an abandoned request, which leaves only the
// close to do.
void Ended(emscripten_fetch_t* fetch, bool succeeded) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (t) {
    t->fetch = nullptr;
    t->arrivedStatus = fetch->status;
    if (succeeded && fetch->status < 400) {
      // The limit itself is allowed: with the default of 16777216 bytes, a body of exactly that
      // size succeeds and one byte more fails.
      if (static_cast<std::size_t>(fetch->numBytes) > t->maxBodyBytes) {
        t->End(HttpResult::DataProcessingError, "the body is over " + std::to_string(t->maxBodyBytes) + " bytes");
      } else {
        // Copied before the close below, which frees the fetch together with its data.
        t->arrivedBody.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        t->End(HttpResult::Success, "");
      }
    } else if (fetch->status >= 400) {
      // An answer such as 404 lands here whichever callback reported it; a failure with status 0
      // falls through to the connection error.
      t->End(HttpResult::ProtocolError, "HTTP status " + std::to_string(fetch->status));
    } else {
      t->End(HttpResult::ConnectionError, "no answer (refused, unreachable or not allowed by the browser)");
    }
  }
  emscripten_fetch_close(fetch);
}

void Succeeded(emscripten_fetch_t* fetch) { Ended(fetch, true); }
void Failed(emscripten_fetch_t* fetch) { Ended(fetch, false); }

// http and https addresses, and addresses relative to the page (no scheme before the first '/'),
// which the browser resolves against the page's own address.
bool LooksLikeUrl(std::string_view url) {
  if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return true;
  return !url.empty() && url.substr(0, url.find('/')).find(':') == std::string_view::npos;
}

}  // namespace

FetchHttpClient::FetchHttpClient(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

FetchHttpClient::~FetchHttpClient() {
  // Transfers still running are abandoned; their callbacks find no request.
  for (auto& t : transfers_)
    if (t->fetch) t->fetch->userData = nullptr;
}

std::shared_ptr<HttpRequest> FetchHttpClient::Get(std::string_view url) {
  auto t = std::make_shared<Transfer>();
  t->maxBodyBytes = maxBodyBytes_;
  // Listed before the address is checked, so that even an immediate failure is published by Poll
  // and the caller sees InProgress until then.
  transfers_.push_back(t);
  if (!LooksLikeUrl(url)) {
    t->End(HttpResult::ConnectionError, "bad address '" + std::string(url) + "'");
    return t;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = Succeeded;
  attr.onerror = Failed;
  attr.userData = t.get();
  const std::string address(url);
  t->fetch = emscripten_fetch(&attr, address.c_str());
  if (!t->fetch) t->End(HttpResult::ConnectionError, "the browser would not start the request");
  return t;
}

void FetchHttpClient::Poll() {
  for (auto& t : transfers_) {
    // A count of 1 means only the list still owns it; the loop takes a reference because a copy
    // would raise the count.
    if (t.use_count() == 1 && t->fetch) {
      // Nobody holds the request any more: it is forgotten, and the browser's end of it only
      // releases the transfer (closing it here could call back into a closed transfer).
      t->fetch->userData = nullptr;
      t->fetch = nullptr;
      t->arrived = true;
    }
    if (!t->arrived) continue;
    t->result = t->arrivedResult;
    t->error = std::move(t->arrivedError);
    t->status = t->arrivedStatus;
    if (t->result == HttpResult::Success) t->body = std::move(t->arrivedBody);
  }
  // Erased after the loop to keep its iterators valid. A caller's shared_ptr keeps the published
  // result alive.
  std::erase_if(transfers_, [](const std::shared_ptr<Transfer>& t) { return t->arrived; });
}

}  // namespace fh
