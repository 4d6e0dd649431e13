# Audio tests write their own WAV and MP3 files.
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
foreach(suite engine_tests common_tests)
  if(TARGET ${suite})
    target_link_libraries(${suite} PRIVATE ${MP3LAME_LIBRARY})
  endif()
endforeach()
