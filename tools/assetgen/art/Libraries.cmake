# Drawing, glyph rendering and picture encoding for the art families.
pkg_check_modules(ASSETGEN_CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(ASSETGEN_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(ASSETGEN_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(ASSETGEN_PNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(zandoriks_assetgen PRIVATE PkgConfig::ASSETGEN_CAIRO)
target_link_libraries(zandoriks_assetgen PRIVATE PkgConfig::ASSETGEN_FREETYPE)
target_link_libraries(zandoriks_assetgen PRIVATE PkgConfig::ASSETGEN_FONTCONFIG)
target_link_libraries(zandoriks_assetgen PRIVATE PkgConfig::ASSETGEN_PNG)
