if(TARGET assetgen_tests)
  target_include_directories(assetgen_tests PRIVATE ${PROJECT_SOURCE_DIR})
  # The sheet packer is tested on its own as well as through the sheet it produced.
  target_sources(assetgen_tests PRIVATE ${PROJECT_SOURCE_DIR}/tools/assetgen/art/RectPacker.cpp)
endif()
