/*
 * Sends GET requests to a loopback server and checks the result kind, status, error text and body
 * left in the request once it ends. A test queues a request with Get, then drives it by calling
 * Poll from its own thread until Done is true; a request does not complete inside Get, even when
 * its address is unusable. Failures keep an error text and no body, and some are also checked in
 * the captured log. The test and the client both have a hold on a request's life, so dropping the
 * request first and destroying the client first are cases of their own.
 */
#include "backends/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Log.h"
#include "tests/support/LoopbackHttpServer.h"

namespace fh {
namespace {

using test::LoopbackHttpServer;
using Mode = LoopbackHttpServer::Mode;

// Polls like the frame loop does (with a short real pause between frames) until the request
// completes or `limit` passes. Returns the number of polls that left it in progress.
int PollUntilDone(CurlHttpClient& client, const HttpRequest& request,
                  std::chrono::seconds limit = std::chrono::seconds(20)) {
  // The steady clock cannot jump when the system time is set, so the limit holds as given.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int framesInProgress = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    // Done is looked at after the poll but before counting, so a request that the first poll
    // finishes returns 0.
    if (request.Done()) return framesInProgress;
    ++framesInProgress;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // ADD_FAILURE marks the test as failed without ending it, so the caller's own checks still run
  // and show what state the request was left in.
  ADD_FAILURE() << "request did not complete within the limit";
  return framesInProgress;
}

TEST(CurlHttpClient, DeliversTheBodyAndStatusOfASuccess) {
  LoopbackHttpServer server;
  server.Route("/doc", {200, R"({"a":"1"})"});
  CurlHttpClient client;
  auto request = client.Get(server.Url("/doc"));
  EXPECT_FALSE(request->Done()) << "Get only queues; nothing completes before a poll";
  PollUntilDone(client, *request);
  EXPECT_EQ(request->Result(), HttpResult::Success);
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Body(), R"({"a":"1"})");
  EXPECT_EQ(request->Error(), "");
  // The transfer is already gone when Done turns true; no further poll is needed to clear it.
  EXPECT_EQ(client.ActiveTransfers(), 0u);
}

TEST(CurlHttpClient, ClassifiesEachFailure) {
  LoopbackHttpServer server;
  server.Route("/404", {404, "missing"});
  server.Route("/500", {500, "broken"});
  // The status line of this answer is a good 200 and only the body is cut off, so a client that
  // judged by status alone would wrongly report success.
  server.Route("/reset", {200, std::string(200000, 'x'), Mode::ResetInBody});
  struct Case {
    const char* name;
    std::string url;
    HttpResult result;
    std::string errorStart;
  };
  const Case cases[] = {
      {"404", server.Url("/404"), HttpResult::ProtocolError, "HTTP/1.1 404 Not Found"},
      {"500", server.Url("/500"), HttpResult::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
      {"refused", LoopbackHttpServer::ClosedPortUrl(), HttpResult::ConnectionError, "Couldn't connect to server"},
      {"reset in body", server.Url("/reset"), HttpResult::ConnectionError, ""},
      {"no address", "", HttpResult::ConnectionError, "No address is set"},
      {"not a web address", "file:///etc/hostname", HttpResult::ConnectionError, "Unsupported protocol"},
      {"malformed", "http://[::1", HttpResult::ConnectionError, ""},
  };
  // One client serves all the cases in turn, so a failure that left it in a bad state would spoil
  // the case after it.
  CurlHttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = client.Get(c.url);
    // Addresses that cannot even be started are held to the same rule as the rest: the failure
    // arrives through a poll, never from Get.
    EXPECT_FALSE(request->Done());
    PollUntilDone(client, *request);
    EXPECT_EQ(request->Result(), c.result);
    EXPECT_TRUE(request->Done());
    EXPECT_FALSE(request->Error().empty());
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test and the rest of the message is free to vary.
    EXPECT_EQ(request->Error().rfind(c.errorStart, 0), 0u) << request->Error();
    EXPECT_EQ(request->Body(), "") << "a failed request keeps no partial body";
  }
}

TEST(CurlHttpClient, ATrickledAnswerCompletesWhileFramesGoOn) {
  LoopbackHttpServer server;
  const std::string body = R"({"com.fernhollow.game":"1.5","pad":"0123456789"})";
  server.Route("/slow", {200, body, Mode::Trickle, std::chrono::milliseconds(15), 3});
  CurlHttpClient client;
  auto request = client.Get(server.Url("/slow"));
  // The body is 48 bytes, sent 3 at a time with 15 ms between pieces, so it takes about 240 ms.
  // With a 1 ms sleep after each unfinished poll, the count has ample room to pass 20.
  const int framesWhileWaiting = PollUntilDone(client, *request);
  EXPECT_EQ(request->Result(), HttpResult::Success);
  EXPECT_EQ(request->Body(), body);
  // ~17 pieces 15 ms apart: a poll that waited for the answer would have finished it in one.
  EXPECT_GT(framesWhileWaiting, 20);
}

TEST(CurlHttpClient, AStalledOrTricklingServerRunsIntoItsTimeLimit) {
  LoopbackHttpServer server;
  // Accepts and reads the request, then says nothing for a minute.
  server.Route("/stalled", {200, "{}", Mode::Delayed, std::chrono::milliseconds(60000)});
  // One byte every 300 ms: about 3 bytes/s, for as long as the body lasts (a minute).
  server.Route("/trickle", {200, std::string(200, 'x'), Mode::Trickle, std::chrono::milliseconds(300), 1});
  struct Case {
    const char* path;
    // In order: the connect limit in ms, the total limit in ms, the lowest allowed speed in
    // bytes/s, and the seconds a transfer may stay below that speed.
    HttpTimeLimits limits;
    std::string error;
  };
  // Each row lets one limit strike well before the others. The stalled answer meets 1.5 s in total
  // long before 60 s of low speed, and the trickle of about 3 bytes/s is under 100 for 1 s long
  // before 20 s in total.
  const Case cases[] = {
      {"/stalled", {1000, 1500, 1, 60}, "Timed out: the answer did not complete within 1.500 s (the total limit)"},
      {"/trickle", {1000, 20000, 100, 1}, "Timed out: the answer came slower than 100 bytes/s for 1 s (the low-speed limit)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new capture for each case, so that a line logged in the first cannot satisfy the check in
    // the second.
    LogCapture log;
    CurlHttpClient client("fernhollow", CurlHttpClient::kDefaultMaxBodyBytes, c.limits);
    auto request = client.Get(server.Url(c.path));
    // Ten seconds is above the limit that should strike and far below the minute the server would
    // take, so only the client's own limit can end the request in time.
    PollUntilDone(client, *request, std::chrono::seconds(10));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->Error(), c.error);
    // The trickling server had already delivered some bytes by then; they are dropped with the
    // failure.
    EXPECT_EQ(request->Body(), "");
    EXPECT_TRUE(log.Contains("HTTP GET " + server.Url(c.path) + ": " + c.error + "; it was abandoned"))
        << ::testing::PrintToString(log.Lines());
  }
}

// A listening socket whose one-place backlog is already taken and that never accepts: the
// system drops further connection attempts, so a connect to it hangs.
TEST(CurlHttpClient, AServerThatNeverTakesTheConnectionRunsIntoTheConnectLimit) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  // The port stays 0, so bind picks a free one. getsockname then writes the chosen port back into
  // addr, which the fillers and the address below both use.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {  // fill the backlog (its size is the system's to round up)
    // Non-blocking, because a blocking connect would hang the test itself as soon as the backlog
    // is full.
    const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(c);
  }
  // Gives the fillers' connection attempts time to take their places before the client makes its
  // own.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  LogCapture log;
  CurlHttpClient client("fernhollow", CurlHttpClient::kDefaultMaxBodyBytes, {800, 20000, 1, 60});
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  auto request = client.Get(url);
  // The total limit is 20 s here, so an end within these 10 s can come only from the 800 ms
  // connect limit.
  PollUntilDone(client, *request, std::chrono::seconds(10));
  const std::string error = "Timed out: no connection within 0.800 s (the connect limit)";
  EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
  EXPECT_EQ(request->Error(), error);
  EXPECT_TRUE(log.Contains("HTTP GET " + url + ": " + error + "; it was abandoned"));
  for (int c : fillers) ::close(c);
  ::close(listener);
}

TEST(CurlHttpClient, KeepsATenMegabyteBodyAndRefusesOneOverTheCap) {
  LoopbackHttpServer server;
  const std::string big(10u << 20, 'a');
  server.Route("/big", {200, big});
  {
    // A client built with defaults must have a body cap of at least these 10485760 bytes.
    CurlHttpClient client;
    auto request = client.Get(server.Url("/big"));
    PollUntilDone(client, *request);
    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->Body().size(), big.size());
  }
  LogCapture log;
  // The cap is now 1048576 bytes, a tenth of what the server sends.
  CurlHttpClient small("fernhollow", 1u << 20);
  auto request = small.Get(server.Url("/big"));
  PollUntilDone(small, *request);
  // The server answered properly and it was the client that refused the body, hence a result kind
  // other than ConnectionError.
  EXPECT_EQ(request->Result(), HttpResult::DataProcessingError);
  EXPECT_TRUE(request->Done());
  EXPECT_EQ(request->Body(), "");
  EXPECT_EQ(request->Error(), "The response body is larger than 1048576 bytes");
  EXPECT_TRUE(log.Contains("larger than 1048576 bytes; it was not kept"));
}

TEST(CurlHttpClient, LettingGoOfARequestAbandonsItsTransfer) {
  LoopbackHttpServer server;
  server.Route("/slow", {200, std::string(400, 'x'), Mode::Trickle, std::chrono::milliseconds(20), 4});
  CurlHttpClient client;
  auto request = client.Get(server.Url("/slow"));
  // These polls run without a pause, while 400 bytes at 4 per 20 ms need about 2 s, so the
  // transfer is still under way when the request is let go.
  for (int i = 0; i < 5; ++i) client.Poll();
  ASSERT_FALSE(request->Done());
  EXPECT_EQ(client.ActiveTransfers(), 1u);
  request.reset();
  // The abandoned transfer is cleared by a poll, so one has to run between the reset and the
  // count.
  client.Poll();
  EXPECT_EQ(client.ActiveTransfers(), 0u);
}

TEST(CurlHttpClient, RequestsHeldPastTheClientCompleteAsConnectionErrors) {
  LoopbackHttpServer server;
  server.Route("/slow", {200, std::string(400, 'x'), Mode::Trickle, std::chrono::milliseconds(20), 4});
  std::shared_ptr<HttpRequest> request;
  {
    CurlHttpClient client;
    request = client.Get(server.Url("/slow"));
    client.Poll();
  }
  // No poll can follow once the client is gone, so its destructor has to complete what is still in
  // progress; otherwise a holder would wait for Done forever.
  EXPECT_TRUE(request->Done());
  EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
}

TEST(CurlHttpClient, ARequestThatCouldNotStartAndIsHeldPastTheClientCompletesWithItsError) {
  std::shared_ptr<HttpRequest> request;
  {
    CurlHttpClient client;
    request = client.Get("");  // completes on the next poll, which never comes
  }
  EXPECT_TRUE(request->Done());
  EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
  // The reason the request could not start survives, and is not replaced by a general message
  // about the client going away.
  EXPECT_EQ(request->Error(), "No address is set for the request");
}

}  // namespace
}  // namespace fh
