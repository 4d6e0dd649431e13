# The PNG decoder tests build their own damaged and unusual files.
if(TARGET engine_tests)
  find_package(ZLIB REQUIRED)
  target_link_libraries(engine_tests PRIVATE ZLIB::ZLIB)
endif()
