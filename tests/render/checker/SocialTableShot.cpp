// Draws a shared table of three phones in the real window, as the hosting phone sees it
// after a round: every seat's panel, an emotion over another player's seat and the newest
// lines in the mini chat, then the same moment with the chat panel open. Writes both
// pictures and fails when a piece is missing from the table or the open panel draws nothing.
// Usage: social_table_shot MINI_CHAT.png CHAT_PANEL.png
#include "engine/GameObject.h"
#include "render/FontBook.h"
#include "render/SceneDrawer.h"
#include "render/ScreenLayout.h"
#include "render/Window.h"
#include "sim/RandomPolicy.h"
#include "sim/SharedTableRoom.h"
#include "social/ChatController.h"
#include "social/ChatTyping.h"
#include "social/Imotion.h"
#include "social/ImotionsInterface.h"
#include "social/PlayerPanels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kPhones = 3;  // phone N sits in seat N - 1; phone 1 hosts and is drawn

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

int Fail(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  return 1;
}

void Say(sim::SharedTableRoom& room, int phone, const std::string& text) {
  room.OnPhone(phone, [&](engine::Engine& engine) { social::testing::TypeAndSend(engine, text); });
}

// What the table lacks of panels, emotion and chat lines; empty when all are there.
std::string MissingPieces(engine::Engine& engine) {
  const auto* panels = engine.FindObjectOfType<social::PlayerPanels>();
  for (int seat = 0; seat < kPhones; ++seat) {
    if (panels == nullptr || panels->PanelOf(seat) == nullptr) {
      return "no panel at seat " + std::to_string(seat);
    }
  }
  if (engine.FindObjectsOfType<social::Imotion>().empty()) {
    return "no emotion shown";
  }
  if (engine.FindObjectOfType<social::ChatController>()->CharWords.size() < 2) {
    return "the chat lines did not arrive";
  }
  return "";
}

bool Draw(engine::Engine& engine, render::Window& window, render::SceneDrawer& drawer,
          const char* file) {
  window.UpdateSize(engine.GetScreen());
  drawer.Invalidate();
  const render::ScreenLayout layout(engine, window.Box(), drawer.Text());
  drawer.Compose(engine, window.Box(), layout);
  drawer.Execute();
  return window.SavePng(file);
}

// The share of pixels that differ between the two pictures.
double ChangedShare(const char* first, const char* second) {
  SurfacePtr a(IMG_Load(first), &SDL_FreeSurface);
  SurfacePtr b(IMG_Load(second), &SDL_FreeSurface);
  if (!a || !b || a->w != b->w || a->h != b->h) {
    return 0.0;
  }
  SurfacePtr ra(SDL_ConvertSurfaceFormat(a.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
  SurfacePtr rb(SDL_ConvertSurfaceFormat(b.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
  long long changed = 0;
  for (int y = 0; y < ra->h; ++y) {
    const auto* rowA = static_cast<const Uint32*>(ra->pixels) + y * ra->pitch / 4;
    const auto* rowB = static_cast<const Uint32*>(rb->pixels) + y * rb->pitch / 4;
    for (int x = 0; x < ra->w; ++x) {
      changed += rowA[x] != rowB[x] ? 1 : 0;
    }
  }
  return static_cast<double>(changed) / (static_cast<double>(ra->w) * ra->h);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    return Fail("usage: social_table_shot MINI_CHAT.png CHAT_PANEL.png");
  }
  std::string error;
  std::unique_ptr<render::FontBook> fonts =
      render::FontBook::Open(render::FontBook::SystemFontFolders(), error);
  if (!fonts) {
    return Fail(error);
  }
  std::unique_ptr<render::Window> window = render::Window::Open("Blackjack", 800, 480, error);
  if (!window) {
    return Fail(error);
  }
  std::string fault;
  {
    render::SceneDrawer drawer(window->Renderer(), *fonts);
    sim::SharedTableSettings settings;
    settings.phones = kPhones;
    settings.seed = 3;
    settings.makePolicy = [] { return std::make_unique<sim::RandomPolicy>(); };
    sim::SharedTableRoom room(std::move(settings));
    if (room.Run(1).stalled) {
      return Fail("the shared table stalled");
    }
    Say(room, 2, "nice hand!");
    Say(room, 3, "thanks, good luck");
    room.OnPhone(3, [](engine::Engine& engine) {
      engine.FindObjectOfType<social::ImotionsInterface>(true)->GetClickedImotion(1, 1);
    });
    room.OnPhone(1, [](engine::Engine& engine) {
      if (engine::GameObject* welcome = engine.Find("WelcomeBonusPopup"); welcome != nullptr) {
        welcome->SetActive(false);  // the note of a first visit, put away as its OK does
      }
    });
    room.Advance(1.0);  // relayed, and the emotion a few frames into its playback
    room.OnPhone(1, [&](engine::Engine& engine) {
      fault = MissingPieces(engine);
      if (fault.empty() && !Draw(engine, *window, drawer, argv[1])) {
        fault = "cannot write " + std::string(argv[1]);
      }
    });
    if (fault.empty()) {
      room.OnPhone(1, [](engine::Engine& engine) {
        engine.FindObjectOfType<social::ChatController>()->SetPanelStatus(true);
      });
      room.Advance(0.1);
      room.OnPhone(1, [&](engine::Engine& engine) {
        if (!Draw(engine, *window, drawer, argv[2])) {
          fault = "cannot write " + std::string(argv[2]);
        }
      });
    }
  }
  constexpr double kOpenPanelShare = 0.05;  // at least this much of the picture changes
  if (fault.empty() && ChangedShare(argv[1], argv[2]) < kOpenPanelShare) {
    fault = "the open chat panel changed too little of the picture";
  }
  window.reset();
  SDL_Quit();
  return fault.empty() ? 0 : Fail(fault);
}
