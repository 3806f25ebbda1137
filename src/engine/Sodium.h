// Starts libsodium once, before its first use anywhere in the program. Without a working
// libsodium there is no trustworthy randomness or hashing to fall back on, so a failure
// is logged and ends the program.
#pragma once

namespace engine {

void EnsureSodium();

}  // namespace engine
