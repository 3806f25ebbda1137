#include "scenes/SceneWiring.h"

#include "engine/GameObject.h"
#include "engine/Text.h"

#include <utility>

namespace scenes {

engine::Button& MakeMenuButton(engine::Engine& engine, std::string name, std::string label,
                               engine::GameObject* parent) {
  engine::GameObject& object = engine.CreateObject(std::move(name), parent);
  engine.CreateObject("Label", &object).AddComponent<engine::Text>().SetText(std::move(label));
  return object.AddComponent<engine::Button>();
}

}  // namespace scenes
