if(TARGET assetgen_tests)
  # The translation source reader and table writer are checked directly as well as through
  # the files they produce.
  target_sources(assetgen_tests PRIVATE
    ${PROJECT_SOURCE_DIR}/tools/assetgen/text/TranslationTable.cpp
    ${PROJECT_SOURCE_DIR}/tools/assetgen/text/FormatPlaceholders.cpp
    ${PROJECT_SOURCE_DIR}/tools/assetgen/text/LocalizedCsvWriter.cpp)
  # The tune renderer too: its loops are compared with the decoded files.
  target_sources(assetgen_tests PRIVATE
    ${PROJECT_SOURCE_DIR}/tools/assetgen/audio/Composer.cpp
    ${PROJECT_SOURCE_DIR}/tools/assetgen/audio/Mastering.cpp
    ${PROJECT_SOURCE_DIR}/tools/assetgen/audio/SongRenderer.cpp
    ${PROJECT_SOURCE_DIR}/tools/assetgen/audio/Songs.cpp)
  pkg_check_modules(ASSETGEN_TEST_MPG123 REQUIRED IMPORTED_TARGET libmpg123)
  target_link_libraries(assetgen_tests PRIVATE PkgConfig::ASSETGEN_TEST_MPG123)
  # The text tables are also read with the shared layer's own line splitter.
  target_link_libraries(assetgen_tests PRIVATE zandoriks::common)
  # The reproduction test runs the generator again on the same inputs.
  target_compile_definitions(assetgen_tests PRIVATE
    ZANDORIKS_ASSETGEN="$<TARGET_FILE:zandoriks_assetgen>"
    ZANDORIKS_ASSETGEN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/assetgen/data")
endif()
