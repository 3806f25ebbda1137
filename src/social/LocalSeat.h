// Where the social screens find the local player at the table: its participant (none
// before the phone has entered the table) and whether it holds a seat, which every
// sending of a line, an emotion or a gift needs.
#pragma once

namespace table {
class CardPlayer;
}  // namespace table

namespace social {

table::CardPlayer* LocalParticipant();
bool IsSeated(const table::CardPlayer* participant);
// The participant in that seat of the table, or none (also for a number beyond the seats).
table::CardPlayer* ParticipantInSeat(int seat);

}  // namespace social
