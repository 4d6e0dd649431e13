# File formats: PNG pictures (zlib checks their chunks) and XML property lists.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng zlib)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
target_link_libraries(zandoriks_engine PRIVATE PkgConfig::PNG PkgConfig::TINYXML2)
