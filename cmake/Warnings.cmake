# Project-wide compiler flags: strict warnings, optional sanitizers.
add_library(blackjack_options INTERFACE)
target_compile_options(blackjack_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Woverloaded-virtual -Wcast-align -Wimplicit-fallthrough
  -Wmisleading-indentation -Wduplicated-cond -Wlogical-op)
if(BLACKJACK_WERROR)
  target_compile_options(blackjack_options INTERFACE -Werror)
endif()
if(BLACKJACK_SANITIZE)
  target_compile_options(blackjack_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(blackjack_options INTERFACE -fsanitize=address,undefined)
endif()
