// The WebSocket link and hub against each other on loopback, and the hub against clients
// that break the rules on purpose (written with Beast directly, frame by frame).
#include "net/WebSocketHub.h"

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cstddef>
#include <map>
#include <vector>

#include "net/PollUntil.h"
#include "net/WebSocketLink.h"

namespace net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using testing::PollUntil;

// Filled by the hub's handlers in the fixture. Texts are kept per peer, so their order is known
// within a peer and not across peers.
struct HubLog {
  std::vector<PeerId> joined;
  std::map<PeerId, std::vector<std::string>> received;
  std::map<PeerId, std::string> left;
};

struct LinkLog {
  bool opened = false;
  std::vector<std::string> received;
  std::string lost;
};

// Runs one hub with small limits, and gives the tests links that keep the protocol and raw clients
// that need not. The handlers write to log_ without a lock, so they rely on being called from Poll
// on the test's own thread.
class WebSocketHubTest : public ::testing::Test {
 protected:
  void SetUp() override { StartHub({}); }

  // May be called again after hub_->Stop() to run with other guard limits. maxRecordBytes is
  // overwritten with 512 whatever the caller set, below the 1024 of a whole message, so a text of
  // 600 bytes meets the guard while one of 2000 meets the message cap.
  void StartHub(GuardLimits guard) {
    WebSocketServer::Options options;
    options.handshakeTimeout = std::chrono::milliseconds(300);
    options.maxMessageBytes = 1024;
    options.maxQueuedBytes = std::size_t{64} * 1024;
    guard.maxRecordBytes = 512;
    options.guard = guard;
    hub_ = std::make_unique<WebSocketHub>(options);
    hub_->Start({
        .joined = [this](PeerId peer, std::string_view) { log_.joined.push_back(peer); },
        .received = [this](PeerId peer,
                           std::string_view text) { log_.received[peer].emplace_back(text); },
        .left = [this](PeerId peer, std::string_view why) { log_.left[peer] = why; },
    });
    ASSERT_NE(hub_->Port(), 0) << hub_->StartError();
  }

  std::string Url() const { return "ws://127.0.0.1:" + std::to_string(hub_->Port()) + "/"; }

  // The handlers hold `log` by reference, so it must outlive the link; the tests declare the log
  // first, since locals are destroyed in reverse order.
  std::unique_ptr<WebSocketLink> OpenLink(LinkLog& log) {
    auto link = std::make_unique<WebSocketLink>(Url());
    link->Open({
        .opened = [&log] { log.opened = true; },
        .received = [&log](std::string_view text) { log.received.emplace_back(text); },
        .lost = [&log](std::string_view why) { log.lost = why; },
    });
    return link;
  }

  // Polls the hub and just the links listed, then asks `done`; a link left out is not polled
  // during that wait.
  bool Until(const std::function<bool()>& done, std::vector<Link*> links = {}) {
    return PollUntil(
        [&] {
          hub_->Poll();
          for (auto* link : links) {
            link->Poll();
          }
        },
        done);
  }

  // A Beast client with no manners, connected and upgraded.
  websocket::stream<tcp::socket> RawClient() {
    // Connects and upgrades with blocking calls and no hub_->Poll(), so the server has to answer
    // the upgrade without being polled.
    websocket::stream<tcp::socket> ws(io_);
    ws.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), hub_->Port()));
    ws.handshake("127.0.0.1", "/");
    return ws;
  }

  asio::io_context io_;
  std::unique_ptr<WebSocketHub> hub_;
  HubLog log_;
};

TEST_F(WebSocketHubTest, TextsTravelBothWaysInOrderAndEachPhoneIsItsOwnPeer) {
  LinkLog first;
  LinkLog second;
  auto a = OpenLink(first);
  a->Send("sent before the link was open");
  ASSERT_TRUE(Until([&] { return first.opened && log_.joined.size() == 1; }, {a.get()}));
  auto b = OpenLink(second);
  ASSERT_TRUE(Until([&] { return second.opened && log_.joined.size() == 2; }, {b.get()}));
  const PeerId peerA = log_.joined[0];
  const PeerId peerB = log_.joined[1];
  EXPECT_NE(peerA, peerB);

  // Within the rate limit of fifty a second.
  for (int i = 0; i < 40; ++i) {
    a->Send("a" + std::to_string(i));
    hub_->Send(peerB, "b" + std::to_string(i));
  }
  // 41 is the early text plus the forty of the loop, which is why entry i + 1 holds the text
  // numbered i below.
  ASSERT_TRUE(
      Until([&] { return log_.received[peerA].size() == 41 && second.received.size() == 40; },
            {a.get(), b.get()}));
  EXPECT_EQ(log_.received[peerA].front(), "sent before the link was open");
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(log_.received[peerA][i + 1], "a" + std::to_string(i));
    EXPECT_EQ(second.received[i], "b" + std::to_string(i));
  }
  EXPECT_TRUE(first.received.empty());
  // contains() looks without inserting, where operator[] would add an empty entry for the peer and
  // spoil the check.
  EXPECT_FALSE(log_.received.contains(peerB));

  // Dropping a phone loses its link with the reason and reports nothing back as left.
  hub_->Drop(peerB, "seat taken back");
  ASSERT_TRUE(Until([&] { return !second.lost.empty(); }, {b.get()}));
  EXPECT_NE(second.lost.find("seat taken back"), std::string::npos) << second.lost;
  // Closing a link is seen by the hub as that peer leaving.
  a->Close();
  ASSERT_TRUE(Until([&] { return log_.left.contains(peerA); }));
  EXPECT_FALSE(log_.left.contains(peerB));
}

TEST_F(WebSocketHubTest, RefusesBadFramesAndKeepsServingTheOthers) {
  LinkLog good;
  auto link = OpenLink(good);
  ASSERT_TRUE(Until([&] { return good.opened && !log_.joined.empty(); }, {link.get()}));
  const PeerId goodPeer = log_.joined.back();

  struct Case {
    const char* name;
    bool binary;
    std::string payload;
    const char* reason;
  };
  // 2000 bytes exceed the 1024 of a message. In the second row 0xC3 opens a two-byte UTF-8
  // sequence that 0x28 cannot continue. The third is refused for its frame type and not for its
  // bytes.
  const Case cases[] = {
      {"oversized frame", false, std::string(2000, 'x'), "size cap"},
      {"invalid UTF-8", false, std::string("caf\xc3\x28", 5), "UTF-8"},
      {"binary frame", true, "\x01\x02", "binary"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ws = RawClient();
    // The last id in `joined` may still be the good phone or the client of the previous case; it
    // is the new client's once it is neither the good one nor already gone.
    ASSERT_TRUE(Until(
        [&] { return log_.joined.back() != goodPeer && !log_.left.contains(log_.joined.back()); }));
    const PeerId bad = log_.joined.back();
    ws.binary(c.binary);
    beast::error_code ignored;
    // The server may close while the frame is still going out, so an error here is no failure; the
    // hub's log gives the verdict.
    ws.write(asio::buffer(c.payload), ignored);
    // Reading answers the server's close frame, as any client does.
    beast::flat_buffer reply;
    ws.read(reply, ignored);
    ASSERT_TRUE(Until([&] { return log_.left.contains(bad); }));
    EXPECT_NE(log_.left[bad].find(c.reason), std::string::npos) << log_.left[bad];
    EXPECT_FALSE(log_.received.contains(bad));
  }
  hub_->Send(goodPeer, "still here");
  ASSERT_TRUE(Until([&] { return good.received.size() == 1; }, {link.get()}));
  EXPECT_TRUE(good.lost.empty());
}

TEST_F(WebSocketHubTest, DropsARecordOverTheCapAndAFloodingPeer) {
  hub_->Stop();
  StartHub({.recordsPerSecond = 10, .faultsBeforeDisconnect = 2});
  LinkLog phone;
  auto link = OpenLink(phone);
  ASSERT_TRUE(Until([&] { return phone.opened && !log_.joined.empty(); }, {link.get()}));
  const PeerId peer = log_.joined[0];
  // Over the record cap but under the frame cap: that record goes, the phone stays.
  link->Send(std::string(600, 'z'));
  link->Send("after the long one");
  // The 600-byte record was the first of the two faults allowed, so the flood below needs to add
  // just one.
  ASSERT_TRUE(Until([&] { return log_.received[peer].size() == 1; }, {link.get()}));
  EXPECT_EQ(log_.received[peer][0], "after the long one");
  EXPECT_FALSE(log_.left.contains(peer));
  // Far over the rate: the second fault ends it.
  for (int i = 0; i < 100; ++i) {
    link->Send("flood " + std::to_string(i));
  }
  ASSERT_TRUE(Until([&] { return log_.left.contains(peer); }, {link.get()}));
  EXPECT_NE(log_.left[peer].find("rate"), std::string::npos) << log_.left[peer];
  // The text already received, and at most ten more within the rate of 10 a second.
  EXPECT_LE(log_.received[peer].size(), 11U);
}

TEST_F(WebSocketHubTest, ClosesASocketThatNeverFinishesItsHandshake) {
  tcp::socket silent(io_);
  silent.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), hub_->Port()));
  // Lets read_some return would_block when nothing has come; a blocking read could hold PollUntil
  // past its bound.
  silent.non_blocking(true);
  char byte = 0;
  beast::error_code error;
  // Polls nothing: the server ends the silent connection by itself after the 300ms handshake
  // timeout.
  ASSERT_TRUE(PollUntil([] {},
                        [&] {
                          silent.read_some(asio::buffer(&byte, 1), error);
                          return error && error != asio::error::would_block;
                        }));
  EXPECT_EQ(error, asio::error::eof);
  hub_->Poll();
  EXPECT_TRUE(log_.joined.empty());
}

TEST_F(WebSocketHubTest, DropsAClientThatDoesNotRead) {
  auto ws = RawClient();
  // A small receive buffer on a client that does not read fills soon, so the texts pile up in the
  // hub's queue towards its cap of 65536 bytes.
  ws.next_layer().set_option(asio::socket_base::receive_buffer_size(4096));
  ASSERT_TRUE(Until([&] { return log_.joined.size() == 1; }));
  const PeerId slow = log_.joined[0];
  const std::string chunk(1000, 'y');
  // Bounded: the kernel's buffers and the hub's queue together hold far less than this.
  for (int i = 0; i < 20000 && !log_.left.contains(slow); ++i) {
    hub_->Send(slow, chunk);
    if (i % 100 == 0) {
      // A condition that is true at once makes this a single poll, which lets the hub report the
      // peer as left and so end the loop.
      Until([&] { return true; });
    }
  }
  ASSERT_TRUE(Until([&] { return log_.left.contains(slow); }));
  EXPECT_NE(log_.left[slow].find("keep up"), std::string::npos) << log_.left[slow];
}

TEST_F(WebSocketHubTest, ALinkLearnsThatTheHubIsGone) {
  LinkLog phone;
  auto link = OpenLink(phone);
  ASSERT_TRUE(Until([&] { return phone.opened; }, {link.get()}));
  const std::string url = Url();
  hub_->Stop();
  ASSERT_TRUE(Until([&] { return !phone.lost.empty(); }, {link.get()}));

  LinkLog nobody;
  auto refused = std::make_unique<WebSocketLink>(url);
  refused->Open({.opened = [&] { nobody.opened = true; },
                 .received = {},
                 .lost = [&](std::string_view why) { nobody.lost = why; }});
  ASSERT_TRUE(Until([&] { return !nobody.lost.empty(); }, {refused.get()}));
  EXPECT_FALSE(nobody.opened);
  EXPECT_NE(nobody.lost.find("could not connect"), std::string::npos) << nobody.lost;
}

TEST(WebSocketLinkTest, ABadAddressIsReportedAsLost) {
  WebSocketLink link("http://127.0.0.1/");
  std::string lost;
  link.Open({.opened = {}, .received = {}, .lost = [&](std::string_view why) { lost = why; }});
  link.Poll();
  EXPECT_NE(lost.find("ws://"), std::string::npos) << lost;
}

}  // namespace
}  // namespace net
