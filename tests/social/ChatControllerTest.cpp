/*
 * Drives the chat panel on a fixture table through both ways a line can arrive: typed here and
 * sent, or received from another player. Outgoing lines are caught from the LineSent event, and
 * shown lines are read from the panel text, the mini chat labels and CharWords. Type opens the
 * panel and leaves it open, which matters to the checks on the notice and the mini chat.
 */
#include "social/ChatController.h"

#include "engine/InputField.h"
#include "engine/Text.h"
#include "social/ChatLine.h"
#include "social/SocialTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace social::testing {
namespace {

class ChatControllerTest : public SocialTableFixture {
 protected:
  // The handler stands in for the network: what lands in sent is what the controller would have
  // passed on.
  ChatControllerTest() {
    Chat().LineSent.Add([this](const std::string& line) { sent.push_back(line); });
  }

  ChatController& Chat() { return *engine.FindObjectOfType<ChatController>(); }
  void Type(const std::string& text) {
    Chat().SetPanelStatus(true);
    engine::InputField& field = *Chat().InputText.Get();
    field.Focus();
    field.TypeText(text);
  }
  // Label 0 holds the newest line, label 1 the one before it. An index without a label throws
  // instead of returning an empty text.
  std::string MiniChat(std::size_t label) { return Chat().ChatNotifTexts.at(label)->GetText(); }
  bool NoticeShown() { return Chat().NewLineNotice->ActiveSelf(); }

  std::vector<std::string> sent;
};

TEST_F(ChatControllerTest, ASeatedPlayersLineIsFormattedShownAndSent) {
  Type("nice hand");
  Chat().SendChatMessage();
  const std::string line = "<b>Alice</b> : nice hand";
  EXPECT_EQ(sent, std::vector<std::string>{line});
  // The panel text puts a line break before each line, the first one included.
  EXPECT_EQ(Chat().ChatText->GetText(), "\n" + line);
  EXPECT_EQ(Chat().InputText->GetText(), "") << "the field is emptied";
  Chat().SetPanelStatus(false);
  EXPECT_EQ(MiniChat(0), line);
  EXPECT_EQ(MiniChat(1), "") << "three labels and one line: the others stay empty";
  EXPECT_EQ(MiniChat(2), "");

  Type("   ");
  Chat().SendChatMessage();
  EXPECT_EQ(sent.size(), 2U) << "a line of spaces is not empty";
  Type("");
  Chat().SendChatMessage();
  EXPECT_EQ(sent.size(), 2U) << "an empty line is ignored";
}

TEST_F(ChatControllerTest, TypedTextIsCleanedBeforeItIsShownOrSent) {
  // The literal is split after \x1b because the b that follows is a hex digit and would be read as
  // part of the escape. The four bytes are a, escape, b and 0xFF: the escape is dropped and 0xFF,
  // never valid in UTF-8, becomes the three-byte replacement character.
  Type(
      std::string("a\x1b"
                  "b\xFF",
                  4));
  Chat().SendChatMessage();
  EXPECT_EQ(sent, std::vector<std::string>{"<b>Alice</b> : ab\xEF\xBF\xBD"});
}

TEST_F(ChatControllerTest, APlayerWithoutASeatIsAskedToChooseOne) {
  Player().PlayerSitted = false;
  Type("hello");
  Chat().SendChatMessage();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(AlertText(), "Please choose a seat");
  // The refused text is thrown away, not kept in the field for after the player sits down.
  EXPECT_EQ(Chat().InputText->GetText(), "");
  EXPECT_TRUE(Chat().CharWords.empty());
}

TEST_F(ChatControllerTest, TheNinthLinePushesOutTheFirst) {
  for (int line = 1; line <= 9; ++line) {
    Chat().SetChat("line " + std::to_string(line));
  }
  std::string expected;
  for (int line = 2; line <= 9; ++line) {
    expected += "\nline " + std::to_string(line);
  }
  EXPECT_EQ(Chat().ChatText->GetText(), expected);
  EXPECT_EQ(Chat().ProcessChatText(1), "line 9");
  EXPECT_EQ(Chat().ProcessChatText(8), "line 2");
  EXPECT_EQ(Chat().ProcessChatText(9), "");
  EXPECT_EQ(MiniChat(0), "line 9");
  EXPECT_EQ(MiniChat(2), "line 7");
}

TEST_F(ChatControllerTest, AReceivedLineShowsAsItCameAndRaisesTheNoticeWhileClosed) {
  EXPECT_FALSE(NoticeShown());
  Chat().ReceiveChat("<b>Bob</b> : hello");
  EXPECT_EQ(Chat().ProcessChatText(1), "<b>Bob</b> : hello") << "not formatted again";
  EXPECT_EQ(MiniChat(0), "<b>Bob</b> : hello");
  EXPECT_TRUE(NoticeShown());
  Chat().SetPanelStatus(true);
  EXPECT_FALSE(NoticeShown()) << "opening the panel reads the line";
  EXPECT_FALSE(Chat().ChatNotifTexts.front()->GetGameObject().ActiveSelf())
      << "the mini chat is off while the panel is open";

  Type("half a li");
  Chat().ReceiveChat("<b>Bob</b> : again\r\n");
  EXPECT_EQ(Chat().ProcessChatText(1), "<b>Bob</b> : again") << "cleaned on arrival";
  EXPECT_EQ(Chat().InputText->GetText(), "half a li") << "a line arriving keeps the typing";
  EXPECT_FALSE(NoticeShown()) << "no notice while the panel is open";

  const std::string longText(120, 'w');
  Chat().ReceiveChat(FormatChatLine("Bob", longText));
  EXPECT_EQ(Chat().ProcessChatText(1), FormatChatLine("Bob", longText)) << "kept whole";
  // The expected text is built with kMiniChatCharacters, so this check follows a change of that
  // limit.
  EXPECT_EQ(MiniChat(0),
            ShortChatLine(FormatChatLine("Bob", longText), ChatController::kMiniChatCharacters))
      << "the mini chat shows its start";
}

TEST_F(ChatControllerTest, AMutedPlayersLinesStopShowingHere) {
  MuteList::Of(engine).Mute("Bob");
  Chat().ReceiveChat("<b>Bob</b> : spam");
  Chat().ReceiveChat("<b>Carol</b> : hi");
  // The muted line is not stored at all, rather than stored and hidden.
  EXPECT_EQ(Chat().CharWords, std::vector<std::string>{"<b>Carol</b> : hi"});
}

}  // namespace
}  // namespace social::testing
