# MP3 encoding of the tunes.
pkg_check_modules(ASSETGEN_LAME REQUIRED IMPORTED_TARGET lame)
target_link_libraries(zandoriks_assetgen PRIVATE PkgConfig::ASSETGEN_LAME)
