/*
 * Drives an in-process hub and its links by hand and compares what their callbacks reported.
 * Nothing is delivered on its own: the hub's handlers run from the hub's Poll and a phone's from
 * its link's Poll, so the order of calls in a test decides the order of the journal. Both sides
 * write to one list, which lets a single comparison check content, order and absence.
 */
#include "net/InProcessHub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace net {
namespace {

// Writes what each side's handlers saw into one journal.
struct Journal {
  std::vector<std::string> lines;

  // The handlers keep a pointer to this journal, so it must outlive their use; each test declares
  // it first.
  Hub::Handlers HubSide() {
    return {[this](PeerId peer, std::string_view address) {
              lines.push_back("hub joined " + std::to_string(peer) + " " + std::string(address));
            },
            [this](PeerId peer, std::string_view text) {
              lines.push_back("hub got " + std::to_string(peer) + " " + std::string(text));
            },
            [this](PeerId peer, std::string_view reason) {
              lines.push_back("hub left " + std::to_string(peer) + " " + std::string(reason));
            }};
  }
  Link::Handlers PhoneSide(const std::string& name) {
    // The name is captured by value because the handlers run long after the argument is gone.
    return {[this, name] { lines.push_back(name + " opened"); },
            [this, name](std::string_view text) {
              lines.push_back(name + " got " + std::string(text));
            },
            [this, name](std::string_view reason) {
              lines.push_back(name + " lost " + std::string(reason));
            }};
  }
};

TEST(InProcessHubTest, TextsTravelInOrderOnlyWhenPolled) {
  Journal journal;
  InProcessHub hub;
  hub.Start(journal.HubSide());
  auto phone = hub.MakeLink("phone-a");
  phone->Open(journal.PhoneSide("a"));
  phone->Send("one");
  phone->Send("two");
  EXPECT_TRUE(journal.lines.empty());

  hub.Poll();
  hub.Send(1, "welcome");
  phone->Poll();
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"hub joined 1 phone-a", "hub got 1 one", "hub got 1 two",
                                      "a opened", "a got welcome"}));
  // Counts the text bytes in both directions: "one" and "two" up, "welcome" down, 13 in all.
  EXPECT_EQ(hub.BytesCarried(), 3u + 3u + 7u);
}

TEST(InProcessHubTest, PeersGetTheirOwnIdsAndClosingIsReportedOnce) {
  Journal journal;
  InProcessHub hub;
  hub.Start(journal.HubSide());
  auto first = hub.MakeLink("a");
  auto second = hub.MakeLink("b");
  first->Open(journal.PhoneSide("a"));
  second->Open(journal.PhoneSide("b"));
  second->Send("last words");
  second->Close();
  // Text sent before the close still arrives, but this one is discarded, as is the hub's message
  // to peer 2 below. The closing phone gets no notice of its own close.
  second->Send("after the close");
  hub.Poll();
  hub.Send(2, "to a closed phone");
  second->Poll();
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"hub joined 1 a", "hub joined 2 b", "hub got 2 last words",
                                      "hub left 2 closed by the phone"}));
}

TEST(InProcessHubTest, ADroppedPhoneIsToldAndWhatItSentIsVoid) {
  Journal journal;
  InProcessHub hub;
  hub.Start(journal.HubSide());
  auto phone = hub.MakeLink("a");
  phone->Open(journal.PhoneSide("a"));
  hub.Poll();
  phone->Send("unread");
  // The drop comes before the hub has polled "unread", so that text never reaches its handler. The
  // hub also gets no "left" line for a peer it dropped itself.
  hub.Drop(1, "too chatty");
  hub.Poll();
  phone->Poll();
  phone->Send("ignored");
  hub.Poll();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"hub joined 1 a", "a opened",
                                                     "a lost dropped by the host: too chatty"}));
}

TEST(InProcessHubTest, StoppingTheHubLosesEveryPhoneAndLaterOnesToo) {
  Journal journal;
  // Held by pointer so the test can destroy the hub while both links live on.
  auto hub = std::make_unique<InProcessHub>();
  hub->Start(journal.HubSide());
  auto early = hub->MakeLink("a");
  early->Open(journal.PhoneSide("a"));
  hub->Poll();
  auto late = hub->MakeLink("b");
  hub.reset();
  // Opening after the hub is gone does not fail on the spot; the loss is reported at the next
  // Poll, without an "opened" first. The earlier phone still gets its uncollected "opened" before
  // its loss.
  late->Open(journal.PhoneSide("b"));
  early->Poll();
  late->Poll();
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"hub joined 1 a", "a opened", "a lost the room is closed",
                                      "b lost the room is closed"}));
}

}  // namespace
}  // namespace net
