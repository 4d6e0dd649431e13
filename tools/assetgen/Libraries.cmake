# Libraries the generator links; one line per library so the families merge cleanly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ASSETGEN_LAME REQUIRED IMPORTED_TARGET lame)
target_link_libraries(zandoriks_assetgen PRIVATE PkgConfig::ASSETGEN_LAME)
