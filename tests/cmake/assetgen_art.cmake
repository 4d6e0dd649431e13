if(TARGET assetgen_tests)
  target_include_directories(assetgen_tests PRIVATE ${PROJECT_SOURCE_DIR})
  # The sheet packer and the frames' outlines are tested on their own as well as through the
  # sheet they produced.
  target_sources(assetgen_tests PRIVATE ${PROJECT_SOURCE_DIR}/tools/assetgen/art/RectPacker.cpp
                                        ${PROJECT_SOURCE_DIR}/tools/assetgen/art/FrameOutline.cpp)
endif()
