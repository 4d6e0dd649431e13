# Font subsetting: the fallback order comes from fontconfig, the subsets from HarfBuzz.
pkg_check_modules(ASSETGEN_HB_SUBSET REQUIRED IMPORTED_TARGET harfbuzz harfbuzz-subset)
target_link_libraries(zandoriks_assetgen PRIVATE PkgConfig::ASSETGEN_HB_SUBSET)
