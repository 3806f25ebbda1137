/*
 * Checks ids and fetches a person's picture into the shared record, which the pending request
 * holds only weakly.
 */
#include "services/FriendData.h"

#include "engine/Log.h"
#include "engine/PictureSprite.h"
#include "lobby/SocialNetwork.h"

#include <algorithm>
#include <utility>

namespace services {

// Only length and characters are checked, not the value, so "007" passes while "-7" does not.
bool FriendData::IsId(std::string_view text) {
  return !text.empty() && text.size() <= kMaxIdDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The record must be owned by a shared_ptr: otherwise weak_from_this gives an empty handle and the
// answer is dropped without telling `done`.
void FriendData::DownloadPhoto(engine::Engine& engine, std::function<void()> done) {
  if (!IsId(Id)) {
    // Nothing to fetch; an id that is no number is never put into a path.
    if (done) {
      done();
    }
    return;
  }
  std::string path = "/" + Id + "/picture?type=square";
  lobby::SocialNetwork::Of(engine).Graph(
      path,
      [record = weak_from_this(), path, done = std::move(done)](const lobby::SocialAnswer& answer) {
        const FriendRef live = record.lock();
        if (live == nullptr) {
          return;
        }
        if (!answer.picture.empty()) {
          if (engine::SpriteRef photo = engine::MakePictureSprite(path, answer.picture)) {
            live->Photo = std::move(photo);
          }
        }
        if (done) {
          done();
        }
      });
}

}  // namespace services
