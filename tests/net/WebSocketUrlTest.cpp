/*
 * Parsing is driven by two tables, one of addresses that must split into scheme, host, port and
 * target, and one of addresses that must give no result but an error text.
 */
#include "net/WebSocketUrl.h"

#include <gtest/gtest.h>

namespace net {
namespace {

TEST(WebSocketUrlTest, TakesAddressesApart) {
  struct Case {
    const char* text;
    bool secure;
    const char* host;
    std::uint16_t port;
    const char* target;
  };
  const Case cases[] = {
      {"ws://127.0.0.1:8080/?level=2", false, "127.0.0.1", 8080, "/?level=2"},
      {"wss://play.example.org/rooms", true, "play.example.org", 443, "/rooms"},
      {"ws://localhost", false, "localhost", 80, "/"},
      {"ws://[::1]:9000", false, "::1", 9000, "/"},
      {"ws://host:1?x=1", false, "host", 1, "/?x=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto url = WebSocketUrl::Parse(c.text);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->secure, c.secure);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->target, c.target);
    // Compared with its own second parse, not with c.text, because the written form need not
    // repeat the input.
    EXPECT_EQ(WebSocketUrl::Parse(url->Text())->Text(), url->Text());
  }
}

TEST(WebSocketUrlTest, RefusesWhatCannotBeReached) {
  for (const char* text : {"http://host/", "ws://", "ws://:80/", "ws://host:0/", "ws://host:70000/",
                           "ws://host:8x/", "ws://[::1/", "ws://a:b:c/", "ws://host/a b"}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(WebSocketUrl::Parse(text, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace net
