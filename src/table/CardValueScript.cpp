#include "table/CardValueScript.h"

#include "engine/GameObject.h"

#include <utility>

namespace table {

void CardValueScript::SetCardVal(std::string val) {
  text_ = std::move(val);
  GetGameObject().SetActive(!text_.empty());
}

}  // namespace table
