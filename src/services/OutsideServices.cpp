/*
 * Holds the replaceable outside services of one engine and hands them out. The setters swap in
 * real ones, and calls made before that meet the offline defaults.
 */
#include "services/OutsideServices.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/LocalGamesService.h"

#include <string>
#include <utility>

namespace services {

OutsideServices& OutsideServices::Of(engine::Engine& engine) {
  return engine.PersistentComponent<OutsideServices>(kObjectName);
}

// Games() dereferences games_ unchecked, so it must never be null: it is filled here, and SetGames
// refuses null.
OutsideServices::OutsideServices() : games_(LocalGamesService::InMemory()) {}

OutsideServices::~OutsideServices() = default;

bool OutsideServices::OpenMail(std::string_view address) {
  // Calling an empty std::function would throw std::bad_function_call.
  if (!openMail_) {
    engine::Log().warn("no e-mail app to open the feedback e-mail with");
    return false;
  }
  return openMail_(address);
}

void OutsideServices::SetGames(std::unique_ptr<GamesService> games) {
  if (games == nullptr) {
    engine::Log().error(
        "OutsideServices: refusing an empty games service; keeping the current one");
    return;
  }
  games_ = std::move(games);
}

void OutsideServices::SetMailOpener(MailOpener opener) {
  if (!opener) {
    engine::Log().error(
        "OutsideServices: refusing an empty e-mail opener; keeping the current one");
    return;
  }
  openMail_ = std::move(opener);
}

}  // namespace services
