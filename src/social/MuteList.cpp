#include "social/MuteList.h"

namespace social {

MuteList& MuteList::Session() {
  static MuteList list;
  return list;
}

}  // namespace social
