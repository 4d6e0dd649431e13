# ZANDORIKS_FUZZ=ON: every target is built with libFuzzer's coverage hooks and the address
# and undefined-behaviour sanitizers, and the fuzz targets in tests/fuzz are added.
# Needs clang, e.g. CC=clang CXX=clang++ cmake -B build-fuzz -DZANDORIKS_FUZZ=ON.
option(ZANDORIKS_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(ZANDORIKS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZANDORIKS_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -Wno-unknown-warning-option)
  add_link_options(-fsanitize=address,undefined)
endif()
