// Taking a gift's price off a balance. The local sender pays from its money book, which
// stores the balance like every other change of it, and the round's history lists the
// coins; another sender's payment only lowers the balance this phone shows for it.
#pragma once

namespace table {
class CardPlayer;
}  // namespace table

namespace social {

// The local player pays `Amount` if its balance covers it; false (nothing changed) if not.
bool PayAmount(table::CardPlayer& localPlayer, int Amount);
// Another player's shown balance drops by the amount, unless it is below it.
void PayPlayer(table::CardPlayer& otherPlayer, int PayingAmount);

}  // namespace social
