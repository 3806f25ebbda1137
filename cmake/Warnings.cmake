# Project-wide compiler flags: strict warnings, optional sanitizers.
add_library(blackjack_options INTERFACE)
target_compile_options(blackjack_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Woverloaded-virtual -Wcast-align -Wimplicit-fallthrough
  -Wmisleading-indentation -Wduplicated-cond -Wlogical-op)
# GCC 12 reports std::string concatenation at -O3 as overlapping copies (a false positive
# fixed in later releases), so that one warning is off.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(blackjack_options INTERFACE -Wno-restrict)
endif()
if(BLACKJACK_WERROR)
  target_compile_options(blackjack_options INTERFACE -Werror)
endif()
if(BLACKJACK_SANITIZE)
  target_compile_options(blackjack_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(blackjack_options INTERFACE -fsanitize=address,undefined)
endif()
