#HTTP transfers.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
    target_link_libraries(zandoriks_engine PRIVATE PkgConfig::CURL)
