// The social layer of a table scene: the information panels of the seats with the player
// popup, the gift popup and the flying gifts, the emotion panel with its three pages, and
// the chat panel with the mini chat and its new-line notice, each opened by its own button.
// What the local player sends goes out through the player's controller, and so reaches the
// others only at a shared table.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace table {
class PlayerManager;
}  // namespace table

namespace scenes {

// The emotions of each page, as their pictures are named: "Emotion<page>_<emotion>_<frame>".
inline constexpr int kEmotionsPerPage = 4;
inline constexpr int kEmotionFrames = 8;

std::string EmotionFrameName(int page, int emotion, int frame);

void BuildTableSocial(engine::Engine& engine, engine::GameObject& canvas,
                      table::PlayerManager& manager);

}  // namespace scenes
