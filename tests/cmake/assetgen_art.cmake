if(TARGET assetgen_tests)
  # The asset tests decode the generated pictures themselves.
  pkg_check_modules(ASSETGEN_TEST_PNG REQUIRED IMPORTED_TARGET libpng)
  target_link_libraries(assetgen_tests PRIVATE PkgConfig::ASSETGEN_TEST_PNG)
  target_include_directories(assetgen_tests PRIVATE ${PROJECT_SOURCE_DIR})
  # The sheet packer is tested on its own as well as through the sheet it produced.
  target_sources(assetgen_tests PRIVATE ${PROJECT_SOURCE_DIR}/tools/assetgen/art/RectPacker.cpp)
endif()
