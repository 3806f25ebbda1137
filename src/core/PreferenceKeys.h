// The keys under which the game stores its values in the preference store. Every reader and
// writer takes its key from here, so a misspelt key cannot silently start a new value. The
// texts are the stored format: changing one loses what players have stored under it.
#pragma once

#include <string_view>

namespace core {

struct PreferenceKeys {
  // The balance and the counters of the local player.
  static constexpr std::string_view kCoinsCount = "CoinsCount";
  static constexpr std::string_view kDiamondsCount = "DiamondsCount";
  static constexpr std::string_view kTotalGameCount = "TotalGameCount";  // hands played
  static constexpr std::string_view kWonCount = "wonCount";              // hands won
  static constexpr std::string_view kPlayCount = "PlayCount";            // tables opened
  // 1 while coins the local player staked at a shared table are out of "CoinsCount" and
  // their round is neither settled nor returned, written in the same batch as the balance.
  static constexpr std::string_view kStakeOnTable = "StakeOnTable";
  // The profile.
  static constexpr std::string_view kUserName = "UserName";
  static constexpr std::string_view kAvatarIndex = "AVTINDEX";  // the chosen avatar, from 1
  // First-run and once-only markers (1 once set).
  static constexpr std::string_view kFirstTimePlayer = "FirstTimePlayer";
  static constexpr std::string_view kGameStarted = "GameStarted";
  static constexpr std::string_view kUserPlayed = "UserPlayed";
  static constexpr std::string_view kRated = "Rated";
  static constexpr std::string_view kXmas2020 = "Xmas2020";  // the seasonal bonus was paid
  // The daily check: the streak, the last counted day and the shares since then.
  static constexpr std::string_view kGameDay = "GameDay";
  static constexpr std::string_view kCurrentYear = "CurrentYear";
  static constexpr std::string_view kCurrentMonth = "CurrentMonth";
  static constexpr std::string_view kCurrentDate = "CurrentDate";
  static constexpr std::string_view kShareCount = "ShareCount";
  // The sound switches (1 on, 0 off) and the marker of their first setting.
  static constexpr std::string_view kMusicStatus = "MusicStatus";
  static constexpr std::string_view kSoundStatus = "SoundStatus";
  static constexpr std::string_view kSoundStarted = "SoundStarted";
};

}  // namespace core
