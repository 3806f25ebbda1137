/*
 * Pins the text form of the multiplayer records in both directions with two tables: records with
 * the exact text they must give, and bad texts with the reason they must be refused for. Some
 * texts name their record in a Kind member; the others are recognised by their members' names and
 * order and, where those are equal, by the action's value. A renamed, added or moved member
 * therefore changes what the other end can read, and shows up here as a failing row.
 */
#include "multiplayer/RecordText.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace multiplayer {
namespace {

// One record with its expected name and text. The name is checked, not just printed: it must equal
// RecordName of the record read back, which can differ from the C++ type, as with "ClientSeed" for
// ClientSeedData.
struct ExactText {
  const char* name;
  AnyRecord record;
  const char* text;
};

// Every record's text, byte for byte; each one must also read back to itself.
const ExactText kExactTexts[] = {
    {"PlayerData", PlayerData{"join_request", "Ann", 1500, "3", 12, 0, 4, ""},
     R"({"action":"join_request","name":"Ann","chips":1500,"image":"3","total_games":12,"invitation_status":0,"total_win":4,"room_id":""})"},
    {"seatData", seatData{.seat_id = 3}, R"({"action":"seat_request","seat_id":3})"},
    {"Betdata", Betdata{.bet = 200, .chips = 9800},
     R"({"action":"betting","bet":200,"chips":9800})"},
    {"HitData", HitData{"hit2", 13, 1}, R"({"action":"hit2","card":13,"TurnOver":1})"},
    {"SplitData", SplitData{.card1 = 5, .card2 = 44}, R"({"action":"split","card1":5,"card2":44})"},
    {"DoubleData", DoubleData{"double1", 7}, R"({"action":"double1","card":7})"},
    {"StandData", StandData{"stand1"}, R"({"action":"stand1"})"},
    {"HandChangeData", HandChangeData{.HandIndex = 1}, R"({"action":"hand_change","HandIndex":1})"},
    {"InsurenceData", InsurenceData{"insurance_accepted", 1},
     R"({"action":"insurance_accepted","InsurenceStatus":1})"},
    {"StoodData", StoodData{}, R"({"action":"player_stood"})"},
    {"EmotionData", EmotionData{.page_id = 2, .emo_id = 5, .seat_id = 1},
     R"({"action":"emotion","page_id":2,"emo_id":5,"seat_id":1})"},
    {"ChatData", ChatData{.content = "Ann: hi"}, R"({"action":"Chat","content":"Ann: hi"})"},
    {"BalanceData", BalanceData{.chips = 10}, R"({"action":"balance","chips":10})"},
    {"GiftData", GiftData{.seat_id = 1, .Receiver_id = 4, .GiftID = 2},
     R"({"action":"send_gift","seat_id":1,"Receiver_id":4,"GiftID":2})"},
    {"focusData", focusData{"NoFocus"}, R"({"Action":"NoFocus"})"},
    {"LobbyData", LobbyData{"hello"}, R"({"Message":"hello"})"},
    {"UserProperties",
     UserProperties{.SeatID = 2,
                    .Name = "Bo",
                    .CoinBalence = 500,
                    .CardsIndexs = {1, 13},
                    .PlayerExistance = 1},
     R"({"SeatID":2,"Name":"Bo","ImageUrl":"","BetAmount":0,"CoinBalence":500,"TotalGames":0,"TotalWin":0,"CardsIndexs":[1,13],"CardsIndexs1":[],"CardsIndexs2":[],"PlayerExistance":1,"PlayerActiveStatus":0,"PlayerSittedStatus":0,"IPAddress":"","playerEjected":0,"DoubledHands":[],"Insured":0})"},
    {"UserProperties",
     UserProperties{.SeatID = 1,
                    .BetAmount = 100,
                    .CardsIndexs = {10, 13},
                    .CardsIndexs1 = {4, 5},
                    .CardsIndexs2 = {3, 6},
                    .DoubledHands = {1},
                    .Insured = 1},
     R"({"SeatID":1,"Name":"","ImageUrl":"","BetAmount":100,"CoinBalence":0,"TotalGames":0,"TotalWin":0,"CardsIndexs":[10,13],"CardsIndexs1":[4,5],"CardsIndexs2":[3,6],"PlayerExistance":0,"PlayerActiveStatus":0,"PlayerSittedStatus":0,"IPAddress":"","playerEjected":0,"DoubledHands":[1],"Insured":1})"},
    {"WifiSeatData", WifiSeatData{.SeatID = 4}, R"({"SeatID":4,"IPAddress":"","PlayerClosed":0})"},
    {"WifiBetData", WifiBetData{.BetAmount = 100, .Balence = 900, .SeatID = 0},
     R"({"BetAmount":100,"Balence":900,"SeatID":0,"IPAddress":""})"},
    {"WifiBalenceData", WifiBalenceData{.Balence = 77}, R"({"Balence":77,"IPAddress":""})"},
    {"WifiHitData", WifiHitData{.card = 52, .TurnOver = 0, .Action = "hit0", .SeatID = 1},
     R"({"IPAddress":"","card":52,"TurnOver":0,"Action":"hit0","SeatID":1})"},
    {"WifiSplitData", WifiSplitData{.card1 = 1, .card2 = 2, .SeatID = 3},
     R"({"IPAddress":"","card1":1,"card2":2,"SeatID":3})"},
    {"WifiDoubleData", WifiDoubleData{.Action = "double2", .card = 9, .SeatID = 2},
     R"({"Action":"double2","IPAddress":"","card":9,"SeatID":2})"},
    {"WifiStandData", WifiStandData{.action = "Stand1", .SeatID = 2},
     R"({"action":"Stand1","IPAddress":"","SeatID":2})"},
    {"WifiTurnData", WifiTurnData{.SeatID = -1}, R"({"SeatID":-1})"},
    {"WifiChatData", WifiChatData{.Content = "x"}, R"({"IPAddress":"","Content":"x"})"},
    {"WifiGiftData", WifiGiftData{.SeatID = 0, .Receiver_id = 1, .GiftID = 3},
     R"({"IPAddress":"","SeatID":0,"Receiver_id":1,"GiftID":3})"},
    {"WifiEmotionData", WifiEmotionData{.page_id = 1, .emo_id = 0, .SeatID = 4},
     R"({"IPAddress":"","page_id":1,"emo_id":0,"SeatID":4})"},
    {"WIfiInsurenceData", WIfiInsurenceData{.SeatID = -1}, R"({"IPAddress":"","SeatID":-1})"},
    {"WifiStoodData", WifiStoodData{.SeatID = 1}, R"({"SeatID":1,"IPAddress":""})"},
    {"ExistingPlayersData",
     ExistingPlayersData{.BankerCards = {14, 27}, .Turn = 2, .GameStarted = 1},
     R"({"All_Players":[],"BankerCards":[14,27],"Turn":2,"GameStarted":1,"JoinedPlayerIP":""})"},
    {"PlayersCardData",
     PlayersCardData{.GameCards = {3},
                     .BankerCards = {1, 10, 2, 3, 4},
                     .PlayerCards2 = {5, 6},
                     .InsurenceActive = 1,
                     .Turn = -1},
     R"({"GameCards":[3],"BankerCards":[1,10,2,3,4],"PlayerCards0":[],"PlayerCards1":[],"PlayerCards2":[5,6],"PlayerCards3":[],"PlayerCards4":[],"InsurenceActive":1,"Turn":-1})"},
    {"SeatTaken", SeatTaken{.SeatID = 1, .Name = "Cy", .CoinBalence = 5, .Yours = 1},
     R"({"Kind":"SeatTaken","SeatID":1,"Name":"Cy","ImageUrl":"","CoinBalence":5,"TotalGames":0,"TotalWin":0,"Yours":1})"},
    {"BettingOpen", BettingOpen{.TableRound = 3, .Commit = "ab12"},
     R"({"Kind":"BettingOpen","TableRound":3,"Commit":"ab12"})"},
    {"ClientSeed", ClientSeedData{.Seed = "0123456789abcdef"},
     R"({"Kind":"ClientSeed","Seed":"0123456789abcdef"})"},
    {"InsuranceTaken", InsuranceTaken{.SeatID = 2}, R"({"Kind":"InsuranceTaken","SeatID":2})"},
    {"RoundFinished", RoundFinished{.TableRound = 9, .ServerSeed = "cd34", .ClientSeed = "a,b"},
     R"({"Kind":"RoundFinished","TableRound":9,"ServerSeed":"cd34","ClientSeed":"a,b"})"},
    {"PlayerEjected", PlayerEjected{.SeatID = 0}, R"({"Kind":"PlayerEjected","SeatID":0})"},
    {"RoomClosed", RoomClosed{}, R"({"Kind":"RoomClosed"})"},
    {"SeatSettledAway",
     SeatSettledAway{
         .TableRound = 9, .SeatID = 2, .BalanceBefore = 5000, .Stake = 200, .Payout = 400},
     R"({"Kind":"SeatSettledAway","TableRound":9,"SeatID":2,"BalanceBefore":5000,"Stake":200,"Payout":400})"},
};

// Each row goes through write, read and write again. The records themselves are not compared; the
// second text stands in for that, since a member lost or changed in reading would make it differ
// from the first.
TEST(RecordTextTest, EveryRecordIsWrittenExactlyAndReadBack) {
  for (const ExactText& row : kExactTexts) {
    SCOPED_TRACE(row.name);
    // The row holds a variant, so visit picks the WriteRecord for the type that is actually
    // inside.
    const std::string written =
        std::visit([](const auto& record) { return WriteRecord(record); }, row.record);
    EXPECT_EQ(written, row.text);
    const ReadResult read = ReadRecord(written);
    // An assertion rather than an expectation, because the record is dereferenced next. It ends
    // the whole test, so rows after a refused one are not tried.
    ASSERT_TRUE(read.record.has_value()) << read.refusal;
    // Guards against a text being read as another record of the same shape. StandData and
    // StoodData both hold a lone action, so the wrong type could still write the right text and
    // pass the comparison below.
    EXPECT_EQ(RecordName(*read.record), row.name);
    const std::string again =
        std::visit([](const auto& record) { return WriteRecord(record); }, *read.record);
    EXPECT_EQ(again, row.text);
  }
}

// WifiHandChangeData has no row in the table above: its text is the same as HandChangeData's, and
// that text reads back as HandChangeData, so a row under its own name would fail the name check.
TEST(RecordTextTest, TheLocalHandChangeIsWrittenLikeTheOnlineOne) {
  EXPECT_EQ(WriteRecord(WifiHandChangeData{.HandIndex = 0}),
            WriteRecord(HandChangeData{.HandIndex = 0}));
}

// Both texts have "action" as their single member, so names and order can't decide between them;
// only the value can. Two records of the same shape must therefore not share an action text.
TEST(RecordTextTest, TextsWithTheSameMembersAreToldApartByTheirAction) {
  const ReadResult stand = ReadRecord(R"({"action":"stand"})");
  const ReadResult stood = ReadRecord(R"({"action":"player_stood"})");
  // Both optionals must hold a record before they are dereferenced below.
  ASSERT_TRUE(stand.record && stood.record);
  EXPECT_TRUE(std::holds_alternative<StandData>(*stand.record));
  EXPECT_TRUE(std::holds_alternative<StoodData>(*stood.record));
}

struct Refusal {
  const char* name;
  // A std::string, unlike the literal in ExactText, because the rows for oversized input build
  // their text when the program starts.
  std::string text;
  // Matching a fragment leaves the rest of the wording free, while a full one such as
  // "WifiSeatData: SeatID 5 is outside 0..4" also pins the record, the member, the value and the
  // range.
  const char* reason;  // a fragment of the refusal
};

// One byte over the limit, the smallest size that must be refused. It has to be defined before
// kRefusals, which copies it while being built: globals in one source file are initialised in the
// order they are written.
const std::string kLongName(kMaxTextBytes + 1, 'a');

// List entries are counted from zero, so "GameCards entry 1 0" means the second card, with value
// 0. The bet 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits before the range
// check. The oversized message is nothing but spaces, yet must be refused for its size, so length
// is checked before the JSON is parsed. A text without "Insured" is an unknown record: no default
// is filled in, so adding a member to a record makes the texts of older phones unreadable.
const Refusal kRefusals[] = {
    {"not JSON", "{\"SeatID\":", "not JSON"},
    {"not an object", "[1,2]", "not a JSON object"},
    {"unknown record", R"({"Hello":1})", "unknown record"},
    {"missing member", R"({"SeatID":1,"IPAddress":"","PlayerClosed":0,"x":1})", "unknown record"},
    {"members out of order", R"({"IPAddress":"","Balence":1})", "unknown record"},
    {"member named twice", R"({"SeatID":1,"SeatID":2})", "named twice"},
    {"seat outside 0..4", R"({"SeatID":5,"IPAddress":"","PlayerClosed":0})",
     "WifiSeatData: SeatID 5 is outside 0..4"},
    {"negative seat", R"({"action":"seat_request","seat_id":-1})", "seatData: seat_id -1"},
    {"card outside the shoe",
     R"({"IPAddress":"","card":53,"TurnOver":0,"Action":"hit0","SeatID":1})",
     "WifiHitData: card 53 is outside 1..52"},
    {"card zero in a list",
     R"({"GameCards":[1,0],"BankerCards":[],"PlayerCards0":[],"PlayerCards1":[],"PlayerCards2":[],"PlayerCards3":[],"PlayerCards4":[],"InsurenceActive":0,"Turn":-1})",
     "GameCards entry 1 0 is outside 1..52"},
    {"negative bet", R"({"BetAmount":-5,"Balence":10,"SeatID":0,"IPAddress":""})",
     "WifiBetData: BetAmount -5"},
    {"bet beyond 32 bits", R"({"BetAmount":4294967296,"Balence":10,"SeatID":0,"IPAddress":""})",
     "is outside"},
    {"mistyped number", R"({"BetAmount":"100","Balence":10,"SeatID":0,"IPAddress":""})",
     "BetAmount is string"},
    {"fraction", R"({"SeatID":1.5})", "SeatID is number"},
    {"mistyped text", R"({"SeatID":1,"IPAddress":7})", "IPAddress is number"},
    {"unknown action", R"({"IPAddress":"","card":3,"TurnOver":0,"Action":"hit3","SeatID":1})",
     "\"hit3\" is not one of its texts"},
    {"flag outside 0..1", R"({"action":"hit0","card":3,"TurnOver":2})", "TurnOver 2"},
    {"oversized text", R"({"IPAddress":"","Content":")" + kLongName + "\"}", "more than 512"},
    {"oversized message", std::string(kMaxMessageBytes + 1, ' '), "more than 65536"},
    {"doubled hand outside 0..1",
     R"({"SeatID":1,"Name":"","ImageUrl":"","BetAmount":100,"CoinBalence":0,"TotalGames":0,"TotalWin":0,"CardsIndexs":[],"CardsIndexs1":[],"CardsIndexs2":[],"PlayerExistance":0,"PlayerActiveStatus":0,"PlayerSittedStatus":0,"IPAddress":"","playerEjected":0,"DoubledHands":[2],"Insured":0})",
     "DoubledHands entry 0 2"},
    {"insurance flag outside 0..1",
     R"({"SeatID":1,"Name":"","ImageUrl":"","BetAmount":100,"CoinBalence":0,"TotalGames":0,"TotalWin":0,"CardsIndexs":[],"CardsIndexs1":[],"CardsIndexs2":[],"PlayerExistance":0,"PlayerActiveStatus":0,"PlayerSittedStatus":0,"IPAddress":"","playerEjected":0,"DoubledHands":[],"Insured":2})",
     "Insured 2"},
    {"insurance missing, as an older phone writes it",
     R"({"SeatID":1,"Name":"","ImageUrl":"","BetAmount":100,"CoinBalence":0,"TotalGames":0,"TotalWin":0,"CardsIndexs":[],"CardsIndexs1":[],"CardsIndexs2":[],"PlayerExistance":0,"PlayerActiveStatus":0,"PlayerSittedStatus":0,"IPAddress":"","playerEjected":0,"DoubledHands":[]})",
     "unknown record"},
    {"nested record broken",
     R"({"All_Players":[{"SeatID":9}],"BankerCards":[],"Turn":-1,"GameStarted":0,"JoinedPlayerIP":""})",
     "All_Players entry 0 is not a UserProperties"},
};

// Uses expectations throughout, so one failing row doesn't hide the rows after it.
TEST(RecordTextTest, BadFormsAreRefusedWithAReason) {
  for (const Refusal& row : kRefusals) {
    SCOPED_TRACE(row.name);
    const ReadResult read = ReadRecord(row.text);
    // A refusal leaves no record at all, not one with the good members filled in; callers can test
    // the optional alone.
    EXPECT_FALSE(read.record.has_value());
    // Checking the reason as well shows that the text failed for the fault the row is about, and
    // not for some other slip in a long literal.
    EXPECT_NE(read.refusal.find(row.reason), std::string::npos) << read.refusal;
  }
}

}  // namespace
}  // namespace multiplayer
