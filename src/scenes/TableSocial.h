// The social layer of a table scene: the information panels of the seats with the player
// popup, the gift popup and the flying gifts, the emotion panel with its three pages, and
// the chat panel with the mini chat and its new-line notice, each opened by its own button.
// The table's sender listens to the panels' `EmotionSent`, `LineSent` and `GiftSent`.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace presentation {
class GameAlert;
}  // namespace presentation

namespace scenes {

// The emotions of each page, as their pictures are named: "Emotion<page>_<emotion>_<frame>".
inline constexpr int kEmotionsPerPage = 4;
inline constexpr int kEmotionFrames = 8;
inline constexpr int kGiftCount = 5;  // pictures "Gift0" .. "Gift4"

std::string EmotionFrameName(int page, int emotion, int frame);

void BuildTableSocial(engine::Engine& engine, engine::GameObject& canvas,
                      presentation::GameAlert& alert);

}  // namespace scenes
